/*
 * Looks up a client's name from the code typed in a field.
 */
#include "ClientePorCodigo.h"

#include "ConversaoTexto.h"
#include "TQuery.h"

std::optional<QString> NomeDoCliente(TQuery& q, const QString& codigo) {
    // The code is converted first, so a bad code throws before the query is touched.
    const int cod = InteiroDoTexto(codigo);
    FecharAoSair fechar(q);
    q.setSQL(QStringLiteral("SELECT * FROM pessoa WHERE cod_pes =:cod_pes"));
    q.setInteger(QStringLiteral("cod_pes"), cod);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.asString(QStringLiteral("nom_pes"));
}
