#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Acts on a modal window from inside its exec(): once a modal window of class T is the
// active modal widget, `acao` runs on it (once). Keep the object alive around the exec().
template <class T> class AoAbrirModal {
public:
    explicit AoAbrirModal(std::function<void(T*)> acao) : m_acao(std::move(acao)) {
        m_espera.setInterval(5);
        QObject::connect(&m_espera, &QTimer::timeout, [this] {
            auto* janela = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!janela)
                return;
            // Stopped first: the action may run nested loops of its own.
            m_espera.stop();
            m_executou = true;
            m_acao(janela);
        });
        m_espera.start();
    }
    bool executou() const { return m_executou; }

private:
    std::function<void(T*)> m_acao;
    QTimer m_espera;
    bool m_executou = false;
};
