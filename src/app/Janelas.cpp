/*
 * Builds the default set of things the main window launches: eight factories that each create a
 * new dialog parented to the given widget and hand its ownership to the caller, and two menu
 * actions that work through free functions without a window. fabricasPadrao gathers them into one
 * FabricasJanelas value, which the main window copies when it is constructed and which tests may
 * alter afterwards.
 */
#include "Janelas.h"

#include "CapaBrenhal.h"
#include "ExportacaoClientes.h"
#include "TFrmCadastroPessoas.h"
#include "TFrmCadastroTipoCarne.h"
#include "TFrmCadastroTitulosReceber.h"
#include "TFrmCadastroUsuario.h"
#include "TFrmEmpresa.h"
#include "TFrmGerenciaCarne.h"
#include "TFrmRelatorioContasReceber.h"
#include "TFrmTabelasBasicas.h"

// One factory per window.
namespace {

std::unique_ptr<QDialog> criarFrmCadastroUsuario(QWidget* pai) {
    return std::make_unique<TFrmCadastroUsuario>(pai);
}

std::unique_ptr<QDialog> criarFrmEmpresa(QWidget* pai) {
    return std::make_unique<TFrmEmpresa>(pai);
}

std::unique_ptr<QDialog> criarFrmCadastroPessoas(QWidget* pai) {
    return std::make_unique<TFrmCadastroPessoas>(pai);
}

std::unique_ptr<QDialog> criarFrmTabelasBasicas(QWidget* pai) {
    return std::make_unique<TFrmTabelasBasicas>(pai);
}

std::unique_ptr<QDialog> criarFrmCadastroTipoCarne(QWidget* pai) {
    return std::make_unique<TFrmCadastroTipoCarne>(pai);
}

std::unique_ptr<QDialog> criarFrmCadastroTitulosReceber(QWidget* pai) {
    return std::make_unique<TFrmCadastroTitulosReceber>(pai);
}

std::unique_ptr<QDialog> criarFrmGerenciaCarne(QWidget* pai) {
    return std::make_unique<TFrmGerenciaCarne>(pai);
}

std::unique_ptr<QDialog> criarFrmRelatorioContasReceber(QWidget* pai) {
    return std::make_unique<TFrmRelatorioContasReceber>(pai);
}

// ExportarClientesExcel takes no parent widget, so the one passed in is ignored.
void exportarPlanilhaClientes(QWidget* pai) {
    Q_UNUSED(pai);
    ExportarClientesExcel();
}

void imprimirCapaAvulsa(QWidget* pai) {
    ImprimirCapaBrenhal(pai);
}

} // namespace

// Fills all ten members, so none is left as an empty std::function, whose call would throw
// std::bad_function_call.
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
