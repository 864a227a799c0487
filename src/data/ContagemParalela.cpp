#include "ContagemParalela.h"

#include "DriverFirebird.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <ibase.h>

namespace {

QString nomeDeConexao() {
    static QAtomicInt contador;
    return QStringLiteral("tolvaro-contagem-%1").arg(contador.fetchAndAddRelaxed(1));
}

// Opens the counting connection on the calling thread; an invalid or closed one when it fails.
QSqlDatabase abrir(const QString& nome, const ParametrosConexao& p, bool driverProprio) {
    QSqlDatabase db = driverProprio ? QSqlDatabase::addDatabase(new DriverFirebird, nome)
                                    : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
    db.setDatabaseName(p.banco);
    db.setUserName(p.usuario);
    db.setPassword(p.senha);
    if (!driverProprio)
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    db.open();
    return db;
}

unsigned handleBanco(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>())
        return 0;
    return *static_cast<const isc_db_handle*>(handle.constData());
}

std::optional<int> contarCom(const QSqlDatabase& db, const QString& sql,
                             const QList<QPair<QString, QVariant>>& parametros) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return std::nullopt;
    for (const auto& [nome, valor] : parametros)
        q.bindValue(nome, valor);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

} // namespace

ContagemParalela::ContagemParalela(ParametrosConexao parametros, bool driverProprio)
    : m_parametros(std::move(parametros)), m_driverProprio(driverProprio),
      m_receptor(std::make_unique<QObject>()) {
    m_linha = std::thread([this] { trabalhar(); });
}

ContagemParalela::~ContagemParalela() {
    {
        std::lock_guard trava(m_mutex);
        m_parar = true;
        m_fila.clear();
        // A count of a million rows takes seconds: the database stops it instead.
        if (m_emCurso)
            cancelarEmCurso();
    }
    m_mudou.notify_all();
    m_linha.join();
}

void ContagemParalela::cancelarEmCurso() {
    m_emCursoCancelada = true;
    if (unsigned handle = m_handleBanco.load()) {
        ISC_STATUS_ARRAY status;
        fb_cancel_operation(status, &handle, fb_cancel_raise);
    }
}

void ContagemParalela::contar(const QString& sql, const QList<QPair<QString, QVariant>>& parametros,
                              QObject* quem, Resultado pronto) {
    {
        std::lock_guard trava(m_mutex);
        // What nobody will read any more is not counted, or stops being counted.
        std::erase_if(m_fila, [quem](const Pedido& p) { return p.chave == quem || !p.quem; });
        if (m_emCurso && (m_chaveEmCurso == quem || !m_quemEmCurso))
            cancelarEmCurso();
        m_fila.push_back({sql, parametros, quem, quem, std::move(pronto)});
    }
    m_mudou.notify_all();
}

std::optional<ContagemParalela::Pedido> ContagemParalela::proximo() {
    std::unique_lock trava(m_mutex);
    m_mudou.wait(trava, [this] { return m_parar || !m_fila.empty(); });
    if (m_parar)
        return std::nullopt;
    Pedido pedido = std::move(m_fila.front());
    m_fila.pop_front();
    m_emCurso = true;
    m_emCursoCancelada = false;
    m_chaveEmCurso = pedido.chave;
    m_quemEmCurso = pedido.quem;
    return pedido;
}

std::optional<int> ContagemParalela::contarComTentativa(const QSqlDatabase& db,
                                                        const Pedido& pedido) {
    std::optional<int> total = contarCom(db, pedido.sql, pedido.parametros);
    std::lock_guard trava(m_mutex);
    // A cancel meant for the count before may land on this one: it is run again, unless it
    // was itself cancelled.
    if (!total && !m_emCursoCancelada)
        total = contarCom(db, pedido.sql, pedido.parametros);
    m_emCurso = false;
    m_quemEmCurso.clear();
    return total;
}

void ContagemParalela::entregar(Pedido pedido, std::optional<int> total) {
    // Run on the owner's thread, where `quem` is destroyed too: the check and the call cannot
    // be split by its destruction.
    QMetaObject::invokeMethod(
        m_receptor.get(),
        [quem = pedido.quem, pronto = std::move(pedido.pronto), total] {
            if (quem)
                pronto(total);
        },
        Qt::QueuedConnection);
}

void ContagemParalela::trabalhar() {
    const QString nome = nomeDeConexao();
    {
        QSqlDatabase db;
        while (std::optional<Pedido> pedido = proximo()) {
            // One attempt: a connection refused once (a server that takes no more, say) leaves
            // the counting to the program's own connection.
            if (!db.isValid()) {
                db = abrir(nome, m_parametros, m_driverProprio);
                m_handleBanco = db.isOpen() ? handleBanco(db) : 0;
            }
            const std::optional<int> total =
                db.isOpen() ? contarComTentativa(db, *pedido) : std::nullopt;
            entregar(std::move(*pedido), total);
        }
        m_handleBanco = 0;
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}
