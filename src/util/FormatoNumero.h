#pragma once

#include <QString>

// Formats a number the way the program shows and prints it, with the Brazilian separators
// (decimal comma, thousands dot) whatever the machine's locale:
//   formatarNumero("R$ ,0.00;-R$ ,0.00", -1234.5) == "-R$ 1.234,50"
//   formatarNumero("#,##0.00", 1234.5) == "1.234,50"
//   formatarNumero(" 0000", 7) == " 0007"
//
// Format grammar (the usual display-format mini language):
// - up to three sections separated by ';': positive, negative, zero. With one section a
//   negative value gets a leading '-'; the negative section is used without any sign. A value
//   that rounds to zero takes the zero section, or the positive one, never a sign.
// - '0' is a digit that is always shown, '#' a digit shown only when significant; the first
//   '.' separates the integer from the decimal places; a ',' anywhere turns on thousands
//   grouping.
// - any other character, and text quoted with ' or ", is copied as it stands before or
//   after the number; a section without digits shows only its text.
// Values are rounded half away from zero to the decimal places of the format, on the value
// as it reads with 15 significant digits (so 2,675 gives 2,68 although the binary value is a
// little below it). Infinities and NaN give an empty text.
QString formatarNumero(const QString& formato, double valor);

// Reads a number typed the Brazilian way ("1.234,56", "-3", "0,5"). Returns false when the
// text is not a number; an empty text is not a number either.
bool lerNumero(const QString& texto, double& valor);
