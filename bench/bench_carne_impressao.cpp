// Printing large carnês (120 and 360 instalments): reading the rows and building the layout and
// the pages (two amount reads per slip), then writing the PDF; the 360-instalment carnê again
// with the company's Pix key set (a QR code on every slip). Prints times and the process's peak
// memory.
//
//   bench_carne_impressao [pasta-para-o-pdf]
#include "ApoioBench.h"
#include "BancoTeste.h"
#include "ImpressaoCarne.h"
#include "ReportPainter.h"
#include "uFuncoes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Adds one client and a carnê with code codCar of `parcelas` instalments of 100 each, due one
// month apart; each instalment is a separate executar call, and none of this is timed.
void inserirCarne(BancoTeste& banco, int codCar, int parcelas) {
    banco.executar(QStringLiteral(
        "INSERT INTO pessoa (flg_tip_mat, nom_pes, num_doc, dsc_end_cob, dsc_bai_cob, "
        "dsc_cid_cob, dsc_uf_cob, flg_atv) VALUES ('F', 'CLIENTE DE TESTE DO DESEMPENHO', "
        "'123.456.789-09', 'AVENIDA BRASIL 1500', 'JARDIM AMERICA', 'SAO PAULO', 'SP', 'S')"));
    // The client just inserted is read back as the highest cod_pes.
    const int codPes = banco.valor(QStringLiteral("SELECT MAX(cod_pes) FROM pessoa")).toInt();
    // vlr_tip_car is parcelas * 100, so 120 instalments give 12000 and 360 give 36000, matching
    // the sum of the instalments.
    banco.executar(QStringLiteral("INSERT INTO carne (cod_car, cod_pes, vlr_tip_car, qtd_par, "
                                  "dat_prm_vct, vlr_par, obs, status) VALUES (%1, %2, %3, %4, "
                                  "'2024-01-10', 100, 'OBS', 'EM ABERTO')")
                       .arg(codCar)
                       .arg(codPes)
                       .arg(parcelas * 100)
                       .arg(parcelas));
    // num_par is "k/parcelas" and num_doc is k, e.g. "3/120" and 3 for the third instalment.
    for (int k = 1; k <= parcelas; ++k)
        banco.executar(QStringLiteral("INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, "
                                      "dat_vct, num_par, status, num_doc) VALUES (%1, 100, "
                                      "'2024-01-01', '%2', '%3/%4', 'EM ABERTO', %3)")
                           .arg(codCar)
                           .arg(QDate(2024, 1, 10).addMonths(k - 1).toString(Qt::ISODate))
                           .arg(k)
                           .arg(parcelas));
}

// Pagination and the PDF are timed apart; peak memory is read after each, so the second figure
// covers both phases.
void medir(int codCar, int parcelas, const QString& pasta, const char* rotulo = "") {
    QElapsedTimer relogio;
    relogio.start();
    const tolvaro::print::RenderedReport paginas =
        PaginarCarne(codCar, QStringLiteral("PAGAVEL SOMENTE NA LOJA"));
    const double tPaginas = relogio.nsecsElapsed() / 1e6;
    const double memPaginas = picoMemoriaMiB();

    // A non-empty rotulo adds "-pix" to the name, so the Pix run does not overwrite the plain
    // 360-instalment PDF; the default "" adds nothing.
    const QString pdf = QDir(pasta).filePath(
        QStringLiteral("carne-%1%2.pdf").arg(parcelas).arg(*rotulo ? "-pix" : ""));
    relogio.restart();
    tolvaro::print::salvarPdf(paginas, pdf);
    const double tPdf = relogio.nsecsElapsed() / 1e6;

    // The per-instalment figure divides pagination time by the count, e.g. 240 ms over 120
    // instalments prints 2.00.
    std::printf("%4d parcelas%s: %3d paginas | consulta, layout e paginacao %7.1f ms "
                "(%.2f ms/parcela) | PDF %7.1f ms, %6.0f KiB | total %7.1f ms | "
                "pico de memoria %.1f MiB apos paginar, %.1f MiB apos o PDF\n",
                parcelas, rotulo, paginas.pageCount(), tPaginas, tPaginas / parcelas, tPdf,
                QFileInfo(pdf).size() / 1024.0, tPaginas + tPdf, memPaginas, picoMemoriaMiB());
}

} // namespace

// semTelaPorPadrao must run before QGuiApplication is built, since the platform is read from the
// environment when the application object starts.
int main(int argc, char** argv) {
    semTelaPorPadrao();
    QGuiApplication app(argc, argv);
    BancoTeste banco;
    // Without an argument the PDFs are written to the test database's own folder.
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : banco.pasta();
    DefinirArquivoConfig(QDir(banco.pasta()).filePath(QStringLiteral("Config.ini")));

    std::printf("inicio: pico de memoria %.1f MiB\n", picoMemoriaMiB());
    inserirCarne(banco, 1, 120);
    inserirCarne(banco, 2, 360);
    medir(1, 120, pasta);
    medir(2, 360, pasta);
    // Set only after the two plain runs, so that only the third run prints a QR code on each slip.
    banco.executar(
        QStringLiteral("UPDATE empresa SET dsc_chv_pix = 'fulano.silva@exemplo.com.br'"));
    medir(2, 360, pasta, " com Pix");
    return 0;
}
