/*
 * Runs a second copy of the test program as an extra desk that issues carnês.
 * executarEmissorSePedido finds the option among the arguments and reads the database, password
 * and count that follow it, in the order argumentosEmissor writes them. emitir then connects,
 * takes the lowest client and carnê type keys, and builds one three-instalment list. It saves that
 * same carnê the requested number of times and prints each new key on its own line.
 */
#include "EmissorConcorrente.h"

#include "EmissaoCarne.h"
#include "Erro.h"
#include "GeracaoParcelas.h"
#include "TDmDados.h"

#include <QTextStream>

namespace {

const QString kOpcao = QStringLiteral("--emitir-carnes");

int emitir(const ParametrosConexao& parametros, int quantidade) {
    QTextStream saida(stdout);
    TDmDados dm(parametros);
    NovoCarne carne;
    dm.QryDados.setSQL(QStringLiteral("SELECT MIN(cod_pes) FROM pessoa"));
    dm.QryDados.open();
    carne.cod_pes = dm.QryDados.field(0).toInt();
    dm.QryDados.setSQL(QStringLiteral("SELECT MIN(cod_tip_car) FROM tipo_carne"));
    dm.QryDados.open();
    carne.cod_tip_car = dm.QryDados.field(0).toInt();
    dm.QryDados.close();
    carne.dsc_tip_car = QStringLiteral("MENSALIDADE");
    carne.vlr_tip_car = 100.0;
    carne.qtd_par = 3;
    carne.dat_prm_vct = QDate(2025, 1, 10);
    carne.vlr_par = 33.33;
    const QList<ParcelaGerada> parcelas =
        GerarListaParcelas(100.0, 3, carne.dat_prm_vct, QDate(2024, 12, 10));
    for (int i = 0; i < quantidade; ++i) {
        saida << GravarCarne(dm, carne, parcelas) << '\n';
        saida.flush();
    }
    return 0;
}

} // namespace

QStringList argumentosEmissor(const ParametrosConexao& banco, int quantidade) {
    return {kOpcao, banco.banco, banco.senha, QString::number(quantidade)};
}

int executarEmissorSePedido(const QStringList& argumentos) {
    const qsizetype i = argumentos.indexOf(kOpcao);
    if (i < 0)
        return -1;
    // Needs the option plus three values after it. Fewer gives status 2, which is told apart from
    // 1 (a database error) and -1 (a normal test run).
    if (argumentos.size() < i + 4)
        return 2;
    ParametrosConexao p;
    p.banco = argumentos[i + 1];
    p.senha = argumentos[i + 2];
    try {
        return emitir(p, argumentos[i + 3].toInt());
    } catch (const ErroAplicacao& e) {
        QTextStream(stderr) << e.mensagem() << '\n';
        return 1;
    }
}
