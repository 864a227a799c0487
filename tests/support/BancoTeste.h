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

// Runs `sql` on the database file `arquivo` through a connection of its own, as another
// program opening the file would, and closes it again. A SELECT gives the first column of its
// first row; anything else gives an invalid QVariant.
QVariant executarNoArquivo(const QString& arquivo, const QString& sql);

// The private Firebird server of the test run (scripts/servidor-firebird-teste, started by the
// CTest fixture "ServidorFirebird" before any suite declared with SERVIDOR runs, stopped after
// the last one). Raises std::runtime_error saying why when it is not running: the tests that
// need it fail, they are not skipped.
struct ServidorTeste {
    QString endereco; // "127.0.0.1/PORT", to put before ":/path"
    QString senha;    // SYSDBA's
};
ServidorTeste servidorTeste();

// Where a test database is opened: as a local file through the embedded engine, or through
// the private server as "127.0.0.1/PORT:/path" (a desk of several sharing one database).
enum class AcessoBanco { Local, Servidor };

// An Argon2id hash of `senha` (as gerarHashSenha makes it) for rows a fixture writes. Hashing is
// deliberately slow, so each password is hashed once per test process and its hash reused.
QString hashSenhaTeste(const QString& senha);

// A fresh database file in a temporary folder, opened as the process-wide data module
// DmDados for the lifetime of the object.
class BancoTeste {
public:
    explicit BancoTeste(AcessoBanco acesso = AcessoBanco::Local);
    ~BancoTeste();

    // The file on disk, and the connection settings that reach it (the database text is the
    // file itself, or "127.0.0.1/PORT:" followed by it). Another connection made with
    // parametros() is another desk on the same database.
    QString arquivo() const { return m_arquivo; }
    const ParametrosConexao& parametros() const { return m_parametros; }
    QString pasta() const { return m_pasta.path(); }
    TDmDados& dm() { return *m_dm; }

    // Runs a statement on its own query (no parameters).
    void executar(const QString& sql);
    // The first column of the first row of a query, or an invalid QVariant.
    QVariant valor(const QString& sql);
    // The plan the database chooses for a query ("PLAN (PESSOA ORDER IDX_...)"), one line per
    // statement it runs, named parameters allowed (the query is only prepared).
    QString plano(const QString& sql);

private:
    QTemporaryDir m_pasta;
    QString m_arquivo;
    ParametrosConexao m_parametros;
    std::unique_ptr<TDmDados> m_dm;
};
