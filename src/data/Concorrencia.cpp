/*
 * Reads a row into a map from column name to value and, at save time, reads it again under a row
 * lock to compare it with what was read when the record was opened.
 */
#include "Concorrencia.h"

#include "TQuery.h"

LinhaLida lerLinha(const TQuery& q) {
    LinhaLida linha;
    if (q.eof())
        return linha;
    for (int i = 0; i < q.fieldCount(); ++i)
        linha.insert(q.fieldName(i).toLower(), q.field(i));
    return linha;
}

void conferirLinhaInalterada(TQuery& q, const QString& sqlLeitura,
                             const std::function<void(TQuery&)>& parametros, const LinhaLida& lida,
                             const QStringList& colunas) {
    FecharAoSair fechar(q);
    // WITH LOCK makes this read take the row lock, so it only has effect inside the caller's
    // transaction.
    q.setSQL(sqlLeitura + QStringLiteral(" WITH LOCK"));
    if (parametros)
        parametros(q);
    try {
        q.open();
    } catch (const ErroAplicacao&) {
        // Another desk's change to the row, committed after this transaction began or still
        // under way: the same for the operator.
        throw ErroRegistroAlterado(false);
    }
    if (q.eof())
        throw ErroRegistroAlterado(true);
    const LinhaLida atual = lerLinha(q);
    // With no columns named, every column of the first reading is compared; a name missing from
    // either map compares as an invalid QVariant.
    const QStringList conferir = colunas.isEmpty() ? lida.keys() : colunas;
    for (const QString& coluna : conferir) {
        const QString nome = coluna.toLower();
        if (atual.value(nome) != lida.value(nome))
            throw ErroRegistroAlterado(false);
    }
}
