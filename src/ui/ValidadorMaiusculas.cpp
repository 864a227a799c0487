#include "ValidadorMaiusculas.h"

QValidator::State ValidadorMaiusculas::validate(QString& texto, int& posicao) const {
    Q_UNUSED(posicao);
    texto = texto.toUpper();
    return Acceptable;
}
