// Every list of the program on databases of 10^3 to 10^6 clients, with users, lookup values,
// carnês and instalments in proportion. For each list it prints how long the window takes to
// paint its first rows, when its footer count is ready, the process's peak memory, and the same
// figures for the statements the list ran (its first page and its count, as the list built them)
// run bare (a forward-only cursor, no window) in the same process: the ratio shows what the
// program adds, the absolute figure what the database costs.
//
//   bench_carne_escala [clientes...]            (default: 1000 10000 100000)
//   bench_carne_escala 1000000
//
// The databases are built once and kept in $TOLVARO_BENCH_CACHE, else $XDG_CACHE_HOME/
// tolvaro-bench, else ~/.cache/tolvaro-bench (10^6 clients take a few minutes to build and about
// 2 GB). Each list is measured in a process of its own, so that each peak memory is its own.
#include "ApoioBench.h"
#include "AtualizacaoEsquema.h"
#include "BancoTeste.h"
#include "CriacaoBanco.h"
#include "ExportacaoClientes.h"
#include "TConsultaLista.h"
#include "TDmDados.h"
#include "TFrmCadastroPessoas.h"
#include "TFrmCadastroTitulosReceber.h"
#include "TFrmCadastroUsuario.h"
#include "TFrmGerenciaCarne.h"
#include "TFrmPesquisaPessoas.h"
#include "TFrmTabelasBasicas.h"
#include "TGradeDados.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <climits>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// ---- the cached databases ------------------------------------------------------------------

QString pastaCache() {
    QString pasta = qEnvironmentVariable("TOLVARO_BENCH_CACHE");
    if (pasta.isEmpty()) {
        QString base = qEnvironmentVariable("XDG_CACHE_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.cache");
        pasta = base + QStringLiteral("/tolvaro-bench");
    }
    QDir().mkpath(pasta);
    return pasta;
}

// The data generation's version: a new one builds new files.
constexpr int kVersaoDados = 1;

QString arquivoBanco(int clientes) {
    return QDir(pastaCache())
        .filePath(QStringLiteral("escala-v%1-%2.fdb").arg(kVersaoDados).arg(clientes));
}

void executar(TConexao& conexao, const QString& sql) {
    TQuery q(conexao);
    q.setSQL(sql);
    q.execSQL();
}

// Names of many first names and surnames, accented as Brazilian names are, in scrambled order;
// a seven-digit number keeps them apart. One client in three has notes of several hundred
// characters, as a register kept for years has.
void inserirDados(TConexao& c, int clientes) {
    const int valores = std::max(30, clientes / 10);
    const int usuarios = std::max(10, clientes / 10);
    const int carnes = std::max(10, clientes / 4);
    // Lookup values: a third each of job titles, kinds of client and activities.
    executar(c,
             QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN"
                            " INSERT INTO tabela (nom_tab, dsc_tab) VALUES ("
                            " DECODE(MOD(: i, 3), 0, 'CARGOS', 1, 'TIPO DE PESSOA',"
                            " 'ATIVIDADE/PROFISSÃO'),"
                            " 'VALOR ' || LPAD(MOD(: i * 7919, %1), 7, '0')); i = i + 1; END END")
                 .arg(valores));
    executar(c, QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE car INTEGER;"
                    " BEGIN SELECT MIN(cod_tab) FROM tabela WHERE nom_tab = 'CARGOS' INTO car;"
                    " WHILE (i < %1) DO BEGIN"
                    " INSERT INTO usuario (nom_usu, login, senha, num_cpf, num_tel, flg_atv,"
                    " cod_tab_car) VALUES ('USUÁRIO ' || LPAD(MOD(: i * 7919, %1), 7, '0'),"
                    " 'U' || : i, 'X', '   .   .   -  ', '(11)2222-3333', 'S', : car);"
                    " i = i + 1; END END")
                    .arg(usuarios));
    executar(c,
             QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE tip INTEGER;"
                 " DECLARE atv INTEGER; BEGIN"
                 " SELECT MIN(cod_tab) FROM tabela WHERE nom_tab = 'TIPO DE PESSOA' INTO tip;"
                 " SELECT MIN(cod_tab) FROM tabela WHERE nom_tab = 'ATIVIDADE/PROFISSÃO'"
                 " INTO atv;"
                 " WHILE (i < %1) DO BEGIN"
                 " INSERT INTO pessoa (flg_tip_mat, nom_pes, nom_fan, num_doc, num_rg_ie,"
                 " cod_tab_atv, dat_nas_fun, cep, dsc_end, dsc_bai, dsc_cid, dsc_uf, cep_cob,"
                 " dsc_end_cob, dsc_bai_cob, dsc_cid_cob, dsc_uf_cob, dat_cad, vlr_lim_cdt,"
                 " num_cta, num_age, cod_ban, nom_tit_cta, flg_atv, cod_tab_tip_pes, dsc_obs)"
                 " VALUES (IIF(MOD(: i, 5) = 0, 'J', 'F'),"
                 " DECODE(MOD(: i * 7, 13), 0, 'JOÃO', 1, 'MARIA', 2, 'JOSÉ', 3, 'ANA',"
                 "  4, 'CONCEIÇÃO', 5, 'PEDRO', 6, 'ÁLVARO', 7, 'LUCAS', 8, 'ZULEICA',"
                 "  9, 'BRUNO', 10, 'ANTÔNIO', 11, 'FÁTIMA', 'CARLA') || ' ' ||"
                 " DECODE(MOD(: i * 13, 11), 0, 'SILVA', 1, 'SOUZA', 2, 'ARAÚJO',"
                 "  3, 'CONCEIÇÃO', 4, 'PEREIRA', 5, 'LIMA', 6, 'GONÇALVES', 7, 'ROCHA',"
                 "  8, 'ASSUNÇÃO', 9, 'MENDES', 'COSTA') || ' ' ||"
                 " LPAD(MOD(: i * 7919, 1000003), 7, '0'),"
                 " 'APELIDO ' || : i, '111.444.777-35', '12.345.678-9', : atv, '1980-05-17',"
                 " '01.310-100', 'AVENIDA PAULISTA ' || : i, 'BELA VISTA', 'SÃO PAULO', 'SP',"
                 " '01.310-100', 'AVENIDA PAULISTA ' || : i, 'BELA VISTA', 'SÃO PAULO', 'SP',"
                 " '2015-03-02', 0, '12345-6', '0001', NULL, 'TITULAR ' || : i, 'S', : tip,"
                 " IIF(MOD(: i, 3) = 0, RPAD('CLIENTE DESDE A LOJA ANTIGA; ', 300 + MOD(: i, 700),"
                 "  'OBSERVAÇÕES DO ATENDIMENTO. '), NULL));"
                 " i = i + 1; END END")
                 .arg(clientes));
    executar(c, QStringLiteral("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par, obs) "
                               "VALUES ('CREDIÁRIO', 600, 6, 'PAGÁVEL NA LOJA')"));
    // Carnês of six instalments for one client in four; half of them still open.
    executar(c, QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE k INTEGER; DECLARE tip"
                    " INTEGER; DECLARE situacao VARCHAR(10); BEGIN"
                    " SELECT MIN(cod_tip_car) FROM tipo_carne INTO tip;"
                    " WHILE (i < %1) DO BEGIN"
                    " situacao = IIF(MOD(: i, 2) = 0, 'EM ABERTO', 'QUITADO');"
                    " INSERT INTO carne (cod_car, cod_pes, cod_tip_car, dsc_tip_car, vlr_tip_car,"
                    " qtd_par, dat_prm_vct, vlr_par, obs, status) VALUES (: i + 1,"
                    " MOD(: i * 4, %2) + 1, : tip, 'CREDIÁRIO', 600, 6, '2024-01-10', 100,"
                    " 'PAGÁVEL NA LOJA', : situacao);"
                    " k = 1; WHILE (k <= 6) DO BEGIN"
                    " INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, dat_vct, num_par,"
                    " status, num_doc, vlr_pag) VALUES (: i + 1, 100, '2024-01-01',"
                    " DATEADD(: k - 1 MONTH TO DATE '2024-01-10'), : k || '/6',"
                    " IIF(: situacao = 'QUITADO', 'PAGO', 'EM ABERTO'), : k,"
                    " IIF(: situacao = 'QUITADO', 100, 0)); k = k + 1; END"
                    " i = i + 1; END END")
                    .arg(carnes)
                    .arg(clientes));
    executar(c, QStringLiteral("SET GENERATOR CARNE_COD_CAR_GEN TO %1").arg(carnes));
}

// The database of `clientes` clients, built the first time it is asked for.
QString bancoDeEscala(int clientes) {
    const QString arquivo = arquivoBanco(clientes);
    if (QFile::exists(arquivo))
        return arquivo;
    const QString novo = arquivo + QStringLiteral(".novo");
    QFile::remove(novo);
    QElapsedTimer relogio;
    relogio.start();
    std::printf("building %d clients in %s ...\n", clientes, qPrintable(arquivo));
    std::fflush(stdout);
    CriarBancoDados(dadosBancoTeste(novo));
    {
        ParametrosConexao p;
        p.banco = novo;
        TConexao conexao(p);
        conexao.abrir();
        inserirDados(conexao, clientes);
        conexao.fechar();
    }
    if (!QFile::rename(novo, arquivo))
        throw std::runtime_error("could not store the bench database");
    std::printf("  built in %.1f s\n", double(relogio.elapsed()) / 1000.0);
    return arquivo;
}

// ---- one list, in a process of its own -------------------------------------------------------

// Records when a widget was first painted, on the clock the measure started.
class VigiaPintura : public QObject {
public:
    explicit VigiaPintura(const QElapsedTimer& relogio) : m_relogio(relogio) {}
    bool pintou = false;
    double quando = -1; // ms
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !pintou) {
            pintou = true;
            quando = double(m_relogio.nsecsElapsed()) / 1e6;
        }
        return false;
    }

private:
    const QElapsedTimer& m_relogio;
};

// Peak resident memory of this process (VmHWM): unlike getrusage's figure it starts anew with
// the process's own image, not at the parent's peak.
double picoMemoriaMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Sleeps between events, as the program's own event loop does: a loop that spun would take a
// core from the engine's own threads.
template <class Condicao> void esperar(Condicao pronto, int limiteMs = 600000) {
    QTimer despertador;
    despertador.start(5);
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < limiteMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

struct Figuras {
    double pintura = -1;  // ms until the first rows were painted
    double contagem = -1; // ms until the footer count was shown
    double picoMiB = 0;
};

// Waits for the grid's first paint and for its footer, timing both from `relogio`'s start.
Figuras acompanhar(TGradeDados* grade, QElapsedTimer& relogio, VigiaPintura& vigia,
                   bool rodape = true) {
    Figuras f;
    esperar([&] { return vigia.pintou; });
    f.pintura = vigia.quando;
    if (rodape) {
        esperar([&] { return !grade->textoRodape().trimmed().isEmpty(); });
        f.contagem = ms(relogio);
    }
    f.picoMiB = picoMemoriaMiB();
    return f;
}

void digitar(QWidget* w, const QString& texto) {
    for (const QChar c : texto) {
        QKeyEvent aperto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &aperto);
        QKeyEvent soltura(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &soltura);
    }
}

// The list's statements run bare: time to the rows of its first page, and to the end of its count.
struct Nua {
    double primeiras = -1;
    double contagem = -1;
};

double rodarNua(const QString& sql, const QList<QPair<QString, QVariant>>& parametros, int linhas) {
    const QSqlDatabase db = DmDados->IBDataBase.banco();
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const auto& [nome, valor] : parametros)
        q.bindValue(nome, valor);
    if (!q.exec())
        std::printf("  bare statement refused: %s\n", qPrintable(q.lastError().text()));
    const int colunas = q.record().count(); // the driver describes the result on every call
    for (int i = 0; i < linhas && q.next(); ++i)
        for (int c = 0; c < colunas; ++c)
            q.value(c);
    return ms(t);
}

// Best of three, so that the first run's cold cache is not counted against the statements.
Nua medirNua(const TConsultaLista& lista, bool contar = true) {
    Nua n;
    for (int i = 0; i < 3; ++i) {
        const double primeiras =
            rodarNua(lista.sqlPrimeiraPagina(), lista.parametros(), TConsultaLista::kPagina);
        n.primeiras = n.primeiras < 0 ? primeiras : std::min(n.primeiras, primeiras);
        if (contar) {
            const double contagem = rodarNua(lista.sqlContagem(), lista.parametros(), 1);
            n.contagem = n.contagem < 0 ? contagem : std::min(n.contagem, contagem);
        }
    }
    return n;
}

void imprimir(const char* lista, const Figuras& f, const Nua& n) {
    std::printf("RESULT %-22s paint %9.1f ms  count %9.1f ms  peak %8.1f MiB  | bare rows %9.1f ms"
                "  count %9.1f ms\n",
                lista, f.pintura, f.contagem, f.picoMiB, n.primeiras, n.contagem);
}

// The last name of the list (what a search "to the end" looks for).
QString ultimoNome() {
    QSqlQuery q(DmDados->IBDataBase.banco());
    q.exec(QStringLiteral("SELECT FIRST 1 nom_pes FROM pessoa ORDER BY nom_pes DESC"));
    q.next();
    return q.value(0).toString();
}

// Opens the window, times its grid's first paint and count, then runs the grid's statements bare.
// The window is opened twice: the first opening on a fresh connection also pays for reading the
// tables' metadata (a constant, whatever the rows), printed apart; the figures are the second's,
// as when the operator opens the window again.
template <class Janela>
void medirJanela(const char* lista, const char* nomeGrade, bool rodape = true) {
    double primeira = -1;
    for (int vez = 0; vez < 2; ++vez) {
        QElapsedTimer relogio;
        relogio.start();
        auto janela = std::make_unique<Janela>();
        auto* grade = janela->template findChild<TGradeDados*>(QLatin1String(nomeGrade));
        VigiaPintura vigia(relogio);
        grade->tabela()->viewport()->installEventFilter(&vigia);
        janela->show();
        const Figuras f = acompanhar(grade, relogio, vigia, rodape && vez == 1);
        if (vez == 0) {
            primeira = f.pintura;
        } else {
            imprimir(lista, f, medirNua(*grade->consulta(), rodape));
            std::printf("       %-22s (first opening on the connection: paint %.1f ms)\n", "",
                        primeira);
        }
        janela->close();
    }
}

// A client with an open carnê (the manager lists its carnês).
qint64 clienteComCarne() {
    QSqlQuery q(DmDados->IBDataBase.banco());
    q.exec(QStringLiteral(
        "SELECT FIRST 1 cod_pes FROM carne WHERE status = 'EM ABERTO' ORDER BY cod_car DESC"));
    q.next();
    return q.value(0).toLongLong();
}

void clicarPrimeiraLinha(TGradeDados* grade) {
    QTableView* t = grade->tabela();
    const QPoint ponto = t->visualRect(t->model()->index(0, 0)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, ponto);
}

int medirLista(const QString& lista) {
    if (lista == u"clientes") {
        medirJanela<TFrmCadastroPessoas>("clients register", "grdDados");
    } else if (lista == u"emissao") {
        medirJanela<TFrmCadastroTitulosReceber>("open carnês (issuing)", "grdDados");
    } else if (lista == u"tabelas") {
        medirJanela<TFrmTabelasBasicas>("lookup tables", "grdDados", false);
    } else if (lista == u"usuarios") {
        medirJanela<TFrmCadastroUsuario>("users", "grdDados", false);
    } else if (lista == u"pesquisa") {
        medirJanela<TFrmPesquisaPessoas>("client search opens", "cxGrid1");
    } else if (lista == u"gerencia") {
        // The manager: a client's code typed and left, then a click on the carnê; twice, as
        // the other windows (the first time on the connection printed apart).
        const qint64 cliente = clienteComCarne();
        for (int vez = 0; vez < 2; ++vez) {
            auto janela = std::make_unique<TFrmGerenciaCarne>();
            janela->show();
            auto* carnes = janela->findChild<TGradeDados*>(QStringLiteral("grdDados"));
            auto* titulos = janela->findChild<TGradeDados*>(QStringLiteral("cxGrid1"));
            auto* codigo = janela->findChild<QLineEdit*>(QStringLiteral("edtCodigoPessoa"));
            codigo->setText(QString::number(cliente));
            QElapsedTimer relogio;
            VigiaPintura vigia(relogio);
            carnes->tabela()->viewport()->installEventFilter(&vigia);
            relogio.start();
            janela->edtCodigoPessoaExit();
            const Figuras fCarnes = acompanhar(carnes, relogio, vigia, false);
            VigiaPintura vigiaTitulos(relogio);
            titulos->tabela()->viewport()->installEventFilter(&vigiaTitulos);
            relogio.restart();
            clicarPrimeiraLinha(carnes);
            const Figuras fTitulos = acompanhar(titulos, relogio, vigiaTitulos, false);
            if (vez == 0) {
                std::printf("       %-22s (first opening on the connection: carnês %.1f ms, "
                            "instalments %.1f ms)\n",
                            "", fCarnes.pintura, fTitulos.pintura);
                continue;
            }
            imprimir("manager: carnês", fCarnes, medirNua(*carnes->consulta(), false));
            imprimir("manager: instalments", fTitulos, medirNua(*titulos->consulta(), false));
        }
    } else if (lista == u"pesquisa-prefixo" || lista == u"pesquisa-trecho") {
        // Name mode: the operator types a prefix of a name (accents left out) or a piece of a
        // name found in few clients; the first screen after the last key is timed.
        const bool prefixo = lista == u"pesquisa-prefixo";
        const QString texto =
            prefixo ? QStringLiteral("ZULEICA CONCEICAO 00") : QStringLiteral("ARAUJO 00001");
        auto dialogo = std::make_unique<TFrmPesquisaPessoas>();
        dialogo->show();
        auto* grade = dialogo->findChild<TGradeDados*>(QStringLiteral("cxGrid1"));
        auto* edt = dialogo->findChild<QLineEdit*>(QStringLiteral("edtBuscar"));
        esperar([&] { return !grade->textoRodape().trimmed().isEmpty(); });
        digitar(edt, texto.chopped(1));
        esperar([&] { return !grade->textoRodape().trimmed().isEmpty(); });
        QElapsedTimer relogio;
        VigiaPintura vigia(relogio);
        grade->tabela()->viewport()->installEventFilter(&vigia);
        relogio.start();
        digitar(edt, texto.right(1));
        Figuras f = acompanhar(grade, relogio, vigia);
        std::printf("  \"%s\": %s rows, first \"%s\"\n", qPrintable(texto),
                    qPrintable(grade->textoRodape().trimmed()),
                    qPrintable(grade->valorFocado(QStringLiteral("nom_pes")).toString()));
        imprimir(prefixo ? "search: name prefix" : "search: piece of name", f,
                 medirNua(*grade->consulta()));
    } else if (lista == u"busca") {
        // Incremental search in the clients register to the last name of the list.
        auto janela = std::make_unique<TFrmCadastroPessoas>();
        janela->show();
        auto* grade = janela->findChild<TGradeDados*>(QStringLiteral("grdDados"));
        esperar([&] { return !grade->textoRodape().trimmed().isEmpty(); });
        grade->tabela()->setFocus();
        const QString alvo = ultimoNome();
        const double antes = picoMemoriaMiB();
        QElapsedTimer relogio;
        relogio.start();
        digitar(grade->tabela(), alvo);
        QCoreApplication::processEvents();
        const double tempo = ms(relogio);
        std::printf("RESULT %-22s typed %zu keys in %9.1f ms (%.2f ms a key), focused %s; peak "
                    "%.1f MiB (%.1f before typing)\n",
                    "search to the last name", size_t(alvo.size()), tempo, tempo / alvo.size(),
                    grade->valorFocado(QStringLiteral("nom_pes")).toString() == alvo ? "right"
                                                                                     : "WRONG",
                    picoMemoriaMiB(), antes);
    } else if (lista == u"exportacao") {
        // As the operator runs it: from the clients register, open on its first rows, with the
        // progress dialog over it.
        auto janela = std::make_unique<TFrmCadastroPessoas>();
        janela->show();
        auto* grade = janela->findChild<TGradeDados*>(QStringLiteral("grdDados"));
        esperar([&] { return !grade->textoRodape().trimmed().isEmpty(); });
        QTemporaryDir pasta;
        const double antes = picoMemoriaMiB();
        QElapsedTimer relogio;
        relogio.start();
        GravarPlanilhaClientes(pasta.filePath(QStringLiteral("x.xlsx")), janela.get());
        Figuras f;
        f.pintura = ms(relogio);
        f.picoMiB = picoMemoriaMiB();
        // The bare fetch: the export's count and every row and column of its query, nothing
        // written; after the export, and again, the better of the two counted.
        Nua n;
        for (int i = 0; i < 2; ++i) {
            relogio.restart();
            rodarNua(SqlContagemPlanilhaClientes(), {}, 1);
            const double contagem = ms(relogio);
            const double linhas = rodarNua(SqlPlanilhaClientes(), {}, INT_MAX);
            if (n.primeiras < 0 || contagem + linhas < n.primeiras) {
                n.contagem = contagem;
                n.primeiras = contagem + linhas;
            }
        }
        imprimir("spreadsheet export", f, n);
        std::printf("       %-22s (peak before the export, clients window open: %.1f MiB; the "
                    "export adds %.1f MiB)\n",
                    "", antes, f.picoMiB - antes);
    } else if (lista == u"exportacao-nua") {
        // The export's statements alone, in a process of their own, for their own peak memory.
        const double antes = picoMemoriaMiB();
        QElapsedTimer relogio;
        relogio.start();
        rodarNua(SqlContagemPlanilhaClientes(), {}, 1);
        rodarNua(SqlPlanilhaClientes(), {}, INT_MAX);
        std::printf("RESULT %-22s bare rows %9.1f ms  peak %8.1f MiB (%.1f before)\n",
                    "export's bare fetch", ms(relogio), picoMemoriaMiB(), antes);
    } else {
        std::fprintf(stderr, "unknown list %s\n", qPrintable(lista));
        return 2;
    }
    return 0;
}

const char* const kListas[] = {"clientes", "emissao",          "tabelas",         "usuarios",
                               "pesquisa", "pesquisa-prefixo", "pesquisa-trecho", "busca",
                               "gerencia", "exportacao",       "exportacao-nua"};

} // namespace

int main(int argc, char** argv) {
    ambienteDoPrograma();
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    // A child: one list on one database.
    if (args.size() == 3 && args[0] == u"--lista") {
        ParametrosConexao p;
        p.banco = args[2];
        TDmDados dm(p);
        DmDados = &dm;
        return medirLista(args[1]);
    }

    QList<int> tamanhos;
    for (const QString& a : args)
        tamanhos << a.toInt();
    if (tamanhos.isEmpty())
        tamanhos = {1000, 10000, 100000};
    for (const int clientes : tamanhos) {
        const QString arquivo = bancoDeEscala(clientes);
        {
            // What the login does first: the upgrade (indexes of older databases included).
            ParametrosConexao p;
            p.banco = arquivo;
            TDmDados dm(p);
            DmDados = &dm;
            QElapsedTimer t;
            t.start();
            AtualizarEsquema(dm);
            std::printf("\n== %d clients (%s); schema upgrade at login %.1f ms\n", clientes,
                        qPrintable(arquivo), ms(t));
            DmDados = nullptr;
        }
        std::fflush(stdout);
        for (const char* lista : kListas) {
            QProcess filho;
            filho.setProcessChannelMode(QProcess::ForwardedChannels);
            filho.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--lista"), QLatin1String(lista), arquivo});
            filho.waitForFinished(-1);
        }
    }
    return 0;
}
