#pragma once

#include "Erro.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TQuery;

// Several desks may share one database. A window that opens a record keeps what it read;
// when it saves, the row is read again under a row lock inside the save's transaction and
// compared with that, so a save never silently overwrites what another desk changed in the
// meantime (optimistic check).

// Every column of the row the query stands on, by lower-case column name; empty at the end.
using LinhaLida = QHash<QString, QVariant>;
LinhaLida lerLinha(const TQuery& q);

inline const QString MsgRegistroAlterado =
    QStringLiteral("Esse registro foi alterado em outro computador depois que foi aberto "
                   "aqui.\rNada foi gravado.");
inline const QString MsgRegistroExcluido =
    QStringLiteral("Esse registro foi excluído em outro computador depois que foi aberto "
                   "aqui.\rNada foi gravado.");

// The record changed (or went) since it was read: nothing was saved.
class ErroRegistroAlterado : public ErroAplicacao {
public:
    explicit ErroRegistroAlterado(bool excluido)
        : ErroAplicacao(excluido ? MsgRegistroExcluido : MsgRegistroAlterado),
          m_excluido(excluido) {}
    bool excluido() const { return m_excluido; }

private:
    bool m_excluido;
};

// Inside the caller's transaction: runs `sqlLeitura` (the statement the record was read with;
// `parametros` binds its parameters) with a row lock, and raises ErroRegistroAlterado when
// any of `colunas` (every column read when empty) differs from `lida`. The lock holds until
// the transaction ends, so nobody changes the row between this check and the caller's update.
void conferirLinhaInalterada(TQuery& q, const QString& sqlLeitura,
                             const std::function<void(TQuery&)>& parametros, const LinhaLida& lida,
                             const QStringList& colunas = {});
