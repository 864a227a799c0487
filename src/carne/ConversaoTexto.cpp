/*
 * Parses a base-10 whole number: " 42 " gives 42, while "4,2" throws.
 */
#include "ConversaoTexto.h"

#include "Erro.h"

int InteiroDoTexto(const QString& texto) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok, 10);
    if (!ok)
        throw ErroAplicacao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return valor;
}
