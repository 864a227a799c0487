#pragma once

// The layouts of the receipt and of the contract sheet (positions in millimetres from the top
// left corner of each band, inside margins of 6.35 mm on A4 portrait). DocumentosCarne.h reads
// their rows and shows them.

#include "Report.h"

#include <QDate>
#include <QString>

// Height of a line of Arial 10 pt: the 3.97 to 4.06 mm the layouts were drawn with would cut the
// descenders.
inline constexpr double AlturaLinhaArial10 = 4.23;

// A fixed caption of the documents, as wide as its text (never cut).
inline tolvaro::print::Element& RotuloDocumento(tolvaro::print::Band& banda, const QString& nome,
                                                double esquerda, double topo, double altura,
                                                const QString& texto,
                                                const tolvaro::print::Font& fonte) {
    return banda.addText(nome, {esquerda, topo, 0, altura}, texto, fonte).autoSize();
}

// The receipt: one detail band per row of SqlRecibo(), dated `hoje`. The payer's name and the
// company's name under the signature line are never cut: the first shrinks (and at last wraps)
// within its box, the second wraps and the band grows for it.
tolvaro::print::Report LayoutRecibo(const QDate& hoje);

// The contract sheet: the heading (company, title, client and sale box, column captions) as the
// page header, with its texts taken from `cabecalho` (a row of SqlFichaContrato() or of
// SqlCabecalhoFichaContrato()) and `vendedor`; one detail line per instalment row; the totals as
// the summary.
tolvaro::print::Report LayoutFichaContrato(const tolvaro::print::Record& cabecalho,
                                           const QString& vendedor);

// The amounts of the contract sheet: the currency symbol, thousands separator, two decimals,
// negative amounts in parentheses (R$1.234,56; (R$3,00)).
inline const QString FormatoValorFicha = QStringLiteral("$#,0.00;($#,0.00)");
