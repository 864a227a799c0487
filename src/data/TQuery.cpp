#include "TQuery.h"

#include "Conexao.h"
#include "Erro.h"

#include <QSqlError>
#include <QSqlField>

#include <ibase.h>

namespace {

QString marcador(const QString& parametro) {
    return parametro.startsWith(QLatin1Char(':')) ? parametro : QLatin1Char(':') + parametro;
}

} // namespace

QVariant valorDaColuna(const QSqlField& coluna, QVariant valor) {
    if ((coluna.typeID() & ~1) != SQL_TEXT || valor.typeId() != QMetaType::QString)
        return valor;
    QString texto = valor.toString();
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    texto.truncate(fim);
    return texto;
}

TQuery::TQuery(TConexao& conexao) : m_conexao(conexao) {}

void TQuery::setSQL(const QString& sql) {
    close();
    m_sql = sql;
    m_preparada = false;
}

void TQuery::preparar() {
    if (m_preparada)
        return;
    m_query = QSqlQuery(m_conexao.banco());
    m_query.setForwardOnly(true);
    if (!m_query.prepare(m_sql))
        lancarErro();
    m_preparada = true;
}

void TQuery::setValue(const QString& parametro, const QVariant& valor) {
    preparar();
    m_query.bindValue(marcador(parametro), valor);
}

void TQuery::setText(const QString& parametro, const QString& valor) {
    // A null QString would reach the database as NULL; an empty text stays an empty text.
    setValue(parametro, valor.isNull() ? QString(QLatin1String("")) : valor);
}

void TQuery::setInteger(const QString& parametro, qint64 valor) {
    setValue(parametro, valor);
}

void TQuery::setDouble(const QString& parametro, double valor) {
    setValue(parametro, valor);
}

void TQuery::setDate(const QString& parametro, const QDate& valor) {
    if (valor.isValid())
        setValue(parametro, valor);
    else
        setNull(parametro);
}

void TQuery::setNull(const QString& parametro) {
    setValue(parametro, QVariant(QMetaType::fromType<QString>()));
}

void TQuery::setBlob(const QString& parametro, const QByteArray& valor) {
    if (valor.isNull())
        setNull(parametro);
    else
        setValue(parametro, valor);
}

void TQuery::open() {
    close();
    preparar();
    if (!m_query.exec())
        lancarErro();
    m_aberta = true;
    m_colunas = m_query.record();
    avancar();
    m_vazia = m_eof;
}

void TQuery::execSQL() {
    close();
    preparar();
    if (!m_query.exec())
        lancarErro();
}

void TQuery::close() {
    if (m_preparada)
        m_query.finish();
    m_aberta = false;
    m_eof = true;
    m_vazia = true;
    m_colunas.clear();
}

void TQuery::next() {
    if (!eof())
        avancar();
}

// Firebird reports some errors (a string too long for a parameter's column, say) only when
// the row is fetched, so a failed fetch must not pass for the end of the result.
void TQuery::avancar() {
    m_eof = !m_query.next();
    if (m_eof && m_query.lastError().isValid()) {
        m_aberta = false;
        lancarErro();
    }
}

int TQuery::fieldCount() const {
    return m_colunas.count();
}

QString TQuery::fieldName(int indice) const {
    return m_colunas.fieldName(indice);
}

int TQuery::indiceColuna(const QString& coluna) const {
    const int indice = m_colunas.indexOf(coluna); // case-insensitive
    if (indice < 0)
        throw ErroAplicacao(QStringLiteral("Campo '%1' não encontrado.").arg(coluna));
    return indice;
}

QVariant TQuery::field(const QString& coluna) const {
    return field(indiceColuna(coluna));
}

QVariant TQuery::field(int indice) const {
    return eof() ? QVariant() : valorDaColuna(m_colunas.field(indice), m_query.value(indice));
}

QString TQuery::asString(const QString& coluna) const {
    const QVariant v = field(coluna);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

qint64 TQuery::asInteger(const QString& coluna) const {
    return field(coluna).toLongLong();
}

double TQuery::asDouble(const QString& coluna) const {
    return field(coluna).toDouble();
}

QDate TQuery::asDate(const QString& coluna) const {
    const QVariant v = field(coluna);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QByteArray TQuery::asBytes(const QString& coluna) const {
    return field(coluna).toByteArray();
}

int TQuery::rowsAffected() const {
    return m_query.numRowsAffected();
}

void TQuery::lancarErro() const {
    const QSqlError erro = m_query.lastError();
    const QString texto = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
    throw ErroAplicacao(texto.trimmed());
}
