#include "TFrmCadastroBasico.h"
#include "ui_TFrmCadastroBasico.h"

#include "JanelaPrincipal.h"
#include "Mensagens.h"
#include "TConsultaLista.h"
#include "TGradeDados.h"

#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

// The button pictures live in this library's resource file; a static library has to ask for
// its resources to be registered.
static void registrarRecursosCadastro() {
    Q_INIT_RESOURCE(TFrmCadastroBasico);
}

TFrmCadastroBasico::TFrmCadastroBasico(QWidget* parent)
    : QDialog(parent), QryBuscaLocal(new TConsultaLista(this)),
      m_ui(std::make_unique<Ui::TFrmCadastroBasico>()) {
    registrarRecursosCadastro();
    m_ui->setupUi(this);
    // Only the close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Panel1 = m_ui->Panel1;
    btnNovo = m_ui->btnNovo;
    btnEditar = m_ui->btnEditar;
    btnGravar = m_ui->btnGravar;
    btnExcluir = m_ui->btnExcluir;
    btnCancelar = m_ui->btnCancelar;
    btnSair = m_ui->btnSair;
    pnlPrincipal = m_ui->pnlPrincipal;
    PageControl1 = m_ui->PageControl1;
    AbaDadosBasicos = m_ui->AbaDadosBasicos;
    TabSheet1 = m_ui->TabSheet1;
    QryBuscaLocal->setObjectName(QStringLiteral("QryBuscaLocal"));

    // Editing is entered only by a double click on the list; the button stays for windows
    // that look for it by name.
    btnEditar->hide();
    estadoOcioso();

    const struct {
        QToolButton* botao;
        void (TFrmCadastroBasico::*tratador)();
    } botoes[] = {
        {btnNovo, &TFrmCadastroBasico::btnNovoClick},
        {btnEditar, &TFrmCadastroBasico::btnEditarClick},
        {btnGravar, &TFrmCadastroBasico::btnGravarClick},
        {btnExcluir, &TFrmCadastroBasico::btnExcluirClick},
        {btnCancelar, &TFrmCadastroBasico::btnCancelarClick},
        {btnSair, &TFrmCadastroBasico::btnSairClick},
    };
    // The member pointers dispatch virtually: the derived window's override runs.
    for (const auto& b : botoes)
        connect(b.botao, &QToolButton::clicked, this, protegido(this, b.tratador));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrmCadastroBasico::aoTrocarAba);
}

TFrmCadastroBasico::~TFrmCadastroBasico() = default;

QString TFrmCadastroBasico::tituloJanelaPrincipal() {
    return QStringLiteral("Tolvaro - Gestão de Carnês e Recibos");
}

void TFrmCadastroBasico::estadoOcioso() {
    btnNovo->setEnabled(true);
    btnEditar->setEnabled(false);
    btnGravar->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnCancelar->setEnabled(false);
}

void TFrmCadastroBasico::estadoEdicao() {
    btnNovo->setEnabled(false);
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(true);
    btnCancelar->setEnabled(true);
}

void TFrmCadastroBasico::FormShow() {
    PageControl1->setCurrentIndex(kAbaPesquisa);
    if (const QScreen* tela = screen()) {
        QRect area = frameGeometry();
        area.moveCenter(tela->availableGeometry().center());
        move(area.topLeft());
    }
}

void TFrmCadastroBasico::btnNovoClick() {
    estadoEdicao();
    mostrarAbaCadastro();
}

void TFrmCadastroBasico::btnEditarClick() {
    mostrarAbaCadastro();
    estadoEdicao();
}

void TFrmCadastroBasico::btnCancelarClick() {
    estadoOcioso();
    mostrarAbaPesquisa();
}

void TFrmCadastroBasico::btnSairClick() {
    close();
}

void TFrmCadastroBasico::FormClose() {
    if (QryBuscaLocal->isOpen())
        QryBuscaLocal->close();
    definirTituloPrincipal(tituloJanelaPrincipal());
}

void TFrmCadastroBasico::grdDadosDBTableView1DblClick() {
    btnEditarClick();
}

void TFrmCadastroBasico::mostrarAbaPesquisa() {
    if (PageControl1->currentIndex() == kAbaPesquisa)
        AbaDadosBasicosShow();
    else
        PageControl1->setCurrentIndex(kAbaPesquisa); // aoTrocarAba runs AbaDadosBasicosShow
}

void TFrmCadastroBasico::mostrarAbaCadastro() {
    PageControl1->setCurrentIndex(kAbaCadastro);
}

void TFrmCadastroBasico::aoTrocarAba(int indice) {
    if (indice == kAbaPesquisa && !m_fechando)
        executarProtegido(this, [this] { AbaDadosBasicosShow(); });
}

QVBoxLayout* TFrmCadastroBasico::layoutAba(QWidget* aba) const {
    return qobject_cast<QVBoxLayout*>(aba->layout());
}

void TFrmCadastroBasico::definirConteudo(QWidget* aba, QWidget* conteudo) {
    QVBoxLayout* layout = layoutAba(aba);
    if (!layout) {
        layout = new QVBoxLayout(aba);
        layout->setContentsMargins(2, 2, 2, 2);
    }
    conteudo->setParent(aba);
    layout->addWidget(conteudo, 1);
}

int TFrmCadastroBasico::acrescentarAba(QWidget* pagina, const QString& titulo) {
    return PageControl1->addTab(pagina, titulo);
}

void TFrmCadastroBasico::incorporarAbas(QTabWidget* abas) {
    while (abas->count() > 0) {
        QWidget* pagina = abas->widget(0);
        const QString titulo = abas->tabText(0);
        abas->removeTab(0);
        acrescentarAba(pagina, titulo);
    }
    abas->deleteLater();
}

QToolButton* TFrmCadastroBasico::acrescentarBotao(const QString& nome, const QString& titulo,
                                                  const QIcon& icone) {
    auto* botao = new QToolButton(Panel1);
    botao->setObjectName(nome);
    botao->setText(titulo);
    botao->setIcon(icone);
    botao->setFixedSize(75, 60);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setFont(btnNovo->font());
    botao->setIconSize(btnNovo->iconSize());
    botao->setToolButtonStyle(btnNovo->toolButtonStyle());
    botao->setAutoRaise(true);
    // After Cancelar and the buttons added before: right before the spacer that pushes
    // Sair to the right.
    QHBoxLayout* barra = m_ui->layoutBotoes;
    barra->insertWidget(barra->indexOf(m_ui->espacoBotoes), botao);
    return botao;
}

TGradeDados* TFrmCadastroBasico::criarGradePesquisa() {
    if (grdDados)
        return grdDados;
    grdDados = new TGradeDados(AbaDadosBasicos);
    grdDados->setObjectName(QStringLiteral("grdDados"));
    grdDados->definirConsulta(QryBuscaLocal);
    definirConteudo(AbaDadosBasicos, grdDados);
    connect(grdDados, &TGradeDados::duploClique, this,
            protegido(this, &TFrmCadastroBasico::grdDadosDBTableView1DblClick));
    return grdDados;
}

void TFrmCadastroBasico::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmCadastroBasico::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_fechando = false;
    if (!e->spontaneous())
        executarProtegido(this, [this] { FormShow(); });
}

void TFrmCadastroBasico::done(int resultado) {
    if (!m_fechando) {
        m_fechando = true;
        executarProtegido(this, [this] { FormClose(); });
    }
    QDialog::done(resultado);
}
