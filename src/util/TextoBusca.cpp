#include "TextoBusca.h"

#include <QHash>

namespace {

QChar dobrarCaractere(QChar c) {
    if (c.unicode() < 128)
        return c.toUpper();
    const QString decomposto = c.decomposition();
    const QChar base = decomposto.isEmpty() ? c : decomposto.at(0);
    return base.toUpper();
}

// Folded character -> its forms, over Latin-1 and the letters Windows-1252 adds to it.
const QHash<QChar, QStringList>& formas() {
    static const QHash<QChar, QStringList> tabela = [] {
        QHash<QChar, QStringList> t;
        QString caracteres;
        for (char16_t u = 0x20; u <= 0xFF; ++u)
            if (u < 0x7F || u >= 0xA0)
                caracteres += QChar(u);
        caracteres += QStringLiteral("ŠšŒœŽžŸ");
        for (const QChar c : caracteres)
            t[dobrarCaractere(c)].append(QString(c));
        return t;
    }();
    return tabela;
}

} // namespace

QString dobrarTexto(const QString& texto) {
    QString dobrado;
    dobrado.reserve(texto.size());
    for (const QChar c : texto)
        dobrado += dobrarCaractere(c);
    return dobrado;
}

QStringList variantesCaractere(QChar c) {
    const auto achadas = formas().constFind(dobrarCaractere(c));
    if (achadas == formas().constEnd())
        return {QString(c)};
    return *achadas;
}
