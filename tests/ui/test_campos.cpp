// Data-entry widgets driven by real key and focus events.
#include "ApoioJanelas.h"
#include "RealceFoco.h"
#include "TCheckBox.h"
#include "TComboFixo.h"
#include "TEditData.h"
#include "TEditMaiusculo.h"
#include "TEditNumerico.h"
#include "TMaskEdit.h"
#include "TMemo.h"
#include "TRadioGroup.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown, active window holding the widget under test, so that focus events really happen.
template <typename W> class Janela {
public:
    Janela() : campo(new W(&janela)), vizinho(new QLineEdit(&janela)) {
        auto* layout = new QHBoxLayout(&janela);
        layout->addWidget(campo);
        layout->addWidget(vizinho);
        janela.show();
        QApplication::setActiveWindow(&janela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    // Focus on the field with the cursor at the start, as when the operator tabs into it.
    void entrar() {
        campo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    void sair() {
        vizinho->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    QWidget janela;
    W* campo;
    QLineEdit* vizinho;
};

// ---------------------------------------------------------------------------------------
// Masked edit

struct CasoMascara {
    const char* mascara;
    const char* vazio;
    const char* digitos;
    const char* completo;
    const char* parcial; // the first two digits typed
};

class MascaraTest : public ::testing::TestWithParam<CasoMascara> {};

TEST_P(MascaraTest, StoresTheDisplayedTextWithBlanks) {
    const CasoMascara caso = GetParam();
    Janela<TMaskEdit> j;
    TMaskEdit* e = j.campo;
    e->setMascara(QString::fromUtf8(caso.mascara));

    EXPECT_EQ(e->texto(), QString::fromUtf8(caso.vazio));
    EXPECT_EQ(e->textoVazio(), QString::fromUtf8(caso.vazio));
    EXPECT_EQ(e->valorCampo().toString(), QString::fromUtf8(caso.vazio));
    EXPECT_FALSE(e->temDigito());
    EXPECT_TRUE(e->campoVazio());

    j.entrar();
    e->home(false);
    QTest::keyClicks(e, QString::fromUtf8(caso.digitos).left(2));
    EXPECT_EQ(e->texto(), QString::fromUtf8(caso.parcial));
    EXPECT_TRUE(e->temDigito());
    EXPECT_FALSE(e->campoVazio());

    e->clear();
    e->home(false);
    QTest::keyClicks(e, QStringLiteral("ab") + QString::fromUtf8(caso.digitos) + "99");
    EXPECT_EQ(e->texto(), QString::fromUtf8(caso.completo)) << "letters and extra digits refused";
    j.sair();
    EXPECT_EQ(e->valorCampo().toString(), QString::fromUtf8(caso.completo));

    // What was stored comes back as it was, blanks included.
    e->carregarCampo(QString::fromUtf8(caso.vazio));
    EXPECT_EQ(e->texto(), QString::fromUtf8(caso.vazio));
    EXPECT_FALSE(e->temDigito());
    e->carregarCampo(QString::fromUtf8(caso.completo));
    EXPECT_EQ(e->texto(), QString::fromUtf8(caso.completo));
    e->limparCampo();
    EXPECT_EQ(e->texto(), QString::fromUtf8(caso.vazio));
}

INSTANTIATE_TEST_SUITE_P(
    Mascaras, MascaraTest,
    ::testing::Values(CasoMascara{"###.###.###-##", "   .   .   -  ", "11144477735",
                                  "111.444.777-35", "11 .   .   -  "},
                      CasoMascara{"##.###.###/####-##", "  .   .   /    -  ", "11222333000181",
                                  "11.222.333/0001-81", "11.   .   /    -  "},
                      CasoMascara{"##.###-###", "  .   -   ", "01310100", "01.310-100",
                                  "01.   -   "},
                      CasoMascara{"(##)####-####", "(  )    -    ", "1133334444", "(11)3333-4444",
                                  "(11)    -    "},
                      CasoMascara{"(##)#####-####", "(  )     -    ", "11999998888",
                                  "(11)99999-8888", "(11)     -    "}));

TEST(MascaraEdicao, ChangingTheMaskEmptiesTheField) {
    TMaskEdit e;
    e.setMascara(QStringLiteral("###.###.###-##"));
    e.carregarCampo(QStringLiteral("111.444.777-35"));
    e.setMascara(QStringLiteral("##.###.###/####-##"));
    EXPECT_EQ(e.texto(), QStringLiteral("  .   .   /    -  "));
}

// ---------------------------------------------------------------------------------------
// Upper-case edit

TEST(EditMaiusculo, TypedAndPastedTextTurnsUpperCaseWithinItsLength) {
    Janela<TEditMaiusculo> j;
    TEditMaiusculo* e = j.campo;
    e->setMaxLength(12);
    j.entrar();
    teclar(e, QStringLiteral("joão da silva"));
    EXPECT_EQ(e->text(), QStringLiteral("JOÃO DA SILV"));

    e->clear();
    QApplication::clipboard()->setText(QStringLiteral("ação çé"));
    e->paste();
    EXPECT_EQ(e->text(), QStringLiteral("AÇÃO ÇÉ"));
    EXPECT_EQ(e->valorCampo().toString(), QStringLiteral("AÇÃO ÇÉ"));

    e->carregarCampo(QStringLiteral("rua são joão"));
    EXPECT_EQ(e->text(), QStringLiteral("RUA SÃO JOÃO"));

    // Blanks are text: only "" is empty.
    e->setText(QStringLiteral("  "));
    EXPECT_FALSE(e->campoVazio());
    e->limparCampo();
    EXPECT_TRUE(e->campoVazio());
    EXPECT_FALSE(e->valorCampo().isNull()) << "an empty text is \"\", not NULL";
}

// ---------------------------------------------------------------------------------------
// Currency and numeric edits

TEST(EditMoeda, ShowsReaisTheBrazilianWayAndEditsThePlainNumber) {
    Janela<TEditMoeda> j;
    TEditMoeda* e = j.campo;
    j.sair();
    e->definirValor(1234.5);
    EXPECT_EQ(e->text(), QStringLiteral("1.234,50"));
    j.entrar();
    EXPECT_EQ(e->text(), QStringLiteral("1234,50"));

    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("x98765.4321"));
    EXPECT_EQ(e->text(), QStringLiteral("98765,43")) << "'.' gives the comma; two places only";
    EXPECT_DOUBLE_EQ(e->valor(), 98765.43);
    j.sair();
    EXPECT_EQ(e->text(), QStringLiteral("98.765,43"));
    EXPECT_DOUBLE_EQ(e->valorCampo().toDouble(), 98765.43);

    e->definirValor(-1234567.891);
    EXPECT_EQ(e->text(), QStringLiteral("-1.234.567,89"));
}

TEST(EditMoeda, AnEmptiedFieldCountsZero) {
    Janela<TEditMoeda> j;
    TEditMoeda* e = j.campo;
    e->definirValor(10);
    j.entrar();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    j.sair();
    EXPECT_TRUE(e->vazio());
    EXPECT_DOUBLE_EQ(e->valor(), 0.0);
    ASSERT_FALSE(e->valorCampo().isNull());
    EXPECT_DOUBLE_EQ(e->valorCampo().toDouble(), 0.0);
    e->carregarCampo(QVariant());
    EXPECT_DOUBLE_EQ(e->valorCampo().toDouble(), 0.0);
}

TEST(EditNumerico, EmptyIsNullUnlessToldAndEscapeEmptiesWhereAsked) {
    Janela<TEditNumerico> j;
    TEditNumerico* e = j.campo;
    e->setCasasDecimais(0);
    j.entrar();
    QTest::keyClicks(e, QStringLiteral("12,5"));
    EXPECT_EQ(e->text(), QStringLiteral("125")) << "no comma without decimal places";
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(e->text(), QStringLiteral("125")) << "Escape is not a clear key by default";
    e->setLimparComEscape(true);
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_TRUE(e->vazio());
    EXPECT_TRUE(e->valorCampo().isNull());
    e->setVazioValeZero(true);
    EXPECT_EQ(e->valorCampo(), QVariant(0.0));
}

// ---------------------------------------------------------------------------------------
// Date edit

TEST(EditData, TypedDateAndEmptyMeaningNoDate) {
    Janela<TEditData> j;
    TEditData* e = j.campo;
    EXPECT_TRUE(e->vazio());
    EXPECT_TRUE(e->valorCampo().isNull());
    j.entrar();
    e->home(false);
    QTest::keyClicks(e, QStringLiteral("29022024"));
    j.sair();
    EXPECT_EQ(e->data(), QDate(2024, 2, 29));
    EXPECT_EQ(e->texto(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(e->valorCampo(), QVariant(QDate(2024, 2, 29)));

    // Emptied by the operator: no date, NULL for the database.
    j.entrar();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    j.sair();
    EXPECT_TRUE(e->vazio());
    EXPECT_FALSE(e->incompleta());
    EXPECT_TRUE(e->valorCampo().isNull());
    EXPECT_FALSE(e->valorCampo().isValid() && !e->valorCampo().isNull());

    e->carregarCampo(QDateTime(QDate(2020, 1, 31), QTime(0, 0)));
    EXPECT_EQ(e->texto(), QStringLiteral("31/01/2020"));
    e->carregarCampo(QVariant());
    EXPECT_TRUE(e->vazio());
}

struct CasoDataInvalida {
    const char* digitado;
    const char* mostrado; // what the field holds right after typing
};

class DataInvalidaTest : public ::testing::TestWithParam<CasoDataInvalida> {};

TEST_P(DataInvalidaTest, IsRefusedWhereTypedAndTheLastDateComesBack) {
    Janela<TEditData> j;
    TEditData* e = j.campo;
    e->definirData(QDate(2021, 5, 10));
    j.entrar();
    e->selectAll(); // typing replaces the whole date
    QTest::keyClicks(e, QString::fromUtf8(GetParam().digitado));
    EXPECT_EQ(e->displayText(), QString::fromUtf8(GetParam().mostrado));
    EXPECT_FALSE(e->data().isValid());
    EXPECT_TRUE(e->incompleta());
    j.sair();
    EXPECT_EQ(e->data(), QDate(2021, 5, 10));
}

INSTANTIATE_TEST_SUITE_P(Datas, DataInvalidaTest,
                         ::testing::Values(CasoDataInvalida{"31022021", "31/02/202 "},
                                           CasoDataInvalida{"29022023", "29/02/202 "},
                                           CasoDataInvalida{"32", "3 /  /    "},
                                           CasoDataInvalida{"0113", "01/1 /    "},
                                           CasoDataInvalida{"00", "0 /  /    "}));

TEST(EditData, DatePickedFromTheCalendar) {
    Janela<TEditData> j;
    TEditData* e = j.campo;
    j.entrar();
    QTest::keyClick(e, Qt::Key_F4);
    ASSERT_NE(e->calendario(), nullptr);
    EXPECT_TRUE(e->calendario()->isVisible());
    emit e->calendario()->activated(QDate(2022, 12, 25));
    EXPECT_FALSE(e->calendario()->isVisible());
    EXPECT_EQ(e->data(), QDate(2022, 12, 25));
}

// ---------------------------------------------------------------------------------------
// Memo, check box, fixed list, radio group

TEST(Memo, EnterAddsALineAndTabLeaves) {
    Janela<TMemo> j;
    TMemo* m = j.campo;
    j.entrar();
    QTest::keyClicks(m, QStringLiteral("primeira"));
    QTest::keyClick(m, Qt::Key_Return);
    QTest::keyClicks(m, QStringLiteral("segunda"));
    EXPECT_EQ(m->linhas(), (QStringList{QStringLiteral("primeira"), QStringLiteral("segunda")}));
    QTest::keyClick(m, Qt::Key_Tab);
    EXPECT_FALSE(m->hasFocus());
    m->carregarCampo(QStringLiteral("a\r\nb"));
    EXPECT_EQ(m->valorCampo().toString(), QStringLiteral("a\nb"));
}

TEST(CheckBox, FlagSIsCheckedAnythingElseIsNot) {
    TCheckBox c;
    c.carregarCampo(QStringLiteral("S"));
    EXPECT_TRUE(c.isChecked());
    EXPECT_EQ(c.valorCampo().toString(), QStringLiteral("S"));
    for (const char* valor : {"N", "", "s"}) {
        c.carregarCampo(QString::fromUtf8(valor));
        EXPECT_FALSE(c.isChecked()) << valor;
        EXPECT_EQ(c.valorCampo().toString(), QStringLiteral("N"));
    }
    c.limparCampo();
    EXPECT_TRUE(c.isChecked()) << "a new record starts active";
}

TEST(ComboFixo, StartsEmptySelectsByTextAndKeepsAStoredValueWhereAsked) {
    TComboFixo c;
    c.addItems({QStringLiteral("CARGOS"), QStringLiteral("TIPO DE PESSOA")});
    EXPECT_FALSE(c.temSelecao());
    EXPECT_EQ(c.valorCampo().toString(), QString());
    c.carregarCampo(QStringLiteral("TIPO DE PESSOA"));
    EXPECT_EQ(c.valorCampo().toString(), QStringLiteral("TIPO DE PESSOA"));
    c.carregarCampo(QStringLiteral("MOTIVO DE BLOQUEIO"));
    EXPECT_FALSE(c.temSelecao());

    c.setManterValorForaDaLista(true);
    c.carregarCampo(QStringLiteral("MOTIVO DE BLOQUEIO"));
    EXPECT_EQ(c.valorCampo().toString(), QStringLiteral("MOTIVO DE BLOQUEIO"));
    EXPECT_EQ(c.count(), 3);
    c.carregarCampo(QStringLiteral("CARGOS"));
    EXPECT_EQ(c.count(), 2);
    c.limparCampo();
    EXPECT_TRUE(c.campoVazio());
}

TEST(RadioGroup, ClickedOptionIsTheIndex) {
    TRadioGroup g;
    g.setItens({QStringLiteral("Buscar por Código"), QStringLiteral("Buscar por Nome")});
    g.setItemIndex(1);
    EXPECT_EQ(g.itemIndex(), 1);
    g.show();
    QApplication::setActiveWindow(&g);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    // Through the window, as a real click arrives (it finds the widget under the mouse).
    const auto clicar = [&](int i) {
        const QPoint ponto = g.botao(i)->mapTo(&g, QPoint(6, g.botao(i)->height() / 2));
        QTest::mouseClick(g.windowHandle(), Qt::LeftButton, {}, ponto);
    };
    clicar(0);
    EXPECT_EQ(g.itemIndex(), 0);
    g.setSomenteLeitura(true);
    clicar(1);
    EXPECT_EQ(g.itemIndex(), 0);
}

// ---------------------------------------------------------------------------------------
// Focus colour

TEST(RealceFoco, TheFocusedEditableControlIsLightGreen) {
    QWidget janela;
    auto* layout = new QHBoxLayout(&janela);
    auto* nome = new TEditMaiusculo(&janela);
    auto* cpf = new TMaskEdit(&janela);
    auto* valor = new TEditMoeda(&janela);
    auto* data = new TEditData(&janela);
    auto* memo = new TMemo(&janela);
    auto* lista = new TComboFixo(&janela);
    auto* leitura = new TEditMaiusculo(&janela);
    leitura->setReadOnly(true);
    const QList<QWidget*> editaveis{nome, cpf, valor, data, memo, lista};
    for (QWidget* w : editaveis)
        layout->addWidget(w);
    layout->addWidget(leitura);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    const QColor verde(210, 230, 210);
    const auto fundo = [](QWidget* w) {
        return qobject_cast<QComboBox*>(w) ? w->palette().color(QPalette::Button)
                                           : w->palette().color(QPalette::Base);
    };
    for (QWidget* focado : editaveis) {
        focado->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        for (QWidget* w : editaveis)
            EXPECT_EQ(fundo(w) == verde, w == focado)
                << w->metaObject()->className() << " with " << focado->metaObject()->className();
    }
    leitura->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_NE(leitura->palette().color(QPalette::Base), verde) << "read-only stays as it is";
    for (QWidget* w : editaveis)
        EXPECT_NE(fundo(w), verde);
    EXPECT_EQ(corRealceFoco(), verde);
}

} // namespace
