/*
 * Drives the receivables report dialog. The constructor wires the report-kind combo and every
 * button through protegido, so any exception becomes an error box. It then sets the period and
 * payment-form fields to suit the chosen kind, and sets the main window's caption. The client code
 * is turned into a name when the field is left, after a search, or just before a preview; Escape
 * in the name field clears both. Previewing reads the on-screen choices into a Filtro, checks it,
 * and lays out pages with qryDados and the shared QryDados while a progress window counts them.
 * done restores the caption and closes qryDados.
 */
#include "TFrmRelatorioContasReceber.h"
#include "ui_TFrmRelatorioContasReceber.h"

#include "CentralizarNaTela.h"
#include "ClientePorCodigo.h"
#include "FormasPagamento.h"
#include "JanelaPrincipal.h"
#include "Mensagens.h"
#include "SaidaDeCampo.h"
#include "TDmDados.h"
#include "TFrmCadastroBasico.h"
#include "TFrmPesquisaPessoas.h"
#include "TFrmPreview.h"
#include "TamanhoJanela.h"
#include "TrabalhoComIndicador.h"

#include <QKeyEvent>

namespace Relatorio = RelatorioContasReceber;

TFrmRelatorioContasReceber::TFrmRelatorioContasReceber(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmRelatorioContasReceber>()),
      m_saidas(new SaidaDeCampo(this)) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    crescerComOConteudo(*this);
    ui->cbbTipRel->setCurrentIndex(0);
    ui->cbbForma->addItems(FormasPagamento());
    ui->cbbForma->limparSelecao();

    connect(ui->cbbTipRel, &QComboBox::currentIndexChanged, this,
            protegido(this, &TFrmRelatorioContasReceber::cbbTipRelChange));
    connect(ui->SpeedButton1, &QToolButton::clicked, this,
            protegido(this, &TFrmRelatorioContasReceber::SpeedButton1Click));
    connect(ui->btnVisualizar, &QPushButton::clicked, this,
            protegido(this, &TFrmRelatorioContasReceber::btnVisualizarClick));
    connect(ui->btnSair, &QPushButton::clicked, this,
            protegido(this, &TFrmRelatorioContasReceber::btnSairClick));
    // The lookup runs when the code field loses focus; concluirCodigo asks m_saidas to run it when
    // a button is pressed without the field being left.
    m_saidas->aoSair(ui->edtCodigoPessoa, [this] { edtCodigoPessoaExit(); });
    ui->edtNome->installEventFilter(this);

    // The kind's index was set before the signal was connected, so the fields for the initial kind
    // are set up here by hand.
    cbbTipRelChange();
    FormCreate();
}

TFrmRelatorioContasReceber::~TFrmRelatorioContasReceber() = default;

QString TFrmRelatorioContasReceber::tituloJanelaPrincipal() {
    return TFrmCadastroBasico::tituloJanelaPrincipal() + QStringLiteral(" - [") +
           Relatorio::Titulo + QLatin1Char(']');
}

void TFrmRelatorioContasReceber::FormCreate() {
    definirTituloPrincipal(tituloJanelaPrincipal());
    // Created only here; done checks for it before closing, since it may not exist yet.
    qryDados = std::make_unique<TQuery>(DmDados->IBDataBase);
}

void TFrmRelatorioContasReceber::done(int resultado) {
    // Puts back the main window's own caption, undoing FormCreate, whatever result the dialog ends
    // with.
    definirTituloPrincipal(TFrmCadastroBasico::tituloJanelaPrincipal());
    if (qryDados)
        qryDados->close();
    QDialog::done(resultado);
}

void TFrmRelatorioContasReceber::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Only when the program shows the window, not when the window system re-shows it, so a window
    // the operator moved is not pulled back to the centre.
    if (!evento->spontaneous())
        centralizarNaTela(*this);
}

// ---- choices -----------------------------------------------------------------------------

void TFrmRelatorioContasReceber::cbbTipRelChange() {
    const QString tipo = ui->cbbTipRel->texto();
    // "Atrasados" takes no period: it is judged against today's date, which filtro supplies.
    const bool periodo = tipo != Relatorio::Atrasados;
    ui->edtDatIni->setEnabled(periodo);
    ui->edtDatFim->setEnabled(periodo);
    // The payment form only matters for "Recebidos"; hidden otherwise, though filtro still reads
    // its text.
    const bool forma = tipo == Relatorio::Recebidos;
    ui->lblForma->setVisible(forma);
    ui->cbbForma->setVisible(forma);
}

Relatorio::Filtro TFrmRelatorioContasReceber::filtro() const {
    Relatorio::Filtro f;
    f.tipo = ui->cbbTipRel->texto();
    f.dataInicial = ui->edtDatIni->data();
    f.dataFinal = ui->edtDatFim->data();
    f.codigoPessoa = ui->edtCodigoPessoa->text();
    f.forma = ui->cbbForma->texto();
    f.hoje = QDate::currentDate();
    return f;
}

// ---- client ------------------------------------------------------------------------------

bool TFrmRelatorioContasReceber::eventFilter(QObject* alvo, QEvent* evento) {
    // Escape is consumed here, so QDialog's own Escape handling, which would reject the dialog,
    // never sees it.
    if (alvo == ui->edtNome && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        limparPessoa();
        return true;
    }
    return QDialog::eventFilter(alvo, evento);
}

void TFrmRelatorioContasReceber::limparPessoa() {
    ui->edtCodigoPessoa->clear();
    ui->edtNome->clear();
}

// An empty code looks nothing up and leaves the name as it is. An unknown code shows a notice,
// clears both fields and puts the focus back on the code.
void TFrmRelatorioContasReceber::edtCodigoPessoaExit() {
    if (ui->edtCodigoPessoa->text().isEmpty())
        return;
    if (const std::optional<QString> nome =
            NomeDoCliente(DmDados->QryDados, ui->edtCodigoPessoa->text())) {
        ui->edtNome->setText(*nome);
        return;
    }
    Mensagens().informacao(this, QStringLiteral("Cliente não encontrado."));
    limparPessoa();
    ui->edtCodigoPessoa->setFocus(Qt::OtherFocusReason);
}

bool TFrmRelatorioContasReceber::concluirCodigo() {
    // Read before the lookup because a failed lookup clears the field. Example: "999" unknown
    // gives comCodigo true and an empty field afterwards, so false.
    const bool comCodigo = !ui->edtCodigoPessoa->text().isEmpty();
    if (!m_saidas->concluirEdicao())
        return false;
    // A client that does not exist prints nothing: neither its empty report nor everybody's.
    return !comCodigo || !ui->edtCodigoPessoa->text().isEmpty();
}

void TFrmRelatorioContasReceber::SpeedButton1Click() {
    const std::optional<int> codigo = TFrmPesquisaPessoas::pesquisar(this);
    // A cancelled search also clears any client chosen before.
    if (!codigo) {
        limparPessoa();
        return;
    }
    ui->edtCodigoPessoa->setText(QString::number(*codigo));
    // setText does not leave the field, so the lookup is called directly.
    edtCodigoPessoaExit();
}

// ---- buttons -----------------------------------------------------------------------------

void TFrmRelatorioContasReceber::btnVisualizarClick() {
    if (!concluirCodigo())
        return;
    const Relatorio::Filtro f = filtro();
    Relatorio::ConferirFiltro(f);
    tolvaro::print::RenderedReport paginas;
    try {
        // Its scope ends with the try block, before the preview is shown.
        IndicadorPassoAPasso indicador(this, QStringLiteral("Consultando os títulos..."));
        // The callback gets the running page count n for the progress text.
        paginas = Relatorio::Paginar(*qryDados, DmDados->QryDados, f, [&indicador](int n) {
            indicador.passo(QStringLiteral("Preparando o relatório: %1 páginas").arg(n));
        });
    } catch (const TrabalhoCancelado&) {
        return;
    }
    tolvaro::print::mostrarPreview(paginas, this);
}

void TFrmRelatorioContasReceber::btnSairClick() {
    // For a QDialog, close goes through reject and so through done, which restores the caption.
    close();
}
