/*
 * Turns column values into printed text under fixed Brazilian conventions. formatValue dispatches
 * on the QVariant's type and sends numbers to formatNumber. formatNumber hands a layout's format
 * to formatarNumero after withCurrencySymbol has replaced each bare '$' with the locale's symbol
 * in quotes.
 */
#include "ReportFormat.h"

#include "FormatoNumero.h"

#include <QDateTime>

#include <cmath>

namespace tolvaro::print {

namespace {

// '$' stands for the currency symbol, except right after an 'R' where the layout already spells
// the symbol out ("R$ ,0.00"). The symbol goes in quotes so that it prints as it stands.
QString withCurrencySymbol(const QString& format) {
    const QString symbol = QLatin1Char('"') +
                           reportLocale().currencySymbol(QLocale::CurrencySymbol) +
                           QLatin1Char('"');
    QString out;
    // Holds the opening quote while inside quoted text, so a '$' there is copied unchanged, as in
    // "'$'0".
    QChar quote;
    QChar previous;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'$' && previous != u'R') {
            out += symbol;
            // previous becomes '$', not the symbol's last character, so "$$" turns both signs into
            // the symbol.
            previous = c;
            continue;
        }
        out += c;
        previous = c;
    }
    return out;
}

QString plainNumber(double value) {
    // Fifteen significant digits in 'g' form with the comma decimal and no grouping: 1234.5 prints
    // as "1234,5".
    return reportLocale().toString(value, 'g', 15);
}

} // namespace

QLocale reportLocale() {
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString formatNumber(double value, const QString& format) {
    // NaN and infinities print as empty text, whatever the format.
    if (!std::isfinite(value))
        return {};
    if (format.isEmpty())
        return plainNumber(value);
    return formatarNumero(withCurrencySymbol(format), value);
}

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatValue(const QVariant& value, const QString& format) {
    if (!value.isValid() || value.isNull())
        return {};
    if (tipoInteiro(value.typeId()))
        return format.isEmpty() ? value.toString() : formatNumber(value.toDouble(), format);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return format.isEmpty() ? formatDate(value.toDate()) : value.toDate().toString(format);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!format.isEmpty())
            return dt.toString(format);
        // Midnight counts as a date only; 05/03/2019 14:30 prints as "05/03/2019 14:30:00".
        if (dt.time() == QTime(0, 0))
            return formatDate(dt.date());
        return formatDate(dt.date()) + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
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
