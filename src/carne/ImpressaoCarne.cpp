#include "ImpressaoCarne.h"

#include "ConsultaRelatorio.h"
#include "Erro.h"
#include "Paginate.h"
#include "Pix.h"
#include "ReportFormat.h"
#include "TDmDados.h"
#include "TFrmPreview.h"
#include "Transacao.h"
#include "uFuncoes.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

using namespace tolvaro::print;

namespace {

constexpr double kAlturaParcela = 69.586;
constexpr double kAlturaNota = 92.075;
constexpr double kRegraGrossa = 1.5; // pt
constexpr double kRegraFina = 0.75;  // pt

TDmDados& dmDados() {
    if (DmDados == nullptr)
        throw ErroAplicacao(QStringLiteral("A conexão com o banco de dados não está aberta."));
    return *DmDados;
}

TQuery& qryDados() {
    return dmDados().QryDados;
}

TConexao& conexaoDados() {
    return dmDados().IBDataBase;
}

// The amount last read for a slip, so that its Pix code takes the very amount its amount texts
// print without reading it once more. The statement that reads it is one per print, prepared
// once: each slip only binds its key and reads the row.
struct ValorLido {
    qint64 codTit = -1;
    std::optional<double> valor;
    std::shared_ptr<TQuery> consulta;
};

std::shared_ptr<ValorLido> novoValorLido() {
    auto lido = std::make_shared<ValorLido>();
    lido->consulta = std::make_shared<TQuery>(conexaoDados());
    lido->consulta->setSQL(SqlValorParcelaCarne());
    return lido;
}

std::optional<double> lerValorDaParcela(TQuery& q, qint64 codTit) {
    const FecharAoSair fechar(q);
    q.setInteger(QStringLiteral("cod_tit"), codTit);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.asDouble(QStringLiteral("vlr_tit"));
}

// The amount of the instalment being laid out, read from its own row so that the rounding
// correction of the last instalment and amounts edited by hand before saving print as stored.
PrintHook textoValorDaParcela(std::shared_ptr<ValorLido> lido) {
    return [lido](Element& e, const PrintContext& ctx) {
        lido->codTit = ctx.record().value(QStringLiteral("cod_tit")).toLongLong();
        lido->valor = lerValorDaParcela(*lido->consulta, lido->codTit);
        e.text = lido->valor ? FormatarValorCarne(*lido->valor) : QString();
    };
}

// A fixed caption: drawn whole at its place, even where its glyphs need a little more room than
// its box gives (nothing else stands there).
Element& legenda(Band& banda, const QString& nome, const QRectF& caixa, const QString& texto,
                 const Font& fonte, Align alinhamento = Align::Left) {
    return banda.addText(nome, caixa, texto, fonte, alinhamento).drawnWhole();
}

// The Pix code of a slip: a square at the right of the instruction box, below the notice and
// clear of the column of amounts; the instruction box then ends half a millimetre before it.
const QRectF kCaixaPix(134.250, 32.054, 24.000, 24.000);
const QRectF kCaixaInstrucoes(42.863, 30.692, 113.242, 26.723);

// The code of the slip being laid out; none (nothing drawn) for an amount that is not above zero.
PrintHook codigoPixDaParcela(const RecebedorPix& recebedor, int codCar,
                             std::shared_ptr<const ValorLido> lido) {
    return [recebedor, codCar, lido](Element& e, const PrintContext& ctx) {
        const qint64 codTit = ctx.record().value(QStringLiteral("cod_tit")).toLongLong();
        const std::optional<double> valor =
            lido->codTit == codTit ? lido->valor : lerValorDaParcela(*lido->consulta, codTit);
        e.text = valor ? PayloadPixParcela(recebedor, codCar, codTit, *valor) : QString();
    };
}

// One slip: the stub (x 2.117 to 39.688), the dotted tear line (x 41.010) and the slip proper
// (x 42.598 to 195.792) with its column of amounts on the right (from x 158.750).
void montarParcela(Band& d, int codCar, const QStringList& linhasInstrucao,
                   const std::optional<RecebedorPix>& pix) {
    const auto valorLido = novoValorLido();
    d.height = kAlturaParcela;

    d.addHLine("ppLine1", 2.117, 0.000, 37.571, kRegraGrossa);
    d.addVLine("ppLine6", 16.669, 0.000, 8.467, kRegraFina);
    d.addVLine("ppLine5", 41.010, 0.000, 67.469, kRegraFina, LineStyle::Dotted);
    d.addHLine("ppLine2", 42.598, 0.000, 153.194, kRegraGrossa);
    d.addVLine("ppLine21", 158.750, 0.000, 59.531, kRegraFina);
    legenda(d, "ppLabel1", {2.910, 0.265, 8.297, 2.879}, "Parcela", Font::arial(7), Align::Center);
    legenda(d, "ppLabel2", {17.992, 0.265, 12.827, 2.879}, "Vencimento", Font::arial(7));
    legenda(d, "ppLabel17", {42.863, 0.265, 22.437, 2.879}, "Local de Pagamento", Font::arial(7));
    legenda(d, "ppLabel5", {159.544, 0.265, 12.827, 2.879}, "Vencimento", Font::arial(7));
    d.addData("ppDBText1", {2.910, 3.704, 11.906, 4.191}, "num_par", Font::arial(10, true),
              Align::Center);
    d.addData("ppDBText2", {17.992, 3.704, 21.696, 4.233}, "dat_vct", Font::arial(10, true),
              Align::Center);
    d.addData("ppDBText5", {42.863, 3.704, 114.300, 3.387}, "dsc_loc_pagto", Font::arial(8, true))
        .shrinkToFit();
    d.addData("ppDBText28", {159.544, 3.704, 36.248, 4.233}, "dat_vct", Font::arial(10, true),
              Align::Center);

    d.addHLine("ppLine26", 42.598, 8.202, 116.152, kRegraFina);
    d.addHLine("ppLine13", 158.750, 8.202, 37.042, kRegraFina);
    d.addHLine("ppLine7", 2.117, 8.467, 37.571, kRegraFina);
    legenda(d, "ppLabel3", {2.910, 8.731, 27.220, 2.879}, "( = ) Valor do Documento",
            Font::arial(7));
    legenda(d, "ppLabel18", {42.598, 8.731, 9.229, 2.879}, "Cedente", Font::arial(7));
    legenda(d, "ppLabel9", {159.544, 8.731, 27.252, 2.910}, "( = ) Valor do Documento",
            Font::arial(7));
    d.addText("ppLabel28", {2.910, 12.171, 36.777, 4.233}, {}, Font::arial(10, true), Align::Right)
        .withHook(textoValorDaParcela(valorLido));
    d.addData("ppDBText6", {42.863, 12.171, 114.300, 3.387}, "nom_empresa", Font::arial(8, true))
        .shrinkToFit();
    d.addText("ppLabel97", {159.544, 12.171, 36.248, 4.233}, {}, Font::arial(10, true),
              Align::Right)
        .withHook(textoValorDaParcela(valorLido));

    d.addHLine("ppLine8", 2.117, 16.933, 37.571, kRegraFina);
    d.addHLine("ppLine27", 42.598, 16.933, 116.152, kRegraFina);
    d.addVLine("ppLine81", 68.527, 16.933, 8.467, kRegraFina);
    d.addVLine("ppLine82", 99.219, 16.933, 8.467, kRegraFina);
    d.addHLine("ppLine16", 158.750, 16.933, 37.042, kRegraFina);
    d.addVLine("ppLine83", 126.736, 17.198, 8.467, kRegraFina);
    legenda(d, "ppLabel19", {42.863, 17.463, 23.283, 2.879}, "Data do Documento", Font::arial(7));
    legenda(d, "ppLabel20", {69.850, 17.463, 25.400, 2.910}, "Número do Documento", Font::arial(7));
    legenda(d, "ppLabel21", {99.748, 17.463, 26.194, 2.879}, "Espécie do Documento",
            Font::arial(7));
    legenda(d, "ppLabel23", {128.323, 17.463, 27.781, 2.879}, "Data do Processamento",
            Font::arial(7));
    legenda(d, "ppLabel10", {159.544, 17.463, 17.463, 2.879}, "( - ) Descontos", Font::arial(7));
    legenda(d, "ppLabel99", {2.910, 17.727, 23.548, 2.910}, "( = ) Valor Cobrado", Font::arial(7));
    d.addData("ppDBText8", {42.863, 20.638, 23.283, 4.233}, "dat_emi", Font::arial(10, true),
              Align::Center);
    d.addData("ppDBText7", {69.850, 20.638, 27.252, 4.191}, "num_doc_fmt", Font::arial(10, true),
              Align::Center);
    legenda(d, "ppLabel25", {107.950, 20.638, 9.948, 4.191}, "Carnê", Font::arial(10, true),
            Align::Center);
    d.addData("ppDBText10", {128.323, 20.638, 27.781, 4.233}, "dat_atu", Font::arial(10, true),
              Align::Center);

    d.addHLine("ppLine9", 2.117, 25.400, 37.571, kRegraFina);
    d.addHLine("ppLine80", 42.598, 25.400, 116.152, kRegraFina);
    d.addHLine("ppLine17", 158.750, 25.400, 37.042, kRegraFina);
    legenda(d, "ppLabel27", {42.863, 25.929, 102.489, 2.879},
            "TODAS AS INFORMAÇÕES DESTE CARNÊ SÃO DE RESPONSABILIDADE DO CEDENTE.", Font::arial(7));
    legenda(d, "ppLabel11", {159.544, 25.929, 23.453, 2.879}, "( - ) Outras Deduções",
            Font::arial(7));
    legenda(d, "ppLabel98", {2.117, 26.194, 8.202, 2.910}, "Sacado", Font::arial(7));
    d.addDataMemo("ppDBRichText4", {2.117, 29.633, 37.571, 28.840}, "sacado", Font::arial(8, true))
        .shrinkToFit();
    // Cut at the box's lower edge: a long observation must not run into the slip's last row,
    // and it gives way to the rate lines after it, which always show.
    QRectF instrucoes = kCaixaInstrucoes;
    if (pix)
        instrucoes.setRight(kCaixaPix.left() - 0.5);
    d.addMemo("ppRichText5", instrucoes, linhasInstrucao.join(u'\n'), Font::arial(8))
        .keepingLast(static_cast<int>(linhasInstrucao.size()) - 1);
    if (pix)
        d.addQrCode("ppQrPix", kCaixaPix).withHook(codigoPixDaParcela(*pix, codCar, valorLido));
    d.addHLine("ppLine20", 158.750, 33.867, 37.042, kRegraFina);
    legenda(d, "ppLabel12", {159.544, 34.660, 19.050, 2.910}, "( + ) Mora / Multa", Font::arial(7));
    d.addHLine("ppLine18", 158.750, 42.598, 37.042, kRegraFina);
    legenda(d, "ppLabel14", {159.544, 43.127, 25.665, 2.910}, "( + ) Outros Acréscimos",
            Font::arial(7));
    d.addHLine("ppLine23", 158.750, 50.800, 37.042, kRegraFina);
    legenda(d, "ppLabel16", {159.544, 51.329, 23.548, 2.910}, "( = ) Valor Cobrado",
            Font::arial(7));

    d.addHLine("ppLine10", 2.117, 59.267, 37.571, kRegraFina);
    d.addHLine("ppLine25", 42.598, 59.267, 153.194, kRegraGrossa);
    d.addHLine("ppLine24", 158.750, 59.267, 37.042, kRegraFina);
    legenda(d, "ppLabel4", {2.117, 59.796, 25.315, 2.879}, "Número do Documento", Font::arial(7));
    legenda(d, "ppLabel24", {42.863, 59.796, 8.297, 2.879}, "Sacado", Font::arial(7));
    d.addDataMemo("ppDBRichText1", {51.858, 59.796, 143.934, 6.879}, "sacado", Font::arial(8, true))
        .shrinkToFit();
    d.addData("ppDBText4", {2.117, 62.706, 36.777, 4.191}, "num_doc_fmt", Font::arial(10, true),
              Align::Center);
    d.addHLine("ppLine3", 2.117, 67.204, 37.571, kRegraGrossa);
    d.addHLine("ppLine4", 42.598, 67.204, 153.194, kRegraGrossa);
}

// The texts of the note, all from the first row of the print query.
struct TextosNota {
    QString numero;
    QString valorTotal;
    QString empresa;
    QString cnpj;
    QString valorPorExtenso;
    QString localPagamento;
    QString devedor;
    QString documentoDevedor;
    QString enderecoDevedor;
    QString dataCompleta;
    QString vencimento;
};

TextosNota textosNota(const Record& r, int codCar) {
    TextosNota t;
    t.numero = StrPadLeft(QString::number(codCar), 10, QStringLiteral("0"));
    t.valorTotal = QStringLiteral("R$ ") + FormatarValorCarne(r.number("vlr_tip_car"));
    t.empresa = r.text("nom_emp");
    t.cnpj = r.text("num_doc");
    t.valorPorExtenso = extenso(r.number("vlr_tip_car"));
    t.localPagamento = r.text("dsc_loc_pagto");
    t.devedor = r.text("nom_pes");
    t.documentoDevedor = r.text("cpf_cliente");
    t.enderecoDevedor = r.text("endereco_pessoa");
    t.dataCompleta = r.text("dsc_cid") + QStringLiteral(", ") +
                     DataExtenso(r.value("dat_ger").toDate(), QStringLiteral("2"));
    t.vencimento = QStringLiteral("Vencimento ") +
                   DataExtenso(r.value("ultimo_vencimento").toDate(), QStringLiteral("2"));
    return t;
}

// The promissory note. A vertical rule at x 48.154 divides the frame into the left strip (rotated
// title, coat of arms, two guarantor columns) and the body. The two texts that grow (total in
// words, address) push the body down; the frame and its dividing rule follow the band, while the
// left strip keeps its designed place.
void montarNota(Band& s, const TextosNota& t) {
    s.height = kAlturaNota;
    s.startOnNewPage = true;

    s.addRect("ppShape1", {0.000, 2.646, 197.115, 88.371}, kRegraFina).stretchWithBand();
    s.addVLine("ppLine38", 48.154, 2.646, 88.371, kRegraFina).stretchWithBand();
    legenda(s, "ppLabel34", {49.213, 3.704, 23.019, 4.763}, "Empresa:", Font::arial(11, true));
    s.addText("ppNomeEmpresa2", {73.554, 3.704, 120.386, 4.498}, t.empresa, Font::arial(11))
        .shrinkToFit();
    legenda(s, "ppLabel33", {1.588, 4.498, 7.408, 85.461}, "Nota Promissória",
            Font::arial(16, true), Align::Center)
        .rotate90()
        .pinned();
    s.addImage("ppImage1", {17.992, 5.027, 27.781, 27.781},
               readResource(QStringLiteral(":/tolvaro/carne/brasao.svg")))
        .pinned();
    legenda(s, "sd", {49.213, 8.731, 23.019, 4.763}, "CNPJ:", Font::arial(11, true));
    s.addText("ppCNPJ", {73.554, 8.731, 120.386, 4.498}, t.cnpj, Font::arial(11)).shrinkToFit();
    s.addText("ppVencimento", {49.213, 15.610, 146.579, 5.027}, t.vencimento, Font::arial(12, true),
              Align::Center);
    legenda(s, "ppLabel79", {10.054, 17.463, 5.027, 72.496}, "Avalistas", Font::arial(12, true),
            Align::Center)
        .rotate90()
        .pinned();
    legenda(s, "ppLabel35", {49.213, 23.019, 39.952, 4.763}, "Nota Promissória Nº",
            Font::arial(11, true));
    s.addText("ppNumNotaPromissoria", {91.546, 23.019, 42.069, 4.498}, t.numero, Font::arial(11));
    s.addText("ppValorTotalDocumento", {153.988, 23.019, 41.540, 4.763}, t.valorTotal,
              Font::arial(11, true), Align::Right);
    legenda(s, "ppLabel56", {49.213, 28.046, 146.579, 4.763},
            "Reconheço esta dívida, referente a compra de produtos com Carnê e ",
            Font::arial(11, true));
    s.addVLine("ppLine41", 23.019, 32.015, 57.944, kRegraFina).pinned();
    s.addVLine("ppLine57", 37.571, 32.015, 57.944, kRegraFina).pinned();
    legenda(s, "ppLabel58", {49.213, 33.073, 146.579, 4.763},
            "prometo pagar por esta única via de nota promissória à", Font::arial(11, true));
    s.addText("ppNomeEmpresa", {49.213, 38.100, 146.579, 4.498}, t.empresa, Font::arial(11))
        .shrinkToFit();
    legenda(s, "ppLabel68", {49.213, 43.127, 57.679, 4.763}, "ou à sua ordem, a quantia de ",
            Font::arial(11, true));
    s.addMemo("ppRichText1", {107.950, 43.127, 85.990, 11.906}, t.valorPorExtenso, Font::arial(11))
        .grow();
    legenda(s, "ppLabel69", {49.213, 56.092, 23.019, 4.763}, "Pagável em:", Font::arial(11, true));
    s.addText("ppLocalPagto", {73.554, 56.092, 120.386, 4.498}, t.localPagamento, Font::arial(11))
        .shrinkToFit();
    legenda(s, "ppLabel70", {49.213, 61.383, 23.019, 4.763}, "Emitente:", Font::arial(11, true));
    s.addText("ppNomeDevedor", {73.554, 61.383, 120.386, 4.498}, t.devedor, Font::arial(11))
        .shrinkToFit();
    legenda(s, "ppLabel71", {49.213, 66.675, 23.019, 4.763}, "CPF:", Font::arial(11, true));
    s.addText("ppCPFDevedor", {73.554, 66.675, 120.386, 4.498}, t.documentoDevedor, Font::arial(11))
        .shrinkToFit();
    legenda(s, "ppLabel72", {49.213, 71.967, 23.019, 4.763}, "Endereço:", Font::arial(11, true));
    s.addMemo("ppEnderecoDevedor", {73.554, 71.967, 120.386, 8.467}, t.enderecoDevedor,
              Font::arial(11))
        .grow();
    legenda(s, "lblcpf01", {27.252, 74.348, 3.969, 15.610}, "CPF/CNPJ:", Font::arial(7, true))
        .rotate90()
        .pinned();
    legenda(s, "lblcpf02", {42.598, 74.348, 3.704, 15.610}, "CPF/CNPJ:", Font::arial(7, true))
        .rotate90()
        .pinned();
    legenda(s, "lblNomavl01", {23.283, 77.523, 3.704, 12.435}, "NOME:", Font::arial(7, true))
        .rotate90()
        .pinned();
    legenda(s, "lblNomavl02", {38.365, 78.581, 3.704, 11.377}, "NOME:", Font::arial(7, true))
        .rotate90()
        .pinned();
    s.addHLine("ppLine40", 119.063, 84.667, 74.877, kRegraFina);
    s.addText("ppNomeDevedor2", {119.063, 84.931, 74.877, 5.027}, t.devedor, Font::arial(10, true),
              Align::Center)
        .wrap()
        .shrinkToFit();
    s.addText("ppDataCompleta", {49.213, 85.725, 66.940, 4.233}, t.dataCompleta,
              Font::arial(10, true))
        .shrinkToFit();
}

} // namespace

namespace {

// The print query with `colunasDoCarne` (columns of `car`, ending with a comma) added after
// the carnê's value of one instalment.
QString sqlParcelasCarne(const QString& colunasDoCarne) {
    return QStringLiteral(
               "SELECT tr.cod_tit, tr.num_par, tr.dat_vct, tr.vlr_tit, car.vlr_par, %3 "
               "tr.cod_tit as num_doc_fmt, emp.*, pes.nom_pes,  %1 as sacado,  "
               "%2 as endereco_pessoa,  "
               "tr.dat_emi, current_date as dat_atu, emp.nom_emp, car.vlr_tip_car,  "
               "(Select max(tituloreceber.dat_vct) from tituloreceber Where "
               "tituloreceber.cod_car =:cod_car) as ultimo_vencimento,  "
               "emp.dsc_loc_pagto, pes.nom_pes, pes.num_doc as cpf_cliente, emp.dsc_cid, "
               "car.dat_ger,  "
               "emp.dsc_end || ', ' || emp.dsc_bai || ', ' || emp.dsc_cid || ' - ' || "
               "emp.dsc_uf as dsc_ender,  "
               "emp.num_doc || ' - ' || emp.nom_emp as nom_empresa  "
               "FROM tituloreceber as tr, empresa as emp, pessoa as pes, carne as car  "
               "WHERE tr.cod_car =:cod_car And car.cod_pes = pes.cod_pes And car.cod_car = "
               "tr.cod_car")
        .arg(SqlSacadoCarne(), SqlEnderecoSacadoCarne(), colunasDoCarne);
}

} // namespace

QString SqlImpressaoCarne() {
    return sqlParcelasCarne({});
}

QString SqlReimpressaoCarne() {
    return sqlParcelasCarne(QStringLiteral("car.obs as observacao, "));
}

QString SqlSacadoCarne() {
    return QStringLiteral("coalesce(pes.nom_pes, '') || ' - END: ' || ") +
           SqlEnderecoSacadoCarne() +
           QStringLiteral(" || ', CPF/CNPJ: ' || coalesce(pes.num_doc, '')");
}

QString SqlEnderecoSacadoCarne() {
    return QStringLiteral(
        "coalesce(pes.dsc_end_cob, '') || ', ' || coalesce(pes.dsc_bai_cob, '') || ', ' || "
        "coalesce(pes.dsc_cid_cob, '') || ' - ' || coalesce(pes.dsc_uf_cob, '')");
}

QString SqlValorParcelaCarne() {
    return QStringLiteral(
        "SELECT tituloreceber.vlr_tit FROM tituloreceber WHERE cod_tit =:cod_tit");
}

qint64 CentavosCarne(double valor) {
    // First the currency value (four decimals, ties to even as the conversion of a float does),
    // then two decimals, halves away from zero.
    const auto decimosDeMilesimo = static_cast<qint64>(std::nearbyint(valor * 10000.0));
    const qint64 centavos = (std::llabs(decimosDeMilesimo) + 50) / 100;
    return decimosDeMilesimo < 0 ? -centavos : centavos;
}

QString FormatarValorCarne(double valor) {
    const qint64 centavos = CentavosCarne(valor);
    return QStringLiteral("%1%2,%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(std::llabs(centavos) / 100)
        .arg(std::llabs(centavos) % 100, 2, 10, QChar(u'0'));
}

QStringList LinhasInstrucaoCarne(const QString& observacoes, double valorBase,
                                 const TaxasEmpresa& taxas) {
    const auto valor = [valorBase](const TaxaCobranca& taxa) {
        return FormatarValorCarne(taxa.sobre(valorBase));
    };
    QStringList linhas{observacoes};
    if (taxas.desconto.ativa())
        linhas << QStringLiteral("CONCEDER DESCONTO DE R$ ") + valor(taxas.desconto) +
                      QStringLiteral(" POR DIA DE ANTECIPAÇÃO");
    if (taxas.multa.ativa())
        linhas << QStringLiteral("APÓS O VENCIMENTO COBRAR MULTA DE R$ ") + valor(taxas.multa);
    if (taxas.juros.ativa())
        linhas << QStringLiteral("APÓS O VENCIMENTO COBRAR MORA DE R$ ") + valor(taxas.juros) +
                      QStringLiteral(" POR DIA DE ATRASO");
    return linhas;
}

std::optional<RecebedorPix> RecebedorPixDaEmpresa(const DadosEmpresa& empresa) {
    std::optional<ChavePix> chave;
    try {
        chave = ConferirChavePix(empresa.dscChvPix);
    } catch (const ErroAplicacao& e) {
        // A key stored by other means than the company window: better no carnê than a code
        // that pays nobody.
        throw ErroAplicacao(e.mensagem() + QStringLiteral("\rCorrija a Chave Pix em Minha "
                                                          "Empresa antes de imprimir o carnê."));
    }
    if (!chave)
        return std::nullopt;
    return RecebedorPix{chave->chave, empresa.nomEmp, empresa.dscCid};
}

QString TxidPixParcela(qint64 codCar, qint64 codTit) {
    return QStringLiteral("C%1T%2").arg(codCar).arg(codTit);
}

QString PayloadPixParcela(const RecebedorPix& recebedor, qint64 codCar, qint64 codTit,
                          double valor) {
    const qint64 centavos = CentavosCarne(valor);
    if (centavos <= 0)
        return {};
    return PayloadPix(CobrancaPix{recebedor.chave, recebedor.nome, recebedor.cidade, centavos,
                                  TxidPixParcela(codCar, codTit)});
}

bool UsaNotaPromissoria() {
    return LerIni(QStringLiteral("CONFIGURACOES"), QStringLiteral("USA_PROMISSORIA")).toUpper() !=
           u"N";
}

TableSource LerParcelasCarne(int codCar, const QString& sql) {
    TQuery q(conexaoDados());
    FecharAoSair fechar(q);
    q.setSQL(sql);
    q.setInteger(QStringLiteral("cod_car"), codCar);
    q.open();
    return lerConsulta(q);
}

Report LayoutCarne(const Record& primeira, int codCar, const QStringList& linhasInstrucao,
                   bool notaPromissoria, const std::optional<RecebedorPix>& pix) {
    Report r;
    r.documentName = QStringLiteral("Emissão de Carnês");
    r.pageHeader.height = 0;
    r.pageFooter.height = 0;
    montarParcela(r.detail, codCar, linhasInstrucao, pix);
    montarNota(r.summary, textosNota(primeira, codCar));
    r.summary.visible = notaPromissoria;
    return r;
}

namespace {

// The rows of the carnê; ErroAplicacao when there are none.
TableSource lerParcelasExistentes(int codCar, const QString& sql) {
    TableSource parcelas = LerParcelasCarne(codCar, sql);
    // Without rows there would be nothing to print but a note for an amount nobody owes.
    if (parcelas.rowCount() == 0)
        throw ErroAplicacao(
            QStringLiteral("Nenhuma parcela encontrada para o carnê %1.").arg(codCar));
    return parcelas;
}

// The layout over rows already read, with the company row and Config.ini as they are now.
CarneParaImprimir montarCarne(int codCar, TableSource parcelas, const QString& observacoes) {
    CarneParaImprimir c{std::move(parcelas), {}};
    const Record primeira(&c.parcelas, 0);
    const double valorBase = primeira.number(QStringLiteral("vlr_par"));
    const DadosEmpresa empresa = LerEmpresa(qryDados());
    c.report =
        LayoutCarne(primeira, codCar, LinhasInstrucaoCarne(observacoes, valorBase, empresa.taxas),
                    UsaNotaPromissoria(), RecebedorPixDaEmpresa(empresa));
    return c;
}

// All the reads of one print (rows, rates, two amounts per slip) share one transaction:
// outside of one each read commits on its own, which on a long carnê costs about ten times
// the layout itself. Nothing is written; the transaction ends before the preview opens.
RenderedReport paginarNumaLeitura(const std::function<CarneParaImprimir()>& preparar) {
    TConexao& conexao = conexaoDados();
    std::optional<Transacao> leitura;
    if (!conexao.emTransacao())
        leitura.emplace(conexao);
    const CarneParaImprimir c = preparar();
    RenderedReport paginas = paginate(c.report, c.parcelas);
    if (leitura)
        leitura->confirmar();
    return paginas;
}

} // namespace

CarneParaImprimir PrepararCarne(int codCar, const QString& observacoes, const QString& sql) {
    return montarCarne(codCar, lerParcelasExistentes(codCar, sql), observacoes);
}

RenderedReport PaginarCarne(int codCar, const QString& observacoes, const QString& sql) {
    return paginarNumaLeitura([&] { return PrepararCarne(codCar, observacoes, sql); });
}

RenderedReport PaginarReimpressaoCarne(int codCar) {
    return paginarNumaLeitura([codCar] {
        TableSource parcelas = lerParcelasExistentes(codCar, SqlReimpressaoCarne());
        const QString observacoes = Record(&parcelas, 0).text(QStringLiteral("observacao"));
        return montarCarne(codCar, std::move(parcelas), observacoes);
    });
}

void ImprimirCarne(int codCar, const QString& observacoes, QWidget* parent, const QString& sql) {
    mostrarPreview(PaginarCarne(codCar, observacoes, sql), parent);
}
