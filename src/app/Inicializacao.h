#pragma once

#include "Conexao.h"

#include <memory>

class QApplication;
class QWidget;
class TDmDados;

// The embedded Firebird engine keeps its lock files in /tmp/firebird unless FIREBIRD_LOCK
// says otherwise. That folder is private to whoever created it first (root running the
// tests, say), which would keep every other user off their own database files. So, unless
// the environment already chose, each ordinary user gets a lock folder of their own. Must
// run before the first connection.
void separarTravasFirebird();

// Application-wide settings made before any window: the title "Tolvaro", Qt's Brazilian
// Portuguese translations (standard buttons read "Sim", "Não", "Cancelar") and pt_BR as the
// default locale whatever the machine's, so amounts show a decimal comma and dates
// day/month/year.
void prepararAplicacao(QApplication& aplicacao);

// Creates the data module, whose creation opens the connection. A local database file that
// does not exist yet is first set up with the first-run dialog. Returns nullptr when the
// program must end: the operator cancelled the setup, or the connection failed (its error
// has been shown).
std::unique_ptr<TDmDados> criarDmDados(const ParametrosConexao& parametros, QWidget* pai);

// The whole start-up and the message loop; returns the program's exit status. After SIGINT,
// SIGTERM or SIGHUP the program ends from here through encerrarPorSinal.
int executarTolvaro(int& argc, char** argv);

// Ends the process after a signal: shuts the database engine down and exits with 128 + sinal
// at once, without unwinding.
[[noreturn]] void encerrarPorSinal(int sinal);
