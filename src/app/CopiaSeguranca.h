#pragma once

#include "AreaDeTrabalho.h"

#include <QString>

class TConexao;
class TDmDados;

// The save dialog of "Cópia de Segurança": title "Backup do Sistema Tolvaro", default suffix
// FDB (added to a name typed without one), initial name "Dados", no filter and no question
// before replacing an existing file.
PedidoArquivo PedidoArquivoBackup();

// Copies the database file of the data module's connection to `destino`, replacing a file of
// that name. The source is the path inside the connection's database text (what follows the
// first colon, or the whole text).
//
// - A local file (embedded engine) is copied with the connection closed; the connection is
//   reopened afterwards in every case.
// - A database on a server stays in use by other desks, so the copy is taken under the
//   database's backup lock (ALTER DATABASE BEGIN BACKUP ... END BACKUP, ended whatever
//   happens) and the copy is then released from that lock with Firebird's nbackup -F so it
//   opens as an ordinary database.
//
// Refuses a target that is the database file itself. Any failure raises ErroAplicacao with a
// message that names the file concerned.
void CopiarBancoDados(TDmDados& dm, const QString& destino);

// The server variant on its own: copies `origem` to `destino` under the backup lock taken
// through `conexao`, which stays open.
void copiarSobTravaDeBackup(TConexao& conexao, const QString& origem, const QString& destino);
