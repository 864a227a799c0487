#pragma once

#include <QString>

// Whole number typed in a code or count field. Blanks around the digits are ignored; anything
// else that is not a whole number (empty text, letters, a decimal comma, a value beyond the
// integer range) raises ErroAplicacao "'<text>' não é um valor inteiro válido", the message the
// operator sees in the error box.
int InteiroDoTexto(const QString& texto);
