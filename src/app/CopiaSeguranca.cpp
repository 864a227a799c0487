/*
 * Copies the Firebird database file to a backup file. CopiarBancoDados resolves the source path
 * from the connection text, refuses a target that is the same file, closes both shared queries and
 * then takes one of two routes. A server database is copied between ALTER DATABASE BEGIN BACKUP
 * and END BACKUP, and the copy is then freed with nbackup -F. A local one is copied with the
 * connection closed and reopened afterwards. Both routes use copiarArquivo, which writes through
 * QSaveFile, and each failure they raise is an ErroAplicacao naming the file.
 */
#include "CopiaSeguranca.h"

#include "Conexao.h"
#include "Erro.h"
#include "TDmDados.h"
#include "TQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <exception>
#include <sys/stat.h>

namespace {

// Same file on disk, also through another path or a link.
bool mesmoArquivo(const QString& a, const QString& b) {
    // Equal device and inode catch hard links and symlinks to the database; when either stat fails
    // (say the target does not exist yet), the cleaned absolute paths are compared instead.
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Marked noreturn so callers can use it as the whole body of an if.
[[noreturn]] void falhaLeitura(const QString& origem, const QString& motivo) {
    throw ErroAplicacao(QStringLiteral("Backup não realizado.\rNão foi possível ler o arquivo do "
                                       "banco de dados %1:\r%2")
                            .arg(QDir::toNativeSeparators(origem), motivo));
}

[[noreturn]] void falhaGravacao(const QString& destino, const QString& motivo) {
    throw ErroAplicacao(
        QStringLiteral("Backup não realizado.\rNão foi possível gravar o arquivo %1:\r%2")
            .arg(QDir::toNativeSeparators(destino), motivo));
}

// Writes beside the target and renames over it only once everything is on disk, so a failed
// copy never leaves a truncated backup in place of a good older one.
void copiarArquivo(const QString& origem, const QString& destino) {
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        falhaLeitura(origem, entrada.errorString());
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly))
        falhaGravacao(destino, saida.errorString());
    // The copy holds everything the database holds: nobody may read it who may not read the
    // database file itself.
    struct stat fonte {};
    // Permission bits are copied only when fstat on the source succeeds; the 0777 mask drops
    // setuid, setgid and sticky bits, so a 0640 database gives a 0640 copy.
    if (::fstat(entrada.handle(), &fonte) == 0 &&
        ::fchmod(saida.handle(), fonte.st_mode & 0777) != 0)
        falhaGravacao(destino, QString::fromLocal8Bit(std::strerror(errno)));
    constexpr qint64 kBloco = 1 << 20;
    while (!entrada.atEnd()) {
        const QByteArray bloco = entrada.read(kBloco);
        // An empty block with an error set is a read failure; an empty block without one writes
        // nothing and the loop ends on atEnd.
        if (bloco.isEmpty() && entrada.error() != QFileDevice::NoError)
            falhaLeitura(origem, entrada.errorString());
        if (saida.write(bloco) != bloco.size())
            falhaGravacao(destino, saida.errorString());
    }
    // commit renames the finished temporary file over destino; when it fails, the temporary file
    // is dropped and any older backup is left untouched.
    if (!saida.commit())
        falhaGravacao(destino, saida.errorString());
}

void executar(TConexao& conexao, const QString& sql) {
    TQuery q(conexao);
    FecharAoSair fechar(q);
    q.setSQL(sql);
    q.execSQL();
}

// A file copied while its database was under the backup lock still carries the lock in its
// header; Firebird's own tool clears it.
void liberarCopiaTravada(const QString& destino) {
    QString nbackup = QStandardPaths::findExecutable(QStringLiteral("nbackup"));
    if (nbackup.isEmpty())
        nbackup = QStandardPaths::findExecutable(
            QStringLiteral("nbackup"),
            {QStringLiteral("/usr/sbin"), QStringLiteral("/opt/firebird/bin")});
    const QString arquivo = QDir::toNativeSeparators(destino);
    if (nbackup.isEmpty())
        throw ErroAplicacao(
            QStringLiteral("A cópia foi gravada em %1, mas o utilitário nbackup do Firebird não "
                           "foi encontrado para liberá-la.\rExecute \"nbackup -F %1\" antes de "
                           "usar essa cópia.")
                .arg(arquivo));
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(nbackup, {QStringLiteral("-F"), destino});
    // No timeout: the copy is used only after nbackup ends, and a crash or nonzero exit is
    // reported with the tool's merged output.
    if (!processo.waitForFinished(-1) || processo.exitStatus() != QProcess::NormalExit ||
        processo.exitCode() != 0)
        throw ErroAplicacao(
            QStringLiteral("A cópia foi gravada em %1, mas não pôde ser liberada da trava de "
                           "backup:\r%2")
                .arg(arquivo, QString::fromLocal8Bit(processo.readAll()).trimmed()));
}

// The copy's failure is held while the connection is reopened, so the reopen is always attempted.
// If only the reopen fails, its error is raised. If both fail, one message joins the copy's text
// and then the reopen's. If only the copy failed, its error is raised after the reopen.
void copiarComConexaoFechada(TConexao& conexao, const QString& origem, const QString& destino) {
    conexao.fechar();
    std::exception_ptr falhaCopia;
    try {
        copiarArquivo(origem, destino);
    } catch (...) {
        falhaCopia = std::current_exception();
    }
    try {
        conexao.abrir();
    } catch (const ErroAplicacao& e) {
        if (!falhaCopia)
            throw;
        try {
            std::rethrow_exception(falhaCopia);
        } catch (const ErroAplicacao& c) {
            throw ErroAplicacao(c.mensagem() + QLatin1Char('\r') + e.mensagem());
        }
    }
    if (falhaCopia)
        std::rethrow_exception(falhaCopia);
}

} // namespace

// No overwrite question, since replacing an older backup of the same name is the normal case.
PedidoArquivo PedidoArquivoBackup() {
    PedidoArquivo pedido;
    pedido.titulo = QStringLiteral("Backup do Sistema Tolvaro");
    pedido.nomeInicial = QStringLiteral("Dados");
    pedido.sufixoPadrao = QStringLiteral("FDB");
    pedido.confirmarSubstituicao = false;
    return pedido;
}

void copiarSobTravaDeBackup(TConexao& conexao, const QString& origem, const QString& destino) {
    executar(conexao, QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
    std::exception_ptr falhaCopia;
    try {
        copiarArquivo(origem, destino);
    } catch (...) {
        falhaCopia = std::current_exception();
    }
    // END BACKUP runs whether or not the copy succeeded; nbackup runs only on a successful copy.
    executar(conexao, QStringLiteral("ALTER DATABASE END BACKUP"));
    if (falhaCopia)
        std::rethrow_exception(falhaCopia);
    liberarCopiaTravada(destino);
}

void CopiarBancoDados(TDmDados& dm, const QString& destino) {
    TConexao& conexao = dm.IBDataBase;
    const QString texto = conexao.textoBanco();
    const QString origem = caminhoArquivoBanco(texto);
    const QString alvo = QFileInfo(destino).absoluteFilePath();
    if (mesmoArquivo(origem, alvo))
        throw ErroAplicacao(
            QStringLiteral("O backup não pode ser gravado sobre o próprio banco de dados "
                           "(%1).\rEscolha outro arquivo.")
                .arg(QDir::toNativeSeparators(alvo)));
    // Nothing may keep a result open across the copy.
    dm.QryDados.close();
    dm.QryAux.close();
    if (ehBancoServidor(texto))
        copiarSobTravaDeBackup(conexao, origem, alvo);
    else
        copiarComConexaoFechada(conexao, origem, alvo);
}
