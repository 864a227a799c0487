#pragma once

#include <QString>

class QWidget;

// Puts the whole client register (every client whose person type and activity exist, in name
// order, whatever a register window is showing) into a new spreadsheet file "MINHA PLANILHA.xlsx"
// in a new temporary folder and hands it to the desktop's spreadsheet application (through the
// desktop service, AreaDeTrabalho.h), where the operator saves or discards it. A notice always
// tells the operator where the file is (the desktop may say it opened the file and still show
// nothing). The temporary folders are removed when the program ends (removerPlanilhasTemporarias).
// Failures raise ErroAplicacao and leave no file behind; call it from a protected handler.
void ExportarClientesExcel();

// Removes the temporary folders of the spreadsheets handed out so far; runs by itself when the
// application object is destroyed.
void removerPlanilhasTemporarias();

// Above this many clients a progress dialog shows while the rows are written.
inline constexpr int LimiteProgressoPlanilha = 2000;

// The export query: the sheet's columns of every exported client, in name order.
QString SqlPlanilhaClientes();
// How many clients the export query gives (the progress dialog's total).
QString SqlContagemPlanilhaClientes();

// Writes the client sheet to `arquivo` (which must not exist yet), running the export query on
// DmDados->QryAux. The rows are read on the calling (interface) thread, which owns the connection,
// and written by a thread of its own meanwhile. Returns false when the operator cancelled in the
// progress dialog, and raises ErroAplicacao when the query or the file fails; either way no file
// is left.
bool GravarPlanilhaClientes(const QString& arquivo, QWidget* pai);
