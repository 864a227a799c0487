/*
 * Implements the lookup drop-down list. ModeloItensLookup holds (code, entry text) pairs that
 * preencher swaps in one model reset, and the combo reads the code from the selected row.
 * lookupTabela and lookupBancos give the SQL and column names that preencherDoBanco,
 * preencherSeMudou and selecionarDoBanco run through a TQuery. preencherSeMudou skips the reload
 * when the count/version signature is unchanged. selecionarDoBanco rebuilds one row's entry text
 * and selects the entry with that text. Across reloads the selected code is kept when it is still
 * present.
 */
#include "TComboLookup.h"

#include "TQuery.h"
#include "uFuncoes.h"

#include <QAbstractListModel>
#include <QListView>
#include <algorithm>
#include <vector>

// A plain list model: a combo with tens of thousands of entries fills in one reset instead
// of one signal per entry.
class ModeloItensLookup : public QAbstractListModel {
public:
    // texto is the full displayed text built by textoEntrada, not the bare description.
    struct Entrada {
        qint64 codigo;
        QString texto;
    };
    using QAbstractListModel::QAbstractListModel;

    // A flat list: only the invisible root has rows.
    int rowCount(const QModelIndex& pai = {}) const override {
        return pai.isValid() ? 0 : int(m_entradas.size());
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (!i.isValid() || i.row() >= int(m_entradas.size()))
            return {};
        const Entrada& e = m_entradas[size_t(i.row())];
        // Display and edit roles both return the text, so QComboBox's currentText() shows the
        // entry.
        if (papel == Qt::DisplayRole || papel == Qt::EditRole)
            return e.texto;
        if (papel == Qt::UserRole)
            return e.codigo;
        return {};
    }
    void redefinir(std::vector<Entrada> entradas) {
        beginResetModel();
        m_entradas = std::move(entradas);
        endResetModel();
    }
    // Linear search. With duplicate codes the first row wins; -1 when absent, which
    // setCurrentIndex turns into no selection.
    int linhaDoCodigo(qint64 codigo) const {
        for (size_t i = 0; i < m_entradas.size(); ++i)
            if (m_entradas[i].codigo == codigo)
                return int(i);
        return -1;
    }
    int linhaDoTexto(const QString& texto) const {
        for (size_t i = 0; i < m_entradas.size(); ++i)
            if (m_entradas[i].texto == texto)
                return int(i);
        return -1;
    }
    // The row must be in range; codigo() calls it only with currentIndex() >= 0.
    qint64 codigo(int linha) const { return m_entradas[size_t(linha)].codigo; }

private:
    std::vector<Entrada> m_entradas;
};

DefinicaoLookup lookupTabela(const QString& nomTab) {
    QString literal = nomTab;
    // Single quotes are doubled so that the name fits inside the quoted SQL literal: O'X becomes
    // O''X.
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    DefinicaoLookup d;
    d.sqlLista =
        QStringLiteral("SELECT * FROM tabela WHERE nom_tab = '%1' ORDER BY dsc_tab").arg(literal);
    d.colunaCodigo = QStringLiteral("cod_tab");
    d.colunaDescricao = QStringLiteral("dsc_tab");
    // The parameter name equals colunaCodigo, which is the name selecionarDoBanco binds.
    d.sqlPorCodigo = QStringLiteral("SELECT * FROM tabela WHERE cod_tab =:cod_tab");
    // preencherSeMudou reads the row count and the highest record version as "count/version".
    d.sqlAssinatura = QStringLiteral("SELECT COUNT(*), MAX(RDB$RECORD_VERSION) FROM tabela "
                                     "WHERE nom_tab = '%1'")
                          .arg(literal);
    d.digitos = 4;
    return d;
}

DefinicaoLookup lookupBancos() {
    DefinicaoLookup d;
    d.sqlLista = QStringLiteral("SELECT * FROM banco ORDER BY dsc_ban");
    d.colunaCodigo = QStringLiteral("cod_ban");
    d.colunaDescricao = QStringLiteral("dsc_ban");
    d.sqlPorCodigo = QStringLiteral("SELECT * FROM banco WHERE cod_ban =:cod_ban");
    d.sqlAssinatura = QStringLiteral("SELECT COUNT(*), MAX(RDB$RECORD_VERSION) FROM banco");
    d.digitos = 3;
    return d;
}

TComboLookup::TComboLookup(QWidget* parent)
    : TComboSelecao(parent), m_modelo(new ModeloItensLookup(this)) {
    // The model's parent is the combo, so it lives as long as the combo does.
    setModel(m_modelo);
    setCurrentIndex(-1);
    if (auto* lista = qobject_cast<QListView*>(view()))
        lista->setUniformItemSizes(true);
    setMaxVisibleItems(20);
}

QString TComboLookup::amostraLargura() const {
    // With digitos 3 this is "000 - " plus 20 N's; max(…, 1) still gives one digit when digitos is
    // 0.
    return QString(std::max(digitos(), 1), QLatin1Char('0')) + QStringLiteral(" - ") +
           QString(20, QLatin1Char('N'));
}

QString TComboLookup::textoEntrada(qint64 codigo, const QString& descricao) const {
    // With digitos 4, code 7 and description "GERENTE" this gives "0007 - GERENTE".
    return StrPadLeft(QString::number(codigo), m_definicao.digitos, QStringLiteral("0")) +
           QStringLiteral(" - ") + descricao;
}

void TComboLookup::preencher(const QList<QPair<qint64, QString>>& itens) {
    // Saved before the reset, because the reset drops the selection.
    const bool tinha = temSelecao();
    const qint64 anterior = codigo();
    std::vector<ModeloItensLookup::Entrada> entradas;
    entradas.reserve(size_t(itens.size()));
    for (const auto& [cod, descricao] : itens)
        entradas.push_back({cod, textoEntrada(cod, descricao)});
    {
        // Signals stay blocked while the model is reset and the selection cleared; the reselect
        // below emits normally.
        const QSignalBlocker bloqueio(this);
        m_modelo->redefinir(std::move(entradas));
        setCurrentIndex(-1);
    }
    // Reselects the previous code. If nothing was selected or the code has gone, the combo stays
    // with no selection.
    if (!tinha || !selecionarCodigo(anterior))
        setCurrentIndex(-1);
}

void TComboLookup::preencherDoBanco(TQuery& q) {
    QList<QPair<qint64, QString>> itens;
    {
        FecharAoSair fechar(q);
        q.setSQL(m_definicao.sqlLista);
        q.open();
        // Rows are collected before preencher, so the query is finished before the model is reset.
        for (; !q.eof(); q.next())
            itens.append(
                {q.asInteger(m_definicao.colunaCodigo), q.asString(m_definicao.colunaDescricao)});
    }
    preencher(itens);
}

void TComboLookup::preencherSeMudou(TQuery& q) {
    // "-" marks a definition without a signature query. The test below never treats "-" as
    // unchanged, so such lists reload on every call.
    QString assinatura = QStringLiteral("-");
    if (!m_definicao.sqlAssinatura.isEmpty()) {
        FecharAoSair fechar(q);
        q.setSQL(m_definicao.sqlAssinatura);
        q.open();
        assinatura = q.field(0).toString() + QLatin1Char('/') + q.field(1).toString();
    }
    // An empty m_assinatura means the list was never filled, so it always loads.
    if (!m_assinatura.isEmpty() && assinatura == m_assinatura && assinatura != u"-")
        return;
    preencherDoBanco(q);
    // Stored only after the fill; if preencherDoBanco throws, the old signature stays and the next
    // call tries again.
    m_assinatura = assinatura;
}

void TComboLookup::selecionarDoBanco(TQuery& q, const QVariant& codigo) {
    // A null or invalid code clears the selection without querying.
    if (codigo.isNull() || !codigo.isValid()) {
        setCurrentIndex(-1);
        return;
    }
    QString texto; // stays null when the code is not in the table
    {
        FecharAoSair fechar(q);
        q.setSQL(m_definicao.sqlPorCodigo);
        // Bound under the colunaCodigo name, matching the parameter of sqlPorCodigo.
        q.setInteger(m_definicao.colunaCodigo, codigo.toLongLong());
        q.open();
        if (!q.isEmpty())
            texto = textoEntrada(q.asInteger(m_definicao.colunaCodigo),
                                 q.asString(m_definicao.colunaDescricao));
    }
    // The match is on the rebuilt text, so it needs the list to have been filled with the same
    // digitos and the current description; otherwise nothing is selected.
    if (texto.isNull() || !selecionarTexto(texto))
        setCurrentIndex(-1);
}

qint64 TComboLookup::codigo() const {
    const int i = currentIndex();
    return i >= 0 ? m_modelo->codigo(i) : 0;
}

bool TComboLookup::selecionarCodigo(qint64 codigo) {
    const int linha = m_modelo->linhaDoCodigo(codigo);
    // A missing code gives -1, which also clears any previous selection.
    setCurrentIndex(linha);
    return linha >= 0;
}

bool TComboLookup::selecionarTexto(const QString& texto) {
    const int linha = m_modelo->linhaDoTexto(texto);
    setCurrentIndex(linha);
    return linha >= 0;
}

QVariant TComboLookup::valorCampo() const {
    // An invalid QVariant binds as NULL.
    return temSelecao() ? QVariant(codigo()) : QVariant();
}

void TComboLookup::carregarCampo(const QVariant& valor) {
    // Unlike selecionarDoBanco, this looks only at the entries already loaded.
    if (valor.isNull() || !valor.isValid())
        setCurrentIndex(-1);
    else
        selecionarCodigo(valor.toLongLong());
}
