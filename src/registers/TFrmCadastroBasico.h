#pragma once

#include "Concorrencia.h"
#include "Erro.h"

#include <QDialog>
#include <QIcon>
#include <exception>
#include <memory>

class QFrame;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TConsultaLista;
class TGradeDados;

namespace Ui {
class TFrmCadastroBasico;
}

// The common window of every register: the tool bar (Novo, Editar, Gravar, Excluir,
// Cancelar, Sair), the page area with the list tab "Pesquisa" (AbaDadosBasicos) and the
// data tab "Cadastro" (TabSheet1), the list query QryBuscaLocal and the working modes, which
// are the one way the tool bar and the shown tab change (entrarModo):
//
//   mode           Novo       Gravar    Excluir   Cancelar  tab
//   Ocioso         enabled    disabled  disabled  disabled  list  opening, Cancelar, save, delete
//   Inclusao       disabled   enabled   enabled   enabled   data  Novo
//   Edicao         disabled   enabled   enabled   enabled   data  double click on the list
//   Consulta       as it was  disabled  disabled  enabled   data  a record shown read-only
//   RegistroUnico  hidden     enabled   hidden    hidden    -     a window over its one row
//
// Sair is always enabled; Editar is hidden and disabled. Clicking a tab header changes no
// button. RegistroUnico is for the whole life of the window and has no data tab.
//
// The handlers are virtual and connected once here, each through protegido(): a derived
// window that handles one of them overrides it and calls this class's version first. The
// register pattern itself (list, open, save, delete) lives in TFrmCadastroLista; windows
// that only borrow the layout (the company settings, the carnê issuing) derive from here.
//
// A derived window brings its own controls from its own Designer form: a form drawn as one
// page goes on the data tab with definirConteudo(TabSheet1, ...); a form drawn as a tab widget
// brings all its pages with adotarPaginas(). Tool-bar buttons come with acrescentarBotao().
// The widgets keep their object names, so tests and the main window find them with
// findChild(). Each derived window names itself after its class ("FrmCadastroPessoas").
//
// Escape does not close the window (it would drop what the operator typed); the window
// closes through Sair or its close box, and every way of closing runs FormClose().
class TFrmCadastroBasico : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadastroBasico(QWidget* parent = nullptr);
    ~TFrmCadastroBasico() override;

    // The caption the main window gets back when a register closes.
    static QString tituloJanelaPrincipal();

    // Template operations.
    virtual void FormShow();                     // selects the list tab, centres the window
    virtual void btnNovoClick();                 // Inclusao
    virtual void btnEditarClick();               // Edicao
    virtual void btnGravarClick();               // conferirCampos(), then the window's save
    virtual void btnExcluirClick() {}            // the derived window's delete
    virtual void btnCancelarClick();             // Ocioso
    virtual void btnSairClick();                 // closes the window
    virtual void FormClose();                    // closes QryBuscaLocal, main window caption back
    virtual void AbaDadosBasicosShow() {}        // the list tab became visible
    virtual void grdDadosDBTableView1DblClick(); // double click on grdDados: btnEditarClick

    // Index of the tabs of the template.
    static constexpr int kAbaPesquisa = 0;
    static constexpr int kAbaCadastro = 1;

    // Every way of closing (Sair, the close box, accept/reject) ends here: FormClose() runs
    // once, before the window hides.
    void done(int resultado) override;

protected:
    enum class Modo { Ocioso, Inclusao, Edicao, Consulta, RegistroUnico };

    // Puts the tool bar and the page area in `modo` (table above). Ocioso shows the list tab
    // through mostrarAbaPesquisa(), so the list is re-read.
    void entrarModo(Modo modo);
    Modo modo() const { return m_modo; }
    // For a register whose records are never deleted here: Excluir is hidden for good.
    void dispensarExclusao();

    // Sets up a derived window's Designer form inside this window and takes the pages of its
    // tab widget `abas` into PageControl1, in order: the first pages fill the template's tabs
    // (their contents above what the tab already holds, the list grid say, and their captions
    // on the tab), the others follow as tabs of their own. The tab order drawn in the form
    // stays as it was drawn. Usage: adotarPaginas(*form, &Ui::TFrmCadastroPessoas::abasPessoa).
    template <class Formulario, class Desenho>
    void adotarPaginas(Formulario& formulario, QTabWidget* Desenho::*abas);

    // Fills a tab (or any page of PageControl1) with a derived window's form content; it takes
    // the room the tab has left.
    void definirConteudo(QWidget* aba, QWidget* conteudo);
    // A tool-bar button like the template's, placed after Cancelar (and after the buttons
    // added before it), not a tab stop, not connected.
    QToolButton* acrescentarBotao(const QString& nome, const QString& titulo,
                                  const QIcon& icone = {});
    // The list grid grdDados over QryBuscaLocal, filling the list tab below whatever the
    // tab already holds; its double click runs grdDadosDBTableView1DblClick(). Created once.
    TGradeDados* criarGradePesquisa();

    // Runs a step of a save so that whatever fails reaches the operator as "Erro ao tentar
    // gravar esses dados.\rErro: " followed by the underlying text (the windows that wrap the
    // database's own text, as the carnê windows do), except a record another desk changed
    // meanwhile (ErroRegistroAlterado, as it is); returns what the step returns.
    template <class Passo> static auto comoGravacao(Passo passo) -> decltype(passo());

    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

    // The designed parts, by their names (owned by the window).
    QFrame* Panel1;
    QToolButton* btnNovo;
    QToolButton* btnEditar;
    QToolButton* btnGravar;
    QToolButton* btnExcluir;
    QToolButton* btnCancelar;
    QToolButton* btnSair;
    QWidget* pnlPrincipal;
    QTabWidget* PageControl1;
    QWidget* AbaDadosBasicos;
    QWidget* TabSheet1;
    // The list query on the shared connection; DsBuscaLocal of the design is the grid's
    // model, which reads this query directly.
    TConsultaLista* QryBuscaLocal;
    TGradeDados* grdDados = nullptr;

private:
    // Private, so a derived window can call its own form `ui` without shadowing this one.
    std::unique_ptr<Ui::TFrmCadastroBasico> m_ui;

    void aoTrocarAba(int indice);
    void mostrarBotoes(Modo modo);
    // Shows the list tab; when it is already showing, runs AbaDadosBasicosShow() anyway, so
    // the end of a save or delete always re-reads the list.
    void mostrarAbaPesquisa();
    void mostrarAbaCadastro();
    // The pages of a form's tab widget into PageControl1 (adotarPaginas); `desenho`, the
    // emptied form, is deleted.
    void incorporarPaginas(QWidget* desenho, QTabWidget* abas);

    Modo m_modo = Modo::Ocioso;
    bool m_fechando = false;
};

template <class Formulario, class Desenho>
void TFrmCadastroBasico::adotarPaginas(Formulario& formulario, QTabWidget* Desenho::*abas) {
    // Drawn inside this window from the start: the tab order the form sets up is this window's
    // focus chain, which moving the pages within the window leaves alone.
    auto* desenho = new QWidget(this);
    formulario.setupUi(desenho);
    incorporarPaginas(desenho, formulario.*abas);
}

template <class Passo> auto TFrmCadastroBasico::comoGravacao(Passo passo) -> decltype(passo()) {
    try {
        return passo();
    } catch (const ErroRegistroAlterado&) {
        throw; // its own message: another desk changed the record, nothing was saved
    } catch (const std::exception& e) {
        // ErroAplicacao included: its what() is its message.
        throw ErroAplicacao(QStringLiteral("Erro ao tentar gravar esses dados.\rErro: ") +
                            QString::fromUtf8(e.what()));
    }
}
