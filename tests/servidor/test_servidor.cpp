// A database shared by several desks through a Firebird server ("host/port:/path"), on the
// private server of the test run.
#include "BancoTeste.h"
#include "CopiaSeguranca.h"
#include "EmissorConcorrente.h"
#include "MensagensRoteirizadas.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>

namespace {

TEST(Servidor, LoopbackTextWithPortReachesTheServer) {
    BancoTeste banco(AcessoBanco::Servidor);
    const QString texto = banco.dm().IBDataBase.textoBanco();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("127.0.0.1/")));
    EXPECT_TRUE(ehBancoServidor(texto));
    EXPECT_EQ(caminhoArquivoBanco(texto), banco.arquivo());
    // The attachment is a network one, not the embedded engine.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT TRIM(mon$remote_protocol) FROM mon$attachments "
                                         "WHERE mon$attachment_id = CURRENT_CONNECTION"))
                  .toString(),
              QStringLiteral("TCPv4"));
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT nom_emp FROM empresa")).toString(),
              QStringLiteral("COMÉRCIO TESTE LTDA"));
}

TEST(Servidor, BackupCopyOfAServerDatabaseOpensAsAnOrdinaryDatabase) {
    BancoTeste banco(AcessoBanco::Servidor);
    banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes) VALUES ('JOSÉ DA SILVA')"));
    // Another desk stays connected during the copy.
    TDmDados outraMesa(banco.parametros());
    QTemporaryDir destino;
    const QString copia = destino.filePath(QStringLiteral("Copia.FDB"));
    CopiarBancoDados(banco.dm(), copia);

    EXPECT_TRUE(banco.dm().IBDataBase.aberta());
    banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes) VALUES ('DEPOIS DA CÓPIA')"));
    ParametrosConexao p;
    p.banco = copia;
    TConexao conexao(p);
    conexao.abrir();
    TQuery q(conexao);
    q.setSQL(QStringLiteral("SELECT nom_pes FROM pessoa"));
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.asString(QStringLiteral("nom_pes")), QStringLiteral("JOSÉ DA SILVA"));
    q.next();
    EXPECT_TRUE(q.eof());
}

// Desks issuing carnês at the same moment never get the same key and never lose an instalment.
TEST(Servidor, TwoProcessesIssuingAtOnceNeverCollide) {
    BancoTeste banco(AcessoBanco::Servidor);
    banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes, flg_atv) VALUES ('ANA', 'S')"));
    banco.executar(QStringLiteral("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par) "
                                  "VALUES ('MENSALIDADE', 100, 3)"));
    constexpr int kPorProcesso = 150;
    constexpr int kProcessos = 2;
    QProcess mesas[kProcessos];
    for (QProcess& mesa : mesas)
        mesa.start(QCoreApplication::applicationFilePath(),
                   argumentosEmissor(banco.parametros(), kPorProcesso));
    QList<int> chaves;
    for (QProcess& mesa : mesas) {
        ASSERT_TRUE(mesa.waitForFinished(100000));
        EXPECT_EQ(mesa.exitCode(), 0) << mesa.readAllStandardError().toStdString();
        for (const QByteArray& linha : mesa.readAllStandardOutput().split('\n'))
            if (!linha.isEmpty())
                chaves << linha.toInt();
    }
    const int colisoes = int(chaves.size() - QSet<int>(chaves.begin(), chaves.end()).size());
    std::cout << "carnês emitidos por " << kProcessos << " processos: " << chaves.size()
              << ", colisões: " << colisoes << std::endl;
    EXPECT_EQ(chaves.size(), kProcessos * kPorProcesso);
    EXPECT_EQ(colisoes, 0);
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM carne")).toInt(),
              kProcessos * kPorProcesso);
    // Every carnê has its three instalments, no more.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM carne c WHERE (SELECT COUNT(*) "
                                         "FROM tituloreceber t WHERE t.cod_car = c.cod_car) <> 3"))
                  .toInt(),
              0);
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM tituloreceber")).toInt(),
              3 * kProcessos * kPorProcesso);
}

} // namespace
