#pragma once

#include <QStringList>

// The payment forms, one list in one order: the choices of the payment write-off and the filter
// of the receivables report, which also totals the first six separately. The text is stored as
// chosen in tituloreceber.forma.
const QStringList& FormasPagamento();
