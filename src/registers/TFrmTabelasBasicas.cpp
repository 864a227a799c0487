/*
 * Builds the register window for the lookup-list values. A fixed definition of statements on
 * tabela goes to the TFrmCadastroLista base through its constructor. The constructor then places
 * the generated form in TabSheet1, sets the list's column and grouping, and binds the two fields
 * to their columns. validar adds the checks that the two fields are filled.
 */
#include "TFrmTabelasBasicas.h"
#include "ui_TFrmTabelasBasicas.h"

#include "TGradeDados.h"

namespace {

DefinicaoCadastro definicaoTabelas() {
    DefinicaoCadastro d;
    d.chave = QStringLiteral("cod_tab");
    d.sqlLista = QStringLiteral("SELECT * FROM tabela ORDER BY nom_tab, dsc_tab");
    d.sqlAbrir = QStringLiteral("SELECT * FROM tabela WHERE cod_tab =:cod_tab");
    // cod_tab is not in the column list, so this statement does not supply the key.
    d.sqlInserir =
        QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES (:nom_tab, :dsc_tab)");
    d.sqlAlterar = QStringLiteral(
        "UPDATE tabela SET nom_tab =:nom_tab, dsc_tab =:dsc_tab WHERE cod_tab =:cod_tab");
    d.sqlExcluir = QStringLiteral("DELETE FROM tabela WHERE cod_tab =:cod_tab");
    return d;
}

} // namespace

TFrmTabelasBasicas::TFrmTabelasBasicas(QWidget* parent)
    : TFrmCadastroLista(definicaoTabelas(), parent),
      ui(std::make_unique<Ui::TFrmTabelasBasicas>()) {
    setObjectName(QStringLiteral("FrmTabelasBasicas"));
    setWindowTitle(QStringLiteral("Cadastro de Tabelas do Sistema"));
    resize(604, 416);

    auto* conteudo = new QWidget;
    ui->setupUi(conteudo);
    definirConteudo(TabSheet1, conteudo);

    // Only the description is a column: the type is shown as the group heading set just below,
    // keyed by cod_tab.
    grdDados->definirColunas(
        {{QStringLiteral("dsc_tab"), QStringLiteral("Descrição do Cadastro"), 565, {}}},
        QStringLiteral("cod_tab"));
    grdDados->definirAgrupamento(QStringLiteral("nom_tab"), QStringLiteral("Tipo de Cadastro"));

    // Both bindings are made before FormCreate runs.
    vincular(ui->cbbTabela, QStringLiteral("nom_tab"));
    vincular(ui->edtNome, QStringLiteral("dsc_tab"));

    FormCreate();
}

TFrmTabelasBasicas::~TFrmTabelasBasicas() = default;

void TFrmTabelasBasicas::validar() {
    // Checked in this order: the type first, then the description.
    exigirCampo(*ui->cbbTabela, QStringLiteral("Cadastro Básico"));
    exigirCampo(*ui->edtNome, QStringLiteral("Descrição"));
}
