// A 1 000-page report of detail rows, paginated and written to PDF: pages per second and peak
// memory. Usage: bench_print_report [pages] [output.pdf]
// Wall-clock and processor time are both printed: on a busy machine the wall clock mostly
// measures the wait for a processor, the processor time what the engine itself costs.
#include "ApoioBench.h"
#include "Paginate.h"
#include "ReportFormat.h"
#include "ReportPainter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

using namespace tolvaro::print;

namespace {

// Detail band height in millimetres, shared by the band in relatorio and the rows-per-page count
// in main, so the rows generated match the pages asked for.
constexpr double kDetailHeight = 5.0;

// Each addData binds a field to the column named by its third argument. Those names must be
// exactly the columns that linhas gives its TableSource, or the fields find no data.
Report relatorio() {
    Report r;
    r.documentName = QStringLiteral("Relatório de Títulos a Receber");
    r.pageHeader.height = 15;
    r.pageHeader.addText("titulo", {0, 2, 197.3, 6}, "Relatório de Títulos a Receber",
                         Font::arial(14, true), Align::Center);
    r.pageHeader.addSystem("impresso", {150, 9, 47.3, 4}, SystemValue::PrintDateTime,
                           Font::arial(8), Align::Right);
    // The rule sits at 14, just inside the 15 high header, so it marks the end of the header above
    // the first detail row.
    r.pageHeader.addHLine("linha", 0, 14, 197.3);
    r.pageFooter.height = 8;
    r.pageFooter.addSystem("pagina", {120, 2, 77.3, 4}, SystemValue::PageOfPages, Font::arial(8),
                           Align::Right);
    Band& d = r.detail;
    d.height = kDetailHeight;
    d.addData("num_par", {0, 0.5, 14, 4}, "num_par", Font::arial(10), Align::Right);
    d.addData("vlr_tit", {16, 0.5, 22, 4}, "vlr_tit", Font::arial(10), Align::Right, "#,##0.00");
    d.addData("dat_vct", {40, 0.5, 22, 4}, "dat_vct", Font::arial(10), Align::Right);
    d.addData("vlr_pag", {64, 0.5, 22, 4}, "vlr_pag", Font::arial(10), Align::Right, "0.00");
    d.addData("nom_pes", {90, 0.5, 70, 4}, "nom_pes", Font::arial(10));
    d.addData("status", {162, 0.5, 35, 4}, "status", Font::arial(10));
    // The dotted separator at 4.8 stays inside the 5.0 band, so every row carries its own
    // separator line.
    d.addHLine("separador", 0, 4.8, 197.3, 0.25, LineStyle::Dotted);
    return r;
}

// Rows cycle through instalments 1/12 to 12/12. The amount repeats every 997 rows, and every third
// row (i % 3 == 0) is open with vlr_pag 0. The client changes every 12 rows. For i = 13: "2/12",
// due 2024-02-10, amount 100 + 13 × 1.37 = 117.81, paid, "CLIENTE NÚMERO 1 DA SILVA".
TableSource linhas(int quantidade) {
    TableSource t({"num_par", "vlr_tit", "dat_vct", "vlr_pag", "nom_pes", "status"});
    const QDate inicio(2024, 1, 10);
    for (int i = 0; i < quantidade; ++i) {
        const int parcela = i % 12 + 1;
        t.addRow({QStringLiteral("%1/12").arg(parcela), 100.0 + (i % 997) * 1.37,
                  inicio.addMonths(parcela - 1), i % 3 == 0 ? 0.0 : 100.0 + (i % 997) * 1.37,
                  QStringLiteral("CLIENTE NÚMERO %1 DA SILVA").arg(i / 12),
                  i % 3 == 0 ? QStringLiteral("EM ABERTO") : QStringLiteral("PAGO")});
    }
    return t;
}

// Processor time of the whole process, all threads included, in seconds, read from
// CLOCK_PROCESS_CPUTIME_ID.
double segundosDeCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    semTelaPorPadrao();
    QApplication app(argc, argv);
    // The default is 1000 pages. The argument goes through atoi, so text that is not a number
    // gives 0 pages.
    const int paginasPedidas = argc > 1 ? std::atoi(argv[1]) : 1000;
    // The temporary folder lives until main returns, so the default PDF still exists when its size
    // is read below. It is deleted on exit.
    QTemporaryDir pasta;
    const QString arquivo =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : pasta.filePath(QStringLiteral("bench.pdf"));

    const Report r = relatorio();
    const double corpo = r.printableAreaMm().height() - r.pageHeader.height - r.pageFooter.height;
    // Truncated, not rounded: with a printable height of 277 mm, 277 − 15 − 8 = 254 mm of body
    // gives 50 rows a page.
    const int porPagina = static_cast<int>(corpo / kDetailHeight);
    const TableSource dados = linhas(porPagina * paginasPedidas);
    // The peak after the rows are built is the baseline, so the later peaks show what pagination
    // and the PDF add.
    const long memoriaDados = picoMemoriaKb();

    QElapsedTimer relogio;
    relogio.start();
    double cpu = segundosDeCpu();
    const RenderedReport paginas = paginate(r, dados);
    const double segPaginacao = relogio.nsecsElapsed() / 1e9;
    const double cpuPaginacao = segundosDeCpu() - cpu;
    const long memoriaPaginado = picoMemoriaKb();

    relogio.restart();
    cpu = segundosDeCpu();
    salvarPdf(paginas, arquivo);
    const double segPdf = relogio.nsecsElapsed() / 1e9;
    const double cpuPdf = segundosDeCpu() - cpu;
    const double total = segPaginacao + segPdf;
    const double cpuTotal = cpuPaginacao + cpuPdf;
    // Held as a double so the pages/s rates divide in floating point.
    const double n = paginas.pageCount();

    std::printf("rows:                 %d (%d per page)\n", dados.rowCount(), porPagina);
    std::printf("pages:                %d\n", paginas.pageCount());
    std::printf("                      wall clock              processor time\n");
    std::printf("pagination:           %7.3f s %7.0f pages/s  %7.3f s %7.0f pages/s\n",
                segPaginacao, n / segPaginacao, cpuPaginacao, n / cpuPaginacao);
    std::printf("PDF drawing+writing:  %7.3f s %7.0f pages/s  %7.3f s %7.0f pages/s\n", segPdf,
                n / segPdf, cpuPdf, n / cpuPdf);
    std::printf("total:                %7.3f s %7.0f pages/s  %7.3f s %7.0f pages/s\n", total,
                n / total, cpuTotal, n / cpuTotal);
    std::printf("PDF size:             %.1f MB\n", QFileInfo(arquivo).size() / 1e6);
    // picoMemoriaKb is a running peak, so the three figures can only stay level or grow.
    std::printf("peak RSS:             %.1f MB (after loading rows %.1f MB, after pagination "
                "%.1f MB)\n",
                picoMemoriaKb() / 1024.0, memoriaDados / 1024.0, memoriaPaginado / 1024.0);
    return 0;
}
