#pragma once

#include "Conexao.h"

#include <QList>
#include <QStringList>

// Another desk issuing carnês: this test program started again with --emitir-carnes, which
// issues `quantidade` carnês of three instalments for the first client and the first carnê type
// of the database and prints each new carnê's key on a line of its own.
QStringList argumentosEmissor(const ParametrosConexao& banco, int quantidade);

// Runs that mode when the arguments ask for it; returns its exit status, or -1 when the
// arguments are a normal test run.
int executarEmissorSePedido(const QStringList& argumentos);
