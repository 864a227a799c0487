// Lookup lists filled from a real database.
#include "BancoTeste.h"
#include "ImpressaoQt.h"
#include "TComboLookup.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ComboLookup : public ::testing::Test {
protected:
    // One database for the whole suite: CARGOS codes of one, four and five digits test the
    // padding, code 55 belongs to another type, and banks 100 and 1000 test the three-digit
    // padding.
    static void SetUpTestSuite() {
        banco = new BancoTeste;
        for (const char* sql :
             {"INSERT INTO tabela (cod_tab, nom_tab, dsc_tab) VALUES (7, 'CARGOS', 'CAIXA')",
              "INSERT INTO tabela (cod_tab, nom_tab, dsc_tab) VALUES (12345, 'CARGOS', 'VENDEDOR')",
              "INSERT INTO tabela (cod_tab, nom_tab, dsc_tab) VALUES (1234, 'CARGOS', 'GERENTE')",
              "INSERT INTO tabela (cod_tab, nom_tab, dsc_tab) VALUES (55, 'TIPO DE PESSOA', 'X')",
              "INSERT INTO banco (cod_ban, dsc_ban) VALUES (1000, 'BANCO MIL')",
              "INSERT INTO banco (cod_ban, dsc_ban) VALUES (100, 'BANCO CEM')"})
            banco->executar(QString::fromUtf8(sql));
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }

    // The entry texts in the order the combo holds them.
    QStringList entradas() const {
        QStringList r;
        for (int i = 0; i < combo.count(); ++i)
            r << combo.itemText(i);
        return r;
    }

    // Shared by every test of the suite; each test gets its own combo.
    static inline BancoTeste* banco = nullptr;
    TComboLookup combo;
};

} // namespace

// Entries are the code zero-padded to four digits, " - " and the description, ordered by
// description rather than code; ADMINISTRADOR is not inserted by this suite, so its code is read
// back from the database.
TEST_F(ComboLookup, EntriesArePaddedCodeDashDescriptionInQueryOrder) {
    combo.definirLookup(lookupTabela(QStringLiteral("CARGOS")));
    combo.preencherDoBanco(banco->dm().QryAux);
    const qint64 admin =
        banco->valor(QStringLiteral("SELECT cod_tab FROM tabela WHERE dsc_tab = 'ADMINISTRADOR'"))
            .toLongLong();
    EXPECT_EQ(entradas(),
              (QStringList{QStringLiteral("%1 - ADMINISTRADOR").arg(admin, 4, 10, QLatin1Char('0')),
                           QStringLiteral("0007 - CAIXA"), QStringLiteral("1234 - GERENTE"),
                           QStringLiteral("12345 - VENDEDOR")}));
    EXPECT_FALSE(combo.temSelecao()) << "filled lists start with no selection";
    EXPECT_TRUE(combo.valorCampo().isNull());
    EXPECT_EQ(combo.texto(), QString());
}

TEST_F(ComboLookup, EachEntryCarriesItsCodeEvenBeyondThePadding) {
    combo.definirLookup(lookupTabela(QStringLiteral("CARGOS")));
    combo.preencherDoBanco(banco->dm().QryAux);
    // "12345 - VENDEDOR" would read back as 1234 (GERENTE) from its first four characters.
    ASSERT_TRUE(combo.selecionarTexto(QStringLiteral("12345 - VENDEDOR")));
    EXPECT_EQ(combo.codigo(), 12345);
    EXPECT_EQ(combo.valorCampo(), QVariant(qint64(12345)));
    ASSERT_TRUE(combo.selecionarTexto(QStringLiteral("0007 - CAIXA")));
    EXPECT_EQ(combo.codigo(), 7);

    // Banks: three digits, and a bank of 1000 still reads back as 1000.
    TComboLookup bancos;
    bancos.definirLookup(lookupBancos());
    bancos.preencherDoBanco(banco->dm().QryAux);
    ASSERT_TRUE(bancos.selecionarTexto(QStringLiteral("100 - BANCO CEM")));
    EXPECT_EQ(bancos.codigo(), 100);
    ASSERT_TRUE(bancos.selecionarTexto(QStringLiteral("1000 - BANCO MIL")));
    EXPECT_EQ(bancos.codigo(), 1000);
    // Bank codes are padded to three digits: code 1 with "B" gives "001 - B".
    EXPECT_EQ(bancos.textoEntrada(1, QStringLiteral("B")), QStringLiteral("001 - B"));
}

// A stored code selects its entry by reading its row through the given query, which is closed
// afterwards.
TEST_F(ComboLookup, AStoredCodeSelectsTheEntryBuiltFromItsRow) {
    combo.definirLookup(lookupTabela(QStringLiteral("CARGOS")));
    combo.preencherDoBanco(banco->dm().QryAux);
    TQuery& q = banco->dm().QryDados;
    combo.selecionarDoBanco(q, qint64(12345));
    EXPECT_EQ(combo.texto(), QStringLiteral("12345 - VENDEDOR"));
    EXPECT_FALSE(q.isOpen());
    // A code of another type has a row but no entry here: no selection.
    combo.selecionarDoBanco(q, qint64(55));
    EXPECT_FALSE(combo.temSelecao());
    // Code 7 is selected first each time, so clearing by a NULL or an unknown code can be seen.
    combo.selecionarDoBanco(q, qint64(7));
    combo.selecionarDoBanco(q, QVariant());
    EXPECT_FALSE(combo.temSelecao()) << "a record without the code shows none";
    combo.selecionarDoBanco(q, qint64(7));
    combo.selecionarDoBanco(q, qint64(999999));
    EXPECT_FALSE(combo.temSelecao());

    // Filling again keeps the chosen value.
    combo.selecionarDoBanco(q, qint64(1234));
    // Refilling the list keeps the selected code.
    combo.preencherDoBanco(banco->dm().QryAux);
    EXPECT_EQ(combo.codigo(), 1234);
    combo.carregarCampo(qint64(7));
    EXPECT_EQ(combo.texto(), QStringLiteral("0007 - CAIXA"));
    combo.limparCampo();
    EXPECT_TRUE(combo.campoVazio());
}

// The combo sits in a shown, active window so the Escape key events reach it.
TEST_F(ComboLookup, EscapeClearsOnlyWhereAsked) {
    QWidget janela;
    auto* bancos = new TComboLookup(&janela);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    bancos->definirLookup(lookupBancos());
    bancos->preencherDoBanco(banco->dm().QryAux);
    bancos->setFocus();
    bancos->selecionarCodigo(100);
    // By default Escape keeps the selection; only with clearing on Escape switched on does it
    // empty the selection and make the value NULL.
    QTest::keyClick(bancos, Qt::Key_Escape);
    EXPECT_EQ(bancos->codigo(), 100);
    bancos->setLimparComEscape(true);
    QTest::keyClick(bancos, Qt::Key_Escape);
    EXPECT_FALSE(bancos->temSelecao());
    EXPECT_TRUE(bancos->valorCampo().isNull());
}
