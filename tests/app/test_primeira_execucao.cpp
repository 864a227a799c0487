// First run: the database file does not exist yet; the setup dialog creates it. Also the
// start-up's own settings and the data module's creation.
#include "ApoioJanelas.h"
#include "Autenticacao.h"
#include "CriacaoBanco.h"
#include "Inicializacao.h"
#include "MensagensRoteirizadas.h"
#include "Senha.h"
#include "TDmDados.h"
#include "TFrmConfiguracaoInicial.h"

#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Types the business and first user as an operator would.
void preencher(TFrmConfiguracaoInicial& dialogo, const QString& senha = QStringLiteral("segredo"),
               const QString& confirmacao = QStringLiteral("segredo"),
               const QString& cnpj = QStringLiteral("11222333000181")) {
    // Looks a child edit up by object name within the dialog.
    auto edit = [&](const char* nome) {
        return dialogo.findChild<QLineEdit*>(QLatin1String(nome));
    };
    teclar(edit("edtNomeEmpresa"), QStringLiteral("Comércio de Móveis Silva Ltda"));
    teclar(edit("edtNomeFantasia"), QStringLiteral("Móveis Silva"));
    // Index 0 is the choice the creation test expects to be stored as "J" with a CNPJ.
    dialogo.findChild<QComboBox*>(QStringLiteral("cbbTipoEmpresa"))->setCurrentIndex(0);
    edit("edtDocumento")->setFocus();
    // home(false) puts the cursor at the start without selecting, so the digits fill the document
    // from its first position; the stored value comes out as "11.222.333/0001-81".
    edit("edtDocumento")->home(false);
    QTest::keyClicks(edit("edtDocumento"), cnpj);
    QTest::keyClicks(edit("edtLocalPagamento"), QStringLiteral("Na loja"));
    QTest::keyClicks(edit("edtCidade"), QStringLiteral("Campinas"));
    dialogo.findChild<QComboBox*>(QStringLiteral("cbbUF"))->setCurrentText(QStringLiteral("SP"));
    QTest::keyClicks(edit("edtNomeUsuario"), QStringLiteral("Maria Silva"));
    // The login and password are typed in lower case. The creation test expects "MARIA" stored and
    // "SEGREDO" to authenticate.
    QTest::keyClicks(edit("edtLoginUsuario"), QStringLiteral("maria"));
    QTest::keyClicks(edit("edtSenhaUsuario"), senha);
    QTest::keyClicks(edit("edtConfirmaSenha"), confirmacao);
}

void criar(TFrmConfiguracaoInicial& dialogo) {
    QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("btnCriar")), Qt::LeftButton);
}

// pasta is declared before arquivo, so the temporary directory exists when the path is built. The
// "Tolvaro" subfolder does not exist yet, and everything is removed when the fixture is destroyed.
class PrimeiraExecucao : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Tolvaro/Dados.fdb"));
    RoteiroMensagens roteiro;
};

TEST_F(PrimeiraExecucao, CreatesTheDatabaseAndTheFirstUserCanLogIn) {
    TFrmConfiguracaoInicial dialogo(arquivo);
    ASSERT_TRUE(mostrarAtiva(dialogo));
    preencher(dialogo);
    // While the database is created a busy indicator is up and the event loop keeps running.
    QString indicador;
    // Every 5 ms the timer records the label of any progress dialog that is the active modal
    // widget. It can only fire if the event loop runs while criar is still inside the click, so a
    // filled indicador proves creation does not block the loop.
    QTimer observador;
    QObject::connect(&observador, &QTimer::timeout, [&] {
        if (auto* p = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()))
            indicador = p->labelText();
    });
    observador.start(5);
    criar(dialogo);
    observador.stop();
    EXPECT_EQ(indicador, QStringLiteral("Criando o banco de dados..."));
    ASSERT_TRUE(roteiro->textos().isEmpty()) << roteiro->ultima().toStdString();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    ASSERT_TRUE(QFile::exists(arquivo));

    ParametrosConexao p;
    p.banco = arquivo;
    // A fresh data module is opened on the new file to read back what the dialog wrote. Text
    // fields come back upper-cased.
    TDmDados dm(p);
    TQuery& q = dm.QryDados;
    q.setSQL(QStringLiteral("SELECT * FROM empresa"));
    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("nom_emp")),
              QStringLiteral("COMÉRCIO DE MÓVEIS SILVA LTDA"));
    EXPECT_EQ(q.asString(QStringLiteral("nom_fan")), QStringLiteral("MÓVEIS SILVA"));
    EXPECT_EQ(q.asString(QStringLiteral("num_doc")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(q.asString(QStringLiteral("flg_tip_mat")), QStringLiteral("J"));
    EXPECT_EQ(q.asString(QStringLiteral("dsc_cid")), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(q.asString(QStringLiteral("dsc_uf")), QStringLiteral("SP"));
    q.setSQL(QStringLiteral("SELECT login, senha, flg_atv FROM usuario"));
    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("login")), QStringLiteral("MARIA"));
    EXPECT_EQ(q.asString(QStringLiteral("flg_atv")), QStringLiteral("S"));
    EXPECT_TRUE(ehHashSenha(q.asString(QStringLiteral("senha"))));
    // The stored value is a hash and does not carry the upper-cased clear password inside it.
    EXPECT_FALSE(q.asString(QStringLiteral("senha")).contains(QStringLiteral("SEGREDO")));
    q.close();
    EXPECT_EQ(AutenticarUsuario(dm, QStringLiteral("MARIA"), QStringLiteral("SEGREDO")),
              QStringLiteral("MARIA"));
}

TEST_F(PrimeiraExecucao, ProblemsAreShownAndTheDialogStaysAsItWas) {
    const struct {
        const char* nome;
        const char* senha;
        const char* confirmacao;
        const char* cnpj;
        const char* mensagem;
    } casos[] = {
        {"SenhasDiferentes", "segredo", "segredx", "11222333000181",
         "As senhas digitadas não conferem."},
        {"CnpjInvalido", "segredo", "segredo", "11222333000182", "O CNPJ informado é inválido"},
    };
    // Each case gets a fresh dialog and a cleared recorder, so one case's messages cannot leak
    // into the next.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        roteiro->limpar();
        TFrmConfiguracaoInicial dialogo(arquivo);
        ASSERT_TRUE(mostrarAtiva(dialogo));
        preencher(dialogo, QString::fromUtf8(caso.senha), QString::fromUtf8(caso.confirmacao),
                  QString::fromUtf8(caso.cnpj));
        criar(dialogo);
        // Each failure shows exactly one error, keeps the dialog open, creates no file and keeps
        // the typed fields as they were.
        EXPECT_EQ(roteiro->erros(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_EQ(dialogo.findChild<QLineEdit*>(QStringLiteral("edtNomeEmpresa"))->text(),
                  QStringLiteral("COMÉRCIO DE MÓVEIS SILVA LTDA"));
    }
}

// The dialog is not shown here. Choosing the item whose data is "F" relabels the document as CPF
// and formats "11144477735" as "111.444.777-35".
TEST_F(PrimeiraExecucao, PersonRegistrationAsksForACpf) {
    TFrmConfiguracaoInicial dialogo(arquivo);
    auto* tipo = dialogo.findChild<QComboBox*>(QStringLiteral("cbbTipoEmpresa"));
    tipo->setCurrentIndex(tipo->findData(QStringLiteral("F")));
    EXPECT_EQ(dialogo.findChild<QLabel*>(QStringLiteral("lblDocumento"))->text(),
              QStringLiteral("CPF"));
    auto* documento = dialogo.findChild<QLineEdit*>(QStringLiteral("edtDocumento"));
    documento->setFocus();
    QTest::keyClicks(documento, QStringLiteral("11144477735"));
    EXPECT_EQ(dialogo.dados().tipoEmpresa, QStringLiteral("F"));
    EXPECT_EQ(dialogo.dados().documentoEmpresa, QStringLiteral("111.444.777-35"));
}

TEST_F(PrimeiraExecucao, CancelCreatesNothingAndEndsTheStartUp) {
    ParametrosConexao p;
    p.banco = arquivo;
    // The callback runs when the dialog opens modally, and executou reports whether it ran.
    AoAbrirModal<TFrmConfiguracaoInicial> cancelar([](TFrmConfiguracaoInicial* dialogo) {
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btnCancelar")),
                          Qt::LeftButton);
    });
    // Cancelling makes criarDmDados return nullptr, with no file created and no message shown.
    EXPECT_EQ(criarDmDados(p, nullptr), nullptr);
    EXPECT_TRUE(cancelar.executou());
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(roteiro->textos().isEmpty());
}

TEST_F(PrimeiraExecucao, StartUpOffersTheSetupThenOpensTheNewDatabase) {
    ParametrosConexao p;
    p.banco = arquivo;
    AoAbrirModal<TFrmConfiguracaoInicial> configurar([](TFrmConfiguracaoInicial* dialogo) {
        preencher(*dialogo);
        criar(*dialogo);
    });
    // After the dialog creates the file, the returned module is connected to exactly that path.
    const std::unique_ptr<TDmDados> dm = criarDmDados(p, nullptr);
    ASSERT_NE(dm, nullptr) << roteiro->ultima().toStdString();
    EXPECT_TRUE(configurar.executou());
    EXPECT_TRUE(dm->IBDataBase.aberta());
    EXPECT_EQ(dm->IBDataBase.textoBanco(), arquivo);

    // Next start: the file exists, no setup.
    AoAbrirModal<TFrmConfiguracaoInicial> deNovo([](TFrmConfiguracaoInicial* d) { d->reject(); });
    const std::unique_ptr<TDmDados> outro = criarDmDados(p, nullptr);
    EXPECT_NE(outro, nullptr);
    EXPECT_FALSE(deNovo.executou());
}

TEST_F(PrimeiraExecucao, UnreachableServerShowsTheConnectionErrorAndEnds) {
    ParametrosConexao p;
    // Nothing listens on port 1 of this machine.
    p.banco = QStringLiteral("127.0.0.1/1:/dados/Dados.fdb");
    AoAbrirModal<TFrmConfiguracaoInicial> configurar(
        [](TFrmConfiguracaoInicial* d) { d->reject(); });
    EXPECT_EQ(criarDmDados(p, nullptr), nullptr);
    EXPECT_FALSE(configurar.executou()) << "a server database is never created here";
    ASSERT_EQ(roteiro->erros().size(), 1);
    EXPECT_FALSE(roteiro->erros().first().trimmed().isEmpty());
}

TEST_F(PrimeiraExecucao, DamagedLocalFileShowsTheDatabaseErrorAndEnds) {
    // The folder is created first because the temporary directory starts without the "Tolvaro"
    // subfolder.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 'x' bytes make a file that exists but is no database; opening it must fail with one
    // error and no module.
    f.write(QByteArray(4096, 'x'));
    f.close();
    ParametrosConexao p;
    p.banco = arquivo;
    EXPECT_EQ(criarDmDados(p, nullptr), nullptr);
    EXPECT_EQ(roteiro->erros().size(), 1);
}

TEST(Inicializacao, TitleLocaleAndPortugueseButtons) {
    // main() of these tests ran prepararAplicacao, as the program does.
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Tolvaro"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
    // The pt_BR locale uses "." for thousands and "," for decimals, so 1234.5 becomes "1.234,50".
    // Short dates come out as two-digit day/month/year.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat),
              QStringLiteral("05/03/2024"));

    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Atenção"), QStringLiteral("?"),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    auto texto = [&](QMessageBox::StandardButton b) {
        // The '&' accelerator marks are stripped so only the visible wording is compared.
        return caixa.button(b)->text().remove(QLatin1Char('&'));
    };
    EXPECT_EQ(texto(QMessageBox::Yes), QStringLiteral("Sim"));
    EXPECT_EQ(texto(QMessageBox::No), QStringLiteral("Não"));
    EXPECT_EQ(texto(QMessageBox::Ok), QStringLiteral("OK"));
    EXPECT_EQ(texto(QMessageBox::Cancel), QStringLiteral("Cancelar"));
}

} // namespace
