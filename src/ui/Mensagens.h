#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// Every message box of the program goes through this service, so tests can answer
// questions and read what was shown. All boxes are titled "Atenção".
class ServicoMensagens {
public:
    virtual ~ServicoMensagens() = default;
    // Question with Yes and No and the question icon; true for Yes.
    virtual bool pergunta(QWidget* pai, const QString& texto) = 0;
    // Notice with OK and the information icon.
    virtual void informacao(QWidget* pai, const QString& texto) = 0;
    // The application's error box.
    virtual void erro(QWidget* pai, const QString& texto) = 0;
};

// The service in use (message boxes on screen unless a test replaced it).
ServicoMensagens& Mensagens();

// Replaces the service; returns the previous one. Passing nullptr restores the boxes.
std::unique_ptr<ServicoMensagens> definirServicoMensagens(std::unique_ptr<ServicoMensagens> novo);

// Runs a handler so that no exception reaches Qt's event loop: an operator-facing error
// (ErroAplicacao) or any other exception is shown in the error box, the operation stops
// and the window stays as it was. Returns false when the handler failed.
bool executarProtegido(QWidget* janela, const std::function<void()>& tratador);

// Wraps a member handler for connect(): connect(btn, &QPushButton::clicked, this,
// protegido(this, &TFrmX::btnGravarClick)).
template <class Janela> auto protegido(Janela* janela, void (Janela::*tratador)()) {
    return [janela, tratador]() { executarProtegido(janela, [=] { (janela->*tratador)(); }); };
}
