/*
 * Field checks done before a save and when a field is left. conferirCampos walks the focused
 * widget, then every child. The first editable CampoCadastro that reports a problem is shown
 * through trazerParaFrente, gets the focus and is thrown as ErroAplicacao. recusarAoSair queues
 * the error box until the focus change is over and checks the field again then. legendaCampo and
 * noCampo build the field name that the messages end with.
 */
#include "ConferenciaCampos.h"

#include "CampoCadastro.h"
#include "Erro.h"
#include "Mensagens.h"
#include "TamanhoJanela.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

bool editavel(const QWidget* w) {
    if (!w->isEnabled())
        return false;
    const auto* edit = qobject_cast<const QLineEdit*>(w);
    return !edit || !edit->isReadOnly();
}

} // namespace

void trazerParaFrente(QWidget* campo) {
    QList<QWidget*> cadeia;
    // Ancestors below the window, outermost first, so outer tabs are switched before the inner
    // ones.
    for (QWidget* w = campo; w && !w->isWindow(); w = w->parentWidget())
        cadeia.prepend(w);
    for (QWidget* w : cadeia) {
        // A tab page's parent is the QTabWidget's inner QStackedWidget, so the tab widget sits two
        // levels up.
        auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr)
            abas->setCurrentWidget(w);
    }
}

QString legendaCampo(const QWidget* campo) {
    if (!campo)
        return {};
    if (!campo->accessibleName().isEmpty())
        return campo->accessibleName();
    const QList<QLabel*> rotulos = campo->window()->findChildren<QLabel*>();
    for (const QLabel* rotulo : rotulos) {
        if (rotulo->buddy() != campo)
            continue;
        QString texto = semAtalho(rotulo->text()).trimmed();
        // Example: "&Nome:" gives "Nome".
        if (texto.endsWith(QLatin1Char(':')))
            texto.chop(1);
        return texto.trimmed();
    }
    return {};
}

QString noCampo(const QWidget* campo) {
    const QString legenda = legendaCampo(campo);
    return legenda.isEmpty() ? QString() : QStringLiteral(" no Campo ") + legenda;
}

void conferirCampos(QWidget* janela) {
    QList<QWidget*> campos;
    if (QWidget* foco = janela->focusWidget())
        campos << foco;
    // The focused field comes first so it is reported first; it appears again among the children,
    // but the first problem throws.
    campos += janela->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(campos)) {
        const auto* campo = dynamic_cast<const CampoCadastro*>(w);
        if (!campo || !editavel(w))
            continue;
        const QString problema = campo->problemaEntrada();
        if (problema.isEmpty())
            continue;
        trazerParaFrente(w);
        w->setFocus(Qt::OtherFocusReason);
        throw ErroAplicacao(problema);
    }
}

void recusarAoSair(QWidget* campo, const QFocusEvent& evento, std::function<QString()> problema) {
    const Qt::FocusReason razao = evento.reason();
    // A pop-up or a window switch is no leaving of the field.
    if (razao == Qt::PopupFocusReason || razao == Qt::ActiveWindowFocusReason ||
        problema().isEmpty())
        return;
    QMetaObject::invokeMethod(
        campo,
        [guarda = QPointer<QWidget>(campo), problema = std::move(problema)] {
            // Checked again once queued: by then the field may be hidden, focused again, or in a
            // window that is no longer active.
            if (!guarda || !guarda->isVisible() || guarda->hasFocus() ||
                guarda->window() != QApplication::activeWindow())
                return;
            const QString texto = problema();
            if (texto.isEmpty())
                return;
            Mensagens().erro(guarda->window(), texto);
            // The modal box runs its own event loop, during which the field may be destroyed or
            // hidden.
            if (guarda && guarda->isVisible())
                guarda->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}
