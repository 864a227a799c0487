#pragma once

#include <QString>
#include <QStringList>

// Desktop calculators, in the order they are tried.
QStringList calculadorasConhecidas();

// Full path of the first known calculator found in `pastas` (the PATH when empty), or an
// empty text when there is none.
QString localizarCalculadora(const QStringList& pastas = {});

inline const QString MsgSemCalculadora =
    QStringLiteral("Nenhuma calculadora está instalada neste computador.\rInstale uma (por "
                   "exemplo, o pacote gnome-calculator) para usar esta opção.");

// Starts the first calculator found, detached, without waiting for it. Raises ErroAplicacao
// when none is installed (MsgSemCalculadora) or it cannot be started, so the operator is not
// left wondering why nothing happened.
void iniciarCalculadora();
