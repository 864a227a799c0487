#pragma once

// The printed carnê: one slip per instalment, four slips to an A4 page (a stub on the left, a
// dotted tear line, the slip proper on the right) and, after the last slip on a page of its own,
// the promissory note for the carnê's total, signed by the client.
//
// ImprimirCarne is what the windows call. The steps before the preview are public on their own
// so that the pages can be produced and examined without opening any window.

#include "Empresa.h"
#include "RenderedReport.h"
#include "Report.h"
#include "ReportData.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The print query: one row per instalment of the carnê :cod_car, in the order the database
// returns them, with the company's and the client's columns the slips and the note print.
// Where the result repeats a column name (the company's columns come first) the first one counts.
QString SqlImpressaoCarne();
// The reprint's query: the print query with the carnê's stored observations as the column
// `observacao`. Like the print query it brings every instalment, whatever its status.
QString SqlReimpressaoCarne();

// The payer text of the slips (client name, " - END: ", billing street, district, city, state,
// ", CPF/CNPJ: " and the client's document) and the billing address of the note, as SQL
// expressions over the client `pes`. A part that is null prints empty and the rest stays.
QString SqlSacadoCarne();
QString SqlEnderecoSacadoCarne();

// The statement that reads the amount printed on each slip.
QString SqlValorParcelaCarne();

// An amount as the carnê prints it: held as a currency value with four decimals, then shown with
// two decimals, a decimal comma and no grouping (2,50; 1234,50; 3,33 for 3,333).
QString FormatarValorCarne(double valor);
// The same amount in whole centavos (the Pix code carries the amount the slip prints).
qint64 CentavosCarne(double valor);

// The lines of the instruction box: the observations first (an empty text is an empty first line,
// line breaks inside it give several lines), then one line for each rate above zero: discount,
// fine, interest. A percentage rate is taken of `valorBase` (TaxaCobranca::sobre).
QStringList LinhasInstrucaoCarne(const QString& observacoes, double valorBase,
                                 const TaxasEmpresa& taxas);

// The receiver named in the Pix code of every slip, from the company row.
struct RecebedorPix {
    QString chave;  // in the form ConferirChavePix gives it
    QString nome;   // the company name
    QString cidade; // the company's city
};

// The company's Pix receiver: none when the company has no key (or the database has no column
// for one yet). Raises ErroAplicacao when the stored key is not a valid key.
std::optional<RecebedorPix> RecebedorPixDaEmpresa(const DadosEmpresa& empresa);

// The transaction id of an instalment's Pix code: "C", the carnê key, "T", the instalment key.
QString TxidPixParcela(qint64 codCar, qint64 codTit);

// The Pix code (BR Code text) of one slip, made from its instalment alone (the carnê and
// instalment keys, the amount its slip prints) and the receiver, so that printing the carnê
// again gives the same code. Empty when the amount is not above zero.
QString PayloadPixParcela(const RecebedorPix& recebedor, qint64 codCar, qint64 codTit,
                          double valor);

// Whether the promissory note prints: yes unless Config.ini, read at every call, says
// USA_PROMISSORIA=N (any case) in its section CONFIGURACOES.
bool UsaNotaPromissoria();

// The rows of the print query `sql` (the standard one or a variant with the same columns and the
// parameter :cod_car) for the carnê `codCar`.
tolvaro::print::TableSource LerParcelasCarne(int codCar, const QString& sql);

// The layout: A4 portrait, a detail band per instalment and the promissory note as the summary
// band (shown when `notaPromissoria`). The note's texts come from `primeira`, the first row of the
// print query; `linhasInstrucao` (as LinhasInstrucaoCarne gives them) fill the instruction box of
// every slip, the rate lines always shown. The two amount texts of each slip read the
// instalment's own amount from the database while the slip is laid out; with a Pix receiver each
// slip also carries the Pix code of its instalment, right of a narrower instruction box.
tolvaro::print::Report LayoutCarne(const tolvaro::print::Record& primeira, int codCar,
                                   const QStringList& linhasInstrucao, bool notaPromissoria,
                                   const std::optional<RecebedorPix>& pix = std::nullopt);

// Everything a print of one carnê needs: its rows and its layout.
struct CarneParaImprimir {
    tolvaro::print::TableSource parcelas;
    tolvaro::print::Report report;
};

// Reads the rows, the company row (its rates and Pix key, as they are at the moment of printing)
// and Config.ini and builds the layout. Raises ErroAplicacao when the query brings no instalment
// for `codCar`.
CarneParaImprimir PrepararCarne(int codCar, const QString& observacoes,
                                const QString& sql = SqlImpressaoCarne());

// The carnê's pages, laid out and not shown.
tolvaro::print::RenderedReport PaginarCarne(int codCar, const QString& observacoes,
                                            const QString& sql = SqlImpressaoCarne());

// The pages of an issued carnê printed again: the rows of SqlReimpressaoCarne(), the stored
// observations (`observacao` of the first row) as the first instruction line, and the company's
// rates, its Pix key and Config.ini as they are now. The same slips, with the same Pix codes, as
// the print made right after issuing, plus any instalment added since (difference instalments).
tolvaro::print::RenderedReport PaginarReimpressaoCarne(int codCar);

// Prints the carnê `codCar` to the screen preview (print and "Salvar PDF" from there) and returns
// when the operator closes it. `observacoes` is the first line of every slip's instructions.
// Errors (database, missing columns of a variant query) propagate as ErroAplicacao.
void ImprimirCarne(int codCar, const QString& observacoes, QWidget* parent = nullptr,
                   const QString& sql = SqlImpressaoCarne());
