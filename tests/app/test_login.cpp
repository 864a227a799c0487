// The login dialog against a real database: credentials, deactivated users, legacy clear-text
// passwords, the edits' behaviour and the Enter path to "Entrar".
#include "ApoioJanelas.h"
#include "Autenticacao.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "MensagensRoteirizadas.h"
#include "MudarComEnter.h"
#include "Senha.h"
#include "TFrmLogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Users next to the template's ADMIN / "SENHA" (active).
void cadastrarUsuarios(BancoTeste& banco) {
    // Each row becomes one usuario row. An empty ativo stores NULL in flg_atv. emClaro stores the
    // password exactly as written rather than hashed, which is how the legacy rows ANTIGO and
    // ANTIGOINATIVO are made. DUPLO is inserted twice with different passwords, and "minusculo" is
    // stored in lower case.
    const struct {
        const char* login;
        const char* senha;
        std::optional<const char*> ativo;
        bool emClaro;
    } usuarios[] = {
        {"INATIVO", "SENHA", "N", false},      {"SEMFLAG", "SENHA", std::nullopt, false},
        {"OUTROFLAG", "SENHA", "X", false},    {"ANTIGO", "VELHA 1", "S", true},
        {"ANTIGOINATIVO", "VELHA", "N", true}, {"DUPLO", "PRIMEIRA", "S", false},
        {"DUPLO", "SEGUNDA", "S", false},      {"minusculo", "SENHA", "S", false},
    };
    // The data module's own query is reused for every insert and closed once the loop ends.
    TQuery& q = banco.dm().QryDados;
    for (const auto& u : usuarios) {
        q.setSQL(QStringLiteral("INSERT INTO usuario (nom_usu, login, senha, flg_atv) "
                                "VALUES (:nom_usu, :login, :senha, :flg_atv)"));
        // The name is derived from the login, so both DUPLO rows get the same name, "USUÁRIO
        // DUPLO".
        q.setText(QStringLiteral("nom_usu"),
                  QStringLiteral("USUÁRIO ") + QString::fromUtf8(u.login));
        q.setText(QStringLiteral("login"), QString::fromUtf8(u.login));
        const QString senha = QString::fromUtf8(u.senha);
        // Clear-text rows keep the literal, so "VELHA 1" with its space is what the legacy tests
        // later read back from the table.
        q.setText(QStringLiteral("senha"), u.emClaro ? senha : hashSenhaTeste(senha));
        // SEMFLAG takes the setNull branch, and the FlagNuloEntra case expects that NULL flag to
        // let the user in.
        if (u.ativo)
            q.setText(QStringLiteral("flg_atv"), QString::fromUtf8(*u.ativo));
        else
            q.setNull(QStringLiteral("flg_atv"));
        q.execSQL();
    }
    q.close();
}

// Exactly one of entra and mensagem is set: entra names the login that conectado must carry, and
// mensagem is the single error expected when entry is refused.
struct CasoLogin {
    const char* nome;
    const char* login; // typed
    const char* senha; // typed
    const char* entra; // login stored, or nullptr when refused
    const char* mensagem;
};

// Test names in CTest: the case's name, not its bytes.
void PrintTo(const CasoLogin& caso, std::ostream* os) {
    *os << caso.nome;
}

// The same text is expected for an unknown login, a wrong password and a deactivated user with a
// wrong password, so the tests never let that difference show.
const char* const kNaoEncontrado = "Usuário não encontrado!";
// The tests expect this text only when a deactivated user types the right password.
const char* const kDesativado = "Este usuário foi desativado pelo Administrador do Sistema.";

// Typed text ends up upper-cased in the edits, so "admin"/"senha" logs in as ADMIN, while the
// lower-case stored "minusculo" can never match. The trailing space in "SENHA " is kept and
// refused. A flag of "X" or NULL still enters, and only "N" is refused as deactivated.
const CasoLogin kCasos[] = {
    {"Sucesso", "ADMIN", "SENHA", "ADMIN", nullptr},
    {"DigitadoEmMinusculas", "admin", "senha", "ADMIN", nullptr},
    {"LoginDesconhecido", "NINGUEM", "SENHA", nullptr, kNaoEncontrado},
    {"SenhaErrada", "ADMIN", "SENHAX", nullptr, kNaoEncontrado},
    {"SenhaComEspacoNaoEAparada", "ADMIN", "SENHA ", nullptr, kNaoEncontrado},
    {"UsuarioDesativado", "INATIVO", "SENHA", nullptr, kDesativado},
    {"DesativadoComSenhaErrada", "INATIVO", "ERRADA", nullptr, kNaoEncontrado},
    {"FlagNuloEntra", "SEMFLAG", "SENHA", "SEMFLAG", nullptr},
    {"OutroFlagEntra", "OUTROFLAG", "SENHA", "OUTROFLAG", nullptr},
    {"SenhaAntigaEmClaro", "ANTIGO", "VELHA 1", "ANTIGO", nullptr},
    {"SenhaAntigaErrada", "ANTIGO", "VELHA", nullptr, kNaoEncontrado},
    {"PrimeiroDosDuplicados", "DUPLO", "PRIMEIRA", "DUPLO", nullptr},
    {"SegundoDosDuplicados", "DUPLO", "SEGUNDA", "DUPLO", nullptr},
    {"LoginGravadoEmMinusculasNuncaEntra", "minusculo", "senha", nullptr, kNaoEncontrado},
    {"LoginESenhaVazios", "", "", nullptr, kNaoEncontrado},
};

// Members are built in declaration order, so the database and the message recorder exist before
// the dialog. SetUp then adds the users and installs the Enter filter application-wide before any
// test types.
class Login : public ::testing::Test {
protected:
    void SetUp() override {
        cadastrarUsuarios(banco);
        // The Enter test relies on this filter to move focus from field to field instead of
        // submitting.
        qApp->installEventFilter(&enter);
    }
    // findChild looks the widget up by object name and yields nullptr if none matches.
    QLineEdit* edit(const char* nome) { return janela.findChild<QLineEdit*>(QLatin1String(nome)); }
    QPushButton* botao(const char* nome) {
        return janela.findChild<QPushButton*>(QLatin1String(nome));
    }

    BancoTeste banco;
    RoteiroMensagens roteiro;
    MudarComEnter enter;
    TFrmLogin janela;
};

class LoginDigitado : public Login, public ::testing::WithParamInterface<CasoLogin> {};

TEST_P(LoginDigitado, TypedCredentials) {
    const CasoLogin& caso = GetParam();
    // The spy is attached before the dialog is shown, so any emission during the test is counted.
    QSignalSpy conectado(&janela, &TFrmLogin::conectado);
    // The keystrokes below need the dialog shown and active, hence ASSERT rather than EXPECT.
    ASSERT_TRUE(mostrarAtiva(janela));
    QTest::keyClicks(edit("edtLogin"), QString::fromUtf8(caso.login));
    QTest::keyClicks(edit("edtSenha"), QString::fromUtf8(caso.senha));
    QTest::mouseClick(botao("btnEntrar"), Qt::LeftButton);

    // On success nothing may be shown at all. The dialog must end Accepted and hidden, and
    // conectado must fire once with the stored login, e.g. typed "admin" gives "ADMIN".
    if (caso.entra) {
        EXPECT_TRUE(roteiro->textos().isEmpty()) << roteiro->ultima().toStdString();
        EXPECT_EQ(janela.result(), QDialog::Accepted);
        EXPECT_FALSE(janela.isVisible());
        ASSERT_EQ(conectado.size(), 1);
        EXPECT_EQ(conectado.first().first().toString(), QString::fromUtf8(caso.entra));
    } else {
        // On refusal exactly one error is shown, equal to the case's message, and the dialog stays
        // open without emitting.
        EXPECT_EQ(roteiro->erros(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_TRUE(janela.isVisible());
        EXPECT_EQ(conectado.size(), 0);
        // Ready for another try, with both edits as they were.
        EXPECT_EQ(edit("edtLogin")->text(), QString::fromUtf8(caso.login).toUpper());
        EXPECT_EQ(edit("edtSenha")->text(), QString::fromUtf8(caso.senha).toUpper());
    }
}

// The generator names each test after nome, which is alphanumeric as gtest requires.
INSTANTIATE_TEST_SUITE_P(Casos, LoginDigitado, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// AutenticarUsuario is called directly here, without the dialog, and returns the stored login. A
// successful legacy login must rewrite the row as a hash that still verifies against "VELHA 1".
TEST_F(Login, ClearTextPasswordIsReplacedByItsHashAtLogin) {
    EXPECT_EQ(AutenticarUsuario(banco.dm(), QStringLiteral("ANTIGO"), QStringLiteral("VELHA 1")),
              QStringLiteral("ANTIGO"));
    const QString guardada =
        banco.valor(QStringLiteral("SELECT senha FROM usuario WHERE login = 'ANTIGO'")).toString();
    EXPECT_TRUE(ehHashSenha(guardada));
    EXPECT_TRUE(senhaConfere(guardada, QStringLiteral("VELHA 1")));
    // And it still lets the user in afterwards.
    EXPECT_EQ(AutenticarUsuario(banco.dm(), QStringLiteral("ANTIGO"), QStringLiteral("VELHA 1")),
              QStringLiteral("ANTIGO"));
}

// A wrong password throws ErroAplicacao and must not touch the row, so the clear "VELHA 1" is
// still there.
TEST_F(Login, WrongClearTextPasswordLeavesTheRowAlone) {
    EXPECT_THROW(AutenticarUsuario(banco.dm(), QStringLiteral("ANTIGO"), QStringLiteral("X")),
                 ErroAplicacao);
    EXPECT_EQ(
        banco.valor(QStringLiteral("SELECT senha FROM usuario WHERE login = 'ANTIGO'")).toString(),
        QStringLiteral("VELHA 1"));
}

// With the right password a deactivated legacy user gets the deactivation message, yet the row is
// still converted to a hash.
TEST_F(Login, DeactivatedLegacyUserIsRefusedButNoLongerKeptInClear) {
    try {
        AutenticarUsuario(banco.dm(), QStringLiteral("ANTIGOINATIVO"), QStringLiteral("VELHA"));
        FAIL() << "let in";
    } catch (const ErroAplicacao& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8(kDesativado));
    }
    EXPECT_TRUE(ehHashSenha(
        banco.valor(QStringLiteral("SELECT senha FROM usuario WHERE login = 'ANTIGOINATIVO'"))
            .toString()));
}

TEST_F(Login, DialogLayoutAndEdits) {
    ASSERT_TRUE(mostrarAtiva(janela));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Login do Sistema"));
    // None of the title-bar buttons may be offered: close, minimise and maximise hints are all
    // off.
    EXPECT_FALSE(janela.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(janela.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(janela.windowFlags() & Qt::WindowMaximizeButtonHint);
    const auto* bemVindo = janela.findChild<QLabel*>(QStringLiteral("lblBemVindo"));
    ASSERT_NE(bemVindo, nullptr);
    EXPECT_EQ(bemVindo->text(), QStringLiteral("Bem vindo ao Tolvaro"));
    EXPECT_TRUE(bemVindo->font().bold());
    EXPECT_EQ(bemVindo->font().pointSize(), 12);
    EXPECT_EQ(botao("btnEntrar")->text(), QStringLiteral("&Entrar"));
    EXPECT_EQ(botao("btnSair")->text(), QStringLiteral("&Sair"));

    // Focus in the login when the dialog opens.
    EXPECT_EQ(QApplication::focusWidget(), edit("edtLogin"));

    // 25 characters are typed but the edit keeps 20 and upper-cases them:
    // "usuario_com_mais_de_vinte" becomes "USUARIO_COM_MAIS_DE_".
    QTest::keyClicks(edit("edtLogin"), QStringLiteral("usuario_com_mais_de_vinte"));
    EXPECT_EQ(edit("edtLogin")->text(), QStringLiteral("USUARIO_COM_MAIS_DE_"));
    QTest::keyClicks(edit("edtSenha"), QStringLiteral("abc"));
    EXPECT_EQ(edit("edtSenha")->text(), QStringLiteral("ABC"));
    // The password edit shows one asterisk per character while text() keeps the upper-cased value.
    EXPECT_EQ(edit("edtSenha")->displayText(), QStringLiteral("***"));
    EXPECT_EQ(edit("edtSenha")->maxLength(), 20);

    // Tab order: login, password, "Entrar"; "Sair" is not a tab stop.
    edit("edtLogin")->setFocus();
    // Three Tabs from the login cycle login, password, Entrar and back to the login, which proves
    // Sair is skipped.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit("edtSenha"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), botao("btnEntrar"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit("edtLogin"));
}

// Enter moves login to password to Entrar, and only Enter on the focused Entrar submits.
TEST_F(Login, EnterGoesLoginPasswordEntrarAndThenLogsIn) {
    QSignalSpy conectado(&janela, &TFrmLogin::conectado);
    ASSERT_TRUE(mostrarAtiva(janela));
    QTest::keyClicks(edit("edtLogin"), QStringLiteral("admin"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("edtSenha"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("senha"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), botao("btnEntrar"));
    EXPECT_TRUE(janela.isVisible()) << "Enter in the password must not log in by itself";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    EXPECT_TRUE(roteiro->textos().isEmpty()) << roteiro->ultima().toStdString();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    ASSERT_EQ(conectado.size(), 1);
    EXPECT_EQ(conectado.first().first().toString(), QStringLiteral("ADMIN"));
}

// Key_Enter on the focused button must yield a list of exactly one error, so the press is handled
// once. Focus stays on Entrar for the next try.
TEST_F(Login, EnterOnEntrarWithWrongPasswordShowsTheMessageOnce) {
    ASSERT_TRUE(mostrarAtiva(janela));
    QTest::keyClicks(edit("edtLogin"), QStringLiteral("ADMIN"));
    QTest::keyClicks(edit("edtSenha"), QStringLiteral("X"));
    botao("btnEntrar")->setFocus();
    QTest::keyClick(botao("btnEntrar"), Qt::Key_Enter);
    EXPECT_EQ(roteiro->erros(), QStringList{QString::fromUtf8(kNaoEncontrado)});
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), botao("btnEntrar"));
}

TEST_F(Login, AcceleratorsEntrarAndSair) {
    ASSERT_TRUE(mostrarAtiva(janela));
    QTest::keyClicks(edit("edtLogin"), QStringLiteral("ADMIN"));
    QTest::keyClicks(edit("edtSenha"), QStringLiteral("SENHA"));
    // Alt+E fires the "&Entrar" accelerator. qWaitFor processes events until the dialog hides or
    // the default timeout passes.
    QTest::keyClick(&janela, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !janela.isVisible(); }));
    EXPECT_EQ(janela.result(), QDialog::Accepted);

    // A second dialog is used for Alt+S on "&Sair", which must end Rejected.
    TFrmLogin outra;
    ASSERT_TRUE(mostrarAtiva(outra));
    QTest::keyClick(&outra, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !outra.isVisible(); }));
    EXPECT_EQ(outra.result(), QDialog::Rejected);
}

// The same dialog is shown again before each way of closing: Sair, Escape and close(). Each ends
// Rejected, and over all three no login is emitted and no message is shown.
TEST_F(Login, SairAndOtherClosesEndAsRejectedWithoutLoggingIn) {
    QSignalSpy conectado(&janela, &TFrmLogin::conectado);
    ASSERT_TRUE(mostrarAtiva(janela));
    QTest::mouseClick(botao("btnSair"), Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);

    ASSERT_TRUE(mostrarAtiva(janela));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);

    ASSERT_TRUE(mostrarAtiva(janela));
    janela.close();
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_EQ(conectado.size(), 0);
    EXPECT_TRUE(roteiro->textos().isEmpty());
}

} // namespace
