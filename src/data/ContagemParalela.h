#pragma once

#include "Conexao.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Counts the rows of lists on a connection and a thread of their own, so that counting a
// million rows (seconds) never keeps the windows from taking input. The connection is opened at
// the first count, to the same database as the program's connection and through the same
// driver, and closed with this object.
//
// A count sees what other connections have committed, as a list reopened after a save does.
class ContagemParalela {
public:
    // The total, or nothing when the count could not run here (the connection would not open,
    // or the database refused the statement): the caller then counts on its own connection.
    using Resultado = std::function<void(std::optional<int>)>;

    ContagemParalela(ParametrosConexao parametros, bool driverProprio);
    // Stops a count still running (the database is asked to cancel it) and closes the
    // connection; results not yet delivered are dropped.
    ~ContagemParalela();
    ContagemParalela(const ContagemParalela&) = delete;
    ContagemParalela& operator=(const ContagemParalela&) = delete;

    // Asks for the count of `sql` (one row, one integer) with its named parameters. `pronto`
    // runs later on this object's thread, unless `quem` is gone by then. A count of the same
    // `quem` not finished yet is dropped (its `pronto` never runs), and so is one whose `quem` is
    // gone; if it is the one running, the database is asked to stop it.
    void contar(const QString& sql, const QList<QPair<QString, QVariant>>& parametros,
                QObject* quem, Resultado pronto);

private:
    struct Pedido {
        QString sql;
        QList<QPair<QString, QVariant>> parametros;
        QObject* chave = nullptr;
        QPointer<QObject> quem;
        Resultado pronto;
    };

    void trabalhar();
    std::optional<Pedido> proximo();
    std::optional<int> contarComTentativa(const QSqlDatabase& db, const Pedido& pedido);
    void entregar(Pedido pedido, std::optional<int> total);
    // Asks the database to stop the count running now; with m_mutex held.
    void cancelarEmCurso();

    const ParametrosConexao m_parametros;
    const bool m_driverProprio;
    // Lives on the owner's thread: results are posted to it and run there.
    std::unique_ptr<QObject> m_receptor;

    std::mutex m_mutex;
    std::condition_variable m_mudou;
    std::deque<Pedido> m_fila;
    bool m_parar = false;
    // The count running on the worker: whose it is, and whether it was asked to stop.
    bool m_emCurso = false;
    bool m_emCursoCancelada = false;
    QObject* m_chaveEmCurso = nullptr;
    QPointer<QObject> m_quemEmCurso;
    std::atomic<unsigned> m_handleBanco{0}; // the worker's attachment, to cancel a count
    std::thread m_linha;
};
