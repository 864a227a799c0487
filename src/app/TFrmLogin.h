#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmLogin;
}

// The login dialog. "Entrar" first brings an older database up to date and then checks the
// credentials; on success it announces the stored login (conectado) and closes as accepted.
// A failure shows its message and leaves both edits as they were. "Sair", and any other way
// of closing the dialog, ends it as rejected, which ends the program.
class TFrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLogin(QWidget* parent = nullptr);
    ~TFrmLogin() override;

signals:
    // The connected user's login, as stored, just before the dialog closes.
    void conectado(const QString& login);

public slots:
    void btnEntrarClick();
    void btnSairClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormShow();
    std::unique_ptr<Ui::TFrmLogin> ui;
};
