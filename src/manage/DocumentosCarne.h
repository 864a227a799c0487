#pragma once

// The documents printed from the carnê manager: the receipt of a paid instalment, the reprint of
// a carnê's booklet and the contract sheet of a carnê. Each entry point shows its document in the
// screen preview over `pai` (through the desktop service, AreaDeTrabalho.h; print and "Salvar
// PDF" from there) and returns when the operator closes it. The Paginar* functions give the same
// pages without any window.
//
// Errors (the database's, a report that cannot be laid out) propagate as ErroAplicacao.

#include "RenderedReport.h"

#include <QDate>
#include <QString>

class QWidget;

// ---- receipt ------------------------------------------------------------------------------

// The receipt query, parameter :cod_tit: the company row, the receipt number `cod_rec` (carnê
// key, "/", instalment key), the amount paid, the client and what the payment refers to.
QString SqlRecibo();

// "Referente ao Pagamento da Parcela 03 - MENSALIDADE".
QString ReferenciaRecibo(const QString& parcela, const QString& descricaoCarne);
// The place-and-date line: "CURITIBA, 5 de Março de 2019" (the day without a leading zero, also
// on the first of the month).
QString CidadeDataRecibo(const QString& cidade, const QDate& data);

// The receipt's page for instalment `codTit`, dated `hoje`: one receipt per row of the query (the
// usual single company row gives one); an instalment that no longer exists gives an empty page.
tolvaro::print::RenderedReport PaginarRecibo(int codTit, const QDate& hoje);

// The receipt ("RECIBO") of instalment `pCodTit`, dated today. The caller has checked that the
// instalment is paid.
void ExibeRecibo(int pCodTit, QWidget* pai);

// ---- reprint ------------------------------------------------------------------------------

// The booklet of carnê `codCar` printed again, every instalment whatever its status
// (PaginarReimpressaoCarne, ImpressaoCarne.h).
void ReimprimirCarne(int codCar, QWidget* pai);

// ---- contract sheet -----------------------------------------------------------------------

// The contract sheet's query, parameter :p1 (the carnê): one row per instalment that is not
// cancelled, in key order, with the company, the client (`num_doc2` is the client's document),
// the carnê and its type. Nothing for a cancelled carnê.
QString SqlFichaContrato();
// The same columns without the instalment's: the heading of a carnê none of whose instalments is
// left to list.
QString SqlCabecalhoFichaContrato();

// The contract sheet's pages for carnê `codCar`, with `vendedor` as the seller: the heading with
// the client and sale box on every page, one line per instalment, then what was paid and what is
// left to receive. A carnê without instalments to list prints its heading and zero totals.
tolvaro::print::RenderedReport PaginarFichaContrato(int codCar, const QString& vendedor);

// The contract sheet ("FICHA DO CONTRATO") of carnê `codCar`; the seller is the connected user.
void ImprimirFichaContrato(int codCar, QWidget* pai);
