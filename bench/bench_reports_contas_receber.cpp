// The receivables report ("Recebidos" over the whole period) on a database of 100 000 received
// instalments of 10 000 clients (or 1 000 000 of 100 000 with the argument "grande"), against
// the bare fetch of its own statement in the same run:
//   fetch   the statement opened and read to the end, every column of every row read once;
//   report  the same statement opened again, its rows laid out page by page as they arrive
//           (pages kept in the temporary file), as "Visualizar" does;
//   PDF     the same pages read back and written to a PDF, as "Salvar PDF" does.
// Goal: report <= 2 x fetch (the PDF writing comes on top of both), memory flat: the peak after
// the report no higher than after the fetch, whatever the number of rows. With "memoria" the
// rows are then also copied into memory and paginated into pages held in memory, to show what
// streaming saves (last, since the peak only grows).
//
//   bench_reports_contas_receber [grande] [memoria] [pasta-para-o-pdf]
//
// Wall-clock and processor time are both printed: on a busy machine the wall clock mostly
// measures the wait for a processor. The database is created each run (embedded Firebird).
#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Conexao.h"
#include "FormasPagamento.h"
#include "PageSpool.h"
#include "Paginate.h"
#include "RelatorioContasReceber.h"
#include "ReportPainter.h"
#include "TQuery.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstring>
#include <ctime>

using namespace tolvaro::print;
namespace R = RelatorioContasReceber;

namespace {

double segundosDeCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Medida {
    double parede = 0;
    double cpu = 0;
};

template <class F> Medida medir(F&& trabalho) {
    QElapsedTimer relogio;
    relogio.start();
    const double cpu = segundosDeCpu();
    trabalho();
    return {relogio.nsecsElapsed() / 1e9, segundosDeCpu() - cpu};
}

// The peak resident memory since the last reset, in MB (Linux: VmHWM, reset through
// /proc/self/clear_refs), so that each phase reports its own peak.
void reiniciarPico() {
    QFile limpar(QStringLiteral("/proc/self/clear_refs"));
    if (limpar.open(QIODevice::WriteOnly))
        limpar.write("5");
}

double picoDesdeReinicioMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : status.readAll().split('\n')) {
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong() / 1024.0;
    }
    return -1;
}

// A company logo of a usual size: a 600 x 500 JPEG with a gradient and lettering.
QByteArray logo() {
    QImage imagem(600, 500, QImage::Format_RGB32);
    QPainter p(&imagem);
    QLinearGradient fundo(0, 0, 600, 500);
    fundo.setColorAt(0, QColor(20, 80, 140));
    fundo.setColorAt(1, QColor(230, 200, 60));
    p.fillRect(imagem.rect(), fundo);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 60, QFont::Bold));
    p.drawText(imagem.rect(), Qt::AlignCenter, QStringLiteral("LOJA\nTESTE"));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPEG", 90);
    return bytes;
}

// Clients two by two of the same name, one carnê each with ten instalments, all received, the
// payment forms in turn; the company row complete, with its logo.
void preencher(BancoTeste& banco, int clientes) {
    {
        TQuery q(banco.dm().IBDataBase);
        q.setSQL(QStringLiteral(
            "UPDATE empresa SET dsc_end = 'AVENIDA BRASIL, 1500', dsc_bai = 'JARDIM AMERICA', "
            "num_cep = '01.234-567', num_tel = '(11)3333-4444', email = "
            "'contato@lojateste.com.br', "
            "site = 'WWW.LOJATESTE.COM.BR', foto =:foto"));
        q.setBlob(QStringLiteral("foto"), logo());
        q.execSQL();
    }
    banco.executar(QStringLiteral("INSERT INTO tipo_carne (cod_tip_car, dsc_tip_car, "
                                  "vlr_tip_car, qtd_par) VALUES (1, 'MENSALIDADE DO CURSO DE "
                                  "INGLES', 1000, 10)"));
    const QStringList formas = FormasPagamento();
    QStringList casos;
    for (qsizetype i = 0; i < formas.size(); ++i)
        casos << QStringLiteral("WHEN %1 THEN '%2'").arg(i).arg(formas.at(i));
    // Written by the database itself, a thousand clients a statement. The block's variables
    // carry colons, which a prepared statement would take for parameters: executed as it stands.
    QSqlQuery q(banco.dm().IBDataBase.banco());
    constexpr int kPorBloco = 1000;
    for (int inicio = 0; inicio < clientes; inicio += kPorBloco) {
        const QString bloco =
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE i INTEGER = %1; DECLARE k INTEGER; BEGIN "
                "WHILE (i < %2) DO BEGIN "
                "  INSERT INTO pessoa (cod_pes, nom_pes, flg_tip_mat, num_doc, flg_atv) VALUES "
                "  (:i + 1, 'MARIA APARECIDA DOS SANTOS ' || LPAD(CAST(:i / 2 AS VARCHAR(10)), "
                "6, '0'), 'F', '123.456.789-09', 'S'); "
                "  INSERT INTO carne (cod_car, cod_pes, cod_tip_car, dsc_tip_car, vlr_tip_car, "
                "qtd_par, vlr_par, status) VALUES (:i + 1, :i + 1, 1, 'MENSALIDADE DO CURSO DE "
                "INGLES', 1000, 10, 100, 'QUITADO'); "
                "  k = 1; "
                "  WHILE (k <= 10) DO BEGIN "
                "    INSERT INTO tituloreceber (cod_tit, cod_car, vlr_tit, dat_emi, dat_vct, "
                "num_par, status, num_doc, dat_pag, vlr_pag, forma) VALUES (:i * 10 + :k, "
                ":i + 1, 100 + MOD(:i, 97) * 1.37, DATE '2024-01-02', DATEADD(:k - 1 MONTH TO "
                "DATE '2024-01-10'), LPAD(CAST(:k AS VARCHAR(2)), 2, '0') || '/10', 'PAGO', :k, "
                "DATEADD(:k - 1 MONTH TO DATE '2024-01-08'), 100 + MOD(:i, 97) * 1.37, "
                "CASE MOD(:i * 10 + :k, %3) %4 END); "
                "    k = k + 1; "
                "  END "
                "  i = i + 1; "
                "END END")
                .arg(inicio)
                .arg(std::min(clientes, inicio + kPorBloco))
                .arg(formas.size())
                .arg(casos.join(u' '));
        if (!q.exec(bloco)) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            std::exit(1);
        }
    }
}

R::Filtro filtroDoBench() {
    R::Filtro f;
    f.tipo = R::Recebidos;
    f.dataInicial = QDate(2024, 1, 1);
    f.dataFinal = QDate(2024, 12, 31);
    f.hoje = QDate::currentDate();
    return f;
}

} // namespace

int main(int argc, char** argv) {
    ambienteDoPrograma();
    QApplication app(argc, argv);
    bool grande = false;
    bool memoria = false;
    QString pastaPdf;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "grande") == 0)
            grande = true;
        else if (std::strcmp(argv[i], "memoria") == 0)
            memoria = true;
        else
            pastaPdf = QString::fromLocal8Bit(argv[i]);
    }
    const int clientes = grande ? 100000 : 10000;

    BancoTeste banco;
    const Medida criacao = medir([&] { preencher(banco, clientes); });
    const int titulos = banco.valor(QStringLiteral("SELECT COUNT(*) FROM tituloreceber")).toInt();
    std::printf("database:   %d instalments of %d clients, written in %.1f s\n", titulos, clientes,
                criacao.parede);
    const double rssBanco = memoriaAtualKb() / 1024.0;

    const R::Filtro filtro = filtroDoBench();
    TQuery q(banco.dm().IBDataBase);

    // The bare fetch: the statement opened and read to its end.
    int linhas = 0;
    double abertura = 0;
    reiniciarPico();
    const Medida busca = medir([&] {
        FecharAoSair fechar(q);
        R::PrepararConsulta(q, filtro);
        QElapsedTimer relogio;
        relogio.start();
        q.open();
        abertura = relogio.nsecsElapsed() / 1e9;
        const int colunas = q.fieldCount();
        for (; !q.eof(); q.next()) {
            for (int c = 0; c < colunas; ++c)
                q.field(c);
            ++linhas;
        }
    });
    const double picoBusca = picoDesdeReinicioMiB();

    // The report, as "Visualizar" lays it out.
    RenderedReport paginas;
    reiniciarPico();
    const Medida relatorio = medir([&] { paginas = R::Paginar(q, banco.dm().QryDados, filtro); });
    const double picoRelatorio = picoDesdeReinicioMiB();

    // The same pages to a PDF, as "Salvar PDF" writes them.
    QTemporaryDir temporaria;
    const QString pdf = QDir(pastaPdf.isEmpty() ? temporaria.path() : pastaPdf)
                            .filePath(QStringLiteral("contas-receber-%1.pdf").arg(titulos));
    reiniciarPico();
    const Medida escrita = medir([&] { salvarPdf(paginas, pdf); });
    const double picoPdf = picoDesdeReinicioMiB();

    const double n = paginas.pageCount();
    std::printf("rows:       %d rows fetched, %d pages (%.0f rows a page)\n", linhas,
                paginas.pageCount(), linhas / n);
    std::printf("                          wall clock               processor time\n");
    std::printf("bare fetch:           %8.2f s (open %.2f s)     %8.2f s\n", busca.parede, abertura,
                busca.cpu);
    std::printf("report (to pages):    %8.2f s %7.0f pages/s   %8.2f s %7.0f pages/s\n",
                relatorio.parede, n / relatorio.parede, relatorio.cpu, n / relatorio.cpu);
    std::printf("PDF of those pages:   %8.2f s %7.0f pages/s   %8.2f s %7.0f pages/s\n",
                escrita.parede, n / escrita.parede, escrita.cpu, n / escrita.cpu);
    std::printf("report + PDF:         %8.2f s %7.0f pages/s   %8.2f s %7.0f pages/s\n",
                relatorio.parede + escrita.parede, n / (relatorio.parede + escrita.parede),
                relatorio.cpu + escrita.cpu, n / (relatorio.cpu + escrita.cpu));
    std::printf("ratio report / fetch: %8.2f (wall)                %8.2f (processor)   goal <= 2\n",
                relatorio.parede / busca.parede, relatorio.cpu / busca.cpu);
    std::printf("pages file:           %.1f MB (%.1f KB a page); PDF %.1f MB\n",
                paginas.spool->fileSize() / 1e6, paginas.spool->fileSize() / 1e3 / n,
                QFileInfo(pdf).size() / 1e6);
    std::printf("memory (RSS):         %.0f MB with the database written; peak %.0f MB during "
                "the fetch, %.0f MB during the report, %.0f MB during the PDF\n",
                rssBanco, picoBusca, picoRelatorio, picoPdf);

    if (memoria) {
        // What the same report would hold without streaming: every row copied, every page kept.
        reiniciarPico();
        FecharAoSair fechar(q);
        R::PrepararConsulta(q, filtro);
        q.open();
        QStringList colunas;
        for (int c = 0; c < q.fieldCount(); ++c)
            colunas << q.fieldName(c);
        TableSource copia(colunas);
        for (; !q.eof(); q.next()) {
            QVariantList valores;
            for (int c = 0; c < q.fieldCount(); ++c)
                valores << q.field(c);
            copia.addRow(std::move(valores));
        }
        const double picoCopia = picoDesdeReinicioMiB();
        const auto resumo = std::make_shared<R::ResumoFormas>();
        const RenderedReport naMemoria =
            paginate(R::Layout({}, R::Subtitulo(filtro), resumo), copia);
        std::printf("without streaming:    peak %.0f MB with the rows copied, %.0f MB with the "
                    "%d pages held\n",
                    picoCopia, picoDesdeReinicioMiB(), naMemoria.pageCount());
    }
    return 0;
}
