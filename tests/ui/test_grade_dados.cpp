/*
 * Drives TGradeDados over a real database through a TConsultaLista: paging of long lists, group
 * captions, formats and the hidden key column, the footer count, incremental search, painting of
 * an empty list, double clicks and reopening. Each test gets a fresh grid bound to its own query,
 * while one database serves the whole suite and each test reads rows under its own nom_tab.
 * Columns, grouping, footer and search are set before a query is opened.
 */
#include "ApoioJanelas.h"
#include "BancoTeste.h"
#include "ImpressaoQt.h"
#include "TConsultaLista.h"
#include "TGradeDados.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One database for the whole suite: every test reads its own rows (marked by a prefix).
class GradeDados : public ::testing::Test {
protected:
    // The recursive query yields n from 0 to 999, giving descriptions "VALOR 0000" to "VALOR
    // 0999"; padding to four digits makes text order match numeric order.
    static void SetUpTestSuite() {
        banco = new BancoTeste;
        // 1000 values under "ZZ LISTA LONGA", codes given by the database.
        banco->executar(
            QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) "
                           "WITH RECURSIVE r (n) AS (SELECT 0 FROM rdb$database UNION ALL "
                           "SELECT n + 1 FROM r WHERE n < 999) "
                           "SELECT 'ZZ LISTA LONGA', 'VALOR ' || LPAD(n, 4, '0') FROM r"));
        banco->executar(
            QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('GRUPO B', 'BETA')"));
        banco->executar(
            QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('GRUPO A', 'ALFA')"));
        banco->executar(
            QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('GRUPO A', 'ALFAFA')"));
        banco->executar(
            QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('GRUPO C', 'GAMA')"));
        banco->executar(
            QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('ZZZ FIM', 'ÔMEGA')"));
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }

    // The query is a child of the grid, so it is deleted with the grid; the fixed size bounds how
    // many rows are visible and so how many the first page reads.
    void SetUp() override {
        grade = std::make_unique<TGradeDados>();
        consulta = new TConsultaLista(grade.get());
        grade->definirConsulta(consulta);
        grade->resize(600, 300);
    }

    // Reopening with the same SQL is how the tests refresh the list.
    void abrir(const QString& sql) {
        consulta->setSQL(sql);
        consulta->open();
    }

    // Reads the model's display text, so row numbers here count group captions.
    QString celula(int linha, int coluna) const {
        return grade->modelo()->index(linha, coluna).data().toString();
    }

    static inline BancoTeste* banco = nullptr;
    std::unique_ptr<TGradeDados> grade;
    TConsultaLista* consulta = nullptr;
};

const QString kLonga =
    QStringLiteral("SELECT * FROM tabela WHERE nom_tab = 'ZZ LISTA LONGA' ORDER BY dsc_tab");
// Ordered by type first so each group's rows are contiguous under one caption.
const QString kGrupos =
    QStringLiteral("SELECT * FROM tabela WHERE nom_tab LIKE 'GRUPO %' ORDER BY nom_tab, dsc_tab");

} // namespace

TEST_F(GradeDados, OpensALongListWithoutReadingItAll) {
    grade->definirColunas({{QStringLiteral("dsc_tab"), QStringLiteral("Descrição"), 300, {}}},
                          QStringLiteral("cod_tab"));
    grade->definirRodapeContagem(QStringLiteral("dsc_tab"));
    abrir(kLonga);
    // Only a first page is read: some rows, fewer than all 1000, with more to fetch.
    EXPECT_GT(grade->modelo()->rowCount(), 0);
    EXPECT_LT(grade->modelo()->rowCount(), 1000);
    EXPECT_TRUE(grade->modelo()->canFetchMore());
    EXPECT_EQ(grade->linhaFocada(), 0);
    EXPECT_EQ(celula(0, 0), QStringLiteral("VALOR 0000"));
    // The count of a list longer than its first page waits for the first rows to be painted.
    EXPECT_EQ(grade->textoRodape(), QString());
    // The footer is a space and the count padded to four digits; the count reaches 1000 while the
    // rows held stay fewer, so it is computed apart from the rows fetched.
    grade->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return grade->textoRodape() == QStringLiteral(" 1000"); }));
    EXPECT_LT(grade->modelo()->rowCount(), 1000);
}

TEST_F(GradeDados, GroupsRowsUnderCaptionsAllExpanded) {
    grade->definirColunas({{QStringLiteral("dsc_tab"), QStringLiteral("Descrição"), 300, {}}},
                          QStringLiteral("cod_tab"));
    grade->definirAgrupamento(QStringLiteral("nom_tab"), QStringLiteral("Tipo de Cadastro"));
    abrir(kGrupos);
    QStringList linhas;
    for (int i = 0; i < grade->modelo()->rowCount(); ++i)
        linhas << (grade->modelo()->ehGrupo(i) ? QStringLiteral("# ") : QString()) + celula(i, 0);
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("# Tipo de Cadastro: GRUPO A"), QStringLiteral("ALFA"),
                           QStringLiteral("ALFAFA"), QStringLiteral("# Tipo de Cadastro: GRUPO B"),
                           QStringLiteral("BETA"), QStringLiteral("# Tipo de Cadastro: GRUPO C"),
                           QStringLiteral("GAMA")}));
    // The first value, not its caption, is focused, so its key is at hand.
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(), QStringLiteral("ALFA"));
    EXPECT_EQ(grade->chaveFocada(),
              banco->valor(QStringLiteral("SELECT cod_tab FROM tabela WHERE dsc_tab = 'ALFA'"))
                  .toLongLong());
    // Row 3 is the GRUPO B caption, which has no key, so the focused key becomes 0.
    grade->tabela()->setCurrentIndex(grade->modelo()->index(3, 0));
    EXPECT_EQ(grade->chaveFocada(), 0);
}

namespace {

// Four rows mixing positive, negative and NULL amounts and NULL dates; cod 1 to 4 is the key.
const QString kValores = QStringLiteral(
    "SELECT 1 AS cod, CAST(1234.56 AS NUMERIC(18,4)) AS vlr, DATE '2024-03-05' AS dat, "
    "CAST('UM' AS VARCHAR(10)) AS nom FROM rdb$database UNION ALL "
    "SELECT 2, CAST(-0.5 AS NUMERIC(18,4)), NULL, 'DOIS' FROM rdb$database UNION ALL "
    "SELECT 3, NULL, DATE '2023-12-31', 'TRES' FROM rdb$database UNION ALL "
    "SELECT 4, CAST(1234567.891 AS NUMERIC(18,4)), NULL, 'QUATRO' FROM rdb$database");

// Data is given width 0; the amount format has a positive and a negative section separated by ';'.
QList<ColunaGrade> colunasValores() {
    return {
        {QStringLiteral("nom"), QStringLiteral("Nome"), 120, {}},
        {QStringLiteral("vlr"), QStringLiteral("Valor"), 110, QStringLiteral("R$ ,0.00;-R$ ,0.00")},
        {QStringLiteral("dat"), QStringLiteral("Data"), 0, {}}};
}

} // namespace

TEST_F(GradeDados, ShowsCaptionsWidthsFormatsAndHidesTheKey) {
    grade->definirColunas(colunasValores(), QStringLiteral("cod"));
    abrir(kValores);
    // Formatted amounts: 1234.56 gives "R$ 1.234,56", -0.5 gives "-R$ 0,50" and 1234567.891 gives
    // "R$ 1.234.567,89"; NULLs show as empty cells.
    const QStringList esperado[] = {
        {QStringLiteral("UM"), QStringLiteral("R$ 1.234,56"), QStringLiteral("05/03/2024")},
        {QStringLiteral("DOIS"), QStringLiteral("-R$ 0,50"), QString()},
        {QStringLiteral("TRES"), QString(), QStringLiteral("31/12/2023")},
        {QStringLiteral("QUATRO"), QStringLiteral("R$ 1.234.567,89"), QString()},
    };
    ASSERT_EQ(grade->modelo()->rowCount(), 4);
    for (int linha = 0; linha < 4; ++linha)
        for (int coluna = 0; coluna < 3; ++coluna)
            EXPECT_EQ(celula(linha, coluna), esperado[linha][coluna]) << linha << "," << coluna;

    QHeaderView* cabecalho = grade->tabela()->horizontalHeader();
    const QStringList titulos{QStringLiteral("Nome"), QStringLiteral("Valor"),
                              QStringLiteral("Data")};
    for (int coluna = 0; coluna < 3; ++coluna)
        EXPECT_EQ(grade->modelo()->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString(),
                  titulos[coluna]);
    EXPECT_EQ(cabecalho->sectionSize(0), 120);
    EXPECT_EQ(cabecalho->sectionSize(1), 110);
    // The key column is not among the defined columns, so it comes after them as column 3 and is
    // hidden.
    EXPECT_EQ(grade->modelo()->colunaChave(), 3);
    EXPECT_TRUE(grade->tabela()->isColumnHidden(3));
    EXPECT_FALSE(grade->tabela()->isColumnHidden(0));
    // Amounts line up on the right.
    EXPECT_EQ(grade->modelo()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);

    // Read-only, vertical scrolling only, columns fixed where the designer put them.
    EXPECT_EQ(grade->tabela()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(grade->modelo()->flags(grade->modelo()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(grade->tabela()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(cabecalho->sectionsMovable());
    EXPECT_EQ(cabecalho->sectionResizeMode(0), QHeaderView::Fixed);

    // Every reopening puts the focus back on the first row and keeps the key hidden.
    grade->focarLinha(2);
    EXPECT_EQ(grade->chaveFocada(), 3);
    EXPECT_EQ(grade->valorFocado(QStringLiteral("nom")).toString(), QStringLiteral("TRES"));
    abrir(kValores);
    EXPECT_EQ(grade->chaveFocada(), 1);
    EXPECT_TRUE(grade->tabela()->isColumnHidden(3));
}

TEST_F(GradeDados, FooterCountsEveryRowUnderItsColumn) {
    grade->definirColunas(colunasValores(), QStringLiteral("cod"));
    grade->definirRodapeContagem(QStringLiteral("vlr"));
    grade->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grade.get()));
    // Before any query is open the footer already shows a zero count.
    EXPECT_EQ(grade->textoRodape(), QStringLiteral(" 0000"));
    abrir(kValores);
    EXPECT_EQ(grade->textoRodape(), QStringLiteral(" 0004"));

    // Under the "Valor" column, which starts where "Nome" (120 px) ends.
    const auto* rotulo = grade->findChild<QLabel*>(QStringLiteral("lblRodape"));
    ASSERT_NE(rotulo, nullptr);
    // Column "Valor" starts 120 px into the viewport, where "Nome" ends; the label must start
    // within 4 px of that point in the grid's coordinates.
    const int inicioColuna = grade->tabela()->viewport()->mapTo(grade.get(), QPoint(120, 0)).x();
    EXPECT_NEAR(rotulo->mapTo(grade.get(), QPoint(0, 0)).x(), inicioColuna, 4);
    EXPECT_TRUE(rotulo->isVisible());

    // A parameterised list counts with its parameters.
    consulta->setSQL(QStringLiteral("SELECT * FROM tabela WHERE nom_tab = :nom_tab"));
    // The count query is run with the list's bound parameter: GRUPO A has two rows (ALFA and
    // ALFAFA), and closing brings the footer back to zero.
    consulta->setText(QStringLiteral("nom_tab"), QStringLiteral("GRUPO A"));
    consulta->open();
    EXPECT_EQ(grade->textoRodape(), QStringLiteral(" 0002"));
    consulta->close();
    EXPECT_EQ(grade->textoRodape(), QStringLiteral(" 0000"));
}

TEST_F(GradeDados, LongListFetchesRowsAsTheyScrollIntoView) {
    grade->definirColunas({{QStringLiteral("dsc_tab"), QStringLiteral("Descrição"), 300, {}}},
                          QStringLiteral("cod_tab"));
    grade->definirRodapeContagem(QStringLiteral("dsc_tab"));
    grade->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grade.get()));
    abrir(kLonga);
    const int lidas = grade->modelo()->rowCount();
    ASSERT_LT(lidas, 1000);
    QScrollBar* barra = grade->tabela()->verticalScrollBar();
    // Scrolling to the bottom fetches more rows but still not all 1000.
    barra->setValue(barra->maximum());
    QCoreApplication::processEvents();
    EXPECT_GT(grade->modelo()->rowCount(), lidas);
    EXPECT_LT(grade->modelo()->rowCount(), 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grade->textoRodape() == QStringLiteral(" 1000"); }));
    // A row far down is reached by reading up to it.
    ASSERT_TRUE(grade->focarLinha(900));
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
              QStringLiteral("VALOR 0900"));
}

TEST_F(GradeDados, TypingSearchesTheNamedColumnReadingFurtherRows) {
    grade->definirColunas({{QStringLiteral("nom_tab"), QStringLiteral("Tipo"), 150, {}},
                           {QStringLiteral("dsc_tab"), QStringLiteral("Descrição"), 300, {}}},
                          QStringLiteral("cod_tab"));
    grade->definirBuscaIncremental(QStringLiteral("dsc_tab"));
    grade->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grade.get()));
    abrir(kLonga);
    TabelaGrade* tabela = grade->tabela();
    tabela->setFocus();

    // The search is a case-insensitive prefix match on dsc_tab: "valor 09" first matches VALOR
    // 0900, and the added "5" moves on to VALOR 0950.
    QTest::keyClicks(tabela, QStringLiteral("valor 09"));
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
              QStringLiteral("VALOR 0900"));
    EXPECT_EQ(tabela->textoBusca(), QStringLiteral("valor 09"));
    QTest::keyClicks(tabela, QStringLiteral("5"));
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
              QStringLiteral("VALOR 0950"));
    // A character that matches nothing is not taken and the focus stays.
    QTest::keyClicks(tabela, QStringLiteral("X"));
    EXPECT_EQ(tabela->textoBusca(), QStringLiteral("valor 095"));
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
              QStringLiteral("VALOR 0950"));
    // Backspace shortens the search; a moving key starts a new one.
    QTest::keyClick(tabela, Qt::Key_Backspace);
    EXPECT_EQ(tabela->textoBusca(), QStringLiteral("valor 09"));
    // A moving key ends the search and moves from the found row, so Down goes from 0950 to 0951.
    QTest::keyClick(tabela, Qt::Key_Down);
    EXPECT_EQ(tabela->textoBusca(), QString());
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
              QStringLiteral("VALOR 0951"));
    // From the focused row on, then again from the top.
    QTest::keyClicks(tabela, QStringLiteral("VALOR 001"));
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
              QStringLiteral("VALOR 0010"));
    // Another column's text is not searched ("ZZ" is the type column).
    QTest::keyClick(tabela, Qt::Key_Escape);
    // "ZZ" only appears in the type column, so it is refused and the search stays empty.
    QTest::keyClicks(tabela, QStringLiteral("ZZ"));
    EXPECT_EQ(tabela->textoBusca(), QString());
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
              QStringLiteral("VALOR 0010"));
    // Reopening forgets the search.
    QTest::keyClicks(tabela, QStringLiteral("V"));
    abrir(kLonga);
    EXPECT_EQ(tabela->textoBusca(), QString());
}

TEST_F(GradeDados, TypingDoesNothingWithoutASearchColumnAndSkipsGroupCaptions) {
    grade->definirColunas({{QStringLiteral("dsc_tab"), QStringLiteral("Descrição"), 300, {}}},
                          QStringLiteral("cod_tab"));
    grade->definirAgrupamento(QStringLiteral("nom_tab"), QStringLiteral("Tipo de Cadastro"));
    grade->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grade.get()));
    abrir(kGrupos);
    TabelaGrade* tabela = grade->tabela();
    tabela->setFocus();
    // With no search column typing moves nothing; the focus stays on the first value, ALFA.
    QTest::keyClicks(tabela, QStringLiteral("G"));
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(), QStringLiteral("ALFA"));

    grade->definirBuscaIncremental(QStringLiteral("dsc_tab"));
    // Once enabled, captions are skipped: "g" matches GAMA case-insensitively.
    QTest::keyClicks(tabela, QStringLiteral("T")); // only captions start with "Tipo"
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(), QStringLiteral("ALFA"));
    QTest::keyClicks(tabela, QStringLiteral("g"));
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(), QStringLiteral("GAMA"));
}

TEST_F(GradeDados, EmptyListPaintsItsTextAndCountsZero) {
    grade->definirColunas({{QStringLiteral("dsc_tab"), QStringLiteral("Descrição"), 300, {}}},
                          QStringLiteral("cod_tab"));
    grade->definirRodapeContagem(QStringLiteral("dsc_tab"));
    grade->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grade.get()));
    // Counts pixels in the top 40 rows that differ from the bottom-right pixel, taken as the
    // background; any difference means the empty-list text was drawn.
    const auto pintado = [&] {
        const QImage imagem = grade->tabela()->viewport()->grab().toImage();
        const QRgb fundo = imagem.pixel(imagem.width() - 2, imagem.height() - 2);
        int diferentes = 0;
        for (int y = 0; y < 40 && y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                diferentes += imagem.pixel(x, y) != fundo;
        return diferentes;
    };
    abrir(QStringLiteral("SELECT * FROM tabela WHERE nom_tab = 'NENHUM'"));
    EXPECT_TRUE(grade->exibeTextoVazio());
    EXPECT_EQ(grade->textoRodape(), QStringLiteral(" 0000"));
    EXPECT_EQ(grade->chaveFocada(), 0);
    // An empty list has no focused row (-1) and no key (0).
    EXPECT_EQ(grade->linhaFocada(), -1);
    EXPECT_GT(pintado(), 0);
    EXPECT_EQ(TGradeDados::textoSemDados(), QStringLiteral("Sem dados para Exibir"));

    abrir(kGrupos);
    EXPECT_FALSE(grade->exibeTextoVazio());
}

TEST_F(GradeDados, DoubleClickEmitsWithTheClickedRowFocused) {
    grade->definirColunas(colunasValores(), QStringLiteral("cod"));
    grade->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grade.get()));
    abrir(kValores);
    QSignalSpy cliques(grade.get(), &TGradeDados::duploClique);
    TabelaGrade* tabela = grade->tabela();
    // The double click lands on the centre of row 2, so the signal comes with key 3 focused.
    const QRect linha = tabela->visualRect(grade->modelo()->index(2, 0));
    QTest::mouseDClick(tabela->viewport(), Qt::LeftButton, {}, linha.center());
    EXPECT_EQ(cliques.count(), 1);
    EXPECT_EQ(grade->chaveFocada(), 3);

    // On an empty list the click still reaches the window, which finds no key.
    abrir(QStringLiteral("SELECT 1 AS cod, 'X' AS nom, 0 AS vlr, NULL AS dat "
                         "FROM rdb$database WHERE 1 = 0"));
    // On an empty list the double click still emits, with key 0 focused.
    QTest::mouseDClick(tabela->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(cliques.count(), 2);
    EXPECT_EQ(grade->chaveFocada(), 0);
}

TEST_F(GradeDados, ReopeningShowsWhatWasWrittenMeanwhile) {
    grade->definirColunas({{QStringLiteral("dsc_tab"), QStringLiteral("Descrição"), 300, {}}},
                          QStringLiteral("cod_tab"));
    grade->definirRodapeContagem(QStringLiteral("dsc_tab"));
    const QString sql =
        QStringLiteral("SELECT * FROM tabela WHERE nom_tab = 'RELEITURA' ORDER BY dsc_tab");
    abrir(sql);
    EXPECT_EQ(grade->textoRodape(), QStringLiteral(" 0000"));
    // Written through the shared query while the list's cursor is still open.
    TQuery& q = banco->dm().QryDados;
    q.setSQL(QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES (:nom_tab, :dsc_tab)"));
    q.setText(QStringLiteral("nom_tab"), QStringLiteral("RELEITURA"));
    q.setText(QStringLiteral("dsc_tab"), QStringLiteral("NOVO"));
    q.execSQL();
    q.close();
    abrir(sql);
    EXPECT_EQ(grade->textoRodape(), QStringLiteral(" 0001"));
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(), QStringLiteral("NOVO"));

    q.setSQL(QStringLiteral("DELETE FROM tabela WHERE cod_tab =:cod_tab"));
    // The focused key picks the row to delete; reopening then shows the empty-list text.
    q.setInteger(QStringLiteral("cod_tab"), grade->chaveFocada());
    q.execSQL();
    q.close();
    abrir(sql);
    EXPECT_TRUE(grade->exibeTextoVazio());
}

TEST_F(GradeDados, GroupsStayRightAcrossRowsReadLater) {
    grade->definirColunas({{QStringLiteral("dsc_tab"), QStringLiteral("Descrição"), 300, {}},
                           {QStringLiteral("cod_tab"), QStringLiteral("Código"), 60, {}}},
                          QStringLiteral("cod_tab"));
    grade->definirAgrupamento(QStringLiteral("nom_tab"), QStringLiteral("Tipo"));
    abrir(QStringLiteral("SELECT * FROM tabela WHERE nom_tab IN ('GRUPO A', 'ZZ LISTA LONGA', "
                         "'ZZZ FIM') ORDER BY nom_tab, dsc_tab"));
    ModeloGrade* m = grade->modelo();
    // Every row is fetched so captions can be checked across later pages.
    ASSERT_TRUE(m->canFetchMore());
    while (m->canFetchMore())
        m->fetchMore();
    // 3 captions + 2 + 1000 + 1 values.
    ASSERT_EQ(m->rowCount(), 1006);
    // Captions fall at 0, at 3 after the two GRUPO A values, and at 1004 after the 1000 long-list
    // values at 4 to 1003.
    const std::pair<int, QString> captions[] = {{0, QStringLiteral("Tipo: GRUPO A")},
                                                {3, QStringLiteral("Tipo: ZZ LISTA LONGA")},
                                                {1004, QStringLiteral("Tipo: ZZZ FIM")}};
    int vistas = 0;
    for (int linha = 0; linha < m->rowCount(); ++linha) {
        if (!m->ehGrupo(linha)) {
            // For every value row, mapping to the query's row and back must give the same model
            // row.
            const int fonte = m->linhaFonte(linha);
            EXPECT_EQ(m->linhaDaFonte(fonte), linha);
            continue;
        }
        ASSERT_LT(vistas, 3);
        EXPECT_EQ(linha, captions[vistas].first);
        EXPECT_EQ(celula(linha, 0), captions[vistas].second);
        // Each caption spans both defined columns.
        EXPECT_EQ(grade->tabela()->columnSpan(linha, 0), 2) << linha;
        ++vistas;
    }
    EXPECT_EQ(vistas, 3);
    EXPECT_EQ(celula(1003, 0), QStringLiteral("VALOR 0999"));
    EXPECT_EQ(celula(1005, 0), QStringLiteral("ÔMEGA"));
    // focarLinha takes a query row without captions: row 1002 is past 2 GRUPO A rows and 1000
    // long-list rows, so it is ÔMEGA, shown at model row 1005.
    ASSERT_TRUE(grade->focarLinha(1002));
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(), QStringLiteral("ÔMEGA"));
}

// 300 BENTO names sort before the three accented ones, which therefore sit at list positions 300,
// 301 and 302.
TEST_F(GradeDados, SearchFarDownAsksTheDatabaseAndReadsOnlyAWindow) {
    // 300 plain names and, after them in the list's order, names written with accents.
    banco->executar(QStringLiteral(
        "INSERT INTO tabela (nom_tab, dsc_tab) WITH RECURSIVE r (n) AS (SELECT 0 FROM "
        "rdb$database UNION ALL SELECT n + 1 FROM r WHERE n < 299) "
        "SELECT 'ACENTOS', 'BENTO ' || LPAD(n, 3, '0') FROM r"));
    for (const char* nome : {"CONCEIÇÃO APARECIDA", "JOÃO DA SILVA", "MARIA CONCEIÇÃO"})
        banco->executar(
            QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('ACENTOS', '%1')")
                .arg(QString::fromUtf8(nome)));
    grade->definirColunas({{QStringLiteral("dsc_tab"), QStringLiteral("Descrição"), 300, {}}},
                          QStringLiteral("cod_tab"));
    grade->definirBuscaIncremental(QStringLiteral("dsc_tab"));
    grade->definirRodapeContagem(QStringLiteral("dsc_tab"));
    grade->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grade.get()));
    abrir(QStringLiteral("SELECT * FROM tabela WHERE nom_tab = 'ACENTOS' ORDER BY dsc_tab"));
    TabelaGrade* tabela = grade->tabela();
    tabela->setFocus();

    // Accents and case aside, as the operator types them.
    const std::pair<const char*, const char*> casos[] = {
        {"conceicao", "CONCEIÇÃO APARECIDA"},
        {"JOAO", "JOÃO DA SILVA"},
        {"joão da", "JOÃO DA SILVA"},
        {"Maria Conceicao", "MARIA CONCEIÇÃO"},
        {"bento 2", "BENTO 200"},
    };
    // Escape ends the previous search so each case starts afresh; matching ignores accents and
    // case.
    for (const auto& [digitado, achado] : casos) {
        QTest::keyClick(tabela, Qt::Key_Escape);
        teclar(tabela, QString::fromUtf8(digitado));
        EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
                  QString::fromUtf8(achado))
            << digitado;
        EXPECT_EQ(tabela->textoBusca(), QString::fromUtf8(digitado));
        // Only a window of the list is held, never the rows up to the one found.
        EXPECT_LT(consulta->rowCount(), 250) << digitado;
    }
    // The footer counts 300 + 3 = 303 rows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grade->textoRodape() == QStringLiteral(" 0303"); }));

    // From a row found far down, the rows before it come back as the operator goes up.
    QTest::keyClick(tabela, Qt::Key_Escape);
    QTest::keyClicks(tabela, QStringLiteral("joao"));
    // The window no longer starts at the first row, so going up must read earlier rows.
    ASSERT_FALSE(consulta->noInicio());
    // From position 301, 260 steps up reach position 41, which is BENTO 041.
    for (int i = 0; i < 260; ++i)
        QTest::keyClick(tabela, Qt::Key_Up);
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
              QStringLiteral("BENTO 041"));
    // Ctrl+Home and Ctrl+End reach the ends of the list.
    QTest::keyClick(tabela, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
              QString::fromUtf8("MARIA CONCEIÇÃO"));
    QTest::keyClick(tabela, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
              QStringLiteral("BENTO 000"));
    // A text nobody's name starts with moves nothing.
    QTest::keyClicks(tabela, QStringLiteral("X"));
    EXPECT_EQ(tabela->textoBusca(), QString());
    EXPECT_EQ(grade->valorFocado(QStringLiteral("dsc_tab")).toString(),
              QStringLiteral("BENTO 000"));
}

// 250 rows: every fifth description is NULL (50 rows) and the rest repeat seven values, so paging
// must neither skip nor repeat rows among NULLs and ties.
TEST_F(GradeDados, PagesKeepEveryRowOnceWhenTheOrderHasNullsAndTies) {
    // 250 rows: a null description for every fifth, the same description for many.
    banco->executar(QStringLiteral(
        "INSERT INTO tabela (nom_tab, dsc_tab) WITH RECURSIVE r (n) AS (SELECT 0 FROM "
        "rdb$database UNION ALL SELECT n + 1 FROM r WHERE n < 249) "
        "SELECT 'NULOS', IIF(MOD(n, 5) = 0, NULL, 'D' || MOD(n, 7)) FROM r"));
    grade->definirColunas({{QStringLiteral("dsc_tab"), QStringLiteral("Descrição"), 300, {}}},
                          QStringLiteral("cod_tab"));
    for (const char* ordem : {"dsc_tab", "dsc_tab DESC"}) {
        abrir(QStringLiteral("SELECT * FROM tabela WHERE nom_tab = 'NULOS' ORDER BY %1")
                  .arg(QLatin1String(ordem)));
        // Reading forward to the end, the 250 codes read must all differ.
        consulta->buscarTodas();
        QList<qint64> lidas;
        for (int i = 0; i < consulta->rowCount(); ++i)
            lidas << consulta->valor(i, QStringLiteral("cod_tab")).toLongLong();
        EXPECT_EQ(lidas.size(), 250) << ordem;
        EXPECT_EQ(QSet<qint64>(lidas.begin(), lidas.end()).size(), 250) << ordem;
        // Read back from the end, the same rows in the same order.
        consulta->ancorarNoFim();
        while (consulta->podeBuscarAntes())
            consulta->buscarAntes();
        QList<qint64> deTras;
        for (int i = 0; i < consulta->rowCount(); ++i)
            deTras << consulta->valor(i, QStringLiteral("cod_tab")).toLongLong();
        EXPECT_EQ(deTras, lidas) << ordem;
    }
}
