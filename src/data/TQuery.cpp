#include "TQuery.h"

#include "Conexao.h"
#include "Erro.h"
#include "ErroBanco.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlResult>

#include <ibase.h>
#include <limits>

QString marcadorParametro(const QString& parametro) {
    return parametro.startsWith(QLatin1Char(':')) ? parametro : QLatin1Char(':') + parametro;
}

namespace {

// The names of the ":name" placeholders in the order they occur, outside quoted text: the
// order in which the driver hands them to the database.
QStringList marcadoresEmOrdem(const QString& sql) {
    QStringList nomes;
    QChar aspas;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            aspas = c;
        } else if (c == u':' && i + 1 < sql.size() &&
                   (sql.at(i + 1).isLetterOrNumber() || sql.at(i + 1) == u'_')) {
            qsizetype fim = i + 1;
            while (fim < sql.size() && (sql.at(fim).isLetterOrNumber() || sql.at(fim) == u'_'))
                ++fim;
            nomes << sql.mid(i + 1, fim - i - 1).toLower();
            i = fim - 1;
        }
    }
    return nomes;
}

// Bytes one character takes at most in a Firebird character set.
int bytesPorCaractere(int charset) {
    switch (charset) {
    case 3: // UNICODE_FSS
        return 3;
    case 4: // UTF8
        return 4;
    default: // NONE, OCTETS, ASCII and the single-byte code pages
        return 1;
    }
}

QString inicioDoTexto(const QString& texto) {
    constexpr int kMostrar = 40;
    return texto.size() > kMostrar ? texto.left(kMostrar) + QStringLiteral("...") : texto;
}

bool textoDeLarguraFixa(const QSqlField& coluna) {
    return (coluna.typeID() & ~1) == SQL_TEXT;
}

// A text value without its trailing blanks; any other value as it is.
QVariant semPreenchimento(QVariant valor) {
    if (valor.typeId() != QMetaType::QString)
        return valor;
    QString texto = valor.toString();
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    texto.truncate(fim);
    return texto;
}

} // namespace

QVariant valorDaColuna(const QSqlField& coluna, QVariant valor) {
    return textoDeLarguraFixa(coluna) ? semPreenchimento(std::move(valor)) : valor;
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
    m_valores.clear();
    descreverParametros();
}

void TQuery::descreverParametros() {
    m_limites.clear();
    const QStringList nomes = marcadoresEmOrdem(m_sql);
    if (nomes.isEmpty() || !m_query.result())
        return;
    const QVariant alca = m_query.result()->handle();
    if (!alca.isValid() || alca.metaType() != QMetaType::fromType<isc_stmt_handle>())
        return;
    isc_stmt_handle comando = *static_cast<const isc_stmt_handle*>(alca.constData());
    std::vector<char> memoria(XSQLDA_LENGTH(nomes.size()));
    auto* da = reinterpret_cast<XSQLDA*>(memoria.data());
    da->version = SQLDA_VERSION1;
    da->sqln = short(nomes.size());
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_describe_bind(status, &comando, SQL_DIALECT_V6, da) || da->sqld != da->sqln)
        return; // nothing to check against; the database still refuses what does not fit
    // Qt's driver sends text as UTF-8 and cuts it at the parameter's size in bytes; the driver
    // of the older databases sends one byte per character.
    const bool bytesUtf8 = m_conexao.banco().driverName() == QLatin1String("QIBASE");
    for (int i = 0; i < da->sqld; ++i) {
        const XSQLVAR& v = da->sqlvar[i];
        LimiteTexto limite;
        limite.parametro = nomes[i];
        const int tipo = v.sqltype & ~1;
        if (tipo == SQL_TEXT || tipo == SQL_VARYING) {
            limite.bytes = bytesUtf8 ? v.sqllen : std::numeric_limits<int>::max();
            limite.caracteres = v.sqllen / bytesPorCaractere(v.sqlsubtype & 0xFF);
        }
        m_limites.push_back(limite);
    }
}

void TQuery::conferirTextos() const {
    for (const LimiteTexto& limite : m_limites) {
        if (limite.caracteres < 0)
            continue;
        const QVariant valor = m_valores.value(limite.parametro);
        if (valor.typeId() != QMetaType::QString)
            continue;
        const QString texto = valor.toString();
        const qsizetype caracteres = texto.toUcs4().size();
        if (caracteres > limite.caracteres || texto.toUtf8().size() > limite.bytes)
            throw ErroAplicacao(QStringLiteral("O texto \"%1\" é longo demais: tem %2 "
                                               "caracteres e o campo aceita no máximo %3.\rNada "
                                               "foi gravado.")
                                    .arg(inicioDoTexto(texto))
                                    .arg(caracteres)
                                    .arg(limite.caracteres));
    }
}

void TQuery::setValue(const QString& parametro, const QVariant& valor) {
    preparar();
    const QString nome = marcadorParametro(parametro);
    m_query.bindValue(nome, valor);
    m_valores.insert(nome.mid(1).toLower(), valor);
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
    conferirTextos();
    if (!m_query.exec())
        lancarErro();
    m_aberta = true;
    m_colunas = m_query.record();
    m_larguraFixa.assign(size_t(m_colunas.count()), false);
    for (int c = 0; c < m_colunas.count(); ++c)
        m_larguraFixa[size_t(c)] = textoDeLarguraFixa(m_colunas.field(c));
    avancar();
    m_vazia = m_eof;
}

void TQuery::execSQL() {
    close();
    preparar();
    conferirTextos();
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
    m_larguraFixa.clear();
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
    if (eof())
        return {};
    QVariant valor = m_query.value(indice);
    const bool fixa =
        indice >= 0 && size_t(indice) < m_larguraFixa.size() && m_larguraFixa[size_t(indice)];
    return fixa ? semPreenchimento(std::move(valor)) : valor;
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
    lancarSeErroReferencia(m_query.lastError());
    const QString texto = textoErroBanco(m_query.lastError());
    // A database of the older program keeps text in a single-byte code page (Windows-1252):
    // a character outside it is refused by the database instead of being stored as "?".
    if (texto.contains(QLatin1String("Cannot transliterate character between character sets")))
        throw ErroAplicacao(MsgCaractereForaDaPaginaDeCodigo);
    throw ErroAplicacao(texto);
}
