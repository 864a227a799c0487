/*
 * Sets up the carnê-type register on the shared list-register base. A static definition supplies
 * the key and the list, open, insert, update and delete statements, all with parameters named
 * after their columns. The constructor builds the form content and configures the list grid. It
 * then binds each field to its column, two of them through read, load and clear lambdas, and calls
 * FormCreate last. validar demands a description, and gravar runs the base save inside
 * comoGravacao.
 */
#include "TFrmCadastroTipoCarne.h"
#include "ui_TFrmCadastroTipoCarne.h"

#include "ColunasTipoCarne.h"
#include "ConversaoTexto.h"
#include "Erro.h"
#include "TGradeDados.h"
#include "TextoObservacoes.h"

// The key cod_tip_car binds the open, update and delete statements; the insert leaves it out.
DefinicaoCadastro TFrmCadastroTipoCarne::definicaoTipoCarne() {
    DefinicaoCadastro d;
    d.chave = QStringLiteral("cod_tip_car");
    d.sqlLista = QStringLiteral("SELECT * FROM tipo_carne ORDER BY dsc_tip_car");
    d.sqlAbrir = QStringLiteral("SELECT * FROM tipo_carne WHERE cod_tip_car =:cod_tip_car");
    d.sqlInserir = QStringLiteral(
        "INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par, obs, dat_pri_vct) VALUES "
        "(:dsc_tip_car, :vlr_tip_car, :qtd_par, :obs, :dat_pri_vct)");
    d.sqlAlterar = QStringLiteral(
        "UPDATE tipo_carne SET dsc_tip_car =:dsc_tip_car, vlr_tip_car =:vlr_tip_car, qtd_par "
        "=:qtd_par, obs =:obs, dat_pri_vct =:dat_pri_vct  WHERE cod_tip_car =:cod_tip_car");
    d.sqlExcluir = QStringLiteral("DELETE FROM tipo_carne WHERE cod_tip_car =:cod_tip_car");
    return d;
}

// The definition comes from a static call because the base class takes it in its constructor,
// before this object exists.
TFrmCadastroTipoCarne::TFrmCadastroTipoCarne(QWidget* parent)
    : TFrmCadastroLista(definicaoTipoCarne(), parent),
      ui(std::make_unique<Ui::TFrmCadastroTipoCarne>()) {
    setObjectName(QStringLiteral("FrmCadastroTipoCarne"));
    setWindowTitle(QStringLiteral("Tipos de Carnê"));
    resize(604, 416);

    auto* conteudo = new QWidget;
    ui->setupUi(conteudo);
    definirConteudo(TabSheet1, conteudo);
    // The value field starts at 0 instead of empty.
    ui->edtValor->definirValor(0.0);

    grdDados->definirColunas(ColunasListaTipoCarne(), QStringLiteral("cod_tip_car"));
    grdDados->definirRodapeContagem(QStringLiteral("dsc_tip_car"));
    grdDados->definirBuscaIncremental(QStringLiteral("dsc_tip_car"));

    vincular(ui->edtNome, QStringLiteral("dsc_tip_car"));
    vincular(ui->edtValor, QStringLiteral("vlr_tip_car"));
    // The count is read from the text as it stands: an emptied field is no number and the
    // save fails with the conversion error.
    TEditNumerico* qtde = ui->edtQtdePar;
    vincular(
        QStringLiteral("qtd_par"), [qtde] { return QVariant(InteiroDoTexto(qtde->text())); },
        [qtde](const QVariant& v) { qtde->carregarCampo(v); }, [qtde] { qtde->limpar(); }, qtde);
    vincular(ui->edtDatPriVct, QStringLiteral("dat_pri_vct"));
    TMemo* obs = ui->mmObs;
    // Notes are saved as the memo's lines joined with a final line break and converted through
    // TextoParaMemo when loaded.
    vincular(
        QStringLiteral("obs"), [obs] { return QVariant(LinhasComQuebraFinal(obs->linhas())); },
        [obs](const QVariant& v) { obs->definirTexto(TextoParaMemo(v.toString())); },
        [obs] { obs->clear(); }, obs);

    // FormCreate runs after the grid and every binding are in place.
    FormCreate();
}

TFrmCadastroTipoCarne::~TFrmCadastroTipoCarne() = default;

void TFrmCadastroTipoCarne::validar() {
    // A description made only of spaces counts as empty.
    exigir(!ui->edtNome->text().trimmed().isEmpty(),
           QStringLiteral("Informe a Descrição do Tipo de Carnê."));
}

void TFrmCadastroTipoCarne::gravar() {
    // The base save is passed as a lambda, so comoGravacao decides how a thrown failure reaches
    // the operator.
    comoGravacao([this] { TFrmCadastroLista::gravar(); });
}
