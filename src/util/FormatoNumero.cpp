/*
 * Turns numbers into text by a display-format string and reads numbers typed by the operator, both
 * with the comma as the decimal separator and the point for thousands. formatarNumero first splits
 * the format into sections with secoes and parses the one the sign picks with analisar. It then
 * rounds the value to that section's places with arredondar. Only then does it test for zero,
 * which may switch to the zero section, and aplicar renders the result. lerNumeroDigitado works on
 * its own, and tipoInteiro and tipoNumerico sort QMetaType ids.
 */
#include "FormatoNumero.h"

#include <QMetaType>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// A ';' splits sections only outside quotes, and the quote characters stay in the part so analisar
// still sees them: "'a;b'0;-0" gives two sections. A trailing ';' leaves an empty last part, which
// formatarNumero treats as if the section were absent.
QStringList secoes(const QString& formato) {
    QStringList partes;
    QString atual;
    QChar aspas;
    for (const QChar c : formato) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            atual += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
            atual += c;
        } else if (c == QLatin1Char(';')) {
            partes << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    partes << atual;
    return partes;
}

// The prefix is the text before the first digit placeholder and the suffix the text after it.
// Integer '0's force digits, while decimal '0's and '#'s together give the number of places the
// value rounds to.
struct Secao {
    QString prefixo;
    QString sufixo;
    int zerosInteiros = 0;
    int zerosDecimais = 0;
    int opcionaisDecimais = 0;
    bool milhares = false;
    bool temDigitos = false;

    int casas() const { return zerosDecimais + opcionaisDecimais; }
};

// "R$ ,0.00" parses to prefixo "R$ ", milhares, one integer zero and two decimal zeros. A second
// '.' is not a separator and is copied as literal text.
Secao analisar(const QString& texto) {
    Secao s;
    bool decimal = false;
    QChar aspas;
    for (const QChar c : texto) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            else
                (s.temDigitos ? s.sufixo : s.prefixo) += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            // For "0 x 0" the " x " moves into the prefix, so it is shown before the whole number.
            if (!s.sufixo.isEmpty()) { // digits after a literal: keep the literal in place
                s.prefixo += s.sufixo;
                s.sufixo.clear();
            }
            s.temDigitos = true;
            if (decimal)
                (c == QLatin1Char('0') ? s.zerosDecimais : s.opcionaisDecimais)++;
            else if (c == QLatin1Char('0'))
                s.zerosInteiros++;
        } else if (c == QLatin1Char('.') && !decimal) {
            decimal = true; // ".00" alone asks for no integer digit
            s.temDigitos = true;
        } else if (c == QLatin1Char(',')) {
            s.milhares = true;
        } else {
            (s.temDigitos ? s.sufixo : s.prefixo) += c;
        }
    }
    return s;
}

// Decimal digits of |valor| rounded half away from zero to `casas` places.
struct Digitos {
    QString inteiro;  // without leading zeros; empty for 0
    QString decimais; // exactly `casas` digits

    bool zero() const {
        for (const QChar c : inteiro + decimais)
            if (c != QLatin1Char('0'))
                return false;
        return true;
    }
};

// Works on the value's 15-significant-digit decimal form, so a value rounds as it reads and
// not as it is stored (2.675 is 2.67499999... in binary and still gives 2,68).
Digitos arredondar(double valor, int casas) {
    // 1234.5 gives "1.23450000000000e+03": the digits become "123450000000000" and tamanhoInteiro
    // 4.
    const QString cientifica = QString::number(std::fabs(valor), 'e', 14); // d.ddd...e+XX
    const qsizetype e = cientifica.indexOf(QLatin1Char('e'));
    QString digitos = cientifica.left(e).remove(QLatin1Char('.'));
    int tamanhoInteiro = cientifica.mid(e + 1).toInt() + 1;
    // 0.05 has exponent -2 and so tamanhoInteiro -1. Two zeros are prepended, giving integer "0"
    // and decimals starting "05".
    if (tamanhoInteiro <= 0) {
        digitos.prepend(QString(1 - tamanhoInteiro, QLatin1Char('0')));
        tamanhoInteiro = 1;
    }
    const int usados = tamanhoInteiro + casas;
    // The padding makes sure the digit right after the kept ones exists, because that digit
    // decides the rounding.
    if (digitos.size() < usados + 1)
        digitos.append(QString(usados + 1 - digitos.size(), QLatin1Char('0')));
    // For 2.675 at 2 places the digits are "2675…" and usados is 3. The '5' there rounds "267" up
    // to "268", which shows as 2,68.
    const bool sobe = digitos.at(usados) >= QLatin1Char('5');
    digitos.truncate(usados);
    // The carry runs through the nines: 9.996 at 2 places turns "999" into "000" and then prepends
    // '1', giving integer "10" and decimals "00".
    if (sobe) {
        int i = usados - 1;
        while (i >= 0 && digitos.at(i) == QLatin1Char('9'))
            digitos[i--] = QLatin1Char('0');
        if (i >= 0) {
            digitos[i] = QChar(digitos.at(i).unicode() + 1);
        } else {
            digitos.prepend(QLatin1Char('1'));
            ++tamanhoInteiro;
        }
    }
    Digitos d{digitos.left(tamanhoInteiro), digitos.mid(tamanhoInteiro)};
    // Leading zeros are dropped here (0.5 has an empty integer part); aplicar puts back as many as
    // the section's '0's ask for.
    while (!d.inteiro.isEmpty() && d.inteiro.at(0) == QLatin1Char('0'))
        d.inteiro.remove(0, 1);
    return d;
}

// A '.' goes before every group of three counted from the right: "1234567" becomes "1.234.567".
QString agrupar(const QString& inteiro) {
    QString r;
    const int n = int(inteiro.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += inteiro[i];
    }
    return r;
}

QString aplicar(const Secao& s, const Digitos& d) {
    if (!s.temDigitos)
        return s.prefixo + s.sufixo;
    QString inteiro = d.inteiro;
    while (inteiro.size() < s.zerosInteiros)
        inteiro.prepend(QLatin1Char('0'));
    if (s.milhares)
        inteiro = agrupar(inteiro);
    QString decimais = d.decimais;
    // Trailing zeros are trimmed only down to the required places, so "0.0#" renders 1.50 as
    // "1,5". With ".00", 0.5 renders as ",50".
    while (decimais.size() > s.zerosDecimais && decimais.endsWith(QLatin1Char('0')))
        decimais.chop(1);
    QString numero = inteiro;
    if (!decimais.isEmpty())
        numero += QLatin1Char(',') + decimais;
    return s.prefixo + numero + s.sufixo;
}

} // namespace

QString formatarNumero(const QString& formato, double valor) {
    if (!std::isfinite(valor))
        return {};
    const QStringList partes = secoes(formato);
    const Secao positiva = analisar(partes.value(0));
    // An empty negative or zero section counts as absent.
    const bool temNegativa = partes.size() >= 2 && !partes[1].isEmpty();
    const bool temZero = partes.size() >= 3 && !partes[2].isEmpty();

    const bool negativo = valor < 0;
    const Secao secao = negativo && temNegativa ? analisar(partes[1]) : positiva;
    const Digitos digitos = arredondar(valor, secao.casas());
    // The zero test comes after rounding with the chosen section's places, so -0.004 under "0.00"
    // takes the zero (or positive) section with no '-'.
    if (digitos.zero()) {
        const Secao zero = temZero ? analisar(partes[2]) : positiva;
        return aplicar(zero, arredondar(0, zero.casas()));
    }
    const QString texto = aplicar(secao, digitos);
    // Only with no negative section does a negative value get the '-'; a negative section shows
    // its own text in its place.
    return negativo && !temNegativa ? QStringLiteral("-") + texto : texto;
}

NumeroDigitado lerNumeroDigitado(const QString& texto, int casasDecimais) {
    using Estado = NumeroDigitado::Estado;
    static const QRegularExpression brancos(QStringLiteral("\\s"));
    static const QRegularExpression digitos(QStringLiteral("^\\d*$"));
    static const QRegularExpression milhares(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
    // A thousands group being typed: "1.", "1.0", "1.000.00".
    static const QRegularExpression grupoIncompleto(
        QStringLiteral("^\\d{1,3}(\\.\\d{3})*\\.\\d{0,2}$"));
    const auto casa = [](const QRegularExpression& re, const QString& t) {
        return re.match(t).hasMatch();
    };

    QString t = texto;
    t.remove(brancos);
    // The '-' must come before "R$": "-R$ 5" reads as -5, while "R$-5" is Invalido.
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    if (t.startsWith(QLatin1String("R$"), Qt::CaseInsensitive))
        t.remove(0, 2);
    if (t.isEmpty())
        return {negativo ? Estado::Incompleto : Estado::Vazio, 0};

    QString inteira;
    QString fracao;
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    if (virgula >= 0) {
        inteira = t.left(virgula);
        fracao = t.mid(virgula + 1);
        // After a comma the fraction must have 1..casasDecimais digits, or none yet. The integer
        // part must be bare digits or correctly grouped, so "1.00,5" is Invalido and ",5" reads
        // 0,5.
        if (casasDecimais <= 0 || fracao.size() > casasDecimais || !casa(digitos, fracao) ||
            !(casa(digitos, inteira) || casa(milhares, inteira)))
            return {Estado::Invalido, 0};
    } else if (casa(digitos, t) || casa(milhares, t)) {
        inteira = t;
    } else if (casasDecimais > 0 && ponto == t.lastIndexOf(QLatin1Char('.')) &&
               casa(digitos, t.left(ponto)) && casa(digitos, t.mid(ponto + 1)) &&
               t.size() - ponto - 1 <= casasDecimais) {
        // The thousands test above runs first, so "1.234" is always one thousand two hundred
        // thirty-four, whatever the field's places.
        inteira = t.left(ponto); // the keypad's decimal point
        fracao = t.mid(ponto + 1);
    } else if (casa(grupoIncompleto, t)) {
        // A group still being typed, such as "1.0", is Incompleto.
        return {Estado::Incompleto, 0};
    } else {
        return {Estado::Invalido, 0};
    }
    inteira.remove(QLatin1Char('.'));
    // A lone "," leaves both parts empty and is Incompleto.
    if (inteira.isEmpty() && fracao.isEmpty())
        return {Estado::Incompleto, 0};
    const double valor = (inteira.isEmpty() ? QStringLiteral("0") : inteira)
                             .append(QLatin1Char('.'))
                             .append(fracao)
                             .toDouble();
    return {Estado::Numero, negativo ? -valor : valor};
}

// Character types such as QMetaType::Char are not listed, so they count as neither integer nor
// number.
bool tipoInteiro(int idTipo) {
    switch (idTipo) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool tipoNumerico(int idTipo) {
    return tipoInteiro(idTipo) || idTipo == QMetaType::Double || idTipo == QMetaType::Float;
}
