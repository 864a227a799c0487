// Pix keys and the static BR Code.
#include "Erro.h"
#include "ImpressaoQt.h"
#include "Pix.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// The fields of an EMV text (two-digit id, two-digit length, value), in order.
QList<std::pair<QString, QString>> campos(const QString& texto) {
    // Walks the text as consecutive id, length and value triples. When a length is not a number or
    // runs past the end, it returns a single erro pair holding the rest, so comparisons fail
    // visibly instead of reading out of range. For 000201 the id is 00, the length 2 and the value
    // 01, and the next field starts at index 6.
    QList<std::pair<QString, QString>> lidos;
    for (qsizetype i = 0; i < texto.size();) {
        const QString id = texto.mid(i, 2);
        bool ok = false;
        const int tamanho = texto.mid(i + 2, 2).toInt(&ok);
        if (!ok || i + 4 + tamanho > texto.size())
            return {{QStringLiteral("erro"), texto.mid(i)}};
        lidos.append({id, texto.mid(i + 4, tamanho)});
        i += 4 + tamanho;
    }
    return lidos;
}

// Recomputes the CRC over all but the last four characters, so the 6304 tag and length of the CRC
// field itself are included. The result is written as four upper-case hex digits padded with
// zeros, e.g. 0x1D3D as 1D3D.
QString crcDe(const QString& payload) {
    return QStringLiteral("%1")
        .arg(Crc16Pix(payload.left(payload.size() - 4).toUtf8()), 4, 16, QChar(u'0'))
        .toUpper();
}

TEST(Crc16Pix, ValoresDeConferencia) {
    // the check value of CRC-16/CCITT-FALSE, and the example of the central bank's manual
    EXPECT_EQ(Crc16Pix("123456789"), 0x29B1);
    // With no bytes processed, the initial register value is returned unchanged.
    EXPECT_EQ(Crc16Pix(""), 0xFFFF);
    EXPECT_EQ(Crc16Pix("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-426655440000"
                       "5204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***6304"),
              0x1D3D);
}

// With no amount, field 54 is left out, and the empty txid becomes *** in field 62. This yields
// the manual's text with the same 1D3D CRC as the check-value test above.
TEST(PayloadPix, ExemploEstaticoDoManualDoBrCode) {
    const CobrancaPix c{QStringLiteral("123e4567-e12b-12d1-a456-426655440000"),
                        QStringLiteral("Fulano de Tal"), QStringLiteral("BRASILIA"), std::nullopt,
                        QString()};
    EXPECT_EQ(
        PayloadPix(c),
        QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005"
                       "204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D"));
}

// Holds the expected fields after PayloadPix cleans the input. nome only labels the case, through
// PrintTo and the name generator of the instantiation.
struct CasoPayload {
    const char* nome;
    CobrancaPix cobranca;
    const char* valor; // field 54; nullptr = absent
    const char* nomeRecebedor;
    const char* cidade;
    const char* txid;
};

void PrintTo(const CasoPayload& c, std::ostream* os) {
    *os << c.nome;
}

class Payload : public ::testing::TestWithParam<CasoPayload> {};

// Every field in its place and order, lengths that add up, and a CRC that checks.
TEST_P(Payload, CamposNaOrdemEComOCrcCerto) {
    const CasoPayload& caso = GetParam();
    const QString payload = PayloadPix(caso.cobranca);
    const auto lidos = campos(payload);
    QStringList ids;
    QMap<QString, QString> valores;
    for (const auto& [id, valor] : lidos) {
        ids << id;
        valores.insert(id, valor);
    }
    // Field ids must appear exactly in this order. The amount field 54 is dropped from the list
    // when the case has no amount.
    QStringList esperados{"00", "26", "52", "53", "54", "58", "59", "60", "62", "63"};
    if (!caso.valor)
        esperados.removeAll(QStringLiteral("54"));
    EXPECT_EQ(ids, esperados) << payload.toStdString();
    EXPECT_EQ(valores.value("00"), "01");
    // Field 26 nests two fields of its own: the fixed identifier under 00 and the key, unchanged,
    // under 01.
    const auto conta = campos(valores.value("26"));
    ASSERT_EQ(conta.size(), 2);
    EXPECT_EQ(conta[0], std::pair(QStringLiteral("00"), QStringLiteral("br.gov.bcb.pix")));
    EXPECT_EQ(conta[1], std::pair(QStringLiteral("01"), caso.cobranca.chave));
    EXPECT_EQ(valores.value("52"), "0000");
    // 986 is the ISO 4217 number of the Brazilian real.
    EXPECT_EQ(valores.value("53"), "986");
    if (caso.valor) {
        EXPECT_EQ(valores.value("54"), QString::fromUtf8(caso.valor));
    }
    EXPECT_EQ(valores.value("58"), "BR");
    EXPECT_EQ(valores.value("59"), QString::fromUtf8(caso.nomeRecebedor));
    EXPECT_EQ(valores.value("60"), QString::fromUtf8(caso.cidade));
    const auto adicionais = campos(valores.value("62"));
    ASSERT_EQ(adicionais.size(), 1);
    EXPECT_EQ(adicionais[0], std::pair(QStringLiteral("05"), QString::fromUtf8(caso.txid)));
    // The CRC field is the last one, and its value equals a fresh CRC of everything before it.
    EXPECT_TRUE(payload.endsWith(QStringLiteral("6304") + valores.value("63")));
    EXPECT_EQ(valores.value("63"), crcDe(payload));
    // only printable ASCII: what every payer's app reads the same
    for (const QChar c : payload)
        EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7f) << payload.toStdString();
}

// Cents are written with a point and two decimals: 98765432 as 987654.32, 3300 as 33.00 and 1 as
// 0.01. In AcentosECorte the 25-character cut ends in a blank after BOA, which is dropped, and SAO
// JOSE DOS CA is exactly 15 characters. The long txid keeps C57T1234 plus 17 letters, 25 in all.
// In the last case the tab and double blanks of the name become single blanks.
INSTANTIATE_TEST_SUITE_P(
    Cobrancas, Payload,
    ::testing::Values(
        CasoPayload{"CentavosEMilhares",
                    {"52998224725", "LOJA", "CAMPINAS", 98765432, "C57T1234"},
                    "987654.32",
                    "LOJA",
                    "CAMPINAS",
                    "C57T1234"},
        CasoPayload{"UmCentavo", {"11222333000181", "A", "B", 1, "X"}, "0.01", "A", "B", "X"},
        CasoPayload{"ValorRedondo",
                    {"+5511987654321", "LOJA", "RIO", 3300, "T1"},
                    "33.00",
                    "LOJA",
                    "RIO",
                    "T1"},
        // accents go, then name and city are cut to 25 and 15 characters
        CasoPayload{"AcentosECorte",
                    {"fulano@exemplo.com.br", QStringLiteral("COMÉRCIO DE CALÇADOS BOA VISTA LTDA"),
                     QStringLiteral("SÃO JOSÉ DOS CAMPOS"), 3334, "C1T2"},
                    "33.34",
                    "COMERCIO DE CALCADOS BOA", // no blank left at the cut
                    "SAO JOSE DOS CA",
                    "C1T2"},
        // a txid keeps letters and digits only, at most 25; none at all is "***"
        CasoPayload{
            "TxidLimpoECortado",
            {"52998224725", "LOJA", "CAMPINAS", 100, "C-57/T_1234 ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
            "1.00",
            "LOJA",
            "CAMPINAS",
            "C57T1234ABCDEFGHIJKLMNOPQ"},
        CasoPayload{"SemValorNemTxid",
                    {"52998224725", "  LOJA\tDO  ZÉ ", "CAMPINAS", std::nullopt, ""},
                    nullptr,
                    "LOJA DO ZE",
                    "CAMPINAS",
                    "***"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Each case starts again from a copy of boa, so only one field is wrong at a time. The city made
// only of non-Latin characters is empty once cleaned and is refused like an empty one.
TEST(PayloadPix, SemChaveNomeOuCidadeOuComValorNaoPositivoEhErro) {
    const CobrancaPix boa{"52998224725", "LOJA", "CAMPINAS", 100, "T1"};
    EXPECT_NO_THROW(PayloadPix(boa));
    CobrancaPix c = boa;
    c.chave.clear();
    EXPECT_THROW(PayloadPix(c), ErroAplicacao);
    c = boa;
    c.nome = QStringLiteral("  ");
    EXPECT_THROW(PayloadPix(c), ErroAplicacao);
    c = boa;
    c.cidade = QStringLiteral("東京"); // nothing left once cleaned
    EXPECT_THROW(PayloadPix(c), ErroAplicacao);
    c = boa;
    c.centavos = 0;
    EXPECT_THROW(PayloadPix(c), ErroAplicacao);
}

// ---------------------------------------------------------------------------------------------
// Keys as operators type and paste them.

struct CasoChave {
    const char* entrada;
    std::optional<TipoChavePix> tipo; // nullopt: refused
    const char* chave;                // the stored form, or a part of the refusal
};

TEST(ConferirChavePix, CadaTipoComoOFormatoExige) {
    // CPF and CNPJ keep digits only and must pass their check digits, so 529.982.247-24 and
    // 11.222.333/0001-80 fail, and one digit repeated throughout is refused too. E-mails are
    // lower-cased, and ones without a dotted domain, with a blank or with ã are refused. Phones
    // become +55, an area code other than 01 and a nine-digit mobile number. Random keys are
    // lower-cased and need all five hyphenated hex groups.
    const CasoChave casos[] = {
        {"529.982.247-25", TipoChavePix::Cpf, "52998224725"},
        {"  52998224725 ", TipoChavePix::Cpf, "52998224725"},
        {"529.982.247-24", std::nullopt, "CPF"},
        {"111.111.111-11", std::nullopt, "CPF"},
        {"11.222.333/0001-81", TipoChavePix::Cnpj, "11222333000181"},
        {"11222333000181", TipoChavePix::Cnpj, "11222333000181"},
        {"11.222.333/0001-80", std::nullopt, "CNPJ"},
        {"00000000000000", std::nullopt, "CNPJ"},
        {"12345", std::nullopt, "11 dígitos"},
        {"Fulano.Silva@Exemplo.COM.br", TipoChavePix::Email, "fulano.silva@exemplo.com.br"},
        {"fulano@exemplo", std::nullopt, "e-mail"},
        {"fulano silva@exemplo.com", std::nullopt, "e-mail"},
        {"joão@exemplo.com", std::nullopt, "e-mail"},
        {"+55 (11) 98765-4321", TipoChavePix::Telefone, "+5511987654321"},
        {"+5511987654321", TipoChavePix::Telefone, "+5511987654321"},
        {"+55 11 8765-4321", std::nullopt, "+55"},    // not a mobile number
        {"+55 (01) 98765-4321", std::nullopt, "+55"}, // no such area code
        {"+1 555 123 4567", std::nullopt, "+55"},
        {"(11) 98765-4321", std::nullopt, "+55"}, // without +55 it reads as a CPF
        {"123E4567-E12B-12D1-A456-426655440000", TipoChavePix::Aleatoria,
         "123e4567-e12b-12d1-a456-426655440000"},
        {"12345678-1234-1234-1234-123456789012", TipoChavePix::Aleatoria,
         "12345678-1234-1234-1234-123456789012"},
        {"123e4567e12b12d1a456426655440000", std::nullopt, "aleatória"},
        {"123e4567-e12b-12d1-a456-42665544000", std::nullopt, "aleatória"},
        {"CHAVE DA LOJA", std::nullopt, "informe um CPF"},
    };
    for (const CasoChave& c : casos) {
        const QString entrada = QString::fromUtf8(c.entrada);
        if (c.tipo) {
            const std::optional<ChavePix> lida = ConferirChavePix(entrada);
            ASSERT_TRUE(lida.has_value()) << c.entrada;
            EXPECT_EQ(lida->tipo, *c.tipo) << c.entrada;
            EXPECT_EQ(lida->chave, QString::fromUtf8(c.chave)) << c.entrada;
            // the stored form reads back as itself
            EXPECT_EQ(ConferirChavePix(lida->chave)->chave, lida->chave) << c.entrada;
        } else {
            // A wrong key must throw ErroAplicacao rather than return an empty result. The message
            // starts with the fixed prefix and contains the case's fragment, such as CPF or 11
            // dígitos.
            try {
                ConferirChavePix(entrada);
                ADD_FAILURE() << "aceitou " << c.entrada;
            } catch (const ErroAplicacao& e) {
                EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Chave Pix inválida: ")))
                    << e.mensagem().toStdString();
                EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.chave)))
                    << c.entrada << ": " << e.mensagem().toStdString();
            }
        }
    }
    // Empty or blank input is no key at all and returns nullopt without throwing, unlike text that
    // is typed wrong.
    EXPECT_FALSE(ConferirChavePix(QString()).has_value());
    EXPECT_FALSE(ConferirChavePix(QStringLiteral("   ")).has_value());
}

TEST(ConferirChavePix, EmailDeAte77Caracteres) {
    const QString dominio = QStringLiteral("@exemplo.com.br"); // 15
    // 62 letters plus the 15-character domain make 77 characters, which is accepted. 63 letters
    // make 78, which is refused.
    EXPECT_TRUE(ConferirChavePix(QString(62, u'a') + dominio).has_value());
    EXPECT_THROW(ConferirChavePix(QString(63, u'a') + dominio), ErroAplicacao);
}

} // namespace
