/*
 * Stands in for the desktop service in tests by answering from queued scripts, consumed oldest
 * first. Each file dialog, save or open alike, is recorded and then takes the next queued path.
 * Each printer dialog is counted and then takes the next queued PDF path. RoteiroAreaDeTrabalho
 * installs this double as the desktop service and puts the previous service back when it is
 * destroyed.
 */
#include "AreaDeTrabalhoRoteirizada.h"

#include <QPrinter>

void AreaDeTrabalhoRoteirizada::mostrarPreview(const tolvaro::print::RenderedReport& paginas,
                                               QWidget*) {
    m_previews.push_back(paginas);
    // The preview is stored before the callback runs, so it stays recorded even when the callback
    // raises.
    if (m_aoMostrar)
        m_aoMostrar(paginas);
}

bool AreaDeTrabalhoRoteirizada::escolherImpressora(QPrinter& impressora, QWidget*) {
    ++m_impressorasPedidas;
    // With nothing queued, the call counts as a cancelled dialog.
    if (m_impressoras.isEmpty())
        return false;
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(m_impressoras.takeFirst());
    return true;
}

QString AreaDeTrabalhoRoteirizada::proximoArquivo(const PedidoArquivo& pedido) {
    m_pedidos << pedido;
    return m_arquivos.isEmpty() ? QString() : m_arquivos.takeFirst();
}

QString AreaDeTrabalhoRoteirizada::escolherArquivoParaGravar(const PedidoArquivo& pedido,
                                                             QWidget*) {
    return proximoArquivo(pedido);
}

QString AreaDeTrabalhoRoteirizada::escolherArquivoParaAbrir(const PedidoArquivo& pedido, QWidget*) {
    return proximoArquivo(pedido);
}

bool AreaDeTrabalhoRoteirizada::abrirArquivo(const QString& caminho) {
    m_abertos << caminho;
    return m_abre;
}

RoteiroAreaDeTrabalho::RoteiroAreaDeTrabalho() {
    auto servico = std::make_unique<AreaDeTrabalhoRoteirizada>();
    // The raw pointer is kept before ownership moves to the service registry, so tests can still
    // reach the double.
    m_servico = servico.get();
    m_anterior = definirServicoAreaDeTrabalho(std::move(servico));
}

RoteiroAreaDeTrabalho::~RoteiroAreaDeTrabalho() {
    definirServicoAreaDeTrabalho(std::move(m_anterior));
}
