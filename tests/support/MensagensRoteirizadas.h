#pragma once

#include "Mensagens.h"

#include <QList>
#include <QString>
#include <QStringList>

// Test double for the message service: answers questions from a script (Yes when the
// script is empty, unless told otherwise) and records every text shown.
class MensagensRoteirizadas : public ServicoMensagens {
public:
    enum class Tipo { Pergunta, Informacao, Erro };
    struct Mensagem {
        Tipo tipo;
        QString texto;
    };

    bool pergunta(QWidget*, const QString& texto) override;
    void informacao(QWidget*, const QString& texto) override;
    void erro(QWidget*, const QString& texto) override;

    void responder(bool resposta) { m_respostas << resposta; }
    void respostaPadrao(bool resposta) { m_padrao = resposta; }

    const QList<Mensagem>& mostradas() const { return m_mostradas; }
    QStringList textos() const;
    QString ultima() const { return m_mostradas.isEmpty() ? QString() : m_mostradas.last().texto; }
    QStringList erros() const;
    void limpar() { m_mostradas.clear(); }

private:
    QList<bool> m_respostas;
    bool m_padrao = true;
    QList<Mensagem> m_mostradas;
};

// Installs a MensagensRoteirizadas for the lifetime of the object.
class RoteiroMensagens {
public:
    RoteiroMensagens();
    ~RoteiroMensagens();
    MensagensRoteirizadas* operator->() { return m_servico; }
    MensagensRoteirizadas& operator*() { return *m_servico; }

private:
    MensagensRoteirizadas* m_servico;
    std::unique_ptr<ServicoMensagens> m_anterior;
};
