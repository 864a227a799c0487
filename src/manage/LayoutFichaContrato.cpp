// The contract sheet's layout: the company's heading, the title, the client and sale box and the
// column captions of the instalments on every page; one line per instalment; the totals at the
// end.
#include "LayoutsDocumentos.h"
#include "ReportFormat.h"

using namespace tolvaro::print;

namespace {

constexpr double kAlturaCabecalho = 114.83;
constexpr double kAlturaLinha = 5.29;
constexpr double kAlturaTotais = 14.82;
// Width of the client and sale box.
constexpr double kLarguraQuadro = 197.65;
// Room left between a value and the rule that closes its cell.
constexpr double kFolga = 0.5;

// A value of the heading in the room it has up to `direita`, smaller when it needs to be.
Element& valor(Band& b, const QString& nome, double esquerda, double topo, double direita,
               double altura, const QString& texto, const Font& fonte = Font::arial(10)) {
    return b.addText(nome, {esquerda, topo, direita - kFolga - esquerda, altura}, texto, fonte)
        .shrinkToFit();
}

QString valorMonetario(const QVariant& v) {
    return formatValue(v, FormatoValorFicha);
}

void montarEmpresa(Band& h, const Record& c) {
    h.addImage(QStringLiteral("imgFoto"), {0.27, 0.27, 48.15, 39.69},
               c.value(QStringLiteral("foto")).toByteArray());
    const double fim = kLarguraQuadro;
    valor(h, QStringLiteral("txtNomEmpresa"), 49.48, 3.17, fim, 4.19,
          c.text(QStringLiteral("nom_empresa")), Font::arial(10, true));
    valor(h, QStringLiteral("txtEndereco"), 49.48, 8.20, fim, AlturaLinhaArial10,
          c.text(QStringLiteral("endereco")));
    RotuloDocumento(h, QStringLiteral("lblCep"), 49.48, 13.23, AlturaLinhaArial10,
                    QStringLiteral("CEP:"), Font::arial(10));
    valor(h, QStringLiteral("txtCep"), 58.21, 13.23, 79.90, AlturaLinhaArial10,
          c.text(QStringLiteral("num_cep")));
    RotuloDocumento(h, QStringLiteral("lblCnpj"), 79.90, 13.23, AlturaLinhaArial10,
                    QStringLiteral("CNPJ:"), Font::arial(10));
    valor(h, QStringLiteral("txtCnpj"), 90.75, 13.23, fim, AlturaLinhaArial10,
          c.text(QStringLiteral("num_doc")));
    RotuloDocumento(h, QStringLiteral("lblTel"), 49.48, 18.26, AlturaLinhaArial10,
                    QStringLiteral("TEL:"), Font::arial(10));
    valor(h, QStringLiteral("txtTel"), 57.68, 18.26, fim, AlturaLinhaArial10,
          c.text(QStringLiteral("num_tel")));
    valor(h, QStringLiteral("txtSite"), 49.48, 23.55, fim, AlturaLinhaArial10,
          c.text(QStringLiteral("site")));
    h.addText(QStringLiteral("lblFicha"), {0.27, 29.37, 196.43, 5.82},
              QStringLiteral("FICHA DO CONTRATO"), Font::arial(14, true), Align::Center)
        .drawnWhole();
}

// One cell of the client and sale box: its caption at the top, its value below.
struct Celula {
    const char* nome; // of the value's element
    const char* legenda;
    double esquerda;
    double topoLegenda;
    double topoValor;
    double direita; // the rule that closes it
    QString texto;
};

void montarQuadroCliente(Band& h, const Record& c, const QString& vendedor) {
    h.addRect(QStringLiteral("shpCliente"), {0.00, 41.80, kLarguraQuadro, 61.12});
    h.addText(QStringLiteral("lblCliente"), {0.79, 42.60, 195.53, 5.82},
              QStringLiteral("Dados do Cliente & Venda"), Font::arial(14, true), Align::Center)
        .drawnWhole();
    for (const double topo : {48.68, 56.90, 65.63, 74.62})
        h.addHLine(QStringLiteral("linQuadro"), 0.00, topo, kLarguraQuadro);
    // The rules between the cells of each row.
    for (const double x : {94.46, 122.54, 145.82, 164.60})
        h.addVLine(QStringLiteral("linCelula"), x, 48.68, 8.47);
    h.addVLine(QStringLiteral("linCelula"), 64.24, 56.90, 8.73);
    h.addVLine(QStringLiteral("linCelula"), 94.50, 65.63, 9.00);
    h.addVLine(QStringLiteral("linCelula"), 94.45, 74.62, 28.34);

    const Celula celulas[] = {
        {"txtNomPes", "Nome do Cliente", 0.79, 49.21, 52.39, 94.46, c.text("nom_pes")},
        {"txtCodCar", "Nº do Contrato", 95.52, 49.21, 52.39, 122.54,
         formatValue(c.value("cod_car"))},
        {"txtDatGer", "Emissão", 123.56, 49.21, 52.39, 145.82, formatValue(c.value("dat_ger"))},
        {"txtQtdPar", "Parcelas", 147.11, 49.21, 52.39, 164.60, formatValue(c.value("qtd_par"))},
        {"txtVlrTipCar", "Valor do Contrato", 165.63, 49.21, 52.39, kLarguraQuadro,
         valorMonetario(c.value("vlr_tip_car"))},
        {"txtNumDoc2", "CPF/CNPJ", 0.79, 57.41, 60.85, 64.24, c.text("num_doc2")},
        {"txtEndPes", "Endereço", 65.09, 57.41, 60.85, kLarguraQuadro, c.text("end_pes")},
        {"txtTipoCarne", "Tipo de Carnê", 0.79, 66.15, 69.59, 94.50, c.text("tipo_carne")},
        {"txtVendedor", "Vendedor", 95.52, 66.15, 69.59, kLarguraQuadro, vendedor},
    };
    for (const Celula& cel : celulas) {
        const QString nome = QString::fromLatin1(cel.nome);
        RotuloDocumento(h, QStringLiteral("lbl") + nome.mid(3), cel.esquerda, cel.topoLegenda, 2.91,
                        QString::fromUtf8(cel.legenda), Font::arial(7, true));
        valor(h, nome, cel.esquerda, cel.topoValor, cel.direita, AlturaLinhaArial10, cel.texto);
    }

    // The observations keep their fixed boxes: what does not fit is left out, blank lines
    // print as blank lines.
    RotuloDocumento(h, QStringLiteral("lblDscObs"), 0.79, 75.41, 2.91,
                    QStringLiteral("Observações do Cliente"), Font::arial(7, true));
    h.addMemo(QStringLiteral("txtDscObs"), {0.79, 78.32, 91.81, 23.55},
              c.text(QStringLiteral("dsc_obs")), Font::arial(10));
    RotuloDocumento(h, QStringLiteral("lblObs"), 95.52, 75.41, 2.91,
                    QStringLiteral("Observações do Contrato"), Font::arial(7, true));
    h.addMemo(QStringLiteral("txtObs"), {95.52, 78.32, 99.75, 23.55}, c.text(QStringLiteral("obs")),
              Font::arial(10));
}

// The rules between the columns of the instalment lines (and of their captions).
void regrasDasColunas(Band& b, const QString& nome, double topo, double altura,
                      std::initializer_list<double> posicoes) {
    for (const double x : posicoes)
        b.addVLine(nome, x, topo, altura);
}

void montarLegendasCobranca(Band& h) {
    h.addRect(QStringLiteral("shpCobranca"), {0.00, 104.51, 197.64, 6.61});
    h.addText(QStringLiteral("lblCobranca"), {0.80, 105.04, 195.53, 5.56},
              QStringLiteral("Dados da Cobrança"), Font::arial(14, true), Align::Center)
        .drawnWhole();
    h.addRect(QStringLiteral("shpColunas"), {0.00, 110.86, 197.38, 3.96});
    regrasDasColunas(h, QStringLiteral("linColunas"), 110.86, 3.96,
                     {19.05, 48.95, 73.29, 98.42, 124.35});
    const std::pair<double, const char*> legendas[] = {
        {3.44, "Parcela"},   {22.76, "Valor da Parcela"}, {52.13, "Vencimento"},
        {74.35, "Restante"}, {101.60, "Valor Pago"},      {127.53, "Data de Pagamento"}};
    for (const auto& [esquerda, texto] : legendas)
        RotuloDocumento(h, QStringLiteral("lblColuna"), esquerda, 111.12, 2.91,
                        QString::fromUtf8(texto), Font::arial(7, true));
}

// One instalment: its value, due date, what is left of it, what was paid and when.
void montarLinha(Band& d) {
    d.height = kAlturaLinha;
    d.addRect(QStringLiteral("shpLinha"), {0.00, 0.00, 197.38, kAlturaLinha});
    regrasDasColunas(d, QStringLiteral("linLinha"), 0.00, kAlturaLinha,
                     {19.05, 48.95, 73.29, 98.43, 124.36});
    const auto coluna = [&d](const char* nome, double esquerda, double direita, const char* campo,
                             const QString& formato = {}) -> Element& {
        return d
            .addData(QString::fromLatin1(nome), {esquerda, 0.53, direita - kFolga - esquerda, 4.23},
                     QString::fromLatin1(campo), Font::arial(10), Align::Left, formato)
            .shrinkToFit();
    };
    coluna("txtNumPar", 3.44, 19.05, "num_par");
    coluna("txtVlrTit", 22.75, 48.95, "vlr_tit", FormatoValorFicha);
    coluna("txtDatVct", 52.13, 73.29, "dat_vct");
    d.addText(QStringLiteral("txtRestante"), {74.34, 0.53, 98.43 - kFolga - 74.34, 4.23}, {},
              Font::arial(10))
        .shrinkToFit()
        .withHook([](Element& e, const PrintContext& ctx) {
            const Record& r = ctx.record();
            // An unpaid instalment counts what was paid as 0.
            e.text = formatNumber(r.number(QStringLiteral("vlr_tit")) -
                                      r.number(QStringLiteral("vlr_pag")),
                                  FormatoValorFicha);
        });
    coluna("txtVlrPag", 101.61, 124.36, "vlr_pag", FormatoValorFicha);
    coluna("txtDatPag", 127.54, 197.38, "dat_pag");
}

void montarTotais(Band& s) {
    s.height = kAlturaTotais;
    RotuloDocumento(s, QStringLiteral("lblTotalPago"), 69.31, 1.32, 3.39,
                    QStringLiteral("TOTAL JÁ PAGO"), Font::arial(8, true));
    s.addSum(QStringLiteral("txtTotalPago"), {101.60, 1.32, 0, 4.50}, QStringLiteral("vlr_pag"),
             Font::arial(10), Align::Left, FormatoValorFicha)
        .autoSize();
    RotuloDocumento(s, QStringLiteral("lblFaltaReceber"), 69.84, 8.73, 3.39,
                    QStringLiteral("FALTA RECEBER"), Font::arial(8, true));
    s.addText(QStringLiteral("txtFaltaReceber"), {101.60, 8.73, 0, 4.50}, {}, Font::arial(10))
        .autoSize()
        .withHook([](Element& e, const PrintContext& ctx) {
            // The carnê's total less everything paid on it (fines and interest included). With
            // no instalment listed there is no total either: zero.
            const Record& r = ctx.record();
            const double total = r.isEmpty() ? 0.0 : r.number(QStringLiteral("vlr_tip_car"));
            e.text =
                formatNumber(total - ctx.reportSum(QStringLiteral("vlr_pag")), FormatoValorFicha);
        });
}

} // namespace

Report LayoutFichaContrato(const Record& cabecalho, const QString& vendedor) {
    Report r;
    r.documentName = QStringLiteral("Relatório de Títulos a Receber");
    // A4 portrait, margins of 6.35 mm: the report's defaults.
    r.pageHeader.height = kAlturaCabecalho;
    montarEmpresa(r.pageHeader, cabecalho);
    montarQuadroCliente(r.pageHeader, cabecalho, vendedor);
    montarLegendasCobranca(r.pageHeader);
    montarLinha(r.detail);
    montarTotais(r.summary);
    return r;
}
