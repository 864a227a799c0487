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

// The currency format of the amounts on screen ("R$ 1.234,50", "-R$ 3,00").
inline const QString FormatoMoeda = QStringLiteral("R$ ,0.00;-R$ ,0.00");

// Whether a value of this Qt type (QMetaType id) is a whole number, or any number.
bool tipoInteiro(int idTipo);
bool tipoNumerico(int idTipo);

// How a number typed into a field reads, the Brazilian way: decimal comma and thousands
// points, all meaning what they say ("1.000,00", "1.000", "12.345,6" and "1000,00"). Without a
// comma, a single point that is not a thousands point (not followed by exactly three digits) is
// the decimal comma: the numeric keypad's decimal key types a point, so "1.5" reads 1,5 while
// "1.000" reads one thousand. Blanks and a leading "R$" are ignored.
//
// A text that more typing could still turn into a number ("-", "1.000.", "1.000.0") is
// Incompleto; one that no typing can ("1,2,3", "1.5,0", more decimal places than the field has)
// is Invalido. `valor` holds the number only when the text is a Numero.
struct NumeroDigitado {
    enum Estado { Vazio, Numero, Incompleto, Invalido };
    Estado estado = Vazio;
    double valor = 0;
};
NumeroDigitado lerNumeroDigitado(const QString& texto, int casasDecimais);
