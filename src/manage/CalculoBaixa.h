#pragma once

// The figures of a write-off (the payment of one instalment), computed without any window:
// how many days the payment comes early or late, the discount, fine and interest proposed from
// the company's rates, the total to receive and what is left owing afterwards.

#include "Empresa.h"

#include <QDate>
#include <QString>

// Whole calendar days between today and the due date, without any grace period: late when
// today is after the due date, early otherwise (both 0 on the due date itself). An instalment
// without a due date is neither early nor late.
struct DiasBaixa {
    int atraso = 0;
    int antecipacao = 0;
};
DiasBaixa ContarDiasBaixa(const QDate& hoje, const QDate& vencimento);

// What the dialog proposes before the operator changes anything.
struct PropostaBaixa {
    double descontoAntecipacao = 0.0;
    double multa = 0.0;
    double juros = 0.0;
    double total = 0.0; // CalculaTotal(face value, discount, 0, fine, interest)
};

// From the company's rates, each turned into its factor (TaxaCobranca::fator: the amount in
// Reais, or a hundredth of the percentage). Discount: days early × factor, or days early ×
// factor × face value for a percentage (not capped: enough days of a percentage discount take
// the total below zero). Fine: the factor, or face value × factor, once the instalment is late
// at all. Interest: days late × factor, or face value × factor × days late. Each rounded to two
// places, halves away from zero.
PropostaBaixa ProporBaixa(double valorTitulo, DiasBaixa dias, const TaxasEmpresa& taxas);

// pVlrTit - pDscAnt - oOutDsc + pMul + pJur, left to right.
double CalculaTotal(double pVlrTit, double pDscAnt, double oOutDsc, double pMul, double pJur);

// What is still owed after a write-off and becomes the difference instalment: the face value
// less the discounts granted and less the amount received, rounded to two places; 0 when
// nothing is owed. Fine and interest that were not received are not carried over.
double DiferencaBaixa(double valorTitulo, double descontos, double recebido);
