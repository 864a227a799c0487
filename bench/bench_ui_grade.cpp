// How long a list grid takes to show its first rows on a big table, and how much of the
// table it has read by then. Prints figures only.
//
//   bench_ui_grade [rows]      (default 100000)
#include "ApoioBench.h"
#include "BancoTeste.h"
#include "TConsultaLista.h"
#include "TGradeDados.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdio>

namespace {

// Records when the grid's rows were first painted.
class VigiaPintura : public QObject {
public:
    bool pintou = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            pintou = true;
        // Returning false lets the paint reach the viewport, so watching changes nothing drawn.
        return false;
    }
};

// Sends one KeyPress per character straight to w, with Qt::Key_unknown and the character as text,
// so only the text matters; each is delivered before the next.
void digitar(QWidget* w, const QString& texto) {
    for (const QChar c : texto) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &tecla);
    }
}

void inserirLinhas(BancoTeste& banco, int linhas) {
    // a * 1000 + b covers 0 .. linhas - 1 (Firebird recursion stops at 1024 levels).
    const QString faixas =
        QStringLiteral(
            "WITH RECURSIVE a (n) AS (SELECT 0 FROM rdb$database UNION ALL "
            "SELECT n + 1 FROM a WHERE n < %1), "
            "b (n) AS (SELECT 0 FROM rdb$database UNION ALL SELECT n + 1 FROM b WHERE n < 999) ")
            .arg((linhas + 999) / 1000 - 1);
    // Names pad the number to six digits, so sorting by name follows the numbers; bairro repeats
    // every 50 rows, cidade every 20 thousand-row blocks.
    banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes, dsc_bai, dsc_cid, flg_atv) ") +
                   faixas +
                   QStringLiteral("SELECT 'CLIENTE ' || LPAD(a.n * 1000 + b.n, 6, '0'), "
                                  "'BAIRRO ' || MOD(b.n, 50), 'CIDADE ' || MOD(a.n, 20), 'S' "
                                  "FROM a CROSS JOIN b WHERE a.n * 1000 + b.n < %1")
                       .arg(linhas));
    // Values fall into three nom_tab groups by b.n modulo 3, padded like the client names.
    banco.executar(QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) ") + faixas +
                   QStringLiteral("SELECT CASE MOD(b.n, 3) WHEN 0 THEN 'CARGOS' "
                                  "WHEN 1 THEN 'TIPO DE PESSOA' ELSE 'ATIVIDADE/PROFISSÃO' END, "
                                  "'VALOR ' || LPAD(a.n * 1000 + b.n, 6, '0') "
                                  "FROM a CROSS JOIN b WHERE a.n * 1000 + b.n < %1")
                       .arg(linhas));
}

struct Lista {
    const char* nome;
    QString sql;
    QList<ColunaGrade> colunas;
    QString chave;
    QString grupo;
    QString rodape;
    QString busca;
    QString ultimoTexto; // typed to search for the last row
};

// Times one list on a fresh grid: the query's open, the first viewport paint after it, then a
// typed incremental search, each with the rows read by then.
void medir(const Lista& lista) {
    TGradeDados grade;
    auto* consulta = new TConsultaLista(&grade);
    grade.definirConsulta(consulta);
    grade.definirColunas(lista.colunas, lista.chave);
    if (!lista.grupo.isEmpty())
        grade.definirAgrupamento(lista.grupo, QStringLiteral("Tipo de Cadastro"));
    if (!lista.rodape.isEmpty())
        grade.definirRodapeContagem(lista.rodape);
    grade.definirBuscaIncremental(lista.busca);
    grade.resize(640, 420);
    grade.show();
    QApplication::setActiveWindow(&grade);
    // Lets the show and its paint happen before the watcher and timer start, so the paint awaited
    // below follows the open.
    QCoreApplication::processEvents();

    VigiaPintura vigia;
    // Rows are drawn on the viewport, so its paint events mark the first visible rows.
    grade.tabela()->viewport()->installEventFilter(&vigia);
    QElapsedTimer relogio;
    relogio.start();
    consulta->setSQL(lista.sql);
    consulta->open();
    const double aberta = double(relogio.nsecsElapsed()) / 1e6;
    // Each pass handles events for up to 5 ms, until a paint reaches the viewport.
    while (!vigia.pintou)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double pintada = double(relogio.nsecsElapsed()) / 1e6;
    const int lidas = consulta->rowCount();
    const double memoria = picoMemoriaMiB();

    grade.tabela()->setFocus();
    relogio.restart();
    digitar(grade.tabela(), lista.ultimoTexto);
    const double busca = double(relogio.nsecsElapsed()) / 1e6;

    std::printf("%s\n", lista.nome);
    std::printf("  open (query + count for the footer): %8.1f ms\n", aberta);
    std::printf("  first rows painted:                  %8.1f ms\n", pintada);
    // rowCount is compared with the footer text when non-blank; the lookup list has no footer, so
    // recordCount is the total there.
    std::printf("  rows read by then:                   %8d of %s\n", lidas,
                qPrintable(grade.textoRodape().trimmed().isEmpty()
                               ? QString::number(consulta->recordCount())
                               : grade.textoRodape().trimmed()));
    std::printf("  peak memory after first paint:       %8.1f MiB\n", memoria);
    std::printf("  typing \"%s\" (search to the end): %8.1f ms, focused \"%s\", rows read %d\n",
                qPrintable(lista.ultimoTexto), busca,
                qPrintable(grade.valorFocado(lista.busca).toString()), consulta->rowCount());
    std::printf("  peak memory after reading all:       %8.1f MiB\n", picoMemoriaMiB());
}

} // namespace

int main(int argc, char** argv) {
    ambienteDoPrograma();
    QApplication app(argc, argv);
    // A count below 1000, or not a number (atoi gives 0), becomes 1000.
    const int linhas = argc > 1 ? std::max(1000, atoi(argv[1])) : 100000;

    BancoTeste banco;
    QElapsedTimer relogio;
    relogio.start();
    inserirLinhas(banco, linhas);
    std::printf("%d clients and %d lookup values inserted in %.1f s; peak memory %.1f MiB\n\n",
                linhas, linhas, double(relogio.elapsed()) / 1000.0, picoMemoriaMiB());

    // The highest row number padded like LPAD in inserirLinhas: 100000 rows give 099999, so the
    // typed text matches an inserted name or value.
    const QString ultimo = QStringLiteral("%1").arg(linhas - 1, 6, 10, QLatin1Char('0'));
    // Four columns keyed by cod_pes, no grouping, footer count and search on nom_pes.
    medir({"clients list (4 columns, footer count, search on the name)",
           QStringLiteral("SELECT * FROM pessoa ORDER BY nom_pes"),
           {{QStringLiteral("cod_pes"), QStringLiteral("Código"), 60, {}},
            {QStringLiteral("nom_pes"), QStringLiteral("Nome da Pessoa"), 271, {}},
            {QStringLiteral("dsc_bai"), QStringLiteral("Bairro"), 162, {}},
            {QStringLiteral("dsc_cid"), QStringLiteral("Cidade"), 135, {}}},
           QStringLiteral("cod_pes"),
           {},
           QStringLiteral("nom_pes"),
           QStringLiteral("nom_pes"),
           QStringLiteral("CLIENTE ") + ultimo});
    std::printf("\n");
    medir({"lookup values (grouped by type, all groups expanded)",
           QStringLiteral("SELECT * FROM tabela ORDER BY nom_tab, dsc_tab"),
           {{QStringLiteral("dsc_tab"), QStringLiteral("Descrição do Cadastro"), 565, {}}},
           QStringLiteral("cod_tab"),
           QStringLiteral("nom_tab"),
           {},
           QStringLiteral("dsc_tab"),
           QStringLiteral("VALOR ") + ultimo});
    return 0;
}
