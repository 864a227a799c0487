/*
 * Plain-text editor whose typed and pasted text turns upper case when maiusculas is set, and which
 * cuts its text to maxLength after each change through limitar(), connected to textChanged.
 */
#include "TMemo.h"

#include "RealceFoco.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    instalarRealceFoco();
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TMemo::limitar);
}

void TMemo::setMaxLength(int n) {
    m_maxLength = std::max(0, n);
    limitar();
}

void TMemo::definirTexto(const QString& texto) {
    QString t = texto;
    // "\r\n" is replaced before a lone '\r', so a CRLF pair yields one line break, not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(t);
}

QStringList TMemo::linhas() const {
    const QString t = toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void TMemo::keyPressEvent(QKeyEvent* e) {
    const QString texto = e->text();
    // Text already upper case (digits, Enter, Backspace) passes unchanged; otherwise a copy of the
    // event carrying the upper-case text is handled instead.
    if (m_maiusculas && !texto.isEmpty() && texto != texto.toUpper()) {
        QKeyEvent maiuscula(e->type(), e->key(), e->modifiers(), texto.toUpper(), e->isAutoRepeat(),
                            ushort(e->count()));
        QPlainTextEdit::keyPressEvent(&maiuscula);
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TMemo::insertFromMimeData(const QMimeData* origem) {
    if (!m_maiusculas || !origem->hasText()) {
        QPlainTextEdit::insertFromMimeData(origem);
        return;
    }
    // Only the plain text is pasted, upper-cased; other data is dropped when maiusculas is set.
    textCursor().insertText(origem->text().toUpper());
}

void TMemo::limitar() {
    if (m_maxLength <= 0)
        return;
    const QString t = toPlainText();
    if (t.size() <= m_maxLength)
        return;
    QTextCursor c = textCursor();
    // The cursor returns to where it was, or to the end of the cut text if it was past the limit.
    const int posicao = std::min(c.position(), m_maxLength);
    // Blocks textChanged so that setPlainText does not run limitar() again from inside itself.
    const QSignalBlocker bloqueio(this);
    setPlainText(t.left(m_maxLength));
    c = textCursor();
    c.setPosition(posicao);
    setTextCursor(c);
}
