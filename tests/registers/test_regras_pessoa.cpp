/*
 * Tests the people-register rules with no window involved. PrimeiraFalhaPessoa returns the first
 * failing check's message for a CamposPessoa, or an empty string when every check passes.
 * ValidarPessoa throws that same message as an ErroAplicacao. FalhaDocumento, FalhaComunicacao and
 * FalhaTelefone judge a document number, a web contact and a phone the same way. Parameterised
 * cases start from one complete client and spoil a single field each, while a separate test
 * corrects faults one at a time to prove the checks run in a fixed order; smaller tests pin masks,
 * type flags, fixed lists and the code caption.
 */
#include "Erro.h"
#include "RegrasPessoa.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A client that passes every check; each case breaks one thing.
CamposPessoa clienteCompleto() {
    // Type, registration type, state and birth date are only presence flags in CamposPessoa, so
    // setting them true is enough; the document is a CPF with correct check digits, so the
    // complete client yields an empty message.
    CamposPessoa c;
    c.temTipoPessoa = true;
    c.temTipoMatricula = true;
    c.nome = QStringLiteral("MARIA DA SILVA");
    c.apelido = QStringLiteral("MARIA");
    c.atividade = QStringLiteral("0002 - OUTRAS");
    c.endereco = QStringLiteral("RUA A, 1");
    c.bairro = QStringLiteral("CENTRO");
    c.cidade = QStringLiteral("SÃO PAULO");
    c.temEstado = true;
    c.temDataNascimento = true;
    // With the usual mod-11 CPF weights, 111444777 sums to 162, 162 mod 11 = 8, first digit 11-8 =
    // 3; then 1114447773 sums to 204, 204 mod 11 = 6, second digit 5, so -35 passes and -36 in the
    // cases below fails.
    c.documento = QStringLiteral("111.444.777-35");
    return c;
}

// One case: nome becomes the generated test name, quebrar spoils the complete client, and mensagem
// is the expected first failure, empty when the change must still pass.
struct CasoCheck {
    const char* nome;
    std::function<void(CamposPessoa&)> quebrar;
    const char* mensagem;
};

class ChecksGravar : public ::testing::TestWithParam<CasoCheck> {};

TEST_P(ChecksGravar, FalhaComAMensagemDoCampo) {
    CamposPessoa c = clienteCompleto();
    GetParam().quebrar(c);
    EXPECT_EQ(PrimeiraFalhaPessoa(c).toStdString(), std::string(GetParam().mensagem));
}

// The cnpj case puts an 18-character CNPJ with a wrong last digit into a client, so the document
// rule is chosen from the text alone. The last case shows blank-only text counts as filled, since
// no check trims before testing for emptiness.
INSTANTIATE_TEST_SUITE_P(
    Pessoa, ChecksGravar,
    ::testing::Values(
        CasoCheck{"tipoPessoa", [](CamposPessoa& c) { c.temTipoPessoa = false; },
                  "Informe o Campo Tipo de Pessoa"},
        CasoCheck{"tipoMatricula", [](CamposPessoa& c) { c.temTipoMatricula = false; },
                  "Informe o Campo Tipo de Matricula"},
        CasoCheck{"nome", [](CamposPessoa& c) { c.nome.clear(); },
                  "Informe o Campo Nome/Razão Social"},
        CasoCheck{"apelido", [](CamposPessoa& c) { c.apelido.clear(); },
                  "Informe o Campo Apelido/Nome Fantasia"},
        CasoCheck{"atividade", [](CamposPessoa& c) { c.atividade.clear(); },
                  "Informe o Campo Profissão/Atividade"},
        CasoCheck{"endereco", [](CamposPessoa& c) { c.endereco.clear(); },
                  "Informe o Campo Endereço"},
        CasoCheck{"bairro", [](CamposPessoa& c) { c.bairro.clear(); }, "Informe o Campo Bairro"},
        CasoCheck{"cidade", [](CamposPessoa& c) { c.cidade.clear(); }, "Informe o Campo Cidade"},
        CasoCheck{"estado", [](CamposPessoa& c) { c.temEstado = false; }, "Informe o Campo Estado"},
        CasoCheck{"nascimento", [](CamposPessoa& c) { c.temDataNascimento = false; },
                  "Informe o Campo Data Nasc/Fundação"},
        CasoCheck{"cpf", [](CamposPessoa& c) { c.documento = QStringLiteral("111.444.777-36"); },
                  "O CPF informado é inválido"},
        CasoCheck{"cnpj",
                  [](CamposPessoa& c) { c.documento = QStringLiteral("11.222.333/0001-82"); },
                  "O CNPJ informado é inválido"},
        CasoCheck{"brancosPassam",
                  [](CamposPessoa& c) {
                      // One and two blanks both count as a filled field.
                      c.nome = QStringLiteral(" ");
                      c.apelido = QStringLiteral("  ");
                      c.endereco = c.bairro = c.cidade = QStringLiteral(" ");
                  },
                  ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// Every check comes before the ones after it: with everything wrong, removing the faults one
// by one from the top reveals the messages in the register's order.
TEST(ChecksGravarOrdem, CadaFalhaApareceNaSuaVez) {
    // A default CamposPessoa fails every check, so each message can surface in turn; the wrong CPF
    // keeps the last check failing until its own step corrects it.
    CamposPessoa c;
    c.documento = QStringLiteral("111.444.777-36");
    const std::vector<std::pair<std::function<void(CamposPessoa&)>, QString>> passos = {
        {[](CamposPessoa& x) { x.temTipoPessoa = true; }, "Informe o Campo Tipo de Pessoa"},
        {[](CamposPessoa& x) { x.temTipoMatricula = true; }, "Informe o Campo Tipo de Matricula"},
        {[](CamposPessoa& x) { x.nome = "A"; }, "Informe o Campo Nome/Razão Social"},
        {[](CamposPessoa& x) { x.apelido = "A"; }, "Informe o Campo Apelido/Nome Fantasia"},
        {[](CamposPessoa& x) { x.atividade = "0001 - X"; }, "Informe o Campo Profissão/Atividade"},
        {[](CamposPessoa& x) { x.endereco = "A"; }, "Informe o Campo Endereço"},
        {[](CamposPessoa& x) { x.bairro = "A"; }, "Informe o Campo Bairro"},
        {[](CamposPessoa& x) { x.cidade = "A"; }, "Informe o Campo Cidade"},
        {[](CamposPessoa& x) { x.temEstado = true; }, "Informe o Campo Estado"},
        {[](CamposPessoa& x) { x.temDataNascimento = true; }, "Informe o Campo Data Nasc/Fundação"},
        {[](CamposPessoa& x) { x.documento = "111.444.777-35"; }, "O CPF informado é inválido"},
    };
    // Check first, then correct: if two checks swapped places, the message expected at that step
    // would differ, and after the last correction nothing is left to report.
    for (const auto& [corrigir, mensagem] : passos) {
        EXPECT_EQ(PrimeiraFalhaPessoa(c), mensagem);
        corrigir(c);
    }
    EXPECT_EQ(PrimeiraFalhaPessoa(c), QString());
}

// ValidarPessoa throws the first failure's text instead of returning it; FAIL runs only when no
// exception came.
TEST(ChecksGravarOrdem, ValidarLancaAMensagem) {
    CamposPessoa c = clienteCompleto();
    c.cidade.clear();
    try {
        ValidarPessoa(c);
        FAIL() << "deveria recusar";
    } catch (const ErroAplicacao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Informe o Campo Cidade"));
    }
    // A complete client must pass without throwing.
    EXPECT_NO_THROW(ValidarPessoa(clienteCompleto()));
}

// A raw document text and the failure FalhaDocumento should give, empty when it is accepted.
struct CasoDocumento {
    const char* documento;
    const char* falha;
};

class Documento : public ::testing::TestWithParam<CasoDocumento> {};

TEST_P(Documento, Julgamento) {
    EXPECT_EQ(FalhaDocumento(QString::fromUtf8(GetParam().documento)).toStdString(),
              std::string(GetParam().falha));
}

// Untouched masks pass, leaving an empty field to other checks. With the mod-11 CNPJ weights,
// 112223330001 sums to 102, 102 mod 11 = 3, digit 8; then 120 mod 11 = 10, digit 1, so -81 passes
// and -82 fails. An all-zero CPF passes, yet the all-zero CNPJ is refused. Any mix of blanks and
// digits fails, whichever end holds the digits. Cases are named by index because gtest names allow
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pessoa, Documento,
    ::testing::Values(
        // Untouched masks.
        CasoDocumento{"   .   .   -  ", ""}, CasoDocumento{"  .   .   /    -  ", ""},
        // Complete numbers.
        CasoDocumento{"111.444.777-35", ""}, CasoDocumento{"123.456.789-09", ""},
        CasoDocumento{"000.000.000-00", ""}, // the CPF rule has no repeated-digit test
        CasoDocumento{"111.444.777-36", "O CPF informado é inválido"},
        CasoDocumento{"11.222.333/0001-81", ""},
        CasoDocumento{"11.222.333/0001-82", "O CNPJ informado é inválido"},
        CasoDocumento{"00.000.000/0000-00", "O CNPJ informado é inválido"},
        // Partly typed: a blank among the digits.
        CasoDocumento{"111.444.7  -  ", "O CPF informado é inválido"},
        CasoDocumento{"1  .   .   -  ", "O CPF informado é inválido"},
        CasoDocumento{"   .   .   -35", "O CPF informado é inválido"},
        CasoDocumento{"11.222.3  /    -  ", "O CNPJ informado é inválido"},
        CasoDocumento{"11.222.333/0001-8 ", "O CNPJ informado é inválido"},
        // The check does not look at the registration type, only at the length.
        CasoDocumento{"11144477735", ""}, CasoDocumento{"11222333000181", ""},
        CasoDocumento{"", ""}, CasoDocumento{"12345", ""}),
    [](const auto& info) { return std::to_string(info.index); });

// An empty type maps to the CNPJ mask, and an empty flag maps back to PESSOA JURÍDICA, so the
// empty case is treated as a company both ways.
TEST(Mascaras, PorTipoDeMatricula) {
    EXPECT_EQ(MascaraDocumento(TipoPessoaFisica), MascaraCPF);
    EXPECT_EQ(MascaraDocumento(TipoPessoaJuridica), MascaraCNPJ);
    EXPECT_EQ(MascaraDocumento(QString()), MascaraCNPJ);
    EXPECT_EQ(FlagTipoMatricula(TipoPessoaFisica), QStringLiteral("F"));
    EXPECT_EQ(FlagTipoMatricula(TipoPessoaJuridica), QStringLiteral("J"));
    EXPECT_EQ(TipoMatriculaDaFlag(QStringLiteral("F")), TipoPessoaFisica);
    EXPECT_EQ(TipoMatriculaDaFlag(QStringLiteral("J")), TipoPessoaJuridica);
    EXPECT_EQ(TipoMatriculaDaFlag(QString()), TipoPessoaJuridica);
    EXPECT_EQ(TipoPessoaFisica, QString::fromUtf8("PESSOA FÍSICA"));
    EXPECT_EQ(TipoPessoaJuridica, QString::fromUtf8("PESSOA JURÍDICA"));
}

// Each list is joined with commas, so a reordered or missing entry fails; the states are not in
// code order (AM follows AP).
TEST(Listas, EstadosNaOrdem) {
    EXPECT_EQ(EstadosBrasileiros().join(QLatin1Char(',')),
              QStringLiteral("AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,MG,PA,PB,PR,PE,PI,RJ,RN,RS,RO,"
                             "RR,SC,SP,SE,TO"));
    EXPECT_EQ(TiposComunicacaoWeb().join(QLatin1Char(',')),
              QStringLiteral("E-MAIL,SITE,MSN,SKYPE,WINDOWS LIVE,ORKUT,CANAL YOUTUBE,TWITTER,"
                             "FACEBOOK,LINKEDIN,FLICKR,NING,SONICO"));
    EXPECT_EQ(TiposTelefone().join(QLatin1Char(',')),
              QStringLiteral("RESIDENCIAL,COMERCIAL,CELULAR,FAX,BIP"));
}

// Codes are padded with zeros to five digits, so 42 becomes 00042; a six-digit code is printed
// whole, not cut.
TEST(Codigo, CincoDigitos) {
    EXPECT_EQ(TextoCodigoPessoa(42), QString::fromUtf8("Código: 00042"));
    EXPECT_EQ(TextoCodigoPessoa(0), QString::fromUtf8("Código: 00000"));
    EXPECT_EQ(TextoCodigoPessoa(123456), QString::fromUtf8("Código: 123456"));
}

// A web contact to add, with the message FalhaComunicacao should give for it.
struct CasoComunicacao {
    NovaComunicacao nova;
    QString falha;
};

TEST(Adicionar, ComunicacaoWeb) {
    // Fields are the client code, whether a type was chosen, and the description. Code 0 means no
    // client is open and wins over every other fault. The type is checked before the description,
    // and a single blank counts as a description.
    const std::vector<CasoComunicacao> casos = {
        {{0, true, "A@B"}, MensagemSemClienteAberto()},
        {{0, false, ""}, MensagemSemClienteAberto()},
        {{5, false, "A@B"}, "Informe o Tipo de Comunicação WEB"},
        {{5, false, ""}, "Informe o Tipo de Comunicação WEB"},
        {{5, true, ""}, "Informe o Campo Descrição"},
        {{5, true, " "}, ""},
        {{5, true, "A@B"}, ""},
    };
    // The description is streamed with a failure so the cases can be told apart.
    for (const auto& c : casos)
        EXPECT_EQ(FalhaComunicacao(c.nova), c.falha) << c.nova.descricao.toStdString();
}

struct CasoTelefone {
    NovoTelefone novo;
    QString falha;
};

TEST(Adicionar, Telefone) {
    // Fields are the client code, whether a type was chosen, whether a phone was filled, and the
    // contact name. Checks run client, type, phone, contact, so the second and third cases get the
    // type message even though they have other faults.
    const std::vector<CasoTelefone> casos = {
        {{0, true, true, "JOAO"}, MensagemSemClienteAberto()},
        {{3, false, true, "JOAO"}, "Informe o Tipo de Telefone"},
        {{3, false, false, ""}, "Informe o Tipo de Telefone"},
        {{3, true, false, "JOAO"}, "Informe o Telefone"},
        {{3, true, true, ""}, "Informe o Nome do Contato"},
        {{3, true, true, "JOAO"}, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FalhaTelefone(c.novo), c.falha);
}

} // namespace
