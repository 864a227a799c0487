#include "TEditData.h"

#include "RealceFoco.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>
#include <QValidator>

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");

// Judges "dd/mm/yyyy" with blanks in the positions not typed yet.
class ValidadorData : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        const QString dia = texto.mid(0, 2), mes = texto.mid(3, 2), ano = texto.mid(6, 4);
        const auto completo = [](const QString& parte, int tamanho) {
            return parte.size() == tamanho &&
                   std::all_of(parte.begin(), parte.end(), [](QChar c) { return c.isDigit(); });
        };
        if (completo(dia, 2) && (dia.toInt() < 1 || dia.toInt() > 31))
            return Invalid;
        if (completo(mes, 2) && (mes.toInt() < 1 || mes.toInt() > 12))
            return Invalid;
        if (completo(dia, 2) && completo(mes, 2) && completo(ano, 4))
            return QDate::fromString(texto, kFormato).isValid() ? Acceptable : Invalid;
        return Intermediate;
    }
};

} // namespace

TEditData::TEditData(QWidget* parent) : QLineEdit(parent) {
    instalarRealceFoco();
    setInputMask(QStringLiteral("00/00/0000; "));
    setValidator(new ValidadorData(this));
    QAction* botao =
        addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    botao->setToolTip(QStringLiteral("Calendário"));
    connect(botao, &QAction::triggered, this, &TEditData::abrirCalendario);
    connect(this, &QLineEdit::textChanged, this, [this] {
        const QDate d = data();
        if (d.isValid())
            m_ultimaValida = d;
        else if (!incompleta()) // emptied by the operator: no date
            m_ultimaValida = QDate();
        emit dataAlterada();
    });
}

QDate TEditData::data() const {
    const QString t = displayText();
    if (t.contains(QLatin1Char(' ')))
        return {};
    return QDate::fromString(t, kFormato);
}

void TEditData::definirData(const QDate& d) {
    m_ultimaValida = d.isValid() ? d : QDate();
    if (d.isValid())
        setText(d.toString(kFormato));
    else
        clear();
}

bool TEditData::incompleta() const {
    const QString t = displayText();
    const bool algumDigito = std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    return algumDigito && !data().isValid();
}

QString TEditData::texto() const {
    const QDate d = data();
    return d.isValid() ? d.toString(kFormato) : QString();
}

QVariant TEditData::valorCampo() const {
    const QDate d = data();
    return d.isValid() ? QVariant(d) : QVariant();
}

void TEditData::carregarCampo(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDateTime)
        definirData(valor.toDateTime().date());
    else if (valor.typeId() == QMetaType::QDate)
        definirData(valor.toDate());
    else
        definirData(QDate::fromString(valor.toString(), kFormato));
}

void TEditData::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason && incompleta()) {
        // Entirely blank is a valid "no date"; half typed goes back to the last valid value.
        definirData(m_ultimaValida);
    }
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

void TEditData::abrirCalendario() {
    if (!m_calendario) {
        m_calendario = new QCalendarWidget(this);
        m_calendario->setWindowFlags(Qt::Popup);
        m_calendario->setObjectName(QStringLiteral("calendario"));
        connect(m_calendario, &QCalendarWidget::clicked, this, [this](QDate d) {
            definirData(d);
            m_calendario->hide();
            setFocus(Qt::OtherFocusReason);
        });
        connect(m_calendario, &QCalendarWidget::activated, this, [this](QDate d) {
            definirData(d);
            m_calendario->hide();
            setFocus(Qt::OtherFocusReason);
        });
    }
    m_calendario->setSelectedDate(data().isValid() ? data() : QDate::currentDate());
    m_calendario->adjustSize();
    m_calendario->move(mapToGlobal(QPoint(0, height())));
    m_calendario->show();
    m_calendario->setFocus(Qt::PopupFocusReason);
}
