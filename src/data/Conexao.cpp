/*
 * Resolves where the database is and manages the program's one Qt SQL connection, registered under
 * a unique name. The constructor registers it with Qt's Firebird driver. abrir opens it and, after
 * the first successful open only, checks the database's default character set, re-registering the
 * connection on DriverFirebird when that set is NONE. Transactions go through the same named
 * connection, and m_emTransacao records whether one was started.
 */
#include "Conexao.h"

#include "DriverFirebird.h"
#include "Erro.h"
#include "ErroBanco.h"
#include "uFuncoes.h"

#include <QAtomicInt>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <ibase.h>

namespace {

QString nomeUnicoDeConexao() {
    static QAtomicInt contador;
    // A process-wide counter keeps each TConexao's name distinct (tolvaro-0, tolvaro-1, ...), so
    // two instances never share one Qt connection.
    return QStringLiteral("tolvaro-%1").arg(contador.fetchAndAddRelaxed(1));
}

} // namespace

QString caminhoBancoPadrao() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("Tolvaro/Dados.fdb"));
}

ParametrosConexao resolverParametrosConexao(const QString& bancoDaLinhaDeComando) {
    ParametrosConexao p;
    p.banco = bancoDaLinhaDeComando;
    if (p.banco.isEmpty())
        p.banco = LerIni(QStringLiteral("CONEXAO"), QStringLiteral("BANCO"));
    if (p.banco.isEmpty())
        p.banco = caminhoBancoPadrao();
    p.senha = LerIni(QStringLiteral("CONEXAO"), QStringLiteral("SENHA"));
    if (p.senha.isEmpty())
        p.senha = qEnvironmentVariable("ISC_PASSWORD");
    return p;
}

bool ehBancoServidor(const QString& textoBanco) {
    // A drive letter ("C:\...") is not a host; a host name has at least two characters.
    const int doisPontos = textoBanco.indexOf(QLatin1Char(':'));
    // "srv:/d.fdb" has its colon at 3 and counts as a server; "C:\d.fdb" has it at 1 and counts as
    // a local file; a text without a colon gives -1.
    return doisPontos > 1;
}

QString caminhoArquivoBanco(const QString& textoBanco) {
    const int doisPontos = textoBanco.indexOf(QLatin1Char(':'));
    // For "srv/3050:/d.fdb" this gives "/d.fdb"; a text without a colon is returned whole.
    return doisPontos < 0 ? textoBanco : textoBanco.mid(doisPontos + 1);
}

void encerrarMotorFirebird() {
    constexpr unsigned kEsperaMs = 3000;
    // Waits up to 3000 ms for the shutdown to finish.
    fb_shutdown(kEsperaMs, fb_shutrsn_signal);
}

TConexao::TConexao(ParametrosConexao parametros)
    : m_parametros(std::move(parametros)), m_nomeConexao(nomeUnicoDeConexao()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_nomeConexao);
    if (!db.isValid())
        throw ErroAplicacao(QStringLiteral("O driver de banco de dados Firebird (QIBASE) não está "
                                           "disponível."));
    db.setDatabaseName(m_parametros.banco);
    db.setUserName(m_parametros.usuario);
    db.setPassword(m_parametros.senha);
    // Texts are Brazilian Portuguese with accents: talk UTF-8 with the server.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
}

TConexao::~TConexao() {
    {
        // The inner scope ends this QSqlDatabase handle before removeDatabase, which expects no
        // copies of the connection still alive.
        QSqlDatabase db = QSqlDatabase::database(m_nomeConexao, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
}

namespace {

// The database's default character set; NONE also when it was created without one.
QString conjuntoPadrao(const QSqlDatabase& db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")) || !q.next())
        return {};
    const QString nome = q.value(0).toString().trimmed();
    return nome.isEmpty() ? QStringLiteral("NONE") : nome;
}

} // namespace

void TConexao::abrir() {
    {
        QSqlDatabase db = banco();
        if (db.isOpen())
            return;
        if (!db.open())
            lancarErroBanco(db.lastError());
        // A freshly opened connection has no transaction started through this object yet.
        m_emTransacao = false;
        if (m_conjuntoVerificado)
            return;
        // Set before the check, so later reopens never repeat it, including after the driver
        // switch below.
        m_conjuntoVerificado = true;
        if (conjuntoPadrao(db) != QLatin1String("NONE"))
            return;
        // Closed, with the scope then ending the handle, before passarParaDriverProprio removes
        // the registration under the same name.
        db.close();
    }
    passarParaDriverProprio();
}

void TConexao::passarParaDriverProprio() {
    QSqlDatabase::removeDatabase(m_nomeConexao);
    // Same connection name, so banco() and every user of the name now reach the new driver; no
    // UTF-8 connect option is set on this path.
    QSqlDatabase db = QSqlDatabase::addDatabase(new DriverFirebird, m_nomeConexao);
    db.setDatabaseName(m_parametros.banco);
    db.setUserName(m_parametros.usuario);
    db.setPassword(m_parametros.senha);
    if (!db.open())
        lancarErroBanco(db.lastError());
}

void TConexao::fechar() {
    QSqlDatabase db = banco();
    if (db.isOpen())
        db.close();
    m_emTransacao = false;
}

bool TConexao::aberta() const {
    return banco().isOpen();
}

QSqlDatabase TConexao::banco() const {
    return QSqlDatabase::database(m_nomeConexao, false);
}

void TConexao::iniciarTransacao() {
    QSqlDatabase db = banco();
    if (!db.transaction())
        lancarErroBanco(db.lastError());
    m_emTransacao = true;
}

void TConexao::confirmarTransacao() {
    QSqlDatabase db = banco();
    // Cleared before the commit, so the flag is false even when the failure throws.
    m_emTransacao = false;
    if (!db.commit())
        lancarErroBanco(db.lastError());
}

void TConexao::desfazerTransacao() {
    QSqlDatabase db = banco();
    m_emTransacao = false;
    if (!db.rollback())
        lancarErroBanco(db.lastError());
}
