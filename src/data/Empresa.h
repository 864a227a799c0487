#pragma once

// The single row of the table empresa: who the business is (printed on carnês, receipts, the
// contract sheet and the reports), where it is paid, its logo, and the charging rates the
// payment write-off and the carnê slips apply. Read and written here only; the company window
// edits it, every document reads it.

#include "Concorrencia.h"

#include <QByteArray>
#include <QString>

class TQuery;

// One charging rate: a number and its type. "R$" means an amount in Reais; any other type (the
// settings offer "%", and an unset rate has none) a percentage of an instalment's face value. A
// rate of 0 or less is off.
struct TaxaCobranca {
    double valor = 0;
    QString tipo; // "R$", "%" or ""

    bool ativa() const { return valor > 0; }
    bool emReais() const { return tipo == u"R$"; }
    // The factor the write-off works with: the amount itself in Reais, else valor / 100; 0 when
    // the rate is off.
    double fator() const;
    // What the rate comes to on an instalment of `valorFace`: the amount in Reais, or that
    // percentage of the face value (valorFace × valor / 100); 0 when the rate is off.
    double sobre(double valorFace) const;
};

// The three rates of the company settings.
struct TaxasEmpresa {
    TaxaCobranca desconto; // vlr_dsc/tip_dsc: discount per day of early payment
    TaxaCobranca multa;    // vlr_mul/tip_mul: one-off fine once the instalment is late
    TaxaCobranca juros;    // vlr_jur/tip_jur: interest per day late
};

// The columns of empresa, named after them.
struct DadosEmpresa {
    QString flgTipMat; // "F" person (CPF), anything else a company (CNPJ)
    QString numDoc;    // CPF or CNPJ, as typed with its punctuation
    QString numIe;
    QString nomEmp; // company name
    QString nomFan; // trade name
    QString numCep;
    QString dscEnd; // street and number
    QString dscBai; // district
    QString dscCid; // city
    QString dscUf;  // state code
    QString email;
    QString numTel;
    QString site;
    QString numCel;
    QByteArray foto; // the logo's JPEG bytes; empty = no logo (NULL)
    TaxasEmpresa taxas;
    QString dscLocPagto; // place of payment
    QString dscChvPix;   // the Pix key printed as a QR code on every slip; "" none (NULL)
};

// "SELECT * FROM empresa" and the UPDATE of every column (the table holds one row, read and
// updated without a filter).
QString SqlLerEmpresa();
QString SqlGravarEmpresa();

// Reads the company row (the first one) on `q`, which is closed afterwards whatever happens;
// an empty table gives empty data (no rates). `lida`, when given, receives the row as read, for
// the check of a later save.
DadosEmpresa LerEmpresa(TQuery& q, LinhaLida* lida = nullptr);

// Updates the company row with every column of `dados` on `q`, which is closed afterwards. With
// `lida` (the row as this desk read it) the update first checks, in its transaction and under a
// row lock, that nobody changed the row since; ErroRegistroAlterado when someone did (nothing
// saved).
void GravarEmpresa(TQuery& q, const DadosEmpresa& dados, const LinhaLida* lida = nullptr);
