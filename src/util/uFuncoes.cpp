#include "uFuncoes.h"

#include "Erro.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// ---------------------------------------------------------------------------------------------
// Codes and document numbers
// ---------------------------------------------------------------------------------------------

QString StrPadLeft(const QString& text, int length, const QString& fill) {
    const qsizetype missing = length - text.size();
    if (missing <= 0)
        return text;
    return fill.repeated(missing) + text;
}

QString RemoverCaracteres(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (ch != u'.' && ch != u'/' && ch != u'-')
            result.append(ch);
    }
    return result;
}

namespace {

bool ehDigito(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}

// Strict conversion of one character, as the register's save relies on: a blank or a letter is
// an error shown to the operator, not a silent zero.
int digitoOuErro(const QString& text, qsizetype pos) {
    const QString ch = pos < text.size() ? QString(text.at(pos)) : QString();
    if (ch.isEmpty() || !ehDigito(ch.at(0)))
        throw ErroAplicacao(QStringLiteral("'%1' não é um valor inteiro válido").arg(ch));
    return ch.at(0).digitValue();
}

int digitoVerificadorCPF(int soma) {
    const int c = 11 - soma % 11;
    return c >= 10 ? 0 : c;
}

int digitoVerificadorCNPJ(int soma) {
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

bool ValidarCPF(const QString& digits) {
    std::array<int, 11> d{};
    for (qsizetype i = 0; i < 11; ++i)
        d[i] = digitoOuErro(digits, i);

    int soma1 = 0;
    for (int i = 0; i < 9; ++i)
        soma1 += (10 - i) * d[i];
    const int c1 = digitoVerificadorCPF(soma1);

    int soma2 = 0;
    for (int i = 0; i < 9; ++i)
        soma2 += (11 - i) * d[i];
    soma2 += 2 * c1;
    const int c2 = digitoVerificadorCPF(soma2);

    return QString::number(c1) + QString::number(c2) == digits.mid(9, 2);
}

namespace {

// Returns the 14 digit characters of a CNPJ given bare or in the mask "##.###.###/####-##";
// an empty text when the form is not recognised.
QString digitosCNPJ(const QString& text) {
    if (text.size() == 14)
        return text;
    if (text.size() != 18)
        return {};
    if (text.at(2) != u'.' || text.at(6) != u'.' || text.at(10) != u'/' || text.at(15) != u'-')
        return {};
    return text.mid(0, 2) + text.mid(3, 3) + text.mid(7, 3) + text.mid(11, 4) + text.mid(16, 2);
}

} // namespace

bool ValidarCNPJ(const QString& text) {
    const QString digitos = digitosCNPJ(text);
    if (digitos.size() != 14)
        return false;
    std::array<int, 14> d{};
    for (int i = 0; i < 14; ++i) {
        if (!ehDigito(digitos.at(i)))
            return false;
        d[i] = digitos.at(i).digitValue();
    }

    static constexpr std::array<int, 13> pesos{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma1 = 0;
    for (int i = 0; i < 12; ++i)
        soma1 += pesos[i + 1] * d[i];
    int soma2 = 0;
    for (int i = 0; i < 13; ++i)
        soma2 += pesos[i] * d[i];
    if (digitoVerificadorCNPJ(soma1) != d[12] || digitoVerificadorCNPJ(soma2) != d[13])
        return false;

    // A number made of one repeated digit passes the arithmetic but is never a real CNPJ.
    return digitos != QString(14, digitos.at(0));
}

// ---------------------------------------------------------------------------------------------
// Dates and rounding
// ---------------------------------------------------------------------------------------------

bool IsBisexto(quint16 year) {
    if (year % 4 != 0)
        return false;
    if (year % 100 != 0)
        return true;
    return year % 400 == 0;
}

namespace {

int diaNoMes(int dia, int mes, int ano) {
    if (mes == 2)
        return std::min(dia, IsBisexto(static_cast<quint16>(ano)) ? 29 : 28);
    if ((mes == 4 || mes == 6 || mes == 9 || mes == 11) && dia == 31)
        return 30;
    return dia;
}

} // namespace

QDate AddMonth(const QDate& date, long double months) {
    // Far beyond any instalment plan; keeps the month arithmetic inside plain integers.
    constexpr long double limite = 12.0L * 100000.0L;
    if (!date.isValid() || !std::isfinite(months) || std::fabs(months) > limite)
        return {};

    const long long k = static_cast<long long>(std::trunc(months));
    const long long c = date.month() + k;
    long long ano = date.year();
    long long mes = c;
    if (c > 12) {
        ano += (c - 1) / 12;
        mes = c % 12 == 0 ? 12 : c % 12;
    } else if (c < 1) {
        ano += c / 12 - 1; // C++ division truncates toward zero, as the month count does
        mes = 12 - (-c) % 12;
    }

    const int dia = diaNoMes(date.day(), static_cast<int>(mes), static_cast<int>(ano));
    QDate resultado(static_cast<int>(ano), static_cast<int>(mes), dia);

    // A fractional month counts as 30 days per whole month. The result carries no time of day,
    // so a partial day moves the date the way truncating a date-time would: forward it is
    // dropped, backward it reaches into the previous day.
    const long double fracao = std::fabs(months) - std::trunc(std::fabs(months));
    if (fracao != 0.0L) {
        const long double dias = 30.0L * fracao;
        if (months >= 0)
            resultado = resultado.addDays(static_cast<qint64>(std::floor(dias)));
        else
            resultado = resultado.addDays(-static_cast<qint64>(std::ceil(dias)));
    }
    return resultado;
}

namespace {

constexpr std::array<long double, 13> potenciasDeDez{
    1.0L,           10.0L,           100.0L,          1000.0L,      10000.0L,
    100000.0L,      1000000.0L,      10000000.0L,     100000000.0L, 1000000000.0L,
    10000000000.0L, 100000000000.0L, 1000000000000.0L};

// Int(y) + Int(2 * Frac(y)): the second term is +1/-1 exactly when |Frac(y)| >= 0.5.
long double arredondarInteiro(long double y) {
    const long double inteiro = std::trunc(y);
    const long double fracao = y - inteiro;
    return inteiro + std::trunc(2.0L * fracao);
}

} // namespace

long double RoundNExtend(long double value, int places) {
    if (places < -12 || places > 12)
        throw ErroAplicacao(QStringLiteral("RoundN: Value must be in -12..12"));
    if (places == 0)
        return arredondarInteiro(value);
    if (places > 0) {
        const long double p = potenciasDeDez[places];
        return arredondarInteiro(value * p) / p;
    }
    const long double p = potenciasDeDez[-places];
    return arredondarInteiro(value / p) * p;
}

// ---------------------------------------------------------------------------------------------
// Amounts and dates in words
// ---------------------------------------------------------------------------------------------

namespace {

const std::array<const char*, 10> unidades{"",      "Um",   "Dois", "Tres", "Quatro",
                                           "Cinco", "Seis", "Sete", "Oito", "Nove"};
const std::array<const char*, 10> dezADezenove{"",         "Onze",    "Doze",      "Treze",
                                               "Quatorze", "Quinze",  "Dezesseis", "Dezessete",
                                               "Dezoito",  "Dezenove"};
const std::array<const char*, 10> dezenas{"",          "Dez",      "Vinte",   "Trinta",  "Quarenta",
                                          "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
const std::array<const char*, 10> centenas{
    "",           "Cento",      "Duzentos",   "Trezentos",  "Quatrocentos",
    "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

QString ifs(bool condicao, const QString& seVerdadeiro, const QString& seFalso) {
    return condicao ? seVerdadeiro : seFalso;
}

// One group of three digit characters, hundreds first; "000" gives the empty text.
QString MiniExtenso(const QString& grupo) {
    const int h = grupo.at(0).digitValue();
    const int t = grupo.at(1).digitValue();
    const int u = grupo.at(2).digitValue();

    QString dezena;
    QString unidade;
    if (t == 1 && u != 0) {
        unidade = QString::fromUtf8(dezADezenove[u]);
    } else {
        dezena = QString::fromUtf8(dezenas[t]);
        unidade = QString::fromUtf8(unidades[u]);
    }
    const QString centena = (h == 1 && dezena.isEmpty() && unidade.isEmpty())
                                ? QStringLiteral("Cem")
                                : QString::fromUtf8(centenas[h]);

    const QString e = QStringLiteral(" e ");
    return centena + ifs(!centena.isEmpty() && (!dezena.isEmpty() || !unidade.isEmpty()), e, {}) +
           dezena + ifs(!dezena.isEmpty() && !unidade.isEmpty(), e, {}) + unidade;
}

// The amount as "000000.00", rounded to the cent the way the float-to-text formatting of the
// extended type does: first to 18 significant decimal digits, then half up on those digits.
// Expects 0 <= amount < 999999.995.
QString formatarSeisPontoDois(double amount) {
    std::array<char, 64> buf{};
    std::snprintf(buf.data(), buf.size(), "%.17Le", static_cast<long double>(amount));
    // buf holds "d.ddddddddddddddddde+XX": 18 digits and a decimal exponent.
    QString digitos;
    const char* p = buf.data();
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9')
            digitos.append(QLatin1Char(*p));
    }
    const int expoente = *p == 'e' ? std::atoi(p + 1) : 0;

    long long centavos = 0;
    for (int i = 0; i < digitos.size(); ++i) {
        const int posicao = expoente - i; // power of ten of this digit
        if (posicao >= -2) {
            long long peso = 1;
            for (int j = 0; j < posicao + 2; ++j)
                peso *= 10;
            centavos += digitos.at(i).digitValue() * peso;
        } else {
            if (posicao == -3 && digitos.at(i).digitValue() >= 5)
                ++centavos;
            break;
        }
    }
    return QStringLiteral("%1.%2")
        .arg(centavos / 100, 6, 10, QLatin1Char('0'))
        .arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString extenso(double amount) {
    constexpr long double maximo = 999999.99L;
    if (!std::isfinite(amount) || static_cast<long double>(amount) > maximo || amount < 0)
        return {};
    if (amount == 0)
        return {};

    const QString s = formatarSeisPontoDois(amount);
    const QString milhares = s.mid(0, 3);
    const QString reais = s.mid(3, 3);
    const QString cents = s.mid(7, 2);
    // Below half a cent nothing would be written but the final period.
    if (milhares == u"000" && reais == u"000" && cents == u"00")
        return {};

    const QString m = MiniExtenso(milhares);
    const QString c = MiniExtenso(reais);
    const QString k = MiniExtenso(QLatin1Char('0') + cents);
    const bool semReais = reais == u"000";

    QString resultado = m;
    if (!m.isEmpty())
        resultado += semReais ? QStringLiteral(" Mil Reais") : QStringLiteral(" Mil, ");
    if (!m.isEmpty() && !c.isEmpty() &&
        ((reais.left(2) == u"00" && reais.at(2) != u'0') || k.isEmpty()))
        resultado += QStringLiteral(" e ");
    resultado += c;
    if (m.isEmpty() && reais == u"001")
        resultado += QStringLiteral(" Real");
    else if (!semReais)
        resultado += QStringLiteral(" Reais");

    if (k.isEmpty())
        return resultado + QLatin1Char('.');
    if (m.isEmpty() && c.isEmpty())
        resultado = k;
    else
        resultado += QStringLiteral(", e ") + k;
    return resultado +
           (cents == u"01" ? QStringLiteral(" Centavo.") : QStringLiteral(" Centavos."));
}

QString NomeMes(int mes) {
    static const std::array<const char*, 12> meses{"Janeiro",  "Fevereiro", "Março",    "Abril",
                                                   "Maio",     "Junho",     "Julho",    "Agosto",
                                                   "Setembro", "Outubro",   "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf8(meses[static_cast<size_t>(mes - 1)]);
}

QString DataExtenso(const QDate& date, const QString& code) {
    // Only the long form "2" is ever asked for; other codes get the same form rather than nothing.
    Q_UNUSED(code);
    if (!date.isValid())
        return {};
    const int dia = date.day();
    return QString::number(dia) + (dia == 1 ? QStringLiteral("º de ") : QStringLiteral(" de ")) +
           NomeMes(date.month()) + QStringLiteral(" de ") + QString::number(date.year());
}
