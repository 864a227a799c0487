/*
 * Drives the people register window (TFrmCadastroPessoas) through simulated keyboard and mouse
 * input and checks both the widgets and the rows that end up in the test database. The
 * CadastroPessoas fixture owns a BancoTeste connection, a RoteiroMensagens that records and
 * answers message boxes, and the window under test. Each test seeds rows with inserirCliente or
 * plain SQL before abrirJanela, then acts through the helpers (digitar, escolher, clicar,
 * abrirCliente) and reads results back with coluna, contar and the grid's query. ContatosPessoa
 * adds helpers for the web-contact and phone tabs, whose grids only take rows once a saved client
 * is open.
 */
#include "AoAbrirModal.h"
#include "AreaDeTrabalhoRoteirizada.h"
#include "BancoTeste.h"
#include "ExportacaoClientes.h"
#include "MensagensRoteirizadas.h"
#include "RegrasPessoa.h"
#include "TCheckBox.h"
#include "TComboFixo.h"
#include "TComboLookup.h"
#include "TConsultaLista.h"
#include "TEditData.h"
#include "TEditMaiusculo.h"
#include "TEditNumerico.h"
#include "TFrmCadastroLista.h"
#include "TFrmCadastroPessoas.h"
#include "TFrmPesquisaPessoas.h"
#include "TGradeDados.h"
#include "TMaskEdit.h"
#include "TMemo.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Types text into a widget key by key; letters outside ASCII ("ã") go as the text of a key
// event, as a keyboard layout would send them.
void teclar(QWidget* w, const QString& texto) {
    // Each character of the text is sent on its own. ASCII characters go as QTest key clicks with
    // their char code. Any other character, such as "ã" in "joão de souza", goes as a
    // Qt::Key_unknown event carrying that character as its text, so the edit still receives the
    // accented letter.
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The "\r" splits the text into two lines, and the second line ends with no full stop.
// ExcluirComMensagemSemPontoFinal compares the whole error list against this exact string.
const QString textoFalhaExclusao =
    QString::fromUtf8("Não foi possível excluir esse registro.\rVerifique se ele está associado a "
                      "outras informações do Sistema");

// Google Test builds a fresh fixture for every TEST_F. Each test therefore gets its own
// BancoTeste, RoteiroMensagens and window pointer. tipoCliente and atividade are read again for
// every test rather than carried over from an earlier one.
class CadastroPessoas : public ::testing::Test {
protected:
    // Reads the keys of the lookup entries named 'TIPO DE PESSOA' and 'ATIVIDADE/PROFISSÃO'.
    // inserirCliente writes these keys into every client it creates, and several tests compare
    // saved or displayed codes against them.
    void SetUp() override {
        tipoCliente = banco
                          .valor(QStringLiteral("SELECT cod_tab FROM tabela WHERE nom_tab = "
                                                "'TIPO DE PESSOA'"))
                          .toLongLong();
        atividade = banco
                        .valor(QString::fromUtf8("SELECT cod_tab FROM tabela WHERE nom_tab = "
                                                 "'ATIVIDADE/PROFISSÃO'"))
                        .toLongLong();
    }

    // A test may finish without ever calling abrirJanela, so the null check is needed. When a
    // window exists it is closed before the unique_ptr deletes it, so the window's own close
    // handling runs first.
    void TearDown() override {
        if (janela)
            janela->close();
        janela.reset();
    }

    // Making the window active and waiting until it is exposed lets later key clicks and focus
    // checks reach a shown, focused window. The ASSERT only leaves this helper; the calling test
    // carries on unless it checks for fatal failures itself.
    void abrirJanela() {
        janela = std::make_unique<TFrmCadastroPessoas>();
        janela->show();
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }

    // A client written straight into the table, valid for every check of the save; returns
    // its key. `colunas`/`valores` add columns to the insert.
    qint64 inserirCliente(const QString& nome, const QString& flag = QStringLiteral("F"),
                          const QString& documento = QStringLiteral("111.444.777-35"),
                          const QString& colunas = QString(), const QString& valores = QString()) {
        // QString::arg always replaces the lowest-numbered placeholders left. The first call fills
        // %1 with ", colunas" or nothing. The three-string call fills %2 to %4, so the name lands
        // in both nom_pes and nom_fan through the repeated %3. Then %5 takes atividade, %6 takes
        // tipoCliente, and %7 appends ", valores" after the fixed 0 credit limit. Example: colunas
        // "cod_ban" and valores "237" end the column list with "vlr_lim_cdt, cod_ban" and the
        // values with "0, 237".
        banco.executar(
            QStringLiteral("INSERT INTO pessoa (flg_tip_mat, nom_pes, nom_fan, num_doc, "
                           "cod_tab_atv, dat_nas_fun, dsc_end, dsc_bai, dsc_cid, dsc_uf, dat_cad, "
                           "flg_atv, cod_tab_tip_pes, vlr_lim_cdt%1) VALUES ('%2', '%3', '%3', "
                           "'%4', %5, '1980-05-17', 'RUA UM', 'CENTRO', 'CAMPINAS', 'SP', "
                           "'2020-01-02', 'S', %6, 0%7)")
                .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                .arg(flag, nome, documento)
                .arg(atividade)
                .arg(tipoCliente)
                .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
        // The key is taken as the greatest cod_pes after the insert. Callers rely on the row just
        // written holding that greatest key.
        return banco.valor(QStringLiteral("SELECT MAX(cod_pes) FROM pessoa")).toLongLong();
    }

    // The widget is looked up by object name anywhere under the window. A missing name records a
    // non-fatal failure that shows the name, and the pointer is still returned to the caller.
    template <typename W> W* filho(const char* nome) {
        W* w = janela->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    TGradeDados* grade() { return filho<TGradeDados>("grdDados"); }
    QTabWidget* abas() { return filho<QTabWidget>("PageControl1"); }
    TMaskEdit* documento() { return filho<TMaskEdit>("edtCpfCnpj"); }

    // The click lands on the button's centre, so a disabled or hidden button does not react. This
    // lets tests press toolbar buttons exactly as an operator would.
    void clicar(const char* nome) {
        QTest::mouseClick(filho<QAbstractButton>(nome), Qt::LeftButton);
    }

    // "Pesquisar Cliente", then in the search dialog: `busca` typed and OK.
    void escolherNaPesquisa(const QString& busca) {
        // The handler is set up before "Pesquisar Cliente" (cxButton7) is clicked. The click is
        // what opens the search dialog. Inside the handler the search text is typed into edtBuscar
        // and OK (cxButton1) is pressed.
        AoAbrirModal<TFrmPesquisaPessoas> escolher([&](TFrmPesquisaPessoas* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>("edtBuscar"), busca);
            QTest::mouseClick(d->findChild<QPushButton*>("cxButton1"), Qt::LeftButton);
        });
        clicar("cxButton7");
        // executou() confirms the dialog really opened and the handler ran. If it did not, the
        // fatal assertion returns from this helper only, not from the test.
        ASSERT_TRUE(escolher.executou());
    }

    // Types into an edit from its first position (masked edits overwrite their blanks).
    void digitar(const char* nome, const QString& texto) {
        auto* e = filho<QLineEdit>(nome);
        e->setFocus(Qt::OtherFocusReason);
        // Home moves the cursor to the start, so a masked edit is filled from its first blank.
        // Nothing is deleted first, so tests call apagar before retyping an edit that already
        // holds text.
        QTest::keyClick(e, Qt::Key_Home);
        teclar(e, texto);
    }
    // Ctrl+A followed by Delete empties the edit through the keyboard. The change then goes
    // through the same editing path an operator's keys would take.
    void apagar(const char* nome) {
        auto* e = filho<QLineEdit>(nome);
        e->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Delete);
    }

    // Picks an entry of a drop-down list with the arrow keys, as the operator would.
    void escolher(const char* nome, const QString& texto) {
        auto* c = filho<QComboBox>(nome);
        // findText gives -1 when no entry matches, and the assertion then stops this helper before
        // any key is sent. The index is only moved by arrow keys, so the widget's own key handling
        // is exercised, not a direct setCurrentIndex.
        const int alvo = c->findText(texto);
        ASSERT_GE(alvo, 0) << nome << " " << texto.toStdString();
        c->setFocus(Qt::OtherFocusReason);
        // When the current index already equals the target, neither loop runs and no key is sent
        // at all. Example: a combo at index 3 with target 1 gets two Up presses.
        while (c->currentIndex() < alvo)
            QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() > alvo)
            QTest::keyClick(c, Qt::Key_Up);
    }
    // The count is checked first, because itemText(0) on an empty list would give an empty string
    // that escolher could not find.
    void escolherPrimeiro(const char* nome) {
        auto* c = filho<QComboBox>(nome);
        ASSERT_GT(c->count(), 0) << nome;
        escolher(nome, c->itemText(0));
    }

    // Every field a save checks, filled with valid values (registration type: person).
    void preencherValido(const QString& nome = QStringLiteral("maria da silva")) {
        // The texts are typed in lower case. Other tests expect them stored in upper case, for
        // example "MARIA" in nom_fan and "CENTRO" in dsc_bai. Every check of the save passes with
        // these values, but no document is typed; ChecagemDoDocumento shows that an empty document
        // is accepted.
        escolherPrimeiro("cbbTipPes");
        escolher("cbbTipMat", TipoPessoaFisica);
        digitar("edtNome", nome);
        digitar("edtApelido", QStringLiteral("maria"));
        escolherPrimeiro("cbbAtividade");
        digitar("edtEndereco", QStringLiteral("rua das flores, 10"));
        digitar("edtBairro", QStringLiteral("centro"));
        digitar("edtCidade", QStringLiteral("campinas"));
        escolher("cbbUF", QStringLiteral("SP"));
        digitar("edtDatNascFund", QStringLiteral("17051980"));
    }

    // While a record is being edited, btnNovo is disabled, so the edit is cancelled first. This
    // lets a loop start a fresh record whether or not the previous case left the form open.
    void novo() {
        if (!filho<QToolButton>("btnNovo")->isEnabled())
            clicar("btnCancelar");
        clicar("btnNovo");
    }

    // The rows are loaded with buscarTodas before the model is walked, as every row walk in this
    // file does. The result is the first row whose nom_pes matches exactly, or -1 when none
    // matches.
    int linhaDoNome(const QString& nome) {
        TConsultaLista* q = grade()->consulta();
        q->buscarTodas();
        for (int i = 0; i < q->rowCount(); ++i)
            if (q->valor(i, QStringLiteral("nom_pes")).toString() == nome)
                return i;
        return -1;
    }
    // Gives the names in the grid's own row order. Tests compare it against sorted lists to check
    // the ordering and the filtering of the list.
    QStringList nomesListados() {
        QStringList nomes;
        TConsultaLista* q = grade()->consulta();
        q->buscarTodas();
        for (int i = 0; i < q->rowCount(); ++i)
            nomes << q->valor(i, QStringLiteral("nom_pes")).toString();
        return nomes;
    }

    // Focuses a list row with a click and opens it with a double click.
    void abrirLinha(int linha) {
        // The list only lives on the first tab, so it is shown before its rows are read or
        // clicked.
        abas()->setCurrentIndex(0);
        TabelaGrade* t = grade()->tabela();
        // Column 2 is nom_pes. Column 0, the key, is hidden (see ColunasDaLista), and its
        // visualRect would be invalid, so the click aims at the name cell.
        const QRect r = t->visualRect(t->model()->index(linha, 2));
        ASSERT_TRUE(r.isValid()) << "linha " << linha;
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Fails the helper when the name is not in the list, after loading every row.
    void abrirCliente(const QString& nome) {
        abas()->setCurrentIndex(0);
        const int linha = linhaDoNome(nome);
        ASSERT_GE(linha, 0) << nome.toStdString();
        abrirLinha(linha);
    }
    // Only a single click, which moves the grid's focus without opening the client.
    // ExcluirComMensagemSemPontoFinal relies on this to pick the row that Excluir acts on.
    void focarLinha(const QString& nome) {
        const int linha = linhaDoNome(nome);
        ASSERT_GE(linha, 0);
        TabelaGrade* t = grade()->tabela();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualRect(t->model()->index(linha, 2)).center());
    }

    // col is pasted into the SELECT as it stands, so it can be an expression such as
    // "CAST(vlr_lim_cdt AS VARCHAR(30))" as well as a column name.
    QVariant coluna(const QString& col, qint64 chave) {
        return banco.valor(
            QStringLiteral("SELECT %1 FROM pessoa WHERE cod_pes = %2").arg(col).arg(chave));
    }
    // The count covers the whole table with no filter. Tests compare it before and after a save to
    // show that a refused save wrote nothing.
    qint64 contar(const QString& tabela) {
        return banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLongLong();
    }
    // Only the messages RoteiroMensagens recorded as errors. Questions and confirmations are read
    // separately through textos(), ultima() or mostradas().
    QStringList erros() { return mensagens->erros(); }

    BancoTeste banco;
    // Tests reach the recorder through operator->. They clear it with limpar before each action
    // whose messages they check, and set the next Yes/No answer with responder before the click
    // that asks.
    RoteiroMensagens mensagens;
    std::unique_ptr<TFrmCadastroPessoas> janela;
    // Zero until SetUp has read the keys from tabela.
    qint64 tipoCliente = 0;
    qint64 atividade = 0;
};

// ---------------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------------

TEST_F(CadastroPessoas, JanelaAbasEBarra) {
    abrirJanela();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Cadastro de Pessoas"));
    QStringList titulos;
    for (int i = 0; i < abas()->count(); ++i)
        titulos << abas()->tabText(i);
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Pesquisa"), QString::fromUtf8("Dados Básicos"),
                                    QString::fromUtf8("Comunicação WEB"),
                                    QStringLiteral("Telefones e Contatos"),
                                    QString::fromUtf8("Observações")}));
    // Later tests move between tabs by these object names through mostrarAba, so the names are
    // checked here alongside the captions.
    EXPECT_EQ(abas()->widget(2)->objectName(), QStringLiteral("TabComunicacaoWEB"));
    EXPECT_EQ(abas()->widget(3)->objectName(), QStringLiteral("TabTelefones"));
    EXPECT_EQ(abas()->currentIndex(), 0);

    // "Excel" right after Cancelar, and like the template's buttons no tab stop.
    auto* excel = filho<QToolButton>("btnExcel");
    EXPECT_EQ(excel->text(), QStringLiteral("Excel"));
    EXPECT_EQ(excel->focusPolicy(), Qt::NoFocus);
    // Position is checked by x coordinate, not by tab order, since the toolbar buttons take no
    // focus: Excel must lie right of Cancelar and left of Sair.
    EXPECT_EQ(excel->size(), QSize(75, 60));
    EXPECT_GT(excel->x(), filho<QToolButton>("btnCancelar")->x());
    EXPECT_LT(excel->x(), filho<QToolButton>("btnSair")->x());

    EXPECT_EQ(filho<QPushButton>("cxButton7")->text(), QStringLiteral("Pesquisar Cliente"));
    EXPECT_EQ(filho<QPushButton>("cxButton8")->text(), QStringLiteral("Listar Todos"));
    // The search button must sit above the grid, checked by comparing y coordinates.
    EXPECT_LT(filho<QPushButton>("cxButton7")->y(), grade()->y());
}

TEST_F(CadastroPessoas, ColunasDaLista) {
    abrirJanela();
    ModeloGrade* m = grade()->modelo();
    const QList<ColunaGrade>& cols = m->colunas();
    ASSERT_EQ(cols.size(), 5);
    const QStringList campos = {"cod_pes", "flg_tip_mat", "nom_pes", "num_doc", "dsc_tab"};
    const QStringList legendas = {QString::fromUtf8("Código"), "PF / PJ",
                                  QString::fromUtf8("Nome / Razão Social"), "CPF/CNPJ",
                                  "Tipo de Pessoa"};
    // A width of 0 means the width is not checked. That applies only to the key column, which the
    // test expects to be hidden.
    const int larguras[] = {0, 48, 250, 120, 109};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cols[i].campo, campos[i]);
        EXPECT_EQ(m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(), legendas[i]);
        if (larguras[i]) {
            EXPECT_EQ(grade()->tabela()->horizontalHeader()->sectionSize(i), larguras[i]);
        }
    }
    EXPECT_TRUE(grade()->tabela()->isColumnHidden(m->colunaChave()));
    EXPECT_TRUE(grade()->exibeTextoVazio());
    // The footer shows the row count padded to four digits after a blank, so an empty list reads "
    // 0000" and three rows read " 0003".
    EXPECT_EQ(grade()->textoRodape(), QStringLiteral(" 0000"));
}

TEST_F(CadastroPessoas, ListaComPfPjContagemEBuscaPeloNome) {
    // The clients are inserted as CARLOS, ANA, BEATRIZ, but they are expected to be listed as ANA,
    // BEATRIZ, CARLOS. The order must therefore come from the query, not from the keys. CARLOS is
    // the only legal entity, hence the CNPJ-formatted document.
    inserirCliente("CARLOS", "J", "11.222.333/0001-81");
    inserirCliente("ANA", "F");
    inserirCliente("BEATRIZ", "F");
    abrirJanela();
    EXPECT_EQ(nomesListados(), QStringList({"ANA", "BEATRIZ", "CARLOS"}));
    TConsultaLista* q = grade()->consulta();
    // The CASE gives a fixed-width text: the grid shows it with trailing blanks.
    EXPECT_EQ(q->valor(0, "flg_tip_mat").toString().trimmed(), QStringLiteral("PF"));
    EXPECT_EQ(q->valor(2, "flg_tip_mat").toString().trimmed(), QStringLiteral("PJ"));
    EXPECT_EQ(q->valor(2, "dsc_tab").toString(), QStringLiteral("CLIENTE"));
    EXPECT_EQ(grade()->textoRodape(), QStringLiteral(" 0003"));
    EXPECT_FALSE(grade()->exibeTextoVazio());

    grade()->tabela()->setFocus();
    // Typing "CA" on the focused grid is expected to move the focus to the first name starting
    // with those letters, which is CARLOS in this data.
    QTest::keyClicks(grade()->tabela(), "CA");
    EXPECT_EQ(grade()->valorFocado("nom_pes").toString(), QStringLiteral("CARLOS"));
}

TEST_F(CadastroPessoas, CamposDaAbaDeDadosNaOrdemDeTab) {
    abrirJanela();
    clicar("btnNovo");
    const char* ordem[] = {
        "cbbTipPes",  "cbbTipMat",  "edtNome",      "cbAtivo",        "edtApelido",
        "edtCpfCnpj", "edtInscEst", "cbbAtividade", "edtCep",         "edtEndereco",
        "edtBairro",  "edtCidade",  "cbbUF",        "cxButton1",      "edtCepEnt",
        "edtEndEnt",  "edtBaiEnt",  "edtCidadeEnt", "cbbEstEnt",      "edtNumCta",
        "edtNumAga",  "cbbBanco",   "edtTitular",   "edtDatNascFund", "edtDatCad"};
    filho<QWidget>("cbbTipPes")->setFocus();
    // The loop starts from the second name. Each Tab press must move the focus to ordem[i], and
    // the failure message names the widget that was left. The fatal assertion stops the loop as
    // soon as no widget holds the focus.
    for (size_t i = 1; i < std::size(ordem); ++i) {
        QWidget* atual = QApplication::focusWidget();
        ASSERT_NE(atual, nullptr);
        QTest::keyClick(atual, Qt::Key_Tab);
        QWidget* proximo = QApplication::focusWidget();
        // Date edits hold the focus in themselves; the calendar button is not a stop.
        ASSERT_NE(proximo, nullptr);
        EXPECT_EQ(proximo->objectName(), QString::fromLatin1(ordem[i]))
            << "depois de " << ordem[i - 1];
    }
}

// The lists of clients walk the names' indexes in their order: the database never sorts the whole
// table before the first row, nor the spreadsheet's rows into temporary files.
TEST_F(CadastroPessoas, ClientListsWalkAnIndexInsteadOfSortingTheTable) {
    abrirJanela();
    const struct {
        const char* lista;
        QString sql;
        const char* caminho;
    } casos[] = {
        {"register", grade()->consulta()->sqlPrimeiraPagina(), "PESSOA ORDER IDX_PESSOA_NOME"},
        {"spreadsheet", SqlPlanilhaClientes(), "PESSOA ORDER IDX_PESSOA_NOME"},
        {"search by name", TFrmPesquisaPessoas::sqlPorNome(),
         "PESSOA INDEX (IDX_PESSOA_NOME_BUSCA)"},
    };
    for (const auto& c : casos) {
        // The plan text comes from the database for each query. The access path named in c.caminho
        // must appear in it and "SORT" must not.
        const QString plano = banco.plano(c.sql);
        EXPECT_TRUE(plano.contains(QLatin1String(c.caminho)))
            << c.lista << ": " << qPrintable(plano);
        EXPECT_FALSE(plano.contains(QLatin1String("SORT"))) << c.lista << ": " << qPrintable(plano);
    }
}

TEST_F(CadastroPessoas, TiposMascarasEListasFixas) {
    abrirJanela();
    // qobject_cast returns null when the widget is not of the expected class, so each line checks
    // the control's class, not just that the name exists.
    EXPECT_TRUE(qobject_cast<TComboLookup*>(filho<QWidget>("cbbTipPes")));
    EXPECT_TRUE(qobject_cast<TComboLookup*>(filho<QWidget>("cbbAtividade")));
    EXPECT_TRUE(qobject_cast<TCheckBox*>(filho<QWidget>("cbAtivo")));
    EXPECT_TRUE(qobject_cast<TEditData*>(filho<QWidget>("edtDatNascFund")));
    EXPECT_TRUE(qobject_cast<TEditData*>(filho<QWidget>("edtDatCad")));
    EXPECT_TRUE(qobject_cast<TEditMoeda*>(filho<QWidget>("edtLimCred")));
    EXPECT_TRUE(qobject_cast<TMemo*>(filho<QWidget>("mmObsCliente")));

    const std::pair<const char*, int> textos[] = {
        {"edtNome", 60},      {"edtApelido", 60}, {"edtInscEst", 30}, {"edtEndereco", 60},
        {"edtBairro", 60},    {"edtCidade", 60},  {"edtEndEnt", 60},  {"edtBaiEnt", 60},
        {"edtCidadeEnt", 60}, {"edtNumCta", 10},  {"edtNumAga", 10},  {"edtTitular", 60},
        {"edtDscCom", 60},    {"edtNomeCtt", 60}};
    // Every plain text edit is expected to be an upper-case edit with the given maximum length.
    // The fatal assertion ends the test at the first edit of another class.
    for (const auto& [nome, tamanho] : textos) {
        auto* e = qobject_cast<TEditMaiusculo*>(filho<QWidget>(nome));
        ASSERT_NE(e, nullptr) << nome;
        EXPECT_EQ(e->maxLength(), tamanho) << nome;
    }
    const std::pair<const char*, const char*> mascaras[] = {{"edtCpfCnpj", "##.###.###/####-##"},
                                                            {"edtCep", "##.###-###"},
                                                            {"edtCepEnt", "##.###-###"},
                                                            {"edtTelefone", "(##)#####-####"}};
    for (const auto& [nome, mascara] : mascaras)
        EXPECT_EQ(filho<TMaskEdit>(nome)->mascara(), QString::fromLatin1(mascara)) << nome;

    // The lookup lists are read once the list has painted its rows.
    for (int i = 0; i < 500 && filho<QComboBox>("cbbBanco")->count() == 0; ++i)
        QTest::qWait(10);
    const auto itens = [&](const char* nome) {
        QStringList l;
        auto* c = filho<QComboBox>(nome);
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(itens("cbbUF"), EstadosBrasileiros());
    EXPECT_EQ(itens("cbbEstEnt"), EstadosBrasileiros());
    EXPECT_EQ(itens("cbbUF").size(), 27);
    EXPECT_EQ(itens("cbbTipMat"), QStringList({TipoPessoaFisica, TipoPessoaJuridica}));
    EXPECT_EQ(itens("cbbTipCom"), TiposComunicacaoWeb());
    EXPECT_EQ(itens("cbbTipTel"), TiposTelefone());
    // Lookup lists as "code - description", 3 digits for banks.
    EXPECT_EQ(
        itens("cbbTipPes"),
        QStringList({QStringLiteral("%1 - CLIENTE").arg(tipoCliente, 4, 10, QLatin1Char('0'))}));
    EXPECT_TRUE(itens("cbbBanco").contains(QStringLiteral("001 - BANCO DO BRASIL S.A.")));
    // mid(3, 3) takes the characters at positions 3 to 5. For "001 - BANCO DO BRASIL S.A." that is
    // " - ", which shows the bank code holds exactly three characters.
    EXPECT_EQ(filho<QComboBox>("cbbBanco")->itemText(0).mid(3, 3), QStringLiteral(" - "));

    // Hidden: credit limit, block reason, "Desbloquear", and the code label while idle.
    for (const char* nome : {"edtLimCred", "cbbMotBloq", "cxButton2", "lblCodigoPessoa"})
        EXPECT_TRUE(filho<QWidget>(nome)->isHidden()) << nome;
    EXPECT_EQ(filho<QPushButton>("cxButton1")->text(), QString::fromUtf8("Mesmo Endereço"));
    EXPECT_EQ(filho<QPushButton>("cxButton1")->toolTip(),
              QString::fromUtf8("Copiar os dados do endereço principal"));
    EXPECT_EQ(filho<QPushButton>("cxButton2")->toolTip(), QStringLiteral("Liberar para Comprar"));
    // Before any type is chosen, the document edit already carries the CNPJ mask, shown as its
    // empty CNPJ text.
    EXPECT_EQ(documento()->texto(), DocumentoVazioCNPJ);
}

// ---------------------------------------------------------------------------------------------
// Registration type and document mask
// ---------------------------------------------------------------------------------------------

TEST_F(CadastroPessoas, TipoDeMatriculaTrocaAMascaraLimpaEFocaONome) {
    abrirJanela();
    clicar("btnNovo");
    // Six digits are typed into the default CNPJ mask. Choosing "person" must then drop them, so
    // the CPF mask starts empty.
    digitar("edtCpfCnpj", "112223");
    escolher("cbbTipMat", TipoPessoaFisica);
    EXPECT_EQ(documento()->mascara(), MascaraCPF);
    EXPECT_EQ(documento()->texto(), DocumentoVazioCPF);
    EXPECT_TRUE(filho<QWidget>("edtNome")->hasFocus());

    digitar("edtCpfCnpj", "11144477735");
    EXPECT_EQ(documento()->texto(), QStringLiteral("111.444.777-35"));
    escolher("cbbTipMat", TipoPessoaJuridica);
    EXPECT_EQ(documento()->mascara(), MascaraCNPJ);
    EXPECT_EQ(documento()->texto(), DocumentoVazioCNPJ);

    // Choosing the entry already selected changes nothing.
    digitar("edtCpfCnpj", "11222333000181");
    // The entry is already selected, so escolher sends no key at all. The CNPJ typed just before
    // must still be there afterwards.
    escolher("cbbTipMat", TipoPessoaJuridica);
    EXPECT_EQ(documento()->texto(), QStringLiteral("11.222.333/0001-81"));

    // Novo puts the type back to no selection: CNPJ mask, empty document.
    clicar("btnCancelar");
    clicar("btnNovo");
    // After Cancelar and Novo the type goes back to index -1, and the mask returns to the CNPJ
    // default.
    EXPECT_EQ(filho<TComboFixo>("cbbTipMat")->currentIndex(), -1);
    EXPECT_EQ(documento()->mascara(), MascaraCNPJ);
    EXPECT_EQ(documento()->texto(), DocumentoVazioCNPJ);
}

TEST_F(CadastroPessoas, AbrirClienteAjustaAMascaraAntesDoDocumento) {
    inserirCliente("EMPRESA X", "J", "11.222.333/0001-81");
    inserirCliente("PESSOA Y", "F", "123.456.789-09");
    abrirJanela();
    // The clients are opened in the order legal entity, person, legal entity. Each switch of mask
    // must take place before the stored document is put in, otherwise the digits would be poured
    // into the wrong mask.
    abrirCliente("EMPRESA X");
    EXPECT_EQ(filho<TComboFixo>("cbbTipMat")->texto(), TipoPessoaJuridica);
    EXPECT_EQ(documento()->mascara(), MascaraCNPJ);
    EXPECT_EQ(documento()->texto(), QStringLiteral("11.222.333/0001-81"));

    abrirCliente("PESSOA Y");
    EXPECT_EQ(filho<TComboFixo>("cbbTipMat")->texto(), TipoPessoaFisica);
    EXPECT_EQ(documento()->mascara(), MascaraCPF);
    EXPECT_EQ(documento()->texto(), QStringLiteral("123.456.789-09"));
    // After a client is opened, the focus is expected on the first data field, the type-of-person
    // lookup.
    EXPECT_TRUE(filho<QWidget>("cbbTipPes")->hasFocus());

    abrirCliente("EMPRESA X");
    EXPECT_EQ(documento()->texto(), QStringLiteral("11.222.333/0001-81"));
}

// ---------------------------------------------------------------------------------------------
// Save checks
// ---------------------------------------------------------------------------------------------

TEST_F(CadastroPessoas, ChecksNaOrdemComAsMensagens) {
    abrirJanela();
    clicar("btnNovo");
    // Each pair holds the message a save must give and the action that clears that error. Step n's
    // message can only appear once steps 1 to n-1 have been fixed. The date step also types a CPF
    // differing only in its last digit, so the next save stops on the CPF check.
    const std::vector<std::pair<QString, std::function<void()>>> passos = {
        {"Informe o Campo Tipo de Pessoa", [&] { escolherPrimeiro("cbbTipPes"); }},
        {"Informe o Campo Tipo de Matricula", [&] { escolher("cbbTipMat", TipoPessoaFisica); }},
        {QString::fromUtf8("Informe o Campo Nome/Razão Social"), [&] { digitar("edtNome", "x"); }},
        {"Informe o Campo Apelido/Nome Fantasia", [&] { digitar("edtApelido", "y"); }},
        {QString::fromUtf8("Informe o Campo Profissão/Atividade"),
         [&] { escolherPrimeiro("cbbAtividade"); }},
        {QString::fromUtf8("Informe o Campo Endereço"), [&] { digitar("edtEndereco", "r"); }},
        {"Informe o Campo Bairro", [&] { digitar("edtBairro", "b"); }},
        {"Informe o Campo Cidade", [&] { digitar("edtCidade", "c"); }},
        {"Informe o Campo Estado", [&] { escolher("cbbUF", "RJ"); }},
        {QString::fromUtf8("Informe o Campo Data Nasc/Fundação"),
         [&] {
             digitar("edtDatNascFund", "01021990");
             digitar("edtCpfCnpj", "11144477736");
         }},
        {QString::fromUtf8("O CPF informado é inválido"),
         [&] { digitar("edtCpfCnpj", "11144477735"); }},
    };
    // Every save is refused with exactly one message, the whole error list is compared, and the
    // table stays empty. After each refusal the record must still be in insert mode on the data
    // tab.
    for (const auto& [mensagem, corrigir] : passos) {
        mensagens->limpar();
        clicar("btnGravar");
        EXPECT_EQ(erros(), QStringList{mensagem});
        // Nothing written, still on the data tab in the new-record state.
        EXPECT_EQ(contar("pessoa"), 0);
        EXPECT_EQ(abas()->currentIndex(), 1);
        EXPECT_TRUE(janela->inserindo());
        corrigir();
    }
    mensagens->limpar();
    clicar("btnGravar");
    EXPECT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
    EXPECT_EQ(contar("pessoa"), 1);
    EXPECT_EQ(abas()->currentIndex(), 0);
    EXPECT_FALSE(janela->inserindo());
    // "x" was typed, but the list shows "X": the name edit stores upper case.
    EXPECT_EQ(nomesListados(), QStringList{"X"});
}

// The same CPF or CNPJ on a second client is a question naming the client that has it: No
// writes nothing and keeps the form, Yes saves. Saving the client that has it asks nothing.
TEST_F(CadastroPessoas, DocumentoDeOutroClientePerguntaAntesDeGravar) {
    // JOAO gets the fixture's default CPF. LOJA MATRIZ stores its CNPJ without dots, slash or
    // dash, yet a typed "11.222.333/0001-81" must still be recognised as the same number.
    const qint64 joao = inserirCliente(QStringLiteral("JOAO DA SILVA"));
    // Stored by an older program without its punctuation: the same number all the same.
    const qint64 empresa = inserirCliente(QStringLiteral("LOJA MATRIZ"), QStringLiteral("J"),
                                          QStringLiteral("11222333000181"));
    abrirJanela();
    abrirCliente(QStringLiteral("JOAO DA SILVA")); // its own number is no other client's
    clicar("btnGravar");
    // Saving JOAO itself must raise no message at all. Any text recorded is printed to help
    // diagnose the failure.
    EXPECT_TRUE(mensagens->textos().isEmpty()) << mensagens->ultima().toStdString();

    const struct {
        const char* tipo;
        const char* digitado;
        QString pergunta;
    } casos[] = {
        {"F", "11144477735",
         QStringLiteral("O CPF 111.444.777-35 já está cadastrado para o cliente %1 - JOAO DA "
                        "SILVA.\rDeseja gravar mesmo assim?")
             .arg(joao, 5, 10, QLatin1Char('0'))},
        {"J", "11222333000181",
         QStringLiteral("O CNPJ 11.222.333/0001-81 já está cadastrado para o cliente %1 - LOJA "
                        "MATRIZ.\rDeseja gravar mesmo assim?")
             .arg(empresa, 5, 10, QLatin1Char('0'))},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        novo();
        preencherValido(QStringLiteral("filial"));
        escolher("cbbTipMat", QString::fromLatin1(caso.tipo) == "F" ? TipoPessoaFisica
                                                                    : TipoPessoaJuridica);
        digitar("edtCpfCnpj", QString::fromLatin1(caso.digitado));
        const qint64 antes = contar("pessoa");
        mensagens->limpar();
        // The answer is set before Gravar is pressed. "No" must leave the count unchanged and keep
        // the form on the data tab with the typed name, now upper case.
        mensagens->responder(false);
        clicar("btnGravar");
        EXPECT_EQ(mensagens->textos(), QStringList{caso.pergunta});
        EXPECT_EQ(contar("pessoa"), antes);
        EXPECT_EQ(abas()->currentIndex(), 1);
        EXPECT_EQ(filho<QLineEdit>("edtNome")->text(), "FILIAL");

        mensagens->limpar();
        mensagens->responder(true);
        // The same save is repeated with "Yes": the same question must appear and exactly one row
        // must be added.
        clicar("btnGravar");
        EXPECT_EQ(mensagens->textos(), QStringList{caso.pergunta});
        EXPECT_EQ(contar("pessoa"), antes + 1);
    }
}

// A lookup entry deleted by another desk after the lists were read: the save is refused naming
// the field, never with the database's text.
TEST_F(CadastroPessoas, EntradaExcluidaPorOutraMesaRecusadaPeloCampo) {
    // A temporary type-of-person entry is added before the window reads its lists. The test
    // expects it to be item 0 of cbbTipPes, and the assertion below confirms it before going on.
    banco.executar(QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('TIPO DE PESSOA', "
                                  "'AAA TEMPORARIO')"));
    abrirJanela();
    clicar("btnNovo");
    preencherValido();
    escolher("cbbTipPes", filho<QComboBox>("cbbTipPes")->itemText(0));
    ASSERT_TRUE(filho<QComboBox>("cbbTipPes")->currentText().endsWith("AAA TEMPORARIO"));
    // The entry is deleted after the combo was filled, so the window still offers an entry that no
    // longer exists when Gravar is pressed.
    banco.executar(QStringLiteral("DELETE FROM tabela WHERE dsc_tab = 'AAA TEMPORARIO'"));
    mensagens->limpar();
    clicar("btnGravar");
    EXPECT_EQ(erros(), QStringList{QStringLiteral(
                           "O item escolhido no Campo Tipo de Pessoa não existe mais no "
                           "cadastro: foi excluído depois que a lista foi lida. Escolha outro.")});
    EXPECT_EQ(contar("pessoa"), 0);
    EXPECT_EQ(abas()->currentIndex(), 1);
}

// A date half typed or that does not exist never erases or replaces the stored one.
TEST_F(CadastroPessoas, DataDigitadaPelaMetadeNaoApagaAGuardada) {
    const qint64 chave = inserirCliente(QStringLiteral("MARIA"));
    abrirJanela();
    const struct {
        const char* campo;
        const char* coluna;
        const char* digitado;
        const char* mensagem;
    } casos[] = {
        {"edtDatNascFund", "dat_nas_fun", "1502",
         "Data incompleta no Campo Data Nasc/Fundação: 15/02/"},
        {"edtDatCad", "dat_cad", "10052",
         "Data incompleta no Campo Cliente Desde: 10/05/2"},
        {"edtDatNascFund", "dat_nas_fun", "30022000",
         "Data inexistente no Campo Data Nasc/Fundação: 30/02/2000"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        // Each case reopens MARIA, so it starts from the stored dates. The case ends with
        // Cancelar, so nothing typed carries over to the next case.
        abrirCliente(QStringLiteral("MARIA"));
        const QVariant antes = coluna(QString::fromLatin1(caso.coluna), chave);
        apagar(caso.campo);
        // Typed into the date mask from its first position: "1502" fills day and month only and
        // shows as "15/02/", and "10052" shows as "10/05/2". Both appear as such in the expected
        // messages.
        digitar(caso.campo, QString::fromLatin1(caso.digitado));
        // "Observações": the date's tab is not even showing when Gravar is pressed.
        abas()->setCurrentIndex(abas()->count() - 1);
        mensagens->limpar();
        clicar("btnGravar");
        EXPECT_EQ(erros(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(coluna(QString::fromLatin1(caso.coluna), chave), antes);
        EXPECT_EQ(abas()->currentIndex(), 1) << "the field's tab is shown";
        EXPECT_TRUE(filho<QWidget>(caso.campo)->hasFocus());
        clicar("btnCancelar");
    }
}

TEST_F(CadastroPessoas, CamposSoComBrancosPassam) {
    abrirJanela();
    clicar("btnNovo");
    // A single blank is typed as the name, and the nickname is replaced by a blank too. The save
    // must accept both and write one row.
    preencherValido(" ");
    apagar("edtApelido");
    digitar("edtApelido", " ");
    clicar("btnGravar");
    EXPECT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
    EXPECT_EQ(contar("pessoa"), 1);
}

// One case of the document check. erro is an empty string for a case that saves. gravado is read
// only in that branch and is nullptr otherwise.
struct CasoDocumento {
    const char* tipo; // "F" or "J"
    const char* digitado;
    const char* erro;    // "" when saved
    const char* gravado; // num_doc stored
};

TEST_F(CadastroPessoas, ChecagemDoDocumento) {
    // The first two cases type nothing, so the empty mask text, blanks and punctuation included,
    // is what gets stored. The remaining failing cases are wrong digits or a number only partly
    // typed.
    const CasoDocumento casos[] = {
        {"F", "", "", "   .   .   -  "},
        {"J", "", "", "  .   .   /    -  "},
        {"F", "11144477735", "", "111.444.777-35"},
        {"J", "11222333000181", "", "11.222.333/0001-81"},
        {"F", "11144477736", "O CPF informado é inválido", nullptr},
        {"J", "11222333000182", "O CNPJ informado é inválido", nullptr},
        {"J", "00000000000000", "O CNPJ informado é inválido", nullptr},
        // Partly typed: a blank among the digits.
        {"F", "1114447", "O CPF informado é inválido", nullptr},
        {"F", "1", "O CPF informado é inválido", nullptr},
        {"J", "11222", "O CNPJ informado é inválido", nullptr},
        {"J", "1122233300018", "O CNPJ informado é inválido", nullptr},
    };
    abrirJanela();
    for (const CasoDocumento& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " '" + c.digitado + "'");
        novo();
        preencherValido();
        escolher("cbbTipMat",
                 QString::fromLatin1(c.tipo) == "F" ? TipoPessoaFisica : TipoPessoaJuridica);
        // Testing the first character skips typing for the empty cases, leaving the mask
        // untouched.
        if (*c.digitado)
            digitar("edtCpfCnpj", QString::fromLatin1(c.digitado));
        const qint64 antes = contar("pessoa");
        mensagens->limpar();
        clicar("btnGravar");
        if (*c.erro) {
            EXPECT_EQ(erros(), QStringList{QString::fromUtf8(c.erro)});
            EXPECT_EQ(contar("pessoa"), antes);
        } else {
            EXPECT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
            ASSERT_EQ(contar("pessoa"), antes + 1);
            // The new row's key is taken as the greatest cod_pes, since each successful case adds
            // exactly one row.
            const qint64 chave = banco.valor("SELECT MAX(cod_pes) FROM pessoa").toLongLong();
            EXPECT_EQ(coluna("num_doc", chave).toString(), QString::fromLatin1(c.gravado));
            EXPECT_EQ(coluna("flg_tip_mat", chave).toString(), QString::fromLatin1(c.tipo));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Insert, open, update
// ---------------------------------------------------------------------------------------------

TEST_F(CadastroPessoas, InsereComTodasAsColunasEAtualiza) {
    // A second activity is added, so choosing it can be told apart from the fixture's atividade.
    // Its key is read back as the greatest cod_tab when it is picked below.
    banco.executar(QString::fromUtf8(
        "INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('ATIVIDADE/PROFISSÃO', 'COMERCIANTE')"));
    abrirJanela();
    clicar("btnNovo");
    EXPECT_EQ(filho<TEditData>("edtDatCad")->data(), QDate::currentDate());
    EXPECT_TRUE(filho<TCheckBox>("cbAtivo")->isChecked());
    EXPECT_TRUE(filho<QWidget>("cbbTipPes")->hasFocus());

    preencherValido(QStringLiteral("joão de souza"));
    escolher("cbbTipMat", TipoPessoaJuridica);
    digitar("edtCpfCnpj", "11222333000181");
    escolher("cbbAtividade", QStringLiteral("%1 - COMERCIANTE")
                                 .arg(banco.valor("SELECT MAX(cod_tab) FROM tabela").toLongLong(),
                                      4, 10, QLatin1Char('0')));
    digitar("edtInscEst", "mg-12.345");
    digitar("edtCep", "13010100");
    auto* ativo = filho<TCheckBox>("cbAtivo");
    ativo->setFocus();
    // cbAtivo starts checked for a new record, as asserted above. Space unchecks it, which is why
    // flg_atv is expected to be "N".
    QTest::keyClick(ativo, Qt::Key_Space);
    // Mesmo Endereço is clicked after CEP, address, district, city and state are filled, so the
    // delivery fields receive those values.
    clicar("cxButton1"); // Mesmo Endereço
    digitar("edtNumCta", "12345-6");
    digitar("edtNumAga", "0001");
    escolher("cbbBanco", QStringLiteral("001 - BANCO DO BRASIL S.A."));
    digitar("edtTitular", "joao");
    apagar("edtDatCad");
    digitar("edtDatCad", "02032021");
    auto* memo = filho<TMemo>("mmObsCliente");
    memo->setFocus();
    QTest::keyClicks(memo, "linha um");
    // Return inside the memo must give a line break, stored as "\n" in dsc_obs.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "linha dois");

    // Mesmo Endereço copied the main address.
    EXPECT_EQ(filho<TMaskEdit>("edtCepEnt")->texto(), QStringLiteral("13.010-100"));
    EXPECT_EQ(filho<QLineEdit>("edtEndEnt")->text(), QStringLiteral("RUA DAS FLORES, 10"));
    EXPECT_EQ(filho<TComboFixo>("cbbEstEnt")->texto(), QStringLiteral("SP"));

    clicar("btnGravar");
    ASSERT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
    ASSERT_EQ(contar("pessoa"), 1);
    const qint64 chave = banco.valor("SELECT cod_pes FROM pessoa").toLongLong();

    // nom_fan is "MARIA" because preencherValido typed the nickname. dat_nas_fun comes from
    // preencherValido as well. cod_ban is compared as text, since the non-date values are compared
    // through toString.
    const std::pair<const char*, QVariant> esperado[] = {
        {"flg_tip_mat", "J"},
        {"nom_pes", QString::fromUtf8("JOÃO DE SOUZA")},
        {"nom_fan", "MARIA"},
        {"num_doc", "11.222.333/0001-81"},
        {"num_rg_ie", "MG-12.345"},
        {"cep", "13.010-100"},
        {"dsc_end", "RUA DAS FLORES, 10"},
        {"dsc_bai", "CENTRO"},
        {"dsc_cid", "CAMPINAS"},
        {"dsc_uf", "SP"},
        {"cep_cob", "13.010-100"},
        {"dsc_end_cob", "RUA DAS FLORES, 10"},
        {"dsc_bai_cob", "CENTRO"},
        {"dsc_cid_cob", "CAMPINAS"},
        {"dsc_uf_cob", "SP"},
        {"num_cta", "12345-6"},
        {"num_age", "0001"},
        {"cod_ban", 1},
        {"nom_tit_cta", "JOAO"},
        {"flg_atv", "N"},
        {"cod_tab_tip_pes", tipoCliente},
        {"dsc_obs", "linha um\nlinha dois"},
        {"dat_nas_fun", QDate(1980, 5, 17)},
        {"dat_cad", QDate(2021, 3, 2)},
        {"CAST(vlr_lim_cdt AS VARCHAR(30))", "0.0000"},
    };
    for (const auto& [col, valor] : esperado) {
        const QVariant lido = coluna(QString::fromLatin1(col), chave);
        // Dates are compared as QDate and every other value as a string. A QDate value would
        // otherwise be compared against whatever text the driver gives for the column.
        if (valor.typeId() == QMetaType::QDate)
            EXPECT_EQ(lido.toDate(), valor.toDate()) << col;
        else
            EXPECT_EQ(lido.toString(), valor.toString()) << col;
    }
    EXPECT_TRUE(coluna("cod_tab_mot_blq", chave).isNull());
    // The saved activity must be the COMERCIANTE entry picked on screen, not the fixture's default
    // activity.
    EXPECT_NE(coluna("cod_tab_atv", chave).toLongLong(), atividade);

    // Open it again: every control shows its column, the code label the key.
    abrirCliente(QString::fromUtf8("JOÃO DE SOUZA"));
    EXPECT_FALSE(janela->inserindo());
    EXPECT_EQ(janela->chaveAberta(), chave);
    auto* lbl = filho<QLabel>("lblCodigoPessoa");
    EXPECT_FALSE(lbl->isHidden());
    EXPECT_EQ(lbl->text(), TextoCodigoPessoa(chave));
    EXPECT_EQ(filho<QLineEdit>("edtNome")->text(), QString::fromUtf8("JOÃO DE SOUZA"));
    EXPECT_EQ(filho<TComboLookup>("cbbBanco")->codigo(), 1);
    EXPECT_EQ(filho<TComboLookup>("cbbTipPes")->codigo(), tipoCliente);
    EXPECT_FALSE(filho<TCheckBox>("cbAtivo")->isChecked());
    EXPECT_EQ(filho<TEditData>("edtDatCad")->data(), QDate(2021, 3, 2));
    EXPECT_EQ(filho<TEditData>("edtDatNascFund")->data(), QDate(1980, 5, 17));
    EXPECT_EQ(filho<TMemo>("mmObsCliente")->texto(), QStringLiteral("linha um\nlinha dois"));
    EXPECT_EQ(filho<TMaskEdit>("edtCep")->texto(), QStringLiteral("13.010-100"));
    EXPECT_EQ(filho<TComboFixo>("cbbUF")->texto(), QStringLiteral("SP"));

    // Change the name, drop the bank with Escape, save: the same row is updated.
    apagar("edtNome");
    digitar("edtNome", "joao souza");
    auto* bancoLista = filho<TComboLookup>("cbbBanco");
    bancoLista->setFocus();
    // Escape on the bank list must clear its selection and must not close the window, which is
    // checked just after.
    QTest::keyClick(bancoLista, Qt::Key_Escape);
    EXPECT_EQ(bancoLista->currentIndex(), -1);
    EXPECT_TRUE(janela->isVisible());
    clicar("btnGravar");
    ASSERT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
    EXPECT_EQ(contar("pessoa"), 1);
    EXPECT_EQ(coluna("nom_pes", chave).toString(), QStringLiteral("JOAO SOUZA"));
    EXPECT_TRUE(coluna("cod_ban", chave).isNull());
    EXPECT_EQ(coluna("num_doc", chave).toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(coluna("dsc_obs", chave).toString(), QStringLiteral("linha um\nlinha dois"));
    // The code label goes away with the end of the save.
    EXPECT_TRUE(lbl->isHidden());
    EXPECT_EQ(janela->chaveAberta(), 0);
}

TEST_F(CadastroPessoas, ControlesOcultosGuardamSeusValores) {
    banco.executar(
        "INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('MOTIVO DE BLOQUEIO', 'INADIMPLENTE')");
    const qint64 motivo = banco.valor("SELECT MAX(cod_tab) FROM tabela").toLongLong();
    // The block reason is passed through the extra-columns arguments of inserirCliente. The credit
    // limit of 0.29 is set afterwards with an UPDATE.
    const qint64 chave = inserirCliente("CLIENTE BLOQUEADO", "F", "111.444.777-35",
                                        "cod_tab_mot_blq", QString::number(motivo));
    banco.executar(
        QStringLiteral("UPDATE pessoa SET vlr_lim_cdt = 0.29 WHERE cod_pes = %1").arg(chave));
    abrirJanela();
    abrirCliente("CLIENTE BLOQUEADO");
    // Both controls are hidden (see TiposMascarasEListasFixas), yet they must still show the
    // stored values. Saving without touching them must write those values back unchanged, 0.29
    // coming back as "0.2900".
    EXPECT_DOUBLE_EQ(filho<TEditMoeda>("edtLimCred")->valor(), 0.29);
    EXPECT_EQ(filho<TComboLookup>("cbbMotBloq")->codigo(), motivo);
    clicar("btnGravar");
    ASSERT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
    EXPECT_EQ(coluna("CAST(vlr_lim_cdt AS VARCHAR(30))", chave).toString(),
              QStringLiteral("0.2900"));
    EXPECT_EQ(coluna("cod_tab_mot_blq", chave).toLongLong(), motivo);

    // Desbloquear clears the block reason, saved as null.
    abrirCliente("CLIENTE BLOQUEADO");
    // Desbloquear (cxButton2) is clicked directly. It is hidden, but the test expects the click to
    // clear the block reason, which is then saved as null.
    clicar("cxButton2");
    EXPECT_EQ(filho<TComboLookup>("cbbMotBloq")->currentIndex(), -1);
    clicar("btnGravar");
    EXPECT_TRUE(coluna("cod_tab_mot_blq", chave).isNull());
}

TEST_F(CadastroPessoas, ClienteSemBancoFicaSemSelecaoEGravaNulo) {
    const qint64 chave = inserirCliente("SEM BANCO");
    abrirJanela();
    // A previous client's bank must not stay selected.
    const qint64 outro = inserirCliente("COM BANCO", "F", "111.444.777-35", "cod_ban", "237");
    clicar("cxButton8");
    abrirCliente("COM BANCO");
    EXPECT_EQ(filho<TComboLookup>("cbbBanco")->codigo(), 237);
    // Opening a client with no bank right after one with bank 237 checks that the combo drops the
    // earlier selection instead of keeping it.
    abrirCliente("SEM BANCO");
    EXPECT_EQ(filho<TComboLookup>("cbbBanco")->currentIndex(), -1);
    clicar("btnGravar");
    ASSERT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
    EXPECT_TRUE(coluna("cod_ban", chave).isNull());
    EXPECT_EQ(coluna("cod_ban", outro).toLongLong(), 237);
}

TEST_F(CadastroPessoas, ClienteSemTipoDePessoaNaoApareceNaLista) {
    inserirCliente("COM TIPO");
    const qint64 sem = inserirCliente("SEM TIPO");
    // The type of person is set to null after the insert, because inserirCliente always fills it.
    banco.executar(
        QStringLiteral("UPDATE pessoa SET cod_tab_tip_pes = NULL WHERE cod_pes = %1").arg(sem));
    abrirJanela();
    EXPECT_EQ(nomesListados(), QStringList{"COM TIPO"});
}

TEST_F(CadastroPessoas, NovoLimpaTudo) {
    inserirCliente("CHEIO", "J", "11.222.333/0001-81", "cod_ban", "1");
    abrirJanela();
    // A client with a CNPJ and a bank is opened first, so every control holds a value before
    // Cancelar and Novo must clear them.
    abrirCliente("CHEIO");
    clicar("btnCancelar");
    clicar("btnNovo");
    for (const char* nome :
         {"cbbTipPes", "cbbTipMat", "cbbAtividade", "cbbUF", "cbbEstEnt", "cbbBanco", "cbbMotBloq"})
        EXPECT_EQ(filho<QComboBox>(nome)->currentIndex(), -1) << nome;
    for (const char* nome :
         {"edtNome", "edtApelido", "edtInscEst", "edtEndereco", "edtBairro", "edtCidade",
          "edtEndEnt", "edtBaiEnt", "edtCidadeEnt", "edtNumCta", "edtNumAga", "edtTitular"})
        EXPECT_TRUE(filho<QLineEdit>(nome)->text().isEmpty()) << nome;
    for (const char* nome : {"edtCpfCnpj", "edtCep", "edtCepEnt"})
        EXPECT_FALSE(filho<TMaskEdit>(nome)->temDigito()) << nome;
    EXPECT_TRUE(filho<TCheckBox>("cbAtivo")->isChecked());
    EXPECT_TRUE(filho<TEditData>("edtDatNascFund")->vazio());
    EXPECT_EQ(filho<TEditData>("edtDatCad")->data(), QDate::currentDate());
    EXPECT_EQ(filho<TEditMoeda>("edtLimCred")->valor(), 0.0);
    EXPECT_TRUE(filho<TMemo>("mmObsCliente")->texto().isEmpty());
    EXPECT_TRUE(filho<QWidget>("cbbTipPes")->hasFocus());
    EXPECT_TRUE(filho<QLabel>("lblCodigoPessoa")->isHidden());
}

TEST_F(CadastroPessoas, ChaveVoltaA1QuandoATabelaFicaVazia) {
    inserirCliente("A");
    inserirCliente("B");
    // The rows are removed but the table is not recreated. The test expects the first new client
    // to get key 1 all the same.
    banco.executar("DELETE FROM pessoa");
    abrirJanela();
    clicar("btnNovo");
    preencherValido();
    clicar("btnGravar");
    ASSERT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
    EXPECT_EQ(banco.valor("SELECT cod_pes FROM pessoa").toLongLong(), 1);

    // With clients in the table the counter is left alone.
    clicar("btnNovo");
    preencherValido(QStringLiteral("outro"));
    clicar("btnGravar");
    EXPECT_EQ(banco.valor("SELECT MAX(cod_pes) FROM pessoa").toLongLong(), 2);
}

// ---------------------------------------------------------------------------------------------
// List: search, list all, delete
// ---------------------------------------------------------------------------------------------

TEST_F(CadastroPessoas, PesquisarClienteEListarTodos) {
    inserirCliente("ANA");
    inserirCliente("BRUNO");
    inserirCliente("CARLA");
    abrirJanela();
    ASSERT_EQ(nomesListados().size(), 3);

    // Cancel in the search leaves the list as it was.
    {
        AoAbrirModal<TFrmPesquisaPessoas> cancelar([](TFrmPesquisaPessoas* d) {
            QTest::mouseClick(d->findChild<QPushButton*>("cxButton2"), Qt::LeftButton);
        });
        clicar("cxButton7");
        ASSERT_TRUE(cancelar.executou());
    }
    EXPECT_EQ(nomesListados(), QStringList({"ANA", "BRUNO", "CARLA"}));

    // OK narrows the list to the chosen client.
    escolherNaPesquisa("BRU");
    EXPECT_EQ(nomesListados(), QStringList{"BRUNO"});
    EXPECT_EQ(grade()->textoRodape(), QStringLiteral(" 0001"));

    clicar("cxButton8");
    EXPECT_EQ(nomesListados(), QStringList({"ANA", "BRUNO", "CARLA"}));

    // Showing the list tab again also brings every client back.
    escolherNaPesquisa("CAR");
    EXPECT_EQ(nomesListados(), QStringList{"CARLA"});
    abas()->setCurrentIndex(1);
    abas()->setCurrentIndex(0);
    EXPECT_EQ(nomesListados().size(), 3);
}

TEST_F(CadastroPessoas, ExcluirComMensagemSemPontoFinal) {
    const qint64 preso = inserirCliente("COM TELEFONE");
    inserirCliente("LIVRE");
    // The phone row points at COM TELEFONE, so deleting that client must fail with
    // textoFalhaExclusao.
    banco.executar(QStringLiteral("INSERT INTO telefone (num_tel, nom_ctt, cod_pes) VALUES "
                                  "('(11)91234-5678', 'ANA', %1)")
                       .arg(preso));
    abrirJanela();
    focarLinha("COM TELEFONE");
    // The row is focused first, then Novo and Excluir are pressed. The test expects Excluir to act
    // on the focused row.
    clicar("btnNovo");
    clicar("btnExcluir");
    // The first recorded text is the confirmation question. The error that follows is the only one
    // in erros().
    EXPECT_EQ(mensagens->textos().first(), QString::fromUtf8("Confirma a Exclusão?"));
    EXPECT_EQ(erros(), QStringList{textoFalhaExclusao});
    EXPECT_EQ(contar("pessoa"), 2);

    mensagens->limpar();
    clicar("btnCancelar");
    focarLinha("LIVRE");
    clicar("btnNovo");
    clicar("btnExcluir");
    EXPECT_TRUE(erros().isEmpty());
    EXPECT_EQ(nomesListados(), QStringList{"COM TELEFONE"});
    EXPECT_EQ(abas()->currentIndex(), 0);
}

TEST_F(CadastroPessoas, ExcelExportaTodosOsClientes) {
    inserirCliente("ANA");
    inserirCliente("BRUNO");
    // The workspace recorder is created before the window, and it collects the files the export
    // asks to open. The file it delivers is checked and then deleted, so no file is left behind.
    RoteiroAreaDeTrabalho area;
    abrirJanela();
    // Narrowed or not, the export takes every client and leaves the window alone.
    escolherNaPesquisa("ANA");
    clicar("btnExcel");
    EXPECT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
    ASSERT_EQ(area->arquivosAbertos().size(), 1);
    const QString entregue = area->arquivosAbertos()[0];
    EXPECT_TRUE(entregue.endsWith(QStringLiteral("MINHA PLANILHA.xlsx"))) << entregue.toStdString();
    EXPECT_TRUE(QFile::exists(entregue));
    // The export comes after a search narrowed the list to ANA, and the window's list must still
    // show only ANA.
    EXPECT_EQ(nomesListados(), QStringList{"ANA"});
    QFile::remove(entregue);
}

TEST_F(CadastroPessoas, FecharFechaAsConsultasDaJanela) {
    inserirCliente("ANA");
    abrirJanela();
    abrirCliente("ANA");
    // The web-contact and phone queries are open once a client is open. Sair must close them as
    // well as QryBuscaLocal.
    auto* web = janela->findChild<TConsultaLista*>("QryComWEB");
    auto* tel = janela->findChild<TConsultaLista*>("QryTel");
    ASSERT_TRUE(web && tel);
    EXPECT_TRUE(web->isOpen());
    EXPECT_TRUE(tel->isOpen());
    clicar("btnSair");
    EXPECT_FALSE(janela->isVisible());
    EXPECT_FALSE(web->isOpen());
    EXPECT_FALSE(tel->isOpen());
    EXPECT_FALSE(janela->findChild<TConsultaLista*>("QryBuscaLocal")->isOpen());
}

// ---------------------------------------------------------------------------------------------
// Phones and web contacts
// ---------------------------------------------------------------------------------------------

class ContatosPessoa : public CadastroPessoas {
protected:
    // Switches tab by widget name, using the names checked in JanelaAbasEBarra.
    void mostrarAba(const char* nome) { abas()->setCurrentWidget(filho<QWidget>(nome)); }
    QStringList linhas(const char* grade, const char* coluna) {
        QStringList l;
        // Like nomesListados, but for any grid and column, loading every row first.
        TConsultaLista* q = filho<TGradeDados>(grade)->consulta();
        q->buscarTodas();
        for (int i = 0; i < q->rowCount(); ++i)
            l << q->valor(i, QString::fromLatin1(coluna)).toString();
        return l;
    }
    void focarContato(const char* grade, int linha) {
        TabelaGrade* t = filho<TGradeDados>(grade)->tabela();
        // Contact grids are clicked on column 0, unlike the client list, whose column 0 is hidden.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualRect(t->model()->index(linha, 0)).center());
    }
    // Counts only the given client's rows, so another client's contacts do not affect the result.
    qint64 contarDe(const char* tabela, qint64 cliente) {
        return banco
            .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cod_pes = %2")
                       .arg(tabela)
                       .arg(cliente))
            .toLongLong();
    }
};

TEST_F(ContatosPessoa, AvisoEnquantoONovoNaoFoiSalvo) {
    inserirCliente("ANA");
    abrirJanela();
    const struct {
        const char* aba;
        const char* aviso;
        const char* painel;
    } abasContato[] = {{"TabComunicacaoWEB", "lblSalve01", "pnlComunicacaoWEB"},
                       {"TabTelefones", "lblSalve02", "pnlTelefones"}};

    // For a new, unsaved record each contact tab must show the "save first" label and hide its
    // panel. After an existing client is opened, the reverse must hold.
    clicar("btnNovo");
    for (const auto& a : abasContato) {
        mostrarAba(a.aba);
        EXPECT_TRUE(filho<QLabel>(a.aviso)->isVisible()) << a.aba;
        EXPECT_EQ(filho<QLabel>(a.aviso)->text(),
                  QString::fromUtf8("Salve os Dados Básicos Primeiro"));
        EXPECT_FALSE(filho<QWidget>(a.painel)->isVisible()) << a.aba;
    }
    clicar("btnCancelar");
    abrirCliente("ANA");
    for (const auto& a : abasContato) {
        mostrarAba(a.aba);
        EXPECT_FALSE(filho<QLabel>(a.aviso)->isVisible()) << a.aba;
        EXPECT_TRUE(filho<QWidget>(a.painel)->isVisible()) << a.aba;
    }
}

TEST_F(ContatosPessoa, ComunicacaoWebAdicionarERemover) {
    const qint64 ana = inserirCliente("ANA");
    const qint64 bia = inserirCliente("BIA");
    // BIA gets a site row. Opening BIA and then ANA checks that the grid follows the open client.
    banco.executar(QStringLiteral("INSERT INTO comunicacao (dsc_com, dsc_tip_com, cod_pes) VALUES "
                                  "('BIA.COM.BR', 'SITE', %1)")
                       .arg(bia));
    abrirJanela();
    abrirCliente("BIA");
    EXPECT_EQ(linhas("grdComunicacaoWEB", "dsc_com"), QStringList{"BIA.COM.BR"});
    abrirCliente("ANA");
    mostrarAba("TabComunicacaoWEB");
    EXPECT_TRUE(linhas("grdComunicacaoWEB", "dsc_com").isEmpty());

    // Remover on an empty list asks nothing.
    clicar("cxButton4");
    EXPECT_TRUE(mensagens->mostradas().isEmpty());

    // Checks, in order.
    digitar("edtDscCom", "ana@exemplo.com");
    clicar("cxButton3");
    EXPECT_EQ(erros(), QStringList{QString::fromUtf8("Informe o Tipo de Comunicação WEB")});
    apagar("edtDscCom");
    escolher("cbbTipCom", "E-MAIL");
    mensagens->limpar();
    clicar("cxButton3");
    EXPECT_EQ(erros(), QStringList{QString::fromUtf8("Informe o Campo Descrição")});
    EXPECT_EQ(contar("comunicacao"), 1);

    digitar("edtDscCom", "ana@exemplo.com");
    mensagens->limpar();
    clicar("cxButton3");
    EXPECT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
    EXPECT_EQ(contarDe("comunicacao", ana), 1);
    EXPECT_EQ(banco
                  .valor(QStringLiteral("SELECT dsc_com || '|' || dsc_tip_com FROM comunicacao "
                                        "WHERE cod_pes = %1")
                             .arg(ana))
                  .toString(),
              QStringLiteral("ANA@EXEMPLO.COM|E-MAIL"));
    EXPECT_EQ(linhas("grdComunicacaoWEB", "dsc_com"), QStringList{"ANA@EXEMPLO.COM"});
    EXPECT_EQ(filho<TGradeDados>("grdComunicacaoWEB")->textoRodape(), QStringLiteral(" 0001"));
    // After an add, the type and description are cleared and the focus returns to the type, ready
    // for the next entry.
    EXPECT_EQ(filho<TComboFixo>("cbbTipCom")->currentIndex(), -1);
    EXPECT_TRUE(filho<QLineEdit>("edtDscCom")->text().isEmpty());
    EXPECT_TRUE(filho<QWidget>("cbbTipCom")->hasFocus());

    // Remover: No keeps it, Yes deletes it.
    focarContato("grdComunicacaoWEB", 0);
    // The answer is set before each Remover click. "No" keeps ANA's row and "Yes" deletes it,
    // while BIA's row is left untouched.
    mensagens->responder(false);
    clicar("cxButton4");
    EXPECT_EQ(mensagens->ultima(), QString::fromUtf8("Confirma a Exclusão?"));
    EXPECT_EQ(contarDe("comunicacao", ana), 1);
    mensagens->responder(true);
    clicar("cxButton4");
    EXPECT_EQ(contarDe("comunicacao", ana), 0);
    EXPECT_TRUE(linhas("grdComunicacaoWEB", "dsc_com").isEmpty());
    EXPECT_EQ(contarDe("comunicacao", bia), 1);
}

TEST_F(ContatosPessoa, TelefonesAdicionarERemover) {
    const qint64 ana = inserirCliente("ANA");
    abrirJanela();
    abrirCliente("ANA");
    mostrarAba("TabTelefones");

    // Each step's action comes before its save, so the first, empty action makes the first save
    // fail on the missing phone type. Each later action clears one error and exposes the next.
    const std::vector<std::pair<std::function<void()>, QString>> passos = {
        {[] {}, "Informe o Tipo de Telefone"},
        {[&] { escolher("cbbTipTel", "CELULAR"); }, "Informe o Telefone"},
        {[&] { digitar("edtTelefone", "1199"); }, "Informe o Nome do Contato"},
    };
    for (const auto& [acao, mensagem] : passos) {
        acao();
        mensagens->limpar();
        clicar("cxButton5");
        EXPECT_EQ(erros(), QStringList{mensagem});
        EXPECT_EQ(contar("telefone"), 0);
    }
    // "1199" fills only the area code and two digits of "(##)#####-####", which is why the stored
    // number is "(11)99   -    " with its blanks.
    digitar("edtNomeCtt", "jose");
    mensagens->limpar();
    clicar("cxButton5");
    EXPECT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
    // A partly typed number is stored as displayed, blanks included.
    EXPECT_EQ(banco
                  .valor(QStringLiteral("SELECT num_tel || '|' || nom_ctt FROM telefone WHERE "
                                        "cod_pes = %1")
                             .arg(ana))
                  .toString(),
              QStringLiteral("(11)99   -    |JOSE"));
    EXPECT_EQ(filho<TComboFixo>("cbbTipTel")->currentIndex(), -1);
    EXPECT_FALSE(filho<TMaskEdit>("edtTelefone")->temDigito());
    EXPECT_TRUE(filho<QLineEdit>("edtNomeCtt")->text().isEmpty());

    escolher("cbbTipTel", "FAX");
    // Ten digits fill the first ten digit places of an eleven-digit mask, so the last place stays
    // blank: "(19)32345-678 ".
    digitar("edtTelefone", "1932345678");
    digitar("edtNomeCtt", "maria");
    clicar("cxButton5");
    EXPECT_EQ(linhas("grdTelefones", "num_tel"), QStringList({"(11)99   -    ", "(19)32345-678 "}));
    EXPECT_EQ(filho<TGradeDados>("grdTelefones")->textoRodape(), QStringLiteral(" 0002"));

    // Row 1 is the second phone, MARIA's. After the confirmation only JOSE's phone may remain.
    focarContato("grdTelefones", 1);
    mensagens->limpar();
    clicar("cxButton6");
    EXPECT_EQ(mensagens->textos(), QStringList{QString::fromUtf8("Confirma a Exclusão?")});
    EXPECT_EQ(linhas("grdTelefones", "nom_ctt"), QStringList{"JOSE"});
    EXPECT_EQ(contarDe("telefone", ana), 1);
}

TEST_F(ContatosPessoa, AdicionarSemClienteAbertoNaoGrava) {
    const qint64 ana = inserirCliente("ANA");
    abrirJanela();

    // Tries to add one web contact and one phone while no client is open. Both adds must be
    // refused with the same message and write nothing.
    const auto tentar = [&](const char* quando) {
        SCOPED_TRACE(quando);
        mostrarAba("TabComunicacaoWEB");
        escolher("cbbTipCom", "SITE");
        digitar("edtDscCom", "x.com");
        mensagens->limpar();
        clicar("cxButton3");
        EXPECT_EQ(erros(), QStringList{MensagemSemClienteAberto()});
        mostrarAba("TabTelefones");
        escolher("cbbTipTel", "CELULAR");
        digitar("edtTelefone", "11912345678");
        digitar("edtNomeCtt", "ana");
        mensagens->limpar();
        clicar("cxButton5");
        EXPECT_EQ(erros(), QStringList{MensagemSemClienteAberto()});
        EXPECT_EQ(contar("comunicacao"), 0);
        EXPECT_EQ(contar("telefone"), 0);
    };
    tentar("antes de abrir um cliente");

    abrirCliente("ANA");
    clicar("btnCancelar");
    // Cancelar leaves no client open, even though one had just been opened.
    tentar("depois de Cancelar");

    abrirCliente("ANA");
    mensagens->limpar();
    clicar("btnGravar");
    ASSERT_TRUE(erros().isEmpty()) << erros().join('|').toStdString();
    // After a successful save chaveAberta() is 0 (see InsereComTodasAsColunasEAtualiza), so adding
    // contacts must be refused here too.
    tentar("depois de gravar");
    EXPECT_EQ(contarDe("telefone", ana), 0);
}

} // namespace
