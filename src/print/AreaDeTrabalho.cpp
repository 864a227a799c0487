/*
 * Provides the desktop services the printing code uses (preview, printer choice, file choice and
 * opening a file) behind ServicoAreaDeTrabalho. A screen implementation sits in one function-local
 * slot that definirServicoAreaDeTrabalho can swap. File choice builds Qt's own file dialog through
 * criarDialogoArquivo, with a proxy model that shows kind, size and date in Portuguese and
 * Brazilian format, and a places list widened to fit its names.
 */
#include "AreaDeTrabalho.h"

#include "TFrmPreview.h"

#include <QDesktopServices>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QStyle>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace {

// What the file dialog lists, in the program's language and formats whatever the desktop's
// locale: the kind of each entry ("Pasta", "Arquivo PDF"; Qt's own translations leave these in
// English), sizes and modification dates the Brazilian way.
class ArquivosEmPortugues : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int papel) const override {
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only the displayed text of columns 1 to 3 of a QFileSystemModel is rewritten; the name
        // column, every other role and any other source model pass through.
        if (papel != Qt::DisplayRole || !arquivos || indice.column() == 0)
            return QIdentityProxyModel::data(indice, papel);
        const QModelIndex fonte = mapToSource(indice);
        const QFileInfo info = arquivos->fileInfo(fonte);
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        switch (indice.column()) {
        case 1:
            // Folders show no size. A file of 1536 bytes shows "1,5 KB": powers of 1024, one
            // decimal, a decimal comma.
            return arquivos->isDir(fonte) ? QString()
                                          : brasil.formattedDataSize(
                                                info.size(), 1, QLocale::DataSizeTraditionalFormat);
        case 2:
            if (arquivos->isDir(fonte))
                return QStringLiteral("Pasta");
            // For example "relatorio.pdf" gives "Arquivo PDF", and a name without a suffix gives
            // plain "Arquivo".
            return info.suffix().isEmpty() ? QStringLiteral("Arquivo")
                                           : QStringLiteral("Arquivo ") + info.suffix().toUpper();
        case 3:
            // Day, month and year, then 24-hour time, whatever the desktop's locale.
            return brasil.toString(arquivos->lastModified(fonte),
                                   QStringLiteral("dd/MM/yyyy HH:mm"));
        default:
            return QIdentityProxyModel::data(indice, papel);
        }
    }
};

// The places list at the left as wide as its longest name ("Computador" and the home folder
// would be cut at the width Qt gives it).
void alargarLugares(QFileDialog& dialogo) {
    auto* lugares = dialogo.findChild<QListView*>(QStringLiteral("sidebar"));
    // Without the sidebar or its model, the dialog is left as Qt built it.
    if (!lugares || !lugares->model())
        return;
    const QFontMetrics medidas(lugares->font());
    int largura = 0;
    for (int linha = 0; linha < lugares->model()->rowCount(); ++linha)
        largura = std::max(largura, medidas.horizontalAdvance(
                                        lugares->model()->index(linha, 0).data().toString()));
    // Room for the icon, spacing, frame, a scroll bar and a margin. With a 16-pixel icon, spacing
    // 2, frame 1 and a 17-pixel scroll bar this is 16 + 8 + 2 + 17 + 16 = 59 pixels beyond the
    // longest name.
    const int folga = lugares->iconSize().width() + 4 * lugares->spacing() +
                      2 * lugares->frameWidth() +
                      lugares->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    lugares->setMinimumWidth(largura + folga);
}

QString escolherArquivo(const PedidoArquivo& pedido, QFileDialog::AcceptMode modo, QWidget* pai) {
    const std::unique_ptr<QFileDialog> dialogo = criarDialogoArquivo(pedido, modo, pai);
    // Cancel, or an accept with nothing selected, gives an empty path.
    if (dialogo->exec() != QDialog::Accepted || dialogo->selectedFiles().isEmpty())
        return {};
    return dialogo->selectedFiles().constFirst();
}

class AreaDeTrabalhoNaTela : public ServicoAreaDeTrabalho {
public:
    void mostrarPreview(const tolvaro::print::RenderedReport& paginas, QWidget* pai) override {
        tolvaro::print::TFrmPreview preview(paginas, pai);
        // The preview opens maximised and modal, and returns when it is closed.
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
    }
    bool escolherImpressora(QPrinter& impressora, QWidget* pai) override {
        QPrintDialog dialogo(&impressora, pai);
        dialogo.setWindowTitle(QStringLiteral("Imprimir"));
        // True only when the operator accepts, in which case the printer carries the chosen
        // settings.
        return dialogo.exec() == QDialog::Accepted;
    }
    QString escolherArquivoParaGravar(const PedidoArquivo& pedido, QWidget* pai) override {
        return escolherArquivo(pedido, QFileDialog::AcceptSave, pai);
    }
    QString escolherArquivoParaAbrir(const PedidoArquivo& pedido, QWidget* pai) override {
        return escolherArquivo(pedido, QFileDialog::AcceptOpen, pai);
    }
    bool abrirArquivo(const QString& caminho) override {
        // Returns whether the desktop could open the file with its associated program.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    }
};

std::unique_ptr<ServicoAreaDeTrabalho>& servicoAtual() {
    // Created on first use and kept until the program ends.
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
    // A null replacement puts the screen implementation back, so AreaDeTrabalho() always has a
    // service. The previous service goes to the caller, who owns it from then on.
    servicoAtual() = novo ? std::move(novo) : std::make_unique<AreaDeTrabalhoNaTela>();
    return anterior;
}

std::unique_ptr<QFileDialog> criarDialogoArquivo(const PedidoArquivo& pedido,
                                                 QFileDialog::AcceptMode modo, QWidget* pai) {
    auto dialogo = std::make_unique<QFileDialog>(pai, pedido.titulo);
    // Qt's own dialog, not the desktop's: its texts are the program's, in Portuguese.
    dialogo->setOption(QFileDialog::DontUseNativeDialog, true);
    // The proxy is parented to the dialog and deleted with it.
    dialogo->setProxyModel(new ArquivosEmPortugues(dialogo.get()));
    alargarLugares(*dialogo);
    dialogo->setAcceptMode(modo);
    // Saving may name a new file; opening accepts only an existing one.
    dialogo->setFileMode(modo == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                         : QFileDialog::ExistingFile);
    // Empty fields of the request leave Qt's defaults in place.
    if (!pedido.sufixoPadrao.isEmpty())
        dialogo->setDefaultSuffix(pedido.sufixoPadrao);
    if (!pedido.filtro.isEmpty())
        dialogo->setNameFilter(pedido.filtro);
    if (!pedido.nomeInicial.isEmpty())
        dialogo->selectFile(pedido.nomeInicial);
    // The overwrite question is asked only when the request sets confirmarSubstituicao.
    dialogo->setOption(QFileDialog::DontConfirmOverwrite, !pedido.confirmarSubstituicao);
    // The dialog is returned unshown, for the caller to run.
    return dialogo;
}
