/*
 * Tests LerIni, which looks up one value by section and key in the settings file, against files
 * the fixture writes into a fresh temporary folder. SetUp points the settings path at Config.ini
 * there through DefinirArquivoConfig, and TearDown clears it, so each test starts from a file of
 * its own or none at all. The cases cover a missing file, things in the file's place that must be
 * refused, lookup rules, text encodings, and rereading the file on every call.
 */
#include "ImpressaoQt.h"
#include "uFuncoes.h"

#include "Erro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class LerIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        DefinirArquivoConfig(caminho());
    }
    // An empty path puts back the default location, so no test leaves its temporary file as the
    // settings path for the next one.
    void TearDown() override { DefinirArquivoConfig(QString()); }

    QString caminho() const { return pasta.filePath(QStringLiteral("Config.ini")); }

    void gravar(const QByteArray& conteudo) const {
        QFile f(caminho());
        // Truncate keeps a shorter rewrite from leaving behind the tail of an earlier, longer
        // content. An ASSERT here only leaves the helper, not the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }

    QTemporaryDir pasta;
};

TEST_F(LerIniTest, MissingFileGivesEmptyText) {
    EXPECT_EQ(LerIni(QStringLiteral("CONFIGURACOES"), QStringLiteral("USA_PROMISSORIA")),
              QString());
}

// A folder or a pipe in the file's place would hang or fail the read; an oversized file is not
// a settings file. Each is refused with a message naming the file, at once.
TEST_F(LerIniTest, WhatIsNotASmallRegularFileIsRefusedWithAMessage) {
    // Returns the message of the ErroAplicacao thrown by LerIni, or empty text when the read
    // returns normally. It is called again inside each failure message to show what was said.
    const auto falha = [this]() -> QString {
        try {
            LerIni(QStringLiteral("CONEXAO"), QStringLiteral("BANCO"));
        } catch (const ErroAplicacao& e) {
            return e.mensagem();
        }
        return {};
    };
    ASSERT_TRUE(QDir().mkpath(caminho()));
    EXPECT_TRUE(falha().contains(QStringLiteral("não é um arquivo comum")))
        << falha().toStdString();
    ASSERT_TRUE(QDir().rmdir(caminho()));

    ASSERT_EQ(::mkfifo(QFile::encodeName(caminho()).constData(), 0600), 0);
    EXPECT_TRUE(falha().contains(caminho())) << falha().toStdString();
    ASSERT_TRUE(QFile::remove(caminho()));

    // The header plus TamanhoMaximoConfig bytes of padding puts the file over the limit. The same
    // header with 1000 bytes of padding reads normally and throws nothing.
    gravar("[CONEXAO]\r\nBANCO=x\r\n" + QByteArray(TamanhoMaximoConfig, ';'));
    EXPECT_TRUE(falha().contains(QStringLiteral("grande demais"))) << falha().toStdString();
    gravar("[CONEXAO]\r\nBANCO=x\r\n" + QByteArray(1000, ';'));
    EXPECT_EQ(falha(), QString());
}

TEST_F(LerIniTest, ReadsValuesWithWindowsRules) {
    gravar("; settings\r\n"
           "[OUTRA]\r\n"
           "USA_PROMISSORIA=S\r\n"
           "[Configuracoes]\r\n"
           "  usa_promissoria =  n  \r\n"
           "VAZIA=\r\n"
           "LISTA=a,b, \"c\"\r\n"
           "IGUAL=x=y\r\n"
           "ASPAS=\"N\"\r\n"
           "ACENTO=Março\r\n"
           "sem sinal de igual\r\n"
           "[ VAZIA ]\r\n");
    struct Caso {
        const char* secao;
        const char* chave;
        const char* esperado;
    };
    // Section and key match in any case, and spaces around key and value are dropped. Only the
    // first '=' splits the line. One pair of quotes around a whole value is removed while inner
    // quotes stay. An absent section, an absent key or a line without '=' gives empty text.
    const Caso casos[] = {
        {"CONFIGURACOES", "USA_PROMISSORIA", "n"}, {"configuracoes", "Usa_Promissoria", "n"},
        {"OUTRA", "USA_PROMISSORIA", "S"},         {"CONFIGURACOES", "VAZIA", ""},
        {"CONFIGURACOES", "LISTA", "a,b, \"c\""},  {"CONFIGURACOES", "IGUAL", "x=y"},
        {"CONFIGURACOES", "ASPAS", "N"},           {"CONFIGURACOES", "ACENTO", "Março"},
        {"CONFIGURACOES", "INEXISTENTE", ""},      {"INEXISTENTE", "USA_PROMISSORIA", ""},
        {"VAZIA", "USA_PROMISSORIA", ""},          {"CONFIGURACOES", "sem sinal de igual", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LerIni(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave)),
                  QString::fromUtf8(c.esperado))
            << c.secao << "/" << c.chave;
}

TEST_F(LerIniTest, AcceptsUtf8BomAndLatin1) {
    // The first file opens with the UTF-8 byte order mark and uses LF line ends. The second holds
    // ã as a single byte, which must be read as Latin-1 to give the same text.
    gravar("\xEF\xBB\xBF[CONFIGURACOES]\nUSA_PROMISSORIA=N\nLOCAL=S\xC3\xA3o Paulo\n");
    EXPECT_EQ(LerIni(QStringLiteral("CONFIGURACOES"), QStringLiteral("USA_PROMISSORIA")),
              QStringLiteral("N"));
    EXPECT_EQ(LerIni(QStringLiteral("CONFIGURACOES"), QStringLiteral("LOCAL")),
              QStringLiteral("São Paulo"));

    gravar("[CONFIGURACOES]\r\nLOCAL=S\xE3o Paulo\r\n");
    EXPECT_EQ(LerIni(QStringLiteral("CONFIGURACOES"), QStringLiteral("LOCAL")),
              QStringLiteral("São Paulo"));
}

TEST_F(LerIniTest, ReadsTheFileAfreshOnEveryCall) {
    gravar("[CONFIGURACOES]\nUSA_PROMISSORIA=S\n");
    EXPECT_EQ(LerIni(QStringLiteral("CONFIGURACOES"), QStringLiteral("USA_PROMISSORIA")),
              QStringLiteral("S"));
    gravar("[CONFIGURACOES]\nUSA_PROMISSORIA=N\n");
    EXPECT_EQ(LerIni(QStringLiteral("CONFIGURACOES"), QStringLiteral("USA_PROMISSORIA")),
              QStringLiteral("N"));
    // After the file is removed the result is empty again, so no earlier value is kept between
    // calls.
    QFile::remove(caminho());
    EXPECT_EQ(LerIni(QStringLiteral("CONFIGURACOES"), QStringLiteral("USA_PROMISSORIA")),
              QString());
}

TEST(ArquivoConfig, DefaultsToConfigIniInTheCurrentFolderWithoutApplication) {
    DefinirArquivoConfig(QString());
    EXPECT_TRUE(ArquivoConfig().endsWith(QStringLiteral("/Config.ini")));
    DefinirArquivoConfig(QStringLiteral("/tmp/outro.ini"));
    EXPECT_EQ(ArquivoConfig(), QStringLiteral("/tmp/outro.ini"));
    DefinirArquivoConfig(QString());
}

} // namespace
