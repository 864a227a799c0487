/*
 * Implements a Qt SQL driver over the Firebird client API. DriverFirebird owns the connection and
 * an optional explicit transaction, and each ResultadoFirebird runs one statement. prepare
 * describes the statement into two XSQLDAs, one for output columns and one for input parameters,
 * whose variables point into buffers the result owns. exec copies the bound values into the input
 * buffers, runs the statement and, for a select, leaves a cursor open. Rows are then fetched
 * lazily and cached as QVariant lists. A statement runs in the connection's transaction when one
 * was begun; otherwise it runs in a per-result transaction that is committed when the statement or
 * its cursor ends.
 */
#include "DriverFirebird.h"

#include "StatusFirebird.h"
#include "Windows1252.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <ibase.h>

// Guards the handle fields (connection, transaction, statement, blob), which are plain integers
// that the API calls take by address.
static_assert(sizeof(FB_API_HANDLE) == sizeof(unsigned), "handles are kept as unsigned");

namespace {

// Dialect 3 is passed to every prepare, describe, execute and fetch, so the output and input
// descriptors are described the same way.
constexpr unsigned short kDialeto = SQL_DIALECT_V6;
constexpr int kCharsetNone = 0;
constexpr int kCharsetOctets = 1;
constexpr int kCharsetUnicodeFss = 3;
constexpr int kCharsetUtf8 = 4;

// A Firebird status vector reports an error when its first slot is 1 and the second holds a
// nonzero error code; a zeroed vector counts as success.
bool falhou(const ISC_STATUS* status) {
    return status[0] == 1 && status[1] > 0;
}

// Text of a column or parameter: the catalogue's (UNICODE_FSS) and UTF8 columns in UTF-8,
// everything else in the older program's code page.
bool emUtf8(int charset) {
    return charset == kCharsetUnicodeFss || charset == kCharsetUtf8;
}

// Column text arrives as raw bytes because the connection character set is NONE, so the column's
// own character set decides the decoding.
QString decodificar(const char* dados, int tamanho, int charset) {
    if (emUtf8(charset))
        return QString::fromUtf8(dados, tamanho);
    return deWindows1252(QByteArrayView(dados, tamanho));
}

// An XSQLDA with room for `n` columns.
struct Descritor {
    // Raw storage sized by XSQLDA_LENGTH, so the header and all `sqln` XSQLVAR slots live in one
    // block; resizing reallocates, which invalidates earlier da() pointers.
    std::vector<char> memoria;
    XSQLDA* da() { return reinterpret_cast<XSQLDA*>(memoria.data()); }
    explicit Descritor(int n = 1) { redimensionar(n); }
    void redimensionar(int n) {
        // At least one slot is always reserved, so a statement with no columns or no parameters
        // still gets a valid descriptor to describe into.
        memoria.assign(XSQLDA_LENGTH(std::max(n, 1)), 0);
        da()->version = SQLDA_VERSION1;
        da()->sqln = short(std::max(n, 1));
    }
};

// The buffers an XSQLDA's variables point to.
struct Buffers {
    std::vector<std::vector<char>> dados;
    std::vector<short> indicadores;
    void preparar(XSQLDA* da) {
        // Each call reallocates, so every sqldata and sqlind pointer from an earlier call is
        // replaced; it must run again after the descriptor changes.
        dados.assign(da->sqld, {});
        indicadores.assign(da->sqld, 0);
        for (int i = 0; i < da->sqld; ++i) {
            XSQLVAR& v = da->sqlvar[i];
            const int tipo = v.sqltype & ~1;
            // VARYING data is a 2-byte length followed by up to sqllen bytes. Every other type
            // gets at least 8 bytes, so an 8-byte value such as a BLOB id, INT64, DOUBLE or
            // timestamp always fits.
            dados[i].assign(tipo == SQL_VARYING ? v.sqllen + 2 : std::max<int>(v.sqllen, 8), 0);
            v.sqldata = dados[i].data();
            // The indicator lives in the parallel vector; -1 there means NULL both when binding
            // and when reading.
            v.sqlind = &indicadores[i];
        }
    }
};

// Maps a column to the Qt type its values are returned as, and gives the type of a null value. A
// scaled SHORT, LONG or INT64 (sqlscale < 0, e.g. NUMERIC(15,2)) becomes double; an unscaled one
// stays integral. Unknown types give an invalid QMetaType.
QMetaType tipoQt(const XSQLVAR& v) {
    // The low bit of sqltype only flags a nullable column, so it is masked off before choosing the
    // type.
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING:
        return QMetaType::fromType<QString>();
    case SQL_SHORT:
    case SQL_LONG:
        return v.sqlscale < 0 ? QMetaType::fromType<double>() : QMetaType::fromType<int>();
    case SQL_INT64:
        return v.sqlscale < 0 ? QMetaType::fromType<double>() : QMetaType::fromType<qlonglong>();
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QMetaType::fromType<double>();
    case SQL_TIMESTAMP:
        return QMetaType::fromType<QDateTime>();
    case SQL_TYPE_TIME:
        return QMetaType::fromType<QTime>();
    case SQL_TYPE_DATE:
        return QMetaType::fromType<QDate>();
    case SQL_BLOB:
        return QMetaType::fromType<QByteArray>();
    case SQL_BOOLEAN:
        return QMetaType::fromType<bool>();
    default:
        return QMetaType();
    }
}

// Day zero for ISC_DATE as this file converts it: dates are counted in days from here, so
// 1858-11-18 is stored as 1.
const QDate kDataBase(1858, 11, 17);

} // namespace

// fb_interpret advances `p` through the status vector and writes one message per call; the
// messages are joined with " - " until it returns 0.
QString textoStatusFirebird(const ISC_STATUS* status) {
    QString texto;
    char buffer[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" - ");
        texto += QString::fromUtf8(buffer);
    }
    return texto;
}

// ---- result --------------------------------------------------------------------------------

class ResultadoFirebird : public QSqlResult {
public:
    explicit ResultadoFirebird(const DriverFirebird* driver) : QSqlResult(driver) {}
    // Closes any cursor, commits a pending local transaction and drops the statement handle.
    ~ResultadoFirebird() override { limpar(); }

protected:
    bool prepare(const QString& sql) override;
    bool exec() override;
    // Running a statement directly is the same as preparing it and then executing it with no bound
    // values.
    bool reset(const QString& sql) override { return prepare(sql) && exec(); }
    QVariant data(int coluna) override;
    bool isNull(int coluna) override { return data(coluna).isNull(); }
    bool fetch(int linha) override;
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override;
    bool fetchNext() override { return fetch(at() + 1); }
    bool fetchPrevious() override { return fetch(at() - 1); }
    // -1 tells Qt the row count is unknown, since rows are only read from the cursor as they are
    // fetched.
    int size() override { return -1; }
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant handle() const override {
        return QVariant(QMetaType::fromType<isc_stmt_handle>(), &m_comando);
    }
    // Qt calls this when the caller is done with the rows; closing the cursor here also commits
    // the local transaction that kept it open.
    void detachFromResultSet() override { encerrarCursor(); }

private:
    // The driver's connection and transaction handles are needed by non-const API calls, hence the
    // cast away from the const pointer QSqlResult keeps.
    DriverFirebird* driverFb() const {
        return const_cast<DriverFirebird*>(static_cast<const DriverFirebird*>(driver()));
    }
    // Returns true only when `status` reports an error. In that case the error text and the
    // SQLCODE, as native code, are stored as the last error.
    bool erro(const ISC_STATUS* status, const QString& contexto,
              QSqlError::ErrorType tipo = QSqlError::StatementError) {
        if (!falhou(status))
            return false;
        setLastError(QSqlError(contexto, textoStatusFirebird(status), tipo,
                               QString::number(isc_sqlcode(status))));
        return true;
    }
    isc_tr_handle* transacao();
    void confirmarLocal();
    void encerrarCursor();
    void limpar();
    bool vincular();
    bool buscarLinha();
    QVariant lerColuna(const XSQLVAR& v);
    QVariant lerBlob(ISC_QUAD* id);
    bool gravarBlob(XSQLVAR& v, const QByteArray& bytes);

    // Statement handle; 0 means nothing is prepared, and exec and numRowsAffected check for this.
    isc_stmt_handle m_comando = 0;
    // Transaction used only when the driver has no explicit one; 0 when none is open.
    isc_tr_handle m_transacaoLocal = 0;
    Descritor m_saida;
    Descritor m_entrada;
    Buffers m_bufSaida;
    Buffers m_bufEntrada;
    // Statement type read from isc_dsql_sql_info after preparing; it decides select handling,
    // procedure output and which row count is asked for.
    int m_tipoComando = 0;
    bool m_cursorAberto = false;
    // True once the cursor or procedure output is exhausted; buscarLinha then stops reading.
    bool m_fim = false;
    // Every row fetched so far, indexed by row number, so fetching backwards or refetching never
    // touches the cursor again.
    QList<QVariantList> m_linhas;
};

// Returns the transaction the next API call should use. The driver's explicit transaction wins;
// otherwise a local one is started on first use and reused until confirmarLocal ends it. Returns
// null, with the error recorded, when starting fails.
isc_tr_handle* ResultadoFirebird::transacao() {
    DriverFirebird* d = driverFb();
    if (d->m_transacao)
        return &d->m_transacao;
    if (!m_transacaoLocal) {
        ISC_STATUS_ARRAY status{};
        isc_start_transaction(status, &m_transacaoLocal, 1, &d->m_conexao, 0, nullptr);
        if (erro(status, QStringLiteral("Não foi possível iniciar a transação")))
            return nullptr;
    }
    return &m_transacaoLocal;
}

// Commits the local transaction. On failure the error is recorded and the transaction is rolled
// back, and the handle is cleared in both cases so the next call starts a fresh one. An explicit
// driver transaction is never touched here.
void ResultadoFirebird::confirmarLocal() {
    if (!m_transacaoLocal)
        return;
    ISC_STATUS_ARRAY status{};
    isc_commit_transaction(status, &m_transacaoLocal);
    if (falhou(status)) {
        erro(status, QStringLiteral("Não foi possível confirmar a transação"));
        isc_rollback_transaction(status, &m_transacaoLocal);
    }
    m_transacaoLocal = 0;
}

// DSQL_close keeps the prepared statement for re-execution and only closes its cursor. The local
// transaction is committed afterwards because the cursor was reading in it.
void ResultadoFirebird::encerrarCursor() {
    ISC_STATUS_ARRAY status{};
    if (m_cursorAberto && m_comando)
        isc_dsql_free_statement(status, &m_comando, DSQL_close);
    m_cursorAberto = false;
    confirmarLocal();
}

// The cursor is closed before the statement is dropped, and the row cache and end flag are reset
// so a later prepare starts clean.
void ResultadoFirebird::limpar() {
    encerrarCursor();
    ISC_STATUS_ARRAY status{};
    if (m_comando)
        isc_dsql_free_statement(status, &m_comando, DSQL_drop);
    m_comando = 0;
    m_linhas.clear();
    m_fim = false;
    QSqlResult::detachFromResultSet();
}

// Steps run in a fixed order: the SQL is converted to Windows-1252 (the connection has no
// character set, so the text is sent as those bytes), a handle is allocated, the statement is
// prepared in a transaction, and then outputs, inputs and the statement type are described.
bool ResultadoFirebird::prepare(const QString& sql) {
    limpar();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    DriverFirebird* d = driverFb();
    const std::optional<QByteArray> texto = paraWindows1252(sql);
    // SQL containing a character Windows-1252 cannot hold is refused before reaching the server,
    // with Firebird's own wording for the error.
    if (!texto) {
        setLastError(QSqlError(QStringLiteral("Comando não preparado"),
                               QStringLiteral("Cannot transliterate character between character "
                                              "sets"),
                               QSqlError::StatementError));
        return false;
    }
    ISC_STATUS_ARRAY status{};
    isc_dsql_allocate_statement(status, &d->m_conexao, &m_comando);
    if (erro(status, QStringLiteral("Comando não preparado")))
        return false;
    isc_tr_handle* tr = transacao();
    if (!tr)
        return false;
    m_saida.redimensionar(1);
    // Preparing fills the single-slot output descriptor with at least the column count in sqld,
    // even when the slots are too few to hold the columns.
    isc_dsql_prepare(status, tr, &m_comando, 0, texto->constData(), kDialeto, m_saida.da());
    if (erro(status, QStringLiteral("Comando não preparado")))
        return false;
    // Example: for a select of 5 columns, sqld comes back 5 against sqln 1, so the descriptor is
    // grown to 5 and described again to fill every slot.
    if (m_saida.da()->sqld > m_saida.da()->sqln) {
        const int n = m_saida.da()->sqld;
        m_saida.redimensionar(n);
        isc_dsql_describe(status, &m_comando, kDialeto, m_saida.da());
        if (erro(status, QStringLiteral("Comando não preparado")))
            return false;
    }
    m_bufSaida.preparar(m_saida.da());

    // The parameters are described the same way: try with one slot, then grow to sqld and describe
    // again when there are more placeholders.
    m_entrada.redimensionar(1);
    isc_dsql_describe_bind(status, &m_comando, kDialeto, m_entrada.da());
    if (erro(status, QStringLiteral("Comando não preparado")))
        return false;
    if (m_entrada.da()->sqld > m_entrada.da()->sqln) {
        const int n = m_entrada.da()->sqld;
        m_entrada.redimensionar(n);
        isc_dsql_describe_bind(status, &m_comando, kDialeto, m_entrada.da());
    }
    m_bufEntrada.preparar(m_entrada.da());

    // The reply is the item code, a 2-byte little-endian length, then the value of that length;
    // isc_vax_integer reads the little-endian integers.
    const char pedido[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    isc_dsql_sql_info(status, &m_comando, sizeof pedido, pedido, sizeof resposta, resposta);
    if (resposta[0] == isc_info_sql_stmt_type) {
        const short tamanho = short(isc_vax_integer(resposta + 1, 2));
        m_tipoComando = int(isc_vax_integer(resposta + 3, tamanho));
    }
    // Both plain selects and SELECT ... FOR UPDATE are treated as selects, so only they keep a
    // cursor open after exec.
    setSelect(m_tipoComando == isc_info_sql_stmt_select ||
              m_tipoComando == isc_info_sql_stmt_select_for_upd);
    // The transaction that served the preparation ends here; each execution gets its own (or
    // the connection's).
    confirmarLocal();
    return true;
}

// Creates a BLOB in the current transaction and writes the new BLOB id straight into the
// parameter's sqldata, so the statement binds that id.
bool ResultadoFirebird::gravarBlob(XSQLVAR& v, const QByteArray& bytes) {
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    auto* id = reinterpret_cast<ISC_QUAD*>(v.sqldata);
    isc_create_blob2(status, &driverFb()->m_conexao, transacao(), &blob, id, 0, nullptr);
    if (erro(status, QStringLiteral("Não foi possível gravar o BLOB")))
        return false;
    // A segment length is an unsigned short, so the bytes are written in 32000-byte pieces: 70000
    // bytes go as 32000, 32000 and 6000. Empty input writes no segment and leaves an empty BLOB.
    constexpr int kBloco = 32000;
    for (qsizetype i = 0; i < bytes.size(); i += kBloco) {
        const auto n = static_cast<unsigned short>(std::min<qsizetype>(kBloco, bytes.size() - i));
        isc_put_segment(status, &blob, n, bytes.constData() + i);
        if (erro(status, QStringLiteral("Não foi possível gravar o BLOB")))
            return false;
    }
    isc_close_blob(status, &blob);
    return !erro(status, QStringLiteral("Não foi possível gravar o BLOB"));
}

// Copies the bound values into the input buffers by position. A missing value (fewer bound than
// placeholders), a null or an invalid value binds SQL NULL. Returns false with the last error set
// when a value cannot be bound.
bool ResultadoFirebird::vincular() {
    const QVariantList valores = boundValues();
    XSQLDA* da = m_entrada.da();
    for (int i = 0; i < da->sqld; ++i) {
        XSQLVAR& v = da->sqlvar[i];
        const QVariant valor = valores.value(i);
        char* buf = v.sqldata;
        if (valor.isNull() || !valor.isValid()) {
            *v.sqlind = -1;
            continue;
        }
        *v.sqlind = 0;
        // Scaled integer parameters store value × 10^-sqlscale rounded to the nearest integer;
        // with sqlscale -2, 12.34 is stored as 1234.
        const double escala = std::pow(10.0, -v.sqlscale);
        switch (v.sqltype & ~1) {
        case SQL_TEXT:
        case SQL_VARYING: {
            const QString texto = valor.toString();
            // For text columns the low byte of sqlsubtype is the column's character set id.
            const int charset = v.sqlsubtype & 0xFF;
            QByteArray bytes;
            // UTF-8 and OCTETS columns take the text as UTF-8. Any other column takes Windows-1252
            // and refuses characters outside that code page.
            if (emUtf8(charset) || charset == kCharsetOctets) {
                bytes = texto.toUtf8();
            } else {
                const std::optional<QByteArray> cp = paraWindows1252(texto);
                if (!cp) {
                    setLastError(QSqlError(QStringLiteral("Comando não executado"),
                                           QStringLiteral("Cannot transliterate character "
                                                          "between character sets"),
                                           QSqlError::StatementError));
                    return false;
                }
                bytes = *cp;
            }
            // The byte length is checked against the column width here, because the buffer holds
            // only sqllen bytes. Too long a value is refused with the server's truncation message.
            if (bytes.size() > v.sqllen) {
                setLastError(QSqlError(QStringLiteral("Comando não executado"),
                                       QStringLiteral("arithmetic exception, numeric value is out "
                                                      "of range or string truncation - string "
                                                      "right truncation"),
                                       QSqlError::StatementError));
                return false;
            }
            if ((v.sqltype & ~1) == SQL_VARYING) {
                const short n = short(bytes.size());
                std::memcpy(buf, &n, sizeof n);
                std::memcpy(buf + 2, bytes.constData(), bytes.size());
            } else {
                // CHAR is fixed width, so the buffer is filled with spaces first and the value
                // then overwrites its start.
                std::memset(buf, ' ', v.sqllen);
                std::memcpy(buf, bytes.constData(), bytes.size());
            }
            break;
        }
        case SQL_SHORT:
            *reinterpret_cast<short*>(buf) =
                short(v.sqlscale < 0 ? std::llround(valor.toDouble() * escala) : valor.toInt());
            break;
        case SQL_LONG:
            *reinterpret_cast<ISC_LONG*>(buf) =
                ISC_LONG(v.sqlscale < 0 ? std::llround(valor.toDouble() * escala) : valor.toInt());
            break;
        case SQL_INT64:
            *reinterpret_cast<ISC_INT64*>(buf) =
                v.sqlscale < 0 ? std::llround(valor.toDouble() * escala) : valor.toLongLong();
            break;
        case SQL_FLOAT:
            *reinterpret_cast<float*>(buf) = float(valor.toDouble());
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            *reinterpret_cast<double*>(buf) = valor.toDouble();
            break;
        case SQL_TYPE_DATE:
            *reinterpret_cast<ISC_DATE*>(buf) = ISC_DATE(kDataBase.daysTo(valor.toDate()));
            break;
        case SQL_TYPE_TIME:
            *reinterpret_cast<ISC_TIME*>(buf) =
                ISC_TIME(valor.toTime().msecsSinceStartOfDay() * 10);
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = valor.toDateTime();
            auto* ts = reinterpret_cast<ISC_TIMESTAMP*>(buf);
            ts->timestamp_date = ISC_DATE(kDataBase.daysTo(dt.date()));
            ts->timestamp_time = ISC_TIME(dt.time().msecsSinceStartOfDay() * 10);
            break;
        }
        case SQL_BLOB:
            // A QString goes in as its UTF-8 bytes; any other value goes in as its byte array.
            if (!gravarBlob(v, valor.typeId() == QMetaType::QString ? valor.toString().toUtf8()
                                                                    : valor.toByteArray()))
                return false;
            break;
        case SQL_BOOLEAN:
            *reinterpret_cast<FB_BOOLEAN*>(buf) = valor.toBool() ? FB_TRUE : FB_FALSE;
            break;
        default:
            *v.sqlind = -1;
            break;
        }
    }
    return true;
}

// The earlier cursor is closed and the cache emptied first, so re-running a prepared statement
// starts from row -1 with fresh rows.
bool ResultadoFirebird::exec() {
    encerrarCursor();
    m_linhas.clear();
    m_fim = false;
    setAt(QSql::BeforeFirstRow);
    if (!m_comando)
        return false;
    isc_tr_handle* tr = transacao();
    if (!tr || !vincular())
        return false;
    ISC_STATUS_ARRAY status{};
    // A null input descriptor is passed when the statement has no parameters.
    XSQLDA* entrada = m_entrada.da()->sqld ? m_entrada.da() : nullptr;
    // A procedure with outputs returns a single row through isc_dsql_execute2 and opens no cursor.
    // That row is cached at once and m_fim is set, so fetching reads only from the cache.
    if (m_tipoComando == isc_info_sql_stmt_exec_procedure && m_saida.da()->sqld) {
        isc_dsql_execute2(status, tr, &m_comando, kDialeto, entrada, m_saida.da());
        if (erro(status, QStringLiteral("Comando não executado")))
            return false;
        m_linhas.append(QVariantList());
        for (int i = 0; i < m_saida.da()->sqld; ++i)
            m_linhas.last().append(lerColuna(m_saida.da()->sqlvar[i]));
        m_fim = true;
    } else {
        isc_dsql_execute(status, tr, &m_comando, kDialeto, entrada);
        if (erro(status, QStringLiteral("Comando não executado")))
            return false;
    }
    // A select keeps the local transaction open until its cursor is closed. Any other statement is
    // committed right away unless the driver's transaction is in use.
    if (isSelect())
        m_cursorAberto = true;
    else
        confirmarLocal();
    setActive(true);
    return true;
}

// Reads the whole BLOB into memory in the transaction the row came from. An open error gives an
// invalid QVariant.
QVariant ResultadoFirebird::lerBlob(ISC_QUAD* id) {
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    isc_open_blob2(status, &driverFb()->m_conexao, transacao(), &blob, id, 0, nullptr);
    if (erro(status, QStringLiteral("Não foi possível ler o BLOB")))
        return {};
    QByteArray bytes;
    char bloco[32000];
    unsigned short lidos = 0;
    for (;;) {
        const ISC_STATUS r = isc_get_segment(status, &blob, &lidos, sizeof bloco, bloco);
        // isc_get_segment returns 0 for a whole segment and isc_segment for part of a segment
        // larger than the buffer; both append data. Any other result, including end of BLOB, stops
        // the loop.
        if (r != 0 && status[1] != isc_segment)
            break;
        bytes.append(bloco, lidos);
    }
    isc_close_blob(status, &blob);
    return bytes;
}

QVariant ResultadoFirebird::lerColuna(const XSQLVAR& v) {
    // A nullable column whose indicator is negative gives a null QVariant of the column's Qt type,
    // so isNull and the type both hold.
    if ((v.sqltype & 1) && *v.sqlind < 0)
        return QVariant(tipoQt(v));
    const char* buf = v.sqldata;
    // Reading divides a scaled integer back out: a stored 1234 with sqlscale -2 becomes 12.34.
    const double escala = std::pow(10.0, v.sqlscale);
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
        // CHAR values are returned with the space padding up to sqllen.
        return decodificar(buf, v.sqllen, v.sqlsubtype & 0xFF);
    case SQL_VARYING: {
        short n = 0;
        std::memcpy(&n, buf, sizeof n);
        return decodificar(buf + 2, n, v.sqlsubtype & 0xFF);
    }
    case SQL_SHORT: {
        const short x = *reinterpret_cast<const short*>(buf);
        return v.sqlscale < 0 ? QVariant(x * escala) : QVariant(int(x));
    }
    case SQL_LONG: {
        const ISC_LONG x = *reinterpret_cast<const ISC_LONG*>(buf);
        return v.sqlscale < 0 ? QVariant(x * escala) : QVariant(int(x));
    }
    case SQL_INT64: {
        const ISC_INT64 x = *reinterpret_cast<const ISC_INT64*>(buf);
        return v.sqlscale < 0 ? QVariant(double(x) * escala) : QVariant(qlonglong(x));
    }
    case SQL_FLOAT:
        return double(*reinterpret_cast<const float*>(buf));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return *reinterpret_cast<const double*>(buf);
    case SQL_TYPE_DATE:
        return kDataBase.addDays(*reinterpret_cast<const ISC_DATE*>(buf));
    case SQL_TYPE_TIME:
        return QTime::fromMSecsSinceStartOfDay(int(*reinterpret_cast<const ISC_TIME*>(buf) / 10));
    case SQL_TIMESTAMP: {
        const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(buf);
        return QDateTime(kDataBase.addDays(ts->timestamp_date),
                         QTime::fromMSecsSinceStartOfDay(int(ts->timestamp_time / 10)));
    }
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, buf, sizeof id);
        const QVariant bytes = lerBlob(&id);
        // Subtype 1 is text: the bytes are decoded using the low byte of sqlscale as the character
        // set. Other subtypes are returned as raw bytes.
        if (v.sqlsubtype == 1) // text
            return decodificar(bytes.toByteArray().constData(), int(bytes.toByteArray().size()),
                               v.sqlscale & 0xFF);
        return bytes;
    }
    case SQL_BOOLEAN:
        return *reinterpret_cast<const FB_BOOLEAN*>(buf) == FB_TRUE;
    default:
        return {};
    }
}

// Appends the next cursor row to the cache. Returns false at the end, when no cursor is open, or
// on a fetch error, which is recorded and ends the cursor.
bool ResultadoFirebird::buscarLinha() {
    if (m_fim || !m_cursorAberto)
        return false;
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS r = isc_dsql_fetch(status, &m_comando, kDialeto, m_saida.da());
    // isc_dsql_fetch returns 100 once there are no more rows.
    if (r == 100) {
        m_fim = true;
        return false;
    }
    if (erro(status, QStringLiteral("Não foi possível ler a próxima linha"))) {
        m_fim = true;
        return false;
    }
    QVariantList linha;
    for (int i = 0; i < m_saida.da()->sqld; ++i)
        linha.append(lerColuna(m_saida.da()->sqlvar[i]));
    m_linhas.append(linha);
    return true;
}

// Reads forward from the cursor until row `linha` is cached, so fetch(5) on a fresh result reads
// rows 0 to 5. A row past the end moves the position after the last row.
bool ResultadoFirebird::fetch(int linha) {
    if (linha < 0)
        return false;
    while (m_linhas.size() <= linha && buscarLinha()) {
    }
    if (linha >= m_linhas.size()) {
        setAt(QSql::AfterLastRow);
        return false;
    }
    setAt(linha);
    return true;
}

// Drains the cursor into the cache, so the row count is only known after this.
bool ResultadoFirebird::fetchLast() {
    while (buscarLinha()) {
    }
    if (m_linhas.isEmpty())
        return false;
    setAt(int(m_linhas.size() - 1));
    return true;
}

// Values always come from the cache, never from the descriptor buffers, which the next fetch
// overwrites.
QVariant ResultadoFirebird::data(int coluna) {
    if (at() < 0 || at() >= m_linhas.size())
        return {};
    return m_linhas[at()].value(coluna);
}

// Asks the server for its record counts and returns the one that matches the statement type:
// updated rows for an UPDATE, and so on. Any other type, or a failed request, gives -1.
int ResultadoFirebird::numRowsAffected() {
    if (!m_comando)
        return -1;
    char tipo = 0;
    switch (m_tipoComando) {
    case isc_info_sql_stmt_update:
        tipo = isc_info_req_update_count;
        break;
    case isc_info_sql_stmt_delete:
        tipo = isc_info_req_delete_count;
        break;
    case isc_info_sql_stmt_insert:
        tipo = isc_info_req_insert_count;
        break;
    case isc_info_sql_stmt_select:
        tipo = isc_info_req_select_count;
        break;
    default:
        return -1;
    }
    ISC_STATUS_ARRAY status{};
    const char pedido[] = {isc_info_sql_records};
    char resposta[64] = {};
    isc_dsql_sql_info(status, &m_comando, sizeof pedido, pedido, sizeof resposta, resposta);
    if (falhou(status) || resposta[0] != isc_info_sql_records)
        return -1;
    // Items start after the isc_info_sql_records byte and its 2-byte length. Each item is a code,
    // a 2-byte length and a value, and the list ends at isc_info_end or the buffer's end.
    for (const char* p = resposta + 3; *p != isc_info_end && p < resposta + sizeof resposta;) {
        const char item = *p++;
        const short tamanho = short(isc_vax_integer(p, 2));
        p += 2;
        const int valor = int(isc_vax_integer(p, tamanho));
        p += tamanho;
        if (item == tipo)
            return valor;
    }
    return -1;
}

// Describes the output columns: alias as name, source table, Qt type, length, scale as precision,
// and whether NULL is allowed. da() is non-const, hence the cast.
QSqlRecord ResultadoFirebird::record() const {
    QSqlRecord registro;
    auto* self = const_cast<ResultadoFirebird*>(this);
    XSQLDA* da = self->m_saida.da();
    if (!m_comando)
        return registro;
    for (int i = 0; i < da->sqld; ++i) {
        const XSQLVAR& v = da->sqlvar[i];
        QSqlField campo(QString::fromUtf8(v.aliasname, v.aliasname_length), tipoQt(v),
                        QString::fromUtf8(v.relname, v.relname_length));
        campo.setLength(v.sqllen);
        campo.setPrecision(-v.sqlscale);
        campo.setRequiredStatus((v.sqltype & 1) ? QSqlField::Optional : QSqlField::Required);
        campo.setSqlType(v.sqltype);
        registro.append(campo);
    }
    return registro;
}

// ---- driver --------------------------------------------------------------------------------

DriverFirebird::DriverFirebird(QObject* parent) : QSqlDriver(parent) {}

DriverFirebird::~DriverFirebird() {
    close();
}

// No QuerySize, matching size() returning -1, and no last insert id or named placeholders.
bool DriverFirebird::hasFeature(DriverFeature recurso) const {
    switch (recurso) {
    case Transactions:
    case PreparedQueries:
    case PositionalPlaceholders:
    case Unicode:
    case BLOB:
    case LowPrecisionNumbers:
        return true;
    default:
        return false;
    }
}

// Host, port and options are ignored: the whole connection string is in `banco`. Any open
// connection is closed first.
bool DriverFirebird::open(const QString& banco, const QString& usuario, const QString& senha,
                          const QString&, int, const QString&) {
    close();
    // No isc_dpb_lc_ctype: the connection character set stays NONE, as the older program had it.
    QByteArray dpb;
    // The parameter block is a version byte followed by items of tag, one length byte and the
    // value.
    dpb += char(isc_dpb_version1);
    const auto acrescentar = [&dpb](char item, const QByteArray& valor) {
        dpb += item;
        dpb += char(valor.size());
        dpb += valor;
    };
    acrescentar(isc_dpb_user_name, usuario.toUtf8());
    // The password item is left out when it is empty.
    if (!senha.isEmpty())
        acrescentar(isc_dpb_password, senha.toUtf8());
    const QByteArray caminho = banco.toLocal8Bit();
    ISC_STATUS_ARRAY status{};
    isc_attach_database(status, 0, caminho.constData(), &m_conexao, short(dpb.size()),
                        dpb.constData());
    if (falhou(status)) {
        setLastError(QSqlError(QStringLiteral("Não foi possível abrir o banco de dados"),
                               textoStatusFirebird(status), QSqlError::ConnectionError));
        m_conexao = 0;
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void DriverFirebird::close() {
    if (!isOpen())
        return;
    ISC_STATUS_ARRAY status{};
    // A pending explicit transaction is rolled back before detaching.
    if (m_transacao)
        isc_rollback_transaction(status, &m_transacao);
    m_transacao = 0;
    isc_detach_database(status, &m_conexao);
    m_conexao = 0;
    setOpen(false);
    setOpenError(false);
}

QSqlResult* DriverFirebird::createResult() const {
    return new ResultadoFirebird(this);
}

// Only one explicit transaction at a time; while it exists, every result runs in it instead of its
// own local one.
bool DriverFirebird::beginTransaction() {
    if (!isOpen() || m_transacao)
        return false;
    ISC_STATUS_ARRAY status{};
    isc_start_transaction(status, &m_transacao, 1, &m_conexao, 0, nullptr);
    if (falhou(status)) {
        setLastError(QSqlError(QStringLiteral("Não foi possível iniciar a transação"),
                               textoStatusFirebird(status), QSqlError::TransactionError));
        m_transacao = 0;
        return false;
    }
    return true;
}

// A failed commit is rolled back and cleared, so a new transaction can always be started
// afterwards.
bool DriverFirebird::commitTransaction() {
    if (!m_transacao)
        return false;
    ISC_STATUS_ARRAY status{};
    isc_commit_transaction(status, &m_transacao);
    if (falhou(status)) {
        setLastError(QSqlError(QStringLiteral("Não foi possível confirmar a transação"),
                               textoStatusFirebird(status), QSqlError::TransactionError));
        isc_rollback_transaction(status, &m_transacao);
        m_transacao = 0;
        return false;
    }
    m_transacao = 0;
    return true;
}

bool DriverFirebird::rollbackTransaction() {
    if (!m_transacao)
        return false;
    ISC_STATUS_ARRAY status{};
    // The handle is cleared even when the rollback reports an error.
    isc_rollback_transaction(status, &m_transacao);
    m_transacao = 0;
    return !falhou(status);
}

QVariant DriverFirebird::handle() const {
    return QVariant(QMetaType::fromType<isc_db_handle>(), &m_conexao);
}
