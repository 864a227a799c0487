/*
 * Keeps the current ServicoMensagens in a function-local static, created on first use as
 * MensagensNaTela, which shows QMessageBox boxes titled kTitulo. definirServicoMensagens swaps it
 * and hands back the old one. executarProtegido sends any exception from a handler to the current
 * service's error box.
 */
#include "Mensagens.h"

#include "Erro.h"

#include <QApplication>
#include <QMessageBox>

namespace {

const QString kTitulo = QStringLiteral("Atenção");

// Messages use "\r" to break lines, as the stored texts do; Qt wants "\n".
QString quebrasDeLinha(QString texto) {
    // "\r\n" goes first, otherwise each pair would become two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

class MensagensNaTela : public ServicoMensagens {
public:
    bool pergunta(QWidget* pai, const QString& texto) override {
        return QMessageBox::question(pai, kTitulo, quebrasDeLinha(texto),
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    }
    void informacao(QWidget* pai, const QString& texto) override {
        QMessageBox::information(pai, kTitulo, quebrasDeLinha(texto), QMessageBox::Ok);
    }
    void erro(QWidget* pai, const QString& texto) override {
        QMessageBox::critical(pai, kTitulo, quebrasDeLinha(texto), QMessageBox::Ok);
    }
};

std::unique_ptr<ServicoMensagens>& servicoAtual() {
    static std::unique_ptr<ServicoMensagens> servico = std::make_unique<MensagensNaTela>();
    return servico;
}

} // namespace

ServicoMensagens& Mensagens() {
    return *servicoAtual();
}

std::unique_ptr<ServicoMensagens> definirServicoMensagens(std::unique_ptr<ServicoMensagens> novo) {
    std::unique_ptr<ServicoMensagens> anterior = std::move(servicoAtual());
    // A null argument brings back the on-screen boxes, so the slot never holds null.
    servicoAtual() = novo ? std::move(novo) : std::make_unique<MensagensNaTela>();
    return anterior;
}

bool executarProtegido(QWidget* janela, const std::function<void()>& tratador) {
    try {
        tratador();
        return true;
    } catch (const ErroAplicacao& e) {
        Mensagens().erro(janela, e.mensagem());
    } catch (const std::exception& e) {
        Mensagens().erro(janela, QString::fromUtf8(e.what()));
    } catch (...) {
        Mensagens().erro(janela, QStringLiteral("Erro inesperado."));
    }
    return false;
}
