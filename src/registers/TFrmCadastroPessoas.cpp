/*
 * Builds the persons register on the list pattern. The form's tab widget supplies the data tab and
 * the web-contact and phone pages, whose grids run on QryComWEB and QryTel for the opened client.
 * Contact rows are inserted and deleted at once on QryAuxiliar, outside Gravar. A new person's
 * insert retries with an advanced key counter when the key is taken, a CPF/CNPJ already held by
 * another client asks before saving, and Novo rewinds the counter when no person is left. Other
 * buttons search one client, restore the full list, copy the address, clear the block reason and
 * export to Excel.
 */
#include "TFrmCadastroPessoas.h"
#include "ui_TFrmCadastroPessoas.h"

#include "Erro.h"
#include "ExportacaoClientes.h"
#include "Mensagens.h"
#include "RegrasPessoa.h"
#include "TConsultaLista.h"
#include "TDmDados.h"
#include "TFrmPesquisaPessoas.h"
#include "TGradeDados.h"
#include "TQuery.h"
#include "uFuncoes.h"

#include <QDate>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Persons are joined to their type row in tabela. J and F are shown as PJ and PF, any other flag
// shows empty, and a person whose type code has no tabela row is left out of the list.
const QString sqlListaTodos = QStringLiteral(
    "SELECT CASE pessoa.flg_tip_mat        WHEN 'J' THEN 'PJ'        WHEN 'F' THEN 'PF'        "
    "END as flg_tip_mat, pessoa.nom_pes, pessoa.cod_pes, pessoa.num_doc, tabela.dsc_tab FROM "
    "pessoa, tabela WHERE pessoa.cod_tab_tip_pes = tabela.cod_tab ORDER BY pessoa.nom_pes");

// The same list narrowed to one cod_pes; the search button puts it on QryBuscaLocal.
const QString sqlListaUm = QStringLiteral(
    "SELECT CASE pessoa.flg_tip_mat        WHEN 'J' THEN 'PJ'        WHEN 'F' THEN 'PF'        "
    "END as flg_tip_mat, pessoa.nom_pes, pessoa.cod_pes, pessoa.num_doc, tabela.dsc_tab FROM "
    "pessoa, tabela WHERE pessoa.cod_tab_tip_pes = tabela.cod_tab  AND pessoa.cod_pes =:cod_pes "
    "ORDER BY pessoa.nom_pes");

// cod_pes is absent because the database assigns it; a value already taken is handled by
// inserirPessoaComChaveLivre.
const QString sqlInserir = QStringLiteral(
    "INSERT INTO pessoa (flg_tip_mat, nom_pes, nom_fan, num_doc, num_rg_ie, cod_tab_atv, "
    "dat_nas_fun, cep, dsc_end, dsc_bai, dsc_cid, dsc_uf, cep_cob, dsc_end_cob,  dsc_bai_cob, "
    "dsc_cid_cob, dsc_uf_cob, dat_cad, vlr_lim_cdt, num_cta, num_age, cod_ban, nom_tit_cta, "
    "flg_atv, cod_tab_mot_blq, cod_tab_tip_pes, dsc_obs) VALUES (:flg_tip_mat, :nom_pes, "
    ":nom_fan, :num_doc, :num_rg_ie, :cod_tab_atv, :dat_nas_fun, :cep, :dsc_end, :dsc_bai, "
    ":dsc_cid, :dsc_uf, :cep_cob, :dsc_end_cob,  :dsc_bai_cob, :dsc_cid_cob, :dsc_uf_cob, "
    ":dat_cad, :vlr_lim_cdt, :num_cta, :num_age, :cod_ban, :nom_tit_cta, :flg_atv, "
    ":cod_tab_mot_blq, :cod_tab_tip_pes, :dsc_obs)");

// Every parameter is named after a bound column; cod_pes is set by the base gravar() from the
// remembered key.
const QString sqlAlterar = QStringLiteral(
    "UPDATE pessoa SET flg_tip_mat =:flg_tip_mat, nom_pes =:nom_pes, nom_fan =:nom_fan, "
    "num_doc =:num_doc, num_rg_ie =:num_rg_ie, cod_tab_atv =:cod_tab_atv, dat_nas_fun "
    "=:dat_nas_fun, cep =:cep, dsc_end =:dsc_end, dsc_bai =:dsc_bai, dsc_cid =:dsc_cid, dsc_uf "
    "=:dsc_uf, cep_cob =:cep_cob, dsc_end_cob =:dsc_end_cob, dsc_bai_cob =:dsc_bai_cob, "
    "dsc_cid_cob =:dsc_cid_cob, dsc_uf_cob =:dsc_uf_cob, vlr_lim_cdt =:vlr_lim_cdt, num_cta "
    "=:num_cta, num_age =:num_age, cod_ban =:cod_ban, nom_tit_cta =:nom_tit_cta, flg_atv "
    "=:flg_atv, cod_tab_mot_blq =:cod_tab_mot_blq, cod_tab_tip_pes =:cod_tab_tip_pes, dat_cad "
    "=:dat_cad, dsc_obs =:dsc_obs  WHERE cod_pes =:cod_pes");

// Contact statements run outside the register's save: lists on QryComWEB and QryTel, inserts and
// deletes on QryAuxiliar, all tied to a client's cod_pes.
const QString sqlListaComWEB = QStringLiteral("SELECT * FROM comunicacao WHERE cod_pes =:cod_pes");
const QString sqlInserirComWEB =
    QStringLiteral("INSERT INTO comunicacao (dsc_com, dsc_tip_com, cod_pes)  VALUES (:dsc_com, "
                   ":dsc_tip_com, :cod_pes) ");
const QString sqlExcluirComWEB = QStringLiteral("DELETE FROM comunicacao WHERE cod_com =:cod_com");
const QString sqlListaTel = QStringLiteral("SELECT * FROM telefone WHERE cod_pes =:cod_pes");
const QString sqlInserirTel =
    QStringLiteral("INSERT INTO telefone (num_tel, nom_ctt, cod_pes)  VALUES (:num_tel, "
                   ":nom_ctt, :cod_pes) ");
const QString sqlExcluirTel = QStringLiteral("DELETE FROM telefone WHERE cod_tel =:cod_tel");

const QString confirmaExclusao = QStringLiteral("Confirma a Exclusão?");

// Field names are plain ASCII and read as Latin-1; titles carry accents and are decoded as UTF-8.
ColunaGrade coluna(const char* campo, const char* titulo, int largura = 0) {
    ColunaGrade c;
    c.campo = QString::fromLatin1(campo);
    c.titulo = QString::fromUtf8(titulo);
    c.largura = largura;
    return c;
}

} // namespace

// The tool-bar picture lives in this library's resources, which a static library registers.
static void registrarRecursosPessoas() {
    Q_INIT_RESOURCE(TFrmCadastroPessoas);
}

// SELECT * gives carregarCampos and the lookup code reads every bound column of the row.
DefinicaoCadastro TFrmCadastroPessoas::definicaoPessoas() {
    DefinicaoCadastro d;
    d.chave = QStringLiteral("cod_pes");
    d.sqlLista = sqlListaTodos;
    d.sqlAbrir = QStringLiteral("SELECT * FROM pessoa WHERE cod_pes =:cod_pes");
    d.sqlInserir = sqlInserir;
    d.sqlAlterar = sqlAlterar;
    d.sqlExcluir = QStringLiteral("DELETE FROM pessoa WHERE cod_pes =:cod_pes");
    d.mensagemExclusao = mensagemFalhaExclusao(false);
    return d;
}

// The same one-client statement the search button puts on the list.
QString TFrmCadastroPessoas::sqlListaCliente() {
    return sqlListaUm;
}

// Both contact queries are parented to the window. QryAuxiliar is a separate query on the same
// database, so lookup fills and contact statements leave DmDados->QryDados alone.
TFrmCadastroPessoas::TFrmCadastroPessoas(QWidget* parent)
    : TFrmCadastroLista(definicaoPessoas(), parent),
      form(std::make_unique<Ui::TFrmCadastroPessoas>()), QryComWEB(new TConsultaLista(this)),
      QryTel(new TConsultaLista(this)), QryAuxiliar(std::make_unique<TQuery>(DmDados->IBDataBase)) {
    registrarRecursosPessoas();
    setObjectName(QStringLiteral("FrmCadastroPessoas"));
    setWindowTitle(QStringLiteral("Cadastro de Pessoas"));
    QryComWEB->setObjectName(QStringLiteral("QryComWEB"));
    QryTel->setObjectName(QStringLiteral("QryTel"));

    // The order matters: montarAbas runs setupUi and creates btnExcel, so the grids, bindings and
    // connections that use those widgets come after it. FormCreate, which opens the list and
    // schedules the lookups, comes last.
    montarAbas();
    configurarGrades();
    vincularCampos();
    // Unlike the other registers this window may be resized.
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(624, 487);
    conectar();
    FormCreate();
}

TFrmCadastroPessoas::~TFrmCadastroPessoas() = default;

void TFrmCadastroPessoas::montarAbas() {
    adotarPaginas(*form, &Ui::TFrmCadastroPessoas::abasPessoa);

    // The contact panels are white sheets over the tab; a plain widget paints its style-sheet
    // background only when asked to.
    form->pnlComunicacaoWEB->setAttribute(Qt::WA_StyledBackground);
    form->pnlTelefones->setAttribute(Qt::WA_StyledBackground);

    // The code label shows only while a record is open; its room is there all the time, so
    // opening a record does not change the window's width.
    QLabel* codigo = form->lblCodigoPessoa;
    QSizePolicy politica = codigo->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    codigo->setSizePolicy(politica);
    // The label is sized for the widest five-digit code, the same width as the zero-padded code it
    // shows, plus its margins and two spare pixels.
    codigo->setMinimumWidth(codigo->fontMetrics().horizontalAdvance(TextoCodigoPessoa(99999)) +
                            2 * codigo->margin() + 2);

    btnExcel = acrescentarBotao(QStringLiteral("btnExcel"), QStringLiteral("Excel"),
                                QIcon(QStringLiteral(":/tolvaro/pessoas/planilha.svg")));
    // The field starts with the CNPJ mask; choosing a registration type switches it in
    // cbbTipMatClick.
    form->edtCpfCnpj->setMascara(MascaraCNPJ);
}

void TFrmCadastroPessoas::configurarGrades() {
    // The last argument names the key column that chaveFocada() returns: cod_pes here, cod_com and
    // cod_tel on the contact grids.
    grdDados->definirColunas({coluna("cod_pes", "Código"), coluna("flg_tip_mat", "PF / PJ", 48),
                              coluna("nom_pes", "Nome / Razão Social", 250),
                              coluna("num_doc", "CPF/CNPJ", 120),
                              coluna("dsc_tab", "Tipo de Pessoa", 109)},
                             QStringLiteral("cod_pes"));
    grdDados->definirRodapeContagem(QStringLiteral("nom_pes"));
    // Typing on the list searches by name.
    grdDados->definirBuscaIncremental(QStringLiteral("nom_pes"));

    TGradeDados* web = form->grdComunicacaoWEB;
    // Each contact grid shows its own query, which is opened only when a client is opened.
    web->definirConsulta(QryComWEB);
    web->definirColunas({coluna("dsc_com", "Descrição do Meio de Comunicação WEB", 446),
                         coluna("dsc_tip_com", "Tipo de Comunicação", 134)},
                        QStringLiteral("cod_com"));
    web->definirRodapeContagem(QStringLiteral("dsc_com"));

    TGradeDados* tel = form->grdTelefones;
    tel->definirConsulta(QryTel);
    tel->definirColunas(
        {coluna("num_tel", "Nº Telefone", 151), coluna("nom_ctt", "Nome do Contato", 427)},
        QStringLiteral("cod_tel"));
    tel->definirRodapeContagem(QStringLiteral("num_tel"));
}

void TFrmCadastroPessoas::vincularCampos() {
    // Lookup lists, filled at creation in this order.
    vincularLookup(form->cbbBanco, QStringLiteral("cod_ban"), lookupBancos(), QryAuxiliar.get());
    vincularLookup(form->cbbAtividade, QStringLiteral("cod_tab_atv"),
                   lookupTabela(QStringLiteral("ATIVIDADE/PROFISSÃO")), QryAuxiliar.get());
    vincularLookup(form->cbbMotBloq, QStringLiteral("cod_tab_mot_blq"),
                   lookupTabela(QStringLiteral("MOTIVO DE BLOQUEIO")), QryAuxiliar.get());
    vincularLookup(form->cbbTipPes, QStringLiteral("cod_tab_tip_pes"),
                   lookupTabela(QStringLiteral("TIPO DE PESSOA")), QryAuxiliar.get());

    // The registration type goes in before the document: selecting it sets the document's
    // mask, which empties the field.
    TComboFixo* tipMat = form->cbbTipMat;
    // The combo's text and the stored flag are converted both ways by FlagTipoMatricula and
    // TipoMatriculaDaFlag.
    vincular(
        QStringLiteral("flg_tip_mat"), [tipMat] { return FlagTipoMatricula(tipMat->texto()); },
        [tipMat](const QVariant& v) { tipMat->definirTexto(TipoMatriculaDaFlag(v.toString())); },
        [tipMat] { tipMat->limparCampo(); }, tipMat);

    // Each column name equals its parameter in sqlInserir and sqlAlterar, so carregarCampos and
    // vincularParametros need nothing more for these controls.
    const QList<QPair<CampoCadastro*, const char*>> campos = {
        {form->edtNome, "nom_pes"},
        {form->cbAtivo, "flg_atv"},
        {form->edtApelido, "nom_fan"},
        {form->edtCpfCnpj, "num_doc"},
        {form->edtInscEst, "num_rg_ie"},
        {form->edtCep, "cep"},
        {form->edtEndereco, "dsc_end"},
        {form->edtBairro, "dsc_bai"},
        {form->edtCidade, "dsc_cid"},
        {form->cbbUF, "dsc_uf"},
        {form->edtCepEnt, "cep_cob"},
        {form->edtEndEnt, "dsc_end_cob"},
        {form->edtBaiEnt, "dsc_bai_cob"},
        {form->edtCidadeEnt, "dsc_cid_cob"},
        {form->cbbEstEnt, "dsc_uf_cob"},
        {form->edtNumCta, "num_cta"},
        {form->edtNumAga, "num_age"},
        {form->edtTitular, "nom_tit_cta"},
        {form->edtDatNascFund, "dat_nas_fun"},
        {form->edtDatCad, "dat_cad"},
        {form->edtLimCred, "vlr_lim_cdt"},
        {form->mmObsCliente, "dsc_obs"},
    };
    for (const auto& [campo, coluna] : campos)
        vincular(campo, QString::fromLatin1(coluna));
}

void TFrmCadastroPessoas::conectar() {
    // A change of registration type resets the document mask.
    connect(form->cbbTipMat, &QComboBox::currentIndexChanged, this,
            protegido(this, &TFrmCadastroPessoas::cbbTipMatClick));
    const struct {
        QAbstractButton* botao;
        void (TFrmCadastroPessoas::*tratador)();
    } botoes[] = {
        {form->cxButton7, &TFrmCadastroPessoas::cxButton7Click},
        {form->cxButton8, &TFrmCadastroPessoas::cxButton8Click},
        {form->cxButton1, &TFrmCadastroPessoas::cxButton1Click},
        {form->cxButton2, &TFrmCadastroPessoas::cxButton2Click},
        {btnExcel, &TFrmCadastroPessoas::btnExcelClick},
        {form->cxButton3, &TFrmCadastroPessoas::cxButton3Click},
        {form->cxButton4, &TFrmCadastroPessoas::cxButton4Click},
        {form->cxButton5, &TFrmCadastroPessoas::cxButton5Click},
        {form->cxButton6, &TFrmCadastroPessoas::cxButton6Click},
    };
    // btnExcel is created in montarAbas, which is why conectar has to run after it.
    for (const auto& b : botoes)
        connect(b.botao, &QAbstractButton::clicked, this, protegido(this, b.tratador));
    // This is connected after the base classes' handlers of the same signal, which Qt calls in
    // connection order, so the lookups are already read when a contact page appears.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            &TFrmCadastroPessoas::aoTrocarAbaPessoa);
}

void TFrmCadastroPessoas::aoTrocarAbaPessoa(int indice) {
    // Pages are matched by widget rather than index, because the adopted pages come after the
    // template's tabs.
    const QWidget* aba = PageControl1->widget(indice);
    if (aba == form->TabComunicacaoWEB)
        executarProtegido(this, [this] { TabComunicacaoWEBShow(); });
    else if (aba == form->TabTelefones)
        executarProtegido(this, [this] { TabTelefonesShow(); });
}

// ---------------------------------------------------------------------------------------------
// Register
// ---------------------------------------------------------------------------------------------

void TFrmCadastroPessoas::cbbTipMatClick() {
    // Setting the mask empties the document field, as noted in vincularCampos; the focus then
    // moves to the name.
    form->edtCpfCnpj->setMascara(MascaraDocumento(form->cbbTipMat->texto()));
    form->edtNome->setFocus(Qt::OtherFocusReason);
}

void TFrmCadastroPessoas::limparCampos() {
    TFrmCadastroLista::limparCampos();
    // After the base empties every control, a new record starts with today's registration date and
    // a zero credit limit.
    form->edtDatCad->definirData(QDate::currentDate());
    form->edtLimCred->definirValor(0.0);
}

QWidget* TFrmCadastroPessoas::primeiroCampo() const {
    // The type-of-person combo gets the focus on Novo, not the first binding, which is the bank
    // lookup.
    return form->cbbTipPes;
}

void TFrmCadastroPessoas::btnNovoClick() {
    TFrmCadastroLista::btnNovoClick();
    // Runs after the base Novo has switched the window and emptied the controls.
    zerarContadorChaves();
}

void TFrmCadastroPessoas::zerarContadorChaves() {
    // With no client left the keys start again at 1.
    qint64 total = 0;
    {
        // The count runs on the shared query, which is closed again before the generator statement
        // runs on QryAuxiliar.
        TQuery& q = DmDados->QryDados;
        FecharAoSair fechar(q);
        q.setSQL(QStringLiteral("SELECT COUNT(*) FROM pessoa"));
        q.open();
        total = q.field(0).toLongLong();
    }
    // With any person present, the counter is left where it is.
    if (total == 0)
        executarNaAuxiliar(QStringLiteral("SET GENERATOR PESSOA_COD_PES_GEN TO 0"), [](TQuery&) {});
}

namespace {

bool chaveRepetida(const ErroAplicacao& erro) {
    // A duplicate key is recognised by the database's PRIMARY or UNIQUE KEY wording inside the
    // message; any other failure is not retried.
    return erro.mensagem().contains(QLatin1String("PRIMARY or UNIQUE KEY"));
}

// Moves the key counter up to the largest key in use, never down.
void avancarContadorAlemDasChaves(TQuery& q) {
    FecharAoSair fechar(q);
    // GEN_ID adds the gap between the largest cod_pes and the counter, or 0 when that gap is
    // negative. With the counter at 40 and keys up to 45 it moves to 45, so the next insert gets
    // 46; a counter at 50 stays at 50.
    q.setSQL(QStringLiteral(
        "SELECT GEN_ID(PESSOA_COD_PES_GEN, MAXVALUE(0, (SELECT COALESCE(MAX(cod_pes), 0) FROM "
        "pessoa) - GEN_ID(PESSOA_COD_PES_GEN, 0))) FROM RDB$DATABASE"));
    q.open();
}

} // namespace

void inserirPessoaComChaveLivre(TQuery& q, const std::function<void()>& inserir) {
    // At most three inserts. After a duplicate-key failure on the first or second attempt, the
    // counter is advanced and the insert repeated; a third failure, or a failure of any other
    // kind, is rethrown.
    constexpr int kTentativas = 3;
    for (int tentativa = 1;; ++tentativa) {
        try {
            inserir();
            return;
        } catch (const ErroAplicacao& erro) {
            if (tentativa == kTentativas || !chaveRepetida(erro))
                throw;
        }
        // Uses the same query as the insert; the base gravar() sets its statement again on each
        // attempt.
        avancarContadorAlemDasChaves(q);
    }
}

void TFrmCadastroPessoas::gravar() {
    // Updates keep the base path with its unchanged-row check; only inserts get the key retry.
    if (!vInserir)
        return TFrmCadastroLista::gravar();
    inserirPessoaComChaveLivre(DmDados->QryDados, [this] { TFrmCadastroLista::gravar(); });
}

void TFrmCadastroPessoas::btnEditarClick() {
    // The key is read before the base call so that an empty list (key 0 or below) can be detected
    // here as well, leaving the label and contact lists untouched.
    const qint64 chave = grdDados->chaveFocada();
    TFrmCadastroLista::btnEditarClick();
    if (chave <= 0)
        return;
    form->lblCodigoPessoa->setText(TextoCodigoPessoa(chave));
    form->lblCodigoPessoa->show();
    // The contact lists follow the opened client, and the methods below remember which client each
    // list was loaded for.
    ExibirComunicacaoWEB(chave);
    ExibirTelefones(chave);
    form->cbbTipPes->setFocus(Qt::OtherFocusReason);
}

void TFrmCadastroPessoas::validar() {
    // The rules live in ValidarPessoa, which sees only these values: whether each combo has a
    // selection, the texts, and whether the date is empty.
    CamposPessoa c;
    c.temTipoPessoa = form->cbbTipPes->temSelecao();
    c.temTipoMatricula = form->cbbTipMat->temSelecao();
    c.nome = form->edtNome->text();
    c.apelido = form->edtApelido->text();
    c.atividade = form->cbbAtividade->texto();
    c.endereco = form->edtEndereco->text();
    c.bairro = form->edtBairro->text();
    c.cidade = form->edtCidade->text();
    c.temEstado = form->cbbUF->temSelecao();
    c.temDataNascimento = !form->edtDatNascFund->vazio();
    c.documento = form->edtCpfCnpj->texto();
    ValidarPessoa(c);
}

// A second client with the same CPF or CNPJ is usually the same person registered twice, but
// shops register their branches too: the operator is asked, and told which client has it. The
// numbers are compared by their digits, however they were punctuated when stored.
bool TFrmCadastroPessoas::confirmarGravacao() {
    const QString documento = form->edtCpfCnpj->texto();
    // An empty document has nothing to compare.
    const QString digitos = RemoverCaracteres(documento).trimmed();
    if (digitos.isEmpty())
        return true;
    QString outro;
    {
        TQuery& q = DmDados->QryDados;
        FecharAoSair fechar(q);
        q.setSQL(QStringLiteral(
            "SELECT cod_pes, nom_pes FROM pessoa WHERE REPLACE(REPLACE(REPLACE(num_doc, '.', ''), "
            "'-', ''), '/', '') = :digitos AND cod_pes <> :cod_pes ORDER BY cod_pes"));
        q.setText(QStringLiteral("digitos"), digitos);
        // The opened record is left out of the search; a new record passes 0, the key the pattern
        // uses for "nothing opened".
        q.setInteger(QStringLiteral("cod_pes"), vInserir ? 0 : chaveAberta());
        q.open();
        // No other client has these digits, so the save goes ahead without a question.
        if (q.isEmpty())
            return true;
        // Only the lowest cod_pes found is named, padded to five digits: code 42 shows as 00042
        // followed by the name.
        outro = StrPadLeft(q.asString(QStringLiteral("cod_pes")), 5, QStringLiteral("0")) +
                QStringLiteral(" - ") + q.asString(QStringLiteral("nom_pes")).trimmed();
    }
    // Eleven digits is taken as a CPF, any other count as a CNPJ.
    const QString tipo = digitos.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    // A No answer returns false, and the base then leaves the window as it is.
    return Mensagens().pergunta(this, QStringLiteral("O %1 %2 já está cadastrado para o cliente "
                                                     "%3.\rDeseja gravar mesmo assim?")
                                          .arg(tipo, documento, outro));
}

void TFrmCadastroPessoas::btnCancelarClick() {
    TFrmCadastroLista::btnCancelarClick();
    // The label goes back to zeros and hides; its retained size keeps the layout from moving.
    form->lblCodigoPessoa->setText(QStringLiteral("00000"));
    form->lblCodigoPessoa->hide();
}

void TFrmCadastroPessoas::FormClose() {
    // The base's closing work runs first; each contact query is then closed only if it is open.
    TFrmCadastroLista::FormClose();
    // The two contact lists stay open for their grids while the window lives.
    if (QryComWEB->isOpen())
        QryComWEB->close();
    if (QryTel->isOpen())
        QryTel->close();
}

void TFrmCadastroPessoas::cxButton7Click() {
    // The search dialog returns a client code, or nothing when the operator gives up, in which
    // case the list stays as it was.
    const std::optional<int> codigo = TFrmPesquisaPessoas::pesquisar(this);
    if (!codigo)
        return;
    // The list shows only that client until FormCreate runs again, through the full-list button or
    // when the list tab is shown.
    QryBuscaLocal->setSQL(sqlListaUm);
    QryBuscaLocal->setInteger(QStringLiteral("cod_pes"), *codigo);
    QryBuscaLocal->open();
}

void TFrmCadastroPessoas::cxButton8Click() {
    // Restores the full list, and the lookups are scheduled to be read again if their rows
    // changed.
    FormCreate();
}

void TFrmCadastroPessoas::cxButton1Click() {
    // Copies each main address field into its *_cob counterpart.
    form->edtCepEnt->definirTexto(form->edtCep->texto());
    form->edtEndEnt->setText(form->edtEndereco->text());
    form->edtBaiEnt->setText(form->edtBairro->text());
    form->edtCidadeEnt->setText(form->edtCidade->text());
    form->cbbEstEnt->definirTexto(form->cbbUF->texto());
}

void TFrmCadastroPessoas::cxButton2Click() {
    // Empties only the block-reason selection.
    form->cbbMotBloq->limparSelecao();
}

void TFrmCadastroPessoas::btnExcelClick() {
    ExportarClientesExcel();
}

// ---------------------------------------------------------------------------------------------
// Phones and web contacts
// ---------------------------------------------------------------------------------------------

void TFrmCadastroPessoas::TabComunicacaoWEBShow() {
    // While a new record is being inserted there is no key to attach contacts to, so the label
    // replaces the panel; visibility is set each time the page is shown.
    form->lblSalve01->setVisible(vInserir);
    form->pnlComunicacaoWEB->setVisible(!vInserir);
}

void TFrmCadastroPessoas::TabTelefonesShow() {
    // The same rule for the phones page.
    form->lblSalve02->setVisible(vInserir);
    form->pnlTelefones->setVisible(!vInserir);
}

void TFrmCadastroPessoas::ExibirComunicacaoWEB(qint64 codigoPessoa) {
    QryComWEB->setSQL(sqlListaComWEB); // closes the list of the previous client
    QryComWEB->setInteger(QStringLiteral("cod_pes"), codigoPessoa);
    QryComWEB->open();
    // Remembered so that a delete refreshes the client whose list is on screen.
    m_clienteComWEB = codigoPessoa;
}

void TFrmCadastroPessoas::ExibirTelefones(qint64 codigoPessoa) {
    QryTel->setSQL(sqlListaTel); // closes the list of the previous client
    QryTel->setInteger(QStringLiteral("cod_pes"), codigoPessoa);
    QryTel->open();
    m_clienteTel = codigoPessoa;
}

// The caller's callback sets the parameters; the statement runs on QryAuxiliar, leaving
// DmDados->QryDados alone.
void TFrmCadastroPessoas::executarNaAuxiliar(const QString& sql,
                                             const std::function<void(TQuery&)>& parametros) {
    TQuery& q = *QryAuxiliar;
    FecharAoSair fechar(q);
    q.setSQL(sql);
    parametros(q);
    q.execSQL();
}

void TFrmCadastroPessoas::cxButton3Click() {
    const qint64 cliente = chaveAberta();
    // FalhaComunicacao returns a non-empty text when the contact cannot be added, and that stops
    // the method before any statement runs.
    const QString falha =
        FalhaComunicacao({cliente, form->cbbTipCom->temSelecao(), form->edtDscCom->text()});
    if (!falha.isEmpty())
        throw ErroAplicacao(falha);
    // The insert takes effect at once, not at Gravar; the list is then re-read and the inputs
    // emptied for the next contact.
    executarNaAuxiliar(sqlInserirComWEB, [&](TQuery& q) {
        q.setText(QStringLiteral("dsc_com"), form->edtDscCom->text());
        q.setText(QStringLiteral("dsc_tip_com"), form->cbbTipCom->texto());
        q.setInteger(QStringLiteral("cod_pes"), cliente);
    });
    ExibirComunicacaoWEB(cliente);
    form->cbbTipCom->limparSelecao();
    form->edtDscCom->clear();
    form->cbbTipCom->setFocus(Qt::OtherFocusReason);
}

void TFrmCadastroPessoas::cxButton4Click() {
    const qint64 codigo = form->grdComunicacaoWEB->chaveFocada();
    // A key below 1 means no row is focused; a No answer also stops here.
    if (codigo < 1 || !Mensagens().pergunta(this, confirmaExclusao))
        return;
    executarNaAuxiliar(sqlExcluirComWEB,
                       [&](TQuery& q) { q.setInteger(QStringLiteral("cod_com"), codigo); });
    // Refreshes the client the list was loaded for.
    ExibirComunicacaoWEB(m_clienteComWEB);
}

void TFrmCadastroPessoas::cxButton5Click() {
    const qint64 cliente = chaveAberta();
    // The check also covers the phone-type selection and whether the number has a digit; only the
    // number and the contact name are stored.
    const QString falha = FalhaTelefone({cliente, form->cbbTipTel->temSelecao(),
                                         form->edtTelefone->temDigito(), form->edtNomeCtt->text()});
    if (!falha.isEmpty())
        throw ErroAplicacao(falha);
    executarNaAuxiliar(sqlInserirTel, [&](TQuery& q) {
        q.setText(QStringLiteral("num_tel"), form->edtTelefone->texto());
        q.setText(QStringLiteral("nom_ctt"), form->edtNomeCtt->text());
        q.setInteger(QStringLiteral("cod_pes"), cliente);
    });
    ExibirTelefones(cliente);
    form->cbbTipTel->limparSelecao();
    form->edtTelefone->clear();
    form->edtNomeCtt->clear();
    form->cbbTipTel->setFocus(Qt::OtherFocusReason);
}

void TFrmCadastroPessoas::cxButton6Click() {
    // The same flow as the web-contact delete, on the phone grid's cod_tel.
    const qint64 codigo = form->grdTelefones->chaveFocada();
    if (codigo < 1 || !Mensagens().pergunta(this, confirmaExclusao))
        return;
    executarNaAuxiliar(sqlExcluirTel,
                       [&](TQuery& q) { q.setInteger(QStringLiteral("cod_tel"), codigo); });
    ExibirTelefones(m_clienteTel);
}
