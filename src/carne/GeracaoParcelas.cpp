/*
 * Splits a total into dated instalments labelled k/n. The count is truncated by
 * QuantidadeInteiraParcelas and each value comes from CalculaParcelas. GerarListaParcelas gives
 * the last instalment the rounding remainder.
 */
#include "GeracaoParcelas.h"

#include "Erro.h"
#include "uFuncoes.h"

#include <cmath>
#include <limits>

int QuantidadeInteiraParcelas(double pQtdPar) {
    if (std::isnan(pQtdPar) || pQtdPar < 1.0)
        return 0;
    // Checked before the cast, because converting a double beyond the int range is undefined
    // behaviour.
    if (pQtdPar >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(pQtdPar));
}

double CalculaParcelas(double pVlrTot, double pQtdPar) {
    const int n = QuantidadeInteiraParcelas(pQtdPar);
    if (n < 1)
        return 0.0;
    return static_cast<double>(RoundNExtend(pVlrTot / n, 2));
}

QList<ParcelaGerada> GerarListaParcelas(double total, double quantidade,
                                        const QDate& primeiroVencimento, const QDate& hoje) {
    const int n = QuantidadeInteiraParcelas(quantidade);
    if (n > MaximoParcelas)
        throw ErroAplicacao(
            QStringLiteral("A quantidade de parcelas não pode passar de %1.").arg(MaximoParcelas));

    QList<ParcelaGerada> parcelas;
    if (n < 1)
        return parcelas;

    const double valor = CalculaParcelas(total, n);
    // Kept as computed, without a second rounding: the last instalment absorbs the remainder.
    const double correcao = total - n * valor;
    const QString sufixo = QLatin1Char('/') + QString::number(n);

    parcelas.reserve(n);
    for (int k = 1; k <= n; ++k) {
        ParcelaGerada p;
        p.num_par = QString::number(k) + sufixo;
        p.vlr_par = k == n ? valor + correcao : valor;
        // Each date is counted from the first due date, not chained from the previous one.
        p.dat_vct = k == 1 ? primeiroVencimento : AddMonth(primeiroVencimento, k - 1);
        p.dat_emi = hoje;
        p.num_doc = k;
        parcelas.append(p);
    }
    return parcelas;
}
