#include "TEditNumerico.h"

#include "FormatoNumero.h"
#include "RealceFoco.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

TEditNumerico::TEditNumerico(QWidget* parent) : QLineEdit(parent) {
    instalarRealceFoco();
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    atualizarValidador();
    connect(this, &QLineEdit::textEdited, this, &TEditNumerico::aoEditar);
}

void TEditNumerico::atualizarValidador() {
    const QString padrao =
        m_casas > 0 ? QStringLiteral("-?\\d*(,\\d{0,%1})?").arg(m_casas) : QStringLiteral("-?\\d*");
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), this));
}

void TEditNumerico::setCasasDecimais(int casas) {
    m_casas = std::max(0, casas);
    atualizarValidador();
    mostrar();
}

void TEditNumerico::setFormatoExibicao(const QString& formato) {
    m_formato = formato;
    mostrar();
}

void TEditNumerico::definirValor(double valor) {
    m_valor = valor;
    mostrar();
    emit valorAlterado();
}

void TEditNumerico::limpar() {
    m_valor.reset();
    clear();
    emit valorAlterado();
}

QVariant TEditNumerico::valorCampo() const {
    if (m_valor)
        return *m_valor;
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
    QString t = QString::number(*m_valor, 'f', m_casas);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

void TEditNumerico::mostrar() {
    if (hasFocus() || !m_valor) {
        setText(textoEdicao());
        return;
    }
    const QString formato =
        m_formato.isEmpty()
            ? (m_casas > 0 ? QStringLiteral(",0.") + QString(m_casas, '0') : QStringLiteral("0"))
            : m_formato;
    setText(formatarNumero(formato, *m_valor));
}

void TEditNumerico::aoEditar(const QString& texto) {
    double v = 0;
    if (lerNumero(texto, v))
        m_valor = v;
    else
        m_valor.reset();
    emit valorAlterado();
}

void TEditNumerico::focusInEvent(QFocusEvent* e) {
    setText(textoEdicao());
    QLineEdit::focusInEvent(e);
}

void TEditNumerico::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason)
        mostrar();
}

void TEditNumerico::keyPressEvent(QKeyEvent* e) {
    if (m_limparComEscape && e->key() == Qt::Key_Escape) {
        limpar();
        e->accept();
        return;
    }
    if (m_casas > 0 && e->text() == QLatin1String(".")) {
        QKeyEvent virgula(e->type(), Qt::Key_Comma, e->modifiers(), QStringLiteral(","));
        QLineEdit::keyPressEvent(&virgula);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

TEditMoeda::TEditMoeda(QWidget* parent) : TEditNumerico(parent) {
    setCasasDecimais(2);
    setFormatoExibicao(QStringLiteral(",0.00"));
    setVazioValeZero(true);
}
