#pragma once

#include "GeracaoParcelas.h"

#include <QDate>
#include <QList>
#include <QString>

class TDmDados;

// What the checks of issuing a carnê look at, as the issuing window holds it.
struct CamposEmissao {
    QString codigoPessoa; // text of the client code
    QString codigoTipo;   // text of the carnê-type code
    double valorTotal = 0.0;
    double quantidade = 0.0;  // value of the count field (decimals accepted, truncated)
    QDate primeiroVencimento; // invalid when the date edit holds no date
};

// Messages of the checks, in the order they run.
inline const QString MsgSemPessoa = QStringLiteral("Selecione uma pessoa para o Carnê");
inline const QString MsgSemTipo = QStringLiteral("Selecione um tipo de Carnê");
inline const QString MsgSemValor = QStringLiteral("Informe o valor total do Carnê");
inline const QString MsgSemQuantidade = QStringLiteral("Informe a quantidade de parcelas");
inline const QString MsgSemVencimento = QStringLiteral("Informe a data do primeiro vencimento");
// A code that names no record, on leaving its field.
inline const QString MsgClienteNaoEncontrado = QStringLiteral("Cliente não encontrado.");
inline const QString MsgTipoNaoEncontrado = QStringLiteral("Tipo de Carnê não encontrado.");
// The promissory note writes the total out in words, which extenso does up to 999 999,99.
inline const QString MsgValorAcimaDoMaximo =
    QStringLiteral("O valor total do carnê não pode passar de R$ 999.999,99.");
inline const QString MsgParcelaSemValor =
    QStringLiteral("Com esse valor total e essa quantidade de parcelas alguma parcela ficaria "
                   "zerada ou negativa.\rInforme um valor maior ou menos parcelas.");

// The message of the first failed check, or "" when the carnê may be saved. The count is judged
// by its whole part, the number of instalments the list really holds: 0,5 is no instalment. A
// count the list cannot hold (above MaximoParcelas) is refused with the generation's message.
// A total that cannot be written out in words, and a total and count whose rounded instalments
// would leave one of them (the last one, which takes the remainder) at zero or below, are
// refused too.
QString PrimeiraFalhaEmissao(const CamposEmissao& campos);
// Raises ErroAplicacao with that message.
void ValidarEmissao(const CamposEmissao& campos);

// The carnê row as it is stored; its key comes from the generator.
struct NovoCarne {
    int cod_pes = 0;
    int cod_tip_car = 0;
    QString dsc_tip_car;
    double vlr_tip_car = 0.0;
    int qtd_par = 0;
    QDate dat_prm_vct;
    double vlr_par = 0.0; // one instalment as computed, without the last one's correction
    QString obs;          // lines separated by CR LF
};

inline const QString SqlGeradorCarne =
    QStringLiteral("SELECT GEN_ID(CARNE_COD_CAR_GEN,1) AS COD FROM RDB$DATABASE");
inline const QString SqlInsereCarne = QStringLiteral(
    "INSERT INTO carne (cod_car, cod_pes, cod_tip_car, dsc_tip_car, vlr_tip_car, qtd_par, "
    "dat_prm_vct, vlr_par, obs, status)  VALUES (:cod_car, :cod_pes, :cod_tip_car, :dsc_tip_car, "
    ":vlr_tip_car, :qtd_par, :dat_prm_vct, :vlr_par, :obs, :status)");
inline const QString SqlInsereTitulo = QStringLiteral(
    "INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, dat_vct, num_par, status, num_doc)  "
    "VALUES (:cod_car, :vlr_tit, :dat_emi, :dat_vct, :num_par, :status, :num_doc)");
inline const QString StatusEmAberto = QStringLiteral("EM ABERTO");

// Stores a carnê and its instalments, in list order, all "EM ABERTO", and returns the carnê's
// key. Everything runs on the data module's QryDados inside one transaction: either the carnê
// and every instalment are stored, or (on any failure, which raises ErroAplicacao) nothing is.
// The client and the type must exist when the save starts (another desk may have deleted them
// since they were looked up): otherwise the save is refused naming the code, before the
// generator gives a key. A key read from the generator before a later failure is never reused.
int GravarCarne(TDmDados& dm, const NovoCarne& carne, const QList<ParcelaGerada>& parcelas);
