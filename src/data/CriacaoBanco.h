#pragma once

#include <QString>

// What a new database needs to start: the business and its first user.
struct DadosNovoBanco {
    QString arquivo; // local file to create; must not exist
    QString nomeEmpresa;
    QString nomeFantasia;
    QString tipoEmpresa;      // "F" (CPF) or "J" (CNPJ)
    QString documentoEmpresa; // digits, with or without punctuation
    QString localPagamento;
    QString cidade;
    QString uf;
    QString nomeAdministrador;
    QString loginAdministrador;
    QString senhaAdministrador;
};

// The data with the blanks around each value dropped (the password excepted: it is used as
// typed); what is checked and what is stored.
DadosNovoBanco aparar(const DadosNovoBanco& dados);

// Checks the data (trimmed); returns the operator-facing message of the first problem, or an
// empty text when everything is in order. A value longer than its column is refused here,
// before anything is created.
QString validarDadosNovoBanco(const DadosNovoBanco& dados);

// Creates the database file with the schema, the banks, the lookup values a new business
// needs, the single company row (all rates 0) and the first user (active, password stored
// as a hash). Refuses an existing file and leaves nothing behind when a step fails.
// Raises ErroAplicacao with a clear message.
void CriarBancoDados(const DadosNovoBanco& dados);

// The document with the punctuation of its mask: "###.###.###-##" for a person (F),
// "##.###.###/####-##" for a company (J).
QString formatarDocumento(const QString& tipo, const QString& digitos);
