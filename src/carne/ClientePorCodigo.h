#pragma once

#include <QString>
#include <optional>

class TQuery;

// The client lookup of the windows with a client code field: the name of the client whose code
// the operator typed, read on `q` (left closed); nothing when there is no such client. A code
// that is not a whole number raises the integer conversion error (InteiroDoTexto).
std::optional<QString> NomeDoCliente(TQuery& q, const QString& codigo);
