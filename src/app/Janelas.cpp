#include "Janelas.h"

#include <QPushButton>

#if __has_include("CapaBrenhal.h")
#include "CapaBrenhal.h"
#define TOLVARO_TEM_CAPA 1
#endif

// Each factory creates its window when the window exists in the program; until then it
// returns nullptr and the menu entry opens nothing.
namespace {

std::unique_ptr<QDialog> criarFrmCadastroUsuario(QWidget* pai) {
    Q_UNUSED(pai);
    return nullptr;
}

std::unique_ptr<QDialog> criarFrmEmpresa(QWidget* pai) {
    Q_UNUSED(pai);
    std::unique_ptr<QDialog> janela;
    if (janela)
        prepararEmpresaUnica(*janela);
    return janela;
}

std::unique_ptr<QDialog> criarFrmCadastroPessoas(QWidget* pai) {
    Q_UNUSED(pai);
    return nullptr;
}

std::unique_ptr<QDialog> criarFrmTabelasBasicas(QWidget* pai) {
    Q_UNUSED(pai);
    return nullptr;
}

std::unique_ptr<QDialog> criarFrmCadastroTipoCarne(QWidget* pai) {
    Q_UNUSED(pai);
    return nullptr;
}

std::unique_ptr<QDialog> criarFrmCadastroTitulosReceber(QWidget* pai) {
    Q_UNUSED(pai);
    return nullptr;
}

std::unique_ptr<QDialog> criarFrmGerenciaCarne(QWidget* pai) {
    Q_UNUSED(pai);
    return nullptr;
}

std::unique_ptr<QDialog> criarFrmRelatorioContasReceber(QWidget* pai) {
    Q_UNUSED(pai);
    return nullptr;
}

void exportarPlanilhaClientes(QWidget* pai) {
    Q_UNUSED(pai);
}

void imprimirCapaAvulsa(QWidget* pai) {
#ifdef TOLVARO_TEM_CAPA
    ImprimirCapaBrenhal(pai);
#else
    Q_UNUSED(pai);
#endif
}

} // namespace

FabricasJanelas fabricasPadrao() {
    FabricasJanelas f;
    f.cadastroUsuario = criarFrmCadastroUsuario;
    f.empresa = criarFrmEmpresa;
    f.cadastroPessoas = criarFrmCadastroPessoas;
    f.tabelasBasicas = criarFrmTabelasBasicas;
    f.cadastroTipoCarne = criarFrmCadastroTipoCarne;
    f.cadastroTitulosReceber = criarFrmCadastroTitulosReceber;
    f.gerenciaCarne = criarFrmGerenciaCarne;
    f.relatorioContasReceber = criarFrmRelatorioContasReceber;
    f.planilhaClientes = exportarPlanilhaClientes;
    f.capaAvulsa = imprimirCapaAvulsa;
    return f;
}

void prepararEmpresaUnica(QDialog& janela) {
    for (const char* nome : {"btnNovo", "btnEditar", "btnExcluir", "btnCancelar"})
        if (auto* botao = janela.findChild<QWidget*>(QLatin1String(nome)))
            botao->hide();
    if (auto* gravar = janela.findChild<QWidget*>(QStringLiteral("btnGravar")))
        gravar->setEnabled(true);
}
