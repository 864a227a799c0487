#pragma once

#include <QSqlDatabase>
#include <QString>

// Where the database lives and how to reach it. A text of the form "host:/path" or
// "host/port:/path" reaches a Firebird server; anything else is a local file opened
// through the embedded engine (no server to install or start).
struct ParametrosConexao {
    QString banco;
    QString usuario = QStringLiteral("SYSDBA");
    QString senha;
};

// Default local database: Dados.fdb in the user's data folder ($XDG_DATA_HOME/Tolvaro).
QString caminhoBancoPadrao();

// Resolves the database text: the command-line value when given, else BANCO of section
// CONEXAO in Config.ini, else the default local file. The password never lives in the
// program: SENHA of CONEXAO in Config.ini, else the environment variable ISC_PASSWORD.
ParametrosConexao resolverParametrosConexao(const QString& bancoDaLinhaDeComando = {});

// True when the text names a database on a server ("host:/path"), false for a local file.
bool ehBancoServidor(const QString& textoBanco);

// The file path inside a database text: what follows the first colon, or the whole text.
QString caminhoArquivoBanco(const QString& textoBanco);

// Shuts the database client down: every attachment of this process is dropped (with its
// open transactions rolled back) and, with the embedded engine, the engine itself is
// stopped. For the end of the program after a signal: the engine stops its own way on
// SIGINT/SIGTERM, from another thread, and a connection then closed normally can spin for
// minutes in its detach while holding the engine's machine-wide lock, keeping every other
// local program off its files. Run on the main thread before the connection is destroyed.
void encerrarMotorFirebird();

// The single connection of the program (IBDataBase). Opening raises ErroAplicacao with the
// database client's own message when it fails.
class TConexao {
public:
    explicit TConexao(ParametrosConexao parametros);
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    void abrir();
    void fechar();
    bool aberta() const;

    // The database text as configured (what the status bar shows after "FB: ").
    QString textoBanco() const { return m_parametros.banco; }
    const ParametrosConexao& parametros() const { return m_parametros; }

    QSqlDatabase banco() const;

    // Explicit transaction for operations that must be all-or-nothing; outside of one,
    // every statement commits as it executes.
    void iniciarTransacao();
    void confirmarTransacao();
    void desfazerTransacao();
    bool emTransacao() const { return m_emTransacao; }

private:
    // A database of the older program whose default character set is NONE keeps its text in
    // the Windows code page: it is reached through DriverFirebird instead of Qt's driver.
    void passarParaDriverProprio();

    ParametrosConexao m_parametros;
    QString m_nomeConexao;
    bool m_emTransacao = false;
    bool m_conjuntoVerificado = false;
};
