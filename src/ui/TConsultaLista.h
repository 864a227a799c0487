#pragma once

#include <QList>
#include <QPair>
#include <QSqlQueryModel>
#include <optional>

class TConexao;

// The query behind a list grid (QryBuscaLocal of the register windows, the result list of
// the search dialogs). It is used like the shared queries: set the SQL, bind named
// parameters, open. Rows are read from the database as the grid scrolls to them (a list of
// 100 000 clients opens as fast as one of ten); the total row count is asked of the
// database separately when a footer needs it.
//
// It runs on DmDados->IBDataBase unless another connection is given. Errors raise
// ErroAplicacao with the database's text.
class TConsultaLista : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit TConsultaLista(QObject* parent = nullptr);

    void definirConexao(TConexao* conexao) { m_conexao = conexao; }

    // Closes the query and keeps the new text; parameters are cleared.
    void setSQL(const QString& sql);
    const QString& sql() const { return m_sql; }
    void setValue(const QString& parametro, const QVariant& valor);
    void setInteger(const QString& parametro, qint64 valor) { setValue(parametro, valor); }
    void setText(const QString& parametro, const QString& valor) { setValue(parametro, valor); }

    void open();
    void close();
    bool isOpen() const { return m_aberta; }
    // No row at all (not just none read yet).
    bool isEmpty() const;

    // Total number of rows of the open query (0 when closed).
    int recordCount() const;
    // Reads every remaining row (used by the incremental search when it must look further).
    void buscarTodas();

    int indiceColuna(const QString& coluna) const; // case-insensitive; -1 if absent
    QVariant valor(int linha, const QString& coluna) const;

    // Text of fixed-width columns without the driver's blank padding (valorDaColuna).
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

signals:
    void aberta();

private:
    TConexao& conexao() const;
    // Runs the list text with its parameters on a query of its own; raises the database's
    // message when it is refused.
    QSqlQuery executar(bool soParaFrente) const;
    int contar() const;

    TConexao* m_conexao = nullptr;
    QString m_sql;
    QList<QPair<QString, QVariant>> m_parametros;
    bool m_aberta = false;
    mutable std::optional<int> m_total;
};
