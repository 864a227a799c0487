#pragma once

// Databases written by the older program this one replaces, built here from the program's own
// schema: fixed-width text columns (CHAR(n)) for flags, types and statuses, and text kept in
// the Windows code page by a program that set no connection character set.

#include "BancoTeste.h"

#include <QByteArray>

// Turns the one-letter flags (flg_atv, flg_tip_mat, the company's rate types) and the status
// columns of a test database into CHAR columns, values kept; the connection is reopened.
void colunasDeTamanhoFixo(BancoTeste& banco);

// The text as the Windows code page (Windows-1252) keeps it, one byte a letter ("?" for a letter
// outside it): what the older program sends to the database.
QByteArray windows1252(const QString& texto);

// A new database, like BancoTeste's, whose default character set is `conjunto` (WIN1252 or
// NONE): the company row, the lookups ("ATIVIDADE/PROFISSÃO", ...), the admin and one client
// ("MARIA CONCEIÇÃO", key 1) are written the way the older program wrote them, as Windows-1252
// bytes through a connection with no character set. Opened as DmDados.
class BancoProgramaAntigo {
public:
    explicit BancoProgramaAntigo(const QString& conjunto);
    ~BancoProgramaAntigo();

    QString arquivo() const { return m_arquivo; }
    TDmDados& dm() { return *m_dm; }

    // Runs a statement through a connection with no character set, as the older program did:
    // the text's bytes go to the database as they are.
    void executarComoProgramaAntigo(const QByteArray& sqlEmWindows1252);
    // The bytes a text column holds in the first row of `sqlColuna` ("SELECT col FROM ...").
    QByteArray bytesGuardados(const QString& sqlColuna);

private:
    QTemporaryDir m_pasta;
    QString m_arquivo;
    std::unique_ptr<TDmDados> m_dm;
};
