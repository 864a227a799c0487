// "Cópia de Segurança": the save dialog, the copy itself and what the operator is told.
#include "ApoioJanelas.h"
#include "AreaDeTrabalhoRoteirizada.h"
#include "BancoTeste.h"
#include "CopiaSeguranca.h"
#include "Erro.h"
#include "MensagensRoteirizadas.h"
#include "TFrmPrincipal.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens a file as a database of its own and counts a table's rows.
int contarLinhas(const QString& arquivo, const QString& tabela) {
    // A separate connection to `arquivo`, so a backup file is read as a database in its own right
    // and not through the program's own connection.
    ParametrosConexao p;
    p.banco = arquivo;
    TConexao conexao(p);
    conexao.abrir();
    TQuery q(conexao);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
    q.open();
    return q.field(0).toInt();
}

class CopiaSeguranca : public ::testing::Test {
protected:
    // Two rows in pessoa give every copy a known count; an empty callable is passed to
    // definirEncerramento before any menu action runs.
    void SetUp() override {
        banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes) VALUES ('CLIENTE UM')"));
        banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes) VALUES ('CLIENTE DOIS')"));
        principal.definirEncerramento([] {});
    }
    QString alvo(const QString& nome) const { return destinos.filePath(nome); }
    // "Cópia de Segurança", the save dialog answered with `escolhido` ("" cancels).
    void backupPeloMenu(const QString& escolhido) {
        // The answer must be queued before the trigger, because the save dialog is asked for from
        // inside the menu handler.
        area->responderArquivo(escolhido);
        principal.findChild<QAction*>(QStringLiteral("CpiadeSegurana1"))->trigger();
        // ASSERT_FALSE returns from this helper only; the caller's later expectations still run.
        ASSERT_FALSE(area->pedidosArquivo().isEmpty());
        EXPECT_EQ(area->pedidosArquivo().last().titulo,
                  QStringLiteral("Backup do Sistema Tolvaro"));
    }

    BancoTeste banco;
    QTemporaryDir destinos;
    RoteiroMensagens roteiro;
    RoteiroAreaDeTrabalho area;
    TFrmPrincipal principal;
};

TEST_F(CopiaSeguranca, CopyOpensAsADatabaseWithTheSameRows) {
    const QString destino = alvo(QStringLiteral("Copia.FDB"));
    backupPeloMenu(destino);

    EXPECT_EQ(roteiro->textos(),
              QStringList{QStringLiteral("Backup realizado com sucesso em ") + destino});
    // The success message is shown as Informacao, not as an error.
    EXPECT_EQ(roteiro->mostradas().first().tipo, MensagensRoteirizadas::Tipo::Informacao);
    EXPECT_TRUE(banco.dm().IBDataBase.aberta());
    // The program's own connection works as before.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM pessoa")).toInt(), 2);

    // Rows written after the copy stay out of it.
    banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes) VALUES ('CLIENTE TRÊS')"));
    // Two rows, not three: the row inserted after the copy is absent from it, so the copy is a
    // snapshot taken at that moment.
    EXPECT_EQ(contarLinhas(destino, QStringLiteral("pessoa")), 2);
    // The empresa table is copied as well, with its single row from the test database.
    EXPECT_EQ(contarLinhas(destino, QStringLiteral("empresa")), 1);
}

TEST_F(CopiaSeguranca, ExistingTargetIsReplacedWithoutAsking) {
    const QString destino = alvo(QStringLiteral("Dados.FDB"));
    {
        QFile antigo(destino);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        // A 100-byte file of 'x' stands for an older file at the target; after the backup its size
        // equals the database file's size, so it was replaced and no confirmation was asked.
        antigo.write(QByteArray(100, 'x'));
    }
    backupPeloMenu(destino);
    EXPECT_EQ(roteiro->textos(),
              QStringList{QStringLiteral("Backup realizado com sucesso em ") + destino});
    EXPECT_EQ(QFileInfo(destino).size(), QFileInfo(banco.arquivo()).size());
    EXPECT_EQ(contarLinhas(destino, QStringLiteral("pessoa")), 2);
}

TEST_F(CopiaSeguranca, CancelDoesNothing) {
    // An empty answer means the dialog was cancelled.
    backupPeloMenu(QString());
    EXPECT_TRUE(roteiro->textos().isEmpty());
    EXPECT_TRUE(banco.dm().IBDataBase.aberta());
    // Nothing at all is written to the destination folder on cancel.
    EXPECT_TRUE(QDir(destinos.path()).isEmpty());
}

TEST_F(CopiaSeguranca, UnwritableTargetIsReportedByNameAndTheConnectionReopens) {
    // The subfolder does not exist, so the copy cannot be created there.
    const QString destino = alvo(QStringLiteral("nao-existe/Dados.FDB"));
    backupPeloMenu(destino);
    ASSERT_EQ(roteiro->erros().size(), 1);
    EXPECT_TRUE(roteiro->erros().first().contains(destino)) << roteiro->ultima().toStdString();
    // The error is the only message shown: there is no success message after it.
    EXPECT_EQ(roteiro->textos().size(), 1) << "no success message";
    EXPECT_TRUE(banco.dm().IBDataBase.aberta());
    // The connection is open again and still returns the two rows, so a failed copy leaves the
    // program working.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM pessoa")).toInt(), 2);
}

TEST_F(CopiaSeguranca, FailedCopyKeepsAnOlderBackupIntact) {
    const QString destino = alvo(QStringLiteral("Dados.FDB"));
    backupPeloMenu(destino);
    // The bytes of a good backup, kept to compare with after the failing attempt.
    const QByteArray bom = [&] {
        QFile f(destino);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // A database text whose file cannot be read here.
    ParametrosConexao p = banco.dm().IBDataBase.parametros();
    // A second TDmDados built from the same parameters; with its file renamed away, copying from
    // it must throw ErroAplicacao.
    TDmDados outro(p);
    QFile::rename(banco.arquivo(), banco.arquivo() + QStringLiteral(".movido"));
    EXPECT_THROW(CopiarBancoDados(outro, destino), ErroAplicacao);
    // The file is renamed back so the fixture's database is whole again for the checks below and
    // for teardown.
    QFile::rename(banco.arquivo() + QStringLiteral(".movido"), banco.arquivo());
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failed copy left the earlier backup byte for byte as it was.
    EXPECT_EQ(f.readAll(), bom);
}

TEST_F(CopiaSeguranca, TheDatabaseFileItselfIsRefused) {
    const QByteArray antes = [&] {
        QFile f(banco.arquivo());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Picking the database file itself as the target gives one error naming that path, and the
    // connection keeps its data.
    backupPeloMenu(banco.arquivo());
    ASSERT_EQ(roteiro->erros().size(), 1);
    EXPECT_TRUE(roteiro->erros().first().contains(banco.arquivo()));
    EXPECT_TRUE(banco.dm().IBDataBase.aberta());
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM pessoa")).toInt(), 2);

    // Also through another spelling of the same path.
    roteiro->limpar();
    // The same check with a "./" component in the path, so the refusal must not rely on comparing
    // path strings as typed.
    backupPeloMenu(banco.pasta() + QStringLiteral("/./Dados.fdb"));
    EXPECT_EQ(roteiro->erros().size(), 1);
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM pessoa")).toInt(), 2);
}

// The copy is as private as the database file: never readable by more people than it.
TEST_F(CopiaSeguranca, CopyKeepsTheDatabaseFilePermissions) {
    // Two permission sets: owner read and write only, then the same plus group read.
    for (const QFileDevice::Permissions permissoes :
         {QFileDevice::ReadOwner | QFileDevice::WriteOwner,
          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup}) {
        ASSERT_TRUE(QFile::setPermissions(banco.arquivo(), permissoes));
        const QString destino = alvo(QStringLiteral("Permissoes.FDB"));
        backupPeloMenu(destino);
        // 0x7077 keeps the owner (0x7000), group (0x0070) and other (0x0007) bits and drops Qt's
        // current-user bits (0x0700), which depend on who runs the test; for example
        // ReadOwner|WriteOwner|ReadGroup is 0x6040 and must come out unchanged. The second pass
        // writes over the first copy, so the permissions of a replaced file are checked too.
        EXPECT_EQ(QFile::permissions(destino) & 0x7077, permissoes & 0x7077);
    }
}

TEST_F(CopiaSeguranca, ServerDatabaseIsCopiedUnderTheBackupLock) {
    // The lock is taken through a connection that stays open, as with a server; an embedded
    // connection to the same file takes the same lock.
    const QString destino = alvo(QStringLiteral("Servidor.FDB"));
    // Called directly with the fixture's open connection, the source file and the target.
    copiarSobTravaDeBackup(banco.dm().IBDataBase, banco.arquivo(), destino);
    EXPECT_TRUE(banco.dm().IBDataBase.aberta());
    // The lock was ended: the database takes writes as usual and has no delta file left.
    banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes) VALUES ('CLIENTE TRÊS')"));
    // In Firebird, mon$backup_state 0 means the database is in normal mode, not locked for backup
    // or merging a delta.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT mon$backup_state FROM mon$database")).toInt(), 0);
    EXPECT_EQ(contarLinhas(destino, QStringLiteral("pessoa")), 2);
}

TEST_F(CopiaSeguranca, LockIsEndedWhenTheCopyFails) {
    // A missing folder makes the copy itself fail; the ErroAplicacao must reach the caller rather
    // than being swallowed.
    EXPECT_THROW(copiarSobTravaDeBackup(banco.dm().IBDataBase, banco.arquivo(),
                                        alvo(QStringLiteral("nao-existe/x.fdb"))),
                 ErroAplicacao);
    // Even after that failure the backup state is back to normal.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT mon$backup_state FROM mon$database")).toInt(), 0);
}

TEST(DialogoBackup, TitleSuffixInitialNameNoFilterNoOverwritePrompt) {
    QTemporaryDir pasta;
    const std::unique_ptr<QFileDialog> dialogo =
        criarDialogoArquivo(PedidoArquivoBackup(), QFileDialog::AcceptSave, nullptr);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Backup do Sistema Tolvaro"));
    EXPECT_EQ(dialogo->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialogo->defaultSuffix(), QStringLiteral("FDB"));
    // Overwrite confirmation is off, matching ExistingTargetIsReplacedWithoutAsking.
    EXPECT_TRUE(dialogo->testOption(QFileDialog::DontConfirmOverwrite));
    // Either no filter or only Qt's default, compared through QFileDialog::tr so the check holds
    // in any translation.
    EXPECT_TRUE(dialogo->nameFilters().isEmpty() ||
                dialogo->nameFilters() == QStringList{QFileDialog::tr("All Files (*)")});

    dialogo->setDirectory(pasta.path());
    // "fileNameEdit" is the object name of the name field in Qt's own (non-native) dialog; a null
    // pointer means that widget is not there.
    auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QStringLiteral("Dados"));
    // A name typed without extension gets FDB, in the chosen folder.
    dialogo->open();
    nome->setText(QStringLiteral("Copia"));
    // accept is a slot, so it is invoked by name; the default suffix is applied on accept, making
    // "Copia" into "Copia.FDB".
    QMetaObject::invokeMethod(dialogo.get(), "accept");
    EXPECT_EQ(dialogo->selectedFiles(), QStringList{pasta.filePath(QStringLiteral("Copia.FDB"))});
}

} // namespace
