#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

// Options of the program's command line that concern the database and the settings file.
struct OpcoesLinhaComando {
    QString banco;  // --database TEXT
    QString config; // --config FILE
};

// Reads --database and --config (and applies --config to LerIni). Unknown arguments are
// left for Qt.
OpcoesLinhaComando lerOpcoesLinhaComando(const QStringList& argumentos);

// Handles the command-line-only modes: --help and --create-database. Returns the exit
// status when one of them ran, nothing when the program should start normally.
// The first user's password comes from TOLVARO_ADMIN_PASSWORD or, when that is unset,
// from the first line of standard input; never from an argument.
std::optional<int> executarModoLinhaComando(const QStringList& argumentos, QTextStream& entrada,
                                            QTextStream& saida, QTextStream& erros);
