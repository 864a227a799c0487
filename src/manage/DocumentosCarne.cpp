#include "DocumentosCarne.h"

// Not laid out yet: each document opens nothing for now.

void ExibeRecibo(int pCodTit, QWidget* pai) {
    static_cast<void>(pCodTit);
    static_cast<void>(pai);
}

void ReimprimirCarne(int codCar, QWidget* pai) {
    static_cast<void>(codCar);
    static_cast<void>(pai);
}

void ImprimirFichaContrato(int codCar, QWidget* pai) {
    static_cast<void>(codCar);
    static_cast<void>(pai);
}
