#pragma once

#include <QString>
#include <QStringList>

class TConexao;

// The indexes the lists read their rows from, in their order, a screen at a time: each list's
// order columns followed by its key (ascending, and descending for reading back towards the
// top), the lookup values by type and description, and the clients' names without accents or
// case (the client search). New databases get them when they are created and older ones at
// login; creating them is idempotent.
void criarIndicesAusentes(TConexao& conexao);

// The names of the indexes criarIndicesAusentes makes.
QStringList nomesIndicesListas();

// Drops the indexes earlier releases made that mislead the optimizer (the instalment status),
// when they are still the plain indexes those releases made (an index of the same name that is
// unique, behind a constraint or on other columns stays).
void removerIndicesObsoletos(TConexao& conexao);

// An expression over `coluna` of `tabela` that compares without accents or case in the column's
// own character set (UNICODE_CI_AI for UTF8, WIN_PTBR for the Windows code page, and for a
// column with no character set its bytes read as that code page). The client search uses the
// same text as its index, so the database can use the index. Read from the catalogue once per
// database and column. With a `qualificador` the column is named through it ("t.NOM_PES"), as a
// list over a derived table names it.
QString expressaoSemAcento(TConexao& conexao, const QString& tabela, const QString& coluna,
                           const QString& qualificador = {});
