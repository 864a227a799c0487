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
// data tab "Cadastro" (TabSheet1), the list query QryBuscaLocal and the button and tab
// states of its two working modes:
//
//   state         Novo      Gravar/Excluir/Cancelar   tab
//   idle          enabled   disabled                  list   (opening, Cancelar, save, delete)
//   new record    disabled  enabled                   data   (Novo)
//   edit record   disabled  enabled                   data   (double click on the list)
//
// Sair is always enabled; Editar is hidden and disabled. Clicking a tab header changes no
// button.
//
// The handlers are virtual and connected once here, each through protegido(): a derived
// window that handles one of them overrides it and calls this class's version first. The
// register pattern itself (list, open, save, delete) lives in TFrmCadastroLista; windows
// that only borrow the layout (the company settings, the carnê issuing) derive from here.
//
// A derived window brings its own controls from its own .ui form (a plain QWidget form)
// and places them with definirConteudo(TabSheet1, ...), adds tabs with incorporarAbas() or
// acrescentarAba(), and tool-bar buttons with acrescentarBotao(). The widgets keep their
// object names, so tests and the main window find them with findChild().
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
    virtual void FormShow();              // selects the list tab, centres the window
    virtual void btnNovoClick();          // new-record state, data tab
    virtual void btnEditarClick();        // edit-record state, data tab
    virtual void btnGravarClick() {}      // the derived window's save
    virtual void btnExcluirClick() {}     // the derived window's delete
    virtual void btnCancelarClick();      // idle state, list tab (re-read, see mostrarAbaPesquisa)
    virtual void btnSairClick();          // closes the window
    virtual void FormClose();             // closes QryBuscaLocal, main window caption back
    virtual void AbaDadosBasicosShow() {} // the list tab became visible
    virtual void grdDadosDBTableView1DblClick(); // double click on grdDados: btnEditarClick

    // Index of the tabs of the template.
    static constexpr int kAbaPesquisa = 0;
    static constexpr int kAbaCadastro = 1;

    // Every way of closing (Sair, the close box, accept/reject) ends here: FormClose() runs
    // once, before the window hides.
    void done(int resultado) override;

protected:
    // Fills a tab (or any page of PageControl1) with a derived window's form content.
    void definirConteudo(QWidget* aba, QWidget* conteudo);
    // Appends a page to PageControl1; returns its index.
    int acrescentarAba(QWidget* pagina, const QString& titulo);
    // Moves every page of a tab widget made in a derived window's form into PageControl1,
    // after the template's tabs, with its caption; the emptied tab widget is deleted.
    void incorporarAbas(QTabWidget* abas);
    // A tool-bar button like the template's, placed after Cancelar (and after the buttons
    // added before it), not a tab stop, not connected.
    QToolButton* acrescentarBotao(const QString& nome, const QString& titulo,
                                  const QIcon& icone = {});
    // The list grid grdDados over QryBuscaLocal, filling the list tab below whatever the
    // tab already holds; its double click runs grdDadosDBTableView1DblClick(). Created once.
    TGradeDados* criarGradePesquisa();
    QVBoxLayout* layoutAba(QWidget* aba) const;

    // Shows the list tab; when it is already showing, runs AbaDadosBasicosShow() anyway, so
    // the end of a save or delete always re-reads the list.
    void mostrarAbaPesquisa();
    void mostrarAbaCadastro();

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
    void estadoOcioso();
    void estadoEdicao();

    bool m_fechando = false;
};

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
