#pragma once

#include "FormatoNumero.h"
#include "TGradeDados.h"

#include <QList>

// The three columns of every list of carnê types: the register's list and the type search.
inline QList<ColunaGrade> ColunasListaTipoCarne() {
    return {
        {QStringLiteral("dsc_tip_car"), QStringLiteral("Tipo de Carnê"), 410, QString()},
        {QStringLiteral("vlr_tip_car"), QStringLiteral("Valor"), 100, FormatoMoeda},
        {QStringLiteral("qtd_par"), QStringLiteral("Parcelas"), 70, QStringLiteral("0")},
    };
}
