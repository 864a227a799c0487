/*
 * Implements the list register pattern: each data-tab control is bound to a column through a
 * Vinculo, and lookup combos also through a VinculoLookup. Opening a record runs sqlAbrir on
 * DmDados->QryDados, copies each column into its control and keeps the row in m_lida. Gravar binds
 * the controls as parameters of sqlInserir or sqlAlterar; before an UPDATE it checks, inside a
 * transaction, that the row still matches m_lida. vInserir and m_chaveAberta, set by Novo, Editar
 * and Cancelar, decide between insert and update. Lookup lists are filled once, by whichever comes
 * first: the list's paint, Novo, opening a record or a data tab.
 */
#include "TFrmCadastroLista.h"

#include "CampoCadastro.h"
#include "ConferenciaCampos.h"
#include "Erro.h"
#include "ErroBanco.h"
#include "Mensagens.h"
#include "TComboLookup.h"
#include "TConsultaLista.h"
#include "TDmDados.h"
#include "TGradeDados.h"
#include "Transacao.h"

#include <QDate>
#include <QTabWidget>
#include <QWidget>

// pontoFinal only decides the trailing full stop: DefinicaoCadastro takes the default true, and
// the persons register passes false.
QString mensagemFalhaExclusao(bool pontoFinal) {
    return QStringLiteral("Não foi possível excluir esse registro.\rVerifique se ele está "
                          "associado a outras informações do Sistema") +
           (pontoFinal ? QStringLiteral(".") : QString());
}

QString mensagemInformeCampo(const QString& legenda) {
    return QStringLiteral("Informe o Campo ") + legenda;
}

// One bound column. valor feeds the statement parameter, carregar receives the opened row's value,
// limpar empties the control for Novo, and controle only takes the focus. An empty function is
// skipped by the loop that would call it; lookups leave carregar empty this way.
struct TFrmCadastroLista::Vinculo {
    QString coluna;
    std::function<QVariant()> valor;
    std::function<void(const QVariant&)> carregar;
    std::function<void()> limpar;
    QWidget* controle;
};

// A lookup combo, the column holding its code and the query its list is filled from.
struct TFrmCadastroLista::VinculoLookup {
    TComboLookup* combo;
    QString coluna;
    TQuery* consulta;
};

namespace {

// An invalid or null QVariant becomes SQL NULL; strings and dates go through the query's typed
// setters, and anything else through setValue.
void vincularValor(TQuery& q, const QString& parametro, const QVariant& valor) {
    if (!valor.isValid() || valor.isNull())
        q.setNull(parametro);
    else if (valor.typeId() == QMetaType::QString)
        q.setText(parametro, valor.toString());
    else if (valor.typeId() == QMetaType::QDate)
        q.setDate(parametro, valor.toDate());
    else
        q.setValue(parametro, valor);
}

} // namespace

// m_consultaLookup is the default lookup query, used by every vincularLookup call that passes no
// query of its own.
TFrmCadastroLista::TFrmCadastroLista(DefinicaoCadastro definicao, QWidget* parent)
    : TFrmCadastroBasico(parent), m_definicao(std::move(definicao)),
      m_consultaLookup(std::make_unique<TQuery>(DmDados->IBDataBase)) {
    // The grid must exist before FormCreate, which opens QryBuscaLocal under it and waits for the
    // grid's first paint before reading the lookups.
    criarGradePesquisa();
    // The data tabs show the lookup lists: they are read before one appears.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int aba) {
        // Any page except the list reads the pending lookups, whether it is the data tab or an
        // extra page adopted from the form; with nothing pending the call returns at once.
        if (aba != kAbaPesquisa)
            executarProtegido(this, [this] { lerLookupsPendentes(); });
    });
}

TFrmCadastroLista::~TFrmCadastroLista() = default;

void TFrmCadastroLista::vincular(CampoCadastro* campo, const QString& coluna) {
    vincular(
        coluna, [campo] { return campo->valorCampo(); },
        [campo](const QVariant& v) { campo->carregarCampo(v); }, [campo] { campo->limparCampo(); },
        dynamic_cast<QWidget*>(campo));
}

void TFrmCadastroLista::vincular(const QString& coluna, std::function<QVariant()> valor,
                                 std::function<void(const QVariant&)> carregar,
                                 std::function<void()> limpar, QWidget* controle) {
    m_vinculos.append(std::make_shared<Vinculo>(
        Vinculo{coluna, std::move(valor), std::move(carregar), std::move(limpar), controle}));
}

void TFrmCadastroLista::vincularLookup(TComboLookup* combo, const QString& coluna,
                                       const DefinicaoLookup& lookup, TQuery* consulta) {
    combo->definirLookup(lookup);
    m_lookups.append(std::make_shared<VinculoLookup>(
        VinculoLookup{combo, coluna, consulta ? consulta : m_consultaLookup.get()}));
    // Saving and emptying treat it like any other control; opening resolves it by code.
    vincular(
        coluna, [combo] { return combo->valorCampo(); }, {}, [combo] { combo->limparCampo(); },
        combo);
}

// Runs at construction and again each time the list tab is shown; putting sqlLista back on
// QryBuscaLocal also replaces any narrower statement a window set on it.
void TFrmCadastroLista::FormCreate() {
    QryBuscaLocal->setSQL(m_definicao.sqlLista);
    QryBuscaLocal->open();
    // Thousands of lookup values read here would hold the list's first screen back: they are
    // read once the list has painted its rows, or before anything needs them.
    if (m_lookups.isEmpty() || m_lookupsPendentes)
        return;
    // Set before scheduling, so showing the list again before the paint does not schedule a second
    // read; the read itself clears the flag.
    m_lookupsPendentes = true;
    grdDados->depoisDaPintura(
        [this] { executarProtegido(this, [this] { lerLookupsPendentes(); }); });
}

// The flag is cleared before filling, so each scheduled read runs once, from whichever caller
// reaches it first; later calls return until FormCreate schedules again.
void TFrmCadastroLista::lerLookupsPendentes() {
    if (!m_lookupsPendentes)
        return;
    m_lookupsPendentes = false;
    preencherLookups();
}

// Bindings are visited in the order they were made, and each combo fills from its own query only
// when its rows changed.
void TFrmCadastroLista::preencherLookups() {
    for (const auto& l : m_lookups)
        l->combo->preencherSeMudou(*l->consulta);
}

// The base hook runs first, then the list and the lookups are read again, so every return to the
// list after a save or delete shows the current rows.
void TFrmCadastroLista::AbaDadosBasicosShow() {
    TFrmCadastroBasico::AbaDadosBasicosShow();
    FormCreate();
}

void TFrmCadastroLista::btnNovoClick() {
    // Lookups are filled before the controls are emptied, so limparCampos works on full lists and
    // the base's switch to the data tab finds nothing pending.
    lerLookupsPendentes();
    TFrmCadastroBasico::btnNovoClick();
    limparCampos();
    if (QWidget* primeiro = primeiroCampo())
        primeiro->setFocus(Qt::OtherFocusReason);
    vInserir = true;
    // Zero is the "nothing opened" key that gravar() and the key checks test for.
    m_chaveAberta = 0;
}

void TFrmCadastroLista::limparCampos() {
    for (const auto& v : m_vinculos)
        if (v->limpar)
            v->limpar();
}

// Bindings keep the order they were made in, which the pattern asks to be tab order, so this
// returns the first binding that has a widget; bindings made without one are skipped.
QWidget* TFrmCadastroLista::primeiroCampo() const {
    for (const auto& v : m_vinculos)
        if (v->controle)
            return v->controle;
    return nullptr;
}

void TFrmCadastroLista::btnEditarClick() {
    TFrmCadastroBasico::btnEditarClick();
    // A key of 0 or below means the list is empty: m_chaveAberta and vInserir then keep their
    // values, and no row is read.
    const qint64 chave = grdDados->chaveFocada();
    if (chave <= 0)
        return;
    // The key is remembered before opening, but vInserir is cleared only after the row has loaded,
    // so if abrirRegistro throws, vInserir keeps its previous value.
    m_chaveAberta = chave;
    abrirRegistro(chave);
    vInserir = false;
}

void TFrmCadastroLista::abrirRegistro(qint64 chave) {
    lerLookupsPendentes();
    TQuery& q = DmDados->QryDados;
    FecharAoSair fechar(q);
    q.setSQL(m_definicao.sqlAbrir);
    q.setInteger(m_definicao.chave, chave);
    q.open();
    // The row as read is kept for the check in gravar(); it is replaced each time a record is
    // opened or reloaded.
    m_lida = lerLinha(q);
    // Lookup bindings have no carregar, so this fills only the plain controls; the lookups are
    // resolved just below.
    carregarCampos(q);
    // The lookups reuse the query, so their codes are read before the first of them runs.
    QList<QVariant> codigos;
    for (const auto& l : m_lookups)
        codigos << q.field(l->coluna);
    // codigos[i] belongs to m_lookups[i]: both lists have the same size and order.
    for (qsizetype i = 0; i < m_lookups.size(); ++i)
        m_lookups[i]->combo->selecionarDoBanco(q, codigos[i]);
}

void TFrmCadastroLista::carregarCampos(const TQuery& q) {
    for (const auto& v : m_vinculos)
        if (v->carregar)
            v->carregar(q.field(v->coluna));
}

void TFrmCadastroLista::btnGravarClick() {
    // The base runs conferirCampos() first. A failure there or in validar() throws before any
    // statement runs, and the window stays in its mode.
    TFrmCadastroBasico::btnGravarClick();
    validar();
    if (!confirmarGravacao())
        return;
    try {
        gravar();
    } catch (const ErroRegistroAlterado& erro) {
        registroAlterado(erro);
        return;
    } catch (const ErroReferencia& erro) {
        // The database text is replaced by one that names the field; every other error propagates
        // unchanged.
        throw ErroAplicacao(mensagemReferencia(erro));
    }
    // Reached only after a successful save: Cancelar returns the window to Ocioso, which re-reads
    // the list.
    btnCancelarClick();
}

// A lookup entry the operator chose whose row another desk deleted since the list was read: the
// database refuses the reference, and the operator reads which field holds it.
QString TFrmCadastroLista::mensagemReferencia(const ErroReferencia& erro) const {
    if (erro.referenciasPresentes())
        return erro.mensagem();
    // Only a bound control whose column matches the refused one gets the field-named text, and
    // case is ignored (COD_BAN matches cod_ban); with no match the error's own message is used.
    for (const auto& v : m_vinculos)
        if (v->controle && v->coluna.compare(erro.coluna(), Qt::CaseInsensitive) == 0)
            return QStringLiteral("O item escolhido no Campo %1 não existe mais no cadastro: foi "
                                  "excluído depois que a lista foi lida. Escolha outro.")
                .arg(legendaCampo(v->controle));
    return erro.mensagem();
}

void TFrmCadastroLista::registroAlterado(const ErroRegistroAlterado& erro) {
    // A deleted record cannot be reloaded, so only the message is shown and the window stays as it
    // is.
    if (erro.excluido()) {
        Mensagens().informacao(this, erro.mensagem());
        return;
    }
    const QString pergunta =
        erro.mensagem() + QStringLiteral("\rDeseja carregar o registro como ele está agora? "
                                         "(o que foi digitado aqui será descartado)");
    // Yes reloads the controls and m_lida from the current row, so the next Gravar compares
    // against that row; No keeps what the operator typed.
    if (Mensagens().pergunta(this, pergunta))
        abrirRegistro(m_chaveAberta);
}

void TFrmCadastroLista::gravar() {
    TQuery& q = DmDados->QryDados;
    FecharAoSair fechar(q);
    if (vInserir || m_chaveAberta <= 0) {
        // A new record, or an empty list double-clicked: nothing was read to compare with (the
        // UPDATE of key 0 changes nothing).
        q.setSQL(vInserir ? m_definicao.sqlInserir : m_definicao.sqlAlterar);
        if (!vInserir)
            q.setInteger(m_definicao.chave, m_chaveAberta);
        vincularParametros(q);
        q.execSQL();
        return;
    }
    // The check and the UPDATE share one transaction, so the row lock taken by the check lasts
    // until confirmar(); a throw in between never reaches confirmar().
    Transacao transacao(DmDados->IBDataBase);
    // Only the columns the save writes are compared; a binding without valor is never written.
    QStringList colunas;
    for (const auto& v : m_vinculos)
        if (v->valor)
            colunas << v->coluna;
    conferirLinhaInalterada(
        q, m_definicao.sqlAbrir,
        [this](TQuery& l) { l.setInteger(m_definicao.chave, m_chaveAberta); }, m_lida, colunas);
    q.setSQL(m_definicao.sqlAlterar);
    q.setInteger(m_definicao.chave, m_chaveAberta);
    vincularParametros(q);
    q.execSQL();
    transacao.confirmar();
}

// Parameter names equal column names, so each bound column fills its own parameter. The key
// parameter of sqlAlterar is set by gravar() before this runs.
void TFrmCadastroLista::vincularParametros(TQuery& q) {
    for (const auto& v : m_vinculos)
        if (v->valor)
            vincularValor(q, v->coluna, v->valor());
}

void TFrmCadastroLista::btnExcluirClick() {
    TFrmCadastroBasico::btnExcluirClick();
    // The row deleted is the one focused in the list, not the record open on the data tab; when no
    // row is focused nothing happens.
    const qint64 chave = grdDados->chaveFocada();
    if (chave <= 0)
        return;
    try {
        // The question is inside the try, so a failure while asking is also reported as
        // mensagemExclusao.
        if (!Mensagens().pergunta(this, QStringLiteral("Confirma a Exclusão?")))
            return;
        excluir(chave);
    } catch (const std::exception&) {
        // Typically the database refusing because other records refer to the row; the
        // operator gets the register's own explanation instead of the database's text.
        throw ErroAplicacao(m_definicao.mensagemExclusao);
    }
    // Outside the handler above: a list that cannot be re-read is not a failed delete.
    btnCancelarClick();
}

void TFrmCadastroLista::excluir(qint64 chave) {
    TQuery& q = DmDados->QryDados;
    FecharAoSair fechar(q);
    q.setSQL(m_definicao.sqlExcluir);
    q.setInteger(m_definicao.chave, chave);
    q.execSQL();
}

// The base returns to Ocioso first; the flag and key are reset after it, so the controls keep
// their values but no record counts as open.
void TFrmCadastroLista::btnCancelarClick() {
    TFrmCadastroBasico::btnCancelarClick();
    vInserir = false;
    m_chaveAberta = 0;
}

void TFrmCadastroLista::exigir(bool condicao, const QString& mensagem) {
    if (!condicao)
        throw ErroAplicacao(mensagem);
}

void TFrmCadastroLista::exigirCampo(const CampoCadastro& campo, const QString& legenda) {
    exigir(!campo.campoVazio(), mensagemInformeCampo(legenda));
}
