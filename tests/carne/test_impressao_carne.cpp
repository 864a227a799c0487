// The printed carnê on real database files: its pages of drawing operations and the PDF written
// from them, read back with poppler.
#include "ImpressaoCarne.h"

#include "AreaDeTrabalhoRoteirizada.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "LeituraPdf.h"
#include "Pix.h"
#include "QrCode.h"
#include "ReportFont.h"
#include "ReportFormat.h"
#include "ReportPainter.h"
#include "TFrmPreview.h"
#include "TQuery.h"
#include "TextMetrics.h"
#include "uFuncoes.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tolvaro::print;

namespace {

// Page margin in mm. Layout boxes are relative to it, so every expected x adds it, and the first
// band's top starts at it.
constexpr double kMargem = 6.35;
// Distance in mm between the tops of consecutive slips on a page. Slip i starts at kMargem + i ×
// kParcela, so the third starts at 6.35 + 2 × 69.586 = 145.522 mm.
constexpr double kParcela = 69.586;
// Tolerance for positions taken straight from the drawing operations.
constexpr double kTolOps = 0.2; // mm
// Tolerance for word positions read back from the PDF with poppler.
constexpr double kTolPdf = 0.5; // mm
// Millimetres per typographic point: 25.4 mm per inch over 72 pt per inch, about 0.3528. It turns
// line widths given in points into offsets in mm.
constexpr double kMmPorPt = 25.4 / 72.0;

// Payer text expected on the slips for the default Cliente: the name, " - END: ", then street,
// district, city and state, then the document.
const QString kSacado = QStringLiteral("MARIA DA SILVA - END: RUA DAS FLORES 10, CENTRO, CAMPINAS "
                                       "- SP, CPF/CNPJ: 123.456.789-09");

// Words of a wrapped text joined back into one line.
QString textoCorrido(const TextOp* op) {
    // An absent op gives a marker text instead of a null dereference, so an EXPECT_EQ against it
    // fails with readable output.
    return op ? op->text().replace(u'\n', u' ') : QStringLiteral("<ausente>");
}

// The display lines of a wrapped text op, in drawing order. A null op gives an empty list, so the
// comparison fails instead of crashing.
QStringList linhas(const TextOp* op) {
    QStringList l;
    if (op) {
        for (const TextLine& linha : op->lines)
            l << linha.text;
    }
    return l;
}

// Layout boxes are relative to the band's top-left corner inside the margin. Translating by the
// left margin and the band top turns them into page mm. Each coordinate is checked on its own with
// kTolOps, so a failure names the element and the coordinate that is off.
void esperaCaixa(const QRectF& obtida, const QRectF& doLayout, double topoDaBanda,
                 const QString& nome) {
    const QRectF esperada = doLayout.translated(kMargem, topoDaBanda);
    EXPECT_NEAR(obtida.left(), esperada.left(), kTolOps) << nome.toStdString();
    EXPECT_NEAR(obtida.top(), esperada.top(), kTolOps) << nome.toStdString();
    EXPECT_NEAR(obtida.width(), esperada.width(), kTolOps) << nome.toStdString();
    EXPECT_NEAR(obtida.height(), esperada.height(), kTolOps) << nome.toStdString();
}

// Default billing parts of a test client. Tests change single fields to get long or absent parts.
struct Cliente {
    QString nome = QStringLiteral("MARIA DA SILVA");
    QString endereco = QStringLiteral("RUA DAS FLORES 10");
    QString bairro = QStringLiteral("CENTRO");
    QString cidade = QStringLiteral("CAMPINAS");
    QString uf = QStringLiteral("SP");
    // Name of the column to store as NULL, for example "dsc_bai_cob". It is empty by default,
    // which matches no column.
    QString colunaNula;
};

class ImpressaoCarne : public ::testing::Test {
protected:
    void SetUp() override {
        // No Config.ini unless a test writes one: the note prints.
        DefinirArquivoConfig(m_pasta.filePath(QStringLiteral("Config.ini")));
        // When MANTER_PDF is set to any non-empty value, the folder and the PDFs written into it
        // are kept after the test.
        m_pasta.setAutoRemove(qEnvironmentVariableIsEmpty("MANTER_PDF"));
    }
    // Clears the config path so that later tests, including the ones outside the fixture, don't
    // read this test's temporary file.
    void TearDown() override { DefinirArquivoConfig(QString()); }

    // Truncate replaces any earlier content. The QFile closes when it leaves scope, so the bytes
    // are on disk before the next print reads them. ASSERT_TRUE in a void helper only returns from
    // the helper, so the calling test goes on.
    void escreverConfig(const QByteArray& conteudo) {
        QFile f(m_pasta.filePath(QStringLiteral("Config.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }

    // A client whose billing parts are those of `c`; `colunaNula` names one left NULL.
    int inserirCliente(const Cliente& c = {}) {
        TQuery q(m_banco.dm().IBDataBase);
        q.setSQL("INSERT INTO pessoa (flg_tip_mat, nom_pes, num_doc, dsc_end_cob, dsc_bai_cob, "
                 "dsc_cid_cob, dsc_uf_cob, flg_atv) VALUES ('F', :nom_pes, '123.456.789-09', "
                 ":dsc_end_cob, :dsc_bai_cob, :dsc_cid_cob, :dsc_uf_cob, 'S')");
        // Named parameters of the insert, paired with the client's parts. Person type, document
        // number and active flag are fixed in the SQL.
        const std::pair<const char*, QString> partes[] = {{"nom_pes", c.nome},
                                                          {"dsc_end_cob", c.endereco},
                                                          {"dsc_bai_cob", c.bairro},
                                                          {"dsc_cid_cob", c.cidade},
                                                          {"dsc_uf_cob", c.uf}};
        for (const auto& [coluna, valor] : partes) {
            // Only the column named by colunaNula gets SQL NULL. A name that matches no column
            // leaves every part as given.
            if (c.colunaNula == QLatin1String(coluna))
                q.setNull(coluna);
            else
                q.setText(coluna, valor);
        }
        q.execSQL();
        // The new row's key is read back as the highest cod_pes, which assumes the insert took the
        // largest key.
        return m_banco.valor(QStringLiteral("SELECT MAX(cod_pes) FROM pessoa")).toInt();
    }

    // A carnê issued on 15/01/2019 with one instalment per amount, due on the 10th of each month
    // from February 2019, inserted in order.
    void inserirCarne(int codCar, double total, const QList<double>& valores,
                      const Cliente& cliente = {}) {
        const int codPes = inserirCliente(cliente);
        // vlr_par takes the first amount as the carnê's instalment value. An empty list stores 0
        // and inserts no titles.
        const double base = valores.isEmpty() ? 0 : valores.first();
        // qtd_par is the number of amounts and dat_prm_vct is the first due date. obs is stored as
        // "OBS GRAVADA", which the reprint prints.
        m_banco.executar(
            QStringLiteral("INSERT INTO carne (cod_car, cod_pes, vlr_tip_car, qtd_par, "
                           "dat_prm_vct, vlr_par, obs, status, dat_ger) VALUES (%1, %2, %3, %4, "
                           "'2019-02-10', %5, 'OBS GRAVADA', 'EM ABERTO', '2019-01-15')")
                .arg(codCar)
                .arg(codPes)
                .arg(QString::number(total, 'f', 2))
                .arg(valores.size())
                .arg(QString::number(base, 'f', 2)));
        // One title per amount. For k = 2 of 3 the title gets due date 2019-04-10, num_par "3/3"
        // and num_doc 3. Amounts are written with two decimals.
        for (int k = 0; k < valores.size(); ++k) {
            const QDate vencimento = QDate(2019, 2, 10).addMonths(k);
            m_banco.executar(
                QStringLiteral("INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, dat_vct, "
                               "num_par, status, num_doc) VALUES (%1, %2, '2019-01-15', '%3', "
                               "'%4/%5', 'EM ABERTO', %4)")
                    .arg(codCar)
                    .arg(QString::number(valores[k], 'f', 2))
                    .arg(vencimento.toString(Qt::ISODate))
                    .arg(k + 1)
                    .arg(valores.size()));
        }
    }

    // Sets the discount, fine and interest values with their types on every company row, in that
    // order. The types used are "R$" or "%".
    void definirTaxas(double dsc, const QString& tipDsc, double mul, const QString& tipMul,
                      double jur, const QString& tipJur) {
        m_banco.executar(QStringLiteral("UPDATE empresa SET vlr_dsc = %1, tip_dsc = '%2', "
                                        "vlr_mul = %3, tip_mul = '%4', vlr_jur = %5, "
                                        "tip_jur = '%6'")
                             .arg(dsc)
                             .arg(tipDsc)
                             .arg(mul)
                             .arg(tipMul)
                             .arg(jur)
                             .arg(tipJur));
    }

    QString caminho(const QString& nome) const { return m_pasta.filePath(nome); }

    QTemporaryDir m_pasta;
    // Test database that the fixture's helpers insert into and query.
    BancoTeste m_banco;
};

// ---------------------------------------------------------------------------------------------
// Pages, slips and their order.

TEST_F(ImpressaoCarne, TresParcelasNumaPaginaENotaNaSeguinte) {
    // Three instalments totalling 100,00, with the last one taking the rounding difference.
    inserirCarne(123, 100.00, {33.33, 33.33, 33.34});
    // The observation passed here becomes the instruction box text ppRichText5.
    const RenderedReport r = PaginarCarne(123, QStringLiteral("PAGAR NA LOJA"));
    EXPECT_EQ(r.documentName, QStringLiteral("Emissão de Carnês"));
    EXPECT_EQ(r.pageSize, QPageSize::A4);
    EXPECT_EQ(r.orientation, QPageLayout::Portrait);
    // Three slips fit on page one and the promissory note takes page two.
    ASSERT_EQ(r.pageCount(), 2);

    const Page& p = r.pages[0];
    // all<> returns the ops with this name in drawing order, one per slip, so index i is slip i.
    const auto parcelas = p.all<TextOp>("ppDBText1");
    ASSERT_EQ(parcelas.size(), 3u);
    const QStringList esperadas{"1/3", "2/3", "3/3"};
    const QStringList valores{"33,33", "33,33", "33,34"};
    const QStringList vencimentos{"10/02/2019", "10/03/2019", "10/04/2019"};
    for (int i = 0; i < 3; ++i) {
        // Slip i's band top: for i = 1 it is 6.35 + 69.586 = 75.936 mm, and the instalment label
        // sits 3.704 mm below it.
        const double topo = kMargem + i * kParcela;
        EXPECT_EQ(parcelas[i]->text(), esperadas[i]);
        EXPECT_NEAR(parcelas[i]->box.top(), topo + 3.704, kTolOps);
        EXPECT_EQ(p.all<TextOp>("ppLabel28")[i]->text(), valores[i]);
        EXPECT_EQ(p.all<TextOp>("ppLabel97")[i]->text(), valores[i]);
        EXPECT_EQ(p.all<TextOp>("ppDBText2")[i]->text(), vencimentos[i]);
        EXPECT_EQ(p.all<TextOp>("ppDBText28")[i]->text(), vencimentos[i]);
        // Every slip carries the carnê's issue date, 15/01/2019.
        EXPECT_EQ(p.all<TextOp>("ppDBText8")[i]->text(), "15/01/2019");
        EXPECT_EQ(p.all<TextOp>("ppLabel25")[i]->text(), QStringLiteral("Carnê"));
        // the instalment's key, twice on the slip
        EXPECT_EQ(p.all<TextOp>("ppDBText7")[i]->text(), p.all<TextOp>("ppDBText4")[i]->text());
    }
    // The middle slip's key must be the database key of instalment 2/3.
    const QString codTit =
        m_banco.valor("SELECT cod_tit FROM tituloreceber WHERE num_par = '2/3'").toString();
    EXPECT_EQ(p.all<TextOp>("ppDBText7")[1]->text(), codTit);

    // Today's date comes from the database server, so the expectation uses the same clock as the
    // query that fills ppDBText10.
    const QString hoje =
        formatValue(m_banco.valor("SELECT current_date FROM rdb$database").toDate());
    EXPECT_EQ(p.text("ppDBText10")->text(), hoje);
    EXPECT_EQ(p.text("ppDBText5")->text(), "NA LOJA");
    EXPECT_EQ(p.text("ppDBText6")->text(),
              QStringLiteral("11.222.333/0001-81 - COMÉRCIO TESTE LTDA"));
    EXPECT_EQ(textoCorrido(p.text("ppDBRichText4")), kSacado);
    EXPECT_EQ(textoCorrido(p.text("ppDBRichText1")), kSacado);
    EXPECT_EQ(p.text("ppRichText5")->text(), "PAGAR NA LOJA");
    // The note number appears only on the note page.
    EXPECT_EQ(p.text("ppNumNotaPromissoria"), nullptr);

    const Page& nota = r.pages[1];
    // The note page carries no slip.
    EXPECT_EQ(nota.all<TextOp>("ppDBText1").size(), 0u);
    // The carnê code, padded with zeros to ten digits.
    EXPECT_EQ(nota.text("ppNumNotaPromissoria")->text(), "0000000123");
    EXPECT_EQ(nota.text("ppValorTotalDocumento")->text(), "R$ 100,00");
    EXPECT_FALSE(extenso(100.0).isEmpty());
    // The amount in words is extenso of the total. The non-empty check stops this comparison from
    // passing on two empty texts.
    EXPECT_EQ(textoCorrido(nota.text("ppRichText1")), extenso(100.0));
    // Due date of the last instalment, with the month name spelled out.
    EXPECT_EQ(nota.text("ppVencimento")->text(), "Vencimento 10 de Abril de 2019");
    EXPECT_EQ(nota.text("ppDataCompleta")->text(),
              QStringLiteral("SÃO PAULO, 15 de Janeiro de 2019"));
    EXPECT_EQ(nota.text("ppNomeEmpresa")->text(), QStringLiteral("COMÉRCIO TESTE LTDA"));
    EXPECT_EQ(nota.text("ppNomeEmpresa2")->text(), QStringLiteral("COMÉRCIO TESTE LTDA"));
    // the company's document and city, not the client's columns of the same name
    EXPECT_EQ(nota.text("ppCNPJ")->text(), "11.222.333/0001-81");
    EXPECT_EQ(nota.text("ppLocalPagto")->text(), "NA LOJA");
    EXPECT_EQ(nota.text("ppNomeDevedor")->text(), "MARIA DA SILVA");
    EXPECT_EQ(nota.text("ppNomeDevedor2")->text(), "MARIA DA SILVA");
    EXPECT_EQ(nota.text("ppCPFDevedor")->text(), "123.456.789-09");
    EXPECT_EQ(textoCorrido(nota.text("ppEnderecoDevedor")),
              "RUA DAS FLORES 10, CENTRO, CAMPINAS - SP");
    const QStringList fixos{"Empresa:",
                            "CNPJ:",
                            "Nota Promissória Nº",
                            "Reconheço esta dívida, referente a compra de produtos com Carnê e ",
                            "prometo pagar por esta única via de nota promissória à",
                            "ou à sua ordem, a quantia de ",
                            "Pagável em:",
                            "Emitente:",
                            "CPF:",
                            "Endereço:"};
    // Each fixed caption must be found among the note's texts. The count has to equal the list
    // size, so an absent caption fails unless another one is doubled.
    int encontrados = 0;
    for (const TextOp* op : nota.all<TextOp>()) {
        if (fixos.contains(op->text()))
            ++encontrados;
    }
    EXPECT_EQ(encontrados, fixos.size());
}

TEST_F(ImpressaoCarne, QuintaParcelaComecaPaginaNovaEANotaVemDepois) {
    // Five instalments: four slips take 6.35 + 4 × 69.586 = 284.694 mm of the 297 mm page, so the
    // fifth cannot fit and opens page two.
    inserirCarne(7, 500.00, {100, 100, 100, 100, 100});
    const RenderedReport r = PaginarCarne(7, {});
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(r.pages[0].all<TextOp>("ppDBText1").size(), 4u);
    ASSERT_EQ(r.pages[1].all<TextOp>("ppDBText1").size(), 1u);
    EXPECT_EQ(r.pages[1].text("ppDBText1")->text(), "5/5");
    // the fifth slip starts at the top margin of its page
    esperaCaixa(r.pages[1].text("ppDBText1")->box, {2.910, 3.704, 11.906, 4.191}, kMargem,
                "ppDBText1");
    EXPECT_EQ(r.pages[0].all<TextOp>("ppDBText1")[3]->text(), "4/5");
    EXPECT_EQ(r.pages[1].text("ppNumNotaPromissoria"), nullptr);
    // The note comes after the last slip, on its own page three.
    EXPECT_EQ(r.pages[2].text("ppNumNotaPromissoria")->text(), "0000000007");
    // Due date of instalment 5, four months after 10 February.
    EXPECT_EQ(r.pages[2].text("ppVencimento")->text(), "Vencimento 10 de Junho de 2019");
}

TEST_F(ImpressaoCarne, ValorEditadoAMaoEOUltimoCorrigidoSaoOsImpressos) {
    inserirCarne(8, 100.00, {33.33, 33.33, 33.34});
    // Only the title row changes. The carnê record keeps 33.33 as its instalment value.
    m_banco.executar("UPDATE tituloreceber SET vlr_tit = 50.5 WHERE num_par = '2/3'");
    const Page p = PaginarCarne(8, {}).pages[0];
    // Printed amounts follow each title row, so the edited 50,50 shows on slip two, on both stub
    // and slip.
    const QStringList esperados{"33,33", "50,50", "33,34"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.all<TextOp>("ppLabel28")[i]->text(), esperados[i]);
        EXPECT_EQ(p.all<TextOp>("ppLabel97")[i]->text(), esperados[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// Promissory note switch in Config.ini, read at every print.

struct CasoPromissoria {
    const char* nome;
    const char* config; // nullptr: no file at all
    // Whether the note page is expected for this config.
    bool nota;
};

// GoogleTest uses this overload to print the parameter in failure messages. It shows only the case
// name.
void PrintTo(const CasoPromissoria& caso, std::ostream* os) {
    *os << caso.nome;
}

// The database and config-folder fixture, parameterised by one config case.
class NotaPromissoria : public ImpressaoCarne,
                        public ::testing::WithParamInterface<CasoPromissoria> {};

TEST_P(NotaPromissoria, ImprimeSalvoQuandoConfigDizN) {
    const CasoPromissoria& caso = GetParam();
    // A null config leaves the folder without a Config.ini.
    if (caso.config)
        escreverConfig(caso.config);
    inserirCarne(11, 90, {30, 30, 30});
    // The switch is checked directly, and also through the page count, where the note adds a last
    // page.
    EXPECT_EQ(UsaNotaPromissoria(), caso.nota);
    const RenderedReport r = PaginarCarne(11, {});
    EXPECT_EQ(r.pageCount(), caso.nota ? 2 : 1);
    EXPECT_EQ(r.pages.back().text("ppNumNotaPromissoria") != nullptr, caso.nota);
}

// Only USA_PROMISSORIA set to N or n under [CONFIGURACOES] turns the note off, with LF or CRLF
// line ends. An empty value, "NAO", another key or another section leave it on. The lambda names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Config, NotaPromissoria,
    ::testing::Values(CasoPromissoria{"SemArquivo", nullptr, true},
                      CasoPromissoria{"N", "[CONFIGURACOES]\nUSA_PROMISSORIA=N\n", false},
                      CasoPromissoria{"NMinusculo", "[CONFIGURACOES]\r\nUSA_PROMISSORIA=n\r\n",
                                      false},
                      CasoPromissoria{"S", "[CONFIGURACOES]\nUSA_PROMISSORIA=S\n", true},
                      CasoPromissoria{"Vazio", "[CONFIGURACOES]\nUSA_PROMISSORIA=\n", true},
                      CasoPromissoria{"Nao", "[CONFIGURACOES]\nUSA_PROMISSORIA=NAO\n", true},
                      CasoPromissoria{"SemChave", "[CONFIGURACOES]\nOUTRA=N\n", true},
                      CasoPromissoria{"OutraSecao", "[OUTRA]\nUSA_PROMISSORIA=N\n", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// The same carnê is printed twice with the file rewritten in between. The second print must see
// the new value, so the setting is not kept from the first read.
TEST_F(ImpressaoCarne, ConfigLidoDeNovoACadaImpressao) {
    inserirCarne(12, 60, {30, 30});
    escreverConfig("[CONFIGURACOES]\nUSA_PROMISSORIA=N\n");
    EXPECT_EQ(PaginarCarne(12, {}).pageCount(), 1);
    escreverConfig("[CONFIGURACOES]\nUSA_PROMISSORIA=S\n");
    EXPECT_EQ(PaginarCarne(12, {}).pageCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// Instruction box.

TEST(FormatoValorCarne, DuasCasasVirgulaSemMilhar) {
    // Two decimals, a comma and no thousands separator: 1234.5 gives "1234,50" and 1000000 gives
    // "1000000,00". 2.675 must round up to 2,68 although its double lies just below 2.675. 3.3349
    // must stay 3,33, so rounding to three places first would fail.
    const std::pair<double, const char*> casos[] = {
        {2.5, "2,50"},   {1234.5, "1234,50"}, {3.333, "3,33"}, {33.34, "33,34"},
        {0, "0,00"},     {2.675, "2,68"},     {0.005, "0,01"}, {1000000, "1000000,00"},
        {3.3349, "3,33"}};
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(FormatarValorCarne(valor), texto) << valor;
}

// One row of the instruction table: the observation, the base amount the rates apply to, the
// company's rates and the expected lines.
struct CasoInstrucao {
    const char* nome;
    QString observacoes;
    double base;
    // In the brace lists the order is discount, its type, fine, its type, interest, its type.
    TaxasEmpresa taxas;
    // Expected output. The observation is always the first entry, as one string even when it holds
    // CRLF.
    QStringList linhas;
};

void PrintTo(const CasoInstrucao& caso, std::ostream* os) {
    *os << caso.nome;
}

// Tests the pure line builder, so no database fixture is needed.
class LinhasDeInstrucao : public ::testing::TestWithParam<CasoInstrucao> {};

TEST_P(LinhasDeInstrucao, ObservacoesPrimeiroDepoisTaxas) {
    const CasoInstrucao& c = GetParam();
    EXPECT_EQ(LinhasInstrucaoCarne(c.observacoes, c.base, c.taxas), c.linhas);
}

// Worked cases: 10 % of 33.33 = 3.333 gives "3,33"; 2 % of 250 gives "5,00"; 1 % of 1234.5 =
// 12.345 gives "12,35"; 0.33 % of 100 gives "0,33". An empty observation still yields an empty
// first line. Zero or negative rates yield no line, and rate lines keep the order discount, fine,
// interest.
INSTANTIATE_TEST_SUITE_P(
    Taxas, LinhasDeInstrucao,
    ::testing::Values(
        CasoInstrucao{"TudoZero", "OBS", 33.33, {}, {"OBS"}},
        CasoInstrucao{"SemObservacao", "", 33.33, {}, {""}},
        CasoInstrucao{"DescontoEmReais",
                      "OBS",
                      33.33,
                      {2, "R$", 0, "", 0, ""},
                      {"OBS", "CONCEDER DESCONTO DE R$ 2,00 POR DIA DE ANTECIPAÇÃO"}},
        CasoInstrucao{"DescontoPercentual",
                      "OBS",
                      33.33,
                      {10, "%", 0, "", 0, ""},
                      {"OBS", "CONCEDER DESCONTO DE R$ 3,33 POR DIA DE ANTECIPAÇÃO"}},
        CasoInstrucao{"MultaPercentual",
                      "",
                      250,
                      {0, "", 2, "%", 0, ""},
                      {"", "APÓS O VENCIMENTO COBRAR MULTA DE R$ 5,00"}},
        CasoInstrucao{"MoraEmReais",
                      "A",
                      250,
                      {0, "", 0, "", 0.5, "R$"},
                      {"A", "APÓS O VENCIMENTO COBRAR MORA DE R$ 0,50 POR DIA DE ATRASO"}},
        // a type other than "R$" (even empty) is a percentage
        CasoInstrucao{"TipoVazioEhPercentual",
                      "A",
                      1234.5,
                      {0, "", 0, "", 1, ""},
                      {"A", "APÓS O VENCIMENTO COBRAR MORA DE R$ 12,35 POR DIA DE ATRASO"}},
        CasoInstrucao{"NegativasNaoImprimem", "A", 100, {-1, "R$", -2, "%", -3, "R$"}, {"A"}},
        CasoInstrucao{"AsTresNaOrdem",
                      "LINHA 1\r\nLINHA 2",
                      100,
                      {1, "%", 2, "R$", 0.33, "%"},
                      {"LINHA 1\r\nLINHA 2", "CONCEDER DESCONTO DE R$ 1,00 POR DIA DE ANTECIPAÇÃO",
                       "APÓS O VENCIMENTO COBRAR MULTA DE R$ 2,00",
                       "APÓS O VENCIMENTO COBRAR MORA DE R$ 0,33 POR DIA DE ATRASO"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ImpressaoCarne, InstrucoesComAsTaxasDaEmpresaEmCadaParcela) {
    // the base is the carnê's instalment value, not the corrected last instalment
    inserirCarne(13, 100.00, {33.33, 33.33, 33.34});
    // On base 33.33: the 10 % discount gives 3,33, the fine is a fixed 2,00 and the 1 % interest
    // gives 0,33.
    definirTaxas(10, "%", 2, "R$", 1, "%");
    // The CRLF splits the observation into two display lines in the box.
    const Page p =
        PaginarCarne(13, QStringLiteral("TRAZER ESTE CARNÊ\r\nNÃO ACEITAMOS CHEQUE")).pages[0];
    const QStringList esperadas{"TRAZER ESTE CARNÊ", "NÃO ACEITAMOS CHEQUE",
                                "CONCEDER DESCONTO DE R$ 3,33 POR DIA DE ANTECIPAÇÃO",
                                "APÓS O VENCIMENTO COBRAR MULTA DE R$ 2,00",
                                "APÓS O VENCIMENTO COBRAR MORA DE R$ 0,33 POR DIA DE ATRASO"};
    const auto caixas = p.all<TextOp>("ppRichText5");
    // One instruction box per slip, each with the same lines.
    ASSERT_EQ(caixas.size(), 3u);
    for (const TextOp* op : caixas)
        EXPECT_EQ(linhas(op), esperadas);

    // With every rate at zero, only the observation remains.
    definirTaxas(0, "R$", 0, "R$", 0, "R$");
    EXPECT_EQ(linhas(PaginarCarne(13, "SO A OBS").pages[0].text("ppRichText5")),
              QStringList{"SO A OBS"});
}

TEST_F(ImpressaoCarne, ObservacaoLongaCortadaNaCaixa) {
    // A single instalment, so a single slip.
    inserirCarne(14, 30, {30});
    QStringList muitas;
    for (int i = 1; i <= 20; ++i)
        muitas << QStringLiteral("LINHA %1 DE UMA OBSERVAÇÃO MUITO LONGA").arg(i);
    // Twenty observation lines, far more than the box can hold.
    const Page p = PaginarCarne(14, muitas.join("\r\n")).pages[0];
    const TextOp* caixa = p.text("ppRichText5");
    ASSERT_NE(caixa, nullptr);
    // The box keeps its designed size instead of growing with the text.
    esperaCaixa(caixa->box, {42.863, 30.692, 113.242, 26.723}, kMargem, "ppRichText5");
    ASSERT_FALSE(caixa->lines.empty());
    // Lines that don't fit are dropped from the end. The first line stays, and each drawn line
    // ends inside the box, with 1e-3 mm of slack for rounding.
    EXPECT_LT(caixa->lines.size(), 20u);
    EXPECT_EQ(caixa->lines.front().text, QStringLiteral("LINHA 1 DE UMA OBSERVAÇÃO MUITO LONGA"));
    for (size_t i = 0; i < caixa->lines.size(); ++i)
        EXPECT_LE(caixa->lineOnPage(i).bottom(), caixa->box.bottom() + 1e-3);
    // the slip's last row stays where it is
    esperaCaixa(p.text("ppLabel24")->box, {42.863, 59.796, 8.297, 2.879}, kMargem, "ppLabel24");
}

// ---------------------------------------------------------------------------------------------
// Client with parts of the address missing.

// An older client with a null billing part still has a payer text: that part prints empty and
// the rest stays.
TEST_F(ImpressaoCarne, ParteNulaDoEnderecoImprimeVaziaEORestoFica) {
    // Each case gives the column stored as NULL and the address expected with that part empty. The
    // separators stay, so a null district gives ", , ".
    const struct {
        const char* coluna;
        const char* endereco;
    } casos[] = {
        {"dsc_bai_cob", "RUA DAS FLORES 10, , CAMPINAS - SP"},
        {"dsc_cid_cob", "RUA DAS FLORES 10, CENTRO,  - SP"},
        {"dsc_end_cob", ", CENTRO, CAMPINAS - SP"},
        {"dsc_uf_cob", "RUA DAS FLORES 10, CENTRO, CAMPINAS - "},
    };
    // Each case gets a new client and carnê, codes 151 to 154, so earlier cases cannot interfere.
    int codCar = 150;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        Cliente cliente;
        cliente.colunaNula = QString::fromLatin1(c.coluna);
        inserirCarne(++codCar, 60, {30, 30}, cliente);
        const RenderedReport r = PaginarCarne(codCar, {});
        ASSERT_EQ(r.pageCount(), 2);
        const QString sacado = QStringLiteral("MARIA DA SILVA - END: ") +
                               QString::fromUtf8(c.endereco) +
                               QStringLiteral(", CPF/CNPJ: 123.456.789-09");
        for (const TextOp* op : r.pages[0].all<TextOp>("ppDBRichText4"))
            EXPECT_EQ(textoCorrido(op), sacado);
        for (const TextOp* op : r.pages[0].all<TextOp>("ppDBRichText1"))
            EXPECT_EQ(textoCorrido(op), sacado);
        // The note's address line shows the same empty part, without the name and document.
        EXPECT_EQ(textoCorrido(r.pages[1].text("ppEnderecoDevedor")),
                  QString::fromUtf8(c.endereco));
        EXPECT_EQ(r.pages[1].text("ppNomeDevedor")->text(), "MARIA DA SILVA");
    }
}

// Eight observation lines and the three rate lines: the observation gives way, the rates show.
TEST_F(ImpressaoCarne, ObservacaoLongaNaoEscondeAsTaxas) {
    inserirCarne(19, 100.00, {33.33, 33.33, 33.34});
    definirTaxas(10, "%", 2, "R$", 1, "%");
    QStringList observacao;
    for (int i = 1; i <= 8; ++i)
        observacao << QStringLiteral("OBSERVAÇÃO NÚMERO %1").arg(i);
    const QStringList taxas{"CONCEDER DESCONTO DE R$ 3,33 POR DIA DE ANTECIPAÇÃO",
                            "APÓS O VENCIMENTO COBRAR MULTA DE R$ 2,00",
                            "APÓS O VENCIMENTO COBRAR MORA DE R$ 0,33 POR DIA DE ATRASO"};
    // One run without a key and one with a key. With a key, the code narrows the instruction box.
    for (const char* chave : {"", "52998224725"}) {
        SCOPED_TRACE(*chave ? "com Pix" : "sem Pix");
        m_banco.executar(QStringLiteral("UPDATE empresa SET dsc_chv_pix = '%1'").arg(chave));
        const Page p = PaginarCarne(19, observacao.join("\r\n")).pages[0];
        const auto caixas = p.all<TextOp>("ppRichText5");
        ASSERT_EQ(caixas.size(), 3u);
        for (size_t k = 0; k < caixas.size(); ++k) {
            const TextOp* caixa = caixas[k];
            // the rate lines whole at the end (a narrower box beside the Pix code wraps one of
            // them), the observation's first lines before them, nothing below the box
            const QString texto = textoCorrido(caixa);
            // The three rate lines must end the text unchanged and in order, whatever the wrapping
            // did.
            EXPECT_TRUE(texto.endsWith(taxas.join(u' '))) << texto.toStdString();
            const QStringList l = linhas(caixa);
            // The lines before the first rate line are observation lines, kept from the start. At
            // least three of the eight must fit.
            const qsizetype primeiras = l.indexOf(taxas[0]);
            ASSERT_GE(primeiras, 3) << texto.toStdString();
            EXPECT_EQ(l.mid(0, primeiras), observacao.mid(0, primeiras));
            EXPECT_LE(caixa->lineOnPage(caixa->lines.size() - 1).bottom(),
                      caixa->box.bottom() + 1e-3);
            // The box does not move up to make room. Its top stays 30.692 − 25.929 = 4.763 mm
            // below the slip's ppLabel27.
            EXPECT_NEAR(caixa->box.top() - p.all<TextOp>("ppLabel27")[k]->box.top(),
                        30.692 - 25.929, kTolOps);
        }
    }
}

// Names, payer and place of payment too long for their boxes at their design size are made to
// fit, whole: the promissory note names its issuer whole, the slips keep the payer's document.
TEST_F(ImpressaoCarne, TextosLongosEncolhemInteirosNasCaixas) {
    // Name and address long enough to overflow their boxes at design size.
    Cliente cliente;
    cliente.nome = QStringLiteral("MARIA DA CONCEIÇÃO PEREIRA DE ALBUQUERQUE CAVALCANTI DE MELO");
    cliente.endereco = QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA 1500");
    cliente.bairro = QStringLiteral("JARDIM DAS AMÉRICAS");
    cliente.cidade = QStringLiteral("SÃO JOSÉ DOS PINHAIS");
    cliente.uf = QStringLiteral("PR");
    inserirCarne(23, 100.00, {50, 50}, cliente);
    // The place of payment and the company name are company data. They are long enough to overflow
    // their boxes as well.
    m_banco.executar(QStringLiteral(
        "UPDATE empresa SET dsc_loc_pagto = 'EM QUALQUER AGÊNCIA BANCÁRIA ATÉ O VENCIMENTO OU NA "
        "LOJA DO BATEL - CURITIBA', nom_emp = 'COMÉRCIO DE CALÇADOS E CONFECÇÕES TESTE LIMITADA'"));
    const RenderedReport r = PaginarCarne(23, {});
    ASSERT_EQ(r.pageCount(), 2);
    const QString sacado = cliente.nome + QStringLiteral(" - END: ") + cliente.endereco +
                           QStringLiteral(", ") + cliente.bairro + QStringLiteral(", ") +
                           cliente.cidade + QStringLiteral(" - PR, CPF/CNPJ: 123.456.789-09");
    const QString local = QStringLiteral(
        "EM QUALQUER AGÊNCIA BANCÁRIA ATÉ O VENCIMENTO OU NA LOJA DO BATEL - CURITIBA");
    // Each case: page, element, expected whole text and design size in points.
    const struct {
        int pagina;
        const char* nome;
        QString texto;
        double ptDesenho;
    } casos[] = {
        {0, "ppDBRichText4", sacado, 8},
        {0, "ppDBRichText1", sacado, 8},
        {0, "ppDBText5", local, 8},
        {1, "ppLocalPagto", local, 11},
        {1, "ppNomeDevedor", cliente.nome, 11},
        {1, "ppNomeDevedor2", cliente.nome, 10},
    };
    // Measures text width in mm from the font the op carries.
    TextMetrics medida;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const TextOp* op = r.pages[static_cast<size_t>(c.pagina)].text(c.nome);
        ASSERT_NE(op, nullptr);
        // every character in order (a line may break after the slash of "CPF/CNPJ")
        EXPECT_EQ(op->text().remove(u'\n').remove(u' '), QString(c.texto).remove(u' '));
        // Shrunk below its design size but not under 6 pt, and drawn whole instead of clipped.
        EXPECT_LT(op->font.sizePt, c.ptDesenho);
        EXPECT_GE(op->font.sizePt, 6);
        EXPECT_FALSE(op->clipped);
        for (size_t i = 0; i < op->lines.size(); ++i) {
            // Every line fits the box width and ends above the box bottom.
            EXPECT_LE(medida.widthMm(op->font, op->lines[i].text), op->box.width() + 1e-3);
            EXPECT_LE(op->lineOnPage(i).bottom(), op->box.bottom() + 1e-3);
        }
    }
    // the boxes keep their places and sizes
    esperaCaixa(r.pages[1].text("ppNomeDevedor")->box, {73.554, 61.383, 120.386, 4.498}, kMargem,
                "ppNomeDevedor");
    esperaCaixa(r.pages[0].text("ppDBRichText1")->box, {51.858, 59.796, 143.934, 6.879}, kMargem,
                "ppDBRichText1");
    // short texts keep their design size
    EXPECT_EQ(r.pages[1].text("ppCPFDevedor")->font.sizePt, 11);

    // read back from the PDF: the payer's document on the stub and the slip of both instalments,
    // the issuer's whole name on the note
    salvarPdf(r, caminho("longos.pdf"));
    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(caminho("longos.pdf"));
    ASSERT_EQ(lidas.size(), 2u);
    // Four matches: the payer text on the stub and on the slip of each of the two instalments.
    EXPECT_EQ(lidas[0].comTexto("123.456.789-09").size(), 4u);
    EXPECT_EQ(lidas[1].comTexto("CAVALCANTI").size(), 2u); // issuer and signature line
    EXPECT_EQ(lidas[1].comTexto("CURITIBA").size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Geometry of one slip (the second one, so the band offset is part of the check) and of the note.

TEST_F(ImpressaoCarne, GeometriaDeUmaParcela) {
    inserirCarne(16, 100.00, {33.33, 33.33, 33.34});
    const Page p = PaginarCarne(16, {}).pages[0];
    // The second slip's top is 6.35 + 69.586 = 75.936 mm, so a wrong band offset moves every box
    // checked below.
    const double topo = kMargem + kParcela;
    struct Caixa {
        const char* nome;
        QRectF caixa;
        double pt;
        Align alinhamento;
        bool negrito;
    };
    // Design boxes in mm relative to the band, with point size, alignment and weight.
    const Caixa textos[] = {
        {"ppLabel28", {2.910, 12.171, 36.777, 4.233}, 10, Align::Right, true},
        {"ppLabel97", {159.544, 12.171, 36.248, 4.233}, 10, Align::Right, true},
        {"ppDBText1", {2.910, 3.704, 11.906, 4.191}, 10, Align::Center, true},
        {"ppLabel1", {2.910, 0.265, 8.297, 2.879}, 7, Align::Center, false},
        {"ppLabel98", {2.117, 26.194, 8.202, 2.910}, 7, Align::Left, false},
        {"ppLabel24", {42.863, 59.796, 8.297, 2.879}, 7, Align::Left, false},
        {"ppDBRichText4", {2.117, 29.633, 37.571, 28.840}, 8, Align::Left, true},
        {"ppDBRichText1", {51.858, 59.796, 143.934, 6.879}, 8, Align::Left, true},
        {"ppLabel27", {42.863, 25.929, 102.489, 2.879}, 7, Align::Left, false},
        {"ppDBText4", {2.117, 62.706, 36.777, 4.191}, 10, Align::Center, true},
        {"ppLabel16", {159.544, 51.329, 23.548, 2.910}, 7, Align::Left, false},
    };
    // Each element appears once per slip, three times in all. Only the second one is compared.
    for (const Caixa& c : textos) {
        const auto ops = p.all<TextOp>(c.nome);
        ASSERT_EQ(ops.size(), 3u) << c.nome;
        esperaCaixa(ops[1]->box, c.caixa, topo, c.nome);
        EXPECT_EQ(ops[1]->font.family, "Arial") << c.nome;
        EXPECT_EQ(ops[1]->font.sizePt, c.pt) << c.nome;
        EXPECT_EQ(ops[1]->font.bold, c.negrito) << c.nome;
        EXPECT_EQ(ops[1]->align, c.alinhamento) << c.nome;
        // No slip caption is rotated.
        EXPECT_FALSE(ops[1]->rotated) << c.nome;
    }

    // A rule: its start relative to the band, its length, its width in points, its direction and
    // its dash style.
    struct Regra {
        const char* nome;
        double esquerda, topo, comprimento, pt;
        bool vertical;
        LineStyle estilo;
    };
    const Regra regras[] = {
        {"ppLine1", 2.117, 0.000, 37.571, 1.5, false, LineStyle::Solid},
        {"ppLine2", 42.598, 0.000, 153.194, 1.5, false, LineStyle::Solid},
        {"ppLine25", 42.598, 59.267, 153.194, 1.5, false, LineStyle::Solid},
        {"ppLine3", 2.117, 67.204, 37.571, 1.5, false, LineStyle::Solid},
        {"ppLine4", 42.598, 67.204, 153.194, 1.5, false, LineStyle::Solid},
        {"ppLine5", 41.010, 0.000, 67.469, 0.75, true, LineStyle::Dotted},
        {"ppLine6", 16.669, 0.000, 8.467, 0.75, true, LineStyle::Solid},
        {"ppLine83", 126.736, 17.198, 8.467, 0.75, true, LineStyle::Solid},
        {"ppLine10", 2.117, 59.267, 37.571, 0.75, false, LineStyle::Solid},
        {"ppLine23", 158.750, 50.800, 37.042, 0.75, false, LineStyle::Solid},
    };
    for (const Regra& r : regras) {
        const auto ops = p.all<LineOp>(r.nome);
        ASSERT_EQ(ops.size(), 3u) << r.nome;
        const LineOp* l = ops[1];
        // A line is drawn along the middle of its stroke, half the width in from the designed
        // edge. 1.5 pt gives 1.5 × 0.3528 / 2 ≈ 0.265 mm; 0.75 pt gives about 0.132 mm.
        const double meio = r.pt * kMmPorPt / 2;
        EXPECT_NEAR(l->widthPt, r.pt, 1e-9) << r.nome;
        EXPECT_EQ(l->style, r.estilo) << r.nome;
        const double x = kMargem + r.esquerda;
        const double y = topo + r.topo;
        // A vertical rule keeps x fixed and runs down by its length. A horizontal rule keeps y
        // fixed and runs right.
        if (r.vertical) {
            EXPECT_NEAR(l->line.x1(), x + meio, kTolOps) << r.nome;
            EXPECT_NEAR(l->line.x2(), x + meio, kTolOps) << r.nome;
            EXPECT_NEAR(l->line.y1(), y, kTolOps) << r.nome;
            EXPECT_NEAR(l->line.y2(), y + r.comprimento, kTolOps) << r.nome;
        } else {
            EXPECT_NEAR(l->line.y1(), y + meio, kTolOps) << r.nome;
            EXPECT_NEAR(l->line.y2(), y + meio, kTolOps) << r.nome;
            EXPECT_NEAR(l->line.x1(), x, kTolOps) << r.nome;
            EXPECT_NEAR(l->line.x2(), x + r.comprimento, kTolOps) << r.nome;
        }
    }
    // every slip has the same number of rules, 1.5 pt only at the designed places
    int grossas = 0;
    for (const LineOp* l : p.all<LineOp>())
        grossas += l->widthPt > 1 ? 1 : 0;
    // Five thick rules and 25 rules in all per slip, times three slips.
    EXPECT_EQ(grossas, 3 * 5);
    EXPECT_EQ(p.all<LineOp>().size(), 3u * 25u);
}

TEST_F(ImpressaoCarne, GeometriaDaNotaComBrasaoEmEscalaDeCinza) {
    inserirCarne(17, 100.00, {33.33, 33.33, 33.34});
    const Page nota = PaginarCarne(17, {}).pages[1];
    const double topo = kMargem;
    // The note is a single band starting at kMargem, so its boxes are offset by the margin on both
    // axes.
    esperaCaixa(nota.first<RectOp>("ppShape1")->box, {0.000, 2.646, 197.115, 88.371}, topo,
                "ppShape1");
    esperaCaixa(nota.text("ppNumNotaPromissoria")->box, {91.546, 23.019, 42.069, 4.498}, topo,
                "ppNumNotaPromissoria");
    esperaCaixa(nota.text("ppValorTotalDocumento")->box, {153.988, 23.019, 41.540, 4.763}, topo,
                "ppValorTotalDocumento");
    EXPECT_EQ(nota.text("ppValorTotalDocumento")->align, Align::Right);
    esperaCaixa(nota.text("ppDataCompleta")->box, {49.213, 85.725, 66.940, 4.233}, topo,
                "ppDataCompleta");
    // Captions drawn turned, on the note's title strip and guarantor strip.
    for (const char* girado :
         {"ppLabel33", "ppLabel79", "lblcpf01", "lblcpf02", "lblNomavl01", "lblNomavl02"})
        EXPECT_TRUE(nota.text(girado)->rotated) << girado;
    EXPECT_EQ(nota.text("ppLabel33")->text(), QStringLiteral("Nota Promissória"));
    EXPECT_EQ(nota.text("ppLabel79")->text(), "Avalistas");
    EXPECT_EQ(nota.all<TextOp>("lblNomavl01")[0]->text(), "NOME:");
    EXPECT_EQ(nota.all<TextOp>("lblcpf02")[0]->text(), "CPF/CNPJ:");
    esperaCaixa(nota.text("ppLabel33")->box, {1.588, 4.498, 7.408, 85.461}, topo, "ppLabel33");
    // ppLine38 is a 0.75 pt vertical rule, so its x lies half a stroke, about 0.132 mm, right of
    // the designed left.
    EXPECT_NEAR(nota.first<LineOp>("ppLine38")->line.x1(), kMargem + 48.154 + 0.75 * kMmPorPt / 2,
                kTolOps);

    const ImageOp* brasao = nota.first<ImageOp>("ppImage1");
    ASSERT_NE(brasao, nullptr);
    esperaCaixa(brasao->box, {17.992, 5.027, 27.781, 27.781}, topo, "ppImage1");
    // The image carries SVG source rather than only a raster.
    ASSERT_FALSE(brasao->svg.isEmpty()); // drawn as vectors
    EXPECT_TRUE(brasao->svg.contains("REPÚBLICA FEDERATIVA DO BRASIL"));
    EXPECT_TRUE(brasao->svg.contains("15 DE NOVEMBRO"));
    EXPECT_TRUE(brasao->svg.contains("DE 1889"));
    // Rendered at 201 × 200 px onto white. Every pixel must have equal red, green and blue, so no
    // colour remains. More than a tenth of the pixels (4020) must be darker than mid-grey, so the
    // image is not blank.
    QSvgRenderer svg(brasao->svg);
    ASSERT_TRUE(svg.isValid());
    QImage imagem(201, 200, QImage::Format_ARGB32);
    imagem.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter pintor(&imagem);
        svg.render(&pintor, QRectF(0, 0, 201, 200));
    }
    int tinta = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            const QRgb c = imagem.pixel(x, y);
            ASSERT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << x << "," << y;
            tinta += qGray(c) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(tinta, 201 * 200 / 10);
}

TEST_F(ImpressaoCarne, ValorPorExtensoLongoEmpurraOCorpoDaNota) {
    // An amount whose spelled-out text wraps past the box's design height of 11.906 mm.
    inserirCarne(18, 987654.32, {987654.32});
    const Page nota = PaginarCarne(18, {}).pages[1];
    const TextOp* extensoOp = nota.text("ppRichText1");
    ASSERT_NE(extensoOp, nullptr);
    EXPECT_EQ(textoCorrido(extensoOp), extenso(987654.32));
    // The total is printed without a thousands separator.
    EXPECT_EQ(nota.text("ppValorTotalDocumento")->text(), "R$ 987654,32");
    // How much the amount-in-words box grew over its design height. The positions below are
    // measured with it.
    const double crescimento = extensoOp->box.height() - 11.906;
    ASSERT_GT(crescimento, 0.1);
    // what lies below moves down with it; the frame follows; the guarantor strip stays
    EXPECT_GE(nota.text("ppLabel69")->box.top(), extensoOp->box.bottom() - 1e-3);
    // The date line keeps its designed place plus the growth: with 3 mm of growth it sits at 6.35
    // + 85.725 + 3 mm.
    EXPECT_NEAR(nota.text("ppDataCompleta")->box.top(), kMargem + 85.725 + crescimento, kTolOps);
    EXPECT_NEAR(nota.first<RectOp>("ppShape1")->box.height(), 88.371 + crescimento, kTolOps);
    // The guarantor captions do not shift with the growth.
    EXPECT_NEAR(nota.text("lblNomavl01")->box.top(), kMargem + 77.523, kTolOps);
    // Even when grown, the note ends above 284.3 mm from the page top.
    EXPECT_LE(nota.text("ppDataCompleta")->box.bottom(), kMargem + 284.3);
}

// ---------------------------------------------------------------------------------------------
// The PDF written from the pages: page count, title and texts where the layout put them.

TEST_F(ImpressaoCarne, PdfComOsTextosNosLugares) {
    inserirCarne(123, 100.00, {33.33, 33.33, 33.34});
    const RenderedReport r = PaginarCarne(123, QStringLiteral("OBSERVACAO"));
    const QString arquivo = caminho("carne.pdf");
    salvarPdf(r, arquivo);
    // The title in the document info comes from documentName.
    const InfoPdf info = lerInfoPdf(arquivo);
    EXPECT_EQ(info.paginas, 2);
    EXPECT_EQ(info.titulo, QStringLiteral("Emissão de Carnês"));
    // A4 in points as poppler reports it: 210 × 297 mm at 72 pt per inch.
    EXPECT_EQ(info.tamanhoPagina, "595 x 842 pts (A4)");
    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(arquivo);
    ASSERT_EQ(lidas.size(), 2u);

    // Third slip top: 6.35 + 139.172 = 145.522 mm.
    const double topo3 = kMargem + 2 * kParcela; // third slip
    // right-aligned amounts end at their boxes' right edges
    for (const auto& [esquerda, largura] : {std::pair{2.910, 36.777}, std::pair{159.544, 36.248}}) {
        // The stub's "33,34" must end at 6.35 + 2.910 + 36.777 = 46.037 mm.
        const QPointF fim(kMargem + esquerda + largura, topo3 + 12.171);
        const PalavraPdf* w = palavraPerto(lidas[0], "33,34", fim);
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->caixaMm.right(), fim.x(), kTolPdf);
        EXPECT_NEAR(w->caixaMm.top(), fim.y(), kTolPdf);
    }
    // centred instalment label
    {
        // The centred label is compared by its centre x and its top.
        const QRectF caixa = QRectF(2.910, 3.704, 11.906, 4.191).translated(kMargem, topo3);
        const PalavraPdf* w = palavraPerto(lidas[0], "3/3", caixa.topLeft());
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->caixaMm.center().x(), caixa.center().x(), kTolPdf);
        EXPECT_NEAR(w->caixaMm.top(), caixa.top(), kTolPdf);
    }
    // the two "Sacado" captions of every slip
    EXPECT_EQ(lidas[0].comTexto("Sacado").size(), 6u);
    for (const QPointF canto : {QPointF(2.117, 26.194), QPointF(42.863, 59.796)}) {
        const QPointF esperado = canto + QPointF(kMargem, topo3);
        const PalavraPdf* w = palavraPerto(lidas[0], "Sacado", esperado);
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->caixaMm.left(), esperado.x(), kTolPdf);
        EXPECT_NEAR(w->caixaMm.top(), esperado.y(), kTolPdf);
    }
    // The observation appears once per slip.
    EXPECT_EQ(lidas[0].comTexto("OBSERVACAO").size(), 3u);

    // The note number is left-aligned at its box's left, with offsets from the margin on both
    // axes.
    const PalavraPdf* numero =
        palavraPerto(lidas[1], "0000000123", QPointF(kMargem + 91.546, kMargem + 23.019));
    ASSERT_NE(numero, nullptr);
    EXPECT_NEAR(numero->caixaMm.left(), kMargem + 91.546, kTolPdf);
    EXPECT_NEAR(numero->caixaMm.top(), kMargem + 23.019, kTolPdf);
    // The total is right-aligned, so its word ends at 6.35 + 153.988 + 41.540 = 201.878 mm.
    const PalavraPdf* total =
        palavraPerto(lidas[1], "100,00", QPointF(kMargem + 195.528, kMargem + 23.019));
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->caixaMm.right(), kMargem + 153.988 + 41.540, kTolPdf);
    EXPECT_FALSE(lidas[1].comTexto("Promissória").empty());
    EXPECT_FALSE(lidas[1].comTexto("Avalistas").empty());
    // The note's words appear on page two only.
    EXPECT_TRUE(lidas[0].comTexto("Promissória").empty());
}

// ---------------------------------------------------------------------------------------------
// Fixed captions drawn whole.

// Ink extents (mm, from the top-left corner of the text's line) of a text drawn by Qt alone,
// unclipped, at 1200 dpi (where whole-pixel font sizes are within 0.3 % of the size asked for):
// what the caption looks like whole.
QRectF tintaDoTextoInteiro(const QString& texto, const Font& fonte) {
    constexpr int kDpi = 1200;
    // Text is drawn 200 px, about 4.23 mm, in from the corner, so overhanging ink is not cut by
    // the image edge. The final translation removes this offset.
    constexpr int kOrigem = 200;
    constexpr int kLargura = 8000; // 169 mm: room for the longest caption
    QImage imagem(kLargura, 400, QImage::Format_Grayscale8);
    // The image resolution makes the painter map the font's point size to pixels at 1200 dpi.
    imagem.setDotsPerMeterX(qRound(kDpi / 0.0254));
    imagem.setDotsPerMeterY(qRound(kDpi / 0.0254));
    imagem.fill(Qt::white);
    {
        QPainter pintor(&imagem);
        pintor.setFont(toQFont(fonte));
        pintor.setPen(Qt::black);
        pintor.drawText(QRectF(kOrigem, kOrigem, kLargura - kOrigem, 200),
                        Qt::AlignLeft | Qt::AlignTop, texto);
    }
    const double pxPorMm = kDpi / 25.4;
    // The search region is the whole image in mm. The resulting ink box is shifted to be relative
    // to the text's origin.
    return tintaNaRegiao(imagem, QRectF(0, 0, kLargura / pxPorMm, 400 / pxPorMm), kDpi)
        .translated(-kOrigem / pxPorMm, -kOrigem / pxPorMm);
}

// Every fixed caption of the slips and of the note is drawn whole at its place: nothing cuts
// it, its glyphs lie on the page, the words read back from its place are the caption and its
// ink is as wide as the caption drawn alone.
TEST_F(ImpressaoCarne, LegendasFixasInteirasNoPdf) {
    inserirCarne(24, 100.00, {33.33, 33.33, 33.34});
    const RenderedReport r = PaginarCarne(24, QStringLiteral("OBS"));
    salvarPdf(r, caminho("legendas.pdf"));
    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(caminho("legendas.pdf"));
    ASSERT_EQ(lidas.size(), 2u);
    // 254 dpi is exactly 10 px per mm.
    constexpr int kDpi = 254;
    const QStringList legendasParcela{
        "ppLabel2",  "ppLabel17", "ppLabel5",  "ppLabel3",  "ppLabel18", "ppLabel9",  "ppLabel19",
        "ppLabel20", "ppLabel21", "ppLabel23", "ppLabel10", "ppLabel99", "ppLabel27", "ppLabel11",
        "ppLabel98", "ppLabel12", "ppLabel14", "ppLabel16", "ppLabel4",  "ppLabel24"};
    const QStringList legendasNota{"ppLabel34", "sd",        "ppLabel35", "ppLabel56", "ppLabel58",
                                   "ppLabel68", "ppLabel69", "ppLabel70", "ppLabel71", "ppLabel72"};
    // For these captions only the clipped flag is checked, not their ink.
    const QStringList giradasECentradas{"ppLabel1", "ppLabel25", "ppLabel33",   "ppLabel79",
                                        "lblcpf01", "lblcpf02",  "lblNomavl01", "lblNomavl02"};
    int conferidas = 0;
    for (size_t pg = 0; pg < 2; ++pg) {
        const Page& pagina = r.pages[pg];
        const QImage imagem = rasterizarPdf(caminho("legendas.pdf"), int(pg) + 1, kDpi);
        // Slip captions are looked for on page one, three of each, and note captions on page two.
        for (const QString& nome : pg == 0 ? legendasParcela : legendasNota) {
            SCOPED_TRACE(nome.toStdString());
            for (const TextOp* op : pagina.all<TextOp>(nome)) {
                EXPECT_FALSE(op->clipped);
                // Each fixed caption is a single line.
                ASSERT_EQ(op->lines.size(), 1u);
                const QRectF linha = op->lineOnPage(0);
                const QRectF inteira = tintaDoTextoInteiro(op->text(), op->font);
                // The caption drawn alone is placed at the line's top-left on the page, then
                // widened by 0.2 mm on each side and 0.1 mm above and below to allow for
                // rasterising.
                const QRectF regiao =
                    inteira.translated(linha.topLeft()).adjusted(-0.2, -0.1, 0.2, 0.1);
                const QRectF tinta = tintaNaRegiao(imagem, regiao, kDpi);
                // The ink must start where the caption's own ink starts (the region's left plus
                // 0.2 mm) and be as wide within 0.15 mm plus 0.3 %, so nothing is cut or squeezed.
                EXPECT_NEAR(tinta.left(), regiao.left() + 0.2, 0.15);
                EXPECT_NEAR(tinta.width(), inteira.width(), 0.15 + 0.003 * inteira.width());
                QStringList palavras;
                for (const PalavraPdf& w : lidas[pg].palavras) {
                    // Words whose centre lies in the region must spell the caption, and each must
                    // lie wholly on the 210 × 297 mm page.
                    if (regiao.contains(w.caixaMm.center())) {
                        palavras << w.texto;
                        EXPECT_TRUE(QRectF(0, 0, 210, 297).contains(w.caixaMm));
                    }
                }
                EXPECT_EQ(palavras.join(u' '), op->text().trimmed());
                ++conferidas;
            }
        }
        // These names are looked up on both pages; only the ops present are counted.
        for (const QString& nome : giradasECentradas) {
            for (const TextOp* op : pagina.all<TextOp>(nome)) {
                EXPECT_FALSE(op->clipped) << nome.toStdString();
                ++conferidas;
            }
        }
    }
    // Twenty slip captions plus two turned or centred ones per slip make 3 × 22 = 66. Add ten note
    // captions and six turned ones for 82.
    EXPECT_EQ(conferidas, 3 * (legendasParcela.size() + 2) + legendasNota.size() + 6);
}

// ---------------------------------------------------------------------------------------------
// The Pix code on every slip.

// The fields of a BR Code (two-digit id, two-digit length, value) by id; "erro" when it does not
// parse.
QMap<QString, QString> camposBrCode(const QString& texto) {
    QMap<QString, QString> campos;
    // Worked example: "000201" gives id "00", length 02 and value "01", then i moves on by 4 + 2 =
    // 6.
    for (qsizetype i = 0; i < texto.size();) {
        bool ok = false;
        const int tamanho = texto.mid(i + 2, 2).toInt(&ok);
        // A non-numeric length, or one that runs past the end, replaces every field with a single
        // "erro" entry holding the unread rest. A repeated id keeps its last value.
        if (!ok || i + 4 + tamanho > texto.size())
            return {{QStringLiteral("erro"), texto.mid(i)}};
        campos.insert(texto.mid(i, 2), texto.mid(i + 4, tamanho));
        i += 4 + tamanho;
    }
    return campos;
}

// What a payer's app checks: the CRC over everything up to and including "6304".
bool crcConfere(const QString& payload) {
    // The CRC covers the payload except its last four characters, so "6304" is included. It is
    // formatted as four uppercase hex digits with leading zeros.
    const QString calculado =
        QStringLiteral("%1")
            .arg(Crc16Pix(payload.left(payload.size() - 4).toUtf8()), 4, 16, QChar(u'0'))
            .toUpper();
    // The four characters before the CRC must be the CRC field's id and length, "63" then "04".
    return payload.size() > 8 && payload.mid(payload.size() - 8, 4) == u"6304" &&
           payload.right(4) == calculado;
}

class PixNaParcela : public ImpressaoCarne {
protected:
    void definirChave(const QString& chave) {
        // The key goes into the SQL text as given.
        m_banco.executar(QStringLiteral("UPDATE empresa SET dsc_chv_pix = '%1'").arg(chave));
    }
    // Key of one instalment of one carnê, as text, used to build the expected txid.
    QString codTit(int codCar, const QString& parcela) {
        return m_banco
            .valor(QStringLiteral("SELECT cod_tit FROM tituloreceber WHERE cod_car = %1 AND "
                                  "num_par = '%2'")
                       .arg(codCar)
                       .arg(parcela))
            .toString();
    }
    // Every Pix code of the PDF, read from its page at 300 dpi, one slip at a time: the text
    // zbar decodes inside each code's box on the page.
    QStringList lerCodigos(const RenderedReport& r, const QString& arquivo) {
        salvarPdf(r, caminho(arquivo));
        QStringList lidos;
        // 300 dpi is about 11.81 px per mm. Op boxes in page mm are scaled by it to crop the page.
        const double pxPorMm = 300 / 25.4;
        for (int pg = 0; pg < r.pageCount(); ++pg) {
            const auto codigos = r.pages[size_t(pg)].all<ImageOp>("ppQrPix");
            // Pages without codes, such as the note, are not rasterised.
            if (codigos.empty())
                continue;
            const QImage pagina = rasterizarPdf(caminho(arquivo), pg + 1, 300);
            // The whole page must decode to as many codes as it has code ops.
            EXPECT_EQ(lerQrCodes(pagina).size(), qsizetype(codigos.size())) << pg;
            for (const ImageOp* op : codigos) {
                // Each code is read from its own box, so the list follows slip order. Exactly one
                // code must be found there.
                const QRect recorte(QPointF(op->box.topLeft() * pxPorMm).toPoint(),
                                    QPointF(op->box.bottomRight() * pxPorMm).toPoint());
                const QStringList aqui = lerQrCodes(pagina.copy(recorte));
                EXPECT_EQ(aqui.size(), 1) << pg;
                // value(0) adds an empty string when nothing decoded, which keeps positions
                // aligned with the slips.
                lidos << aqui.value(0);
            }
        }
        return lidos;
    }
};

TEST_F(PixNaParcela, CadaParcelaComOSeuCodigoLidoDoPdf) {
    // Five instalments: four slips on page one, the fifth on page two, and the note on page three.
    inserirCarne(31, 500.07, {100.01, 100.01, 100.01, 100.01, 100.03});
    // Instalment 2/5 is edited to 1234.5, which must appear in its code.
    m_banco.executar("UPDATE tituloreceber SET vlr_tit = 1234.5 WHERE num_par = '2/5'");
    definirChave("fulano.silva@exemplo.com.br");
    const RenderedReport r = PaginarCarne(31, QStringLiteral("OBS"));
    ASSERT_EQ(r.pageCount(), 3);
    ASSERT_EQ(r.pages[0].all<ImageOp>("ppQrPix").size(), 4u);
    ASSERT_EQ(r.pages[1].all<ImageOp>("ppQrPix").size(), 1u);
    EXPECT_TRUE(r.pages[2].all<ImageOp>("ppQrPix").empty()); // not on the note

    const QStringList lidos = lerCodigos(r, "pix.pdf");
    ASSERT_EQ(lidos.size(), 5);
    // Field 54 carries the amount with a dot and two decimals.
    const QStringList valores{"100.01", "1234.50", "100.01", "100.01", "100.03"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QString parcela = QStringLiteral("%1/5").arg(i + 1);
        const QMap<QString, QString> campos = camposBrCode(lidos[i]);
        EXPECT_TRUE(crcConfere(lidos[i])) << lidos[i].toStdString();
        EXPECT_EQ(campos.value("00"), "01");
        // Subfield 00 of length 14 holds the domain; subfield 01 of length 27 holds the key.
        EXPECT_EQ(campos.value("26"),
                  QStringLiteral("0014br.gov.bcb.pix0127fulano.silva@exemplo.com.br"));
        EXPECT_EQ(campos.value("52"), "0000");
        EXPECT_EQ(campos.value("53"), "986");
        EXPECT_EQ(campos.value("54"), valores[i]);
        EXPECT_EQ(campos.value("58"), "BR");
        // Merchant name and city are carried without diacritics.
        EXPECT_EQ(campos.value("59"), "COMERCIO TESTE LTDA");
        EXPECT_EQ(campos.value("60"), "SAO PAULO");
        // The txid is "C31T" followed by the title key, placed in field 62 as subfield 05 with a
        // two-digit length. Key "2" would give "0505C31T2".
        const QString txid = QStringLiteral("C31T") + codTit(31, parcela);
        EXPECT_EQ(campos.value("62"),
                  QStringLiteral("05%1").arg(txid.size(), 2, 10, QChar(u'0')) + txid);
        // the amount the slip prints, in figures
        const int pg = i / 4;
        EXPECT_EQ(r.pages[size_t(pg)].all<TextOp>("ppLabel97")[size_t(i % 4)]->text(),
                  QString(valores[i]).replace(u'.', u','));
    }
    // Every instalment gets a distinct payload.
    EXPECT_EQ(QSet<QString>(lidos.begin(), lidos.end()).size(), 5); // one code per instalment
}

// The code stands where nothing else does: at least 18 mm square, inside its own white quiet
// zone, the instruction box ending before it, the stub and every other element as without a key.
TEST_F(PixNaParcela, CodigoDeAoMenos18mmSemCobrirNada) {
    inserirCarne(32, 300.00, {100, 100, 100});
    // Printed first without a key, then with one, so the two can be compared.
    const RenderedReport semChave = PaginarCarne(32, QStringLiteral("OBS"));
    definirChave("123e4567-e12b-12d1-a456-426655440000");
    const RenderedReport comChave = PaginarCarne(32, QStringLiteral("OBS"));
    const Page& p = comChave.pages[0];
    const auto codigos = p.all<ImageOp>("ppQrPix");
    ASSERT_EQ(codigos.size(), 3u);
    for (const ImageOp* op : codigos) {
        for (const DrawOp& outro : p.ops) {
            // Each op's box is read through std::visit. Ops with exactly the code's box, the code
            // itself included, are skipped; every other op must not overlap it.
            const QRectF caixa = std::visit([](const auto& o) { return o.box; }, outro);
            if (caixa != op->box) {
                EXPECT_FALSE(caixa.intersects(op->box))
                    << std::visit([](const auto& o) { return o.name.toStdString(); }, outro);
            }
        }
    }
    // same elements, same places, but for the narrower instruction box and the code itself
    ASSERT_EQ(p.ops.size(), semChave.pages[0].ops.size() + 3);
    for (const TextOp* op : semChave.pages[0].all<TextOp>()) {
        const auto iguais = p.all<TextOp>(op->name);
        // Each text of the keyless page must exist on the keyed page with the same box and text.
        // The only exception is the instruction box, which narrows.
        const bool achado = std::any_of(iguais.begin(), iguais.end(), [op](const TextOp* o) {
            return o->box == op->box && o->text() == op->text();
        });
        EXPECT_TRUE(achado || op->name == u"ppRichText5") << op->name.toStdString();
    }
    const TextOp* instrucoes = p.text("ppRichText5");
    // The narrowed box ends left of the code and keeps its left edge.
    EXPECT_LT(instrucoes->box.right(), codigos[0]->box.left());
    EXPECT_NEAR(instrucoes->box.left(), semChave.pages[0].text("ppRichText5")->box.left(), 1e-9);

    salvarPdf(comChave, caminho("lugar.pdf"));
    // Page one at 10 px per mm.
    const QImage pagina = rasterizarPdf(caminho("lugar.pdf"), 1, 254);
    for (const ImageOp* op : codigos) {
        const QRectF simbolo = tintaNaRegiao(pagina, op->box);
        EXPECT_GE(simbolo.width(), 18.0);
        EXPECT_GE(simbolo.height(), 18.0);
        // Module size in mm is the symbol's width divided by the module count of a QR symbol built
        // from the same payload.
        const double modulo = simbolo.width() / makeQrCode(op->code.toUtf8()).modules;
        // four white modules all around the symbol
        EXPECT_GE(simbolo.left() - op->box.left(), 4 * modulo - 0.15);
        EXPECT_GE(op->box.right() - simbolo.right(), 4 * modulo - 0.15);
        EXPECT_GE(simbolo.top() - op->box.top(), 4 * modulo - 0.15);
        EXPECT_GE(op->box.bottom() - simbolo.bottom(), 4 * modulo - 0.15);
        // and beyond the box, up to the nearest rules, nothing is printed around it
        const QRectF volta = op->box.adjusted(-0.4, -2.0, 0.3, 2.5);
        EXPECT_EQ(tintaNaRegiao(pagina, volta), simbolo);
    }
}

// Printing the carnê again gives the same codes, the reprint's own query included; without a key
// the slips carry none.
TEST_F(PixNaParcela, ReimpressaoDaOMesmoCodigoESemChaveNenhum) {
    inserirCarne(33, 100.00, {33.33, 33.33, 33.34});
    definirChave("+5511987654321");
    // Payloads of page one's codes, in slip order.
    const auto codigos = [](const RenderedReport& r) {
        QStringList c;
        for (const ImageOp* op : r.pages[0].all<ImageOp>("ppQrPix"))
            c << op->code;
        return c;
    };
    const QStringList primeira = codigos(PaginarCarne(33, QStringLiteral("OBS")));
    ASSERT_EQ(primeira.size(), 3);
    // A different observation changes no code.
    EXPECT_EQ(codigos(PaginarCarne(33, QStringLiteral("OUTRA OBS"))), primeira);
    // The reprint, built from its own query, gives the same codes.
    EXPECT_EQ(codigos(PaginarReimpressaoCarne(33)), primeira);
    for (const QString& c : primeira) {
        EXPECT_TRUE(crcConfere(c));
        // Field 26 ends with subfield 01, length 14, holding the key.
        EXPECT_TRUE(camposBrCode(c).value("26").endsWith("0114+5511987654321"));
    }
    // The codes decoded from the PDF equal the op payloads.
    EXPECT_EQ(lerCodigos(PaginarCarne(33, QStringLiteral("OBS")), "reimpressao.pdf"), primeira);

    // An empty key and a NULL key both give no codes.
    definirChave("");
    EXPECT_TRUE(codigos(PaginarCarne(33, {})).isEmpty());
    m_banco.executar("UPDATE empresa SET dsc_chv_pix = NULL");
    const RenderedReport semChave = PaginarCarne(33, {});
    EXPECT_TRUE(codigos(semChave).isEmpty());
    // With no code, the instruction box keeps its full design size.
    esperaCaixa(semChave.pages[0].text("ppRichText5")->box, {42.863, 30.692, 113.242, 26.723},
                kMargem, "ppRichText5");
}

TEST_F(PixNaParcela, ChaveGuardadaInvalidaImpedeAImpressao) {
    inserirCarne(34, 60, {30, 30});
    // The update accepts any text; the printing rejects this key.
    definirChave("123.456.789-00");
    // area collects the previews a print call shows, so the test can check that none appeared.
    RoteiroAreaDeTrabalho area;
    try {
        ImprimirCarne(34, {});
        // Reaching this line means no exception was thrown.
        FAIL() << "imprimiu";
    } catch (const ErroAplicacao& e) {
        // The message must start with the error text and mention "Minha Empresa".
        EXPECT_TRUE(e.mensagem().startsWith("Chave Pix inválida")) << e.what();
        EXPECT_TRUE(e.mensagem().contains("Minha Empresa")) << e.what();
    }
    // The error stops the print before any preview is shown.
    EXPECT_TRUE(area->previews().empty());
}

// ---------------------------------------------------------------------------------------------
// The call the windows make, and its failures.

TEST_F(ImpressaoCarne, ImprimirMostraAsPaginasNaVisualizacao) {
    inserirCarne(20, 60, {30, 30});
    RoteiroAreaDeTrabalho area;
    // One call paginates and shows the result: a single preview with slips and note.
    ImprimirCarne(20, QStringLiteral("OBS"));
    const std::vector<RenderedReport>& mostrados = area->previews();
    ASSERT_EQ(mostrados.size(), 1u);
    EXPECT_EQ(mostrados[0].pageCount(), 2);
    EXPECT_EQ(mostrados[0].documentName, QStringLiteral("Emissão de Carnês"));
}

// The reprint: every instalment whatever its status, the stored observations.
TEST_F(ImpressaoCarne, ReimpressaoComTodasAsParcelasEAObservacaoGravada) {
    inserirCarne(21, 100.00, {33.33, 33.33, 33.34});
    // One title paid and one cancelled. The reprint still prints both.
    m_banco.executar("UPDATE tituloreceber SET status = 'PAGO', vlr_pag = 33.33 "
                     "WHERE num_par = '1/3'");
    m_banco.executar("UPDATE tituloreceber SET status = 'CANCELADO' WHERE num_par = '2/3'");
    // No observation argument: the text comes from the carnê's stored obs.
    const RenderedReport r = PaginarReimpressaoCarne(21);
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(r.pages[0].all<TextOp>("ppDBText1").size(), 3u);
    EXPECT_EQ(r.pages[0].text("ppRichText5")->text(), "OBS GRAVADA");
    EXPECT_EQ(r.pages[1].text("ppNumNotaPromissoria")->text(), "0000000021");
}

TEST_F(ImpressaoCarne, CarneSemParcelasOuConsultaSemColunaEhErro) {
    RoteiroAreaDeTrabalho area;
    // Carnê 999 was never inserted. With no instalments the call is an error rather than an empty
    // report.
    EXPECT_THROW(ImprimirCarne(999, {}), ErroAplicacao);
    inserirCarne(22, 30, {30});
    // The optional third argument replaces the titles query. A query lacking the report's columns,
    // or one that cannot run, also raises ErroAplicacao.
    EXPECT_THROW(PaginarCarne(22, {},
                              "SELECT tr.cod_tit, tr.num_par FROM tituloreceber tr "
                              "WHERE tr.cod_car =:cod_car"),
                 ErroAplicacao);
    EXPECT_THROW(PaginarCarne(22, {}, "SELECT nada FROM lugar_nenhum WHERE x =:cod_car"),
                 ErroAplicacao);
    // None of the failures showed a preview.
    EXPECT_TRUE(area->previews().empty());
}

} // namespace
