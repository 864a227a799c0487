/*
 * Paints the background of the focused editable control in corRealceFoco and puts its palette back
 * when the focus leaves. One RealceFoco, installed on the application, sees the focus events of
 * every widget. m_originais keeps each painted widget's earlier palette, and whether it was set
 * explicitly, until that widget is restored or destroyed.
 */
#include "RealceFoco.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

class RealceFoco : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)
            return false;
        auto* w = qobject_cast<QWidget*>(alvo);
        if (!w || !realcavel(w))
            return false;
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        // Keeps the highlight while a combo's list or a calendar pop-up holds the focus.
        if (razao == Qt::PopupFocusReason) // a drop-down or calendar opened: still ours
            return false;
        if (e->type() == QEvent::FocusIn)
            pintar(w);
        else
            restaurar(w);
        return false;
    }

private:
    struct Original {
        QPalette paleta;
        // Without a palette of its own the widget gets an empty QPalette back, so it follows its
        // parent again.
        bool propria;
    };

    static bool realcavel(QWidget* w) {
        if (w->property("semRealce").toBool())
            return false;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return !e->isReadOnly() && !qobject_cast<QComboBox*>(w->parentWidget());
        if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            return !p->isReadOnly();
        if (auto* t = qobject_cast<QTextEdit*>(w))
            return !t->isReadOnly();
        return qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
    }

    void pintar(QWidget* w) {
        // Saved only once, so a second FocusIn does not store the highlight as the original.
        if (!m_originais.contains(w)) {
            m_originais.insert(w, {w->palette(), w->testAttribute(Qt::WA_SetPalette)});
            connect(w, &QObject::destroyed, this, [this, w] { m_originais.remove(w); });
        }
        QPalette p = w->palette();
        p.setColor(QPalette::Base, corRealceFoco());
        if (qobject_cast<QComboBox*>(w))
            p.setColor(QPalette::Button, corRealceFoco());
        w->setPalette(p);
    }

    void restaurar(QWidget* w) {
        const auto it = m_originais.constFind(w);
        if (it == m_originais.constEnd())
            return;
        if (it->propria)
            w->setPalette(it->paleta);
        else
            w->setPalette(QPalette());
        // The entry is removed, so its destroyed hook is no longer needed.
        disconnect(w, &QObject::destroyed, this, nullptr);
        m_originais.remove(w);
    }

    QHash<QObject*, Original> m_originais;
};

} // namespace

void instalarRealceFoco() {
    static QPointer<RealceFoco> instalado;
    // One filter per application; without a QApplication nothing is installed.
    if (instalado || !qApp)
        return;
    instalado = new RealceFoco(qApp);
    qApp->installEventFilter(instalado);
}
