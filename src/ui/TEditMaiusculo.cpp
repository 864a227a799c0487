#include "TEditMaiusculo.h"

#include "RealceFoco.h"

#include <QValidator>

namespace {

class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicao) const override {
        const QString maiusculo = texto.toUpper();
        if (maiusculo.size() != texto.size()) // "ß" -> "SS": keep the cursor in range
            posicao = std::min(int(maiusculo.size()), posicao);
        texto = maiusculo;
        return Acceptable;
    }
};

} // namespace

TEditMaiusculo::TEditMaiusculo(QWidget* parent) : QLineEdit(parent) {
    instalarRealceFoco();
    setValidator(new ValidadorMaiusculas(this));
}

void TEditMaiusculo::setMaiusculas(bool sim) {
    m_maiusculas = sim;
    setValidator(sim ? new ValidadorMaiusculas(this) : nullptr);
}

QVariant TEditMaiusculo::valorCampo() const {
    const QString t = text();
    return t.isNull() ? QString(QLatin1String("")) : t;
}

void TEditMaiusculo::carregarCampo(const QVariant& valor) {
    setText(valor.toString());
}
