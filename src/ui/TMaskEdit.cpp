/*
 * Turns the '#' digit masks into Qt input masks, sizes the edit to show its mask filled in, and
 * reads the mask and the displayed text to tell an untouched field from one with digits typed.
 * Setting a mask always empties the field, so its text starts as textoVazio().
 */
#include "TMaskEdit.h"

#include "RealceFoco.h"
#include "TamanhoJanela.h"

namespace {

// Qt's mask language: '0' is an optional digit; its other meta-characters must be escaped
// when they appear as punctuation.
QString mascaraQt(const QString& mascara) {
    static const QString meta = QStringLiteral("AaNnXx90DdHhBb><!#[]{}\\;");
    QString r;
    for (const QChar c : mascara) {
        // Each '#' becomes Qt's digit '0' and Qt's other mask letters are escaped, so "(##) #"
        // becomes "(00) 0; ".
        if (c == QLatin1Char('#'))
            r += QLatin1Char('0');
        else if (meta.contains(c))
            r += QLatin1Char('\\') + c;
        else
            r += c;
    }
    // The "; " makes a blank the placeholder of every untyped position, which is why displayText()
    // matches textoVazio() on an untouched field.
    return r + QStringLiteral("; ");
}

} // namespace

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {
    instalarRealceFoco();
}

void TMaskEdit::setMascara(const QString& mascara) {
    m_mascara = mascara;
    setInputMask(mascara.isEmpty() ? QString() : mascaraQt(mascara));
    clear();
}

QSize TMaskEdit::minimumSizeHint() const {
    QSize s = QLineEdit::minimumSizeHint();
    QString cheia = m_mascara;
    // A digit in every '#' position stands for the longest text the mask can show.
    cheia.replace(QLatin1Char('#'), QLatin1Char('0'));
    s.setWidth(std::max(s.width(), larguraParaTexto(*this, cheia)));
    return s;
}

QSize TMaskEdit::sizeHint() const {
    return QLineEdit::sizeHint().expandedTo(minimumSizeHint());
}

QString TMaskEdit::textoVazio() const {
    QString r = m_mascara;
    r.replace(QLatin1Char('#'), QLatin1Char(' '));
    return r;
}

bool TMaskEdit::temDigito() const {
    const QString t = displayText();
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}
