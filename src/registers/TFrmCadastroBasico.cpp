#include "TFrmCadastroBasico.h"
#include "ui_TFrmCadastroBasico.h"

#include "CentralizarNaTela.h"
#include "ConferenciaCampos.h"
#include "JanelaPrincipal.h"
#include "Mensagens.h"
#include "TConsultaLista.h"
#include "TGradeDados.h"
#include "TamanhoJanela.h"

#include <QKeyEvent>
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
    mostrarBotoes(Modo::Ocioso);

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

void TFrmCadastroBasico::mostrarBotoes(Modo modo) {
    switch (modo) {
    case Modo::Ocioso:
        btnNovo->setEnabled(true);
        btnEditar->setEnabled(false);
        btnGravar->setEnabled(false);
        btnExcluir->setEnabled(false);
        btnCancelar->setEnabled(false);
        break;
    case Modo::Inclusao:
    case Modo::Edicao:
        btnNovo->setEnabled(false);
        btnGravar->setEnabled(true);
        btnExcluir->setEnabled(true);
        btnCancelar->setEnabled(true);
        break;
    case Modo::Consulta:
        // Novo stays as it was: a record viewed from the list can be followed by a new one.
        btnGravar->setEnabled(false);
        btnExcluir->setEnabled(false);
        btnCancelar->setEnabled(true);
        break;
    case Modo::RegistroUnico:
        for (QToolButton* botao : {btnNovo, btnEditar, btnExcluir, btnCancelar})
            botao->hide();
        btnGravar->setEnabled(true);
        break;
    }
}

void TFrmCadastroBasico::entrarModo(Modo modo) {
    m_modo = modo;
    mostrarBotoes(modo);
    switch (modo) {
    case Modo::Ocioso:
        mostrarAbaPesquisa();
        break;
    case Modo::Inclusao:
    case Modo::Edicao:
    case Modo::Consulta:
        mostrarAbaCadastro();
        break;
    case Modo::RegistroUnico:
        // One row, always shown: no data tab besides the first one.
        if (const int aba = PageControl1->indexOf(TabSheet1); aba >= 0) {
            PageControl1->removeTab(aba);
            TabSheet1->hide();
        }
        break;
    }
}

void TFrmCadastroBasico::dispensarExclusao() {
    btnExcluir->hide();
}

void TFrmCadastroBasico::FormShow() {
    PageControl1->setCurrentIndex(kAbaPesquisa);
    crescerComOConteudo(*this);
    centralizarNaTela(*this);
}

void TFrmCadastroBasico::btnNovoClick() {
    entrarModo(Modo::Inclusao);
}

void TFrmCadastroBasico::btnEditarClick() {
    entrarModo(Modo::Edicao);
}

// The tool-bar buttons take no focus: the field being typed into was never left, so what it
// holds is checked here before any save reads it.
void TFrmCadastroBasico::btnGravarClick() {
    conferirCampos(this);
}

void TFrmCadastroBasico::btnCancelarClick() {
    entrarModo(Modo::Ocioso);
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

namespace {

QVBoxLayout* layoutDaAba(QWidget* aba) {
    auto* layout = qobject_cast<QVBoxLayout*>(aba->layout());
    if (!layout) {
        layout = new QVBoxLayout(aba);
        layout->setContentsMargins(2, 2, 2, 2);
    }
    return layout;
}

} // namespace

void TFrmCadastroBasico::definirConteudo(QWidget* aba, QWidget* conteudo) {
    QVBoxLayout* layout = layoutDaAba(aba);
    conteudo->setParent(aba);
    layout->addWidget(conteudo, 1);
}

void TFrmCadastroBasico::incorporarPaginas(QWidget* desenho, QTabWidget* abas) {
    for (int indice = 0; abas->count() > 0; ++indice) {
        QWidget* pagina = abas->widget(0);
        const QString titulo = abas->tabText(0);
        abas->removeTab(0);
        if (indice >= PageControl1->count()) {
            PageControl1->addTab(pagina, titulo);
            continue;
        }
        // Above what the tab holds; the last one in the tab takes the room that is left.
        QVBoxLayout* layout = layoutDaAba(PageControl1->widget(indice));
        layout->insertWidget(0, pagina, layout->count() == 0 ? 1 : 0);
        pagina->show(); // a page taken out of a tab widget stays hidden
        PageControl1->setTabText(indice, titulo);
    }
    delete desenho;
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
