#pragma once

#include <QString>

class TDmDados;

// Checks a login and password as typed in the login dialog (already upper case, not
// trimmed) against the USUARIO table and returns the login as stored. Among the users with
// that login, the first (by code) whose stored password matches lets the operator in.
// A password still kept in the clear by an older database is accepted on an exact match
// and replaced by its hash on the spot.
//
// Raises ErroAplicacao with "Usuário não encontrado!" when nobody matches (an unknown login
// and a wrong password look the same to the operator) and with the deactivation message
// when the matching user's flg_atv is "N".
QString AutenticarUsuario(TDmDados& dm, const QString& login, const QString& senha);
