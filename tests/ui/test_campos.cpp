// Data-entry widgets driven by real key and focus events.
#include "ApoioJanelas.h"
#include "ConferenciaCampos.h"
#include "Erro.h"
#include "MensagensRoteirizadas.h"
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
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown, active window holding the widget under test, labelled "&Legenda:", so that focus
// events really happen; its messages are recorded.
template <typename W> class Janela {
public:
    // The buddy label makes "Legenda" the field's caption, so the error messages the tests expect
    // name the field that way. The neighbouring line edit gives focus somewhere to go when the
    // field is left.
    Janela() : campo(new W(&janela)), vizinho(new QLineEdit(&janela)) {
        auto* layout = new QHBoxLayout(&janela);
        auto* rotulo = new QLabel(QStringLiteral("&Legenda:"), &janela);
        rotulo->setBuddy(campo);
        layout->addWidget(rotulo);
        layout->addWidget(campo);
        layout->addWidget(vizinho);
        janela.show();
        // Focus events only reach widgets of the active window, so the window is activated and the
        // test waits for it.
        QApplication::setActiveWindow(&janela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
        sair(); // the field is entered by the test
    }
    // Focus on the field with the cursor at the start, as when the operator tabs into it.
    void entrar() {
        // Tab as the reason matters: the currency edit selects its whole text only when entered
        // this way.
        campo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    void sair() {
        vizinho->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // A click into the field, as the operator enters it with the mouse.
    void clicar() {
        // The click lands 4 px inside the right edge, vertically centred, so the field is entered
        // by the mouse rather than by Tab.
        QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 4, campo->height() / 2));
        QCoreApplication::processEvents();
    }

    // Declared before the window on purpose: members are destroyed in reverse order, so the window
    // and its widgets go first and the previous message service is restored only afterwards.
    RoteiroMensagens mensagens;
    QWidget janela;
    W* campo;
    QLineEdit* vizinho;
};

// ---------------------------------------------------------------------------------------
// Masked edit

struct CasoMascara {
    const char* mascara;
    // The mask's text with nothing typed: one blank per '#', literal characters kept, e.g.
    // "##.###-###" gives "  .   -   ".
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
    // Only the first two digits are typed, e.g. "11" into "###.###.###-##" gives "11 .   .   -  ".
    QTest::keyClicks(e, QString::fromUtf8(caso.digitos).left(2));
    EXPECT_EQ(e->texto(), QString::fromUtf8(caso.parcial));
    EXPECT_TRUE(e->temDigito());
    EXPECT_FALSE(e->campoVazio());

    e->clear();
    e->home(false);
    // The leading letters are refused and the two extra digits find no free position in the mask,
    // so only the case's digits end up in the text.
    QTest::keyClicks(e, QStringLiteral("ab") + QString::fromUtf8(caso.digitos) + "99");
    EXPECT_EQ(e->texto(), QString::fromUtf8(caso.completo)) << "letters and extra digits refused";
    j.sair();
    // Once the field is left, the stored value is the full displayed text with its separators.
    EXPECT_EQ(e->valorCampo().toString(), QString::fromUtf8(caso.completo));

    // What was stored comes back as it was, blanks included.
    e->carregarCampo(QString::fromUtf8(caso.vazio));
    EXPECT_EQ(e->texto(), QString::fromUtf8(caso.vazio));
    EXPECT_FALSE(e->temDigito());
    e->carregarCampo(QString::fromUtf8(caso.completo));
    EXPECT_EQ(e->texto(), QString::fromUtf8(caso.completo));
    // Clearing goes back to the blank template, not to an empty string.
    e->limparCampo();
    EXPECT_EQ(e->texto(), QString::fromUtf8(caso.vazio));
}

// Each case pairs a mask with its blank template, the digits that fill it, the filled text and the
// text after two digits, covering different lengths and literal separators, including parentheses.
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

// A field built without a window: switching masks discards the loaded text and leaves the new
// mask's blank template.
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
    // "joão da silva" has 13 characters, so the 12-character limit drops the final letter while
    // typing turns the rest upper case.
    e->setMaxLength(12);
    j.entrar();
    teclar(e, QStringLiteral("joão da silva"));
    EXPECT_EQ(e->text(), QStringLiteral("JOÃO DA SILV"));

    e->clear();
    // Pasting goes through the same conversion, accented letters and the cedilla included.
    QApplication::clipboard()->setText(QStringLiteral("ação çé"));
    e->paste();
    EXPECT_EQ(e->text(), QStringLiteral("AÇÃO ÇÉ"));
    EXPECT_EQ(e->valorCampo().toString(), QStringLiteral("AÇÃO ÇÉ"));

    // Values loaded from storage are converted to upper case as well.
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
    // The field is left before the value is set, so it shows the unfocused format with the
    // thousands separator.
    j.sair();
    e->definirValor(1234.5);
    EXPECT_EQ(e->text(), QStringLiteral("1.234,50"));
    // Entering drops the thousands separator but keeps the comma and two decimal places; the
    // selection means the next keystrokes replace the text.
    j.entrar();
    EXPECT_EQ(e->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(e->selectedText(), e->text()) << "entering by Tab selects the text";

    // The leading "x" is refused and digits after the second decimal place are dropped:
    // "98765,4321" gives "98765,43".
    QTest::keyClicks(e, QStringLiteral("x98765,4321"));
    EXPECT_EQ(e->text(), QStringLiteral("98765,43")) << "no letters; two places only";
    EXPECT_DOUBLE_EQ(e->valor(), 98765.43);
    j.sair();
    EXPECT_EQ(e->text(), QStringLiteral("98.765,43"));
    EXPECT_DOUBLE_EQ(e->valorCampo().toDouble(), 98765.43);

    // Negative amounts keep the sign in front, and the third decimal place is dropped:
    // -1234567.891 shows "-1.234.567,89".
    e->definirValor(-1234567.891);
    EXPECT_EQ(e->text(), QStringLiteral("-1.234.567,89"));
}

// What the operator types into an amount field showing "0,00", entering it with a click.
struct CasoValor {
    const char* digitado; // "." is the numeric keypad's decimal key
    // The value expected both while typing and after the field is left.
    double valor;
    const char* mostrado; // once the field is left
};

class ValorDigitadoTest : public ::testing::TestWithParam<CasoValor> {};

// Each case starts from 0 and enters the field by a click rather than by Tab, then types character
// by character.
TEST_P(ValorDigitadoTest, MeansWhatTheOperatorTyped) {
    const CasoValor caso = GetParam();
    Janela<TEditMoeda> j;
    TEditMoeda* e = j.campo;
    e->definirValor(0);
    ASSERT_EQ(e->text(), QStringLiteral("0,00"));
    j.clicar();
    ASSERT_TRUE(e->hasFocus());
    for (const QChar c : QString::fromUtf8(caso.digitado)) {
        // The keypad decimal key is sent with the keypad modifier so it can be told apart from the
        // main keyboard's full stop.
        if (c == QLatin1Char('.'))
            QTest::keyClick(e, Qt::Key_Period, Qt::KeypadModifier);
        else
            QTest::keyClick(e, char(c.unicode()));
    }
    EXPECT_DOUBLE_EQ(e->valor(), caso.valor) << "while typing";
    j.sair();
    EXPECT_DOUBLE_EQ(e->valor(), caso.valor);
    EXPECT_DOUBLE_EQ(e->valorCampo().toDouble(), caso.valor);
    EXPECT_EQ(e->text(), QString::fromUtf8(caso.mostrado));
    // A well-formed amount leaves no pending input problem and no message shown.
    EXPECT_EQ(e->problemaEntrada(), QString());
    EXPECT_TRUE(j.mensagens->textos().isEmpty()) << j.mensagens->ultima().toStdString();
}

// A point followed by three digits counts as a thousands separator ("1.000" is 1000), one followed
// by one or two digits as the decimal mark ("1.5" is 1.5, "250.75" is 250.75), and digits after
// the second decimal place are dropped ("1,555" is 1.55, not rounded up).
INSTANTIATE_TEST_SUITE_P(
    Valores, ValorDigitadoTest,
    ::testing::Values(CasoValor{"1.000,00", 1000, "1.000,00"}, CasoValor{"1.000", 1000, "1.000,00"},
                      CasoValor{"12.345,6", 12345.6, "12.345,60"},
                      CasoValor{"1000,00", 1000, "1.000,00"}, CasoValor{"1,5", 1.5, "1,50"},
                      CasoValor{"1.5", 1.5, "1,50"}, CasoValor{"250.75", 250.75, "250,75"},
                      CasoValor{"1.234.567,8", 1234567.8, "1.234.567,80"},
                      CasoValor{"1,555", 1.55, "1,55"}, CasoValor{"-3,2", -3.2, "-3,20"}));

// Pasting through Ctrl+V: the "R$ " prefix is stripped, the Brazilian separators are kept and the
// value is read from them.
TEST(EditMoeda, PastedAmountLosesItsCurrencySignAndMeansWhatItSays) {
    Janela<TEditMoeda> j;
    TEditMoeda* e = j.campo;
    e->definirValor(0);
    j.entrar();
    QApplication::clipboard()->setText(QStringLiteral("R$ 2.500,75"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), QStringLiteral("2.500,75"));
    EXPECT_DOUBLE_EQ(e->valor(), 2500.75);
}

// A trailing point cannot be settled as a thousands or a decimal separator, so the value counts as
// empty while the field itself is not.
TEST(EditMoeda, AnAmountLeftHalfTypedIsRefusedNamingTheFieldAndKeepsTheFocus) {
    Janela<TEditMoeda> j;
    TEditMoeda* e = j.campo;
    e->definirValor(10);
    j.entrar();
    QTest::keyClicks(e, QStringLiteral("1.000."));
    EXPECT_TRUE(e->vazio());
    EXPECT_FALSE(e->campoVazio()) << "something is typed";
    j.sair();
    // The message names the field by its buddy label, without the '&' and the colon, and quotes
    // the typed text.
    EXPECT_EQ(j.mensagens->erros(), QStringList{"Valor incompleto no Campo Legenda: 1.000."});
    EXPECT_TRUE(e->hasFocus());
    EXPECT_EQ(e->text(), QStringLiteral("1.000.")) << "what was typed stays";
    // The same pending problem makes checking the window's fields throw, so a save cannot go on.
    EXPECT_THROW(conferirCampos(&j.janela), ErroAplicacao);
    // Typing continues after the pending text: "1.000." plus "000" gives "1.000.000", read as one
    // million.
    QTest::keyClicks(e, QStringLiteral("000"));
    j.sair();
    EXPECT_DOUBLE_EQ(e->valor(), 1000000);
    EXPECT_NO_THROW(conferirCampos(&j.janela));
}

// An amount field emptied by the operator stores 0, never NULL, and loading NULL into it reads
// back as 0 as well.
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
    // With no decimal places the comma is refused, so "12,5" becomes "125"; the point still works
    // as a thousands separator, making "1.250" read as 1250.
    e->setCasasDecimais(0);
    j.entrar();
    QTest::keyClicks(e, QStringLiteral("12,5"));
    EXPECT_EQ(e->text(), QStringLiteral("125")) << "no comma without decimal places";
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("1.250"));
    EXPECT_DOUBLE_EQ(e->valor(), 1250) << "thousands point";
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("125"));
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(e->text(), QStringLiteral("125")) << "Escape is not a clear key by default";
    // Escape empties the field only once this is switched on; an emptied numeric field stores NULL
    // unless empty is set to count as zero, which changes the stored value without retyping.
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
    // Only digits are typed, from the start of the field; the mask supplies the slashes, and
    // 29/02/2024 is accepted as a leap day.
    QTest::keyClicks(e, QStringLiteral("29022024"));
    j.sair();
    EXPECT_EQ(e->data(), QDate(2024, 2, 29));
    EXPECT_EQ(e->texto(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(e->valorCampo(), QVariant(QDate(2024, 2, 29)));

    // Emptied by the operator: no date, NULL for the database.
    j.entrar();
    // Selecting everything and deleting leaves no date at all: neither incomplete nor a value, so
    // the database gets NULL.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    j.sair();
    EXPECT_TRUE(e->vazio());
    EXPECT_FALSE(e->incompleta());
    EXPECT_TRUE(e->valorCampo().isNull());
    EXPECT_FALSE(e->valorCampo().isValid() && !e->valorCampo().isNull());

    // Only the date part of a loaded date-time is shown.
    e->carregarCampo(QDateTime(QDate(2020, 1, 31), QTime(0, 0)));
    EXPECT_EQ(e->texto(), QStringLiteral("31/01/2020"));
    e->carregarCampo(QVariant());
    EXPECT_TRUE(e->vazio());
}

struct CasoDataInvalida {
    const char* digitado;
    const char* mensagem; // shown when the field is left
};

class DataInvalidaTest : public ::testing::TestWithParam<CasoDataInvalida> {};

// Starting from a valid date lets the test check that leaving never brings that date back in
// silence.
TEST_P(DataInvalidaTest, IsRefusedWhenLeftAndKeepsTheFocusAndWhatWasTyped) {
    Janela<TEditData> j;
    TEditData* e = j.campo;
    e->definirData(QDate(2021, 5, 10));
    j.entrar();
    e->selectAll(); // typing replaces the whole date
    QTest::keyClicks(e, QString::fromUtf8(GetParam().digitado));
    // The displayed text is taken before leaving so it can be compared after the refusal.
    const QString mostrado = e->displayText();
    EXPECT_FALSE(e->data().isValid());
    EXPECT_TRUE(e->incompleta());
    EXPECT_FALSE(e->vazio());
    // While the date is incomplete or does not exist, the stored value is NULL.
    EXPECT_TRUE(e->valorCampo().isNull());
    j.sair();
    EXPECT_EQ(j.mensagens->erros(), QStringList{QString::fromUtf8(GetParam().mensagem)});
    EXPECT_TRUE(e->hasFocus()) << "the field keeps the focus";
    EXPECT_EQ(e->displayText(), mostrado) << "never the previous date in silence";
    EXPECT_EQ(e->problemaEntrada(), QString::fromUtf8(GetParam().mensagem));
    // Checking the fields must throw the same message the field reported when it was left.
    try {
        conferirCampos(&j.janela);
        ADD_FAILURE() << "a save would have gone on";
    } catch (const ErroAplicacao& erro) {
        EXPECT_EQ(erro.mensagem(), QString::fromUtf8(GetParam().mensagem));
    }
}

// Three dates that do not exist (31 February, 29 February of a non-leap year, day 00) and three
// left incomplete; each message quotes the text as the field shows it, e.g. "3" as "3 /  /".
INSTANTIATE_TEST_SUITE_P(
    Datas, DataInvalidaTest,
    ::testing::Values(
        CasoDataInvalida{"31022026", "Data inexistente no Campo Legenda: 31/02/2026"},
        CasoDataInvalida{"29022023", "Data inexistente no Campo Legenda: 29/02/2023"},
        CasoDataInvalida{"00012020", "Data inexistente no Campo Legenda: 00/01/2020"},
        CasoDataInvalida{"1502", "Data incompleta no Campo Legenda: 15/02/"},
        CasoDataInvalida{"1005202", "Data incompleta no Campo Legenda: 10/05/202"},
        CasoDataInvalida{"3", "Data incompleta no Campo Legenda: 3 /  /"}));

TEST(EditData, DatePickedFromTheCalendarCountsAsTyped) {
    Janela<TEditData> j;
    TEditData* e = j.campo;
    QSignalSpy digitado(e, &QLineEdit::textEdited);
    j.entrar();
    // F4 opens the calendar; activating a date closes it, sets that date, keeps the focus on the
    // field and emits exactly one textEdited carrying the new text, so it is handled like typing.
    QTest::keyClick(e, Qt::Key_F4);
    ASSERT_NE(e->calendario(), nullptr);
    EXPECT_TRUE(e->calendario()->isVisible());
    emit e->calendario()->activated(QDate(2022, 12, 25));
    EXPECT_FALSE(e->calendario()->isVisible());
    EXPECT_EQ(e->data(), QDate(2022, 12, 25));
    EXPECT_TRUE(e->hasFocus());
    ASSERT_EQ(digitado.size(), 1);
    EXPECT_EQ(digitado.first().first().toString(), e->text());
}

// The field in trouble sits on the second tab, labelled through its buddy; the read-only field
// holds an incomplete date that must be ignored.
TEST(ConferirCampos, BringsTheFirstUnstorableFieldForwardAndNamesIt) {
    RoteiroMensagens mensagens;
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* abas = new QTabWidget(&janela);
    layout->addWidget(abas);
    auto* primeira = new QWidget;
    auto* nome = new QLineEdit(primeira);
    (new QVBoxLayout(primeira))->addWidget(nome);
    auto* segunda = new QWidget;
    auto* rotulo = new QLabel(QStringLiteral("Data &Nasc/Fundação:"), segunda);
    auto* data = new TEditData(segunda);
    rotulo->setBuddy(data);
    auto* leitura = new TEditData(segunda);
    leitura->setText(QStringLiteral("15/02/"));
    leitura->setReadOnly(true);
    auto* layoutSegunda = new QVBoxLayout(segunda);
    layoutSegunda->addWidget(rotulo);
    layoutSegunda->addWidget(data);
    layoutSegunda->addWidget(leitura);
    abas->addTab(primeira, QStringLiteral("Um"));
    abas->addTab(segunda, QStringLiteral("Dois"));
    ASSERT_TRUE(mostrarAtiva(janela));
    EXPECT_NO_THROW(conferirCampos(&janela)) << "a read-only field is not the operator's";

    abas->setCurrentIndex(1);
    data->setFocus();
    QTest::keyClicks(data, QStringLiteral("1502"));
    abas->setCurrentIndex(0); // another tab: nothing is said yet
    nome->setFocus();
    processar();
    EXPECT_TRUE(mensagens->textos().isEmpty());
    // The check throws naming the field by its buddy label, with '&' and the colon removed.
    try {
        conferirCampos(&janela);
        ADD_FAILURE() << "a save would have gone on";
    } catch (const ErroAplicacao& erro) {
        EXPECT_EQ(erro.mensagem(), QStringLiteral("Data incompleta no Campo Data Nasc/Fundação: 15/02/"));
    }
    // The failing field is brought forward: its tab becomes current and it receives the focus.
    EXPECT_EQ(abas->currentIndex(), 1);
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(legendaCampo(data), QStringLiteral("Data Nasc/Fundação"));
    // An accessible name takes precedence over the buddy label as the field's caption.
    data->setAccessibleName(QStringLiteral("Nascimento"));
    EXPECT_EQ(legendaCampo(data), QStringLiteral("Nascimento"));
}

// ---------------------------------------------------------------------------------------
// Memo, check box, fixed list, radio group

TEST(Memo, EnterAddsALineAndTabLeaves) {
    Janela<TMemo> j;
    TMemo* m = j.campo;
    j.entrar();
    QTest::keyClicks(m, QStringLiteral("primeira"));
    // Return adds a line inside the memo instead of leaving it, while Tab moves the focus out.
    QTest::keyClick(m, Qt::Key_Return);
    QTest::keyClicks(m, QStringLiteral("segunda"));
    EXPECT_EQ(m->linhas(), (QStringList{QStringLiteral("primeira"), QStringLiteral("segunda")}));
    QTest::keyClick(m, Qt::Key_Tab);
    EXPECT_FALSE(m->hasFocus());
    // Loaded CR LF line ends are stored as plain LF.
    m->carregarCampo(QStringLiteral("a\r\nb"));
    EXPECT_EQ(m->valorCampo().toString(), QStringLiteral("a\nb"));
}

TEST(CheckBox, FlagSIsCheckedAnythingElseIsNot) {
    TCheckBox c;
    c.carregarCampo(QStringLiteral("S"));
    EXPECT_TRUE(c.isChecked());
    EXPECT_EQ(c.valorCampo().toString(), QStringLiteral("S"));
    // Only an exact upper-case "S" checks the box; lower-case "s" and an empty string are
    // unchecked and stored as "N".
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
    // A fixed list starts with nothing selected and stores an empty string.
    EXPECT_FALSE(c.temSelecao());
    EXPECT_EQ(c.valorCampo().toString(), QString());
    c.carregarCampo(QStringLiteral("TIPO DE PESSOA"));
    EXPECT_EQ(c.valorCampo().toString(), QStringLiteral("TIPO DE PESSOA"));
    // A value that is not in the list leaves no selection unless told to keep it.
    c.carregarCampo(QStringLiteral("MOTIVO DE BLOQUEIO"));
    EXPECT_FALSE(c.temSelecao());

    // Keeping a value outside the list adds it as a third entry, which goes away again once a
    // listed value is loaded.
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
        // The click point is 6 px in from the button's left edge and vertically centred, mapped
        // into the group's coordinates and sent to the window, so Qt finds the button itself.
        const QPoint ponto = g.botao(i)->mapTo(&g, QPoint(6, g.botao(i)->height() / 2));
        QTest::mouseClick(g.windowHandle(), Qt::LeftButton, {}, ponto);
    };
    clicar(0);
    EXPECT_EQ(g.itemIndex(), 0);
    // In read-only mode a click on another option leaves the index unchanged.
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
    // Combo boxes paint their face with the Button role and the edits with Base, so each is
    // checked through its own role.
    const auto fundo = [](QWidget* w) {
        return qobject_cast<QComboBox*>(w) ? w->palette().color(QPalette::Button)
                                           : w->palette().color(QPalette::Base);
    };
    // Focus moves to each editable control in turn; each time exactly that one must be green and
    // all the others not.
    for (QWidget* focado : editaveis) {
        focado->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        for (QWidget* w : editaveis)
            EXPECT_EQ(fundo(w) == verde, w == focado)
                << w->metaObject()->className() << " with " << focado->metaObject()->className();
    }
    // Focusing the read-only field takes the green from the previous control without giving it to
    // the read-only one.
    leitura->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_NE(leitura->palette().color(QPalette::Base), verde) << "read-only stays as it is";
    for (QWidget* w : editaveis)
        EXPECT_NE(fundo(w), verde);
    EXPECT_EQ(corRealceFoco(), verde);
}

} // namespace
