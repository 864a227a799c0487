#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QTimer;
class TConsultaLista;

// One column of a list grid.
struct ColunaGrade {
    ColunaGrade() = default;
    ColunaGrade(QString campo, QString titulo, int largura = 0, QString formato = {},
                QString amostra = {})
        : campo(std::move(campo)), titulo(std::move(titulo)), largura(largura),
          formato(std::move(formato)), amostra(std::move(amostra)) {}

    QString campo;   // column of the query
    QString titulo;  // caption
    int largura = 0; // pixels; 0 = the grid's default
    QString formato; // display format of numbers (formatarNumero); "" = as it comes
    QString amostra; // the widest text the column usually shows: it shows whole
};

// Samples of what fixed-form columns show at their widest (ColunaGrade::amostra), so amounts,
// dates and statuses are never cut whatever the desktop's font; a name may be, as in any list.
namespace AmostraGrade {
inline const QString Total = QStringLiteral("R$ 999.999,99"); // a carnê's amount
inline const QString Valor = QStringLiteral("R$ 99.999,99");  // an instalment's
inline const QString Taxa = QStringLiteral("R$ 9.999,99");    // a discount, fine or interest
inline const QString Data = QStringLiteral("00/00/0000");
inline const QString Status = QStringLiteral("CANCELADO");
} // namespace AmostraGrade

// What the grid shows of its query: the chosen columns in their order plus the hidden key,
// captions, display formats, and (optionally) a caption row before each group of rows with
// the same value in the grouping column. Grouping needs the query ordered by that column
// first; the groups are always expanded. Rows are taken from the query as it reads them.
class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloGrade(QObject* parent = nullptr);

    void definirConsulta(TConsultaLista* consulta);
    void definirColunas(const QList<ColunaGrade>& colunas, const QString& chave);
    void definirAgrupamento(const QString& campo, const QString& titulo);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool canFetchMore(const QModelIndex& pai = {}) const override;
    void fetchMore(const QModelIndex& pai = {}) override;

    // Row of the query shown on grid row `linha`; -1 for a group caption row.
    int linhaFonte(int linha) const;
    int linhaDaFonte(int linhaFonte) const;
    bool ehGrupo(int linha) const { return linhaFonte(linha) < 0 && linha >= 0; }
    int colunaChave() const { return int(m_colunas.size()); }
    const QList<ColunaGrade>& colunas() const { return m_colunas; }
    int colunaDoCampo(const QString& campo) const; // grid column, -1 if not shown

signals:
    // Caption rows were added (the view spans them over all columns).
    void gruposInseridos(int primeira, int ultima);

private:
    void reconstruir();
    void antesDeInserir(int primeiraFonte, int ultimaFonte);
    void acrescentar(int primeiraFonte, int ultimaFonte);
    void mapear(int primeiraFonte, int ultimaFonte);
    QString valorGrupo(int linhaFonte) const;
    void aoReiniciarFonte();
    void aoReiniciadaFonte();
    QVariant textoCelula(int linhaFonte, int coluna) const;

    TConsultaLista* m_consulta = nullptr;
    QList<ColunaGrade> m_colunas;
    QString m_chave;
    QString m_grupo;
    QString m_tituloGrupo;
    std::vector<int> m_colunasFonte; // per grid column (key last)
    int m_colunaGrupoFonte = -1;
    bool m_agrupado = false;
    int m_linhas = 0;                // without grouping
    std::vector<int> m_mapa;         // with grouping: query row, or -1 - group index
    std::vector<int> m_posicaoFonte; // with grouping: grid row of each query row
    QStringList m_grupos;
    QString m_ultimoGrupo;
    bool m_emReinicio = false;
    bool m_inserindoNoInicio = false;
};

// The table part of the grid: read-only, whole-row selection, incremental search by typing
// and "Sem dados para Exibir" painted over an empty list.
class TabelaGrade : public QTableView {
    Q_OBJECT
public:
    explicit TabelaGrade(QWidget* parent = nullptr);

    void definirColunaBusca(int coluna) { m_colunaBusca = coluna; }
    int colunaBusca() const { return m_colunaBusca; }
    QString textoBusca() const { return m_busca; }
    // Who finds a typed text: (text, grid row to start from) -> grid row, or -1.
    void definirLocalizador(std::function<int(const QString&, int)> localizar) {
        m_localizar = std::move(localizar);
    }
    // Runs before a key moves the focused row (the grid reads rows beyond the window then).
    void definirAntesDeMover(std::function<void(QKeyEvent*)> antes) {
        m_antesDeMover = std::move(antes);
    }

    // A new list forgets what was being searched.
    void reset() override;

signals:
    void duploClique();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool buscar(const QString& texto);

    int m_colunaBusca = -1;
    QString m_busca;
    std::function<int(const QString&, int)> m_localizar;
    std::function<void(QKeyEvent*)> m_antesDeMover;
};

// List grid of the register windows and search dialogs (grdDados, cxGrid1): a read-only
// table over a TConsultaLista with a vertical scroll bar only, the key column present but
// hidden, fixed columns the operator cannot move or resize, optional grouping, optional
// footer with the row count (" 0000") under one column and optional incremental search on
// one column. After every opening of its query the first row is focused.
//
// A double click anywhere on it emits duploClique(); windows read chaveFocada() then.
class TGradeDados : public QWidget {
    Q_OBJECT
public:
    explicit TGradeDados(QWidget* parent = nullptr);

    static QString textoSemDados() { return QStringLiteral("Sem dados para Exibir"); }

    void definirConsulta(TConsultaLista* consulta);
    TConsultaLista* consulta() const { return m_consulta; }
    void definirColunas(const QList<ColunaGrade>& colunas, const QString& campoChave);
    void definirAgrupamento(const QString& campo, const QString& titulo);
    void definirRodapeContagem(const QString& campoSob, const QString& formato = " 0000");
    // The footer's count waits `ms` milliseconds after the first paint of each opening, and an
    // opening within them starts the wait again: a search list reopened at every key is counted
    // once the typing pauses, instead of holding each next key back while it counts.
    void definirEsperaContagem(int ms);
    void definirBuscaIncremental(const QString& campo);

    // Key of the focused row; 0 with no row (or on a group caption).
    qint64 chaveFocada() const;
    QVariant valorFocado(const QString& campo) const;
    // Query row of the focused row; -1 if none.
    int linhaFocada() const;
    void focarPrimeiraLinha();
    bool focarLinha(int linhaConsulta);

    bool exibeTextoVazio() const;
    QString textoRodape() const;
    TabelaGrade* tabela() const { return m_tabela; }
    ModeloGrade* modelo() const { return m_modelo; }

    // Work that must not hold the list's first screen back (a window's lookup lists): it runs
    // once, right after the grid next paints its rows, after the footer's count.
    void depoisDaPintura(std::function<void()> acao);

signals:
    void duploClique();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void aoAbrir();
    void contarDepoisDaPintura();
    void executarDepoisDaPintura();
    int localizar(const QString& texto, int linhaGrade);
    void antesDeMover(QKeyEvent* tecla);
    void aoRolar(int valor);
    void buscarAntes();
    void aoReiniciarModelo();
    void aplicarColunas();
    void aplicarGrupos(int primeira, int ultima);
    void atualizarRodape();
    void posicionarRodape();

    TConsultaLista* m_consulta = nullptr;
    ModeloGrade* m_modelo;
    TabelaGrade* m_tabela;
    QWidget* m_rodape;
    QLabel* m_lblRodape;
    QString m_campoRodape;
    QString m_formatoRodape;
    QString m_campoBusca;
    QString m_campoChave;
    bool m_contagemPendente = false;
    bool m_contagemAgendada = false;
    QTimer* m_esperaContagem = nullptr;
    std::vector<std::function<void()>> m_depoisDaPintura;
};
