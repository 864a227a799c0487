#pragma once

#include <QString>

#include <stdexcept>

// An error meant for the operator: the application's error box shows mensagem() as it stands,
// so the text must already be the final Portuguese message.
class ErroAplicacao : public std::runtime_error {
public:
    explicit ErroAplicacao(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};
