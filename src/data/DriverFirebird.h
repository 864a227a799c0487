#pragma once

#include <QSqlDriver>

// A connection to a database of the older program whose default character set is NONE: its
// text columns hold Windows-1252 bytes with no character set of their own, written by a
// program that set none for its connection. The Qt Firebird driver talks UTF-8 only and would
// both misread those bytes and write UTF-8 into them; this driver connects as the older program
// did (no connection character set), reads and writes that text in Windows-1252, and text of
// the database's own catalogue in UTF-8. Statements run as with the Qt driver: each one in a
// transaction of its own, committed as it executes, unless the connection's transaction is
// open. A character Windows-1252 cannot hold is refused, never replaced.
class DriverFirebird : public QSqlDriver {
    Q_OBJECT
public:
    explicit DriverFirebird(QObject* parent = nullptr);
    ~DriverFirebird() override;

    bool hasFeature(DriverFeature recurso) const override;
    bool open(const QString& banco, const QString& usuario, const QString& senha,
              const QString& servidor, int porta, const QString& opcoes) override;
    void close() override;
    QSqlResult* createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QVariant handle() const override;

private:
    friend class ResultadoFirebird;
    unsigned m_conexao = 0;   // isc_db_handle
    unsigned m_transacao = 0; // isc_tr_handle of beginTransaction(), 0 outside one
};
