/*
 * Folds text for searching, one character per character: ASCII is simply upper-cased, others
 * become the upper-cased first character of their decomposition.
 */
#include "TextoBusca.h"

namespace {

QChar dobrarCaractere(QChar c) {
    if (c.unicode() < 128)
        return c.toUpper();
    // 'ç' decomposes to 'c' plus a combining cedilla, so it folds to 'C'.
    const QString decomposto = c.decomposition();
    const QChar base = decomposto.isEmpty() ? c : decomposto.at(0);
    return base.toUpper();
}

} // namespace

QString dobrarTexto(const QString& texto) {
    QString dobrado;
    dobrado.reserve(texto.size());
    for (const QChar c : texto)
        dobrado += dobrarCaractere(c);
    return dobrado;
}
