/*
 * Turns report values into Brazilian Portuguese text. formatValue chooses by the value's type:
 * dates as dd/MM/yyyy, and numbers through formatNumber, which applies a display format of up to
 * three ';'-separated sections (positive;negative;zero). Each section is parsed into a
 * NumberPattern: literal prefix, digit rules and literal suffix. roundedDigits rounds the number
 * into decimal digit strings, and applyPattern lays them out with the locale's separators. Every
 * step uses reportLocale, so the grouping, decimal point and currency symbol agree.
 */
#include "ReportFormat.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace tolvaro::print {

namespace {

// One section of a display format, taken apart.
struct NumberPattern {
    // Literal text before the first placeholder.
    QString prefix;
    // Literal text after the first placeholder, including any literal that stands between
    // placeholders.
    QString suffix;
    // Count of '0' before the '.'; the integer part is padded with zeros to this width.
    int minIntegerDigits = 0;
    // A '0' after the '.' raises both of these, and a '#' raises only maxDecimals. So "0.0#" gives
    // min 1 and max 2.
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool hasDigits = false;
};

bool isPlaceholder(QChar c) {
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

// A ';' inside single or double quotes is text, not a section break. The quotes stay in the
// section, and parsePattern strips them.
QStringList splitSections(const QString& format) {
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// '$' stands for the currency symbol, except right after an 'R' where the layout already spells
// the symbol out ("R$ ,0.00").
QString literalChar(QChar c, QChar previous) {
    if (c == u'$' && previous != u'R')
        return reportLocale().currencySymbol(QLocale::CurrencySymbol);
    return QString(c);
}

NumberPattern parsePattern(const QString& section) {
    NumberPattern p;
    bool inFraction = false;
    bool seenDigitArea = false;
    // Literals go to the prefix until the first placeholder, and to the suffix from then on.
    QString* literalTarget = &p.prefix;
    QChar quote;
    QChar previous;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                *literalTarget += c;
            previous = c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (isPlaceholder(c)) {
            seenDigitArea = true;
            literalTarget = &p.suffix;
            if (c == u'.') {
                inFraction = true;
            } else if (c == u',') {
                if (!inFraction)
                    p.grouping = true;
            } else {
                p.hasDigits = true;
                if (inFraction) {
                    ++p.maxDecimals;
                    if (c == u'0')
                        p.minDecimals = p.maxDecimals;
                } else if (c == u'0') {
                    ++p.minIntegerDigits;
                }
            }
        } else {
            *literalTarget += literalChar(c, previous);
        }
        previous = c;
    }
    if (!seenDigitArea)
        p.suffix.clear();
    return p;
}

// Decimal digits of |value| rounded half away from zero to `decimals` places, from the value's
// 15-significant-digit decimal form (so 2.675 rounds to 2.68 as it reads, not as it is stored).
struct DecimalDigits {
    QString integer;  // without leading zeros; empty for 0
    QString fraction; // exactly `decimals` digits
    bool isZero() const {
        for (QChar c : integer + fraction)
            if (c != u'0')
                return false;
        return true;
    }
};

DecimalDigits roundedDigits(double value, int decimals) {
    // Fourteen digits after the point give 15 significant digits: 2.675 becomes
    // "2.67500000000000e+00".
    const QString sci = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype ePos = sci.indexOf(u'e');
    QString digits = sci.left(ePos).remove(u'.');
    const int exponent = sci.mid(ePos + 1).toInt();
    int intLen = exponent + 1;
    // A value below 1 gets leading zeros so that its integer part is a single '0'. For 0.004 the
    // exponent is -3, so three zeros are prepended to "400…" and intLen becomes 1.
    if (intLen <= 0) {
        digits.prepend(QString(-intLen + 1, u'0'));
        intLen = 1;
    }
    const int needed = intLen + decimals;
    if (digits.size() < needed + 1)
        digits.append(QString(needed + 1 - digits.size(), u'0'));
    // The first digit past the kept ones decides. For 2.675 at 2 places the digits are "2675…" and
    // needed is 3, so the '5' rounds "267" up to "268".
    const bool roundUp = digits.at(needed) >= u'5';
    digits.truncate(needed);
    if (roundUp) {
        // The carry runs through trailing nines. When every digit is 9, a new leading 1 widens the
        // integer part: 9.995 at 2 places becomes "1000" with intLen 2, i.e. 10.00.
        int i = needed - 1;
        while (i >= 0 && digits.at(i) == u'9') {
            digits[i] = u'0';
            --i;
        }
        if (i >= 0) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
        } else {
            digits.prepend(u'1');
            ++intLen;
        }
    }
    DecimalDigits d;
    d.integer = digits.left(intLen);
    d.fraction = digits.mid(intLen);
    // Leading zeros are stripped so that applyPattern can pad to minIntegerDigits. A pattern with
    // no '0' before the point therefore shows nothing for a zero integer part: 0.5 with "#.00"
    // gives ",50".
    while (!d.integer.isEmpty() && d.integer.at(0) == u'0')
        d.integer.remove(0, 1);
    return d;
}

QString applyPattern(const NumberPattern& p, const DecimalDigits& d) {
    const QLocale locale = reportLocale();
    QString integer = d.integer;
    if (integer.size() < p.minIntegerDigits)
        integer.prepend(QString(p.minIntegerDigits - integer.size(), u'0'));
    if (p.grouping) {
        const QString sep = locale.groupSeparator();
        // A separator goes in every three digits from the right, so "1234567" becomes 1.234.567.
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, sep);
    }
    QString fraction = d.fraction;
    // Trailing zeros beyond minDecimals are dropped. The decimal point appears only when some
    // fraction digit remains.
    while (fraction.size() > p.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    QString out = p.prefix + integer;
    if (!fraction.isEmpty())
        out += locale.decimalPoint() + fraction;
    return out + p.suffix;
}

QString plainNumber(double value) {
    // With no format, the value prints with up to 15 significant digits, a decimal comma and no
    // grouping.
    QString s = reportLocale().toString(value, 'g', 15);
    return s;
}

} // namespace

QLocale reportLocale() {
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    // Plain locale conversions print no grouping; formats with ',' add it themselves in
    // applyPattern.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString formatNumber(double value, const QString& format) {
    // NaN and infinities print as empty text.
    if (!std::isfinite(value))
        return {};
    if (format.isEmpty())
        return plainNumber(value);
    const QStringList sections = splitSections(format);
    const NumberPattern positive = parsePattern(sections.at(0));
    const bool hasNegative = sections.size() >= 2 && !sections.at(1).isEmpty();
    const bool hasZero = sections.size() >= 3 && !sections.at(2).isEmpty();

    // The negative section is used only for a negative value, and only when that section exists
    // and is non-empty. Otherwise the positive pattern is used, and a '-' is added further down.
    const NumberPattern& chosen =
        value < 0 && hasNegative ? parsePattern(sections.at(1)) : positive;
    const DecimalDigits digits = roundedDigits(value, chosen.maxDecimals);
    // A value that rounds to zero at the chosen precision uses the zero section, or else the
    // positive pattern, and never carries a sign. For example, -0.001 with "0.00" prints 0,00.
    if (digits.isZero()) {
        if (hasZero)
            return applyPattern(parsePattern(sections.at(2)),
                                roundedDigits(0, parsePattern(sections.at(2)).maxDecimals));
        return applyPattern(positive, roundedDigits(0, positive.maxDecimals));
    }
    // When a negative section exists, it supplies any sign or brackets itself. For example,
    // -1234.5 with "#,##0.00;(#,##0.00)" gives (1.234,50).
    if (value < 0 && hasNegative)
        return applyPattern(parsePattern(sections.at(1)), digits);
    const QString text = applyPattern(positive, digits);
    return value < 0 ? QStringLiteral("-") + text : text;
}

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatValue(const QVariant& value, const QString& format) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        // A date with a format uses QDate's own format syntax, not the number rules.
        return format.isEmpty() ? formatDate(value.toDate()) : value.toDate().toString(format);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!format.isEmpty())
            return dt.toString(format);
        // A time of exactly midnight is shown as the bare date.
        if (dt.time() == QTime(0, 0))
            return formatDate(dt.date());
        return formatDate(dt.date()) + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        // An integer without a format keeps every digit, unlike the 15-digit path for doubles.
        if (format.isEmpty())
            return value.toString();
        return formatNumber(value.toDouble(), format);
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(value.toDouble(), format);
    case QMetaType::QString:
        if (!format.isEmpty()) {
            bool ok = false;
            const double number = value.toString().trimmed().toDouble(&ok);
            if (ok)
                return formatNumber(number, format);
        }
        return value.toString();
    default:
        return value.toString();
    }
}

} // namespace tolvaro::print
