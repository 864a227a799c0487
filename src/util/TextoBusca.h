#pragma once

#include <QString>

// Text as the searches compare it: without accents and in upper case ("Conceição" and
// "CONCEICAO" both read "CONCEICAO"). Every character stays one character.
QString dobrarTexto(const QString& texto);
