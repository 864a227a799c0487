#pragma once

#include "Conexao.h"

// Scope guard for an all-or-nothing operation: rolls back unless confirmar() was called.
class Transacao {
public:
    explicit Transacao(TConexao& conexao) : m_conexao(conexao) { m_conexao.iniciarTransacao(); }
    ~Transacao() {
        if (!m_confirmada && m_conexao.emTransacao()) {
            try {
                m_conexao.desfazerTransacao();
            } catch (...) {
                // Nothing sensible to do while unwinding; the server drops the transaction anyway.
            }
        }
    }
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void confirmar() {
        m_conexao.confirmarTransacao();
        m_confirmada = true;
    }

private:
    TConexao& m_conexao;
    bool m_confirmada = false;
};
