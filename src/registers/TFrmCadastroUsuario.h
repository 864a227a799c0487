#pragma once

#include "TFrmCadastroLista.h"
#include "TQuery.h"

#include <memory>

namespace Ui {
class TFrmCadastroUsuario;
}

// The operators who may log in: name, job title (a "CARGOS" value), login, password, CPF,
// phone and the active flag.
//
// Passwords are kept as hashes (Senha.h), never in the clear. An opened user's password
// field is empty and shows a fixed stand-in as its placeholder instead of the stored hash:
// saving while it is empty keeps the stored password, and whatever the operator puts into it
// (typed, pasted, dropped) is the whole new password, hashed on save. Backspace or Delete on the
// stand-in takes it away, leaving no password. The connected user cannot be deleted.
class TFrmCadastroUsuario : public TFrmCadastroLista {
    Q_OBJECT
public:
    explicit TFrmCadastroUsuario(QWidget* parent = nullptr);
    ~TFrmCadastroUsuario() override;

    void btnExcluirClick() override;

    // What the password field shows for a stored password.
    static QString marcadorSenha();

protected:
    void validar() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void mostrarMarcador(bool sim);
    // The stand-in is shown: a save keeps the stored password.
    bool mantemSenha() const;
    QVariant senhaParaGravar() const;
    void carregarSenha(const QVariant& armazenada);
    void limparSenha();

    std::unique_ptr<Ui::TFrmCadastroUsuario> ui;
    TQuery QryCargos;
    // The stored password of the opened user and whether the field offers its stand-in.
    QString m_senhaArmazenada;
    bool m_mostraMarcador = false;
};
