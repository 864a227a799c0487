#pragma once

#include <QString>

class QSqlError;

// Database failures as the operator reads them: the database's own message (Firebird's text)
// when the driver passed one on, otherwise the driver's, without surrounding blanks.
QString textoErroBanco(const QSqlError& erro);

// Raises ErroAplicacao with textoErroBanco(erro).
[[noreturn]] void lancarErroBanco(const QSqlError& erro);
