#include "BancoTeste.h"
#include "TConsultaLista.h"
#include "TGradeDados.h"

#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One database for the whole suite: every test reads its own rows (marked by a prefix).
class GradeDados : public ::testing::Test {
protected:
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
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }

    void SetUp() override {
        grade = std::make_unique<TGradeDados>();
        consulta = new TConsultaLista(grade.get());
        grade->definirConsulta(consulta);
        grade->resize(600, 300);
    }

    void abrir(const QString& sql) {
        consulta->setSQL(sql);
        consulta->open();
    }

    QString celula(int linha, int coluna) const {
        return grade->modelo()->index(linha, coluna).data().toString();
    }

    static inline BancoTeste* banco = nullptr;
    std::unique_ptr<TGradeDados> grade;
    TConsultaLista* consulta = nullptr;
};

const QString kLonga =
    QStringLiteral("SELECT * FROM tabela WHERE nom_tab = 'ZZ LISTA LONGA' ORDER BY dsc_tab");
const QString kGrupos =
    QStringLiteral("SELECT * FROM tabela WHERE nom_tab LIKE 'GRUPO %' ORDER BY nom_tab, dsc_tab");

} // namespace

TEST_F(GradeDados, OpensALongListWithoutReadingItAll) {
    grade->definirColunas({{QStringLiteral("dsc_tab"), QStringLiteral("Descrição"), 300, {}}},
                          QStringLiteral("cod_tab"));
    grade->definirRodapeContagem(QStringLiteral("dsc_tab"));
    abrir(kLonga);
    EXPECT_GT(grade->modelo()->rowCount(), 0);
    EXPECT_LT(grade->modelo()->rowCount(), 1000);
    EXPECT_TRUE(grade->modelo()->canFetchMore());
    EXPECT_EQ(grade->textoRodape(), QStringLiteral(" 1000"));
    EXPECT_EQ(grade->linhaFocada(), 0);
    EXPECT_EQ(celula(0, 0), QStringLiteral("VALOR 0000"));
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
    grade->tabela()->setCurrentIndex(grade->modelo()->index(3, 0));
    EXPECT_EQ(grade->chaveFocada(), 0);
}
