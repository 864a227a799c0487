/*
 * Checks Pix keys and builds the text of a static Pix charge. ConferirChavePix trims the text and
 * picks the key's kind by its shape, in a fixed order: '@' means e-mail, a leading '+' a phone,
 * hexadecimal text a random key, and otherwise digits a CPF or CNPJ. Each conferir* function
 * returns the key normalized or throws ErroAplicacao through chaveInvalida. PayloadPix joins
 * ID-length-value fields built by campo, cleaning name and city with TextoAsciiPix and the txid
 * with txidPix. It then appends the Crc16Pix of everything up to "6304".
 */
#include "Pix.h"

#include "Erro.h"
#include "uFuncoes.h"

#include <QRegularExpression>

namespace {

constexpr int kTamanhoNome = 25;
constexpr int kTamanhoCidade = 15;
constexpr int kTamanhoTxid = 25;
constexpr int kTamanhoEmail = 77;

// Being [[noreturn]] lets conferirDocumento and ConferirChavePix end on this call without a
// return.
[[noreturn]] void chaveInvalida(const QString& motivo) {
    throw ErroAplicacao(QStringLiteral("Chave Pix inválida: ") + motivo);
}

bool soDigitos(const QString& texto) {
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The text without the separators an operator types between digits.
QString semSeparadores(const QString& texto) {
    QString limpo;
    for (const QChar c : texto) {
        if (c != u' ' && c != u'.' && c != u'-' && c != u'/' && c != u'(' && c != u')')
            limpo += c;
    }
    return limpo;
}

// Needs a non-empty text because of at(0); it is called only with 11 digits and turns away a CPF
// of one repeated digit before ValidarCPF runs.
bool digitoRepetido(const QString& digitos) {
    return digitos == QString(digitos.size(), digitos.at(0));
}

ChavePix conferirTelefone(const QString& texto) {
    // A phone key is a Brazilian mobile number: +55, a two-digit area code without zeros and the
    // nine digits of the number, the first of them 9.
    static const QRegularExpression celular(QStringLiteral("^\\+55[1-9]{2}9[0-9]{8}$"));
    // Separators go first: "+55 (11) 98765-4321" becomes "+5511987654321" before the pattern is
    // matched.
    const QString chave = semSeparadores(texto);
    if (!celular.match(chave).hasMatch())
        chaveInvalida(QStringLiteral("o celular deve ter a forma +55, o DDD e os 9 dígitos do "
                                     "número (por exemplo +5511987654321)."));
    return {TipoChavePix::Telefone, chave};
}

ChavePix conferirEmail(const QString& texto) {
    static const QRegularExpression email(
        QStringLiteral("^[a-z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?"
                       "(?:\\.[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?)+$"));
    // The pattern has only lower-case letters, so the text is lowered first, and the length limit
    // applies to the lowered text.
    const QString chave = texto.toLower();
    if (chave.size() > kTamanhoEmail || !email.match(chave).hasMatch())
        chaveInvalida(QStringLiteral("o e-mail não está numa forma aceita (até %1 caracteres, "
                                     "sem espaços nem acentos, como nome@exemplo.com.br).")
                          .arg(kTamanhoEmail));
    return {TipoChavePix::Email, chave};
}

ChavePix conferirAleatoria(const QString& texto) {
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    // Lowering first lets an upper-case UUID pass, and it is then stored in lower case.
    const QString chave = texto.toLower();
    if (!uuid.match(chave).hasMatch())
        chaveInvalida(QStringLiteral("a chave aleatória tem 32 algarismos hexadecimais na forma "
                                     "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx."));
    return {TipoChavePix::Aleatoria, chave};
}

// Eleven digits typed without '+' reach here as a CPF, so the CPF message also tells how to enter
// a phone.
ChavePix conferirDocumento(const QString& digitos) {
    if (digitos.size() == 11) {
        if (digitoRepetido(digitos) || !ValidarCPF(digitos))
            chaveInvalida(QStringLiteral("os dígitos verificadores do CPF não conferem (um "
                                         "celular se informa na forma +55 com o DDD)."));
        return {TipoChavePix::Cpf, digitos};
    }
    if (digitos.size() == 14) {
        if (!ValidarCNPJ(digitos))
            chaveInvalida(QStringLiteral("os dígitos verificadores do CNPJ não conferem."));
        return {TipoChavePix::Cnpj, digitos};
    }
    chaveInvalida(QStringLiteral("um CPF tem 11 dígitos e um CNPJ 14 (um celular se informa na "
                                 "forma +55 com o DDD)."));
}

// A string counts as random-looking when it is hexadecimal with hyphens and is either 32
// characters or longer, or shorter but has a hyphen and a letter a-f. "123.456.789-09" fails
// because of its dots, and "123456789-09" has no letter, so both go on to the digit check.
bool pareceAleatoria(const QString& texto) {
    static const QRegularExpression hexa(QStringLiteral("^[0-9a-fA-F-]+$"));
    static const QRegularExpression letra(QStringLiteral("[a-fA-F]"));
    return hexa.match(texto).hasMatch() &&
           (texto.size() >= 32 || (texto.contains(u'-') && letra.match(texto).hasMatch()));
}

// A field is its ID, its length in two digits and its value: campo("53", "986") gives "5303986".
QString campo(const char* id, const QString& valor) {
    return QString::fromLatin1(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QChar(u'0')) +
           valor;
}

// 1050 centavos gives "10.50", and 5 gives "0.05".
QString valorPix(qint64 centavos) {
    return QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QChar(u'0'));
}

// "pedido 12/3" becomes "pedido123"; text with no letters or digits left becomes "***".
QString txidPix(const QString& txid) {
    QString limpo;
    for (const QChar c : txid) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            limpo += c;
    }
    limpo.truncate(kTamanhoTxid);
    return limpo.isEmpty() ? QStringLiteral("***") : limpo;
}

} // namespace

std::optional<ChavePix> ConferirChavePix(const QString& texto) {
    const QString chave = texto.trimmed();
    if (chave.isEmpty())
        return std::nullopt;
    if (chave.contains(u'@'))
        return conferirEmail(chave);
    if (chave.startsWith(u'+'))
        return conferirTelefone(chave);
    if (pareceAleatoria(chave))
        return conferirAleatoria(chave);
    // soDigitos is false on an empty result, so "..." falls through to the error below.
    if (const QString digitos = semSeparadores(chave); soDigitos(digitos))
        return conferirDocumento(digitos);
    chaveInvalida(QStringLiteral("informe um CPF, um CNPJ, um e-mail, um celular na forma +55 "
                                 "com o DDD ou uma chave aleatória."));
}

QString TextoAsciiPix(const QString& texto, int tamanho) {
    QString ascii;
    // NFD splits "ã" into "a" plus a combining mark; the mark is outside ASCII and is dropped, so
    // "São" becomes "Sao".
    for (const QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            ascii += c;
        else if (c.isSpace())
            ascii += u' ';
    }
    // Blanks are collapsed before the cut, and the result is trimmed again because the cut can end
    // on a blank.
    ascii = ascii.simplified();
    ascii.truncate(tamanho);
    return ascii.trimmed();
}

quint16 Crc16Pix(const QByteArray& dados) {
    quint16 crc = 0xFFFF;
    for (const char byte : dados) {
        crc ^= static_cast<quint16>(static_cast<quint8>(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021)
                                 : static_cast<quint16>(crc << 1);
    }
    return crc;
}

QString PayloadPix(const CobrancaPix& c) {
    const QString nome = TextoAsciiPix(c.nome, kTamanhoNome);
    const QString cidade = TextoAsciiPix(c.cidade, kTamanhoCidade);
    if (c.chave.isEmpty())
        throw ErroAplicacao(QStringLiteral("O código Pix precisa da chave do recebedor."));
    if (nome.isEmpty() || cidade.isEmpty())
        throw ErroAplicacao(
            QStringLiteral("O código Pix precisa do nome e da cidade da empresa (Minha Empresa)."));

    QString texto = campo("00", QStringLiteral("01"));
    // The length of field 26 counts its inner fields: for key "12345678909" these are 18 + 15
    // characters, so it begins "2633".
    texto += campo("26", campo("00", QStringLiteral("br.gov.bcb.pix")) + campo("01", c.chave));
    texto += campo("52", QStringLiteral("0000"));
    texto += campo("53", QStringLiteral("986"));
    // A zero or negative amount is refused; a missing amount leaves field 54 out entirely.
    if (c.centavos && *c.centavos <= 0)
        throw ErroAplicacao(QStringLiteral("O valor de um código Pix deve ser maior que zero."));
    if (c.centavos)
        texto += campo("54", valorPix(*c.centavos));
    texto += campo("58", QStringLiteral("BR"));
    texto += campo("59", nome);
    texto += campo("60", cidade);
    texto += campo("62", campo("05", txidPix(c.txid)));
    texto += QStringLiteral("6304");
    // The CRC is written as four upper-case hex digits padded with zeros, so 0x0A3F becomes
    // "0A3F".
    return texto + QStringLiteral("%1").arg(Crc16Pix(texto.toUtf8()), 4, 16, QChar(u'0')).toUpper();
}
