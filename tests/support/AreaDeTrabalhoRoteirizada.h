#pragma once

#include "AreaDeTrabalho.h"
#include "RenderedReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Test double for the desktop service: keeps the pages every preview would have shown, answers
// the file dialogs and the printer dialog from a script, and records the files handed to the
// desktop instead of launching anything. Nothing is scripted: every dialog is cancelled, every
// preview closes at once and every file opens.
class AreaDeTrabalhoRoteirizada : public ServicoAreaDeTrabalho {
public:
    void mostrarPreview(const tolvaro::print::RenderedReport& paginas, QWidget* pai) override;
    bool escolherImpressora(QPrinter& impressora, QWidget* pai) override;
    QString escolherArquivoParaGravar(const PedidoArquivo& pedido, QWidget* pai) override;
    QString escolherArquivoParaAbrir(const PedidoArquivo& pedido, QWidget* pai) override;
    bool abrirArquivo(const QString& caminho) override;

    // The answer of the next file dialog, save or open ("" gives up).
    void responderArquivo(const QString& caminho) { m_arquivos << caminho; }
    // The next printer dialog chooses a printer that writes a PDF file there.
    void responderImpressoraPdf(const QString& arquivoPdf) { m_impressoras << arquivoPdf; }
    // Runs while a preview is shown, as if from inside it (it may raise, as a failing preview
    // would).
    void aoMostrarPreview(std::function<void(const tolvaro::print::RenderedReport&)> acao) {
        m_aoMostrar = std::move(acao);
    }
    // Whether the desktop manages to open the files handed to it.
    void abrirArquivosComSucesso(bool sucesso) { m_abre = sucesso; }

    const std::vector<tolvaro::print::RenderedReport>& previews() const { return m_previews; }
    // The file dialogs asked for, in order.
    const QList<PedidoArquivo>& pedidosArquivo() const { return m_pedidos; }
    int impressorasPedidas() const { return m_impressorasPedidas; }
    const QStringList& arquivosAbertos() const { return m_abertos; }

private:
    QString proximoArquivo(const PedidoArquivo& pedido);

    std::vector<tolvaro::print::RenderedReport> m_previews;
    std::function<void(const tolvaro::print::RenderedReport&)> m_aoMostrar;
    QStringList m_arquivos;
    QStringList m_impressoras;
    QList<PedidoArquivo> m_pedidos;
    int m_impressorasPedidas = 0;
    QStringList m_abertos;
    bool m_abre = true;
};

// Installs an AreaDeTrabalhoRoteirizada for the lifetime of the object.
class RoteiroAreaDeTrabalho {
public:
    RoteiroAreaDeTrabalho();
    ~RoteiroAreaDeTrabalho();
    RoteiroAreaDeTrabalho(const RoteiroAreaDeTrabalho&) = delete;
    RoteiroAreaDeTrabalho& operator=(const RoteiroAreaDeTrabalho&) = delete;
    AreaDeTrabalhoRoteirizada* operator->() { return m_servico; }
    AreaDeTrabalhoRoteirizada& operator*() { return *m_servico; }

private:
    AreaDeTrabalhoRoteirizada* m_servico;
    std::unique_ptr<ServicoAreaDeTrabalho> m_anterior;
};
