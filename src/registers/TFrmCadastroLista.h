#pragma once

#include "Concorrencia.h"
#include "TFrmCadastroBasico.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class CampoCadastro;
class ErroReferencia;
class TComboLookup;
class TQuery;
struct DefinicaoLookup;

// "Não foi possível excluir esse registro.\rVerifique se ele está associado a outras
// informações do Sistema." (the clients register drops the final full stop).
QString mensagemFalhaExclusao(bool pontoFinal = true);
// "Informe o Campo " + legenda: the text of every emptiness check of the registers.
QString mensagemInformeCampo(const QString& legenda);

// What a list register supplies to the pattern besides its controls: the key column (also
// the name of the key parameter) and its statements, with named parameters equal to the
// column names.
struct DefinicaoCadastro {
    QString chave;      // "cod_tab"
    QString sqlLista;   // run on QryBuscaLocal
    QString sqlAbrir;   // all columns of one row by ":<chave>"
    QString sqlInserir; // without the key column: the database assigns it
    QString sqlAlterar; // filtered by ":<chave>"
    QString sqlExcluir; // by ":<chave>"
    QString mensagemExclusao = mensagemFalhaExclusao();
};

// The register pattern of the list windows (lookup values, users, clients, carnê types),
// written once:
//
// - FormCreate(): opens the list on QryBuscaLocal and fills every lookup list. It runs at
//   creation (the concrete window calls it as the last line of its constructor) and every
//   time the list tab is shown, so the list shows the effect of each save and delete. The
//   lookup lists are filled once the list has painted its first rows (or at once when Novo,
//   a record or the data tab needs them first), and read again only when their rows changed
//   since they were filled.
// - Novo: template Novo, every bound control emptied, focus on the first one,
//   vInserir := true, remembered key := 0.
// - Double click on the list: template Editar; the focused row's key (nothing more when
//   there is no row) is remembered, the row is read with sqlAbrir on DmDados->QryDados and
//   each column goes into its control; lookup codes select their entries; vInserir := false.
// - Gravar: validar() (a failed check raises its message and nothing changes) and
//   confirmarGravacao() (No stops there, nothing changes), then the
//   INSERT (vInserir) or the UPDATE of the remembered key with every bound control as a
//   parameter, then Cancelar. Database errors reach the error box as they are, but for a lookup
//   entry whose row was deleted meanwhile, which is explained naming its field. The UPDATE
//   first checks, under a row lock in the same transaction, that no bound column changed
//   since the record was opened (another desk's save); if one did, nothing is saved, the
//   window stays as it is and the operator may load the record as it now stands.
// - Excluir: the row focused in the list (not the data tab), after "Confirma a Exclusão?";
//   any failure becomes mensagemExclusao; then Cancelar.
// - Cancelar: template Cancelar, vInserir := false, remembered key := 0; fields kept.
//
// A concrete window: derive, put its form on TabSheet1 (definirConteudo), give the grid its
// columns, bind each data-tab control to its column with vincular()/vincularLookup() in tab
// order, override validar() with its checks, and end the constructor with FormCreate().
// Windows with extra work override a hook (limparCampos, carregarCampos,
// vincularParametros, gravar, excluir) or a handler, calling this class's version first.
class TFrmCadastroLista : public TFrmCadastroBasico {
    Q_OBJECT
public:
    explicit TFrmCadastroLista(DefinicaoCadastro definicao, QWidget* parent = nullptr);
    ~TFrmCadastroLista() override;

    virtual void FormCreate();
    void AbaDadosBasicosShow() override;
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnGravarClick() override;
    void btnExcluirClick() override;
    void btnCancelarClick() override;

    // The pattern's state, for the windows' own work and for tests.
    bool inserindo() const { return vInserir; }
    qint64 chaveAberta() const { return m_chaveAberta; }
    const DefinicaoCadastro& definicao() const { return m_definicao; }

protected:
    // Binds a data-tab control (a widget implementing CampoCadastro) to the column of the
    // same name as the statement parameter.
    void vincular(CampoCadastro* campo, const QString& coluna);
    // A lookup list: filled by FormCreate() from its definition (on `consulta`, or on the
    // window's own lookup query), and resolved by code when a record is opened.
    void vincularLookup(TComboLookup* combo, const QString& coluna, const DefinicaoLookup& lookup,
                        TQuery* consulta = nullptr);
    // A column fed by something other than one control (a flag mapped from a list, say).
    // `controle` is only used to put the focus on it.
    void vincular(const QString& coluna, std::function<QVariant()> valor,
                  std::function<void(const QVariant&)> carregar, std::function<void()> limpar,
                  QWidget* controle = nullptr);

    // Novo, step 2: empties every bound control.
    virtual void limparCampos();
    // Novo, step 3: the control that gets the focus (the first bound one).
    virtual QWidget* primeiroCampo() const;
    // Opening, step 3: copies the columns of the row `q` stands on into the bound controls.
    virtual void carregarCampos(const TQuery& q);
    // Gravar, step 1: the checks, in order; raise ErroAplicacao (exigir/exigirCampo).
    virtual void validar() {}
    // Gravar, after the checks: a question the operator may answer No to (a document another
    // record already has, say); false stops the save and leaves the window as it is.
    virtual bool confirmarGravacao() { return true; }
    // Gravar, step 3: binds every bound control to its parameter.
    virtual void vincularParametros(TQuery& q);
    // Gravar, steps 2-3: the INSERT or UPDATE on DmDados->QryDados.
    virtual void gravar();
    // Excluir, step 3: the DELETE of one key on DmDados->QryDados.
    virtual void excluir(qint64 chave);
    // FormCreate: fills the lookup lists in the order they were bound.
    virtual void preencherLookups();

    // Raises `mensagem` when the condition does not hold.
    static void exigir(bool condicao, const QString& mensagem);
    // Raises "Informe o Campo <legenda>" when the control is empty (a text holding only
    // blanks is not empty).
    static void exigirCampo(const CampoCadastro& campo, const QString& legenda);

    // True while the data tab holds a new record not yet saved.
    bool vInserir = false;

private:
    struct Vinculo;
    struct VinculoLookup;

    void abrirRegistro(qint64 chave);
    // Fills the lookup lists when FormCreate left them for later.
    void lerLookupsPendentes();
    // The record changed or went since it was opened: say so and offer to load it again.
    void registroAlterado(const ErroRegistroAlterado& erro);
    // The refusal of a reference in terms of the field that holds it.
    QString mensagemReferencia(const ErroReferencia& erro) const;

    DefinicaoCadastro m_definicao;
    QList<std::shared_ptr<Vinculo>> m_vinculos;
    QList<std::shared_ptr<VinculoLookup>> m_lookups;
    std::unique_ptr<TQuery> m_consultaLookup;
    bool m_lookupsPendentes = false;
    qint64 m_chaveAberta = 0;
    // The opened record as it was read, for the check before the UPDATE.
    LinhaLida m_lida;
};
