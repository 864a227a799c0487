/*
 * Runs the carnê manager with two list queries of its own on the main database connection: one for
 * the chosen client's open carnês and one for the instalments of the carnê clicked, shown in two
 * grids keyed by cod_car and cod_tit. The seven action buttons go through ligar, so a client code
 * just typed is looked up before the action runs. Each action reads the focused row's key and
 * status from the grids, calls the MovimentoCarne statements or the printing calls, and then
 * rereads the lists. Closing runs FormClose once per showing through done.
 */
#include "TFrmGerenciaCarne.h"
#include "ui_TFrmGerenciaCarne.h"

#include "CentralizarNaTela.h"
#include "ClientePorCodigo.h"
#include "ConversaoTexto.h"
#include "DocumentosCarne.h"
#include "EmissaoCarne.h"
#include "Erro.h"
#include "FormatoNumero.h"
#include "JanelaPrincipal.h"
#include "Mensagens.h"
#include "MovimentoCarne.h"
#include "SaidaDeCampo.h"
#include "TConsultaLista.h"
#include "TDmDados.h"
#include "TFrmBaixaTitulo.h"
#include "TFrmCadastroBasico.h"
#include "TFrmPesquisaPessoas.h"
#include "TGradeDados.h"
#include "TamanhoJanela.h"

#include <QShowEvent>

namespace {

// The key columns the two grids report through chaveFocada.
const QString kChaveCarne = QStringLiteral("cod_car");
const QString kChaveTitulo = QStringLiteral("cod_tit");

} // namespace

// vlr_pen is the sum of the carnê's open instalments, NULL when none is open. The unqualified
// status inside the subquery resolves to the instalment's column, the outer one to the carnê's, so
// settled and cancelled carnês are left out.
QString TFrmGerenciaCarne::sqlCarnes() {
    return QStringLiteral(
        "SELECT carne.*, (SELECT SUM(tr.vlr_tit) FROM tituloreceber as tr WHERE tr.cod_car = "
        "carne.cod_car AND status = 'EM ABERTO') as vlr_pen  FROM carne  WHERE carne.cod_pes "
        "=:cod_pes AND status = 'EM ABERTO' ORDER BY dat_ger desc");
}

TFrmGerenciaCarne::TFrmGerenciaCarne(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmGerenciaCarne>()),
      m_qryCarnes(new TConsultaLista(this)), m_qryTitulos(new TConsultaLista(this)),
      m_saidas(new SaidaDeCampo(this)) {
    ui->setupUi(this);
    crescerComOConteudo(*this);
    m_qryCarnes->setObjectName(QStringLiteral("QryCarnes"));
    m_qryTitulos->setObjectName(QStringLiteral("QryTitulos"));
    m_qryCarnes->definirConexao(&DmDados->IBDataBase);
    m_qryTitulos->definirConexao(&DmDados->IBDataBase);

    ui->grdDados->definirConsulta(m_qryCarnes);
    ui->grdDados->definirColunas(
        {{QStringLiteral("dsc_tip_car"), QStringLiteral("Descrição do Carnê"), 271, {}},
         {QStringLiteral("vlr_tip_car"), QStringLiteral("Valor do Carnê"), 114, FormatoMoeda,
          AmostraGrade::Total},
         {QStringLiteral("dat_ger"), QStringLiteral("Data Geração"), 107, {}, AmostraGrade::Data},
         {QStringLiteral("vlr_pen"), QStringLiteral("Valor Pendente"), 111, FormatoMoeda,
          AmostraGrade::Total},
         {QStringLiteral("status"), QStringLiteral("Status"), 79, {}, AmostraGrade::Status}},
        kChaveCarne);
    ui->grdDados->definirBuscaIncremental(QStringLiteral("dsc_tip_car"));

    ui->cxGrid1->definirConsulta(m_qryTitulos);
    ui->cxGrid1->definirColunas(
        {{QStringLiteral("num_par"), QStringLiteral("Par"), 63, {}, QStringLiteral("D-000/000")},
         {QStringLiteral("vlr_tit"), QStringLiteral("Valor"), 91, FormatoMoeda,
          AmostraGrade::Valor},
         {QStringLiteral("dat_emi"), QStringLiteral("Emissão"), 97, {}, AmostraGrade::Data},
         {QStringLiteral("dat_vct"), QStringLiteral("Vencimento"), 91, {}, AmostraGrade::Data},
         {QStringLiteral("dat_pag"), QStringLiteral("Pagamento"), 83, {}, AmostraGrade::Data},
         {QStringLiteral("vlr_dsc"), QStringLiteral("Desconto"), 70, FormatoMoeda,
          AmostraGrade::Taxa},
         {QStringLiteral("vlr_mul"), QStringLiteral("Multa"), 70, FormatoMoeda, AmostraGrade::Taxa},
         {QStringLiteral("vlr_jur"), QStringLiteral("Juros"), 70, FormatoMoeda, AmostraGrade::Taxa},
         {QStringLiteral("vlr_pag"), QStringLiteral("Valor Pago"), 124, FormatoMoeda,
          AmostraGrade::Valor},
         {QStringLiteral("status"), QStringLiteral("Status"), 75, {}, AmostraGrade::Status}},
        kChaveTitulo);
    ui->cxGrid1->definirBuscaIncremental(QStringLiteral("num_par"));

    m_saidas->aoSair(ui->edtCodigoPessoa, [this] { edtCodigoPessoaExit(); });
    // A code left by clicking into the carnê list is looked up before the click selects a row,
    // so the click lands on the list of the client just typed.
    m_saidas->antesDoClique(ui->grdDados->tabela()->viewport());
    connect(ui->grdDados->tabela(), &QAbstractItemView::clicked, this,
            protegido(this, &TFrmGerenciaCarne::grdDadosCellClick));
    // The search replaces the code whatever was typed into it.
    connect(ui->SpeedButton1, &QToolButton::clicked, this,
            protegido(this, &TFrmGerenciaCarne::SpeedButton1Click));
    // The seven action buttons are connected through ligar; the search, the list click and the
    // exit button are connected directly through protegido.
    ligar(ui->cxButton1, &TFrmGerenciaCarne::cxButton1Click);
    ligar(ui->cxButton2, &TFrmGerenciaCarne::cxButton2Click);
    ligar(ui->cxButton3, &TFrmGerenciaCarne::cxButton3Click);
    ligar(ui->cxButton6, &TFrmGerenciaCarne::cxButton6Click);
    ligar(ui->cxButton4, &TFrmGerenciaCarne::cxButton4Click);
    ligar(ui->cxButton5, &TFrmGerenciaCarne::cxButton5Click);
    ligar(ui->cxButton7, &TFrmGerenciaCarne::cxButton7Click);
    connect(ui->btnSair, &QToolButton::clicked, this,
            protegido(this, &TFrmGerenciaCarne::btnSairClick));
}

TFrmGerenciaCarne::~TFrmGerenciaCarne() = default;

void TFrmGerenciaCarne::ligar(QAbstractButton* botao, Acao acao) {
    connect(botao, &QAbstractButton::clicked, this, [this, acao] {
        // The action is skipped whenever concluirEdicao returns false.
        executarProtegido(this, [this, acao] {
            // A code typed and left by this very click is looked up first, as the operator
            // expects: the action then sees that client's lists.
            if (m_saidas->concluirEdicao())
                (this->*acao)();
        });
    });
}

void TFrmGerenciaCarne::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Reset on every showing so that the next close runs FormClose again.
    m_fechando = false;
    if (!evento->spontaneous())
        centralizarNaTela(*this);
}

// ---- lists -------------------------------------------------------------------------------

void TFrmGerenciaCarne::abrirCarnes() {
    m_qryCarnes->setSQL(sqlCarnes());
    // The client comes from the code field's text as it stands, not from the last lookup.
    m_qryCarnes->setInteger(QStringLiteral("cod_pes"), InteiroDoTexto(ui->edtCodigoPessoa->text()));
    m_qryCarnes->open();
}

void TFrmGerenciaCarne::abrirTitulos(qint64 codCar) {
    m_qryTitulos->setSQL(sqlTitulos());
    m_qryTitulos->setInteger(QStringLiteral("cod_car"), codCar);
    m_qryTitulos->open();
}

void TFrmGerenciaCarne::fecharListas() {
    m_qryTitulos->close();
    m_qryCarnes->close();
}

void TFrmGerenciaCarne::recarregar() {
    fecharListas();
    abrirCarnes();
    // The list reopened on its first row: the newest carnê.
    abrirTitulos(carneAtual());
}

qint64 TFrmGerenciaCarne::carneAtual() const {
    // 0 when the list is closed, so each caller's check for a key above 0 also covers a closed
    // list.
    return m_qryCarnes->isOpen() ? ui->grdDados->chaveFocada() : 0;
}

qint64 TFrmGerenciaCarne::tituloAtual() const {
    return m_qryTitulos->isOpen() ? ui->cxGrid1->chaveFocada() : 0;
}

// Older databases keep the status in a fixed-width column, padded with blanks.
QString TFrmGerenciaCarne::statusTituloAtual() const {
    return ui->cxGrid1->valorFocado(QStringLiteral("status")).toString().trimmed();
}

// ---- client ------------------------------------------------------------------------------

void TFrmGerenciaCarne::edtCodigoPessoaExit() {
    // An empty code changes nothing: the name and the lists stay as they were.
    if (ui->edtCodigoPessoa->text().isEmpty())
        return;
    if (const std::optional<QString> nome =
            NomeDoCliente(DmDados->QryDados, ui->edtCodigoPessoa->text())) {
        ui->edtNome->setText(*nome);
        // The found client's carnê list replaces the old one; no carnê is selected yet, so the
        // instalment list is closed rather than reloaded.
        m_qryTitulos->close();
        abrirCarnes();
        return;
    }
    // An unknown code clears the code and the name, puts the focus back on the code and closes
    // both lists.
    Mensagens().informacao(this, QStringLiteral("Cliente não encontrado."));
    ui->edtNome->clear();
    ui->edtCodigoPessoa->clear();
    ui->edtCodigoPessoa->setFocus(Qt::OtherFocusReason);
    fecharListas();
}

void TFrmGerenciaCarne::SpeedButton1Click() {
    const std::optional<int> codigo = TFrmPesquisaPessoas::pesquisar(this);
    if (codigo) {
        ui->edtCodigoPessoa->setText(QString::number(*codigo));
        // A chosen client is handled as if its code had been typed and left.
        edtCodigoPessoaExit();
        return;
    }
    // A cancelled search clears the client and closes both lists.
    ui->edtCodigoPessoa->clear();
    ui->edtNome->clear();
    fecharListas();
}

void TFrmGerenciaCarne::grdDadosCellClick() {
    const qint64 codCar = carneAtual();
    // A key not above 0 (list closed or no row) closes the instalment list rather than leaving the
    // previous carnê's instalments shown.
    if (codCar > 0)
        abrirTitulos(codCar);
    else
        m_qryTitulos->close();
}

// ---- instalment actions ------------------------------------------------------------------

void TFrmGerenciaCarne::cxButton1Click() {
    // Needs both lists open and both keys above 0; otherwise nothing happens.
    if (!m_qryCarnes->isOpen() || !m_qryTitulos->isOpen())
        return;
    const qint64 codCar = carneAtual();
    const qint64 codTit = tituloAtual();
    if (codCar <= 0 || codTit <= 0)
        return;
    // Checked against the grid row as it was read, before the dialog opens; GravarBaixa repeats
    // the check in the database, which catches a payment made since the list was read.
    if (ui->cxGrid1->valorFocado(QStringLiteral("vlr_pag")).toDouble() > 0.0)
        throw ErroAplicacao(MsgParcelaJaPaga);

    TFrmBaixaTitulo dialogo(this);
    dialogo.FEvento = ui->grdDados->valorFocado(QStringLiteral("dsc_tip_car")).toString();
    dialogo.FCodTit = int(codTit);
    // Cancel or the close box ends here: nothing is recorded and the lists stay unchanged.
    if (dialogo.exec() != QDialog::Accepted)
        return;

    ResultadoBaixa baixa;
    try {
        // Today is passed as the issue and due date of any difference instalment.
        baixa = GravarBaixa(*DmDados, codTit, codCar, dialogo.baixa(), QDate::currentDate());
    } catch (const ErroAplicacao& e) {
        // Paid meanwhile from another desk: show the list as it is now.
        if (e.mensagem() == MsgParcelaJaPaga)
            recarregar();
        // Every failure, MsgParcelaJaPaga included, still reaches the caller of this handler; any
        // other failure leaves the lists as they were.
        throw;
    }
    Mensagens().informacao(this, QStringLiteral("Título baixado com sucesso!"));
    QString falhaRecibo;
    if (Mensagens().pergunta(this, QStringLiteral("Deseja gerar o recibo agora?"))) {
        // The payment is stored: the lists must show it even if the receipt fails.
        try {
            ExibeRecibo(int(codTit), this);
        } catch (const ErroAplicacao& e) {
            // A receipt failure is held until the lists are refreshed, then raised at the end.
            falhaRecibo = e.mensagem();
        }
    }
    // A settled carnê is no longer "EM ABERTO", so sqlCarnes no longer returns it. recarregar
    // would instead open the instalments of whichever carnê is now first.
    if (baixa.quitouCarne) {
        // The settled carnê has left the list; no instalments are shown.
        fecharListas();
        abrirCarnes();
    } else {
        recarregar();
    }
    if (!falhaRecibo.isEmpty())
        throw ErroAplicacao(falhaRecibo);
}

void TFrmGerenciaCarne::cxButton2Click() {
    const qint64 codTit = tituloAtual();
    if (codTit <= 0)
        return;
    // The status comes from the focused grid row, trimmed of padding.
    const QString status = statusTituloAtual();
    // Paid and cancelled instalments are refused, each with its own message; any other status may
    // be cancelled.
    if (status == StatusPago)
        throw ErroAplicacao(QStringLiteral("Não é permitido cancelar uma parcela já paga."));
    if (status == StatusCancelado)
        throw ErroAplicacao(QStringLiteral("Essa parcela já foi cancelada."));
    if (!Mensagens().pergunta(this,
                              QStringLiteral("Atenção!\rConfirma o Cancelamento desta Parcela?")))
        return;
    // The lists are reread before the success message.
    CancelarParcela(*DmDados, codTit);
    recarregar();
    Mensagens().informacao(this, QStringLiteral("Título cancelado com sucesso!"));
}

void TFrmGerenciaCarne::cxButton3Click() {
    const qint64 codTit = tituloAtual();
    if (codTit <= 0)
        return;
    // Any status but "EM ABERTO" may be reopened, paid and cancelled alike.
    if (statusTituloAtual() == StatusEmAberto)
        throw ErroAplicacao(QStringLiteral("Esse título já está EM ABERTO."));
    if (!Mensagens().pergunta(this, QStringLiteral("Atenção!\rConfirma a Abertura desta Parcela?")))
        return;
    // Here the success message comes before the lists are reread.
    ReabrirParcela(*DmDados, codTit);
    Mensagens().informacao(this, QStringLiteral("Título aberto com sucesso!"));
    recarregar();
}

void TFrmGerenciaCarne::cxButton6Click() {
    const qint64 codTit = tituloAtual();
    if (codTit <= 0)
        return;
    // Only a "PAGO" instalment gets a receipt, judged by the status the grid shows.
    if (statusTituloAtual() != StatusPago)
        throw ErroAplicacao(QStringLiteral("Só é permitido gerar recibo de parcelas já pagas."));
    ExibeRecibo(int(codTit), this);
}

// ---- carnê actions -----------------------------------------------------------------------

void TFrmGerenciaCarne::cxButton4Click() {
    const qint64 codCar = carneAtual();
    if (codCar <= 0)
        return;
    if (!Mensagens().pergunta(this, QStringLiteral("Atenção!\rAs parcelas pagas não serão "
                                                   "canceladas.\rConfirma o Cancelamento deste "
                                                   "carnê?")))
        return;
    // The confirmation text matches the statement, which leaves "PAGO" instalments as they are.
    CancelarCarne(*DmDados, codCar);
    Mensagens().informacao(this, QStringLiteral("Carnê cancelado com sucesso!"));
    // After the carnê list is reread and the instalments closed, edtCodigoPessoaExit looks the
    // client up again from the code field and reopens the carnê list; with the code empty it does
    // nothing more.
    abrirCarnes();
    m_qryTitulos->close();
    edtCodigoPessoaExit();
}

void TFrmGerenciaCarne::cxButton5Click() {
    const qint64 codCar = carneAtual();
    // Nothing happens without a carnê key above 0.
    if (codCar > 0)
        ReimprimirCarne(int(codCar), this);
}

void TFrmGerenciaCarne::cxButton7Click() {
    // Unlike the other actions, a closed carnê list is refused with a message rather than silently
    // ignored.
    if (!m_qryCarnes->isOpen())
        throw ErroAplicacao(QStringLiteral("Selecione um carnê!"));
    const qint64 codCar = carneAtual();
    if (codCar > 0)
        ImprimirFichaContrato(int(codCar), this);
}

void TFrmGerenciaCarne::btnSairClick() {
    // close() goes through reject(), so this path reaches done too.
    close();
}

// ---- closing -----------------------------------------------------------------------------

void TFrmGerenciaCarne::done(int resultado) {
    // m_fechando makes FormClose run once per showing even when done is reached more than once,
    // while QDialog::done runs every time.
    if (!m_fechando) {
        m_fechando = true;
        executarProtegido(this, [this] { FormClose(); });
    }
    QDialog::done(resultado);
}

void TFrmGerenciaCarne::FormClose() {
    // The lists are closed and the main window's title restored on every way of closing.
    fecharListas();
    definirTituloPrincipal(TFrmCadastroBasico::tituloJanelaPrincipal());
}
