#pragma once

#include <QElapsedTimer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

// Runs `trabalho` (seconds of work that touches no widget, such as creating a database) on a
// thread of its own while a busy indicator with `texto` is up over `pai` and the windows keep
// being painted. Returns when the work is over; an exception it raised is raised here again.
void executarComIndicador(QWidget* pai, const QString& texto,
                          const std::function<void()>& trabalho);

// Raised by IndicadorPassoAPasso::passo() once the operator pressed "Cancelar".
class TrabalhoCancelado : public std::exception {
public:
    const char* what() const noexcept override { return "cancelado pelo operador"; }
};

// A modal "Aguarde" window with a "Cancelar" button for long work done step by step on the
// interface thread (work that reads the database connection, which belongs to this thread):
// shown, and painted, as soon as it is created over `pai`; each passo() updates its text and,
// a few times a second, lets it paint and answer the button. Once the operator pressed
// "Cancelar", passo() raises TrabalhoCancelado. The window closes with the object, and the
// window it was shown over gets the keyboard back.
class IndicadorPassoAPasso {
public:
    IndicadorPassoAPasso(QWidget* pai, const QString& texto);
    ~IndicadorPassoAPasso();
    IndicadorPassoAPasso(const IndicadorPassoAPasso&) = delete;
    IndicadorPassoAPasso& operator=(const IndicadorPassoAPasso&) = delete;

    void passo(const QString& texto);

private:
    void atender();

    std::unique_ptr<QProgressDialog> m_janela;
    QElapsedTimer m_desdeAtendido;
};
