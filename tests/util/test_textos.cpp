/*
 * Table-driven tests for the text helpers: left padding, stripping CPF/CNPJ punctuation, and CPF
 * and CNPJ check-digit validation. Each test walks a constant array of cases and tags every
 * expectation with the input, so a failing row can be identified.
 */
#include "Erro.h"
#include "ImpressaoQt.h"
#include "uFuncoes.h"

#include <gtest/gtest.h>

namespace {

// One StrPadLeft case: input text, target length, fill string and the expected result.
struct CasoPad {
    const char* texto;
    int tamanho;
    const char* preenchimento;
    const char* esperado;
};

// The rows show that the result never shrinks. Whole copies of the fill are prepended until the
// length reaches at least tamanho, so "7" with "ab" to 3 becomes "abab7" (1, 3, 5 characters). A
// length of zero or less, or an empty fill, returns the text unchanged.
TEST(StrPadLeft, PadsOnTheLeftAndNeverCuts) {
    const CasoPad casos[] = {
        {"7", 4, "0", "0007"},         {"12345", 4, "0", "12345"}, {"", 3, "0", "000"},
        {"7", 3, "0", "007"},          {"42", 5, "0", "00042"},    {"1234", 4, "0", "1234"},
        {"15", 10, "0", "0000000015"}, {"7", 0, "0", "7"},         {"7", -3, "0", "7"},
        {"7", 3, "ab", "abab7"},       {"7", 3, "", "7"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(
            StrPadLeft(QString::fromUtf8(c.texto), c.tamanho, QString::fromUtf8(c.preenchimento)),
            QString::fromUtf8(c.esperado))
            << c.texto << " / " << c.tamanho << " / " << c.preenchimento;
    }
}

// Only '.', '/' and '-' are dropped. Spaces, commas, underscores, parentheses and letters pass
// through, so a string of dots, spaces and hyphens keeps just its spaces.
TEST(RemoverCaracteres, RemovesOnlyDotSlashAndHyphen) {
    const std::pair<const char*, const char*> casos[] = {
        {"123.456.789-09", "12345678909"}, {"11.222.333/0001-81", "11222333000181"},
        {"12.345-678", "12345678"},        {"", ""},
        {"AB 1,2_3(4)", "AB 1,2_3(4)"},    {"./-", ""},
        {"   .   .   -  ", "           "},
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(RemoverCaracteres(QString::fromUtf8(entrada)), QString::fromUtf8(esperado))
            << entrada;
}

// Unlike ValidarCNPJ, inputs made of one repeated digit pass here as long as their check digits
// work out.
TEST(ValidarCPF, ChecksBothDigits) {
    const std::pair<const char*, bool> casos[] = {
        {"11144477735", true},  {"12345678909", true}, // c1 = 10 becomes 0
        {"11144477736", false}, {"11144477725", false}, {"12345678900", false},
        {"00000000000", true},  {"11111111111", true}, // repeated digits are not rejected
        {"52998224725", true},  {"52998224726", false},
    };
    for (const auto& [cpf, valido] : casos)
        EXPECT_EQ(ValidarCPF(QString::fromUtf8(cpf)), valido) << cpf;
}

// A non-digit in the first ten positions throws ErroAplicacao naming the character. A
// ten-character input reports an empty character between the quotes.
TEST(ValidarCPF, NonDigitRaisesTheInvalidIntegerError) {
    const std::pair<const char*, const char*> casos[] = {
        {"1114447773A", "'A' não é um valor inteiro válido"},
        {"111 4447773", "' ' não é um valor inteiro válido"},
        {"111.444.777", "'.' não é um valor inteiro válido"},
        {"1114447773", "'' não é um valor inteiro válido"},
    };
    for (const auto& [cpf, mensagem] : casos) {
        try {
            ValidarCPF(QString::fromUtf8(cpf));
            // Reached only when ValidarCPF returned instead of throwing.
            ADD_FAILURE() << "no error for " << cpf;
        } catch (const ErroAplicacao& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(mensagem)) << cpf;
            // what() must carry the same text as mensagem().
            EXPECT_STREQ(e.what(), mensagem);
        }
    }
}

// Only 14 bare digits or the exact NN.NNN.NNN/NNNN-NN mask are accepted. Bad characters or lengths
// return false instead of throwing as ValidarCPF does.
TEST(ValidarCNPJ, AcceptsBareAndMaskedFormsAndRejectsTheRest) {
    const std::pair<const char*, bool> casos[] = {
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"11.222.333/0001-82", false},
        {"11222333000182", false},
        {"11222333000191", false},
        {"11-222.333/0001.81", false}, // punctuation in the wrong places
        {"11.222.333-0001/81", false},
        {"00000000000000", false}, // check digits match, but repeated
        {"00.000.000/0000-00", false},
        {"1122233300018A", false}, // letter caught, not raised
        {"11222333 00181", false},
        {"112223330001811", false}, // 15 characters
        {"1122233300018", false},
        {"", false},
        {"11.222.333/0001-8", false},
        {"11.222.333/000A-81", false},
    };
    for (const auto& [cnpj, valido] : casos)
        EXPECT_EQ(ValidarCNPJ(QString::fromUtf8(cnpj)), valido) << cnpj;
}

// Checks all ten single-digit repetitions, not just the zeros row above.
TEST(ValidarCNPJ, RejectsEveryRepeatedDigit) {
    for (char d = '0'; d <= '9'; ++d)
        EXPECT_FALSE(ValidarCNPJ(QString(14, QLatin1Char(d)))) << d;
}

} // namespace
