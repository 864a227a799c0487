#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace tolvaro::print {

// Printed documents always use Brazilian conventions, whatever the machine's locale:
// decimal comma, thousands dot, currency symbol "R$", dates day/month/year.
QLocale reportLocale();

// Display formats for numbers in the style the layouts use, as the grids and edits show them
// (formatarNumero, FormatoNumero.h), plus the report's own "$" for the currency symbol:
//   "0.00"                  1234,50      (no thousands separator)
//   "#,##0.00"              1.234,50
//   "$#,0.00;($#,0.00)"     R$1.234,50 / (R$1.234,50)   ("$" is the currency symbol)
//   "R$ ,0.00;-R$ ,0.00"    R$ 1.234,50 / -R$ 1.234,50  ("$" after "R" is itself)
// Sections separated by ';' are positive;negative;zero. A negative value formatted by a negative
// section prints without its own minus sign; with one section it gets a leading "-".
// Rounding is half away from zero on the decimal value (15 significant digits), so 3,335 -> 3,34.
// An empty format prints the number plainly (1234,5).
QString formatNumber(double value, const QString& format);

// A date as day/month/year: 05/03/2019.
QString formatDate(const QDate& date);

// What a data element prints for a column value:
//  null / invalid      -> ""
//  QDate               -> formatDate, or QDate::toString(format) when a format is given
//  QDateTime           -> date, plus " hh:mm:ss" when the time is not midnight
//  numbers             -> formatNumber(value, format); without a format integers print plainly,
//                         fractions with a decimal comma and no grouping (1234,5)
//  numeric text        -> as a number when a format is given, else as it stands
//  anything else       -> QVariant::toString()
QString formatValue(const QVariant& value, const QString& format = {});

} // namespace tolvaro::print
