#pragma once

#include <QFileDialog>
#include <QString>
#include <memory>

class QPrinter;
class QWidget;
namespace tolvaro::print {
struct RenderedReport;
}

// What a file dialog asks for: its title, the name it starts with, its filter ("Arquivos PDF
// (*.pdf)"; empty for none), the suffix given to a name typed without one, and whether choosing
// an existing file to write asks before replacing it.
struct PedidoArquivo {
    QString titulo;
    QString nomeInicial;
    QString filtro;
    QString sufixoPadrao;
    bool confirmarSubstituicao = true;
};

// Everything that leaves the program or asks the operator for a file goes through this
// service: printed documents shown in the preview, the printer dialog, the save-file and
// open-file dialogs, and files handed to another application of the desktop. Tests replace it
// (tests/support/AreaDeTrabalhoRoteirizada.h) the way they replace the message service, so no
// window needs a test hook of its own for any of these.
class ServicoAreaDeTrabalho {
public:
    virtual ~ServicoAreaDeTrabalho() = default;
    // Shows printed pages in the screen preview (modal, maximised) and returns when the
    // operator closes it.
    virtual void mostrarPreview(const tolvaro::print::RenderedReport& paginas, QWidget* pai) = 0;
    // The printer dialog over `impressora`, already set up with the document's paper; true
    // when the operator chose to print (on the printer now set in `impressora`).
    virtual bool escolherImpressora(QPrinter& impressora, QWidget* pai) = 0;
    // The save-file dialog: the full name of the chosen file, or "" when the operator gave up.
    virtual QString escolherArquivoParaGravar(const PedidoArquivo& pedido, QWidget* pai) = 0;
    // The open-file dialog (an existing file): the chosen file, or "".
    virtual QString escolherArquivoParaAbrir(const PedidoArquivo& pedido, QWidget* pai) = 0;
    // Hands a file to the desktop's application for its kind (a spreadsheet to the spreadsheet
    // program); false when nothing could open it.
    virtual bool abrirArquivo(const QString& caminho) = 0;
};

// The service in use: the real desktop unless a test replaced it.
ServicoAreaDeTrabalho& AreaDeTrabalho();

// Replaces the service; returns the previous one. Passing nullptr restores the real desktop.
std::unique_ptr<ServicoAreaDeTrabalho>
definirServicoAreaDeTrabalho(std::unique_ptr<ServicoAreaDeTrabalho> novo);

// The file dialog the real desktop shows for `pedido`: AcceptSave for a file to write (any
// name), AcceptOpen for an existing file. It is Qt's own dialog rather than the desktop's, so
// that every text in it is Portuguese (kinds, sizes and dates included) whatever the desktop's
// language, and its list of places shows its names whole.
std::unique_ptr<QFileDialog> criarDialogoArquivo(const PedidoArquivo& pedido,
                                                 QFileDialog::AcceptMode modo, QWidget* pai);
