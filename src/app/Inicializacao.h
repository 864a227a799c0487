#pragma once

#include "Conexao.h"

#include <memory>

class QApplication;
class QWidget;
class TDmDados;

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

// The whole start-up and the message loop; returns the program's exit status.
int executarTolvaro(int& argc, char** argv);
