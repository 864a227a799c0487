// Opening the lookup tables and users registers on a database with 100 000 lookup values
// and 100 000 users: time until the window has painted its first rows, time to re-read the
// list (what every save, delete and visit of the list tab does), and peak resident memory.
#include "ApoioBench.h"
#include "BancoTeste.h"
#include "TComboLookup.h"
#include "TConsultaLista.h"
#include "TDmDados.h"
#include "TFrmCadastroUsuario.h"
#include "TFrmTabelasBasicas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QToolButton>

#include <cstdio>
#include <memory>

namespace {

constexpr int kQuantidade = 100000;

// Values spread over the three offered types (a third of them job titles, which the users
// window loads into its "Cargo" list), descriptions in scrambled order. ": i" keeps the
// block's variable apart from the query's named parameters.
void inserirValores(BancoTeste& banco) {
    banco.executar(
        QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN"
                       " INSERT INTO tabela (nom_tab, dsc_tab) VALUES ("
                       " DECODE(MOD(: i, 3), 0, 'CARGOS', 1, 'TIPO DE PESSOA',"
                       " 'ATIVIDADE/PROFISSÃO'),"
                       " 'VALOR ' || LPAD(MOD(: i * 7919, %1), 6, '0')); i = i + 1; END END")
            .arg(kQuantidade));
}

void inserirUsuarios(BancoTeste& banco) {
    const int cargo =
        banco.valor("SELECT MIN(cod_tab) FROM tabela WHERE nom_tab = 'CARGOS'").toInt();
    banco.executar(
        QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN"
                       " INSERT INTO usuario (nom_usu, login, senha, num_cpf, num_tel, flg_atv,"
                       " cod_tab_car) VALUES ('USUARIO ' || LPAD(MOD(: i * 7919, %1), 6, '0'),"
                       " 'U' || : i, 'X', '   .   .   -  ', '(11)2222-3333', 'S', %2);"
                       " i = i + 1; END END")
            .arg(kQuantidade)
            .arg(cargo));
}

template <class Janela> void medir(const char* nome) {
    QElapsedTimer relogio;
    relogio.start();
    auto janela = std::make_unique<Janela>();
    janela->show();
    QApplication::processEvents();
    janela->grab(); // paints the grid's visible rows
    const qint64 abertura = relogio.elapsed();

    // Cancelar re-reads the list from the list tab, as after every save or delete.
    relogio.restart();
    const QWidget* w = janela.get();
    w->findChild<QToolButton*>(QStringLiteral("btnNovo"))->click();
    w->findChild<QToolButton*>(QStringLiteral("btnCancelar"))->click();
    janela->grab();
    const qint64 releitura = relogio.elapsed();
    janela->close();

    std::printf("%-22s first rows painted %6lld ms   list re-read %6lld ms   peak RSS %7ld KB\n",
                nome, static_cast<long long>(abertura), static_cast<long long>(releitura),
                picoMemoriaKb());
}

// The two parts of opening the users window on their own: its list (a join sorted by name,
// which the database must sort completely before the first row) and its job-title list.
void medirPartesUsuarios() {
    QElapsedTimer relogio;
    relogio.start();
    TConsultaLista lista;
    lista.setSQL(QStringLiteral("SELECT * FROM usuario, tabela  WHERE usuario.cod_tab_car = "
                                "tabela.cod_tab ORDER BY nom_usu"));
    lista.open();
    const qint64 tempoLista = relogio.elapsed();
    relogio.restart();
    TComboLookup cargos;
    cargos.definirLookup(lookupTabela(QStringLiteral("CARGOS")));
    cargos.preencherDoBanco(DmDados->QryAux);
    std::printf("  users list query opened %6lld ms; %d job titles read into the list %6lld ms\n",
                static_cast<long long>(tempoLista), cargos.count(),
                static_cast<long long>(relogio.elapsed()));
}

} // namespace

int main(int argc, char** argv) {
    ambienteDoPrograma();
    QApplication app(argc, argv);

    BancoTeste banco;
    QElapsedTimer relogio;
    relogio.start();
    inserirValores(banco);
    inserirUsuarios(banco);
    std::printf("%d lookup values and %d users inserted in %lld ms (peak RSS %ld KB)\n",
                kQuantidade, kQuantidade, static_cast<long long>(relogio.elapsed()),
                picoMemoriaKb());

    medir<TFrmTabelasBasicas>("TFrmTabelasBasicas");
    medir<TFrmCadastroUsuario>("TFrmCadastroUsuario");
    medirPartesUsuarios();
    return 0;
}
