// The receivables report without its window: what each kind selects on a real database, the
// grouping by client, the totals by payment form, the statement and its parameters, the
// checks, and the layout read back from the PDF.
#include "ApoioContasReceber.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "LeituraPdf.h"
#include "RelatorioContasReceber.h"
#include "ReportPainter.h"
#include "TQuery.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tolvaro::print;
using namespace ContasReceberTeste;
namespace R = RelatorioContasReceber;

namespace {

// Page margin in millimetres. Every anchor below is measured from it on both axes.
constexpr double kMargem = 6.35;
constexpr double kTolPdf = 0.5; // mm

// Builds a filter with hoje() fixed at 20/05/2024, so the overdue cases give the same rows
// whatever the day the tests run.
R::Filtro filtro(const QString& tipo, QDate inicio, QDate fim, const QString& codigo = {},
                 const QString& forma = {}) {
    R::Filtro f;
    f.tipo = tipo;
    f.dataInicial = inicio;
    f.dataFinal = fim;
    f.codigoPessoa = codigo;
    f.forma = forma;
    f.hoje = hoje();
    return f;
}

const QDate kMarco1(2024, 3, 1);
const QDate kMarco31(2024, 3, 31);

// Each test gets a fresh BancoTeste seeded by preencher in SetUp, so tests never see each other's
// rows.
class ContasReceber : public ::testing::Test {
protected:
    void SetUp() override { preencher(banco); }

    // Pages the report on a new query and checks that the query has been closed again by the time
    // paging returns.
    RenderedReport paginar(const R::Filtro& f) {
        TQuery q(banco.dm().IBDataBase);
        RenderedReport paginas = R::Paginar(q, banco.dm().QryDados, f);
        EXPECT_FALSE(q.isOpen());
        return paginas;
    }

    BancoTeste banco;
};

// ---------------------------------------------------------------------------------------------
// What each kind lists, grouped by client, in order.

struct CasoSelecao {
    // Used as the suffix of the generated test name by the lambda passed to
    // INSTANTIATE_TEST_SUITE_P.
    const char* nome;
    R::Filtro filtro;
    QStringList esperado;
};

// Ana: 101 due 1/3 and 102 due 31/3 at 100 each, plus 103 at 20, give 220; 100, due 29/2, is
// outside. Client 2: 105 (150, PAGO with 0 paid) and 110 (60, reopened) give 210, ordered by
// cod_tit. Client 3's 107 gives 5.
const QStringList kAReceberMarco = {
    // both ends of the period, a difference instalment
    "[ANA SOUZA]", "02/03", "03/03", "D-01/03", "=220,00 0,00",
    // paid with nothing received counts as open; a reopened one too; the other Maria apart
    "[MARIA DA SILVA]", "02/03", "02/02", "=210,00 0,00", "[MARIA DA SILVA]", "02/02",
    "=5,00 0,00"};

// Paid in March with something received. Ana: 112 for 55,55. Client 2: 104 (150), 113 (1000,10)
// and 114 (10) give 1160,10. Client 3: 106 (80) and 115 (5) give 85. 116 was paid in April, 117
// belongs to a cancelled carnê, and 118 is cancelled.
const QStringList kRecebidosMarco = {"[ANA SOUZA]", "D-02/03", "=55,55 55,55", "[MARIA DA SILVA]",
                                     "01/03", "D-01/03", "D-01/02", "=1160,10 1160,10",
                                     // due in February, paid in March
                                     "[MARIA DA SILVA]", "01/02", "D-01/02", "=85,00 85,00"};

class Selecao : public ContasReceber, public ::testing::WithParamInterface<CasoSelecao> {};

TEST_P(Selecao, ListaOsTitulosDoTipoAgrupadosPorCliente) {
    EXPECT_EQ(transcricao(paginar(GetParam().filtro)), GetParam().esperado);
}

// The Atrasados cases compare against hoje() = 20/05 with a strict "after" test. 130, due 19/05,
// lists. 131 (due the same day) and 132 (the day after) do not. 133, PAGO with 0 paid, lists; 134,
// paid, does not. That gives 40 + 40 = 80.
INSTANTIATE_TEST_SUITE_P(
    Tipos, Selecao,
    ::testing::Values(
        CasoSelecao{"AReceber", filtro(R::AReceber, kMarco1, kMarco31), kAReceberMarco},
        // the payment form chosen before switching to "A Receber" does not filter
        CasoSelecao{"AReceberIgnoraForma", filtro(R::AReceber, kMarco1, kMarco31, {}, "CHEQUE"),
                    kAReceberMarco},
        CasoSelecao{"AReceberDeUmCliente",
                    filtro(R::AReceber, kMarco1, kMarco31, "2"),
                    {"[MARIA DA SILVA]", "02/03", "02/02", "=210,00 0,00"}},
        CasoSelecao{"Recebidos", filtro(R::Recebidos, kMarco1, kMarco31), kRecebidosMarco},
        CasoSelecao{"RecebidosEmCheque",
                    filtro(R::Recebidos, kMarco1, kMarco31, {}, "CHEQUE"),
                    {"[MARIA DA SILVA]", "01/02", "=80,00 80,00"}},
        CasoSelecao{"RecebidosEmAbril",
                    filtro(R::Recebidos, QDate(2024, 4, 1), QDate(2024, 4, 30)),
                    {"[MARIA DA SILVA]", "D-02/02", "=7,00 7,00"}},
        // not on the due date itself, the day after; paid with nothing; the dates are ignored
        CasoSelecao{"Atrasados",
                    filtro(R::Atrasados, {}, {}, "4"),
                    {"[BRUNO LIMA]", "01/04", "04/04", "=80,00 0,00"}},
        CasoSelecao{"AtrasadosIgnoraPeriodo",
                    filtro(R::Atrasados, QDate(2030, 1, 1), QDate(2030, 1, 2), "4"),
                    {"[BRUNO LIMA]", "01/04", "04/04", "=80,00 0,00"}},
        // nothing compares the dates: a start after the end selects nothing
        CasoSelecao{"PeriodoInvertido", filtro(R::AReceber, kMarco31, kMarco1), {}},
        // what the operator chose only ever reaches the statement as a parameter
        CasoSelecao{
            "FormaComAspas", filtro(R::Recebidos, kMarco1, kMarco31, {}, "CHEQUE' OR '1'='1"), {}}),
    [](const ::testing::TestParamInfo<CasoSelecao>& info) { return info.param.nome; });

// Client 2's open March rows are 105 and then 110. Both print what their rows hold: 105 keeps PAGO
// and 20/03/2024 though it is open, and 110 keeps CHEQUE and 02/03/2024 from before it was
// reopened.
TEST_F(ContasReceber, ReabertoImprimeSuaFormaAntigaEPagoSemValorSeuStatus) {
    const RenderedReport paginas = paginar(filtro(R::AReceber, kMarco1, kMarco31, "2"));
    EXPECT_EQ(textos(paginas, "forma"), QStringList({"DINHEIRO", "CHEQUE"}));
    EXPECT_EQ(textos(paginas, "status"), QStringList({"PAGO", "EM ABERTO"}));
    EXPECT_EQ(textos(paginas, "dat_pag"), QStringList({"20/03/2024", "02/03/2024"}));
    EXPECT_EQ(textos(paginas, "dsc_tip_car"), QStringList({"MENSALIDADE", "MATERIAL ESCOLAR"}));
}

// Even with no rows the report yields one page, carrying the header texts and zero totals.
TEST_F(ContasReceber, SemTitulosORelatorioTemCabecalhoETotaisZerados) {
    const RenderedReport paginas =
        paginar(filtro(R::AReceber, QDate(2020, 1, 1), QDate(2020, 1, 31)));
    ASSERT_EQ(paginas.pageCount(), 1);
    EXPECT_TRUE(transcricao(paginas).isEmpty());
    EXPECT_EQ(textos(paginas, "titulo"), QStringList({"Relatório de Títulos a Receber"}));
    EXPECT_EQ(textos(paginas, "subtitulo"),
              QStringList({"Período de 01/01/2020 até 31/01/2020 - A Receber"}));
    EXPECT_EQ(textos(paginas, "nom_empresa"),
              QStringList({"11.222.333/0001-81 - COMÉRCIO TESTE LTDA"}));
    EXPECT_EQ(textos(paginas, "totalValor"), QStringList({"0,00"}));
    EXPECT_EQ(textos(paginas, "totalValorPago"), QStringList({"0,00"}));
}

// ---------------------------------------------------------------------------------------------
// Totals: the grand sums, and for "Recebidos" the first six payment forms by rows.

TEST_F(ContasReceber, RecebidosSomaASeisFormasPorLinhaEOsDemaisTiposNao) {
    // Cash is 104 + 113 = 1150,10 and cheque is 106 = 80. That leaves 112 (VOUCHER, 55,55), 114
    // (empty, 10) and 115 ("dinheiro", 5), 70,55 in all, outside the six lines: 1150,10 + 80 +
    // 70,55 = 1300,65.
    const RenderedReport recebidos = paginar(filtro(R::Recebidos, kMarco1, kMarco31));
    EXPECT_EQ(textos(recebidos, "totalValor"), QStringList({"1300,65"}));
    EXPECT_EQ(textos(recebidos, "totalValorPago"), QStringList({"1300,65"}));
    // two rows of one client in cash; "dinheiro", an empty form and VOUCHER are not broken out,
    // so the six lines add up to less than the total received
    const QStringList esperadas = {
        "2 pagaram em DINHEIRO - R$ 1.150,10",     "1 pagaram em CHEQUE - R$ 80,00",
        "0 pagaram em CARTÃO DE DÉBITO - R$ 0,00", "0 pagaram em CARTÃO DE CRÉDITO - R$ 0,00",
        "0 pagaram em DEPÓSITO - R$ 0,00",         "0 pagaram em TRANSFERÊNCIA ONLINE - R$ 0,00"};
    // Element names in the same order as the expected lines above.
    const char* linhas[] = {"lblDinheiro", "lblCheque",   "lblDebito",
                            "lblCredito",  "lblDeposito", "lblTransferencia"};
    for (size_t i = 0; i < std::size(linhas); ++i)
        EXPECT_EQ(textos(recebidos, linhas[i]), QStringList{esperadas.at(qsizetype(i))});

    // For the other kinds each breakdown element still exists, but its text is empty.
    for (const R::Filtro& outro :
         {filtro(R::AReceber, kMarco1, kMarco31), filtro(R::Atrasados, {}, {})}) {
        const RenderedReport paginas = paginar(outro);
        for (const char* linha : linhas)
            EXPECT_EQ(textos(paginas, linha), QStringList{QString()}) << linha;
    }
}

// ---------------------------------------------------------------------------------------------
// The statement and the checks before it runs.

TEST(SqlContasReceber, MontadoDosTrechosComParametrosNomeados) {
    // The expected text is compared character for character, double spaces included. Each piece is
    // one line of the statement joined with '\n'. Neither the client code nor the payment form is
    // ever inlined, so "PIX' --" appears nowhere in it.
    const QString selecao =
        "SELECT emp.*, emp.dsc_end || ' - ' || emp.dsc_bai || ' - ' || emp.dsc_cid || ' - ' || "
        "emp.dsc_uf  as endereco,  tit.*, tipo_carne.dsc_tip_car as tipo_carne,  pes.nom_pes, "
        "pes.cod_pes, car.dsc_tip_car, emp.num_doc || ' - ' || emp.nom_emp as nom_empresa  FROM "
        "empresa as emp, tituloreceber as tit, carne as car, pessoa as pes, tipo_carne  WHERE "
        "tit.cod_car = car.cod_car AND car.cod_pes = pes.cod_pes AND tit.status <> 'CANCELADO' "
        "AND car.status <> 'CANCELADO'  AND car.cod_tip_car = tipo_carne.cod_tip_car ";
    const QString ordem = " ORDER BY pes.nom_pes, pes.cod_pes, tit.cod_tit ";
    // For Recebidos the pieces come in this order: period on dat_pag with something received,
    // client, form, then the ordering.
    EXPECT_EQ(R::Sql(filtro(R::Recebidos, kMarco1, kMarco31, "12", "PIX' --")),
              QStringList({selecao, " AND tit.dat_pag BETWEEN :datini AND :datfim AND vlr_pag > 0",
                           " AND car.cod_pes =:cod_pes", " AND tit.forma =:forma", ordem})
                  .join('\n'));
    // A Receber filters the period on dat_vct with nothing received and leaves the chosen payment
    // form out entirely.
    EXPECT_EQ(R::Sql(filtro(R::AReceber, kMarco1, kMarco31, {}, "CHEQUE")),
              QStringList(
                  {selecao, " AND tit.dat_vct BETWEEN :datini AND :datfim AND vlr_pag = 0", ordem})
                  .join('\n'));
    // Atrasados compares a :dataAtual parameter with the due date and has no period piece.
    EXPECT_EQ(
        R::Sql(filtro(R::Atrasados, {}, {})),
        QStringList({selecao, " AND :dataAtual > tit.dat_vct AND vlr_pag = 0", ordem}).join('\n'));
}

// Each invalid filter throws ErroAplicacao with its message before any statement is given to the
// query, so q.sql() stays empty. Atrasados needs no dates, and its filter passes the check.
TEST_F(ContasReceber, SemUmaDasDatasOuComCodigoQueNaoEhNumeroNadaEhConsultado) {
    const QString faltaData = "Informe a Data Inicial e Data Final";
    const struct {
        R::Filtro filtro;
        QString erro;
    } casos[] = {
        {filtro(R::AReceber, {}, kMarco31), faltaData},
        {filtro(R::AReceber, kMarco1, {}), faltaData},
        {filtro(R::Recebidos, {}, {}), faltaData},
        {filtro(R::Recebidos, kMarco1, kMarco31, "1A"), "'1A' não é um valor inteiro válido"},
    };
    for (const auto& caso : casos) {
        TQuery q(banco.dm().IBDataBase);
        try {
            R::Paginar(q, banco.dm().QryDados, caso.filtro);
            // Reached only when Paginar returned without throwing.
            ADD_FAILURE() << "no error for " << qPrintable(caso.erro);
        } catch (const ErroAplicacao& e) {
            EXPECT_EQ(e.mensagem(), caso.erro);
        }
        EXPECT_TRUE(q.sql().isEmpty());
    }
    EXPECT_NO_THROW(R::ConferirFiltro(filtro(R::Atrasados, {}, {})));
}

// Missing dates print as empty text, leaving the doubled spaces around "até".
TEST(SubtituloContasReceber, PeriodoETipoComAsDatasQueFaltamEmBranco) {
    EXPECT_EQ(R::Subtitulo(filtro(R::Recebidos, kMarco1, kMarco31)),
              "Período de 01/03/2024 até 31/03/2024 - Recebidos");
    EXPECT_EQ(R::Subtitulo(filtro(R::Atrasados, {}, {})), "Período de  até  - Atrasados");
}

// dscBai is never set, and the address joins only the parts present: "RUA A, 1 - SÃO PAULO - SP".
// The cnpj line is numDoc on its own.
TEST(CabecalhoContasReceber, LinhasDaEmpresaSemPartesVaziasNoEndereco) {
    DadosEmpresa e;
    e.numDoc = "11.222.333/0001-81";
    e.nomEmp = "COMÉRCIO TESTE LTDA";
    e.dscEnd = "RUA A, 1";
    e.dscCid = "SÃO PAULO";
    e.dscUf = "SP";
    const R::Cabecalho c = R::CabecalhoDaEmpresa(e);
    EXPECT_EQ(c.empresa, QStringLiteral("11.222.333/0001-81 - COMÉRCIO TESTE LTDA"));
    EXPECT_EQ(c.endereco, QStringLiteral("RUA A, 1 - SÃO PAULO - SP"));
    EXPECT_EQ(c.cnpj, "11.222.333/0001-81");
}

// ---------------------------------------------------------------------------------------------
// The layout, read back from the PDF: A4 landscape, texts where the layout puts them.

TEST_F(ContasReceber, PdfComCadaElementoNoSeuLugar) {
    const RenderedReport paginas = paginar(filtro(R::Recebidos, kMarco1, kMarco31));
    const QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("recebidos.pdf");
    salvarPdf(paginas, arquivo);
    const InfoPdf info = lerInfoPdf(arquivo);
    EXPECT_EQ(info.paginas, 1);
    EXPECT_EQ(info.titulo, "Relatório de Títulos a Receber");
    // 842 × 595 points is A4 in landscape.
    EXPECT_EQ(info.tamanhoPagina, "842 x 595 pts (A4)");
    const std::vector<ImagemPdf> imagens = listarImagensPdf(arquivo);
    ASSERT_EQ(imagens.size(), 1u);
    // The logo keeps the 96×80 pixel size it was stored with.
    EXPECT_EQ(QSize(imagens[0].largura, imagens[0].altura), QSize(96, 80));
    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(arquivo);
    ASSERT_EQ(lidas.size(), 1u);
    const PaginaPdf& p = lidas[0];

    struct Ancora {
        const char* palavra;
        double x; // mm from the band's left edge inside the margin
        double y; // mm from the page's top margin
        Align lado;
    };
    // Band tops add up from the top margin: group header at 42.60, first detail 11.91 below it,
    // 3.97 per detail line, and a 10.32 footer. resumo adds client 2's group (three lines) and
    // client 3's (two lines): 68.80 + 11.91 + 11.91 + 10.32 + 11.91 + 7.94 + 10.32 = 133.11.
    const double grupo1 = 42.60;            // after the page header
    const double detalhe1 = grupo1 + 11.91; // ANA's only line
    const double rodape1 = detalhe1 + 3.97; // ANA's sums
    const double grupo2 = rodape1 + 10.32;  // the first Maria
    const double resumo = grupo2 + 11.91 + 3 * 3.97 + 10.32 + 11.91 + 2 * 3.97 + 10.32;
    // Right-aligned anchors are written as column left plus column width. For example, D-02/03
    // ends at 3.70 + 12.17 = 15.87 mm.
    const Ancora ancoras[] = {
        {"11.222.333/0001-81", 49.48, 3.17, Align::Left},
        {"RUA", 49.48, 8.20, Align::Left},
        {"CEP:", 49.48, 13.23, Align::Left},
        {"01.234-567", 58.21, 13.23, Align::Left},
        {"CNPJ:", 79.90, 13.23, Align::Left},
        {"TEL:", 49.48, 18.26, Align::Left},
        {"(11)3333-4444", 57.68, 18.26, Align::Left},
        {"WWW.LOJATESTE.COM.BR", 49.48, 23.55, Align::Left},
        {"Cliente", 0.00, grupo1 + 0.53, Align::Left},
        {"ANA", 13.23, grupo1 + 0.53, Align::Left},
        {"Parcela", 3.44, grupo1 + 7.14, Align::Left},
        {"Valor", 36.78, grupo1 + 7.14, Align::Right},
        {"Emissão", 58.21, grupo1 + 7.14, Align::Right},
        {"Vencimento", 79.37, grupo1 + 7.14, Align::Right},
        {"Pagamento", 99.75, grupo1 + 7.14, Align::Right},
        {"Status", 181.10, grupo1 + 6.94, Align::Left},
        {"D-02/03", 3.70 + 12.17, detalhe1, Align::Right},
        {"15/01/2024", 38.37 + 20.11, detalhe1, Align::Right},
        {"VOUCHER", 127.00, detalhe1, Align::Left},
        {"PAGO", 181.10, detalhe1, Align::Left},
        {"MENSALIDADE", 205.97, detalhe1, Align::Left},
        {"55,55", 14.82 + 21.96, rodape1 + 2.12, Align::Right},
        {"55,55", 102.82 + 21.70, rodape1 + 1.91, Align::Right},
        {"TOTAL", 14.82, resumo + 1.85, Align::Left},
        {"1300,65", 14.82 + 21.96, resumo + 8.82, Align::Right},
        {"1300,65", 102.72 + 21.70, resumo + 8.88, Align::Right},
        {"2", 14.82, resumo + 17.46, Align::Left},
        {"1", 14.82, resumo + 22.20, Align::Left},
        {"0", 149.22, resumo + 27.25, Align::Left},
    };
    for (const Ancora& a : ancoras) {
        SCOPED_TRACE(a.palavra);
        // Both coordinates are shifted by the margin. A missing word stops the loop there through
        // ASSERT_NE.
        const QPointF ponto(kMargem + a.x, kMargem + a.y);
        const PalavraPdf* w = palavraPerto(p, a.palavra, ponto);
        ASSERT_NE(w, nullptr);
        // Right-aligned words are compared by their right edge, the others by their left edge.
        EXPECT_NEAR(a.lado == Align::Right ? w->caixaMm.right() : w->caixaMm.left(), ponto.x(),
                    kTolPdf);
        EXPECT_NEAR(w->caixaMm.top(), ponto.y(), kTolPdf);
    }
    // title and subtitle centred across the page
    for (const auto& [primeira, ultima, topo] :
         {std::tuple{"Relatório", "Receber", 29.37}, std::tuple{"Período", "Recebidos", 35.45}}) {
        const PalavraPdf* a = palavraPerto(p, primeira, {0, kMargem + topo});
        const PalavraPdf* b = palavraPerto(p, ultima, {297, kMargem + topo});
        ASSERT_TRUE(a && b);
        EXPECT_NEAR((a->caixaMm.left() + b->caixaMm.right()) / 2, kMargem + 0.27 + 283.90 / 2,
                    kTolPdf);
        EXPECT_NEAR(a->caixaMm.top(), kMargem + topo, kTolPdf);
    }
    // the moment of printing, whole, ending at the right edge of its box
    const QRegularExpression hora(R"(^\d\d:\d\d:\d\d$)");
    const auto quando =
        std::find_if(p.palavras.begin(), p.palavras.end(),
                     [&](const PalavraPdf& w) { return hora.match(w.texto).hasMatch(); });
    ASSERT_NE(quando, p.palavras.end());
    // Its right edge should fall at 6.35 + 251.62 + 32.54 = 290.51 mm.
    EXPECT_NEAR(quando->caixaMm.right(), kMargem + 251.62 + 32.54, kTolPdf);
    EXPECT_NEAR(quando->caixaMm.top(), kMargem + 3.17, kTolPdf);
    // One "pagaram" for each of the six breakdown lines.
    EXPECT_EQ(p.comTexto("pagaram").size(), 6u);
}

} // namespace
