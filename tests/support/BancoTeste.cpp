/*
 * Sets up the databases the tests run against. Each BancoTeste copies a shared template file into
 * its own temporary folder and opens it as the process-wide DmDados. copiarBancoModelo builds that
 * template once per schema, under a file lock. The database is opened directly or through the
 * private server, whose address and password servidorTeste reads from an info file. executar,
 * valor and plano each use a query of their own over that connection, while executarNoArquivo
 * opens a separate connection to a given file.
 */
#include "BancoTeste.h"

#include "Erro.h"
#include "Esquema.h"
#include "IndicesListas.h"
#include "Senha.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QSqlQuery>
#include <QSqlResult>
#include <stdexcept>

#include <ibase.h>

DadosNovoBanco dadosBancoTeste(const QString& arquivo) {
    DadosNovoBanco d;
    d.arquivo = arquivo;
    d.nomeEmpresa = QStringLiteral("COMÉRCIO TESTE LTDA");
    d.nomeFantasia = QStringLiteral("LOJA TESTE");
    d.tipoEmpresa = QStringLiteral("J");
    d.documentoEmpresa = QStringLiteral("11.222.333/0001-81");
    d.localPagamento = QStringLiteral("NA LOJA");
    d.cidade = QStringLiteral("SÃO PAULO");
    d.uf = QStringLiteral("SP");
    d.nomeAdministrador = QStringLiteral("ADMINISTRADOR");
    d.loginAdministrador = QStringLiteral("ADMIN");
    d.senhaAdministrador = QStringLiteral("SENHA");
    return d;
}

void copiarBancoModelo(const QString& destino) {
    // The template's name follows the schema and the list indexes, so a change to either gets a
    // new template.
    const QByteArray assinatura =
        QCryptographicHash::hash(
            (instrucoesEsquema() + nomesIndicesListas()).join(QLatin1Char(';')).toUtf8(),
            QCryptographicHash::Sha1)
            .toHex();
    const QDir pasta(QStringLiteral(TOLVARO_TEST_TEMPLATE_DIR));
    QDir().mkpath(pasta.path());
    // The template name uses the first 12 hex digits of the SHA-1 of the joined schema statements
    // and index names.
    const QString modelo = pasta.filePath(
        QStringLiteral("modelo-%1.fdb").arg(QString::fromLatin1(assinatura.left(12))));
    {
        QLockFile trava(modelo + QStringLiteral(".lock"));
        // A lock older than 120000 ms (two minutes) is treated as stale and taken over.
        trava.setStaleLockTime(120000);
        if (!trava.lock())
            throw std::runtime_error("could not lock the template database");
        if (!QFile::exists(modelo)) {
            // The template is built under a temporary name and renamed only when complete, so no
            // process copies a half-made file. Any leftover from an interrupted build is removed
            // first.
            const QString temporario = modelo + QStringLiteral(".novo");
            QFile::remove(temporario);
            CriarBancoDados(dadosBancoTeste(temporario));
            if (!QFile::rename(temporario, modelo))
                throw std::runtime_error("could not store the template database");
        }
    }
    // QFile::copy does not overwrite an existing file, so any earlier file at the destination is
    // removed first.
    QFile::remove(destino);
    if (!QFile::copy(modelo, destino))
        throw std::runtime_error("could not copy the template database");
    // The copy is made readable and writable by the owner, whatever permissions the template has.
    QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString hashSenhaTeste(const QString& senha) {
    // Results are cached per process: a second call with "SENHA" returns the stored hash without
    // hashing again.
    static QHash<QString, QString> feitos;
    auto feito = feitos.find(senha);
    if (feito == feitos.end())
        feito = feitos.insert(senha, gerarHashSenha(senha));
    return *feito;
}

QVariant executarNoArquivo(const QString& arquivo, const QString& sql) {
    ParametrosConexao p;
    p.banco = arquivo;
    TConexao conexao(p);
    conexao.abrir();
    TQuery q(conexao);
    q.setSQL(sql);
    // The leading word chooses the path. " select 1 from rdb$database" is opened and gives 1,
    // while an INSERT is executed and gives an invalid QVariant.
    if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
        q.execSQL();
        return {};
    }
    q.open();
    const QVariant valor = q.field(0);
    q.close();
    return valor;
}

ServidorTeste servidorTeste() {
    // The environment variable, when set, takes the place of the built-in path.
    QString caminho = qEnvironmentVariable("TOLVARO_SERVIDOR_TESTE_INFO");
    if (caminho.isEmpty())
        caminho = QStringLiteral(TOLVARO_SERVIDOR_TESTE_INFO);
    QFile info(caminho);
    if (!info.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            "The private Firebird server of the tests is not running (no " + caminho.toStdString() +
            "). It is started by the CTest fixture ServidorFirebird (scripts/servidor-firebird-"
            "teste iniciar); see that test's output for why it did not start.");
    const QStringList linhas = QString::fromUtf8(info.readAll()).split(QLatin1Char('\n'));
    if (linhas.size() < 2 || linhas[0].isEmpty())
        throw std::runtime_error("Unreadable server details in " + caminho.toStdString());
    // The first line is the address and the second is SYSDBA's password; any further lines are
    // ignored.
    return {linhas[0], linhas[1]};
}

BancoTeste::BancoTeste(AcessoBanco acesso)
    : m_arquivo(m_pasta.filePath(QStringLiteral("Dados.fdb"))) {
    copiarBancoModelo(m_arquivo);
    m_parametros.banco = m_arquivo;
    // Through the server, the database text becomes the address, a colon and then the same
    // temporary file path.
    if (acesso == AcessoBanco::Servidor) {
        const ServidorTeste servidor = servidorTeste();
        m_parametros.banco = servidor.endereco + QLatin1Char(':') + m_arquivo;
        m_parametros.senha = servidor.senha;
    }
    m_dm = std::make_unique<TDmDados>(m_parametros);
    DmDados = m_dm.get();
}

BancoTeste::~BancoTeste() {
    m_dm.reset();
}

void BancoTeste::executar(const QString& sql) {
    TQuery q(m_dm->IBDataBase);
    q.setSQL(sql);
    q.execSQL();
}

QVariant BancoTeste::valor(const QString& sql) {
    TQuery q(m_dm->IBDataBase);
    q.setSQL(sql);
    q.open();
    return q.field(0);
}

QString BancoTeste::plano(const QString& sql) {
    QSqlQuery q(m_dm->IBDataBase.banco());
    if (!q.prepare(sql))
        throw std::runtime_error("could not prepare " + sql.toStdString());
    const QVariant alca = q.result()->handle();
    // The handle is read as a Firebird statement handle, and any other handle type is rejected.
    if (alca.metaType() != QMetaType::fromType<isc_stmt_handle>())
        throw std::runtime_error("no statement handle");
    isc_stmt_handle comando = *static_cast<const isc_stmt_handle*>(alca.constData());
    const char pedido[] = {isc_info_sql_get_plan};
    char resposta[16384] = {};
    ISC_STATUS_ARRAY status{};
    // In the reply, byte 0 repeats the item tag and bytes 1 and 2 give the text length, low byte
    // first. Length bytes 0x2A 0x00 mean 42 bytes of plan text starting at offset 3.
    if (isc_dsql_sql_info(status, &comando, sizeof pedido, pedido, sizeof resposta, resposta) ||
        resposta[0] != isc_info_sql_get_plan)
        throw std::runtime_error("no plan for " + sql.toStdString());
    const int tamanho = int(isc_vax_integer(resposta + 1, 2));
    return QString::fromUtf8(resposta + 3, tamanho).trimmed();
}
