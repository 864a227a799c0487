/*
 * Builds the connection first and then the two queries over it, as the members are declared in
 * that order, and opens the connection at once. Destruction closes both queries and clears DmDados
 * only when it still points here.
 */
#include "TDmDados.h"

TDmDados* DmDados = nullptr;

TDmDados::TDmDados(ParametrosConexao parametros, QObject* parent)
    : QObject(parent), IBDataBase(std::move(parametros)), QryDados(IBDataBase), QryAux(IBDataBase) {
    IBDataBase.abrir();
}

TDmDados::~TDmDados() {
    QryDados.close();
    QryAux.close();
    if (DmDados == this)
        DmDados = nullptr;
}

void TDmDados::BuscarEndereco(const QString& pCEP) {
    Q_UNUSED(pCEP);
    LimpaEndereco();
}

void TDmDados::LimpaEndereco() {
    FEndereco.clear();
    FBairro.clear();
    FCidade.clear();
    FUF.clear();
}
