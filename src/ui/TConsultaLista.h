#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <optional>

class TConexao;

// The query behind a list grid (QryBuscaLocal of the register windows, the result list of
// the search dialogs). It is used like the shared queries: set the SQL, bind named
// parameters, open.
//
// It holds a window of the list's rows, a screen or two at a time, never the whole list.
// A list ordered by columns of its result (a trailing "ORDER BY a, b") whose rows carry a
// unique key (definirChave) is read a page at a time from the database in that order, the
// key breaking ties: each page asks for the rows after (or before) a row the window holds,
// which the database finds in the index of the order and reads from there, so the first
// screen of a million rows comes as fast as that of ten, and the window can also be moved to
// any row (a search, the end of the list) and grow from there in both directions. Other lists
// are read forward from one cursor as the grid scrolls to their rows.
//
// The total number of rows is known at once when the list fits in its first page; otherwise it
// is counted when asked (recordCount), without the list's order. The grid asks after its first
// paint.
//
// It runs on DmDados->IBDataBase unless another connection is given. Errors raise
// ErroAplicacao with the database's text.
class TConsultaLista : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TConsultaLista(QObject* parent = nullptr);
    ~TConsultaLista() override;

    // Rows asked of the database at a time.
    static constexpr int kPagina = 100;

    void definirConexao(TConexao* conexao) { m_conexao = conexao; }
    // The column that tells one row from another (an integer key). Without it the list is
    // read from one cursor.
    void definirChave(const QString& coluna);
    // Columns after the list's own order that make it total, when the key alone cannot (a
    // key of another table than the one the order comes from: the client's code before the
    // carnê's). Rows that tie on all of them are told apart by the key.
    void definirDesempate(const QStringList& colunas) { m_desempate = colunas; }
    // A statement that counts the rows of the list more cheaply than counting the list itself
    // (same parameters); by default the list's text without its order is counted.
    void definirContagem(const QString& sql) { m_sqlContagem = sql; }
    // The plan of the list's pages, for a join whose cheapest order the optimizer would take
    // from another table than the list's order and then sort whole. `modelo` names every stream
    // of the derived table t, with %1 where the stream that walks the order goes
    // ("JOIN (T PESSOA %1, T CARNE INDEX (IDX_CARNE_PESSOA))"): "ORDER <indiceFrente>" forwards,
    // "ORDER <indiceTras>" backwards, and a search by the first order column adds
    // "INDEX (<indiceBusca>)" (the index of that column without accents).
    void definirPlano(const QString& modelo, const QString& indiceFrente, const QString& indiceTras,
                      const QString& indiceBusca = {}) {
        m_plano = {modelo, indiceFrente, indiceTras, indiceBusca};
    }

    // Closes the query and keeps the new text; parameters and continuation are cleared.
    void setSQL(const QString& sql);
    // Rows of a second statement (same columns and parameters) that follow the list's own rows
    // in a list read from one cursor: the first screen shows the list's own statement's rows
    // without waiting for it, and its rows are read when the grid asks for more.
    void definirContinuacao(const QString& sql) { m_sqlContinuacao = sql; }
    const QString& sql() const { return m_sql; }
    void setValue(const QString& parametro, const QVariant& valor);
    void setInteger(const QString& parametro, qint64 valor) { setValue(parametro, valor); }
    void setText(const QString& parametro, const QString& valor) { setValue(parametro, valor); }

    void open();
    void close();
    bool isOpen() const { return m_aberta; }
    // No row at all (not just none read yet).
    bool isEmpty() const;

    // Total number of rows of the open query (0 when closed); counts them the first time.
    int recordCount() const;
    // The total when it is known without counting.
    std::optional<int> totalConhecido() const { return m_total; }
    // Reads every remaining row into the window (small lists, tests).
    void buscarTodas();

    // Whether the list is read a page at a time in its order (otherwise from one cursor).
    bool lidaPorPaginas() const { return m_porPaginas; }
    // Whether the window reaches the first / last row of the list.
    bool noInicio() const { return m_noInicio; }
    bool noFim() const { return m_noFim; }
    // Rows before the window: a page of them is read and put before the first row.
    bool podeBuscarAntes() const { return m_aberta && !m_noInicio; }
    int buscarAntes();
    // Moves the window to the first / last rows of the list.
    void ancorarNoInicio();
    void ancorarNoFim();

    // Incremental search: the row of the window, from `aPartirDe` on and then from the top,
    // whose text in `coluna` starts with `texto`, accents and case aside; -1 when none does.
    // Rows not in the window are looked for in the database, and the window moves to the row
    // found (modelReset, then janelaMovida()).
    int localizar(const QString& coluna, const QString& texto, int aPartirDe);

    // The statements the open list runs: its first page, and its count (benchmarks run them bare).
    QString sqlPrimeiraPagina() const;
    QString sqlContagem() const;
    const QList<QPair<QString, QVariant>>& parametros() const { return m_parametros; }

    int indiceColuna(const QString& coluna) const; // case-insensitive; -1 if absent
    QVariant valor(int linha, const QString& coluna) const;
    QSqlRecord record() const { return m_colunas; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai = {}) const override;
    void fetchMore(const QModelIndex& pai = {}) override;

signals:
    void aberta();
    // The window was moved elsewhere in the list (a search, the end of the list).
    void janelaMovida();

private:
    using Linha = QList<QVariant>;
    struct Ordem {
        QString coluna;
        bool crescente = true;
    };
    struct Pagina {
        QList<Linha> linhas;
        bool completa = false; // as many rows as asked: there may be more
    };
    // What a search asks of a page: a condition on t with its parameters; naOrdem when it tests
    // the first column of the order (the plan then uses that column's index without accents).
    struct Busca {
        QString filtro;
        QList<QPair<QString, QVariant>> valores;
        bool naOrdem = false;
    };
    struct Plano {
        QString modelo, indiceFrente, indiceTras, indiceBusca;
    };

    TConexao& conexao() const;
    QSqlQuery executar(const QString& sql, const QList<QPair<QString, QVariant>>& extras,
                       bool soParaFrente = true) const;
    QList<Linha> lerLinhas(QSqlQuery& q, int maximo);
    QList<Linha> lerCursor(int maximo);
    bool analisarOrdem();
    void abrirPorPaginas();
    void abrirPorCursor();

    // The list's order plus the tie-breaking columns and the key.
    QList<Ordem> ordemCompleta() const;
    QString clausulaOrdem(bool frente) const;
    // Rows after (frente) or before the row `limite` in the list's order, nearest first, the
    // row itself included when `inclusive`; no limite: from the start (or the end).
    Pagina pagina(bool frente, const Linha* limite, int quantidade, bool inclusive,
                  const Busca& busca) const;
    Pagina pagina(bool frente, const Linha* limite, int quantidade, bool inclusive = false) const {
        return pagina(frente, limite, quantidade, inclusive, Busca());
    }
    QString textoPagina(bool frente, const QStringList& condicoes, int maximo,
                        bool buscaNaOrdem) const;
    QString condicao(bool frente, const Linha& limite, bool inclusive,
                     QList<QPair<QString, QVariant>>& extras, bool comNulos) const;
    int compararNaOrdem(const Linha& a, const Linha& b) const;
    qint64 chaveDe(const Linha& l) const;
    void guardarChaves(const QList<Linha>& linhas);
    void redefinirJanela(QList<Linha> linhas, bool noInicio, bool noFim);
    int ancorar(const Linha& linha);
    int contar() const;

    int procurarNaJanela(int coluna, const QString& dobrado, int de, int ate) const;
    QString expressaoBusca(const QSqlField& campo) const;
    std::optional<Linha> procurarNoBanco(int coluna, const QString& texto, const Linha* depois);

    TConexao* m_conexao = nullptr;
    QString m_sql;
    QList<QPair<QString, QVariant>> m_parametros;
    QString m_chave;
    QStringList m_desempate;
    QString m_sqlContagem;
    Plano m_plano;

    bool m_aberta = false;
    bool m_porPaginas = false;
    QString m_base;            // the list's text without its order
    QList<Ordem> m_ordem;      // the list's own order
    QList<int> m_indicesOrdem; // result columns of ordemCompleta()
    int m_indiceChave = -1;
    QSqlRecord m_colunas;
    QList<Linha> m_linhas;
    QSet<qint64> m_chaves;
    bool m_noInicio = true;
    bool m_noFim = true;
    QSqlQuery m_cursor; // lists read from one cursor
    QString m_sqlContinuacao;
    bool m_continuacaoPendente = false;
    mutable std::optional<int> m_total;
};
