#pragma once

#include "Erro.h"

#include <QString>

class QSqlError;

// Database failures as the operator reads them: the database's own message (Firebird's text)
// when the driver passed one on, otherwise the driver's, without surrounding blanks.
QString textoErroBanco(const QSqlError& erro);

// Raises ErroAplicacao with textoErroBanco(erro).
[[noreturn]] void lancarErroBanco(const QSqlError& erro);

// The database refused a statement over a reference between tables: an insert or update gave a
// code that names no record (another desk deleted it since the list was read), or a delete hit a
// row other records still refer to. `coluna()` is the referring column in upper case
// ("COD_TAB_TIP_PES") and `valor()` the code, when the database named them. Windows that know
// which field feeds the column say so in its terms; what() is a Portuguese text that names no
// field.
class ErroReferencia : public ErroAplicacao {
public:
    ErroReferencia(const QString& coluna, const QString& valor, bool referenciasPresentes);

    QString coluna() const { return m_coluna; }
    QString valor() const { return m_valor; }
    // The row is still referred to (a delete), rather than referring to a missing one.
    bool referenciasPresentes() const { return m_referenciasPresentes; }

private:
    QString m_coluna;
    QString m_valor;
    bool m_referenciasPresentes;
};

// ErroReferencia for a refused reference, else nothing: the caller raises its own error.
void lancarSeErroReferencia(const QSqlError& erro);
