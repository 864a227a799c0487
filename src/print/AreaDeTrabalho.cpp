#include "AreaDeTrabalho.h"

#include "TFrmPreview.h"

#include <QDesktopServices>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace {

QString escolherArquivo(const PedidoArquivo& pedido, QFileDialog::AcceptMode modo, QWidget* pai) {
    const std::unique_ptr<QFileDialog> dialogo = criarDialogoArquivo(pedido, modo, pai);
    if (dialogo->exec() != QDialog::Accepted || dialogo->selectedFiles().isEmpty())
        return {};
    return dialogo->selectedFiles().constFirst();
}

class AreaDeTrabalhoNaTela : public ServicoAreaDeTrabalho {
public:
    void mostrarPreview(const tolvaro::print::RenderedReport& paginas, QWidget* pai) override {
        tolvaro::print::TFrmPreview preview(paginas, pai);
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
    }
    bool escolherImpressora(QPrinter& impressora, QWidget* pai) override {
        QPrintDialog dialogo(&impressora, pai);
        dialogo.setWindowTitle(QStringLiteral("Imprimir"));
        return dialogo.exec() == QDialog::Accepted;
    }
    QString escolherArquivoParaGravar(const PedidoArquivo& pedido, QWidget* pai) override {
        return escolherArquivo(pedido, QFileDialog::AcceptSave, pai);
    }
    QString escolherArquivoParaAbrir(const PedidoArquivo& pedido, QWidget* pai) override {
        return escolherArquivo(pedido, QFileDialog::AcceptOpen, pai);
    }
    bool abrirArquivo(const QString& caminho) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    }
};

std::unique_ptr<ServicoAreaDeTrabalho>& servicoAtual() {
    static std::unique_ptr<ServicoAreaDeTrabalho> servico =
        std::make_unique<AreaDeTrabalhoNaTela>();
    return servico;
}

} // namespace

ServicoAreaDeTrabalho& AreaDeTrabalho() {
    return *servicoAtual();
}

std::unique_ptr<ServicoAreaDeTrabalho>
definirServicoAreaDeTrabalho(std::unique_ptr<ServicoAreaDeTrabalho> novo) {
    std::unique_ptr<ServicoAreaDeTrabalho> anterior = std::move(servicoAtual());
    servicoAtual() = novo ? std::move(novo) : std::make_unique<AreaDeTrabalhoNaTela>();
    return anterior;
}

std::unique_ptr<QFileDialog> criarDialogoArquivo(const PedidoArquivo& pedido,
                                                 QFileDialog::AcceptMode modo, QWidget* pai) {
    auto dialogo = std::make_unique<QFileDialog>(pai, pedido.titulo);
    dialogo->setAcceptMode(modo);
    dialogo->setFileMode(modo == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                         : QFileDialog::ExistingFile);
    if (!pedido.sufixoPadrao.isEmpty())
        dialogo->setDefaultSuffix(pedido.sufixoPadrao);
    if (!pedido.filtro.isEmpty())
        dialogo->setNameFilter(pedido.filtro);
    if (!pedido.nomeInicial.isEmpty())
        dialogo->selectFile(pedido.nomeInicial);
    dialogo->setOption(QFileDialog::DontConfirmOverwrite, !pedido.confirmarSubstituicao);
    return dialogo;
}
