// Issuing a carnê of 360 instalments (list generation plus the save of the carnê row and every
// instalment in one transaction) against a bare insert of the same 361 rows in one transaction,
// each repeated on the same database. Prints the median times and their ratio.
#include "BancoTeste.h"
#include "EmissaoCarne.h"
#include "GeracaoParcelas.h"
#include "TDmDados.h"
#include "Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int quantidadeParcelas = 360;
constexpr int repeticoes = 15;

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

NovoCarne carneDeTeste(BancoTeste& banco) {
    NovoCarne c;
    c.cod_pes = banco.valor("SELECT MAX(cod_pes) FROM pessoa").toInt();
    c.cod_tip_car = banco.valor("SELECT MAX(cod_tip_car) FROM tipo_carne").toInt();
    c.dsc_tip_car = QStringLiteral("FINANCIAMENTO");
    c.vlr_tip_car = 123456.78;
    c.qtd_par = quantidadeParcelas;
    c.dat_prm_vct = QDate(2019, 1, 31);
    c.vlr_par = CalculaParcelas(c.vlr_tip_car, quantidadeParcelas);
    c.obs = QStringLiteral("PAGAVEL EM QUALQUER AGENCIA");
    return c;
}

// The issuing path: the list as the window builds it, then the save.
double emitir(BancoTeste& banco, const NovoCarne& carne) {
    QElapsedTimer t;
    t.start();
    const QList<ParcelaGerada> parcelas = GerarListaParcelas(
        carne.vlr_tip_car, carne.qtd_par, carne.dat_prm_vct, QDate::currentDate());
    GravarCarne(banco.dm(), carne, parcelas);
    return t.nsecsElapsed() / 1e6;
}

// The same rows with one prepared insert per table, values computed inline, no generator read.
double inserirDireto(BancoTeste& banco, const NovoCarne& carne, int chave) {
    QElapsedTimer t;
    t.start();
    TQuery& q = banco.dm().QryDados;
    Transacao transacao(banco.dm().IBDataBase);
    q.setSQL(SqlInsereCarne);
    q.setInteger("cod_car", chave);
    q.setInteger("cod_pes", carne.cod_pes);
    q.setInteger("cod_tip_car", carne.cod_tip_car);
    q.setText("dsc_tip_car", carne.dsc_tip_car);
    q.setDouble("vlr_tip_car", carne.vlr_tip_car);
    q.setInteger("qtd_par", carne.qtd_par);
    q.setDate("dat_prm_vct", carne.dat_prm_vct);
    q.setDouble("vlr_par", carne.vlr_par);
    q.setText("obs", carne.obs);
    q.setText("status", StatusEmAberto);
    q.execSQL();
    q.setSQL(SqlInsereTitulo);
    const QDate hoje = QDate::currentDate();
    for (int k = 1; k <= carne.qtd_par; ++k) {
        q.setInteger("cod_car", chave);
        q.setDouble("vlr_tit", carne.vlr_par);
        q.setDate("dat_emi", hoje);
        q.setDate("dat_vct", carne.dat_prm_vct.addMonths(k - 1));
        q.setText("num_par", QStringLiteral("%1/%2").arg(k).arg(carne.qtd_par));
        q.setText("status", StatusEmAberto);
        q.setInteger("num_doc", k);
        q.execSQL();
    }
    q.close();
    transacao.confirmar();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BancoTeste banco;
    banco.executar("INSERT INTO pessoa (nom_pes, flg_atv) VALUES ('CLIENTE', 'S')");
    banco.executar("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par) VALUES "
                   "('FINANCIAMENTO', 123456.78, 360)");
    const NovoCarne carne = carneDeTeste(banco);

    // One of each first, so caches and prepared plans are warm for both.
    emitir(banco, carne);
    int chaveDireta = 1000000;
    inserirDireto(banco, carne, chaveDireta++);

    std::vector<double> tempoEmissao, tempoDireto;
    for (int i = 0; i < repeticoes; ++i) {
        tempoEmissao.push_back(emitir(banco, carne));
        tempoDireto.push_back(inserirDireto(banco, carne, chaveDireta++));
    }
    const double e = mediana(tempoEmissao), d = mediana(tempoDireto);
    std::printf("carnê de %d parcelas, %d repetições (mediana)\n", quantidadeParcelas, repeticoes);
    std::printf("  emissão (geração + gravação): %8.2f ms\n", e);
    std::printf("  inserção direta das %d linhas: %8.2f ms\n", quantidadeParcelas + 1, d);
    std::printf("  razão emissão / direta:        %8.2f\n", e / d);
    const int linhas = banco.valor("SELECT COUNT(*) FROM tituloreceber").toInt();
    std::printf("  parcelas gravadas: %d\n", linhas);
    return linhas == (2 * repeticoes + 2) * quantidadeParcelas ? 0 : 1;
}
