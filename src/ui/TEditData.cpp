/*
 * Implements the masked date edit. Every reading of the date (data, vazio, incompleta, texto,
 * valorCampo) goes back to displayText(), so the field holds nothing but what it shows. The
 * calendar popup is built on first use and writes its choice through definirData, like any load.
 * Leaving the field hands problemaEntrada to recusarAoSair.
 */
#include "TEditData.h"

#include "ConferenciaCampos.h"
#include "RealceFoco.h"
#include "TamanhoJanela.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");

} // namespace

TEditData::TEditData(QWidget* parent) : QLineEdit(parent) {
    instalarRealceFoco();
    // The mask's blank is a space, so each position not yet typed shows as ' ' in displayText(),
    // which data() and problemaEntrada() test for.
    setInputMask(QStringLiteral("00/00/0000; "));
    QAction* botao =
        addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    botao->setToolTip(QStringLiteral("Calendário"));
    connect(botao, &QAction::triggered, this, &TEditData::abrirCalendario);
    connect(this, &QLineEdit::textChanged, this, &TEditData::dataAlterada);
}

QSize TEditData::minimumSizeHint() const {
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(std::max(s.width(), larguraParaTexto(*this, QStringLiteral("00/00/0000"))));
    return s;
}

QSize TEditData::sizeHint() const {
    return QLineEdit::sizeHint().expandedTo(minimumSizeHint());
}

QDate TEditData::data() const {
    const QString t = displayText();
    if (t.contains(QLatin1Char(' ')))
        return {};
    // fromString rejects days that do not exist, so "31/02/2026" gives an invalid date.
    return QDate::fromString(t, kFormato);
}

void TEditData::definirData(const QDate& d) {
    if (d.isValid())
        setText(d.toString(kFormato));
    else
        clear();
}

bool TEditData::vazio() const {
    const QString t = displayText();
    // Only digits count as typed: the mask always shows its slashes and blanks, so "  /  /    " is
    // empty.
    return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

bool TEditData::incompleta() const {
    return !vazio() && !data().isValid();
}

QString TEditData::texto() const {
    const QDate d = data();
    return d.isValid() ? d.toString(kFormato) : QString();
}

QString TEditData::problemaEntrada() const {
    if (!incompleta())
        return {};
    const QString t = displayText();
    // A blank left means half typed; all digits present but no valid date means the day does not
    // exist.
    const QString tipo = t.contains(QLatin1Char(' ')) ? QStringLiteral("Data incompleta")
                                                      : QStringLiteral("Data inexistente");
    return tipo + noCampo(this) + QStringLiteral(": ") + t.trimmed();
}

QVariant TEditData::valorCampo() const {
    const QDate d = data();
    return d.isValid() ? QVariant(d) : QVariant();
}

void TEditData::carregarCampo(const QVariant& valor) {
    // Date-time and date values are taken as dates; anything else is read as dd/MM/yyyy text, and
    // text that does not parse empties the field.
    if (valor.typeId() == QMetaType::QDateTime)
        definirData(valor.toDateTime().date());
    else if (valor.typeId() == QMetaType::QDate)
        definirData(valor.toDate());
    else
        definirData(QDate::fromString(valor.toString(), kFormato));
}

void TEditData::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // The base handler runs first, then recusarAoSair judges the field by problemaEntrada.
    recusarAoSair(this, *e, [this] { return problemaEntrada(); });
}

void TEditData::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4 ||
        (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        abrirCalendario();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TEditData::escolherNoCalendario(const QDate& d) {
    // Setting the text also fires textChanged, and through it dataAlterada.
    definirData(d);
    m_calendario->hide();
    setFocus(Qt::OtherFocusReason);
    // The operator's own choice, as if typed: whoever acts on typed fields sees it.
    emit textEdited(text());
}

void TEditData::abrirCalendario() {
    if (!m_calendario) {
        m_calendario = new QCalendarWidget(this);
        m_calendario->setWindowFlags(Qt::Popup);
        m_calendario->setObjectName(QStringLiteral("calendario"));
        connect(m_calendario, &QCalendarWidget::clicked, this, &TEditData::escolherNoCalendario);
        connect(m_calendario, &QCalendarWidget::activated, this, &TEditData::escolherNoCalendario);
    }
    // Opens on the shown date, or on today when the field holds no date.
    m_calendario->setSelectedDate(data().isValid() ? data() : QDate::currentDate());
    m_calendario->adjustSize();
    // Screen coordinates, since a Qt::Popup is a top-level window; this puts it just below the
    // edit.
    m_calendario->move(mapToGlobal(QPoint(0, height())));
    m_calendario->show();
    m_calendario->setFocus(Qt::PopupFocusReason);
}
