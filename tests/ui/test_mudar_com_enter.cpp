// Enter moves to the next field as Tab does, application-wide.
#include "ApoioJanelas.h"
#include "MudarComEnter.h"
#include "TMemo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A dialog like the program's register windows: edits, a combo, a check box, a memo and a
// default button, in that tab order.
class JanelaCampos : public QDialog {
public:
    // Members are created in declaration order before this body runs, which gives Qt's default tab
    // order; the layout lists them in the same order, so the tests can walk the fields top to
    // bottom.
    JanelaCampos() {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{edtNome, cbbTipo, chkAtivo, mmObs,
                                                          edtCidade, btnGravar})
            layout->addWidget(w);
        cbbTipo->addItems({QStringLiteral("PF"), QStringLiteral("PJ")});
        btnGravar->setDefault(true);
    }
    QLineEdit* edtNome = new QLineEdit(this);
    QComboBox* cbbTipo = new QComboBox(this);
    QCheckBox* chkAtivo = new QCheckBox(QStringLiteral("Ativo"), this);
    TMemo* mmObs = new TMemo(this);
    QLineEdit* edtCidade = new QLineEdit(this);
    QPushButton* btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
};

// Installs the Enter rule as an application-wide event filter and shows the dialog active before
// each test. QApplication::focusWidget is null while no window is active, so key clicks would have
// no target.
class EnterComoTab : public ::testing::Test {
protected:
    void SetUp() override {
        qApp->installEventFilter(&regra);
        ASSERT_TRUE(mostrarAtiva(janela));
    }
    // Sends the key to whichever widget holds the application focus, so each call follows the
    // focus to wherever the previous Enter left it.
    void enter(Qt::Key tecla = Qt::Key_Return, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), tecla, mod);
    }
    MudarComEnter regra;
    JanelaCampos janela;
};

TEST_F(EnterComoTab, MovesThroughTheFieldsInTabOrder) {
    QSignalSpy gravou(janela.btnGravar, &QPushButton::clicked);
    janela.edtNome->setFocus();
    enter();
    EXPECT_EQ(QApplication::focusWidget(), janela.cbbTipo);
    enter();
    EXPECT_EQ(QApplication::focusWidget(), janela.chkAtivo);
    enter();
    EXPECT_EQ(QApplication::focusWidget(), janela.mmObs);
    // Skips the memo, which keeps Enter for itself, to test the step from the last edit to the
    // default button.
    janela.edtCidade->setFocus();
    enter();
    EXPECT_EQ(QApplication::focusWidget(), janela.btnGravar);
    // The default button is not pressed by the Enter that moved the focus.
    EXPECT_EQ(gravou.size(), 0);
    EXPECT_TRUE(janela.isVisible());
}

TEST_F(EnterComoTab, ShiftEnterAndKeypadEnterMoveForwardToo) {
    janela.edtNome->setFocus();
    // Shift does not reverse the direction as it does with Tab, and keypad Enter counts as Return.
    enter(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), janela.cbbTipo);
    enter(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), janela.chkAtivo);
}

TEST_F(EnterComoTab, KeyStillReachesTheControl) {
    QSignalSpy confirmou(janela.edtNome, &QLineEdit::returnPressed);
    janela.edtNome->setFocus();
    QTest::keyClicks(janela.edtNome, QStringLiteral("ANA"));
    // The key is forwarded as well as acted on: returnPressed fires once and the typed text is
    // untouched.
    enter();
    EXPECT_EQ(confirmou.size(), 1);
    EXPECT_EQ(janela.edtNome->text(), QStringLiteral("ANA"));
}

// Multi-line text controls are exempt: Enter inserts a line break and the focus stays.
TEST_F(EnterComoTab, MemoTakesANewLineAndKeepsTheFocus) {
    janela.mmObs->setFocus();
    QTest::keyClicks(janela.mmObs, QStringLiteral("PRIMEIRA"));
    enter();
    QTest::keyClicks(janela.mmObs, QStringLiteral("SEGUNDA"));
    EXPECT_EQ(QApplication::focusWidget(), janela.mmObs);
    EXPECT_EQ(janela.mmObs->toPlainText(), QStringLiteral("PRIMEIRA\nSEGUNDA"));
}

// A focused button is exempt too, so Enter clicks it instead of moving on.
TEST_F(EnterComoTab, FocusedButtonKeepsTheFocusAndGetsTheKey) {
    QSignalSpy gravou(janela.btnGravar, &QPushButton::clicked);
    janela.btnGravar->setFocus();
    enter();
    EXPECT_EQ(QApplication::focusWidget(), janela.btnGravar);
    EXPECT_EQ(gravou.size(), 1);
}

// After the last control in tab order the focus wraps to the first, as Tab does.
TEST_F(EnterComoTab, LastFieldWrapsToTheFirst) {
    QDialog campos;
    auto* layout = new QVBoxLayout(&campos);
    auto* primeiro = new QLineEdit(&campos);
    auto* ultimo = new QLineEdit(&campos);
    layout->addWidget(primeiro);
    layout->addWidget(ultimo);
    ASSERT_TRUE(mostrarAtiva(campos));
    ultimo->setFocus();
    enter();
    EXPECT_EQ(QApplication::focusWidget(), primeiro);
}

TEST_F(EnterComoTab, MessageBoxKeepsItsEnterAndTheFocusBehindStays) {
    janela.edtCidade->setFocus();
    bool respondeu = false;
    AoAbrirModal<QMessageBox> responder([&](QMessageBox* caixa) {
        // The box's own focus: on a loaded machine the box may not be the active window yet,
        // and the application's focus would still be the field behind it.
        QTest::keyClick(caixa->focusWidget() ? caixa->focusWidget() : caixa, Qt::Key_Return);
        respondeu = true;
    });
    // question() blocks in its own modal loop; the callback given to responder runs while the box
    // is open and sends the Enter that closes it.
    const auto resposta =
        QMessageBox::question(&janela, QStringLiteral("Atenção"), QStringLiteral("Continuar?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    EXPECT_TRUE(respondeu);
    EXPECT_EQ(resposta, QMessageBox::Yes);
    // QWidget::focusWidget keeps the window's last focused child even while the window is
    // inactive, so this holds before the dialog is active again.
    EXPECT_EQ(janela.focusWidget(), janela.edtCidade);
}

// avancaCampo decides from a control and its window whether Enter moves on. Edits and check boxes
// do. Memos, including their viewport child, buttons, controls inside a QMessageBox and a null
// window do not.
TEST(MudarComEnterRegra, WhichControlsAndWindowsItActsOn) {
    QDialog janela;
    QLineEdit edit(&janela);
    QPlainTextEdit memo(&janela);
    QPushButton botao(&janela);
    QCheckBox marca(&janela);
    QMessageBox caixa;
    QLineEdit editNaCaixa(&caixa);
    EXPECT_TRUE(MudarComEnter::avancaCampo(&edit, &janela));
    EXPECT_TRUE(MudarComEnter::avancaCampo(&marca, &janela));
    EXPECT_FALSE(MudarComEnter::avancaCampo(&memo, &janela));
    EXPECT_FALSE(MudarComEnter::avancaCampo(memo.viewport(), &janela));
    EXPECT_FALSE(MudarComEnter::avancaCampo(&botao, &janela));
    EXPECT_FALSE(MudarComEnter::avancaCampo(&editNaCaixa, &caixa));
    EXPECT_FALSE(MudarComEnter::avancaCampo(&edit, nullptr));
}

} // namespace
