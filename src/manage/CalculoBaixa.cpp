/*
 * Works out the settlement of an instalment. It counts days before or after the due date, proposes
 * an early-payment discount, fine and interest from the company's rates, and totals them.
 * DiferencaBaixa gives what is still owed after a payment.
 */
#include "CalculoBaixa.h"

#include "uFuncoes.h"

namespace {

double arredondar(long double valor) {
    return static_cast<double>(RoundNExtend(valor, 2));
}

} // namespace

DiasBaixa ContarDiasBaixa(const QDate& hoje, const QDate& vencimento) {
    DiasBaixa dias;
    // With an invalid date both counts stay zero. Paying on the due date also gives zero for both.
    if (!hoje.isValid() || !vencimento.isValid())
        return dias;
    if (hoje > vencimento)
        dias.atraso = int(vencimento.daysTo(hoje));
    else
        dias.antecipacao = int(hoje.daysTo(vencimento));
    return dias;
}

PropostaBaixa ProporBaixa(double valorTitulo, DiasBaixa dias, const TaxasEmpresa& taxas) {
    // Products in extended precision, as the rounding works on them.
    const long double v = valorTitulo;
    const long double a = taxas.desconto.fator();
    const long double b = taxas.multa.fator();
    const long double c = taxas.juros.fator();
    PropostaBaixa p;
    if (dias.antecipacao > 0) {
        const long double e = dias.antecipacao;
        // With rates in reais the discount is days × rate. Otherwise it is days × factor × value,
        // so 3 days early at factor 0.01 on 100.00 gives 3.00.
        p.descontoAntecipacao =
            taxas.desconto.emReais() ? arredondar(e * a) : arredondar(e * a * v);
    }
    if (dias.atraso > 0) {
        const long double l = dias.atraso;
        // The fine does not depend on the number of days. Interest grows with them: 5 days late at
        // factor 0.001 on 200.00 gives 1.00.
        p.multa = taxas.multa.emReais() ? arredondar(b) : arredondar(v * b);
        p.juros = taxas.juros.emReais() ? arredondar(l * c) : arredondar(v * c * l);
    }
    // A proposal never carries an "other discount", so zero is passed for it.
    p.total = CalculaTotal(valorTitulo, p.descontoAntecipacao, 0.0, p.multa, p.juros);
    return p;
}

double CalculaTotal(double pVlrTit, double pDscAnt, double oOutDsc, double pMul, double pJur) {
    double total = pVlrTit;
    total -= pDscAnt;
    total -= oOutDsc;
    total += pMul;
    total += pJur;
    return total;
}

double DiferencaBaixa(double valorTitulo, double descontos, double recebido) {
    // Rounded before the comparison: 0,30 - 0,10 - 0,20 leaves a binary crumb above zero that
    // must not become an instalment of R$ 0,00.
    const double devido = arredondar(static_cast<long double>(valorTitulo) - descontos - recebido);
    // An overpayment yields 0, never a negative remainder.
    return devido > 0.0 ? devido : 0.0;
}
