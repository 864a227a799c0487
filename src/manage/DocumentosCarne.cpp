#include "DocumentosCarne.h"

#include "ConsultaRelatorio.h"
#include "ImpressaoCarne.h"
#include "JanelaPrincipal.h"
#include "LayoutsDocumentos.h"
#include "Paginate.h"
#include "TDmDados.h"
#include "TFrmPreview.h"
#include "uFuncoes.h"

#include <QStringList>

using namespace tolvaro::print;

namespace {

// Texts of several columns joined by `separador`. A column left null prints empty and the rest
// stays (a plain || would make the whole text null: a client without a district would have no
// address at all).
QString textosJuntos(const QStringList& colunas, const QString& separador) {
    QStringList partes;
    for (const QString& coluna : colunas)
        partes << QStringLiteral("coalesce(%1, '')").arg(coluna);
    return partes.join(QStringLiteral(" || '%1' || ").arg(separador));
}

// The company's street, district, city and state, joined by " - ".
QString enderecoEmpresa() {
    return textosJuntos({QStringLiteral("emp.dsc_end"), QStringLiteral("emp.dsc_bai"),
                         QStringLiteral("emp.dsc_cid"), QStringLiteral("emp.dsc_uf")},
                        QStringLiteral(" - "));
}

// The contract sheet's query; `comParcelas` adds the instalments (one row each, cancelled ones
// left out), without them one row for the carnê.
QString sqlFicha(bool comParcelas) {
    const QString endPes =
        textosJuntos({QStringLiteral("pes.dsc_end"), QStringLiteral("pes.dsc_bai"),
                      QStringLiteral("pes.dsc_cid"), QStringLiteral("pes.dsc_uf")},
                     QStringLiteral(" - "));
    const QString nomEmpresa = textosJuntos(
        {QStringLiteral("emp.num_doc"), QStringLiteral("emp.nom_emp")}, QStringLiteral(" - "));
    // The instalments' parts of the statement.
    const auto seParcelas = [comParcelas](const char* parte) {
        return comParcelas ? QString::fromLatin1(parte) : QString();
    };
    return QStringLiteral("SELECT emp.*, %1  as endereco,  %4tipo_carne.dsc_tip_car as "
                          "tipo_carne,  pes.nom_pes, car.dsc_tip_car, %2 as nom_empresa, car.*, "
                          "pes.dsc_obs,  %3 as end_pes, pes.num_doc as num_doc2  FROM empresa as "
                          "emp, %5carne as car, pessoa as pes, tipo_carne  WHERE %6car.cod_pes = "
                          "pes.cod_pes  AND %7car.status <> 'CANCELADO'  AND car.cod_tip_car = "
                          "tipo_carne.cod_tip_car  AND car.cod_car =:p1%8")
        .arg(enderecoEmpresa(), nomEmpresa, endPes)
        .arg(seParcelas("tit.*, "), seParcelas("tituloreceber as tit, "),
             seParcelas("tit.cod_car = car.cod_car AND "),
             seParcelas("tit.status <> 'CANCELADO' AND "), seParcelas(" Order by tit.cod_tit"));
}

// The rows of `sql` with its one integer parameter, copied into memory; the query is closed.
TableSource lerLinhas(const QString& sql, const QString& parametro, qint64 valor) {
    TQuery q(DmDados->IBDataBase);
    FecharAoSair fechar(q);
    q.setSQL(sql);
    q.setInteger(parametro, valor);
    q.open();
    return lerConsulta(q);
}

} // namespace

// ---- receipt ------------------------------------------------------------------------------

QString SqlRecibo() {
    return QStringLiteral("SELECT emp.*, %1  as endereco,  tit.cod_car || '/' || tit.cod_tit as "
                          "cod_rec, tit.cod_tit, tit.vlr_pag,  pes.nom_pes, tit.num_par, "
                          "car.dsc_tip_car  FROM empresa as emp, tituloreceber as tit, carne as "
                          "car, pessoa as pes  WHERE tit.cod_tit =:cod_tit AND tit.cod_car = "
                          "car.cod_car  AND car.cod_pes = pes.cod_pes")
        .arg(enderecoEmpresa());
}

QString ReferenciaRecibo(const QString& parcela, const QString& descricaoCarne) {
    return QStringLiteral("Referente ao Pagamento da Parcela ") + parcela + QStringLiteral(" - ") +
           descricaoCarne;
}

QString CidadeDataRecibo(const QString& cidade, const QDate& data) {
    return cidade + QStringLiteral(", ") + QString::number(data.day()) + QStringLiteral(" de ") +
           NomeMes(data.month()) + QStringLiteral(" de ") + QString::number(data.year());
}

RenderedReport PaginarRecibo(int codTit, const QDate& hoje) {
    return paginate(LayoutRecibo(hoje), lerLinhas(SqlRecibo(), QStringLiteral("cod_tit"), codTit));
}

void ExibeRecibo(int pCodTit, QWidget* pai) {
    mostrarPreview(PaginarRecibo(pCodTit, QDate::currentDate()), pai);
}

// ---- reprint ------------------------------------------------------------------------------

void ReimprimirCarne(int codCar, QWidget* pai) {
    mostrarPreview(PaginarReimpressaoCarne(codCar), pai);
}

// ---- contract sheet -----------------------------------------------------------------------

QString SqlFichaContrato() {
    return sqlFicha(true);
}

QString SqlCabecalhoFichaContrato() {
    return sqlFicha(false);
}

RenderedReport PaginarFichaContrato(int codCar, const QString& vendedor) {
    const QString p1 = QStringLiteral("p1");
    const TableSource parcelas = lerLinhas(SqlFichaContrato(), p1, codCar);
    if (parcelas.rowCount() > 0)
        return paginate(LayoutFichaContrato(Record(&parcelas, 0), vendedor), parcelas);
    // Every instalment cancelled: the heading of the carnê, no line, zero totals.
    const TableSource carne = lerLinhas(SqlCabecalhoFichaContrato(), p1, codCar);
    return paginate(
        LayoutFichaContrato(carne.rowCount() > 0 ? Record(&carne, 0) : Record(), vendedor),
        parcelas);
}

void ImprimirFichaContrato(int codCar, QWidget* pai) {
    mostrarPreview(PaginarFichaContrato(codCar, usuarioConectado()), pai);
}
