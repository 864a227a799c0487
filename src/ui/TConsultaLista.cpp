#include "TConsultaLista.h"

#include "ErroBanco.h"
#include "TDmDados.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QVariant valorParametro(const QVariant& v) {
    // A null QString would bind as NULL; an empty text stays an empty text.
    if (v.typeId() == QMetaType::QString && v.toString().isNull() && !v.isNull())
        return QString(QLatin1String(""));
    return v;
}

} // namespace

TConsultaLista::TConsultaLista(QObject* parent) : QSqlQueryModel(parent) {}

void TConsultaLista::setSQL(const QString& sql) {
    close();
    m_sql = sql;
    m_parametros.clear();
}

void TConsultaLista::setValue(const QString& parametro, const QVariant& valor) {
    const QString nome = marcadorParametro(parametro);
    for (auto& p : m_parametros)
        if (p.first.compare(nome, Qt::CaseInsensitive) == 0) {
            p.second = valorParametro(valor);
            return;
        }
    m_parametros.append({nome, valorParametro(valor)});
}

TConexao& TConsultaLista::conexao() const {
    return m_conexao ? *m_conexao : DmDados->IBDataBase;
}

QSqlQuery TConsultaLista::executar(bool soParaFrente) const {
    QSqlQuery q(conexao().banco());
    q.setForwardOnly(soParaFrente);
    if (!q.prepare(m_sql))
        lancarErroBanco(q.lastError());
    for (const auto& [nome, valor] : m_parametros)
        q.bindValue(nome, valor);
    if (!q.exec())
        lancarErroBanco(q.lastError());
    return q;
}

void TConsultaLista::open() {
    QSqlQuery q = executar(false);
    m_total.reset();
    setQuery(std::move(q));
    // Firebird may report an error only when the first rows are fetched.
    const QSqlError erroBusca = lastError().isValid() ? lastError() : query().lastError();
    if (erroBusca.isValid()) {
        const QSqlError erro = erroBusca;
        clear();
        m_aberta = false;
        lancarErroBanco(erro);
    }
    m_aberta = true;
    emit aberta();
}

void TConsultaLista::close() {
    if (!m_aberta)
        return;
    m_aberta = false;
    m_total.reset();
    clear();
}

bool TConsultaLista::isEmpty() const {
    return rowCount() == 0;
}

int TConsultaLista::recordCount() const {
    if (!m_aberta)
        return 0;
    if (!m_total)
        m_total = contar();
    return *m_total;
}

int TConsultaLista::contar() const {
    if (!canFetchMore())
        return rowCount();
    QSqlQuery q(conexao().banco());
    q.setForwardOnly(true);
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(m_sql);
    if (q.prepare(contagem)) {
        for (const auto& [nome, valor] : m_parametros)
            q.bindValue(nome, valor);
        if (q.exec() && q.next())
            return q.value(0).toInt();
    }
    // A list text the database will not take as a derived table: count by reading it.
    q = executar(true);
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

void TConsultaLista::buscarTodas() {
    while (canFetchMore())
        fetchMore();
}

QVariant TConsultaLista::data(const QModelIndex& indice, int papel) const {
    const QVariant v = QSqlQueryModel::data(indice, papel);
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return v;
    return valorDaColuna(record().field(indice.column()), v);
}

int TConsultaLista::indiceColuna(const QString& coluna) const {
    return record().indexOf(coluna);
}

QVariant TConsultaLista::valor(int linha, const QString& coluna) const {
    const int c = indiceColuna(coluna);
    if (c < 0 || linha < 0 || linha >= rowCount())
        return {};
    return data(index(linha, c));
}
