/*
 * Runs the carnê-type search dialog. The constructor wires the grid to a list query and its two
 * buttons, then FormCreate opens the query on the program's database. OK stores the focused row's
 * key in FCodigo and accepts, and the other button rejects. Every way out passes through done,
 * which closes the query before the dialog ends. pesquisar wraps all this in a modal exec and
 * hands back the key only when the dialog was accepted.
 */
#include "TFrmPesquisaTipoCarne.h"
#include "ui_TFrmPesquisaTipoCarne.h"

#include "ColunasTipoCarne.h"
#include "Mensagens.h"
#include "TConsultaLista.h"
#include "TDmDados.h"

TFrmPesquisaTipoCarne* FrmPesquisaTipoCarne = nullptr;

TFrmPesquisaTipoCarne::TFrmPesquisaTipoCarne(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmPesquisaTipoCarne>()),
      m_qryBuscaLocal(new TConsultaLista(this)) {
    ui->setupUi(this);
    // Sizeable, with a close box but neither minimise nor maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Registered as the live dialog before FormCreate runs, so whoever drives it through the
    // global finds it from the start.
    FrmPesquisaTipoCarne = this;

    ui->grdDados->definirConsulta(m_qryBuscaLocal);
    ui->grdDados->definirColunas(ColunasListaTipoCarne(), QStringLiteral("cod_tip_car"));
    ui->grdDados->definirBuscaIncremental(QStringLiteral("dsc_tip_car"));

    connect(ui->cxButton1, &QPushButton::clicked, this,
            protegido(this, &TFrmPesquisaTipoCarne::cxButton1Click));
    connect(ui->cxButton2, &QPushButton::clicked, this,
            protegido(this, &TFrmPesquisaTipoCarne::cxButton2Click));
    executarProtegido(this, [this] { FormCreate(); });
}

TFrmPesquisaTipoCarne::~TFrmPesquisaTipoCarne() {
    // The global is cleared only while it still points here, so destroying an older dialog after a
    // newer one registered leaves the newer one reachable.
    if (FrmPesquisaTipoCarne == this)
        FrmPesquisaTipoCarne = nullptr;
}

std::optional<int> TFrmPesquisaTipoCarne::pesquisar(QWidget* pai) {
    TFrmPesquisaTipoCarne dialogo(pai);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.FCodigo;
}

void TFrmPesquisaTipoCarne::FormCreate() {
    m_qryBuscaLocal->definirConexao(&DmDados->IBDataBase);
    setWindowTitle(QStringLiteral("Tolvaro - Pesquisa Tipo de Carnê"));
    m_qryBuscaLocal->setSQL(sqlLista());
    m_qryBuscaLocal->open();
}

void TFrmPesquisaTipoCarne::cxButton1Click() {
    // On an empty list FCodigo keeps its 0 and the dialog still accepts.
    if (!m_qryBuscaLocal->isEmpty())
        FCodigo = int(ui->grdDados->chaveFocada());
    accept();
}

void TFrmPesquisaTipoCarne::cxButton2Click() {
    reject();
}

void TFrmPesquisaTipoCarne::done(int resultado) {
    FormClose();
    QDialog::done(resultado);
}

void TFrmPesquisaTipoCarne::FormClose() {
    if (m_qryBuscaLocal->isOpen())
        m_qryBuscaLocal->close();
}
