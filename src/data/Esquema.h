#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

// The DDL of a new database, one statement per entry, in execution order.
QStringList instrucoesEsquema();

// Banks of the Brazilian clearing system (code below 1000, name) for a new database.
QList<QPair<int, QString>> bancosBrasileiros();
