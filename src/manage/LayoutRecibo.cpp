// The receipt's layout: a frame with the company's heading and logo at the top and the number
// box at the top right, then who paid, how much (in words), what for, the place and date, and
// the signature line over the company's name.
#include "DocumentosCarne.h"
#include "LayoutsDocumentos.h"
#include "ReportFormat.h"
#include "uFuncoes.h"

#include <functional>

using namespace tolvaro::print;

namespace {

constexpr double kAlturaRecibo = 96.04;
// Right edge of the heading texts: the number box starts at 148.17.
constexpr double kFimCabecalho = 147.67;
// Right edge of the texts of the body, inside the frame (196.85).
constexpr double kFimCorpo = 194.50;
// Right edge of the place-and-date line: the signature line starts at 98.95.
constexpr double kFimCidade = 98.45;

// A text computed from the row being printed.
PrintHook textoDaLinha(std::function<QString(const Record&)> texto) {
    return [texto = std::move(texto)](Element& e, const PrintContext& ctx) {
        e.text = texto(ctx.record());
    };
}

void montarCabecalho(Band& d) {
    d.addDataImage(QStringLiteral("imgFoto"), {1.06, 9.00, 43.66, 35.72}, QStringLiteral("foto"));
    d.addData(QStringLiteral("txtNomEmp"), {46.83, 8.73, kFimCabecalho - 46.83, 4.19},
              QStringLiteral("nom_emp"), Font::arial(10, true))
        .shrinkToFit();
    d.addData(QStringLiteral("txtEndereco"),
              {46.83, 13.76, kFimCabecalho - 46.83, AlturaLinhaArial10}, QStringLiteral("endereco"),
              Font::arial(10))
        .shrinkToFit();
    RotuloDocumento(d, QStringLiteral("lblCep"), 46.83, 18.79, AlturaLinhaArial10,
                    QStringLiteral("CEP:"), Font::arial(10));
    d.addData(QStringLiteral("txtCep"), {55.56, 18.79, 77.26 - 0.5 - 55.56, AlturaLinhaArial10},
              QStringLiteral("num_cep"), Font::arial(10))
        .shrinkToFit();
    RotuloDocumento(d, QStringLiteral("lblCnpj"), 77.26, 18.79, AlturaLinhaArial10,
                    QStringLiteral("CNPJ:"), Font::arial(10));
    d.addData(QStringLiteral("txtCnpj"), {88.11, 18.79, kFimCabecalho - 88.11, AlturaLinhaArial10},
              QStringLiteral("num_doc"), Font::arial(10))
        .shrinkToFit();
    RotuloDocumento(d, QStringLiteral("lblTel"), 46.83, 23.81, AlturaLinhaArial10,
                    QStringLiteral("TEL:"), Font::arial(10));
    d.addData(QStringLiteral("txtTel"), {55.03, 23.81, kFimCabecalho - 55.03, AlturaLinhaArial10},
              QStringLiteral("num_tel"), Font::arial(10))
        .shrinkToFit();
    d.addData(QStringLiteral("txtSite"), {46.83, 28.84, kFimCabecalho - 46.83, AlturaLinhaArial10},
              QStringLiteral("site"), Font::arial(10))
        .shrinkToFit();
    d.addText(QStringLiteral("lblRecibo"), {46.83, 35.98, 147.64, 8.47}, QStringLiteral("RECIBO"),
              Font::arial(20, true), Align::Center)
        .drawnWhole();
}

// The number box: the receipt number (carnê/instalment) and the amount paid.
void montarNumero(Band& d) {
    d.addVLine(QStringLiteral("linNumero"), 148.17, 8.20, 27.25);
    d.addText(QStringLiteral("lblNumero"), {149.49, 8.20, 44.98, 6.35}, QStringLiteral("Número"),
              Font::arial(15, true))
        .drawnWhole();
    d.addData(QStringLiteral("txtCodRec"), {149.49, 15.08, 44.98, 6.10}, QStringLiteral("cod_rec"),
              Font::arial(15, false, true))
        .shrinkToFit();
    d.addText(QStringLiteral("lblValor"), {149.49, 22.23, 44.98, 6.35}, QStringLiteral("Valor"),
              Font::arial(15, true))
        .drawnWhole();
    d.addText(QStringLiteral("ppLabel39"), {149.49, 29.10, 0, 6.10}, {},
              Font::arial(15, false, true))
        .autoSize()
        .withHook(textoDaLinha([](const Record& r) {
            return formatNumber(r.number(QStringLiteral("vlr_pag")), QStringLiteral("0.00"));
        }));
    d.addHLine(QStringLiteral("linNumeroBase"), 148.17, 35.45, 48.42);
}

void montarCorpo(Band& d, const QDate& hoje) {
    d.addHLine(QStringLiteral("linCabecalho"), 0.00, 45.24, 196.59);
    RotuloDocumento(d, QStringLiteral("lblRecebi"), 2.38, 46.83, 4.23,
                    QStringLiteral("Recebi(emos) de"), Font::arial(10, true));
    d.addData(QStringLiteral("txtNomPes"), {32.02, 46.83, 162.45, 4.15}, QStringLiteral("nom_pes"),
              Font::arial(10, false, true))
        .shrinkToFit();
    RotuloDocumento(d, QStringLiteral("lblQuantia"), 2.38, 52.39, 4.23,
                    QStringLiteral("a quantia de "), Font::arial(10, true));
    d.addText(QStringLiteral("txtExt"), {25.14, 52.39, kFimCorpo - 25.14, AlturaLinhaArial10}, {},
              Font::arial(10, false, true))
        .shrinkToFit()
        .withHook(textoDaLinha(
            [](const Record& r) { return extenso(r.number(QStringLiteral("vlr_pag"))); }));
    d.addText(QStringLiteral("txtRef"), {2.38, 64.03, kFimCorpo - 2.38, 4.23}, {},
              Font::arial(10, true))
        .shrinkToFit()
        .withHook(textoDaLinha([](const Record& r) {
            return ReferenciaRecibo(r.text(QStringLiteral("num_par")),
                                    r.text(QStringLiteral("dsc_tip_car")));
        }));
    RotuloDocumento(d, QStringLiteral("lblClareza"), 2.38, 75.41, 4.23,
                    QStringLiteral("Para clareza firmamos o presente recibo"),
                    Font::arial(10, true));
    // Fifty-two underscores are a little wider than the line's box at 10 pt: the line keeps
    // all of them, a little smaller.
    d.addText(QStringLiteral("lblAssinatura"), {98.95, 75.41, 95.52, 4.19},
              QString(52, QChar(u'_')), Font::arial(10, true))
        .shrinkToFit();
    d.addText(QStringLiteral("ppCidade"), {2.38, 79.90, kFimCidade - 2.38, 4.23}, {},
              Font::arial(10, true))
        .shrinkToFit()
        .withHook(textoDaLinha([hoje](const Record& r) {
            return CidadeDataRecibo(r.text(QStringLiteral("dsc_cid")), hoje);
        }));
    d.addDataMemo(QStringLiteral("txtEmpresaAssinatura"), {98.95, 79.90, 95.52, 4.23},
                  QStringLiteral("nom_emp"), Font::arial(10, true))
        .grow();
}

} // namespace

Report LayoutRecibo(const QDate& hoje) {
    Report r;
    r.documentName = QStringLiteral("Recibo");
    // A4 portrait, margins of 6.35 mm: the report's defaults.
    r.passes = 2;

    Band& d = r.detail;
    d.height = kAlturaRecibo;
    // The frame follows the band when the company's name under the signature needs more lines.
    d.addRect(QStringLiteral("shpMoldura"), {0.00, 8.20, 196.85, 83.61}).stretchWithBand();
    montarCabecalho(d);
    montarNumero(d);
    montarCorpo(d, hoje);
    return r;
}
