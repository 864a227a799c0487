#pragma once

#include <QString>
#include <QStringList>

// Observation texts travel between a memo (lines) and a column (one text with CR LF breaks).

// The memo's lines, each followed by CR LF, the last one included; "" for an empty memo.
inline QString LinhasComQuebraFinal(const QStringList& linhas) {
    QString texto;
    for (const QString& linha : linhas)
        texto += linha + QStringLiteral("\r\n");
    return texto;
}

// The memo's lines separated by CR LF.
inline QString LinhasSeparadas(const QStringList& linhas) {
    return linhas.join(QStringLiteral("\r\n"));
}

// A stored text as the memo shows it: one line break at the very end closes the last line and
// does not open an empty one, so a text saved with LinhasComQuebraFinal comes back unchanged
// however often it is opened and saved again.
inline QString TextoParaMemo(QString gravado) {
    if (gravado.endsWith(QStringLiteral("\r\n")))
        gravado.chop(2);
    else if (gravado.endsWith(QLatin1Char('\n')) || gravado.endsWith(QLatin1Char('\r')))
        gravado.chop(1);
    return gravado;
}
