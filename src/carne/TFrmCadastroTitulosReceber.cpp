#include "TFrmCadastroTitulosReceber.h"
#include "ui_TFrmCadastroTitulosReceber.h"

#include "ClientePorCodigo.h"
#include "ConversaoTexto.h"
#include "EmissaoCarne.h"
#include "Erro.h"
#include "FormatoNumero.h"
#include "ImpressaoCarne.h"
#include "ListaParcelas.h"
#include "Mensagens.h"
#include "SaidaDeCampo.h"
#include "TConsultaLista.h"
#include "TDmDados.h"
#include "TFrmPesquisaPessoas.h"
#include "TFrmPesquisaTipoCarne.h"
#include "TGradeDados.h"
#include "TextoObservacoes.h"

#include <QLineEdit>
#include <cmath>

QString TFrmCadastroTitulosReceber::sqlLista() {
    return QStringLiteral(
        "SELECT pessoa.cod_pes, pessoa.nom_pes, carne.cod_car,  carne.vlr_tip_car, "
        "carne.qtd_par, carne.vlr_par, carne.status  FROM pessoa, carne WHERE pessoa.cod_pes = "
        "carne.cod_pes  AND carne.status = 'EM ABERTO'  ORDER BY pessoa.nom_pes");
}

TFrmCadastroTitulosReceber::TFrmCadastroTitulosReceber(QWidget* parent)
    : TFrmCadastroBasico(parent), ui(std::make_unique<Ui::TFrmCadastroTitulosReceber>()),
      QryAux(std::make_unique<TQuery>(DmDados->IBDataBase)), m_qryTitulos(new TListaParcelas(this)),
      m_saidas(new SaidaDeCampo(this)) {
    setObjectName(QStringLiteral("FrmCadastroTitulosReceber"));
    setWindowTitle(QStringLiteral("Emissão de Carnê"));
    resize(706, 505);
    // No delete here (nor edit, as in every register): issued carnês are changed in the carnê
    // manager.
    dispensarExclusao();

    auto* conteudo = new QWidget;
    ui->setupUi(conteudo);
    definirConteudo(TabSheet1, conteudo);
    m_qryTitulos->setObjectName(QStringLiteral("QryTitulos"));
    ui->grdTitulos->setModel(m_qryTitulos);
    ui->edtValor->definirValor(0.0);

    criarGradePesquisa();
    grdDados->definirColunas(
        {{QStringLiteral("cod_pes"), QStringLiteral("Código"), 0, QString()},
         {QStringLiteral("nom_pes"), QStringLiteral("Nome da Pessoa"), 281, QString()},
         {QStringLiteral("vlr_tip_car"), QStringLiteral("Valor do Carnê"), 87, FormatoMoeda,
          AmostraGrade::Total},
         {QStringLiteral("qtd_par"), QStringLiteral("Parcelas"), 70, QStringLiteral("0")},
         {QStringLiteral("vlr_par"), QStringLiteral("Valor Parcela"), 79, FormatoMoeda,
          AmostraGrade::Valor},
         {QStringLiteral("status"), QStringLiteral("Status"), 111, QString(),
          AmostraGrade::Status}},
        QStringLiteral("cod_car"));
    grdDados->definirRodapeContagem(QStringLiteral("nom_pes"));
    grdDados->definirBuscaIncremental(QStringLiteral("nom_pes"));
    // A client may have several open carnês: pages follow the index of the clients' names and
    // codes, the carnês of one client together. Left to itself the optimizer would read the open
    // carnês first (the smaller table) and sort the whole join by name before the first row.
    QryBuscaLocal->definirDesempate({QStringLiteral("cod_pes")});
    QryBuscaLocal->definirPlano(
        QStringLiteral("JOIN (T PESSOA %1, T CARNE INDEX (IDX_CARNE_PESSOA))"),
        QStringLiteral("IDX_PESSOA_NOME"), QStringLiteral("IDX_PESSOA_NOME_DESC"),
        QStringLiteral("IDX_PESSOA_NOME_BUSCA"));

    m_saidas->aoSair(ui->edtCodigoPessoa, [this] { edtCodigoPessoaExit(); });
    m_saidas->aoSair(ui->edtCodigoTipCarne, [this] { edtCodigoTipCarneExit(); });
    m_saidas->aoSair(ui->edtValor, [this] { edtValorExit(); });
    m_saidas->aoSair(ui->edtQtdePar, [this] { edtQtdeParExit(); });
    m_saidas->aoSair(ui->edtDatPriVct, [this] { edtDatPriVctExit(); });
    connect(ui->SpeedButton1, &QToolButton::clicked, this,
            protegido(this, &TFrmCadastroTitulosReceber::SpeedButton1Click));
    connect(ui->SpeedButton2, &QToolButton::clicked, this,
            protegido(this, &TFrmCadastroTitulosReceber::SpeedButton2Click));

    FormCreate();
}

TFrmCadastroTitulosReceber::~TFrmCadastroTitulosReceber() = default;

void TFrmCadastroTitulosReceber::FormCreate() {
    QryBuscaLocal->definirConexao(&DmDados->IBDataBase);
    QryBuscaLocal->setSQL(sqlLista());
    QryBuscaLocal->open();
    vIncluir = false;
}

// The tool-bar buttons never take the focus, so a field typed into and not yet left when
// Gravar is pressed would go unprocessed (a count of 4 saved with the list of 3 built before);
// its exit handler runs first, as if the operator had left it. A field the focus merely rests
// in, untouched, is left alone. A cell still being edited in the instalment grid is taken into
// the list.
bool TFrmCadastroTitulosReceber::concluirEdicaoPendente() {
    ui->grdTitulos->concluirEdicao();
    return m_saidas->concluirEdicao();
}

// ---- fields ------------------------------------------------------------------------------

void TFrmCadastroTitulosReceber::limparTipo() {
    ui->edtCodigoTipCarne->clear();
    ui->edtDscTipCarne->clear();
    ui->edtValor->limpar();
    ui->edtQtdePar->limpar();
    ui->edtDatPriVct->limpar();
    ui->edtVlrPar->limpar();
    ui->mmObs->clear();
}

void TFrmCadastroTitulosReceber::limparCampos() {
    ui->edtCodigoPessoa->clear();
    ui->edtNome->clear();
    limparTipo();
}

void TFrmCadastroTitulosReceber::edtCodigoPessoaExit() {
    if (ui->edtCodigoPessoa->text().isEmpty())
        return;
    if (const std::optional<QString> nome = NomeDoCliente(*QryAux, ui->edtCodigoPessoa->text())) {
        ui->edtNome->setText(*nome);
        return;
    }
    Mensagens().informacao(this, MsgClienteNaoEncontrado);
    ui->edtNome->clear();
    ui->edtCodigoPessoa->clear();
    ui->edtCodigoPessoa->setFocus(Qt::OtherFocusReason);
}

void TFrmCadastroTitulosReceber::SpeedButton1Click() {
    const std::optional<int> codigo = TFrmPesquisaPessoas::pesquisar(this);
    if (codigo) {
        ui->edtCodigoPessoa->setText(QString::number(*codigo));
        edtCodigoPessoaExit();
    } else {
        ui->edtCodigoPessoa->clear();
        ui->edtNome->clear();
    }
}

void TFrmCadastroTitulosReceber::SpeedButton2Click() {
    const std::optional<int> codigo = TFrmPesquisaTipoCarne::pesquisar(this);
    if (codigo) {
        ui->edtCodigoTipCarne->setText(QString::number(*codigo));
        edtCodigoTipCarneExit();
    } else {
        limparTipo(); // the instalment list stays as it was
    }
}

void TFrmCadastroTitulosReceber::edtCodigoTipCarneExit() {
    if (ui->edtCodigoTipCarne->text().isEmpty())
        return;
    bool achou = false;
    {
        FecharAoSair fechar(*QryAux);
        QryAux->setSQL(QStringLiteral("SELECT * FROM tipo_carne WHERE cod_tip_car =:cod_tip_car"));
        QryAux->setInteger(QStringLiteral("cod_tip_car"),
                           InteiroDoTexto(ui->edtCodigoTipCarne->text()));
        QryAux->open();
        achou = !QryAux->isEmpty();
        if (achou) {
            const TQuery& q = *QryAux;
            ui->edtDscTipCarne->setText(q.asString(QStringLiteral("dsc_tip_car")));
            ui->edtValor->carregarCampo(q.field(QStringLiteral("vlr_tip_car")));
            ui->edtQtdePar->carregarCampo(q.field(QStringLiteral("qtd_par")));
            ui->mmObs->definirTexto(TextoParaMemo(q.asString(QStringLiteral("obs"))));
            const QDate primeiro = q.asDate(QStringLiteral("dat_pri_vct"));
            ui->edtDatPriVct->definirData(primeiro.isValid() ? primeiro : QDate::currentDate());
        }
    }
    if (achou) {
        recalcular();
        return;
    }
    // The description of the type the code named before must not stay beside a code that names
    // none: the save would store it with that code.
    Mensagens().informacao(this, MsgTipoNaoEncontrado);
    ui->edtDscTipCarne->clear();
    ui->edtCodigoTipCarne->clear();
    ui->edtCodigoTipCarne->setFocus(Qt::OtherFocusReason);
}

// A number or a date left half typed is refused by its field (the message, the focus kept): the
// list is not rebuilt from it.

void TFrmCadastroTitulosReceber::edtValorExit() {
    if (!ui->edtValor->problemaEntrada().isEmpty())
        return;
    if (ui->edtValor->text().trimmed().isEmpty())
        ui->edtValor->definirValor(0.0);
    recalcular();
}

void TFrmCadastroTitulosReceber::edtQtdeParExit() {
    if (!ui->edtQtdePar->problemaEntrada().isEmpty())
        return;
    if (ui->edtQtdePar->text().trimmed().isEmpty()) {
        ui->edtQtdePar->definirValor(0.0);
    } else {
        // A fractional count keeps its whole part: the field then shows the number of
        // instalments the list really holds (its format has no decimals and would round).
        const double inteira = std::trunc(ui->edtQtdePar->valor());
        if (inteira != ui->edtQtdePar->valor())
            ui->edtQtdePar->definirValor(inteira);
    }
    recalcular();
}

void TFrmCadastroTitulosReceber::edtDatPriVctExit() {
    if (ui->edtDatPriVct->incompleta())
        return;
    if (ui->edtDatPriVct->vazio())
        ui->edtDatPriVct->definirData(QDate::currentDate());
    recalcular();
}

void TFrmCadastroTitulosReceber::recalcular() {
    ui->edtVlrPar->definirValor(CalculaParcelas(ui->edtValor->valor(), ui->edtQtdePar->valor()));
    GerarParcelas();
}

void TFrmCadastroTitulosReceber::GerarParcelas() {
    if (!vIncluir)
        return;
    m_qryTitulos->limpar();
    m_qryTitulos->definir(GerarListaParcelas(ui->edtValor->valor(), ui->edtQtdePar->valor(),
                                             ui->edtDatPriVct->data(), QDate::currentDate()));
}

// ---- template operations -----------------------------------------------------------------

void TFrmCadastroTitulosReceber::btnNovoClick() {
    TFrmCadastroBasico::btnNovoClick();
    limparCampos();
    m_qryTitulos->limpar();
    vIncluir = true;
}

void TFrmCadastroTitulosReceber::btnCancelarClick() {
    TFrmCadastroBasico::btnCancelarClick();
    limparCampos();
    m_qryTitulos->limpar();
    vIncluir = false;
}

void TFrmCadastroTitulosReceber::grdDadosDBTableView1DblClick() {
    const qint64 codCar = grdDados->chaveFocada();
    if (codCar <= 0)
        return;
    {
        TQuery& q = DmDados->QryDados;
        FecharAoSair fechar(q);
        q.setSQL(QStringLiteral("SELECT * FROM carne WHERE cod_car =:cod_car"));
        q.setInteger(QStringLiteral("cod_car"), codCar);
        q.open();
        if (!q.isEmpty()) {
            ui->edtCodigoPessoa->setText(q.asString(QStringLiteral("cod_pes")));
            edtCodigoPessoaExit();
            ui->edtCodigoTipCarne->setText(q.asString(QStringLiteral("cod_tip_car")));
            ui->edtDscTipCarne->setText(q.asString(QStringLiteral("dsc_tip_car")));
            ui->edtValor->carregarCampo(q.field(QStringLiteral("vlr_tip_car")));
            ui->edtQtdePar->carregarCampo(q.field(QStringLiteral("qtd_par")));
            ui->edtDatPriVct->definirData(q.asDate(QStringLiteral("dat_prm_vct")));
            ui->edtVlrPar->carregarCampo(q.field(QStringLiteral("vlr_par")));
            ui->mmObs->definirTexto(q.asString(QStringLiteral("obs")));
        }
    }
    entrarModo(Modo::Consulta);
    vIncluir = false;
    Mensagens().informacao(
        this,
        QStringLiteral(
            "Atenção!\rPara alterar esse Carnê, utilize a opção Atividades/Gerenciar Carnês"));
}

void TFrmCadastroTitulosReceber::btnGravarClick() {
    TFrmCadastroBasico::btnGravarClick();
    if (!concluirEdicaoPendente())
        return;
    ValidarEmissao({ui->edtCodigoPessoa->text(), ui->edtCodigoTipCarne->text(),
                    ui->edtValor->valor(), ui->edtQtdePar->valor(), ui->edtDatPriVct->data()});
    if (!Mensagens().pergunta(this, QStringLiteral("Confirma a geração desse Carnê?")))
        return;
    gravarCarne();
}

// The carnê and its instalments are stored together or not at all (one transaction); a failure
// leaves the window as it was, so the operator can correct and save again. Once they are
// stored the window is reset whatever happens to the print, so the same carnê cannot be
// issued twice by pressing Gravar again; a failed print is reported afterwards.
void TFrmCadastroTitulosReceber::gravarCarne() {
    const QString observacoes = LinhasSeparadas(ui->mmObs->linhas());
    const int codCar = comoGravacao([&] {
        NovoCarne carne;
        carne.cod_pes = InteiroDoTexto(ui->edtCodigoPessoa->text());
        carne.cod_tip_car = InteiroDoTexto(ui->edtCodigoTipCarne->text());
        carne.dsc_tip_car = ui->edtDscTipCarne->text();
        carne.vlr_tip_car = ui->edtValor->valor();
        carne.qtd_par = QuantidadeInteiraParcelas(ui->edtQtdePar->valor());
        carne.dat_prm_vct = ui->edtDatPriVct->data();
        carne.vlr_par = ui->edtVlrPar->valor();
        carne.obs = observacoes;
        return GravarCarne(*DmDados, carne, m_qryTitulos->parcelas());
    });

    QString falha;
    if (Mensagens().pergunta(this, QStringLiteral("Carnê gerado com Sucesso!\rDeseja visualizar "
                                                  "o Carnê agora?"))) {
        try {
            comoGravacao([&] { ImprimirCarne(codCar, observacoes, this); });
        } catch (const ErroAplicacao& e) {
            falha = e.mensagem();
        }
    }
    comoGravacao([&] {
        btnCancelarClick();
        FormCreate();
    });
    if (!falha.isEmpty())
        throw ErroAplicacao(falha);
}
