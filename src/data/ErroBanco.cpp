#include "ErroBanco.h"

#include "Erro.h"

#include <QSqlError>

QString textoErroBanco(const QSqlError& erro) {
    const QString texto = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
    return texto.trimmed();
}

void lancarErroBanco(const QSqlError& erro) {
    throw ErroAplicacao(textoErroBanco(erro));
}
