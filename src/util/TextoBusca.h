#pragma once

#include <QString>
#include <QStringList>

// Text as the searches compare it: without accents and in upper case ("Conceição" and
// "CONCEICAO" both read "CONCEICAO"). Every character stays one character.
QString dobrarTexto(const QString& texto);

// Every character that reads as `c` once folded (upper and lower case, with and without
// accents) among the letters a Brazilian name is written with (Latin-1 and the Windows code
// page); `c` itself when it has no other form.
QStringList variantesCaractere(QChar c);
