#pragma once

#include <QString>
#include <QStringList>

// Desktop calculators, in the order they are tried.
QStringList calculadorasConhecidas();

// Full path of the first known calculator found in `pastas` (the PATH when empty), or an
// empty text when there is none.
QString localizarCalculadora(const QStringList& pastas = {});

// Starts the first calculator found, detached, without waiting for it or looking at how it
// went. With none installed nothing happens and nothing is reported.
void iniciarCalculadora();
