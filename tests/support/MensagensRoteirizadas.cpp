/*
 * Records each message the code under test shows, with its kind and in order, and answers
 * questions from a queue of scripted replies. RoteiroMensagens installs this double as the message
 * service and puts the previous service back when it goes out of scope.
 */
#include "MensagensRoteirizadas.h"

bool MensagensRoteirizadas::pergunta(QWidget*, const QString& texto) {
    m_mostradas << Mensagem{Tipo::Pergunta, texto};
    // Scripted replies are used first in, first out; once they run out, every further question
    // gets the default reply.
    return m_respostas.isEmpty() ? m_padrao : m_respostas.takeFirst();
}

void MensagensRoteirizadas::informacao(QWidget*, const QString& texto) {
    m_mostradas << Mensagem{Tipo::Informacao, texto};
}

void MensagensRoteirizadas::erro(QWidget*, const QString& texto) {
    m_mostradas << Mensagem{Tipo::Erro, texto};
}

QStringList MensagensRoteirizadas::textos() const {
    QStringList t;
    for (const Mensagem& m : m_mostradas)
        t << m.texto;
    return t;
}

QStringList MensagensRoteirizadas::erros() const {
    QStringList t;
    for (const Mensagem& m : m_mostradas)
        if (m.tipo == Tipo::Erro)
            t << m.texto;
    return t;
}

RoteiroMensagens::RoteiroMensagens() {
    auto servico = std::make_unique<MensagensRoteirizadas>();
    // The raw pointer is taken before ownership moves into the service registry, so tests can
    // still inspect the double while it is installed.
    m_servico = servico.get();
    m_anterior = definirServicoMensagens(std::move(servico));
}

RoteiroMensagens::~RoteiroMensagens() {
    definirServicoMensagens(std::move(m_anterior));
}
