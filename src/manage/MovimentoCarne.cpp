/*
 * Writes the carnê manager's changes to the database through the data module's shared query
 * `dm.QryDados`: recording a payment (with an optional difference instalment, and the carnê
 * settled once nothing is left open), cancelling or reopening an instalment, and cancelling a
 * carnê. Each entry point closes the query when it leaves. GravarBaixa and CancelarCarne run their
 * statements inside a Transacao that is confirmed only after every statement has run.
 * CancelarParcela and ReabrirParcela run a single statement and open no transaction of their own.
 */
#include "MovimentoCarne.h"

#include "EmissaoCarne.h"
#include "Erro.h"
#include "TDmDados.h"
#include "Transacao.h"

namespace {

// Whether the payment update found the instalment still unpaid; when it did not, whether the
// instalment exists at all (a key with no row writes nothing and is no error).
bool pagou(TQuery& q, qint64 codTit, const BaixaConfirmada& b) {
    q.setSQL(SqlBaixaTitulo);
    q.setDouble(QStringLiteral("vlr_dsc"), b.totalDesc);
    q.setDouble(QStringLiteral("vlr_mul"), b.totalMulta);
    q.setDouble(QStringLiteral("vlr_jur"), b.totalJuros);
    q.setDate(QStringLiteral("dat_pag"), b.datPag);
    q.setText(QStringLiteral("status"), StatusPago);
    q.setDouble(QStringLiteral("vlr_pag"), b.totalPago);
    q.setText(QStringLiteral("forma"), b.forma);
    q.setInteger(QStringLiteral("cod_tit"), codTit);
    q.execSQL();
    // A changed row means this call paid the instalment. Otherwise the existence check tells a
    // missing key (false) from an instalment that was already paid (an error).
    if (q.rowsAffected() > 0)
        return true;
    q.setSQL(SqlTituloExiste);
    q.setInteger(QStringLiteral("cod_tit"), codTit);
    q.open();
    const bool existe = !q.isEmpty();
    q.close();
    // The throw leaves GravarBaixa before `transacao.confirmar()`, so nothing of this write-off is
    // confirmed.
    if (existe)
        throw ErroAplicacao(MsgParcelaJaPaga);
    return false;
}

void inserirDiferenca(TQuery& q, qint64 codCar, const BaixaConfirmada& b, const QDate& hoje) {
    q.setSQL(SqlInsereTitulo);
    q.setInteger(QStringLiteral("cod_car"), codCar);
    q.setDouble(QStringLiteral("vlr_tit"), b.diferenca);
    q.setDate(QStringLiteral("dat_emi"), hoje);
    q.setDate(QStringLiteral("dat_vct"), hoje);
    // The difference is numbered after the paid instalment: parcela "03" gives "D-03". It is open
    // and falls due today.
    q.setText(QStringLiteral("num_par"), QStringLiteral("D-") + b.parcela);
    q.setText(QStringLiteral("status"), StatusEmAberto);
    q.setInteger(QStringLiteral("num_doc"), 0);
    q.execSQL();
}

bool quitarSeNadaEmAberto(TQuery& q, qint64 codCar) {
    q.setSQL(SqlTitulosEmAberto);
    q.setInteger(QStringLiteral("cod_car"), codCar);
    q.open();
    const bool resta = !q.isEmpty();
    q.close();
    if (resta)
        return false;
    q.setSQL(SqlQuitaCarne);
    q.setInteger(QStringLiteral("cod_car"), codCar);
    q.execSQL();
    return true;
}

void executarComChave(TQuery& q, const QString& sql, const QString& parametro, qint64 chave) {
    q.setSQL(sql);
    q.setInteger(parametro, chave);
    q.execSQL();
}

} // namespace

ResultadoBaixa GravarBaixa(TDmDados& dm, qint64 codTit, qint64 codCar, const BaixaConfirmada& baixa,
                           const QDate& hoje) {
    TQuery& q = dm.QryDados;
    Transacao transacao(dm.IBDataBase);
    FecharAoSair fechar(q); // closed before the transaction ends, whichever way it ends
    ResultadoBaixa r;
    // Short-circuit: pagou always runs. The difference is inserted only when this call paid the
    // instalment and something is still owed (DiferencaBaixa gives 0 when nothing is).
    if (pagou(q, codTit, baixa) && baixa.diferenca > 0.0) {
        inserirDiferenca(q, codCar, baixa, hoje);
        r.criouDiferenca = true;
    }
    // Also runs when the key had no row, so the carnê can still be settled if nothing of it is
    // open.
    r.quitouCarne = quitarSeNadaEmAberto(q, codCar);
    transacao.confirmar();
    return r;
}

void CancelarParcela(TDmDados& dm, qint64 codTit) {
    TQuery& q = dm.QryDados;
    FecharAoSair fechar(q);
    executarComChave(q, SqlCancelaTitulo, QStringLiteral("cod_tit"), codTit);
}

void ReabrirParcela(TDmDados& dm, qint64 codTit) {
    TQuery& q = dm.QryDados;
    FecharAoSair fechar(q);
    q.setSQL(SqlReabreTitulo);
    // Zeroes the discount, fine, interest and paid amounts and nulls the payment date, the same
    // figures a payment writes.
    for (const char* valor : {"vlr_dsc", "vlr_mul", "vlr_jur", "vlr_pag"})
        q.setDouble(QLatin1String(valor), 0.0);
    q.setNull(QStringLiteral("dat_pag"));
    q.setText(QStringLiteral("status"), StatusEmAberto);
    q.setInteger(QStringLiteral("cod_tit"), codTit);
    q.execSQL();
}

void CancelarCarne(TDmDados& dm, qint64 codCar) {
    TQuery& q = dm.QryDados;
    Transacao transacao(dm.IBDataBase);
    FecharAoSair fechar(q); // closed before the transaction ends, whichever way it ends
    // The carnê and all its instalments are cancelled together under one confirmation.
    executarComChave(q, SqlCancelaCarne, QStringLiteral("cod_car"), codCar);
    executarComChave(q, SqlCancelaTitulosDoCarne, QStringLiteral("cod_car"), codCar);
    transacao.confirmar();
}
