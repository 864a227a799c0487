#pragma once

#include <QDate>
#include <QList>
#include <QString>

// One instalment of a carnê that is being prepared, before anything is stored.
struct ParcelaGerada {
    QString num_par; // label k/n
    double vlr_par = 0.0;
    QDate dat_vct;
    QDate dat_emi;   // the day the list was generated
    int num_doc = 0; // k, from 1 to n
};

// Largest number of instalments a carnê may have: the label k/n must fit the 10 characters
// the instalment list keeps for it.
inline constexpr int MaximoParcelas = 9999;

// Number of instalments taken from the count field, which accepts decimals: the fraction is
// dropped (3.7 gives 3). NaN and anything below 1 give 0; values beyond the int range give the
// largest int, so callers that check against MaximoParcelas refuse them instead of overflowing.
int QuantidadeInteiraParcelas(double pQtdPar);

// Value of one instalment: 0 when the (truncated) count is below 1, otherwise
// total / count rounded to two places, halves away from zero.
double CalculaParcelas(double pVlrTot, double pQtdPar);

// The instalments 1/n .. n/n of a carnê of `total` in `quantidade` instalments (truncated as in
// CalculaParcelas, so both always agree). Every instalment is worth CalculaParcelas(total, n); the
// last one also carries the rounding remainder total - n * that value, so the instalments add up to
// the total. Instalment k falls due AddMonth(primeiroVencimento, k - 1) months after the first,
// always counted from the first date so a day lost to a short month comes back later.
// An empty list when the count is below 1; ErroAplicacao when it exceeds MaximoParcelas.
QList<ParcelaGerada> GerarListaParcelas(double total, double quantidade,
                                        const QDate& primeiroVencimento, const QDate& hoje);
