/*
 * Tests PlanilhaXlsx by reading back the files it writes through the external unzip tool: -t
 * checks the archive, -Z1 lists its parts and -p pulls one part out. lerFolha turns the sheet's
 * XML into row numbers, cell references and displayed text, column widths and the dimension range,
 * with textoExibido undoing the _xHHHH_ codes. Each test uses the writer in the same order. It
 * constructs it with path, title, sheet name and column count, then calls novaLinha before each
 * row's escrever calls, then fechar. The fixture gives each test a fresh temporary folder for its
 * file.
 */
#include "Erro.h"
#include "PlanilhaXlsx.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct Saida {
    // Stays -1 with empty text when unzip does not finish within 60 seconds, including when it
    // never starts.
    int codigo = -1;
    QByteArray texto;
};

Saida unzip(const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral("unzip"), argumentos);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), p.readAllStandardOutput()};
}

// unzip takes the name as a pattern, where "[" opens a set of characters.
QByteArray parte(const QString& arquivo, QString nome) {
    // The set [[] matches only a literal [, so [Content_Types].xml is found by its own name.
    return unzip({QStringLiteral("-p"), arquivo, nome.replace(u'[', QStringLiteral("[[]"))}).texto;
}

// What the spreadsheet application shows for a cell's stored text: "_xHHHH_" is the character
// HHHH (the format's way of holding what XML cannot).
QString textoExibido(QString texto) {
    // Replaces each _xHHHH_ with its UTF-16 unit and copies the text between matches unchanged.
    // _x0041_ becomes A, while _x00G1_ or _x004_ do not match and stay as written.
    static const QRegularExpression codigo(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString exibido;
    qsizetype de = 0;
    for (auto it = codigo.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        exibido += texto.mid(de, m.capturedStart() - de);
        exibido += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        de = m.capturedEnd();
    }
    return exibido + texto.mid(de);
}

struct Celula {
    QString referencia;
    QString texto;
    bool preserva = false;
};

struct FolhaLida {
    QList<int> linhas;
    QList<Celula> celulas;
    QList<double> larguras;
    QString dimensao;
    QString erro;
};

// Collects, in document order, the row numbers, each cell's reference and decoded text, the column
// widths and the dimension range. A t element fills the cell opened just before it, so a cell
// without t keeps empty text. Any XML error stops the loop and is kept in erro.
FolhaLida lerFolha(const QString& arquivo) {
    FolhaLida folha;
    QXmlStreamReader xml(parte(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"row") {
            folha.linhas << a.value(QLatin1String("r")).toInt();
        } else if (xml.name() == u"c") {
            folha.celulas << Celula{a.value(QLatin1String("r")).toString(), {}, false};
        } else if (xml.name() == u"t") {
            // xml:space=preserve keeps leading and trailing blanks. The test expects it only on
            // the text that has such blanks.
            folha.celulas.last().preserva = a.value(QLatin1String("xml:space")) == u"preserve";
            folha.celulas.last().texto = textoExibido(xml.readElementText());
        } else if (xml.name() == u"col") {
            folha.larguras << a.value(QLatin1String("width")).toDouble();
        } else if (xml.name() == u"dimension") {
            folha.dimensao = a.value(QLatin1String("ref")).toString();
        }
    }
    if (xml.hasError())
        folha.erro = xml.errorString();
    return folha;
}

class PlanilhaXlsxTeste : public ::testing::Test {
protected:
    QString caminho(const char* nome = "teste.xlsx") const { return m_pasta.filePath(nome); }

    // unzip checks every part's CRC and sizes against what it decompresses.
    void verificarPacote(const QString& arquivo) {
        // The part names must come in exactly this order, one per line from -Z1. Each part must
        // then parse as XML to the end without error.
        const Saida teste = unzip({QStringLiteral("-t"), arquivo});
        EXPECT_EQ(teste.codigo, 0) << teste.texto.toStdString();
        const Saida lista = unzip({QStringLiteral("-Z1"), arquivo});
        const QStringList nomes = QString::fromUtf8(lista.texto).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(nomes,
                  (QStringList{"[Content_Types].xml", "_rels/.rels", "docProps/app.xml",
                               "xl/_rels/workbook.xml.rels", "xl/styles.xml", "docProps/core.xml",
                               "xl/workbook.xml", "xl/worksheets/sheet1.xml"}));
        for (const QString& nome : nomes) {
            QXmlStreamReader xml(parte(arquivo, nome));
            while (!xml.atEnd())
                xml.readNext();
            EXPECT_FALSE(xml.hasError())
                << nome.toStdString() << ": " << xml.errorString().toStdString();
        }
    }

    QTemporaryDir m_pasta;
};

TEST_F(PlanilhaXlsxTeste, TextosDeTodoTipoVoltamComoForamEscritos) {
    struct Caso {
        const char* descricao;
        QString texto;
        QString exibido; // when the spreadsheet shows something else
        bool preserva;
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Every text, controls and noncharacters included, must read back as written once codes are
    // decoded. So anything XML 1.0 cannot hold, and literal text shaped like a code, must be
    // stored encoded. Only the unpaired surrogate comes back as U+FFFD.
    const Caso casos[] = {
        {"acentos", QStringLiteral("JOSÉ DA CONCEIÇÃO, SÃO PAULO"), {}, false},
        {"marcação", QStringLiteral("R&D <b>\"x\" 'y' </b>& &amp;"), {}, false},
        {"brancos nas pontas", QStringLiteral("  RUA A  "), {}, true},
        {"tabulação e linhas", QStringLiteral("A\tB\nC\r\nD"), {}, false},
        {"controle", QString(QChar(1)) + QStringLiteral("X") + QChar(0x1F), {}, false},
        {"parece código", QStringLiteral("_x0041_ e _x00e9_"), {}, false},
        {"sublinhados comuns", QStringLiteral("_A_ _x00G1_ _x004_"), {}, false},
        {"fora do plano básico", emoji + QStringLiteral(" OK"), {}, false},
        {"surrogate solto", QString(QChar(0xD800)) + QStringLiteral("Z"),
         QString(QChar(0xFFFD)) + QStringLiteral("Z"), false},
        {"não-caractere", QString(QChar(0xFFFE)), {}, false},
    };
    const QString arquivo = caminho();
    {
        // The title and sheet name carry & and <, which must come out escaped in core.xml and
        // workbook.xml.
        PlanilhaXlsx planilha(arquivo, QStringLiteral("TÍTULO & CIA"), QStringLiteral("Folha <1>"),
                              1);
        for (const Caso& caso : casos) {
            planilha.novaLinha();
            planilha.escrever(caso.texto);
        }
        // fechar and the destructor both run inside this block, before the archive is read.
        planilha.fechar();
    }
    verificarPacote(arquivo);
    const FolhaLida folha = lerFolha(arquivo);
    ASSERT_TRUE(folha.erro.isEmpty()) << folha.erro.toStdString();
    ASSERT_EQ(folha.celulas.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].descricao);
        const Celula& c = folha.celulas[qsizetype(i)];
        // There is one cell per row in column A, so case i sits in A(i+1).
        EXPECT_EQ(c.referencia, QStringLiteral("A%1").arg(i + 1));
        EXPECT_EQ(c.texto, casos[i].exibido.isNull() ? casos[i].texto : casos[i].exibido);
        EXPECT_EQ(c.preserva, casos[i].preserva);
    }
    EXPECT_TRUE(
        parte(arquivo, "docProps/core.xml").contains("<dc:title>TÍTULO &amp; CIA</dc:title>"));
    EXPECT_TRUE(parte(arquivo, "xl/workbook.xml").contains("name=\"Folha &lt;1&gt;\""));
}

// Many rows go through the buffer and the compressor many times; the sheet still reads whole,
// cells keep their places past column Z, and empty cells are left out.
TEST_F(PlanilhaXlsxTeste, MuitasLinhasEColunasAlemDoZ) {
    // Column 1 is always written empty, so each row has 29 cells and 290000 in all. Column index
    // 29 is AD, since A to Z are 0 to 25, giving A1:AD10000, and the second cell of row 1 is C1.
    constexpr int linhas = 10000;
    constexpr int colunas = 30;
    const QString arquivo = caminho();
    {
        PlanilhaXlsx planilha(arquivo, QStringLiteral("T"), QStringLiteral("Planilha1"), colunas);
        for (int l = 1; l <= linhas; ++l) {
            planilha.novaLinha();
            for (int c = 0; c < colunas; ++c)
                planilha.escrever(c == 1 ? QString() : QStringLiteral("L%1 C%2 Ç").arg(l).arg(c));
        }
        planilha.fechar();
    }
    verificarPacote(arquivo);
    const FolhaLida folha = lerFolha(arquivo);
    ASSERT_TRUE(folha.erro.isEmpty()) << folha.erro.toStdString();
    EXPECT_EQ(folha.dimensao, "A1:AD10000");
    ASSERT_EQ(folha.linhas.size(), linhas);
    EXPECT_EQ(folha.linhas.last(), linhas);
    ASSERT_EQ(folha.celulas.size(), linhas * (colunas - 1));
    EXPECT_EQ(folha.celulas[1].referencia, "C1");
    const Celula& ultima = folha.celulas.last();
    EXPECT_EQ(ultima.referencia, "AD10000");
    EXPECT_EQ(ultima.texto, "L10000 C29 Ç");
    ASSERT_EQ(folha.larguras.size(), colunas);
    // An empty column keeps the margin; the others fit their widest text.
    EXPECT_LT(folha.larguras[1], folha.larguras[0]);
    // Column 29's text, L… C29 Ç, is one character longer than column 2's, so its width must be
    // greater.
    EXPECT_GT(folha.larguras[29], folha.larguras[2]);
}

TEST_F(PlanilhaXlsxTeste, SemLinhasAindaEhUmaPlanilha) {
    const QString arquivo = caminho();
    {
        PlanilhaXlsx planilha(arquivo, QStringLiteral("T"), QStringLiteral("Planilha1"), 2);
        planilha.fechar();
    }
    verificarPacote(arquivo);
    const FolhaLida folha = lerFolha(arquivo);
    EXPECT_TRUE(folha.erro.isEmpty()) << folha.erro.toStdString();
    EXPECT_TRUE(folha.linhas.isEmpty());
    // With no rows the dimension is still A1, and the package passes the same checks.
    EXPECT_EQ(folha.dimensao, "A1");
}

// The format's limits are said in Portuguese, and what was begun goes away.
TEST_F(PlanilhaXlsxTeste, LimitesDoFormatoSaoRecusados) {
    const QString arquivo = caminho();
    // std::optional lets the test destroy the writer at a chosen point without calling fechar.
    std::optional<PlanilhaXlsx> planilha;
    planilha.emplace(arquivo, QStringLiteral("T"), QStringLiteral("Planilha1"), 1);

    // Writing before the first novaLinha and writing a second cell in a one-column sheet both
    // throw. The loop then fills the sheet to kMaximoLinhas rows, 1048576 by the message, and one
    // more is refused.
    EXPECT_THROW(planilha->escrever(QStringLiteral("antes da primeira linha")), ErroAplicacao);
    planilha->novaLinha();
    planilha->escrever(QStringLiteral("A"));
    EXPECT_THROW(planilha->escrever(QStringLiteral("coluna a mais")), ErroAplicacao);
    for (int l = 2; l <= PlanilhaXlsx::kMaximoLinhas; ++l)
        planilha->novaLinha();
    try {
        planilha->novaLinha();
        ADD_FAILURE() << "deveria recusar a linha depois da última";
    } catch (const ErroAplicacao& e) {
        EXPECT_EQ(e.mensagem(), "Uma planilha comporta no máximo 1.048.576 linhas.");
    }
    // The file exists while it is being written; destroying the writer without fechar removes it.
    EXPECT_TRUE(QFile::exists(arquivo));
    planilha.reset(); // abandoned without fechar()
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(PlanilhaXlsxTeste, ArquivoQueJaExisteNaoEhTocado) {
    const QString arquivo = caminho();
    QFile existente(arquivo);
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("do operador");
    existente.close();

    // The constructor throws at once, with a message naming the path, and the existing content is
    // read back byte for byte afterwards.
    try {
        PlanilhaXlsx planilha(arquivo, QStringLiteral("T"), QStringLiteral("Planilha1"), 1);
        ADD_FAILURE() << "deveria falhar";
    } catch (const ErroAplicacao& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Não foi possível gravar a planilha em " + arquivo))
            << e.mensagem().toStdString();
    }
    ASSERT_TRUE(existente.open(QIODevice::ReadOnly));
    EXPECT_EQ(existente.readAll(), "do operador");
}

} // namespace
