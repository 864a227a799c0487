#include "TFrmPesquisaPessoas.h"
#include "ui_TFrmPesquisaPessoas.h"

#include "CentralizarNaTela.h"
#include "Erro.h"
#include "IndicesListas.h"
#include "Mensagens.h"
#include "TConsultaLista.h"
#include "TDmDados.h"

#include <QKeyEvent>
#include <QKeySequence>

TFrmPesquisaPessoas* FrmPesquisaPessoas = nullptr;

bool CaractereAceitoBusca(OpcaoBuscaPessoa opcao, QChar caractere) {
    if (opcao != OpcaoBuscaPessoa::Codigo)
        return true;
    const char16_t c = caractere.unicode();
    return (c >= u'0' && c <= u'9') || c == u',' || c == u'\b' || c == u'\r';
}

std::optional<int> CodigoDigitadoBusca(const QString& texto) {
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return codigo;
}

namespace {

// Keys that never put a character in the text (Tab, Escape and Delete move, close or erase);
// the character filter leaves them to the edit and the dialog.
bool teclaSemCaractere(const QKeyEvent& tecla) {
    if (tecla.text().isEmpty())
        return true;
    const char16_t c = tecla.text().front().unicode();
    return c == u'\t' || c == u'\x1b' || c == u'\x7f';
}

} // namespace

QString TFrmPesquisaPessoas::sqlPorNome() {
    const QString nome = expressaoSemAcento(DmDados->IBDataBase, QStringLiteral("pessoa"),
                                            QStringLiteral("nom_pes"));
    return QStringLiteral("Select * FROM pessoa Where %1 STARTING WITH :inicio").arg(nome);
}

QString TFrmPesquisaPessoas::sqlPorNomeNoMeio() {
    const QString nome = expressaoSemAcento(DmDados->IBDataBase, QStringLiteral("pessoa"),
                                            QStringLiteral("nom_pes"));
    return QStringLiteral(
               "Select * FROM pessoa Where %1 like :nom_pes AND NOT %1 STARTING WITH :inicio")
        .arg(nome);
}

TFrmPesquisaPessoas::TFrmPesquisaPessoas(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmPesquisaPessoas>()),
      m_qryBuscaLocal(new TConsultaLista(this)) {
    ui->setupUi(this);
    // Only the close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    FrmPesquisaPessoas = this;

    ui->cxGrid1->definirConsulta(m_qryBuscaLocal);
    ui->cxGrid1->definirColunas(
        {{QStringLiteral("cod_pes"), QStringLiteral("Código"), 0, {}},
         {QStringLiteral("nom_pes"), QStringLiteral("Nome da Pessoa"), 271, {}},
         {QStringLiteral("dsc_bai"), QStringLiteral("Bairro"), 162, {}},
         {QStringLiteral("dsc_cid"), QStringLiteral("Cidade"), 135, {}}},
        QStringLiteral("cod_pes"));
    ui->cxGrid1->definirRodapeContagem(QStringLiteral("cod_pes"));
    // Counting a search by name reads every name (those holding the text anywhere count too):
    // it waits for a pause in the typing.
    ui->cxGrid1->definirEsperaContagem(kEsperaContagemMs);
    ui->cxGrid1->definirBuscaIncremental(QStringLiteral("cod_pes"));

    // The search text comes first; the options follow the buttons.
    QWidget* ordem[] = {ui->edtBuscar, ui->cxGrid1->tabela(), ui->cxButton1,
                        ui->cxButton2, ui->rgOpcao->botao(0), ui->rgOpcao->botao(1)};
    for (std::size_t i = 1; i < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    // The name is searched with the text between two '%', and the server refuses a pattern
    // longer than the 60-character name column.
    ui->edtBuscar->setMaxLength(58);
    ui->edtBuscar->installEventFilter(this);
    connect(ui->cxButton1, &QPushButton::clicked, this,
            protegido(this, &TFrmPesquisaPessoas::cxButton1Click));
    connect(ui->cxButton2, &QPushButton::clicked, this,
            protegido(this, &TFrmPesquisaPessoas::cxButton2Click));

    executarProtegido(this, [this] { FormCreate(); });
}

TFrmPesquisaPessoas::~TFrmPesquisaPessoas() {
    if (FrmPesquisaPessoas == this)
        FrmPesquisaPessoas = nullptr;
}

std::optional<int> TFrmPesquisaPessoas::pesquisar(QWidget* pai) {
    TFrmPesquisaPessoas dialogo(pai);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.FCodigo;
}

void TFrmPesquisaPessoas::FormCreate() {
    m_qryBuscaLocal->definirConexao(&DmDados->IBDataBase);
    setWindowTitle(QStringLiteral("Tolvaro - Pesquisa de Pessoas"));
    m_qryBuscaLocal->setSQL(sqlAbertura());
    m_qryBuscaLocal->open();
}

void TFrmPesquisaPessoas::FormShow() {
    centralizarNaTela(*this);
    ui->edtBuscar->setFocus(Qt::OtherFocusReason);
}

bool TFrmPesquisaPessoas::edtBuscarKeyPress(const QKeyEvent& tecla) const {
    const auto opcao = static_cast<OpcaoBuscaPessoa>(ui->rgOpcao->itemIndex());
    if (opcao != OpcaoBuscaPessoa::Codigo)
        return false;
    // Pasting could bring anything into a field meant for digits.
    if (tecla.matches(QKeySequence::Paste))
        return true;
    if (teclaSemCaractere(tecla))
        return false;
    return !CaractereAceitoBusca(opcao, tecla.text().front());
}

void TFrmPesquisaPessoas::edtBuscarKeyUp() {
    const QString texto = ui->edtBuscar->text();
    const auto opcao = static_cast<OpcaoBuscaPessoa>(ui->rgOpcao->itemIndex());
    if (opcao == OpcaoBuscaPessoa::Codigo && !texto.trimmed().isEmpty()) {
        // Changing the text closes the list: a text that is not a whole number (the key
        // filter lets a comma through) simply finds no client.
        m_qryBuscaLocal->setSQL(sqlPorCodigo());
        const std::optional<int> codigo = CodigoDigitadoBusca(texto);
        if (!codigo)
            return;
        m_qryBuscaLocal->setInteger(QStringLiteral("cod_pes"), *codigo);
    } else {
        m_qryBuscaLocal->setSQL(sqlPorNome());
        m_qryBuscaLocal->definirContinuacao(sqlPorNomeNoMeio());
        m_qryBuscaLocal->setText(QStringLiteral("inicio"), texto);
        m_qryBuscaLocal->setText(QStringLiteral("nom_pes"),
                                 QLatin1Char('%') + texto + QLatin1Char('%'));
    }
    m_qryBuscaLocal->open();
}

void TFrmPesquisaPessoas::cxButton1Click() {
    if (!m_qryBuscaLocal->isEmpty()) {
        const int linha = std::max(0, ui->cxGrid1->linhaFocada());
        FCodigo = m_qryBuscaLocal->valor(linha, QStringLiteral("cod_pes")).toInt();
    }
    accept();
}

void TFrmPesquisaPessoas::cxButton2Click() {
    reject();
}

void TFrmPesquisaPessoas::FormClose() {
    if (m_qryBuscaLocal->isOpen())
        m_qryBuscaLocal->close();
}

void TFrmPesquisaPessoas::done(int resultado) {
    FormClose();
    QDialog::done(resultado);
}

bool TFrmPesquisaPessoas::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == ui->edtBuscar) {
        if (evento->type() == QEvent::KeyPress)
            return edtBuscarKeyPress(*static_cast<QKeyEvent*>(evento));
        if (evento->type() == QEvent::KeyRelease)
            executarProtegido(this, [this] { edtBuscarKeyUp(); });
    }
    return QDialog::eventFilter(alvo, evento);
}

void TFrmPesquisaPessoas::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        FormShow();
}
