// Client spreadsheet export of 100 000 clients against the bare fetch of the same query.
// Prints wall time and peak resident memory (getrusage ru_maxrss) after each step.
#include "ApoioBench.h"
#include "AreaDeTrabalhoRoteirizada.h"
#include "BancoTeste.h"
#include "ExportacaoClientes.h"
#include "TDmDados.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// main replaces this with its first argument, raised to at least 1. Text that atoi reads as 0
// therefore inserts one client.
int quantidadeClientes = 100000; // first argument overrides

// Every exported column filled, names in scrambled order so the ORDER BY has work to do.
// ": i" keeps the block's variable apart from the query's named parameters.
void inserirClientes(BancoTeste& banco) {
    const int tipo = banco.valor("SELECT cod_tab FROM tabela WHERE dsc_tab = 'CLIENTE'").toInt();
    const int atividade =
        banco.valor("SELECT cod_tab FROM tabela WHERE dsc_tab = 'OUTRAS'").toInt();
    // Names use MOD(i × 7919, n) padded to six digits: with n = 100000, i = 1 gives 007919 and i =
    // 2 gives 015838, so insertion order differs from name order. cod_ban is NULL on every tenth
    // row, and dat_nas_fun cycles through 20000 days.
    banco.executar(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN"
            " INSERT INTO pessoa (flg_tip_mat, nom_pes, nom_fan, num_doc, cod_tab_atv,"
            " dat_nas_fun, cep, dsc_end, dsc_bai, dsc_cid, dsc_uf, cep_cob, dsc_end_cob,"
            " dsc_bai_cob, dsc_cid_cob, dsc_uf_cob, dat_cad, num_cta, num_age, cod_ban,"
            " nom_tit_cta, flg_atv, cod_tab_tip_pes) VALUES ('F',"
            " 'CLIENTE DE TESTE ' || LPAD(MOD(: i * 7919, %1), 6, '0'), 'APELIDO',"
            " '123.456.789-09', %3, DATEADD(MOD(: i, 20000) DAY TO DATE '1950-01-01'),"
            " '01.310-100', 'AVENIDA PAULISTA, ' || : i, 'BELA VISTA', 'SÃO PAULO', 'SP',"
            " '20.040-020', 'RUA DA ASSEMBLÉIA, 10', 'CENTRO', 'RIO DE JANEIRO', 'RJ',"
            " DATE '2019-02-01', '12345-6', '0001', IIF(MOD(: i, 10) = 0, NULL, 1),"
            " 'TITULAR DA CONTA', 'S', %2); i = i + 1; END END")
            .arg(quantidadeClientes)
            .arg(tipo)
            .arg(atividade));
}

// The two tabela aliases are joined in the WHERE clause, so a client whose type or activity code
// has no tabela row is left out. This is why inserirClientes writes codes it looked up.
const QString sqlClientes = QStringLiteral(
    "SELECT pessoa.*, tabtippes.dsc_tab as tipo_pessoa, tabprof.dsc_tab as dsc_atv,  (SELECT "
    "dsc_ban FROM banco Where cod_ban = pessoa.cod_ban) as banco  FROM pessoa, tabela as "
    "tabtippes, tabela as tabprof WHERE pessoa.cod_tab_tip_pes = tabtippes.cod_tab AND "
    "pessoa.cod_tab_atv = tabprof.cod_tab  ORDER BY nom_pes");

// The same query read row by row, every column fetched, nothing written.
int buscaPura() {
    // This uses the shared QryAux, and the query is closed again before returning.
    TQuery& q = DmDados->QryAux;
    q.setSQL(sqlClientes);
    q.open();
    int linhas = 0;
    qsizetype caracteres = 0;
    // Every column of every row is converted to text and its length summed. The total is printed,
    // so each value is actually read.
    for (; !q.eof(); q.next(), ++linhas) {
        for (int c = 0; c < q.fieldCount(); ++c)
            caracteres += q.field(c).toString().size();
    }
    q.close();
    std::printf("  (%lld characters read)\n", static_cast<long long>(caracteres));
    return linhas;
}

// The peak covers the whole run so far, not just this step. Only the RSS before the step belongs
// to the step itself.
void relatar(const char* etapa, qint64 ms, long rssAntesKb) {
    std::printf("%-32s %8.2f s   RSS before %7.1f MiB   peak so far %7.1f MiB\n", etapa,
                ms / 1000.0, rssAntesKb / 1024.0, picoMemoriaKb() / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    ambienteDoPrograma();
    QApplication app(argc, argv);
    if (argc > 1)
        quantidadeClientes = std::max(1, std::atoi(argv[1]));
    // Line buffering shows each result as soon as it is printed, even when the output goes to a
    // file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    BancoTeste banco;
    QElapsedTimer relogio;
    relogio.start();
    inserirClientes(banco);
    std::printf("Inserted %d clients in %.2f s\n\n", quantidadeClientes,
                relogio.elapsed() / 1000.0);

    long rss = memoriaAtualKb();
    relogio.restart();
    const int linhas = buscaPura();
    relatar("Bare fetch of the export query", relogio.elapsed(), rss);
    std::printf("  rows fetched: %d\n", linhas);

    RoteiroAreaDeTrabalho area; // the file is kept, not opened
    rss = memoriaAtualKb();
    relogio.restart();
    ExportarClientesExcel();
    // This is the first file the export recorded in the work area; its path is used for the size
    // and the cleanup.
    const QString arquivo = area->arquivosAbertos().value(0);
    relatar("Export to MINHA PLANILHA.xlsx", relogio.elapsed(), rss);
    std::printf("  file: %.1f MiB\n", QFileInfo(arquivo).size() / (1024.0 * 1024.0));
    // The whole folder holding the export is removed, not just the file.
    QDir(QFileInfo(arquivo).absolutePath()).removeRecursively();
    return 0;
}
