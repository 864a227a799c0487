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
// field shows a fixed stand-in instead of the stored hash; saving with the stand-in
// untouched keeps the stored password, and the first key typed on it starts a new one,
// which is hashed on save. The connected user cannot be deleted.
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
    QVariant senhaParaGravar() const;
    void carregarSenha(const QVariant& armazenada);
    void limparSenha();

    std::unique_ptr<Ui::TFrmCadastroUsuario> ui;
    TQuery QryCargos;
    // The stored password of the opened user and whether the field still shows its stand-in.
    QString m_senhaArmazenada;
    bool m_mostraMarcador = false;
};
