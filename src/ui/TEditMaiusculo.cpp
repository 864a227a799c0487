/*
 * Upper-case line edit: the validator set in the constructor and by setMaiusculas converts the
 * text, and empty text goes to the form as an empty string, never null.
 */
#include "TEditMaiusculo.h"

#include "RealceFoco.h"
#include "ValidadorMaiusculas.h"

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
