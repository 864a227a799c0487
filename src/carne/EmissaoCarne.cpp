/*
 * Checks and stores a new carnê. PrimeiraFalhaEmissao runs the field checks in a fixed order and
 * returns the first failing message, and ValidarEmissao turns that message into an exception.
 * GravarCarne works inside one transaction on the data module's QryDados. It confirms that the
 * client and type exist, takes a key from the generator, inserts the carnê row and then inserts
 * one title row per instalment.
 */
#include "EmissaoCarne.h"

#include "Erro.h"
#include "TDmDados.h"
#include "Transacao.h"
#include "uFuncoes.h"

QString PrimeiraFalhaEmissao(const CamposEmissao& campos) {
    if (campos.codigoPessoa.isEmpty())
        return MsgSemPessoa;
    if (campos.codigoTipo.isEmpty())
        return MsgSemTipo;
    // Written as !(x > 0) so that NaN, for which every comparison is false, is refused along with
    // zero and negative values.
    if (!(campos.valorTotal > 0.0))
        return MsgSemValor;
    if (RoundNExtend(campos.valorTotal, 2) >= 1000000.0L)
        return MsgValorAcimaDoMaximo;
    const int n = QuantidadeInteiraParcelas(campos.quantidade);
    if (n < 1)
        return MsgSemQuantidade;
    if (n > MaximoParcelas)
        return QStringLiteral("A quantidade de parcelas não pode passar de %1.")
            .arg(MaximoParcelas);
    const double parcela = CalculaParcelas(campos.valorTotal, n);
    // The last instalment takes the remainder. For example, if CalculaParcelas gave 0.01 for a
    // total of 0.05 in 10 instalments, the last would be 0.05 - 9 × 0.01 = -0.04, and the carnê is
    // refused.
    const long double ultima = RoundNExtend(campos.valorTotal - (n - 1) * parcela, 2);
    if (!(parcela > 0.0) || !(ultima > 0.0L))
        return MsgParcelaSemValor;
    if (!campos.primeiroVencimento.isValid())
        return MsgSemVencimento;
    return {};
}

void ValidarEmissao(const CamposEmissao& campos) {
    const QString falha = PrimeiraFalhaEmissao(campos);
    if (!falha.isEmpty())
        throw ErroAplicacao(falha);
}

namespace {

// The query is closed after each lookup, leaving it closed for the next setSQL.
bool existe(TQuery& q, const QString& sql, const QString& parametro, int codigo) {
    q.setSQL(sql);
    q.setInteger(parametro, codigo);
    q.open();
    const bool achou = !q.isEmpty();
    q.close();
    return achou;
}

// The client is checked before the type, so when both are gone only the client's code is named.
void conferirReferencias(TQuery& q, const NovoCarne& c) {
    if (!existe(q, QStringLiteral("SELECT cod_pes FROM pessoa WHERE cod_pes =:cod_pes"),
                QStringLiteral("cod_pes"), c.cod_pes))
        throw ErroAplicacao(QStringLiteral("Cliente não encontrado: nenhum cliente tem o código "
                                           "%1.")
                                .arg(c.cod_pes));
    if (!existe(q, QStringLiteral("SELECT cod_tip_car FROM tipo_carne WHERE cod_tip_car =:cod_tip_car"),
                QStringLiteral("cod_tip_car"), c.cod_tip_car))
        throw ErroAplicacao(QStringLiteral("Tipo de Carnê não encontrado: nenhum tipo tem o "
                                           "código %1.")
                                .arg(c.cod_tip_car));
}

int proximaChaveCarne(TQuery& q) {
    q.setSQL(SqlGeradorCarne);
    q.open();
    // The generator's single column COD holds the new key, and each call advances the generator by
    // one.
    return q.field(0).toInt();
}

void inserirCarne(TQuery& q, int chave, const NovoCarne& c) {
    q.setSQL(SqlInsereCarne);
    q.setInteger(QStringLiteral("cod_car"), chave);
    q.setInteger(QStringLiteral("cod_pes"), c.cod_pes);
    q.setInteger(QStringLiteral("cod_tip_car"), c.cod_tip_car);
    q.setText(QStringLiteral("dsc_tip_car"), c.dsc_tip_car);
    q.setDouble(QStringLiteral("vlr_tip_car"), c.vlr_tip_car);
    q.setInteger(QStringLiteral("qtd_par"), c.qtd_par);
    q.setDate(QStringLiteral("dat_prm_vct"), c.dat_prm_vct);
    q.setDouble(QStringLiteral("vlr_par"), c.vlr_par);
    q.setText(QStringLiteral("obs"), c.obs);
    // The carnê row, like its instalments, always starts with the status EM ABERTO.
    q.setText(QStringLiteral("status"), StatusEmAberto);
    q.execSQL();
}

// The statement text is set once by the caller: every instalment reuses the prepared insert.
void inserirTitulo(TQuery& q, int chave, const ParcelaGerada& p) {
    q.setInteger(QStringLiteral("cod_car"), chave);
    q.setDouble(QStringLiteral("vlr_tit"), p.vlr_par);
    q.setDate(QStringLiteral("dat_emi"), p.dat_emi);
    q.setDate(QStringLiteral("dat_vct"), p.dat_vct);
    q.setText(QStringLiteral("num_par"), p.num_par);
    q.setText(QStringLiteral("status"), StatusEmAberto);
    q.setInteger(QStringLiteral("num_doc"), p.num_doc);
    q.execSQL();
}

// The carnê row and its instalments; the query is closed on the way out, before the transaction
// ends either way.
int inserirCarneEParcelas(TQuery& q, const NovoCarne& carne, const QList<ParcelaGerada>& parcelas) {
    FecharAoSair fechar(q);
    conferirReferencias(q, carne);
    const int chave = proximaChaveCarne(q);
    inserirCarne(q, chave, carne);
    q.setSQL(SqlInsereTitulo);
    for (const ParcelaGerada& p : parcelas)
        inserirTitulo(q, chave, p);
    return chave;
}

} // namespace

int GravarCarne(TDmDados& dm, const NovoCarne& carne, const QList<ParcelaGerada>& parcelas) {
    Transacao transacao(dm.IBDataBase);
    const int chave = inserirCarneEParcelas(dm.QryDados, carne, parcelas);
    // Reached only after every insert has returned and inserirCarneEParcelas has closed the query;
    // an exception before this point skips the confirmation.
    transacao.confirmar();
    return chave;
}
