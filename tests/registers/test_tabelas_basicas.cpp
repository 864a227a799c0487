// The register template and its pattern, exercised through the lookup tables window, and
// that window's own checks and statements.

#include "ApoioJanelas.h"
#include "BancoTeste.h"
#include "MensagensRoteirizadas.h"
#include "TComboFixo.h"
#include "TEditMaiusculo.h"
#include "TFrmCadastroBasico.h"
#include "TFrmTabelasBasicas.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Text shown when the database refuses a delete; the \r between the sentences is part of the
// expected text and must match exactly.
const QString kFalhaExclusao = QStringLiteral(
    "Não foi possível excluir esse registro.\rVerifique se ele está associado a outras "
    "informações do Sistema.");

// Fixture for the lookup tables window over a test database. Members are built top to bottom, so
// the database, message script and main window exist before the window, and janela, declared last,
// is destroyed first.
class TabelasBasicas : public ::testing::Test {
protected:
    void SetUp() override {
        // A known, small set of values next to the ones every new database has.
        banco.executar("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('TIPO DE PESSOA', 'ALUNO')");
        banco.executar("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('CARGOS', 'VENDEDOR')");
        banco.executar("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('CARGOS', 'CAIXA')");
        // The window is made after the inserts because it reads the list when it opens;
        // WindowAndList expects these rows without any refresh.
        janela = std::make_unique<TFrmTabelasBasicas>();
        mostrar(*janela);
        // Whatever opening the window showed is cleared, so each test sees only its own messages.
        mensagens->limpar();
    }

    // Finds a row's key by type and value; both are pasted into the SQL text, so they must not
    // contain a quote.
    qint64 codigo(const QString& nomTab, const QString& dscTab) {
        return banco
            .valor(QStringLiteral("SELECT cod_tab FROM tabela WHERE nom_tab = '%1' AND dsc_tab "
                                  "= '%2'")
                       .arg(nomTab, dscTab))
            .toLongLong();
    }
    // Counts rows matching a raw WHERE fragment; the default 1=1 counts the whole table.
    int contar(const QString& onde = QStringLiteral("1=1")) {
        return banco.valor(QStringLiteral("SELECT COUNT(*) FROM tabela WHERE ") + onde).toInt();
    }
    // Controls are found by object name, so renaming cbbTabela or edtNome in the window breaks
    // these helpers.
    TComboFixo* cbbTabela() { return controle<TComboFixo>(*janela, "cbbTabela"); }
    TEditMaiusculo* edtNome() { return controle<TEditMaiusculo>(*janela, "edtNome"); }

    BancoTeste banco;
    RoteiroMensagens mensagens;
    JanelaPrincipalDeTeste principal;
    std::unique_ptr<TFrmTabelasBasicas> janela;
};

// The bare template with no derived window: a fixed size, no minimise or maximise box, and a
// 62-pixel tool-bar panel.
TEST(CadastroBasico, LayoutOfTheTemplate) {
    BancoTeste banco;
    TFrmCadastroBasico janela;
    EXPECT_EQ(janela.windowTitle(), "Cadastro Basico");
    EXPECT_EQ(janela.size(), QSize(612, 443));
    EXPECT_FALSE(janela.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(janela.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(janela.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(controle(janela, "Panel1")->maximumHeight(), 62);

    const struct {
        const char* nome;
        const char* texto;
    } botoes[] = {{"btnNovo", "Novo"},       {"btnEditar", "Editar"},     {"btnGravar", "Gravar"},
                  {"btnExcluir", "Excluir"}, {"btnCancelar", "Cancelar"}, {"btnSair", "Sair"}};
    // Buttons must run left to right in the listed order; starting at -1 lets the first button
    // pass even at x = 0.
    int xAnterior = -1;
    for (const auto& b : botoes) {
        auto* botao = controle<QToolButton>(janela, b.nome);
        ASSERT_TRUE(botao);
        EXPECT_EQ(botao->text(), b.texto);
        EXPECT_EQ(botao->minimumSize(), QSize(75, 60)) << b.nome;
        EXPECT_EQ(botao->maximumSize(), QSize(75, 60)) << b.nome;
        EXPECT_EQ(botao->focusPolicy(), Qt::NoFocus) << b.nome;
        EXPECT_TRUE(botao->autoRaise()) << b.nome;
        EXPECT_TRUE(botao->font().bold()) << b.nome;
        EXPECT_EQ(botao->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << b.nome;
        EXPECT_FALSE(botao->icon().isNull()) << b.nome;
        // Editar is hidden, so its position means nothing and it is skipped; show() comes before
        // reading x so the layout has placed the buttons.
        if (QLatin1String(b.nome) != QLatin1String("btnEditar")) {
            janela.show();
            EXPECT_GT(botao->x(), xAnterior) << b.nome << " out of order";
            xAnterior = botao->x();
        }
    }
    // Editar stays hidden and disabled, and the tests reach the edit state by double-clicking the
    // list instead.
    EXPECT_TRUE(controle(janela, "btnEditar")->isHidden());
    EXPECT_FALSE(controle(janela, "btnEditar")->isEnabled());
    // Sair sits at the right edge.
    EXPECT_GT(controle(janela, "btnSair")->x(), janela.width() - 80);

    // Exactly two pages, list then data, both inside pnlPrincipal; the window starts idle on the
    // list page.
    QTabWidget* paginas = abas(janela);
    ASSERT_EQ(paginas->count(), 2);
    EXPECT_EQ(paginas->widget(0)->objectName(), "AbaDadosBasicos");
    EXPECT_EQ(paginas->tabText(0), "Pesquisa");
    EXPECT_EQ(paginas->widget(1)->objectName(), "TabSheet1");
    EXPECT_EQ(paginas->tabText(1), "Cadastro");
    EXPECT_TRUE(controle(janela, "pnlPrincipal")->isAncestorOf(paginas));
    EXPECT_EQ(estadoBotoes(janela), kOcioso);
    EXPECT_EQ(abaAtual(janela), 0);
}

// A form as Designer draws one: a tab widget whose first pages go on the template's tabs and
// whose others follow, with a tab order that is not the order the fields were made in.
struct FormularioEmAbas {
    QTabWidget* abas = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QLineEdit* edtPrimeiro = nullptr;
    QLineEdit* edtSegundo = nullptr;
    QLineEdit* edtTerceiro = nullptr;

    // Like generated setupUi code, pages are made without a parent and adopted by addTab. Fields
    // are created third, second, first, and setTabOrder then sets first, second, third, so a
    // window that rebuilt the focus chain from creation order would fail the Tab check.
    void setupUi(QWidget* desenho) {
        auto* layout = new QVBoxLayout(desenho);
        abas = new QTabWidget(desenho);
        layout->addWidget(abas);
        auto* pesquisa = new QWidget;
        btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pesquisa);
        btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
        (new QVBoxLayout(pesquisa))->addWidget(btnPesquisar);
        auto* dados = new QWidget;
        auto* campos = new QVBoxLayout(dados);
        for (auto [campo, nome] :
             {std::pair{&edtTerceiro, "edtTerceiro"}, std::pair{&edtSegundo, "edtSegundo"},
              std::pair{&edtPrimeiro, "edtPrimeiro"}}) {
            *campo = new QLineEdit(dados);
            (*campo)->setObjectName(QLatin1String(nome));
            campos->addWidget(*campo);
        }
        // Four pages against the template's two tabs: the first two are expected to fill the
        // template's tabs, and the last two to be appended after them.
        abas->addTab(pesquisa, QStringLiteral("Pesquisa"));
        abas->addTab(dados, QStringLiteral("Dados Básicos"));
        abas->addTab(new QWidget, QStringLiteral("Comunicação WEB"));
        abas->addTab(new QWidget, QStringLiteral("Observações"));
        QWidget::setTabOrder(edtPrimeiro, edtSegundo);
        QWidget::setTabOrder(edtSegundo, edtTerceiro);
    }
};

// A window that extends the template the way the clients register does: a tool-bar button
// after Cancelar, the pages of its form, and the list grid.
class JanelaEstendida : public TFrmCadastroBasico {
public:
    // Runs in the constructor body, after the formulario member is already built. The button goes
    // in before the grid and the pages, and adotarPaginas receives the member pointer that locates
    // the form's tab widget.
    JanelaEstendida() {
        acrescentarBotao(QStringLiteral("btnExcel"), QStringLiteral("Excel"));
        criarGradePesquisa();
        adotarPaginas(formulario, &FormularioEmAbas::abas);
    }
    FormularioEmAbas formulario;
};

// The messages are scripted, so any box shown is recorded, and the test ends by requiring none.
TEST(CadastroBasico, DerivedWindowsAddButtonsTabsAndTheListGrid) {
    BancoTeste banco;
    RoteiroMensagens mensagens;
    JanelaEstendida janela;
    mostrar(janela);

    auto* excel = controle<QToolButton>(janela, "btnExcel");
    ASSERT_TRUE(excel);
    EXPECT_EQ(excel->size(), QSize(75, 60));
    EXPECT_EQ(excel->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(excel->font().bold());
    // An added button lands between Cancelar and Sair.
    EXPECT_GT(excel->x(), controle(janela, "btnCancelar")->x());
    EXPECT_LT(excel->x(), controle(janela, "btnSair")->x());

    QTabWidget* paginas = abas(janela);
    QStringList titulos;
    for (int i = 0; i < paginas->count(); ++i)
        titulos << paginas->tabText(i);
    EXPECT_EQ(titulos,
              (QStringList{"Pesquisa", "Dados Básicos", "Comunicação WEB", "Observações"}));

    // The form's first page sits above the list grid; its second one fills the data tab.
    TGradeDados* g = grade(janela);
    ASSERT_TRUE(g);
    QWidget* pesquisar = controle(janela, "btnPesquisar");
    EXPECT_TRUE(controle(janela, "AbaDadosBasicos")->isAncestorOf(g));
    EXPECT_TRUE(controle(janela, "AbaDadosBasicos")->isAncestorOf(pesquisar));
    EXPECT_TRUE(pesquisar->isVisible());
    EXPECT_LT(pesquisar->mapTo(&janela, QPoint()).y(), g->mapTo(&janela, QPoint()).y());
    // The grid takes most of the list page: more than three search-button heights.
    EXPECT_GT(g->height(), 3 * pesquisar->height());
    EXPECT_TRUE(controle(janela, "TabSheet1")->isAncestorOf(janela.formulario.edtPrimeiro));

    // The template's Editar: data tab and edit-record buttons, also on an empty list.
    duploCliqueNaGrade(g);
    EXPECT_EQ(abaAtual(janela), 1);
    EXPECT_EQ(estadoBotoes(janela), kEditando);
    // Tab runs in the order the form drew, not the order the fields were made in.
    janela.formulario.edtPrimeiro->setFocus();
    // Each Tab press goes to whatever holds focus, which must then be the next field in the form's
    // order.
    for (QWidget* proximo : {janela.formulario.edtSegundo, janela.formulario.edtTerceiro}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), proximo);
    }
    // Cancelar and Novo switch page and buttons back and forth without showing any message box.
    clicar(janela, "btnCancelar");
    EXPECT_EQ(abaAtual(janela), 0);
    EXPECT_EQ(estadoBotoes(janela), kOcioso);
    clicar(janela, "btnNovo");
    EXPECT_EQ(abaAtual(janela), 1);
    EXPECT_EQ(estadoBotoes(janela), kEditando);
    EXPECT_TRUE(mensagens->mostradas().isEmpty());
}

// The main window's title is set to a marker so the test can tell when closing restores it: Escape
// neither closes the window nor touches the title, while Sair does both.
TEST(CadastroBasico, EscapeDoesNotCloseTheWindowButSairDoes) {
    BancoTeste banco;
    JanelaPrincipalDeTeste principal;
    principal.titulo = "outro";
    TFrmCadastroBasico janela;
    mostrar(janela);
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(principal.titulo, "outro");
    clicar(janela, "btnSair");
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(principal.titulo, "Tolvaro - Gestão de Carnês e Recibos");
}

// The list model loads lazily, so it is fetched to the end before rows are counted.
TEST_F(TabelasBasicas, WindowAndList) {
    EXPECT_EQ(janela->windowTitle(), "Cadastro de Tabelas do Sistema");
    EXPECT_EQ(abaAtual(*janela), 0);
    EXPECT_EQ(estadoBotoes(*janela), kOcioso);

    TGradeDados* g = grade(*janela);
    ModeloGrade* m = g->modelo();
    while (m->canFetchMore())
        m->fetchMore();
    ASSERT_EQ(m->colunas().size(), 1);
    EXPECT_EQ(m->colunas()[0].titulo, "Descrição do Cadastro");
    EXPECT_EQ(m->colunas()[0].largura, 565);
    // Types in alphabetical order, values alphabetically within each type.
    QStringList linhas;
    // Caption rows are reduced to "# " plus the text after the last ": ", so the whole list can be
    // compared in one step.
    for (int i = 0; i < m->rowCount(); ++i) {
        const QString texto = m->data(m->index(i, 0)).toString();
        // A caption row reads "Tipo de Cadastro: <type>".
        linhas << (m->ehGrupo(i) ? "# " + texto.section(QStringLiteral(": "), -1) : texto);
    }
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), "Tipo de Cadastro: ATIVIDADE/PROFISSÃO");
    // ADMINISTRADOR, OUTRAS and CLIENTE come with every new database; the other values come from
    // SetUp.
    EXPECT_EQ(linhas, QStringList({"# ATIVIDADE/PROFISSÃO", "OUTRAS", "# CARGOS", "ADMINISTRADOR",
                                   "CAIXA", "VENDEDOR", "# TIPO DE PESSOA", "ALUNO", "CLIENTE"}));
    // The first value is focused after every read.
    EXPECT_EQ(g->chaveFocada(), codigo("ATIVIDADE/PROFISSÃO", "OUTRAS"));
}

// edtNome uppercases as text is typed, so "gerente" is stored as GERENTE. After Gravar the window
// is idle on the list page, and the re-read list contains the new key.
TEST_F(TabelasBasicas, NovoGravarInsertsAndGoesBackToTheRefreshedList) {
    clicar(*janela, "btnNovo");
    EXPECT_EQ(estadoBotoes(*janela), kEditando);
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_TRUE(janela->inserindo());
    EXPECT_FALSE(cbbTabela()->temSelecao());
    EXPECT_EQ(edtNome()->text(), "");

    escolher(cbbTabela(), "CARGOS");
    digitar(edtNome(), "gerente");
    EXPECT_EQ(edtNome()->text(), "GERENTE");
    clicar(*janela, "btnGravar");

    // The texts of any boxes shown are joined into the failure output, so an unexpected message is
    // visible.
    EXPECT_TRUE(mensagens->mostradas().isEmpty()) << mensagens->textos().join("|").toStdString();
    EXPECT_EQ(contar("nom_tab = 'CARGOS' AND dsc_tab = 'GERENTE'"), 1);
    EXPECT_EQ(estadoBotoes(*janela), kOcioso);
    EXPECT_EQ(abaAtual(*janela), 0);
    EXPECT_FALSE(janela->inserindo());
    EXPECT_GE(linhaDaChave(grade(*janela), codigo("CARGOS", "GERENTE")), 0);
}

// The type is checked before the description: with neither filled only the type message shows, and
// with the type picked only the description message shows. A failed save writes nothing and keeps
// the page, the buttons, insert mode and the chosen type.
TEST_F(TabelasBasicas, ChecksInOrderLeaveTheWindowAsItWas) {
    const int antes = contar();
    clicar(*janela, "btnNovo");
    clicar(*janela, "btnGravar");
    EXPECT_EQ(mensagens->erros(), QStringList{"Informe o Campo Cadastro Básico"});

    mensagens->limpar();
    escolher(cbbTabela(), "TIPO DE PESSOA");
    clicar(*janela, "btnGravar");
    EXPECT_EQ(mensagens->erros(), QStringList{"Informe o Campo Descrição"});

    EXPECT_EQ(contar(), antes);
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(estadoBotoes(*janela), kEditando);
    EXPECT_TRUE(janela->inserindo());
    EXPECT_EQ(cbbTabela()->currentText(), "TIPO DE PESSOA");
}

// Blanks pass the description check and are stored untrimmed. A trailing blank makes "CAIXA " a
// second row next to CAIXA, so no duplicate test applies to it.
TEST_F(TabelasBasicas, BlankOnlyDescriptionPassesAndBlanksMakeANewValue) {
    clicar(*janela, "btnNovo");
    escolher(cbbTabela(), "CARGOS");
    digitar(edtNome(), "   ");
    clicar(*janela, "btnGravar");
    EXPECT_TRUE(mensagens->erros().isEmpty());
    EXPECT_EQ(contar("dsc_tab = '   '"), 1);

    clicar(*janela, "btnNovo");
    escolher(cbbTabela(), "CARGOS");
    digitar(edtNome(), "CAIXA ");
    clicar(*janela, "btnGravar");
    EXPECT_EQ(contar("nom_tab = 'CARGOS' AND dsc_tab LIKE 'CAIXA%'"), 2);
}

// Both the type and the text of an opened row can change; after the save the opened key goes back
// to 0.
TEST_F(TabelasBasicas, DoubleClickOpensTheRowAndGravarUpdatesIt) {
    const qint64 vendedor = codigo("CARGOS", "VENDEDOR");
    duploCliqueNaLinha(grade(*janela), vendedor);
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(estadoBotoes(*janela), kEditando);
    EXPECT_FALSE(janela->inserindo());
    EXPECT_EQ(janela->chaveAberta(), vendedor);
    EXPECT_EQ(cbbTabela()->currentText(), "CARGOS");
    EXPECT_EQ(edtNome()->text(), "VENDEDOR");

    escolher(cbbTabela(), "ATIVIDADE/PROFISSÃO");
    digitar(edtNome(), "VENDEDOR EXTERNO");
    clicar(*janela, "btnGravar");
    EXPECT_TRUE(mensagens->erros().isEmpty());
    const QString onde = QStringLiteral(" FROM tabela WHERE cod_tab = %1").arg(vendedor);
    EXPECT_EQ(banco.valor("SELECT nom_tab" + onde).toString(), "ATIVIDADE/PROFISSÃO");
    EXPECT_EQ(banco.valor("SELECT dsc_tab" + onde).toString(), "VENDEDOR EXTERNO");
    EXPECT_EQ(estadoBotoes(*janela), kOcioso);
    EXPECT_EQ(janela->chaveAberta(), 0);
}

// Returning to the list re-reads it and focuses its first row, yet the save must still go to the
// row opened earlier, CAIXA, and leave OUTRAS unchanged.
TEST_F(TabelasBasicas, SaveAfterVisitingTheListUpdatesTheOpenedRowNotTheFirst) {
    const qint64 caixa = codigo("CARGOS", "CAIXA");
    const qint64 primeira = codigo("ATIVIDADE/PROFISSÃO", "OUTRAS");
    duploCliqueNaLinha(grade(*janela), caixa);
    digitar(edtNome(), "OPERADOR DE CAIXA");

    clicarAba(*janela, 0); // re-reads the list, focus back on the first row
    EXPECT_EQ(grade(*janela)->chaveFocada(), primeira);
    EXPECT_EQ(estadoBotoes(*janela), kEditando);
    clicarAba(*janela, 1);
    clicar(*janela, "btnGravar");

    EXPECT_EQ(contar(QStringLiteral("cod_tab = %1 AND dsc_tab = 'OPERADOR DE CAIXA'").arg(caixa)),
              1);
    EXPECT_EQ(contar(QStringLiteral("cod_tab = %1 AND dsc_tab = 'OUTRAS'").arg(primeira)), 1);
}

// Insert mode survives a visit to the list, so Gravar still adds a row.
TEST_F(TabelasBasicas, NovoThenVisitingTheListStillInserts) {
    const int antes = contar();
    clicar(*janela, "btnNovo");
    escolher(cbbTabela(), "TIPO DE PESSOA");
    digitar(edtNome(), "FORNECEDOR");
    clicarAba(*janela, 0);
    EXPECT_EQ(estadoBotoes(*janela), kEditando); // a tab click changes no button
    EXPECT_TRUE(janela->inserindo());
    clicarAba(*janela, 1);
    clicar(*janela, "btnGravar");
    EXPECT_EQ(contar(), antes + 1);
    EXPECT_EQ(contar("nom_tab = 'TIPO DE PESSOA' AND dsc_tab = 'FORNECEDOR'"), 1);
}

// Cancelar forgets the opened key and writes nothing, but leaves the typed text in the field.
TEST_F(TabelasBasicas, CancelarKeepsTheFieldsAndForgetsTheOpenedRow) {
    duploCliqueNaLinha(grade(*janela), codigo("CARGOS", "VENDEDOR"));
    digitar(edtNome(), "OUTRO NOME");
    clicar(*janela, "btnCancelar");
    EXPECT_EQ(estadoBotoes(*janela), kOcioso);
    EXPECT_EQ(abaAtual(*janela), 0);
    EXPECT_EQ(janela->chaveAberta(), 0);
    EXPECT_FALSE(janela->inserindo());
    EXPECT_EQ(edtNome()->text(), "OUTRO NOME");
    EXPECT_EQ(contar("dsc_tab = 'OUTRO NOME'"), 0);
}

// Excluir acts on the row focused in the list, CAIXA here, even while Novo is filling the form.
// Answering no keeps the row and the edit state; answering yes deletes the row, drops the unsaved
// insert and returns idle to the list.
TEST_F(TabelasBasicas, NovoThenExcluirDeletesTheRowFocusedInTheList) {
    const qint64 caixa = codigo("CARGOS", "CAIXA");
    clicarLinha(grade(*janela), caixa);
    clicar(*janela, "btnNovo");
    escolher(cbbTabela(), "CARGOS");
    digitar(edtNome(), "NAO DEVE SER GRAVADO");

    // Sets the answer the scripted box gives to the next question.
    mensagens->responder(false);
    clicar(*janela, "btnExcluir");
    EXPECT_EQ(mensagens->textos(), QStringList{"Confirma a Exclusão?"});
    EXPECT_EQ(mensagens->mostradas()[0].tipo, MensagensRoteirizadas::Tipo::Pergunta);
    EXPECT_EQ(contar(QStringLiteral("cod_tab = %1").arg(caixa)), 1);
    EXPECT_EQ(estadoBotoes(*janela), kEditando);

    mensagens->limpar();
    mensagens->responder(true);
    clicar(*janela, "btnExcluir");
    EXPECT_EQ(mensagens->textos(), QStringList{"Confirma a Exclusão?"});
    EXPECT_EQ(contar(QStringLiteral("cod_tab = %1").arg(caixa)), 0);
    EXPECT_EQ(contar("dsc_tab = 'NAO DEVE SER GRAVADO'"), 0);
    EXPECT_EQ(estadoBotoes(*janela), kOcioso);
    EXPECT_EQ(abaAtual(*janela), 0);
    EXPECT_EQ(linhaDaChave(grade(*janela), caixa), -1);
}

// After a delete from the list page the grid is read again, so the deleted key has no row.
TEST_F(TabelasBasicas, DeletingFromTheListTabRefreshesTheList) {
    const qint64 vendedor = codigo("CARGOS", "VENDEDOR");
    duploCliqueNaLinha(grade(*janela), vendedor);
    clicarAba(*janela, 0);
    clicarLinha(grade(*janela), vendedor);
    clicar(*janela, "btnExcluir");
    EXPECT_EQ(contar(QStringLiteral("cod_tab = %1").arg(vendedor)), 0);
    EXPECT_EQ(linhaDaChave(grade(*janela), vendedor), -1);
}

// The database's refusal appears as an error with the register's fixed text, the row stays, and
// the buttons stay in edit state.
TEST_F(TabelasBasicas, DeleteRefusedByTheDatabaseShowsTheRegisterText) {
    // The job title of the administrator is referred to by the users table.
    const qint64 administrador = codigo("CARGOS", "ADMINISTRADOR");
    duploCliqueNaLinha(grade(*janela), administrador);
    clicarAba(*janela, 0);
    clicarLinha(grade(*janela), administrador);
    clicar(*janela, "btnExcluir");
    EXPECT_EQ(mensagens->erros(), QStringList{kFalhaExclusao});
    EXPECT_EQ(contar(QStringLiteral("cod_tab = %1").arg(administrador)), 1);
    EXPECT_EQ(estadoBotoes(*janela), kEditando);
}

// usuario rows are deleted first because users refer to tabela rows and would block the delete.
// Excluir with nothing focused asks nothing and shows nothing.
TEST_F(TabelasBasicas, ExcluirWithNoRowDoesNothing) {
    banco.executar("DELETE FROM usuario");
    banco.executar("DELETE FROM tabela");
    clicarAba(*janela, 1);
    clicarAba(*janela, 0); // the list is read again: now empty
    EXPECT_TRUE(grade(*janela)->exibeTextoVazio());
    clicar(*janela, "btnNovo");
    clicar(*janela, "btnExcluir");
    EXPECT_TRUE(mensagens->mostradas().isEmpty());
}

// A fresh window is built so its first read finds the table empty and focuses key 0. Gravar with
// no row opened and no insert writes nothing and shows no error, yet still returns to idle.
TEST_F(TabelasBasicas, DoubleClickOnAnEmptyListThenGravarChangesNothing) {
    banco.executar("DELETE FROM usuario");
    banco.executar("DELETE FROM tabela");
    janela = std::make_unique<TFrmTabelasBasicas>();
    mostrar(*janela);
    ASSERT_EQ(grade(*janela)->chaveFocada(), 0);

    duploCliqueNaGrade(grade(*janela));
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(estadoBotoes(*janela), kEditando);
    EXPECT_FALSE(janela->inserindo());
    EXPECT_EQ(janela->chaveAberta(), 0);

    escolher(cbbTabela(), "CARGOS");
    digitar(edtNome(), "QUALQUER");
    clicar(*janela, "btnGravar");
    EXPECT_TRUE(mensagens->erros().isEmpty());
    EXPECT_EQ(contar(), 0);
    EXPECT_EQ(estadoBotoes(*janela), kOcioso);
}

// Double-clicking the empty list loads no row, so the fields keep VENDEDOR from the earlier
// opening while the opened key is 0.
TEST_F(TabelasBasicas, DoubleClickOnEmptyListKeepsThePreviousFields) {
    duploCliqueNaLinha(grade(*janela), codigo("CARGOS", "VENDEDOR"));
    clicar(*janela, "btnCancelar");
    banco.executar("DELETE FROM usuario");
    banco.executar("DELETE FROM tabela");
    clicarAba(*janela, 1);
    clicarAba(*janela, 0);
    duploCliqueNaGrade(grade(*janela));
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(edtNome()->text(), "VENDEDOR");
    EXPECT_EQ(janela->chaveAberta(), 0);
}

// MOTIVO DE BLOQUEIO is not among Novo's types, yet an opened row of that type shows it and keeps
// it on save unless another type is picked. Once the row is moved to another type, Novo's combo
// drops the extra entry and is back to three types.
TEST_F(TabelasBasicas, BlockReasonRowKeepsItsTypeUnlessAnotherIsPicked) {
    banco.executar(
        "INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('MOTIVO DE BLOQUEIO', 'INADIMPLENTE')");
    // Leaving the list page and returning re-reads it, so the inserted row appears.
    clicarAba(*janela, 1);
    clicarAba(*janela, 0);
    const qint64 motivo = codigo("MOTIVO DE BLOQUEIO", "INADIMPLENTE");
    ASSERT_GE(linhaDaChave(grade(*janela), motivo), 0);

    duploCliqueNaLinha(grade(*janela), motivo);
    EXPECT_EQ(cbbTabela()->currentText(), "MOTIVO DE BLOQUEIO");
    digitar(edtNome(), "ATRASO");
    clicar(*janela, "btnGravar");
    EXPECT_EQ(contar(QStringLiteral("cod_tab = %1 AND nom_tab = 'MOTIVO DE BLOQUEIO' AND "
                                    "dsc_tab = 'ATRASO'")
                         .arg(motivo)),
              1);

    duploCliqueNaLinha(grade(*janela), motivo);
    escolher(cbbTabela(), "TIPO DE PESSOA");
    clicar(*janela, "btnGravar");
    EXPECT_EQ(contar(QStringLiteral("cod_tab = %1 AND nom_tab = 'TIPO DE PESSOA'").arg(motivo)), 1);

    // Novo does not offer the extra type any more.
    clicar(*janela, "btnNovo");
    EXPECT_EQ(cbbTabela()->findText("MOTIVO DE BLOQUEIO"), -1);
    EXPECT_EQ(cbbTabela()->count(), 3);
}

// A block-reason row can still be deleted through the list focus, even though Novo does not offer
// its type.
TEST_F(TabelasBasicas, BlockReasonRowsCanBeDeleted) {
    banco.executar(
        "INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('MOTIVO DE BLOQUEIO', 'INADIMPLENTE')");
    clicarAba(*janela, 1);
    clicarAba(*janela, 0);
    const qint64 motivo = codigo("MOTIVO DE BLOQUEIO", "INADIMPLENTE");
    clicarLinha(grade(*janela), motivo);
    clicar(*janela, "btnNovo");
    clicar(*janela, "btnExcluir");
    EXPECT_EQ(contar(QStringLiteral("cod_tab = %1").arg(motivo)), 0);
}

// Closing by the close box in insert mode, or by Sair in edit mode, discards the typed data
// without a question and restores the main title. Clearing the title first makes the second check
// prove that Sair set it again.
TEST_F(TabelasBasicas, ClosingInNewOrEditStateDiscardsWithoutAQuestion) {
    const int antes = contar();
    clicar(*janela, "btnNovo");
    escolher(cbbTabela(), "CARGOS");
    digitar(edtNome(), "DESCARTADO");
    janela->close(); // the close box
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(mensagens->mostradas().isEmpty());
    EXPECT_EQ(contar(), antes);
    EXPECT_EQ(principal.titulo, "Tolvaro - Gestão de Carnês e Recibos");

    principal.titulo.clear();
    janela = std::make_unique<TFrmTabelasBasicas>();
    mostrar(*janela);
    duploCliqueNaLinha(grade(*janela), codigo("CARGOS", "CAIXA"));
    digitar(edtNome(), "DESCARTADO");
    clicar(*janela, "btnSair");
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(mensagens->mostradas().isEmpty());
    EXPECT_EQ(contar("dsc_tab = 'DESCARTADO'"), 0);
    EXPECT_EQ(principal.titulo, "Tolvaro - Gestão de Carnês e Recibos");
}

} // namespace
