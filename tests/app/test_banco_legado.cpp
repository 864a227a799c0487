// Databases written by the older program: CHAR columns for flags, types and statuses, and text
// in the Windows code page. Login, the clients register and issuing work on them, and what this
// program writes back is what the older one would have written.
#include "ApoioJanelas.h"
#include "AreaDeTrabalhoRoteirizada.h"
#include "Autenticacao.h"
#include "BancoLegado.h"
#include "EmissaoCarne.h"
#include "Erro.h"
#include "MensagensRoteirizadas.h"
#include "RegrasPessoa.h"
#include "TComboFixo.h"
#include "TComboLookup.h"
#include "TFrmCadastroPessoas.h"
#include "TFrmCadastroTitulosReceber.h"
#include "TMaskEdit.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Turns a login into one comparable string, 'entrou: ' plus the login returned or else the text of
// the ErroAplicacao raised, so a test checks either outcome with one EXPECT_EQ.
QString mensagemDoLogin(TDmDados& dm, const QString& login, const QString& senha) {
    try {
        return QStringLiteral("entrou: ") + AutenticarUsuario(dm, login, senha);
    } catch (const ErroAplicacao& e) {
        return e.mensagem();
    }
}

// The sheet's XML of the spreadsheet the clients register's "Excel" hands to the desktop (the
// file is removed); empty when none was handed over.
QString folhaDoExcel() {
    RoteiroAreaDeTrabalho area;
    TFrmCadastroPessoas janela;
    mostrar(janela);
    clicar(janela, "btnExcel");
    // Exactly one handed-over file is expected; none or several gives the empty result that the
    // callers assert against.
    if (area->arquivosAbertos().size() != 1)
        return {};
    const QString arquivo = area->arquivosAbertos()[0];
    // An xlsx file is a zip archive; unzip -p writes the one member to standard output, so nothing
    // is extracted to disk.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), arquivo, QStringLiteral("xl/worksheets/sheet1.xml")});
    // Waits at most 60 seconds; if unzip is missing or fails, the output read below is empty and
    // the callers' assertion reports it.
    unzip.waitForFinished(60000);
    QFile::remove(arquivo);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

class BancoComCampoFixo : public ::testing::Test {
protected:
    // Inserts a legal-person client with a CNPJ, taking the lowest codes of the
    // 'ATIVIDADE/PROFISSÃO' and 'TIPO DE PESSOA' groups, before colunasDeTamanhoFixo runs; the
    // flags read back padded afterwards, as the first test checks.
    void SetUp() override {
        banco.executar(QStringLiteral(
            "INSERT INTO pessoa (flg_tip_mat, nom_pes, nom_fan, num_doc, cod_tab_atv, "
            "dat_nas_fun, dsc_end, dsc_bai, dsc_cid, dsc_uf, dat_cad, flg_atv, cod_tab_tip_pes, "
            "vlr_lim_cdt) SELECT 'J', 'EMPRESA CLIENTE LTDA', 'CLIENTE', '11.222.333/0001-81', "
            "MIN(a.cod_tab), '1990-01-01', 'RUA UM', 'CENTRO', 'CAMPINAS', 'SP', '2020-01-02', "
            "'S', MIN(t.cod_tab), 0 FROM tabela a, tabela t WHERE a.nom_tab = "
            "'ATIVIDADE/PROFISSÃO' AND t.nom_tab = 'TIPO DE PESSOA'"));
        colunasDeTamanhoFixo(banco);
        // The highest code is the client just inserted, which the tests open by it.
        cliente = banco.valor(QStringLiteral("SELECT MAX(cod_pes) FROM pessoa")).toLongLong();
    }
    BancoTeste banco;
    RoteiroMensagens mensagens;
    qint64 cliente = 0;
};

// The driver hands over 'S   ', and the login must still treat it as active; after 'N' is written
// it must refuse the same right password with the deactivation message.
TEST_F(BancoComCampoFixo, FlagsReadWithoutPaddingSoTheLoginRefusesAnInactiveUser) {
    {
        // What the driver hands over: the flag padded up to the column's size in bytes.
        QSqlQuery cru(banco.dm().IBDataBase.banco());
        ASSERT_TRUE(cru.exec(QStringLiteral("SELECT flg_atv FROM usuario")) && cru.next());
        ASSERT_EQ(cru.value(0).toString(), QStringLiteral("S   "));
    }
    EXPECT_EQ(mensagemDoLogin(banco.dm(), QStringLiteral("ADMIN"), QStringLiteral("SENHA")),
              QStringLiteral("entrou: ADMIN"));
    banco.executar(QStringLiteral("UPDATE usuario SET flg_atv = 'N'"));
    EXPECT_EQ(mensagemDoLogin(banco.dm(), QStringLiteral("ADMIN"), QStringLiteral("SENHA")),
              QStringLiteral("Este usuário foi desativado pelo Administrador do Sistema."));
}

// Flag 'J' shows as 'PJ' in the grid, selects the CNPJ mask and the legal-person entry of the
// combo, and comes back as the single letter 'J' after saving, with 'S' kept beside it.
TEST_F(BancoComCampoFixo, ClientsRegisterChoosesTheMaskByTheFlagAndSavesItBack) {
    TFrmCadastroPessoas janela;
    mostrar(janela);
    EXPECT_EQ(grade(janela)->valorFocado(QStringLiteral("flg_tip_mat")).toString(),
              QStringLiteral("PJ"));
    // Opens the inserted client by its code, the key the grid rows carry.
    duploCliqueNaLinha(grade(janela), cliente);
    EXPECT_EQ(controle<TMaskEdit>(janela, "edtCpfCnpj")->mascara(), MascaraCNPJ);
    EXPECT_TRUE(controle<TComboFixo>(janela, "cbbTipMat")->texto().contains(QStringLiteral("JUR")));
    digitar(controle(janela, "edtApelido"), QStringLiteral("CLIENTE NOVO"));
    clicar(janela, "btnGravar");
    // No message of any kind may appear while saving; the last one is printed if one did.
    EXPECT_TRUE(mensagens->textos().isEmpty()) << mensagens->ultima().toStdString();
    EXPECT_EQ(banco
                  .valor(QStringLiteral("SELECT nom_fan || '|' || flg_tip_mat || '|' || flg_atv "
                                        "FROM pessoa"))
                  .toString(),
              QStringLiteral("CLIENTE NOVO|J|S"));
}

// The spreadsheet's flag columns hold the flag, not the blanks the fixed width pads it with.
TEST_F(BancoComCampoFixo, SpreadsheetFlagsCarryNoPadding) {
    // Cells are matched as literal XML: each flag is an inline string in row 2, the first row
    // below the header.
    const QString folha = folhaDoExcel();
    ASSERT_FALSE(folha.isEmpty()) << mensagens->ultima().toStdString();
    // Row 2: "Tipo de Matricula" (B) and "Ativo" (G).
    EXPECT_TRUE(folha.contains(QStringLiteral(R"(<c r="B2" t="inlineStr"><is><t>J</t></is></c>)")))
        << folha.left(3000).toStdString();
    EXPECT_TRUE(folha.contains(QStringLiteral(R"(<c r="G2" t="inlineStr"><is><t>S</t></is></c>)")));
}

// An issued carnê must list its instalments with a status equal to StatusEmAberto, both when read
// from the table and in the issuing window's grid, despite the fixed-width columns.
TEST_F(BancoComCampoFixo, IssuedCarneIsListedAsOpen) {
    banco.executar(QStringLiteral("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par) "
                                  "VALUES ('CURSO', 100, 2)"));
    NovoCarne carne;
    carne.cod_pes = int(cliente);
    carne.cod_tip_car =
        banco.valor(QStringLiteral("SELECT MAX(cod_tip_car) FROM tipo_carne")).toInt();
    carne.qtd_par = 2;
    carne.vlr_tip_car = 100;
    carne.vlr_par = 50;
    carne.dat_prm_vct = QDate(2030, 1, 10);
    // The instalments are built for a total of 100 in two parts, the first due on 10 January 2030.
    const int chave = GravarCarne(
        banco.dm(), carne, GerarListaParcelas(100, 2, carne.dat_prm_vct, QDate(2029, 12, 1)));
    TQuery q(banco.dm().IBDataBase);
    q.setSQL(QStringLiteral("SELECT status FROM tituloreceber WHERE cod_car =:c"));
    q.setInteger(QStringLiteral("c"), chave);
    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("status")), StatusEmAberto);

    TFrmCadastroTitulosReceber janela;
    mostrar(janela);
    // linhaDaChave gives a negative row when the key is not in the grid.
    EXPECT_GE(linhaDaChave(grade(janela), chave), 0);
    EXPECT_EQ(grade(janela)->valorFocado(QStringLiteral("status")).toString(), StatusEmAberto);
}

// ---- Windows code page ------------------------------------------------------------------

// Default character set WIN1252 (the database converts) and NONE (the bytes are the text).
class BancoWindows : public ::testing::TestWithParam<const char*> {
protected:
    // Each test gets a fresh database of the older program, created with the parameter as its
    // default character set.
    BancoProgramaAntigo banco{QString::fromLatin1(GetParam())};
};

// After logging in, client 1 is opened and renamed; the stored bytes must be the Windows-1252
// encoding of the new name under both character sets, and text the older program writes must read
// back.
TEST_P(BancoWindows, AccentedTextReadsAndWritesBackInTheSameCodePage) {
    RoteiroMensagens mensagens;
    EXPECT_EQ(mensagemDoLogin(banco.dm(), QStringLiteral("ADMIN"), QStringLiteral("SENHA")),
              QStringLiteral("entrou: ADMIN"));
    TFrmCadastroPessoas janela;
    mostrar(janela);
    const qint64 cliente = 1;
    ASSERT_GE(linhaDaChave(grade(janela), cliente), 0);
    duploCliqueNaLinha(grade(janela), cliente);
    EXPECT_EQ(qobject_cast<QLineEdit*>(controle(janela, "edtNome"))->text(),
              QStringLiteral("MARIA CONCEIÇÃO"));
    // Found by the accented group name of its lookup.
    EXPECT_EQ(controle<TComboLookup>(janela, "cbbAtividade")->currentText(),
              QStringLiteral("0002 - AÇOUGUEIRO"));

    digitar(controle(janela, "edtNome"), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    clicar(janela, "btnGravar");
    EXPECT_TRUE(mensagens->textos().isEmpty()) << mensagens->ultima().toStdString();
    // Byte for byte what the older program writes.
    EXPECT_EQ(banco.bytesGuardados(QStringLiteral("SELECT nom_pes FROM pessoa")),
              windows1252(QStringLiteral("JOSÉ DA CONCEIÇÃO")));
    // And what the older program writes reads back here.
    banco.executarComoProgramaAntigo(windows1252(
        QStringLiteral("UPDATE pessoa SET nom_fan = 'CAFÉ SÃO JOÃO' WHERE cod_pes = 1")));
    // Read back through TQuery, the program's own path, not the raw bytes.
    TQuery q(banco.dm().IBDataBase);
    q.setSQL(QStringLiteral("SELECT nom_fan FROM pessoa"));
    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("nom_fan")), QStringLiteral("CAFÉ SÃO JOÃO"));
}

// The clients register's "Excel" gives the names as the older program stored them, accents whole.
TEST_P(BancoWindows, SpreadsheetHasTheAccentedNames) {
    RoteiroMensagens mensagens;
    const QString folha = folhaDoExcel();
    ASSERT_FALSE(folha.isEmpty()) << mensagens->ultima().toStdString();
    // Both the client's name and its city come out in the sheet with their accents.
    EXPECT_TRUE(folha.contains(QStringLiteral("<t>MARIA CONCEIÇÃO</t>")));
    EXPECT_TRUE(folha.contains(QStringLiteral("<t>GOIÂNIA</t>")));
}

// Ő has no place in Windows-1252: saving must fail with one error carrying the code-page message,
// and the stored name must stay the one from before.
TEST_P(BancoWindows, CharacterOutsideTheCodePageIsRefusedNotReplaced) {
    RoteiroMensagens mensagens;
    TFrmCadastroPessoas janela;
    mostrar(janela);
    duploCliqueNaLinha(grade(janela), 1);
    digitar(controle(janela, "edtNome"), QStringLiteral("MARIA ŐRSÉG"));
    clicar(janela, "btnGravar");
    ASSERT_EQ(mensagens->erros().size(), 1);
    EXPECT_TRUE(mensagens->erros().first().contains(MsgCaractereForaDaPaginaDeCodigo))
        << mensagens->erros().first().toStdString();
    EXPECT_EQ(banco.bytesGuardados(QStringLiteral("SELECT nom_pes FROM pessoa")),
              windows1252(QStringLiteral("MARIA CONCEIÇÃO")));
}

TEST_P(BancoWindows, CarneIsIssuedAndListedWithTheClientsName) {
    // The carnê type is written in the older program's bytes, and the one carnê type of this
    // database is the one that code 1 refers to below.
    banco.executarComoProgramaAntigo(windows1252(QStringLiteral(
        "INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par) VALUES ('MENSALIDADE "
        "AÇOUGUE', 100, 2)")));
    NovoCarne carne;
    carne.cod_pes = 1;
    carne.cod_tip_car = 1;
    carne.dsc_tip_car = QStringLiteral("MENSALIDADE AÇOUGUE");
    carne.qtd_par = 2;
    carne.vlr_tip_car = 100;
    carne.vlr_par = 50;
    carne.dat_prm_vct = QDate(2030, 1, 10);
    carne.obs = QStringLiteral("PAGÁVEL NA LOJA");
    const int chave = GravarCarne(
        banco.dm(), carne, GerarListaParcelas(100, 2, carne.dat_prm_vct, QDate(2029, 12, 1)));
    // The carnê's note is stored in the same bytes the older program would write.
    EXPECT_EQ(banco.bytesGuardados(QStringLiteral("SELECT obs FROM carne")),
              windows1252(QStringLiteral("PAGÁVEL NA LOJA")));

    TFrmCadastroTitulosReceber janela;
    mostrar(janela);
    // The issued carnê has to appear in the grid, showing the client's accented name.
    const int linha = linhaDaChave(grade(janela), chave);
    ASSERT_GE(linha, 0);
    EXPECT_EQ(grade(janela)->valorFocado(QStringLiteral("nom_pes")).toString(),
              QStringLiteral("MARIA CONCEIÇÃO"));
}

// Each character set runs as its own case, named after it, for example
// Conjuntos/BancoWindows.SpreadsheetHasTheAccentedNames/NONE.
INSTANTIATE_TEST_SUITE_P(Conjuntos, BancoWindows, ::testing::Values("WIN1252", "NONE"),
                         [](const auto& info) { return std::string(info.param); });

// Databases this program creates keep text in UTF8; rdb$character_set_name is trimmed because the
// catalogue pads it with blanks.
TEST(BancoNovo, NewDatabasesKeepTextInUtf8) {
    BancoTeste banco;
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT TRIM(rdb$character_set_name) FROM rdb$database"))
                  .toString(),
              QStringLiteral("UTF8"));
}

} // namespace
