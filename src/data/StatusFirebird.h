#pragma once

#include <QString>

#include <ibase.h>

// The message of a Firebird client call's status vector, its lines joined by " - ".
QString textoStatusFirebird(const ISC_STATUS* status);
