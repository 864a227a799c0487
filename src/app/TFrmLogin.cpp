/*
 * Runs the login dialog. The constructor styles the panel, loads the two pictures and connects the
 * buttons. The Entrar handler updates the schema and then authenticates through the data module.
 * The first show that the program requests centres the dialog and puts the focus on the login
 * edit.
 */
#include "TFrmLogin.h"
#include "ui_TFrmLogin.h"

#include "AtualizacaoEsquema.h"
#include "Autenticacao.h"
#include "CentralizarNaTela.h"
#include "EstiloSenha.h"
#include "Mensagens.h"
#include "TDmDados.h"
#include "ValidadorMaiusculas.h"

#include <QShowEvent>

TFrmLogin::TFrmLogin(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFrmLogin>()) {
    ui->setupUi(this);
    // No border icons: the dialog is left through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    QPalette branco = ui->Panel1->palette();
    branco.setColor(QPalette::Window, Qt::white);
    ui->Panel1->setPalette(branco);
    ui->Image1->definirImagem(QStringLiteral(":/tolvaro/app/login-carne.svg"));
    ui->Image2->definirImagem(QStringLiteral(":/tolvaro/app/login-chave.svg"));

    auto* maiusculas = new ValidadorMaiusculas(this);
    ui->edtLogin->setValidator(maiusculas);
    ui->edtSenha->setValidator(maiusculas);
    auto* estilo = new EstiloSenha;
    estilo->setParent(this);
    ui->edtSenha->setStyle(estilo);

    connect(ui->btnEntrar, &QPushButton::clicked, this,
            protegido(this, &TFrmLogin::btnEntrarClick));
    connect(ui->btnSair, &QPushButton::clicked, this, &TFrmLogin::btnSairClick);
    // Enter on the focused "Entrar" logs in: the Enter rule presses a focused button.
}

TFrmLogin::~TFrmLogin() = default;

void TFrmLogin::btnEntrarClick() {
    // The schema is brought up to date before the check, so authentication reads the current
    // layout; if either call throws, nothing below runs.
    AtualizarEsquema(*DmDados);
    const QString login = AutenticarUsuario(*DmDados, ui->edtLogin->text(), ui->edtSenha->text());
    // Emitted before accept, so a listener has the login before exec returns.
    emit conectado(login);
    accept();
}

void TFrmLogin::btnSairClick() {
    reject();
}

void TFrmLogin::FormShow() {
    centralizarNaTela(*this);
    ui->edtLogin->setFocus(Qt::ActiveWindowFocusReason);
}

void TFrmLogin::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, such as a restore after minimizing;
    // only a show the program requests recentres and refocuses.
    if (!evento->spontaneous())
        FormShow();
}
