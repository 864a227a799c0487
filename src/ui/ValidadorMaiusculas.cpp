#include "ValidadorMaiusculas.h"

#include <algorithm>

QValidator::State ValidadorMaiusculas::validate(QString& texto, int& posicao) const {
    const QString maiusculo = texto.toUpper();
    if (maiusculo.size() != texto.size()) // "ß" -> "SS": keep the cursor in range
        posicao = std::min(int(maiusculo.size()), posicao);
    texto = maiusculo;
    return Acceptable;
}
