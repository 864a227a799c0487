/*
 * Numeric line edit whose value lives in m_valor apart from the text it shows. The local validator
 * refuses text that can never become a number and strips blanks and "R$" first. Each edit is
 * parsed by lerNumeroDigitado into m_valor and m_incompleto. mostrar picks the plain edit text
 * while the field has the focus and the display format otherwise, and the focus handlers switch
 * between the two. m_selecionarNoClique makes the first click after focus or a value change select
 * the whole text.
 */
#include "TEditNumerico.h"

#include "ConferenciaCampos.h"
#include "FormatoNumero.h"
#include "RealceFoco.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>

namespace {

// Lets through every text that is or may still become a number of the field; a pasted text
// loses its blanks and "R$".
class ValidadorNumero : public QValidator {
public:
    ValidadorNumero(int casas, QObject* pai) : QValidator(pai), m_casas(casas) {}
    State validate(QString& texto, int& posicao) const override {
        static const QRegularExpression enfeites(QStringLiteral("\\s|[Rr]\\$"));
        if (texto.contains(enfeites)) {
            // The cursor is placed again by counting what is left before it once the strips are
            // removed: "R$ 12" with the cursor at 5 leaves "12" and position 2.
            const int antes = int(texto.left(posicao).remove(enfeites).size());
            texto.remove(enfeites);
            posicao = antes;
        }
        // Vazio is Acceptable so the operator can erase the whole text; Incompleto lets typing go
        // on, and only Invalido blocks the key.
        switch (lerNumeroDigitado(texto, m_casas).estado) {
        case NumeroDigitado::Vazio:
        case NumeroDigitado::Numero:
            return Acceptable;
        case NumeroDigitado::Incompleto:
            return Intermediate;
        case NumeroDigitado::Invalido:
            break;
        }
        return Invalid;
    }

private:
    int m_casas;
};

} // namespace

TEditNumerico::TEditNumerico(QWidget* parent) : QLineEdit(parent) {
    instalarRealceFoco();
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    atualizarValidador();
    connect(this, &QLineEdit::textEdited, this, &TEditNumerico::aoEditar);
}

void TEditNumerico::atualizarValidador() {
    // The old validator, parented to this field, is destroyed so changing the decimal places
    // leaves only the one built for the new count.
    delete validator();
    setValidator(new ValidadorNumero(m_casas, this));
}

void TEditNumerico::setCasasDecimais(int casas) {
    // Negative counts become 0, so QString::number and the default display format never get a
    // negative precision.
    m_casas = std::max(0, casas);
    atualizarValidador();
    // Shown again at once so the text follows the new number of places.
    mostrar();
}

void TEditNumerico::setFormatoExibicao(const QString& formato) {
    m_formato = formato;
    mostrar();
}

void TEditNumerico::definirValor(double valor) {
    m_valor = valor;
    m_incompleto = false;
    // A value set from code, such as a record just loaded, makes the next click select all, even
    // if the field kept the focus.
    m_selecionarNoClique = true;
    mostrar();
    // Emitted even when the value is the same as before.
    emit valorAlterado();
}

void TEditNumerico::limpar() {
    m_valor.reset();
    m_incompleto = false;
    m_selecionarNoClique = true;
    clear();
    emit valorAlterado();
}

QVariant TEditNumerico::valorCampo() const {
    if (m_valor)
        return *m_valor;
    // An empty field gives 0.0 when vazioValeZero is set, else a null QVariant.
    return m_vazioValeZero ? QVariant(0.0) : QVariant();
}

void TEditNumerico::carregarCampo(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid())
        limpar();
    else
        definirValor(valor.toDouble());
}

QString TEditNumerico::textoEdicao() const {
    if (!m_valor)
        return QString();
    // Plain text with exactly m_casas places and a comma, no thousands points: 1234.5 with 2
    // places gives "1234,50".
    QString t = QString::number(*m_valor, 'f', m_casas);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

void TEditNumerico::mostrar() {
    // With the focus, or with no value, the plain text is shown; an empty field thus shows "".
    if (hasFocus() || !m_valor) {
        setText(textoEdicao());
        return;
    }
    // Without a display format one is built from the places: 2 gives ",0.00", 0 gives "0".
    const QString formato =
        m_formato.isEmpty()
            ? (m_casas > 0 ? QStringLiteral(",0.") + QString(m_casas, '0') : QStringLiteral("0"))
            : m_formato;
    setText(formatarNumero(formato, *m_valor));
}

void TEditNumerico::aoEditar(const QString& texto) {
    m_selecionarNoClique = false;
    const NumeroDigitado lido = lerNumeroDigitado(texto, m_casas);
    // Invalido is counted as incomplete too, so such a text is also refused on leaving.
    m_incompleto = lido.estado == NumeroDigitado::Incompleto || lido.estado == NumeroDigitado::Invalido;
    if (lido.estado == NumeroDigitado::Numero)
        m_valor = lido.valor;
    else
        m_valor.reset();
    // Emitted on every edit, also while the text is still incomplete and valor() is 0.
    emit valorAlterado();
}

QString TEditNumerico::problemaEntrada() const {
    if (!m_incompleto)
        return {};
    // The message names the field through noCampo and quotes the text as it stands.
    return QStringLiteral("Valor incompleto") + noCampo(this) + QStringLiteral(": ") + text();
}

void TEditNumerico::focusInEvent(QFocusEvent* e) {
    // A text still being typed stays as it is when the focus comes back to it.
    if (!m_incompleto)
        setText(textoEdicao());
    QLineEdit::focusInEvent(e);
    // Set after the base handler; the mouse press that gave the focus arrives afterwards and finds
    // the flag set, so that click selects the text too.
    m_selecionarNoClique = true;
}

void TEditNumerico::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Focus lost to a popup (a context menu, for one) neither reformats nor refuses the text.
    if (e->reason() == Qt::PopupFocusReason)
        return;
    if (m_incompleto)
        recusarAoSair(this, *e, [this] { return problemaEntrada(); });
    else
        mostrar();
}

void TEditNumerico::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    if (m_selecionarNoClique) {
        m_selecionarNoClique = false;
        // The flag is cleared first, so only one click selects; the next ones place the cursor.
        selectAll();
    }
}

void TEditNumerico::keyPressEvent(QKeyEvent* e) {
    // Any key ends the select-on-click state, so a click after typing places the cursor.
    m_selecionarNoClique = false;
    if (m_limparComEscape && e->key() == Qt::Key_Escape) {
        limpar();
        // Accepted so the Escape goes no further once the field has been emptied.
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

TEditMoeda::TEditMoeda(QWidget* parent) : TEditNumerico(parent) {
    setCasasDecimais(2);
    setFormatoExibicao(QStringLiteral(",0.00"));
    setVazioValeZero(true);
}
