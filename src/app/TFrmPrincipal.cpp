/*
 * Runs the program's main window, which launches everything else. The constructor registers
 * resources, builds the status bar and connects each menu action and shortcut image to a slot
 * wrapped by protegido. It then installs the application-wide event filter and registers itself as
 * the main window. The first show that the program requests runs the login in FormShow; a rejected
 * login or a thrown error ends the program through m_encerramento without the window appearing.
 * Each slot either passes a factory's new dialog to abrirModal or calls an action from m_fabricas,
 * so replacing an entry changes both the menu item and its shortcut.
 */
#include "TFrmPrincipal.h"
#include "ui_TFrmPrincipal.h"

#include "Calculadora.h"
#include "CopiaSeguranca.h"
#include "Mensagens.h"
#include "MudarComEnter.h"
#include "TDmDados.h"
#include "TFrmLogin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

// Outside any namespace, as Qt requires: the artwork lives in this static library.
static void iniciarRecursosApp() {
    Q_INIT_RESOURCE(tolvaro_app);
}

// By default, ending means leaving the event loop with code 0; definirEncerramento replaces this.
TFrmPrincipal::TFrmPrincipal(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFrmPrincipal>()), m_fabricas(fabricasPadrao()),
      m_encerramento([] { QCoreApplication::exit(0); }) {
    // Resources are registered before setupUi and the definirImagem calls, which load from the
    // :/tolvaro/app paths.
    iniciarRecursosApp();
    ui->setupUi(this);
    setWindowState(Qt::WindowMaximized);

    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    ui->centralwidget->setPalette(branco);
    ui->Panel1->setPalette(branco);
    ui->Image1->definirImagem(QStringLiteral(":/tolvaro/app/fundo.svg"));
    ui->Image2->definirImagem(QStringLiteral(":/tolvaro/app/atalho-pessoas.svg"));
    ui->Image7->definirImagem(QStringLiteral(":/tolvaro/app/atalho-emitir.svg"));
    ui->Image4->definirImagem(QStringLiteral(":/tolvaro/app/atalho-gerenciar.svg"));
    ui->Image5->definirImagem(QStringLiteral(":/tolvaro/app/atalho-relatorio.svg"));
    ui->Image6->definirImagem(QStringLiteral(":/tolvaro/app/atalho-sair.svg"));

    montarBarraDeStatus();
    ligarMenu();

    m_mudarComEnter = new MudarComEnter(this);
    // Filtering on qApp sends every event of every widget through MudarComEnter while this window
    // exists; the filter is a child of the window.
    qApp->installEventFilter(m_mudarComEnter);
    registrarJanelaPrincipal(this);
}

TFrmPrincipal::~TFrmPrincipal() {
    // Cleared only while this window is still the registered one, so destroying it never
    // unregisters another main window.
    if (janelaPrincipal() == this)
        registrarJanelaPrincipal(nullptr);
}

void TFrmPrincipal::montarBarraDeStatus() {
    m_painel0 = new QLabel(ui->StatusBar1);
    m_painel0->setObjectName(QStringLiteral("StatusPanel0"));
    // Panel 0 keeps a fixed width of 150 pixels; panel 1 is added with stretch 1 and takes the
    // rest of the bar.
    m_painel0->setFixedWidth(150);
    m_painel0->setAlignment(Qt::AlignCenter);
    m_painel1 = new QLabel(ui->StatusBar1);
    m_painel1->setObjectName(QStringLiteral("StatusPanel1"));
    ui->StatusBar1->addWidget(m_painel0);
    ui->StatusBar1->addWidget(m_painel1, 1);
}

void TFrmPrincipal::ligarMenu() {
    const struct {
        QAction* acao;
        void (TFrmPrincipal::*tratador)();
    } menu[] = {
        {ui->CpiadeSegurana1, &TFrmPrincipal::CpiadeSegurana1Click},
        {ui->CadastrodeUsurios1, &TFrmPrincipal::CadastrodeUsurios1Click},
        {ui->EmpresaseFiliais1, &TFrmPrincipal::EmpresaseFiliais1Click},
        {ui->Sair1, &TFrmPrincipal::Sair1Click},
        {ui->CadastrodeClientes1, &TFrmPrincipal::CadastrodeClientes1Click},
        {ui->abelasBsicas1, &TFrmPrincipal::abelasBsicas1Click},
        {ui->iposdeCarn1, &TFrmPrincipal::iposdeCarn1Click},
        {ui->ImpressodeCapaAvulsa1, &TFrmPrincipal::ImpressodeCapaAvulsa1Click},
        {ui->EmitirCarns1, &TFrmPrincipal::EmitirCarns1Click},
        {ui->GerenciarCarns1, &TFrmPrincipal::GerenciarCarns1Click},
        {ui->RelatriodeCobrana1, &TFrmPrincipal::RelatriodeCobrana1Click},
        {ui->RelatriodeClientes2, &TFrmPrincipal::RelatriodeClientes2Click},
        {ui->Calculadora1, &TFrmPrincipal::Calculadora1Click},
    };
    // Each handler is wrapped by protegido before it is connected, so every menu entry goes
    // through the same wrapper.
    for (const auto& item : menu)
        connect(item.acao, &QAction::triggered, this, protegido(this, item.tratador));

    const struct {
        ImagemSvg* imagem;
        void (TFrmPrincipal::*tratador)();
    } atalhos[] = {
        {ui->Image2, &TFrmPrincipal::CadastrodeClientes1Click},
        {ui->Image7, &TFrmPrincipal::EmitirCarns1Click},
        {ui->Image4, &TFrmPrincipal::GerenciarCarns1Click},
        {ui->Image5, &TFrmPrincipal::RelatriodeCobrana1Click},
        {ui->Image6, &TFrmPrincipal::Sair1Click},
    };
    // Shortcut images reuse the menu's handlers, so Image6 asks the same exit question as Sair1.
    for (const auto& item : atalhos)
        connect(item.imagem, &ImagemSvg::clicked, this, protegido(this, item.tratador));
}

QString TFrmPrincipal::usuarioConectado() const {
    // The label is the only place the login is kept, so this stays empty until the login dialog
    // reports one.
    return m_painel0->text();
}

void TFrmPrincipal::definirUsuarioConectado(const QString& login) {
    m_painel0->setText(login);
}

void TFrmPrincipal::definirTitulo(const QString& titulo) {
    setWindowTitle(titulo);
}

void TFrmPrincipal::definirEncerramento(std::function<void()> encerramento) {
    m_encerramento = std::move(encerramento);
}

void TFrmPrincipal::encerrar() {
    // Set before the callback runs, so encerrado() is true even when a replacement callback does
    // nothing.
    m_encerrado = true;
    m_encerramento();
}

void TFrmPrincipal::encerrarSemAparecer() {
    // Still inside the first show: keep the window off the screen while the program ends.
    setAttribute(Qt::WA_DontShowOnScreen);
    encerrar();
}

void TFrmPrincipal::abrirModal(std::unique_ptr<QDialog> janela) {
    if (!janela)
        return;
    // The instance is ours to destroy once its modal run is over.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    // exec blocks until the dialog closes; because delete-on-close is off, closing does not free
    // it, and the unique_ptr parameter deletes it when this method returns.
    janela->exec();
}

void TFrmPrincipal::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    // The login runs only on the first show that the program itself requests.
    if (m_mostrada || evento->spontaneous())
        return;
    m_mostrada = true;
    if (!executarProtegido(this, [this] { FormShow(); }))
        encerrarSemAparecer();
}

void TFrmPrincipal::FormShow() {
    bool entrou = false;
    {
        // Scoped so that the login dialog is destroyed before the status panel is written.
        const auto login = std::make_unique<TFrmLogin>();
        connect(login.get(), &TFrmLogin::conectado, this, &TFrmPrincipal::definirUsuarioConectado);
        entrou = login->exec() == QDialog::Accepted;
    }
    // A rejected login ends the program before the window ever appears.
    if (!entrou) {
        encerrarSemAparecer();
        return;
    }
    m_painel1->setText(QStringLiteral("FB: ") + DmDados->IBDataBase.textoBanco());
}

void TFrmPrincipal::closeEvent(QCloseEvent* evento) {
    // Closing is always accepted and ends the program, without the question that Sair1Click asks.
    evento->accept();
    encerrar();
}

void TFrmPrincipal::CpiadeSegurana1Click() {
    const QString destino = AreaDeTrabalho().escolherArquivoParaGravar(PedidoArquivoBackup(), this);
    // An empty path means the operator chose no file, so nothing is copied.
    if (destino.isEmpty())
        return;
    CopiarBancoDados(*DmDados, destino);
    Mensagens().informacao(this, QStringLiteral("Backup realizado com sucesso em ") + destino);
}

void TFrmPrincipal::CadastrodeUsurios1Click() {
    abrirModal(m_fabricas.cadastroUsuario(this));
}

void TFrmPrincipal::EmpresaseFiliais1Click() {
    abrirModal(m_fabricas.empresa(this));
}

void TFrmPrincipal::Sair1Click() {
    if (Mensagens().pergunta(this, QStringLiteral("Deseja realmente sair do sistema?")))
        encerrar();
}

void TFrmPrincipal::CadastrodeClientes1Click() {
    abrirModal(m_fabricas.cadastroPessoas(this));
}

void TFrmPrincipal::abelasBsicas1Click() {
    abrirModal(m_fabricas.tabelasBasicas(this));
}

void TFrmPrincipal::iposdeCarn1Click() {
    abrirModal(m_fabricas.cadastroTipoCarne(this));
}

void TFrmPrincipal::ImpressodeCapaAvulsa1Click() {
    m_fabricas.capaAvulsa(this);
}

void TFrmPrincipal::EmitirCarns1Click() {
    abrirModal(m_fabricas.cadastroTitulosReceber(this));
}

void TFrmPrincipal::GerenciarCarns1Click() {
    abrirModal(m_fabricas.gerenciaCarne(this));
}

void TFrmPrincipal::RelatriodeCobrana1Click() {
    abrirModal(m_fabricas.relatorioContasReceber(this));
}

void TFrmPrincipal::RelatriodeClientes2Click() {
    m_fabricas.planilhaClientes(this);
}

void TFrmPrincipal::Calculadora1Click() {
    iniciarCalculadora();
}
