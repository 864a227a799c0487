#pragma once

// The documents printed from the carnê manager, one function each: the receipt of a paid
// instalment, the reprint of a carnê's booklet and the contract sheet of a carnê. Each shows its
// document in the screen preview over `pai`.

#include <functional>

class QWidget;

// The receipt ("RECIBO") of the instalment `pCodTit`. The caller has checked it is paid.
void ExibeRecibo(int pCodTit, QWidget* pai);

// The booklet of carnê `codCar` printed again, every instalment whatever its status.
void ReimprimirCarne(int codCar, QWidget* pai);

// The contract sheet ("FICHA DO CONTRATO") of carnê `codCar`.
void ImprimirFichaContrato(int codCar, QWidget* pai);

// The three documents as the manager calls them; the functions above unless replaced.
struct DocumentosGerencia {
    std::function<void(int codTit, QWidget* pai)> recibo = ExibeRecibo;
    std::function<void(int codCar, QWidget* pai)> reimpressao = ReimprimirCarne;
    std::function<void(int codCar, QWidget* pai)> fichaContrato = ImprimirFichaContrato;
};
