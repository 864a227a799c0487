#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <vector>

class QSqlField;

inline const QString MsgCaractereForaDaPaginaDeCodigo =
    QStringLiteral("Um dos textos tem um caractere que este banco de dados não consegue guardar "
                   "(ele guarda os textos na página de código do Windows, com as letras do "
                   "português).\rTroque esse caractere e grave de novo; nada foi gravado.");
class TConexao;

// A value as read from a column. Text of a fixed-width column (CHAR(n), as older databases
// have for flags, types and statuses) comes from the driver padded with blanks up to the
// column's size in bytes ("N" in a CHAR(1) reads as "N" and three blanks under UTF8): the
// padding is dropped, so that every reader compares the value itself.
QVariant valorDaColuna(const QSqlField& coluna, QVariant valor);

// A parameterised statement on the program's connection. Used in a fixed order:
// assign the SQL text (which closes any result still open), set the named parameters
// (":name"), open it when it returns rows or execute it when it does not, read the
// current row by column name (case-insensitive) or position, move on, close.
//
// After open() the query stands on the first row; eof() is true once it has moved past
// the last one, so isEmpty() right after open() tells whether any row came back.
// Every failure raises ErroAplicacao with the database's own message.
class TQuery {
public:
    explicit TQuery(TConexao& conexao);
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    void setSQL(const QString& sql);
    const QString& sql() const { return m_sql; }
    TConexao& conexao() const { return m_conexao; }

    void setText(const QString& parametro, const QString& valor);
    void setInteger(const QString& parametro, qint64 valor);
    void setDouble(const QString& parametro, double valor);
    // An invalid (empty) date is bound as null.
    void setDate(const QString& parametro, const QDate& valor);
    void setNull(const QString& parametro);
    void setBlob(const QString& parametro, const QByteArray& valor);
    void setValue(const QString& parametro, const QVariant& valor);

    void open();
    void execSQL();
    void close();

    bool isOpen() const { return m_aberta; }
    bool isEmpty() const { return !m_aberta || m_vazia; }
    bool eof() const { return !m_aberta || m_eof; }
    void next();

    int fieldCount() const;
    QString fieldName(int indice) const;
    QVariant field(const QString& coluna) const;
    QVariant field(int indice) const;
    bool isNull(const QString& coluna) const { return field(coluna).isNull(); }
    QString asString(const QString& coluna) const;
    qint64 asInteger(const QString& coluna) const;
    double asDouble(const QString& coluna) const;
    QDate asDate(const QString& coluna) const;
    QByteArray asBytes(const QString& coluna) const;

    // Rows affected by the last execSQL().
    int rowsAffected() const;

    // What a text parameter's column holds, as the database describes it once the statement is
    // prepared (in the order the parameters occur in the text).
    struct LimiteTexto {
        QString parametro;   // its name, without the colon
        int caracteres = -1; // -1: not a text parameter
        int bytes = 0;
    };

private:
    void preparar();
    void descreverParametros();
    // Refuses a text longer than its column before the driver would cut it to fit.
    void conferirTextos() const;
    void avancar();
    int indiceColuna(const QString& coluna) const;
    [[noreturn]] void lancarErro() const;

    TConexao& m_conexao;
    QSqlQuery m_query;
    // The open result's columns, read once: the driver asks the server for them on every call.
    QSqlRecord m_colunas;
    std::vector<bool> m_larguraFixa; // of each column: its text comes padded
    QString m_sql;
    std::vector<LimiteTexto> m_limites;
    QHash<QString, QVariant> m_valores; // by lower-case name
    bool m_preparada = false;
    bool m_aberta = false;
    bool m_vazia = true;
    bool m_eof = true;
};

// The placeholder of a named parameter in the statement text: ":nome", whether or not the name
// was given with its colon.
QString marcadorParametro(const QString& parametro);

// Closes a query on every way out of the scope, a failed one too, so that the next user of a
// shared query finds it free.
class FecharAoSair {
public:
    explicit FecharAoSair(TQuery& q) : m_q(q) {}
    ~FecharAoSair() { m_q.close(); }
    FecharAoSair(const FecharAoSair&) = delete;
    FecharAoSair& operator=(const FecharAoSair&) = delete;

private:
    TQuery& m_q;
};
