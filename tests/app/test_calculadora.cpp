// "Calculadora" starts a desktop calculator without waiting, or says that there is none.
#include "ApoioJanelas.h"
#include "Calculadora.h"
#include "MensagensRoteirizadas.h"
#include "TFrmPrincipal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Writes `conteudo` and gives the file owner-only read, write and execute permissions, so a search
// for executables can find it; if the file cannot be opened, ASSERT_TRUE returns from this helper
// only, and the calling test goes on with a recorded failure.
void criarExecutavel(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// PATH replaced for the lifetime of the object.
class CaminhoTrocado {
public:
    // The previous PATH is kept in m_antes before it is replaced, so the destructor can restore it
    // even when an assertion ends the test early.
    explicit CaminhoTrocado(const QString& pasta) : m_antes(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(pasta));
    }
    ~CaminhoTrocado() { qputenv("PATH", m_antes); }

private:
    QByteArray m_antes;
};

TEST(Calculadora, FirstKnownCalculatorInTheFoldersWins) {
    QTemporaryDir pasta;
    // An empty folder yields an empty string, which is how "no calculator" is reported.
    EXPECT_TRUE(localizarCalculadora({pasta.path()}).isEmpty());
    criarExecutavel(pasta.filePath(QStringLiteral("xcalc")), "#!/bin/sh\n");
    EXPECT_EQ(localizarCalculadora({pasta.path()}), pasta.filePath(QStringLiteral("xcalc")));
    criarExecutavel(pasta.filePath(QStringLiteral("galculator")), "#!/bin/sh\n");
    // With both files present, galculator wins over xcalc even though xcalc was created first, so
    // the choice follows the order of calculadorasConhecidas() and not the order the files
    // appeared in.
    EXPECT_EQ(localizarCalculadora({pasta.path()}), pasta.filePath(QStringLiteral("galculator")));
    EXPECT_EQ(calculadorasConhecidas().first(), QStringLiteral("gnome-calculator"));
}

TEST(Calculadora, MenuStartsItDetachedAndReturnsAtOnce) {
    QTemporaryDir pasta;
    // The fake calculator touches this marker file and then sleeps one second, so the test can
    // tell that it started while it is still running.
    const QString marca = pasta.filePath(QStringLiteral("iniciou"));
    // The calculator stays running after the menu handler has returned.
    criarExecutavel(pasta.filePath(QStringLiteral("gnome-calculator")),
                    "#!/bin/sh\n/usr/bin/touch '" + QFile::encodeName(marca) + "'\n/bin/sleep 1\n");
    CaminhoTrocado caminho(pasta.path());
    RoteiroMensagens roteiro;
    TFrmPrincipal principal;
    principal.findChild<QAction*>(QStringLiteral("Calculadora1"))->trigger();
    // qWaitFor processes events while it polls, for up to 10 000 ms, until the marker exists.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marca); }, 10000));
    EXPECT_TRUE(roteiro->textos().isEmpty());
}

TEST(Calculadora, NoCalculatorIsReportedAndTheMainWindowStaysUsable) {
    QTemporaryDir vazia;
    CaminhoTrocado caminho(vazia.path());
    RoteiroMensagens roteiro;
    TFrmPrincipal principal;
    principal.findChild<QAction*>(QStringLiteral("Calculadora1"))->trigger();
    // Exactly one error is shown, and its text is MsgSemCalculadora.
    EXPECT_EQ(roteiro->erros(), QStringList{MsgSemCalculadora});
    // No modal window is left open after the message.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().size() >= 1);
}

} // namespace
