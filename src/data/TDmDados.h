#pragma once

#include "Conexao.h"
#include "TQuery.h"

#include <QObject>
#include <memory>

// The data module: the one place that owns the database connection (IBDataBase) and the
// two shared queries every window may borrow for a short statement. QryAux exists so a
// statement can run while QryDados still holds a result that is needed afterwards.
class TDmDados : public QObject {
    Q_OBJECT
public:
    // Opens the connection; raises ErroAplicacao with the database's message on failure.
    explicit TDmDados(ParametrosConexao parametros, QObject* parent = nullptr);
    ~TDmDados() override;

    TConexao IBDataBase;
    TQuery QryDados;
    TQuery QryAux;

    // Postal-code lookup. There is no lookup source in this system: after BuscarEndereco
    // the four fields are always empty and callers take their "not found" branch.
    QString FEndereco;
    QString FBairro;
    QString FCidade;
    QString FUF;
    void BuscarEndereco(const QString& pCEP);
    void LimpaEndereco();
};

// The process-wide data module, alive from start-up to the end of the program.
extern TDmDados* DmDados;
