/*
 * Tests the export of clients to a spreadsheet. Each test inserts rows into the test database and
 * runs the export. It then unpacks the resulting .xlsx with the external unzip tool and parses it
 * with QXmlStreamReader into a FolhaLida, so it can check captions, cell text, row order and
 * column widths. The fixture points TMPDIR at its own QTemporaryDir in SetUp and restores it in
 * TearDown, so the Tolvaro-Planilha-* folders the export creates can be counted and removed.
 * m_area and m_roteiro record the files handed to the desktop and the messages shown. The progress
 * tests arm zero-delay timers before the export, so a probe runs from inside it while the dialog
 * is up.
 */
#include "AreaDeTrabalhoRoteirizada.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "ExportacaoClientes.h"
#include "MensagensRoteirizadas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The 24 captions expected in row 1, in column order; FolhaLida::linha always reads columns 1 to
// 24 so the two lists compare one to one.
const QStringList titulos = {"Tipo de Pessoa",
                             "Tipo de Matricula",
                             "Código",
                             "Nome/Razão Social",
                             "Apelido/Nome Fantasia",
                             "CPF/CNPJ",
                             "Ativo",
                             "Profissão",
                             "Cep",
                             "Endereco",
                             "Bairro",
                             "Cidade",
                             "UF",
                             "Cep Cobrança",
                             "Endereco Cobrança",
                             "Bairro Cobrança",
                             "Cidade Cobrança",
                             "UF Cobrança",
                             "Número Conta",
                             "Agência",
                             "Banco",
                             "Titular Conta",
                             "Data Nasc./Fundação",
                             "Cliente Desde"};

// Runs unzip -p, which writes the named entry to standard output instead of to disk, so nothing
// extracted lands in the folders the tests count. Gives an empty array when the process does not
// finish within 60 seconds or exits with a non-zero code, so a missing entry and a failed run look
// the same to callers.
QByteArray lerDoZip(const QString& arquivo, const QString& entrada) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, entrada});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// The sheet as the spreadsheet application would read it: text of every cell by row and
// column (1-based), whether any cell was stored as something other than text, and the widths.
struct FolhaLida {
    // Row number to (column number to text), both 1-based; a row is present here even when it has
    // no cells.
    QMap<int, QMap<int, QString>> linhas;
    // Cleared as soon as one cell has a t attribute other than inlineStr or s; a cell with no t
    // attribute at all clears it too.
    bool soTexto = true;
    // Width per 1-based column, taken from the col elements of the sheet.
    QMap<int, double> larguras;

    // Missing row or column gives an empty string, so an absent cell and an empty one read alike
    // here; temCelula tells them apart.
    QString celula(int linha, int coluna) const { return linhas.value(linha).value(coluna); }
    bool temCelula(int linha, int coluna) const { return linhas.value(linha).contains(coluna); }
    // Always 24 entries, one per column of titulos, with empty strings for absent cells.
    QStringList linha(int numero) const {
        QStringList textos;
        for (int c = 1; c <= 24; ++c)
            textos << celula(numero, c);
        return textos;
    }
};

// Reads the leading letters of a cell reference as a base-26 number with A=1 and stops at the
// first non-letter: "D7" gives 4, "AB12" gives 1*26 + 2 = 28. Expects upper-case letters, as cell
// references use.
int colunaDaReferencia(QStringView ref) {
    int coluna = 0;
    for (QChar c : ref) {
        if (!c.isLetter())
            break;
        coluna = coluna * 26 + (c.unicode() - 'A' + 1);
    }
    return coluna;
}

// Collects every t element of the shared-strings part in document order; lerFolha indexes this
// list with the value of each cell of type s. With no such entry the data is empty and so is the
// list.
QStringList textosCompartilhados(const QString& arquivo) {
    QStringList textos;
    QXmlStreamReader xml(lerDoZip(arquivo, QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"t")
            textos << xml.readElementText();
    }
    return textos;
}

// Walks the start elements of the first worksheet and carries the current row, column and cell
// type from one element to the next. A row element sets the row, a c element sets the column and
// type, and the t (inline string) or v (value) that follows fills that cell. Shared-string values
// are looked up by index; other values are kept as raw text. Widths come from col elements, each
// of which may cover a range of columns.
FolhaLida lerFolha(const QString& arquivo) {
    const QStringList compartilhados = textosCompartilhados(arquivo);
    const QByteArray conteudo = lerDoZip(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"));
    // A non-fatal check, so parsing still runs and the test reports every problem at once.
    EXPECT_FALSE(conteudo.isEmpty()) << "planilha sem folha: " << arquivo.toStdString();
    FolhaLida folha;
    QXmlStreamReader xml(conteudo);
    int linha = 0;
    int coluna = 0;
    QString tipo;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"col") {
            // Every column from min to max gets the same width: min=2, max=4, width=10 sets
            // columns 2, 3 and 4 to 10.
            for (int c = a.value(QLatin1String("min")).toInt();
                 c <= a.value(QLatin1String("max")).toInt(); ++c)
                folha.larguras[c] = a.value(QLatin1String("width")).toDouble();
        } else if (xml.name() == u"row") {
            linha = a.value(QLatin1String("r")).toInt();
            // Indexing the map inserts an empty entry for the row, which keys() and size() then
            // count.
            folha.linhas[linha]; // a row with no cells is still a row
        } else if (xml.name() == u"c") {
            coluna = colunaDaReferencia(a.value(QLatin1String("r")));
            tipo = a.value(QLatin1String("t")).toString();
            // A cell without a t attribute has an empty type, which also counts as not text.
            if (tipo != u"inlineStr" && tipo != u"s")
                folha.soTexto = false;
        } else if (xml.name() == u"t" && tipo == u"inlineStr") {
            folha.linhas[linha][coluna] = xml.readElementText();
        } else if (xml.name() == u"v") {
            const QString v = xml.readElementText();
            // QStringList::value gives an empty string for an index out of range, so a bad
            // shared-string index yields an empty cell.
            folha.linhas[linha][coluna] = tipo == u"s" ? compartilhados.value(v.toInt()) : v;
        }
    }
    // A truncated or malformed sheet ends the loop with an error, which fails the test here.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return folha;
}

// Members are destroyed in reverse order of declaration, so m_temp goes last and deletes whatever
// the export left inside it after the other members are gone.
class ExportacaoClientes : public ::testing::Test {
protected:
    // Looks up the codes of the CLIENTE person type and the OUTRAS activity, which inserirCliente
    // writes on every row; ASSERT_GT stops the test when either lookup yields 0.
    void SetUp() override {
        // Every temporary folder of this test goes to a folder of its own, so what the export
        // leaves behind can be counted.
        ASSERT_TRUE(m_temp.isValid());
        // Kept for TearDown; qgetenv gives a null array when the variable was not set, which
        // TearDown tells apart from an empty value.
        m_tmpdirAnterior = qgetenv("TMPDIR");
        // encodeName gives the path in the local 8-bit encoding that the environment holds.
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        m_tipoCliente = m_banco
                            .valor("SELECT cod_tab FROM tabela WHERE nom_tab = 'TIPO DE PESSOA'"
                                   " AND dsc_tab = 'CLIENTE'")
                            .toInt();
        m_atividadeOutras =
            m_banco.valor("SELECT cod_tab FROM tabela WHERE dsc_tab = 'OUTRAS'").toInt();
        ASSERT_GT(m_tipoCliente, 0);
        ASSERT_GT(m_atividadeOutras, 0);
    }
    void TearDown() override {
        // Unset rather than set to empty when there was no TMPDIR before, so later tests see the
        // environment as it was.
        if (m_tmpdirAnterior.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpdirAnterior);
    }

    // Inserts an active ('S') client with matrícula type 'F', the fixture's person type and
    // activity, and a registration date of 2019-02-01. The first arg call fills %1 and %2; each
    // later call fills the lowest placeholder left: %3, %4, then %5. extras and valoresExtras must
    // each start with a comma and list the same number of columns and quoted values. The name is
    // pasted in as text, so it must hold no single quote.
    void inserirCliente(const QString& nome, const QString& extras = {},
                        const QString& valoresExtras = {}) {
        m_banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes, flg_tip_mat, flg_atv,"
                                        " cod_tab_tip_pes, cod_tab_atv, dat_cad%1)"
                                        " VALUES ('%2', 'F', 'S', %3, %4, '2019-02-01'%5)")
                             .arg(extras, nome)
                             .arg(m_tipoCliente)
                             .arg(m_atividadeOutras)
                             .arg(valoresExtras));
    }

    // Runs the export and returns the file handed to the desktop (empty when none was).
    QString exportar() {
        // The new file is the entry at index antes; value() gives an empty string when the export
        // opened none.
        const qsizetype antes = m_area->arquivosAbertos().size();
        ExportarClientesExcel();
        // A single export may hand at most one file to the desktop.
        EXPECT_LE(m_area->arquivosAbertos().size(), antes + 1);
        return m_area->arquivosAbertos().value(antes);
    }

    // Writes the sheet where a folder is in the way of the file (not even an administrator can
    // write the file there) and checks the operator is told which file failed.
    void gravarComPastaNoCaminho() {
        const QString destino = m_temp.filePath("MINHA PLANILHA.xlsx");
        // mkpath makes a directory with the file's own name, so the file cannot be created at that
        // path.
        ASSERT_TRUE(QDir().mkpath(destino));
        try {
            GravarPlanilhaClientes(destino, nullptr);
            // The call must throw, so reaching this line is itself a failure.
            ADD_FAILURE() << "deveria falhar";
        } catch (const ErroAplicacao& e) {
            // Compared in native separators, the form the operator reads in the message.
            EXPECT_TRUE(e.mensagem().startsWith("Não foi possível gravar a planilha em " +
                                                QDir::toNativeSeparators(destino)))
                << e.mensagem().toStdString();
        }
    }

    // Only directories whose names match Tolvaro-Planilha-* are counted, the folders one export
    // each creates under TMPDIR.
    QStringList pastasDeixadas() const {
        return QDir(m_temp.path()).entryList({QStringLiteral("Tolvaro-Planilha-*")}, QDir::Dirs);
    }

    QTemporaryDir m_temp;
    BancoTeste m_banco;
    RoteiroMensagens m_roteiro;
    RoteiroAreaDeTrabalho m_area; // the spreadsheet application
    QByteArray m_tmpdirAnterior;
    int m_tipoCliente = 0;
    int m_atividadeOutras = 0;
};

// Three clients are inserted out of name order, and one has every optional field filled. The sheet
// must hold the captions and then one row per client sorted by name (ANA, MARIA, ZULMIRA). Lookups
// appear as their descriptions, including the bank code 1, and dates appear as day/month/year.
TEST_F(ExportacaoClientes, TitulosTodosOsCamposEOrdemPorNome) {
    inserirCliente("ZULMIRA SOUZA");
    inserirCliente("ANA PAULA LIMA",
                   ", nom_fan, num_doc, cep, dsc_end, dsc_bai, dsc_cid, dsc_uf, cep_cob,"
                   " dsc_end_cob, dsc_bai_cob, dsc_cid_cob, dsc_uf_cob, num_cta, num_age,"
                   " cod_ban, nom_tit_cta, dat_nas_fun",
                   ", 'ANINHA', '123.456.789-09', '01.310-100', 'AV. PAULISTA, 1000',"
                   " 'BELA VISTA', 'SÃO PAULO', 'SP', '20.040-020', 'RUA DA ASSEMBLÉIA, 10',"
                   " 'CENTRO', 'RIO DE JANEIRO', 'RJ', '12345-6', '0001', 1, 'ANA PAULA LIMA',"
                   " '1980-03-15'");
    inserirCliente("MARIA DAS DORES");
    const QString codAna =
        m_banco.valor("SELECT cod_pes FROM pessoa WHERE nom_pes = 'ANA PAULA LIMA'").toString();

    const QString arquivo = exportar();
    ASSERT_FALSE(arquivo.isEmpty());
    const FolhaLida folha = lerFolha(arquivo);

    EXPECT_EQ(folha.linha(1), titulos);
    // Captions plus three clients and no trailing blank row.
    EXPECT_EQ(folha.linhas.keys(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(folha.linha(2), (QStringList{"CLIENTE",
                                           "F",
                                           codAna,
                                           "ANA PAULA LIMA",
                                           "ANINHA",
                                           "123.456.789-09",
                                           "S",
                                           "OUTRAS",
                                           "01.310-100",
                                           "AV. PAULISTA, 1000",
                                           "BELA VISTA",
                                           "SÃO PAULO",
                                           "SP",
                                           "20.040-020",
                                           "RUA DA ASSEMBLÉIA, 10",
                                           "CENTRO",
                                           "RIO DE JANEIRO",
                                           "RJ",
                                           "12345-6",
                                           "0001",
                                           "BANCO DO BRASIL S.A.",
                                           "ANA PAULA LIMA",
                                           "15/03/1980",
                                           "01/02/2019"}));
    EXPECT_EQ(folha.celula(3, 4), "MARIA DAS DORES");
    EXPECT_EQ(folha.celula(4, 4), "ZULMIRA SOUZA");
    // Covers every cell, codes and dates included: none is stored as a number.
    EXPECT_TRUE(folha.soTexto);
    // Where the file is, even when the desktop says it opened it.
    ASSERT_EQ(m_roteiro->mostradas().size(), 1);
    EXPECT_EQ(m_roteiro->mostradas().first().tipo, MensagensRoteirizadas::Tipo::Informacao);
    EXPECT_TRUE(m_roteiro->ultima().contains(QDir::toNativeSeparators(arquivo)));
}

// The first export's file opens and the second's does not; both leave their folders, and
// removerPlanilhasTemporarias removes the two.
TEST_F(ExportacaoClientes, PastasTemporariasSaoApagadasNoFim) {
    inserirCliente("ANA");
    exportar();
    m_area->abrirArquivosComSucesso(false);
    exportar();
    EXPECT_EQ(pastasDeixadas().size(), 2);
    removerPlanilhasTemporarias();
    EXPECT_TRUE(pastasDeixadas().isEmpty());
}

// Only account number and holder are given, so the bank (21) and birth date (23) must be absent
// cells, not empty text, while the registration date (24) still appears.
TEST_F(ExportacaoClientes, ClienteSemBancoESemNascimentoTemCelulasVazias) {
    inserirCliente("JOAO SEM BANCO", ", num_cta, nom_tit_cta", ", '999', 'JOAO'");
    const FolhaLida folha = lerFolha(exportar());

    ASSERT_EQ(folha.linhas.size(), 2);
    EXPECT_FALSE(folha.temCelula(2, 21)) << folha.celula(2, 21).toStdString();
    EXPECT_FALSE(folha.temCelula(2, 23)) << folha.celula(2, 23).toStdString();
    EXPECT_EQ(folha.celula(2, 19), "999");
    EXPECT_EQ(folha.celula(2, 22), "JOAO");
    EXPECT_EQ(folha.celula(2, 24), "01/02/2019");
}

// No clients: only row 1 with the captions.
TEST_F(ExportacaoClientes, TabelaVaziaDaSoOsTitulos) {
    const FolhaLida folha = lerFolha(exportar());
    EXPECT_EQ(folha.linhas.keys(), QList<int>{1});
    EXPECT_EQ(folha.linha(1), titulos);
}

// The direct inserts skip inserirCliente, leaving the person type or the activity unset; such rows
// must not reach the sheet.
TEST_F(ExportacaoClientes, ClienteSemTipoOuSemAtividadeFicaDeFora) {
    inserirCliente("COMPLETO");
    m_banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes, cod_tab_atv) VALUES"
                                    " ('SEM TIPO', %1)")
                         .arg(m_atividadeOutras));
    m_banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes, cod_tab_tip_pes) VALUES"
                                    " ('SEM ATIVIDADE', %1)")
                         .arg(m_tipoCliente));

    const FolhaLida folha = lerFolha(exportar());
    EXPECT_EQ(folha.linhas.keys(), (QList<int>{1, 2}));
    EXPECT_EQ(folha.celula(2, 4), "COMPLETO");
}

// Two exports of the same data: each gets a new folder holding only MINHA PLANILHA.xlsx, whose
// document title is MINHA PLANILHA. Both folders remain, and the shared QryAux query ends closed.
TEST_F(ExportacaoClientes, ArquivoTituloEPastaNova) {
    inserirCliente("ANA");
    const QString primeiro = exportar();
    const QString segundo = exportar();

    for (const QString& arquivo : {primeiro, segundo}) {
        const QFileInfo info(arquivo);
        EXPECT_EQ(info.fileName(), "MINHA PLANILHA.xlsx");
        EXPECT_TRUE(info.isFile()) << "o arquivo deve continuar lá para o operador";
        EXPECT_EQ(info.dir().entryList(QDir::Files), QStringList{"MINHA PLANILHA.xlsx"});
        EXPECT_TRUE(
            lerDoZip(arquivo, "docProps/core.xml").contains("<dc:title>MINHA PLANILHA</dc:title>"));
    }
    EXPECT_NE(QFileInfo(primeiro).absolutePath(), QFileInfo(segundo).absolutePath());
    EXPECT_EQ(pastasDeixadas().size(), 2);
    EXPECT_FALSE(DmDados->QryAux.isOpen());
}

// The second export adds a long name. Column 4 must more than double, while column 5, whose texts
// did not change, keeps its width.
TEST_F(ExportacaoClientes, ColunasAjustadasAoTextoMaisLongo) {
    inserirCliente("ANA");
    const FolhaLida curta = lerFolha(exportar());
    inserirCliente("MARIA APARECIDA DOS SANTOS OLIVEIRA DE SOUZA E SILVA");
    const FolhaLida longa = lerFolha(exportar());

    // One width for each of the 24 columns.
    ASSERT_EQ(curta.larguras.size(), 24);
    // "Nome/Razão Social" is the longest text of column 4 until the long name arrives.
    EXPECT_GT(longa.larguras[4], curta.larguras[4] * 2);
    EXPECT_EQ(longa.larguras[5], curta.larguras[5]);
    // Every column is at least as wide as its caption: wider captions, wider columns.
    EXPECT_LT(curta.larguras[13], curta.larguras[12]); // "UF" against "Cidade"
    EXPECT_LT(curta.larguras[12], curta.larguras[23]); // "Cidade" against "Data Nasc./Fundação"
    // Even the two-letter caption UF gives a width of at least 2.
    EXPECT_GE(curta.larguras[13], 2.0);
}

// The desktop fails to open the file: the file must still exist, and one information message must
// give its native path.
TEST_F(ExportacaoClientes, SemAplicativoParaAbrirInformaOndeFicouOArquivo) {
    inserirCliente("ANA");
    m_area->abrirArquivosComSucesso(false);
    const QString arquivo = exportar();

    ASSERT_TRUE(QFile::exists(arquivo));
    ASSERT_EQ(m_roteiro->mostradas().size(), 1);
    EXPECT_EQ(m_roteiro->mostradas().first().tipo, MensagensRoteirizadas::Tipo::Informacao);
    EXPECT_TRUE(m_roteiro->ultima().contains(QDir::toNativeSeparators(arquivo)))
        << m_roteiro->ultima().toStdString();
}

// TMPDIR names a plain file, so no folder can be created under it. The export must throw with the
// folder message and open nothing.
TEST_F(ExportacaoClientes, PastaTemporariaImpossivelNaoAbreNada) {
    QFile arquivoComum(m_temp.filePath("nao-e-pasta"));
    ASSERT_TRUE(arquivoComum.open(QIODevice::WriteOnly));
    arquivoComum.close();
    qputenv("TMPDIR", QFile::encodeName(arquivoComum.fileName()));

    try {
        ExportarClientesExcel();
        ADD_FAILURE() << "deveria falhar";
    } catch (const ErroAplicacao& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Não foi possível criar uma pasta temporária"))
            << e.mensagem().toStdString();
    }
    EXPECT_TRUE(m_area->arquivosAbertos().isEmpty());
}

// After the write fails, QryAux is closed and runs a new query at once; the count of 1 is the
// single client inserted here.
TEST_F(ExportacaoClientes, ArquivoQueNaoPodeSerGravadoFalhaSemDeixarNada) {
    inserirCliente("ANA");
    gravarComPastaNoCaminho();
    EXPECT_FALSE(DmDados->QryAux.isOpen());
    // The shared query is usable again at once.
    DmDados->QryAux.setSQL("SELECT COUNT(*) FROM pessoa");
    DmDados->QryAux.open();
    EXPECT_EQ(DmDados->QryAux.field(0).toInt(), 1);
    DmDados->QryAux.close();
}

// One statement instead of thousands. ": i" keeps the block's variable apart from the query's own
// named parameters (":name" with no blank), which the statement does not use.
void inserirMuitosClientes(BancoTeste& banco, int quantidade, int tipo, int atividade) {
    // Names are 'CLIENTE ' plus the counter padded to five digits, from 00000 up to quantidade-1,
    // so name order equals insertion order. With LimiteProgressoPlanilha+1 clients the last one is
    // number LimiteProgressoPlanilha, which the tests read in row LimiteProgressoPlanilha+2.
    banco.executar(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN"
                                  " WHILE (i < %1) DO BEGIN"
                                  " INSERT INTO pessoa (nom_pes, flg_tip_mat, flg_atv,"
                                  " cod_tab_tip_pes, cod_tab_atv, dat_cad)"
                                  " VALUES ('CLIENTE ' || LPAD(: i, 5, '0'), 'F', 'S', %2, %3,"
                                  " CURRENT_DATE);"
                                  " i = i + 1; END END")
                       .arg(quantidade)
                       .arg(tipo)
                       .arg(atividade));
}

// First visible progress dialog among the top-level widgets, or null; a dialog that still exists
// but is hidden counts as gone.
QProgressDialog* progressoVisivel() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible())
            return p;
    }
    return nullptr;
}

// One client over the limit. The single-shot timer can fire only while events are processed, and
// the check right after exportar needs that to happen inside the export, while its dialog is up.
TEST_F(ExportacaoClientes, MuitosClientesMostramProgresso) {
    inserirMuitosClientes(m_banco, LimiteProgressoPlanilha + 1, m_tipoCliente, m_atividadeOutras);
    std::optional<QString> textoVisto;
    QTimer::singleShot(0, [&] {
        if (QProgressDialog* p = progressoVisivel())
            textoVisto = p->labelText();
    });

    const QString arquivo = exportar();

    ASSERT_TRUE(textoVisto.has_value()) << "o progresso não apareceu";
    EXPECT_EQ(*textoVisto, "Exportando os clientes para a planilha...");
    // The dialog must be hidden by the time the export returns.
    EXPECT_EQ(progressoVisivel(), nullptr);
    const FolhaLida folha = lerFolha(arquivo);
    // Captions plus LimiteProgressoPlanilha+1 clients.
    EXPECT_EQ(folha.linhas.size(), LimiteProgressoPlanilha + 2);
    EXPECT_EQ(folha.celula(LimiteProgressoPlanilha + 2, 4), "CLIENTE 02000");
}

TEST_F(ExportacaoClientes, PoucosClientesNaoMostramProgresso) {
    // Exactly the limit is not enough to show the dialog.
    inserirMuitosClientes(m_banco, LimiteProgressoPlanilha, m_tipoCliente, m_atividadeOutras);
    bool viu = false;
    QTimer::singleShot(0, [&] { viu = progressoVisivel() != nullptr; });
    const QString arquivo = exportar();
    QApplication::processEvents(); // lets the probe run if the export never did
    EXPECT_FALSE(viu);
    // Captions plus LimiteProgressoPlanilha clients.
    EXPECT_EQ(lerFolha(arquivo).linhas.size(), LimiteProgressoPlanilha + 1);
}

// Cancelling at the first chance: nothing is opened, no message is shown, no folder is left and
// QryAux is closed.
TEST_F(ExportacaoClientes, CancelarNoProgressoNaoDeixaArquivo) {
    inserirMuitosClientes(m_banco, LimiteProgressoPlanilha + 1, m_tipoCliente, m_atividadeOutras);
    bool cancelou = false;
    QTimer::singleShot(0, [&] {
        if (QProgressDialog* p = progressoVisivel()) {
            p->cancel();
            cancelou = true;
        }
    });

    EXPECT_TRUE(exportar().isEmpty());
    EXPECT_TRUE(cancelou);
    EXPECT_TRUE(m_roteiro->textos().isEmpty());
    EXPECT_TRUE(pastasDeixadas().isEmpty());
    EXPECT_FALSE(DmDados->QryAux.isOpen());
}

// The operator cancels while the rows are still being read, or once they all are and the file
// is being packed: either way nothing is left in the folder (not even the writer's temporary
// files), and the next export runs whole.
TEST_F(ExportacaoClientes, CancelarNoMeioOuAoGravarNaoDeixaNada) {
    // Both cases share these clients; the export at the end shows that two cancelled writes left
    // the data and the export usable.
    inserirMuitosClientes(m_banco, LimiteProgressoPlanilha + 1, m_tipoCliente, m_atividadeOutras);
    // cancelarAgora is asked on each timer tick while a dialog is visible and returns true at the
    // moment to cancel; the first case does so once the progress value reaches 1000.
    struct Caso {
        const char* quando;
        std::function<bool(const QProgressDialog&, const QString& destino)> cancelarAgora;
    };
    const Caso casos[] = {
        {"no meio das linhas",
         [](const QProgressDialog& p, const QString&) { return p.value() >= 1000; }},
        // Once the file has begun (the writer creates it when it packs the sheet), so that what
        // it wrote has to go.
        {"ao gravar",
         [](const QProgressDialog& p, const QString& destino) {
             // Earlier ticks, before the dialog shows the writing label, answer not yet.
             if (p.labelText() != "Gravando a planilha...")
                 return false;
             QElapsedTimer espera;
             espera.start();
             // Blocks this thread, polling every millisecond for up to 60 seconds, until the
             // writer's own thread has created the file; returns whether it appeared.
             while (!QFile::exists(destino) && espera.elapsed() < 60000)
                 QThread::msleep(1);
             return QFile::exists(destino);
         }},
    };
    for (const Caso& caso : casos) {
        // Labels any failure below with the case's name.
        SCOPED_TRACE(caso.quando);
        // A fresh folder per case, so what each cancelled write leaves is counted on its own.
        QTemporaryDir pasta;
        const QString destino = pasta.filePath("MINHA PLANILHA.xlsx");
        QString textoAoCancelar;
        // A zero-interval timer fires on each pass of the event loop during the write.
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QProgressDialog* p = progressoVisivel();
            // textoAoCancelar doubles as a once-only flag: after the first cancel, later ticks do
            // nothing.
            if (p && textoAoCancelar.isEmpty() && caso.cancelarAgora(*p, destino)) {
                textoAoCancelar = p->labelText();
                p->cancel();
            }
        });
        vigia.start(0);

        // A cancelled write returns false instead of throwing.
        EXPECT_FALSE(GravarPlanilhaClientes(destino, nullptr));
        vigia.stop();

        EXPECT_FALSE(textoAoCancelar.isEmpty()) << "o progresso não chegou a esse ponto";
        const QStringList deixados =
            QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_TRUE(deixados.isEmpty()) << deixados.join(", ").toStdString();
        EXPECT_EQ(progressoVisivel(), nullptr);
        EXPECT_FALSE(DmDados->QryAux.isOpen());
    }
    // The next export is whole: captions plus LimiteProgressoPlanilha+1 rows.
    EXPECT_EQ(lerFolha(exportar()).linhas.size(), LimiteProgressoPlanilha + 2);
}

// A signal ends the program with the cleanup of the temporary folders and nothing else: one
// that comes while the file is being written leaves no folder behind either.
TEST_F(ExportacaoClientes, LimpezaNoMeioDaGravacaoNaoDeixaPasta) {
    inserirMuitosClientes(m_banco, LimiteProgressoPlanilha + 1, m_tipoCliente, m_atividadeOutras);
    bool limpou = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // Waits until the dialog is visible and exactly one export folder exists, then runs the
        // cleanup once while the file is being written.
        if (!limpou && progressoVisivel() && pastasDeixadas().size() == 1) {
            removerPlanilhasTemporarias(); // what the program runs on a signal
            limpou = true;
        }
    });
    vigia.start(0);
    // Either outcome of the export is accepted; only the absence of folders afterwards is checked.
    try {
        ExportarClientesExcel();
    } catch (const ErroAplicacao&) {
        // The file went away under the writer.
    }
    vigia.stop();
    EXPECT_TRUE(limpou) << "o progresso não apareceu";
    EXPECT_TRUE(pastasDeixadas().isEmpty()) << pastasDeixadas().join(", ").toStdString();
}

// The file is written by a thread of its own; its failure still reaches the operator as the
// error of the export, with many rows still to read, and no progress dialog is left behind.
TEST_F(ExportacaoClientes, FalhaAoGravarComMuitasLinhasChegaAoOperador) {
    // The same blocked path as before, now with enough rows for the progress dialog and the
    // writing thread.
    inserirMuitosClientes(m_banco, LimiteProgressoPlanilha + 1, m_tipoCliente, m_atividadeOutras);
    gravarComPastaNoCaminho();
    EXPECT_EQ(progressoVisivel(), nullptr);
    // Only files are listed, since the blocking folder itself stays.
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(DmDados->QryAux.isOpen());
}

} // namespace
