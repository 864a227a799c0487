#pragma once

#include "CriacaoBanco.h"
#include "TDmDados.h"

#include <QTemporaryDir>
#include <memory>

// The data every test database is created with (the admin's password is "SENHA").
DadosNovoBanco dadosBancoTeste(const QString& arquivo);

// Creates (once, shared by all test processes of the build) a database with
// dadosBancoTeste() and copies it to `destino`. Much faster than creating one per test.
void copiarBancoModelo(const QString& destino);

// A fresh database file in a temporary folder, opened as the process-wide data module
// DmDados for the lifetime of the object.
class BancoTeste {
public:
    BancoTeste();
    ~BancoTeste();

    QString arquivo() const { return m_arquivo; }
    QString pasta() const { return m_pasta.path(); }
    TDmDados& dm() { return *m_dm; }

    // Runs a statement on its own query (no parameters).
    void executar(const QString& sql);
    // The first column of the first row of a query, or an invalid QVariant.
    QVariant valor(const QString& sql);

private:
    QTemporaryDir m_pasta;
    QString m_arquivo;
    std::unique_ptr<TDmDados> m_dm;
};
