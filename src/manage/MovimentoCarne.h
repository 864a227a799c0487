#pragma once

// Every change of status after issuing, as statements over the data layer: recording a
// payment (with its difference instalment and the settlement of the carnê), cancelling and
// reopening one instalment, cancelling a carnê. The carnê manager calls these; each runs on
// the data module's QryDados and raises ErroAplicacao (with the database's own text for a
// database failure).

#include <QDate>
#include <QString>

class TDmDados;

inline const QString StatusPago = QStringLiteral("PAGO");
inline const QString StatusCancelado = QStringLiteral("CANCELADO");
inline const QString StatusQuitado = QStringLiteral("QUITADO");

inline const QString MsgParcelaJaPaga = QStringLiteral("Essa parcela já foi Paga !");

// The payment as the write-off dialog confirmed it.
struct BaixaConfirmada {
    double totalDesc = 0.0; // early-payment discount plus other discounts
    double totalMulta = 0.0;
    double totalJuros = 0.0;
    double totalPago = 0.0; // amount received
    QDate datPag;
    QString forma;          // "" when none was chosen
    double diferenca = 0.0; // still owed; above 0 creates the difference instalment
    QString parcela;        // num_par of the paid instalment
};

// The payment update applies only while the instalment is unpaid (vlr_pag not above 0, the
// same rule the manager checks before opening the dialog): a second desk sharing the database
// cannot pay it twice.
inline const QString SqlBaixaTitulo = QStringLiteral(
    "UPDATE tituloreceber SET vlr_dsc =:vlr_dsc, vlr_mul =:vlr_mul, vlr_jur =:vlr_jur, "
    "dat_pag =:dat_pag, status =:status, vlr_pag =:vlr_pag, forma =:forma WHERE cod_tit "
    "=:cod_tit AND COALESCE(vlr_pag, 0) <= 0");
inline const QString SqlTituloExiste =
    QStringLiteral("SELECT cod_tit FROM tituloreceber WHERE cod_tit =:cod_tit");
inline const QString SqlTitulosEmAberto =
    QStringLiteral("SELECT * FROM tituloreceber Where cod_car =:cod_car AND status = 'EM ABERTO' ");
inline const QString SqlQuitaCarne =
    QStringLiteral("UPDATE carne SET status = 'QUITADO' WHERE cod_car =:cod_car");
inline const QString SqlCancelaTitulo =
    QStringLiteral("UPDATE tituloreceber SET status = 'CANCELADO' WHERE cod_tit =:cod_tit");
inline const QString SqlReabreTitulo = QStringLiteral(
    "UPDATE tituloreceber SET vlr_dsc =:vlr_dsc, vlr_mul =:vlr_mul, vlr_jur =:vlr_jur, "
    "dat_pag =:dat_pag, status =:status, vlr_pag =:vlr_pag WHERE cod_tit =:cod_tit");
inline const QString SqlCancelaCarne =
    QStringLiteral("UPDATE carne SET status = 'CANCELADO' WHERE cod_car =:cod_car");
inline const QString SqlCancelaTitulosDoCarne = QStringLiteral(
    "UPDATE tituloreceber SET status = 'CANCELADO' WHERE cod_car =:cod_car AND status <> "
    "'PAGO' ");

struct ResultadoBaixa {
    bool quitouCarne = false; // no instalment of the carnê is left "EM ABERTO"
    bool criouDiferenca = false;
};

// Records the payment of instalment `codTit` of carnê `codCar` in one transaction: the
// instalment becomes "PAGO" with the confirmed figures; when something is still owed a
// difference instalment "D-" + its label, num_doc 0, issued and due `hoje`, is added "EM
// ABERTO"; when no instalment of the carnê is left "EM ABERTO" the carnê becomes "QUITADO".
// All of it is stored, or (on any failure) none of it. An instalment already paid meanwhile
// raises MsgParcelaJaPaga and nothing is written.
ResultadoBaixa GravarBaixa(TDmDados& dm, qint64 codTit, qint64 codCar, const BaixaConfirmada& baixa,
                           const QDate& hoje);

// The instalment becomes "CANCELADO".
void CancelarParcela(TDmDados& dm, qint64 codTit);

// The instalment is "EM ABERTO" again: the four amounts 0, no payment date; the payment form
// is kept, and a difference instalment created by its payment stays.
void ReabrirParcela(TDmDados& dm, qint64 codTit);

// The carnê and every instalment of it that is not "PAGO" become "CANCELADO", together or not
// at all.
void CancelarCarne(TDmDados& dm, qint64 codCar);
