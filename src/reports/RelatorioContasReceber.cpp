/*
 * Turns the operator's filter into the receivables report in three steps. Sql and PrepararConsulta
 * build the statement and bind its named parameters, and CabecalhoDaEmpresa turns the company row
 * into the page header lines. Layout then declares the bands. Paginar runs these in order and
 * wraps the query's rows in LinhasContadas, so the payment-form totals fill during the same pass
 * that lays out the pages. The summary lines read the shared ResumoFormas through hooks at print
 * time, after the last row has been counted.
 */
#include "RelatorioContasReceber.h"

#include "ConsultaRelatorio.h"
#include "ConversaoTexto.h"
#include "Erro.h"
#include "FormasPagamento.h"
#include "Paginate.h"
#include "ReportFormat.h"
#include "TQuery.h"

using namespace tolvaro::print;

namespace RelatorioContasReceber {

namespace {

// The instalments of carnês that were not cancelled, with the company, the client and the
// carnê type. pes.cod_pes comes along so that the groups follow the client, not the name.
const QString kSelecao = QStringLiteral(
    "SELECT emp.*, emp.dsc_end || ' - ' || emp.dsc_bai || ' - ' || emp.dsc_cid || ' - ' || "
    "emp.dsc_uf  as endereco,  tit.*, tipo_carne.dsc_tip_car as tipo_carne,  pes.nom_pes, "
    "pes.cod_pes, car.dsc_tip_car, emp.num_doc || ' - ' || emp.nom_emp as nom_empresa  FROM "
    "empresa as emp, tituloreceber as tit, carne as car, pessoa as pes, tipo_carne  WHERE "
    "tit.cod_car = car.cod_car AND car.cod_pes = pes.cod_pes AND tit.status <> 'CANCELADO' AND "
    "car.status <> 'CANCELADO'  AND car.cod_tip_car = tipo_carne.cod_tip_car ");

// "A Receber": the due date falls in the period and nothing has been paid.
const QString kPorVencimento =
    QStringLiteral(" AND tit.dat_vct BETWEEN :datini AND :datfim AND vlr_pag = 0");
// "Recebidos": the payment date falls in the period and something was paid.
const QString kPorPagamento =
    QStringLiteral(" AND tit.dat_pag BETWEEN :datini AND :datfim AND vlr_pag > 0");
// "Atrasados": due before :dataAtual and still unpaid; no period applies.
const QString kVencidos = QStringLiteral(" AND :dataAtual > tit.dat_vct AND vlr_pag = 0");
const QString kDoCliente = QStringLiteral(" AND car.cod_pes =:cod_pes");
const QString kDaForma = QStringLiteral(" AND tit.forma =:forma");
// Two clients of the same name stay apart, each with its own instalments in key order.
const QString kOrdem = QStringLiteral(" ORDER BY pes.nom_pes, pes.cod_pes, tit.cod_tit ");

// Groups break on the client code, matching the code in kOrdem, so two clients with the same name
// get separate subtotals.
const QString kChaveCliente = QStringLiteral("cod_pes");
// Number format shared by every money column and sum.
const QString kValor = QStringLiteral("0.00");

// Only "Atrasados" has no period; every other kind needs both dates.
bool porPeriodo(const Filtro& f) {
    return f.tipo != Atrasados;
}

// The form condition applies only to "Recebidos"; a form chosen with any other kind is ignored by
// Sql and PrepararConsulta alike.
bool comForma(const Filtro& f) {
    return f.tipo == Recebidos && !f.forma.isEmpty();
}

// A caption whose right edge stays at `direita` whatever its width.
Element& legendaADireita(Band& b, const QString& nome, double direita, double topo,
                         const QString& texto) {
    // The 20-wide box starts at direita - 20, so its right edge sits at direita. For example,
    // "Valor" at 36.78 starts at 16.78 and ends over the value column, which ends at 16.93 + 19.84
    // = 36.77.
    return b
        .addText(nome, {direita - 20, topo, 20, 4.02}, texto, Font::arial(10, true), Align::Right)
        .autoSize();
}

Element& legenda(Band& b, const QString& nome, double esquerda, double topo, const QString& texto) {
    return b.addText(nome, {esquerda, topo, 20, 4.02}, texto, Font::arial(10, true)).autoSize();
}

// The logo is on the left and the company lines start at x 49.48, to its right. The title and
// subtitle are centred across the full 283.90 width, with a rule at 40.75 closing the 42.60 band.
void montarCabecalhoPagina(Band& b, const Cabecalho& c, const QString& subtitulo) {
    b.height = 42.60;
    b.addImage("foto", {0.27, 0.27, 48.15, 39.69}, c.logo);
    b.addText("nom_empresa", {49.48, 3.17, 23.83, 4.19}, c.empresa, Font::arial(10, true))
        .autoSize();
    b.addText("endereco", {49.48, 8.20, 14.65, 4.02}, c.endereco, Font::arial(10)).autoSize();
    b.addText("lblCep", {49.48, 13.23, 8.17, 4.02}, "CEP:", Font::arial(10)).autoSize();
    b.addText("num_cep", {58.21, 13.23, 14.52, 4.02}, c.cep, Font::arial(10)).autoSize();
    b.addText("lblCnpj", {79.90, 13.23, 10.24, 4.06}, "CNPJ:", Font::arial(10)).autoSize();
    b.addText("num_doc", {90.75, 13.23, 14.52, 4.02}, c.cnpj, Font::arial(10)).autoSize();
    b.addText("lblTel", {49.48, 18.26, 7.45, 4.02}, "TEL:", Font::arial(10)).autoSize();
    b.addText("num_tel", {57.68, 18.26, 12.53, 4.02}, c.telefone, Font::arial(10)).autoSize();
    b.addText("site", {49.48, 23.55, 5.46, 4.02}, c.site, Font::arial(10)).autoSize();
    // Kept whole, ending at the right edge of its box (the text is wider than the box).
    b.addSystem("impressao", {251.62, 3.17, 32.54, 4.23}, SystemValue::PrintDateTime,
                Font::arial(10, true), Align::Right)
        .autoSize();
    b.addText("titulo", {0.27, 29.37, 283.90, 5.82}, Titulo, Font::arial(14, true), Align::Center);
    b.addText("subtitulo", {0.27, 35.45, 283.90, 4.76}, subtitulo, Font::arial(12, true),
              Align::Center);
    b.addHLine("linhaCabecalho", 0.00, 40.75, 283.90, 0.75);
}

// The group header carries the client name and the column captions. The footer subtotals vlr_tit
// and vlr_pag for the client, placed under the matching detail columns.
void montarGrupo(Group& g) {
    Band& h = g.header;
    h.height = 11.91;
    h.addText("lblCliente", {0.00, 0.53, 12, 4.02}, "Cliente", Font::arial(10, true)).autoSize();
    h.addData("nom_pes", {13.23, 0.53, 78.58, 4.02}, "nom_pes", Font::arial(10));
    legenda(h, "lblParcela", 3.44, 7.14, "Parcela");
    legendaADireita(h, "lblValor", 36.78, 7.14, "Valor");
    legendaADireita(h, "lblEmissao", 58.21, 7.14, "Emissão");
    legendaADireita(h, "lblVencimento", 79.37, 7.14, "Vencimento");
    legendaADireita(h, "lblPagamento", 99.75, 7.14, "Pagamento");
    legenda(h, "lblValorPago", 106.52, 6.94, "Valor Pago");
    legenda(h, "lblForma", 126.88, 6.94, "Forma de Pagamento");
    legenda(h, "lblStatus", 181.10, 6.94, "Status");
    legenda(h, "lblTipoCarne", 205.97, 6.94, "Tipo de Carnê");

    Band& f = g.footer;
    f.height = 10.32;
    f.addSum("somaValor", {14.82, 2.12, 21.96, 4.02}, "vlr_tit", Font::arial(10, true),
             Align::Right, kValor);
    f.addSum("somaValorPago", {102.82, 1.91, 21.70, 4.02}, "vlr_pag", Font::arial(10, true),
             Align::Right, kValor);
    f.addHLine("linhaGrupo", 0.00, 7.94, 284.16, 0.75, LineStyle::DashDot);
}

// One line per instalment, each field aligned under its caption in the group header.
void montarDetalhe(Band& d) {
    d.height = 3.97;
    d.addData("num_par", {3.70, 0, 12.17, 3.97}, "num_par", Font::arial(10), Align::Right);
    d.addData("vlr_tit", {16.93, 0, 19.84, 3.97}, "vlr_tit", Font::arial(10), Align::Right, kValor);
    d.addData("dat_emi", {38.37, 0, 20.11, 3.97}, "dat_emi", Font::arial(10), Align::Right);
    d.addData("dat_vct", {59.80, 0, 19.84, 3.97}, "dat_vct", Font::arial(10), Align::Right);
    d.addData("dat_pag", {80.96, 0, 19.05, 3.97}, "dat_pag", Font::arial(10), Align::Right);
    d.addData("vlr_pag", {102.82, 0, 21.96, 3.97}, "vlr_pag", Font::arial(10), Align::Right,
              kValor);
    d.addData("forma", {127.00, 0, 52.83, 3.97}, "forma", Font::arial(10));
    d.addData("status", {181.10, 0, 23.02, 3.97}, "status", Font::arial(10));
    d.addData("dsc_tip_car", {205.97, 0, 74.35, 3.97}, "dsc_tip_car", Font::arial(10));
}

// The grand totals use the same sum positions as the group footer. Below them are the six
// payment-form lines.
void montarResumo(Band& s, std::shared_ptr<const ResumoFormas> resumo) {
    s.height = 36.78;
    s.addText("lblTotalGeral", {14.82, 1.85, 50, 4.02}, "TOTAL GERAL DO RELATÓRIO",
              Font::arial(10, true))
        .autoSize();
    s.addSum("totalValor", {14.82, 8.82, 21.96, 4.02}, "vlr_tit", Font::arial(10, true),
             Align::Right, kValor);
    s.addSum("totalValorPago", {102.72, 8.88, 21.70, 4.02}, "vlr_pag", Font::arial(10, true),
             Align::Right, kValor);
    struct Lugar {
        const char* nome;
        double esquerda;
        double topo;
    };
    // Entry i shows textos()[i], so the order follows ResumoFormas::formas: three forms in the
    // left column, three in the right.
    static constexpr Lugar kLugares[] = {
        {"lblDinheiro", 14.82, 17.46},  {"lblCheque", 14.82, 22.20},
        {"lblDebito", 14.82, 27.37},    {"lblCredito", 149.22, 17.46},
        {"lblDeposito", 149.22, 22.49}, {"lblTransferencia", 149.22, 27.25},
    };
    for (size_t i = 0; i < std::size(kLugares); ++i) {
        const Lugar& l = kLugares[i];
        s.addText(QLatin1String(l.nome), {l.esquerda, l.topo, 50, 4.02}, {}, Font::arial(10, true))
            .autoSize()
            .withHook([resumo, i](Element& e, const PrintContext&) {
                // The text is filled when the band prints, not when the layout is built. Without a
                // resumo the line prints empty.
                e.text = resumo ? resumo->textos().at(static_cast<qsizetype>(i)) : QString();
            });
    }
}

// Parts joined by " - ", the empty ones left out.
QString juntar(const QStringList& partes) {
    // For example, {"Rua A", " ", "Centro", "SP"} gives "Rua A - Centro - SP". Parts that are
    // blank after trimming are dropped, and the parts kept are not trimmed.
    QStringList preenchidas;
    for (const QString& p : partes) {
        if (!p.trimmed().isEmpty())
            preenchidas << p;
    }
    return preenchidas.join(QStringLiteral(" - "));
}

} // namespace

QStringList Tipos() {
    return {AReceber, Recebidos, Atrasados};
}

void ConferirFiltro(const Filtro& filtro) {
    if (porPeriodo(filtro) && (!filtro.dataInicial.isValid() || !filtro.dataFinal.isValid()))
        throw ErroAplicacao(QStringLiteral("Informe a Data Inicial e Data Final"));
    // The converted value is discarded; the call is made only so that a code which is not a whole
    // number raises here.
    if (!filtro.codigoPessoa.isEmpty())
        InteiroDoTexto(filtro.codigoPessoa);
}

// Any kind other than "A Receber" or "Recebidos" gets the overdue condition. For example,
// "Recebidos" with a client and a form gives kSelecao, kPorPagamento, kDoCliente, kDaForma and
// kOrdem, one per line.
QString Sql(const Filtro& filtro) {
    QStringList linhas{kSelecao};
    if (filtro.tipo == AReceber)
        linhas << kPorVencimento;
    else if (filtro.tipo == Recebidos)
        linhas << kPorPagamento;
    else
        linhas << kVencidos;
    if (!filtro.codigoPessoa.isEmpty())
        linhas << kDoCliente;
    if (comForma(filtro))
        linhas << kDaForma;
    linhas << kOrdem;
    return linhas.join(u'\n');
}

// The bindings repeat Sql's choices, so each parameter the statement names gets a value and no
// other parameter is bound.
void PrepararConsulta(TQuery& q, const Filtro& filtro) {
    ConferirFiltro(filtro);
    q.setSQL(Sql(filtro));
    if (porPeriodo(filtro)) {
        q.setDate(QStringLiteral("datini"), filtro.dataInicial);
        q.setDate(QStringLiteral("datfim"), filtro.dataFinal);
    } else {
        q.setDate(QStringLiteral("dataAtual"), filtro.hoje);
    }
    if (!filtro.codigoPessoa.isEmpty())
        q.setInteger(QStringLiteral("cod_pes"), InteiroDoTexto(filtro.codigoPessoa));
    if (comForma(filtro))
        q.setText(QStringLiteral("forma"), filtro.forma);
}

// The period appears even for "Atrasados", whose rows ignore it.
QString Subtitulo(const Filtro& filtro) {
    return QStringLiteral("Período de ") + formatDate(filtro.dataInicial) +
           QStringLiteral(" até ") + formatDate(filtro.dataFinal) + QStringLiteral(" - ") +
           filtro.tipo;
}

ResumoFormas::ResumoFormas() {
    // The names are the first six entries of FormasPagamento(), in order; at() needs that list to
    // hold at least six.
    for (size_t i = 0; i < formas.size(); ++i)
        formas[i].nome = FormasPagamento().at(static_cast<qsizetype>(i));
}

// The comparison is exact. A form matching no name is ignored, and when two names repeat only the
// first one counts.
void ResumoFormas::contar(const QString& forma, double vlrPag) {
    for (Forma& f : formas) {
        if (f.nome == forma) {
            ++f.linhas;
            f.valor += vlrPag;
            return;
        }
    }
}

QStringList ResumoFormas::textos() const {
    QStringList t;
    for (const Forma& f : formas)
        t << QString::number(f.linhas) + QStringLiteral(" pagaram em ") + f.nome +
                 QStringLiteral(" - R$ ") + formatNumber(f.valor, QStringLiteral("#,##0.00"));
    return t;
}

LinhasContadas::LinhasContadas(RowStream& linhas, ResumoFormas& resumo)
    : m_linhas(linhas), m_resumo(resumo) {
    const QStringList colunas = linhas.columns();
    // Scanning backwards leaves the lowest index for a repeated name. For example, if forma
    // appears at columns 5 and 12, the loop stores 12 and then 5.
    for (qsizetype i = colunas.size() - 1; i >= 0; --i) { // the first of a repeated name
        if (colunas.at(i).compare(QLatin1String("forma"), Qt::CaseInsensitive) == 0)
            m_forma = static_cast<int>(i);
        else if (colunas.at(i).compare(QLatin1String("vlr_pag"), Qt::CaseInsensitive) == 0)
            m_vlrPag = static_cast<int>(i);
    }
}

bool LinhasContadas::next(QVariantList& values) {
    if (!m_linhas.next(values))
        return false;
    // When either column is missing, the rows still pass on but nothing is counted.
    if (m_forma >= 0 && m_vlrPag >= 0)
        m_resumo.contar(values.value(m_forma).toString(), values.value(m_vlrPag).toDouble());
    return true;
}

Cabecalho CabecalhoDaEmpresa(const DadosEmpresa& e) {
    Cabecalho c;
    // The same "document - name" text that the statement builds as nom_empresa.
    c.empresa = e.numDoc + QStringLiteral(" - ") + e.nomEmp;
    c.endereco = juntar({e.dscEnd, e.dscBai, e.dscCid, e.dscUf});
    c.cep = e.numCep;
    c.cnpj = e.numDoc;
    c.telefone = e.numTel;
    c.site = e.site;
    c.logo = e.foto;
    return c;
}

Report Layout(const Cabecalho& cabecalho, const QString& subtitulo,
              std::shared_ptr<const ResumoFormas> resumo) {
    Report r;
    r.documentName = Titulo;
    r.orientation = QPageLayout::Landscape;
    // The group uses the client code, which the ordering in kOrdem keeps contiguous.
    r.passes = 2;
    montarCabecalhoPagina(r.pageHeader, cabecalho, subtitulo);
    r.pageFooter.height = 14.02;
    montarGrupo(r.addGroup(kChaveCliente));
    montarDetalhe(r.detail);
    montarResumo(r.summary, std::move(resumo));
    return r;
}

RenderedReport Paginar(TQuery& q, TQuery& qEmpresa, const Filtro& filtro,
                       const std::function<void(int paginas)>& aposPagina) {
    // The filter is checked before the company row is read, so a bad filter raises without
    // touching qEmpresa.
    ConferirFiltro(filtro);
    const Cabecalho cabecalho = CabecalhoDaEmpresa(LerEmpresa(qEmpresa));
    // The guard is set up before the statement is prepared and opened, so q is closed however this
    // function leaves, including when aposPagina raises.
    FecharAoSair fechar(q);
    PrepararConsulta(q, filtro);
    q.open();
    LinhasConsulta linhas(q);
    auto resumo = std::make_shared<ResumoFormas>();
    LinhasContadas contadas(linhas, *resumo);
    // The counting happens for every kind, but only "Recebidos" hands the resumo to the summary
    // hooks. The shared pointer keeps the resumo alive inside the layout for as long as its hooks
    // need it.
    const Report layout =
        Layout(cabecalho, Subtitulo(filtro), filtro.tipo == Recebidos ? resumo : nullptr);
    return paginateSpooled(layout, contadas, aposPagina);
}

} // namespace RelatorioContasReceber
