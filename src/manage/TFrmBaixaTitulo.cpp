/*
 * Runs the payment dialog for one instalment: on each show the program asks for, it reads the
 * instalment by FCodTit through the data module's shared query, shows the days late and early,
 * fills in the proposed discount, fine and interest, and computes the total. An event filter on
 * the six amount fields recomputes the total when one of the five amounts above it loses the
 * focus. m_digitados lets Baixar treat a field typed into but not yet left the same way. Baixar
 * checks the fields and the date, asks for confirmation, copies the fields into the F results and
 * accepts; baixa() hands them over afterwards.
 */
#include "TFrmBaixaTitulo.h"
#include "ui_TFrmBaixaTitulo.h"

#include "CentralizarNaTela.h"
#include "ConferenciaCampos.h"
#include "Empresa.h"
#include "Erro.h"
#include "FormasPagamento.h"
#include "Mensagens.h"
#include "TDmDados.h"
#include "TamanhoJanela.h"

#include <QFocusEvent>

namespace {

// Zero-padded to four digits, e.g. 7 gives "0007"; a number of five or more digits keeps all of
// them, since arg pads but never cuts.
QString diasComQuatroDigitos(int dias) {
    return QStringLiteral("%1").arg(dias, 4, 10, QLatin1Char('0'));
}

} // namespace

TFrmBaixaTitulo::TFrmBaixaTitulo(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmBaixaTitulo>()) {
    ui->setupUi(this);
    crescerComOConteudo(*this);
    // Only the close box in the title bar; closing by it is Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->cbbForma->addItems(FormasPagamento());
    ui->cbbForma->limparSelecao();

    // The filter and the textEdited tracking are installed on exactly these six fields, which is
    // what lets eventFilter cast its target to TEditNumerico.
    for (TEditNumerico* campo :
         {ui->edtValorTitulo, ui->edtDescontoAntecipacao, ui->edtOutrosDescontos, ui->edtMulta,
          ui->edtJuros, ui->edtTotal}) {
        campo->definirValor(0.0);
        campo->installEventFilter(this);
        connect(campo, &QLineEdit::textEdited, this, [this, campo] { m_digitados.insert(campo); });
    }
    ui->edtDatPag->definirData(QDate::currentDate());

    connect(ui->cxButton2, &QPushButton::clicked, this,
            protegido(this, &TFrmBaixaTitulo::cxButton2Click));
    connect(ui->cxButton1, &QPushButton::clicked, this,
            protegido(this, &TFrmBaixaTitulo::cxButton1Click));
}

TFrmBaixaTitulo::~TFrmBaixaTitulo() = default;

void TFrmBaixaTitulo::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Only a show the program asked for centres the dialog and reloads the instalment; a
    // spontaneous one, such as the window restored by the system, keeps what the operator typed.
    if (evento->spontaneous())
        return;
    centralizarNaTela(*this);
    executarProtegido(this, [this] { FormShow(); });
}

void TFrmBaixaTitulo::FormShow() {
    ui->lblEvento->setText(FEvento);
    carregarTitulo();
    ui->edtDatPag->definirData(QDate::currentDate());
}

void TFrmBaixaTitulo::carregarTitulo() {
    // The company's rates are read first, because LerEmpresa is given the same QryDados that is
    // then reprogrammed for the instalment.
    const TaxasEmpresa taxas = LerEmpresa(DmDados->QryDados).taxas;
    TQuery& q = DmDados->QryDados;
    FecharAoSair fechar(q);
    q.setSQL(sqlTitulo());
    q.setInteger(QStringLiteral("cod_tit"), FCodTit);
    q.open();
    // An unknown key leaves the fields as they were (all 0 on a first show) and FParcela
    // unchanged, and no total is computed.
    if (q.isEmpty())
        return;
    FParcela = q.asString(QStringLiteral("num_par"));
    ui->lblParcela->setText(QStringLiteral("Parcela ") + FParcela);

    const DiasBaixa dias =
        ContarDiasBaixa(QDate::currentDate(), q.asDate(QStringLiteral("dat_vct")));
    ui->lblAtraso->setText(diasComQuatroDigitos(dias.atraso));
    ui->lblDiasAntecipado->setText(diasComQuatroDigitos(dias.antecipacao));

    const double valor = q.asDouble(QStringLiteral("vlr_tit"));
    const PropostaBaixa proposta = ProporBaixa(valor, dias, taxas);
    ui->edtValorTitulo->definirValor(valor);
    ui->edtDescontoAntecipacao->definirValor(proposta.descontoAntecipacao);
    ui->edtMulta->definirValor(proposta.multa);
    ui->edtJuros->definirValor(proposta.juros);
    CalcularTotal();
}

void TFrmBaixaTitulo::CalcularTotal() {
    ui->edtTotal->definirValor(CalculaTotal(
        ui->edtValorTitulo->valor(), ui->edtDescontoAntecipacao->valor(),
        ui->edtOutrosDescontos->valor(), ui->edtMulta->valor(), ui->edtJuros->valor()));
}

bool TFrmBaixaTitulo::ehValorDoTotal(QObject* campo) const {
    return campo == ui->edtValorTitulo || campo == ui->edtDescontoAntecipacao ||
           campo == ui->edtOutrosDescontos || campo == ui->edtMulta || campo == ui->edtJuros;
}

bool TFrmBaixaTitulo::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // A message box or a pop-up taking over is not leaving the field.
        if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) {
            auto* campo = static_cast<TEditNumerico*>(alvo);
            // The field is dropped from m_digitados on every real leave, even when its text is
            // refused just below.
            m_digitados.remove(campo);
            // An amount still being typed ("1.000.") stays as typed: the field itself refuses
            // it, and the total is not computed from it.
            if (!campo->problemaEntrada().isEmpty())
                return QDialog::eventFilter(alvo, evento);
            if (campo->campoVazio())
                campo->definirValor(0.0); // an amount field is never empty
            if (ehValorDoTotal(campo))
                CalcularTotal();
        }
    }
    // The event is always passed on, so the field still gets its own focus-out handling.
    return QDialog::eventFilter(alvo, evento);
}

void TFrmBaixaTitulo::cxButton2Click() {
    // What the fields show is what gets recorded: an amount or a date half typed or impossible
    // is refused naming its field, before anything is computed from it.
    conferirCampos(this);
    // An amount typed into and not left (the button pressed without taking the focus) counts
    // as left, as it would with the mouse.
    QWidget* foco = focusWidget();
    // remove is true only when the focused field is one of the five amounts and was typed into
    // since it was last left. The total field is never a source here, so a total typed over by the
    // operator is what gets recorded as received.
    if (ehValorDoTotal(foco) && m_digitados.remove(foco))
        CalcularTotal();
    if (!ui->edtDatPag->data().isValid()) {
        ui->edtDatPag->setFocus(Qt::OtherFocusReason);
        throw ErroAplicacao(QStringLiteral("Informe o Campo Data Recebimento"));
    }
    // Answering no leaves the dialog open and the F results untouched.
    if (!Mensagens().pergunta(this, mensagemConfirmacao()))
        return;
    const double valorTitulo = ui->edtValorTitulo->valor();
    FTotalDesc = ui->edtDescontoAntecipacao->valor() + ui->edtOutrosDescontos->valor();
    FTotalMulta = ui->edtMulta->valor();
    FTotalJuros = ui->edtJuros->valor();
    // The total is taken as shown, whether computed or typed over.
    FTotalPago = ui->edtTotal->valor();
    FDatPag = ui->edtDatPag->data();
    FForma = ui->cbbForma->texto();
    FDiferenca = DiferencaBaixa(valorTitulo, FTotalDesc, FTotalPago);
    accept();
}

void TFrmBaixaTitulo::cxButton1Click() {
    reject();
}

BaixaConfirmada TFrmBaixaTitulo::baixa() const {
    BaixaConfirmada b;
    b.totalDesc = FTotalDesc;
    b.totalMulta = FTotalMulta;
    b.totalJuros = FTotalJuros;
    b.totalPago = FTotalPago;
    b.datPag = FDatPag;
    b.forma = FForma;
    b.diferenca = FDiferenca;
    b.parcela = FParcela;
    return b;
}
