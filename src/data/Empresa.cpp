/*
 * Maps the single row of empresa to DadosEmpresa and back, and turns a charging rate into the
 * amount it charges. LerEmpresa opens the SELECT and copies each column into the struct,
 * optionally handing the caller the row as read. GravarEmpresa binds every field into one UPDATE
 * with no filter. When it is given that read row, it first opens a transaction on q's connection
 * and checks the row inside it, and confirms only after the update has run.
 */
#include "Empresa.h"

#include "TQuery.h"
#include "Transacao.h"

#include <optional>

// A percentage becomes a fraction, so valor 2 with tipo "%" gives 0.02, while valor 2 with "R$"
// gives 2 itself; any tipo other than "R$", "" included, is treated as a percentage.
double TaxaCobranca::fator() const {
    if (!ativa())
        return 0;
    return emReais() ? valor : valor / 100.0;
}

// Example: a face value of 150.00 at 2 "%" gives 150 × 2 / 100 = 3.0, while a rate of 5 "R$" gives
// 5 whatever the face value; a valor of 0 or below gives 0 in both cases.
double TaxaCobranca::sobre(double valorFace) const {
    if (!ativa())
        return 0;
    // Multiplied before dividing: amounts with cents and whole percentages come out exact.
    return emReais() ? valor : valorFace * valor / 100.0;
}

// GravarEmpresa passes this same text to conferirLinhaInalterada, so changing it also changes what
// that check reads.
QString SqlLerEmpresa() {
    return QStringLiteral("SELECT * FROM empresa");
}

// With no WHERE clause every row of the table takes these values. Each :name here must have a
// matching bind call in atualizarEmpresa.
QString SqlGravarEmpresa() {
    return QStringLiteral(
        "UPDATE empresa set flg_tip_Mat =:flg_tip_Mat, num_doc =:num_doc, num_ie =:num_ie, "
        "nom_emp =:nom_emp, nom_fan =:nom_fan, num_cep =:num_cep, dsc_bai =:dsc_bai, "
        "dsc_end =:dsc_end, dsc_cid =:dsc_cid, dsc_uf =:dsc_uf, email =:email, "
        "num_tel =:num_tel, site =:site, num_cel =:num_cel, foto =:foto, vlr_dsc =:vlr_dsc, "
        "tip_dsc = :tip_dsc, vlr_mul =:vlr_mul, dsc_loc_pagto =:dsc_loc_pagto, "
        "tip_mul =:tip_mul, vlr_jur =:vlr_jur, tip_jur =:tip_jur, dsc_chv_pix =:dsc_chv_pix");
}

namespace {

// Compared without case, so "dsc_chv_pix" matches a field reported as "DSC_CHV_PIX"; a query with
// no fields gives false.
bool temColuna(const TQuery& q, const QString& coluna) {
    for (int i = 0; i < q.fieldCount(); ++i)
        if (q.fieldName(i).compare(coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Pairs the value column with the type column of the current row, so vlr_mul 2 and tip_mul "%"
// give {2, "%"}.
TaxaCobranca lerTaxa(const TQuery& q, const QString& valor, const QString& tipo) {
    return {q.asDouble(valor), q.asString(tipo)};
}

// The caller's column names must match the :names in SqlGravarEmpresa.
void vincularTaxa(TQuery& q, const TaxaCobranca& taxa, const QString& valor, const QString& tipo) {
    q.setDouble(valor, taxa.valor);
    q.setText(tipo, taxa.tipo);
}

// The UPDATE of every column; the query is closed before the caller's transaction ends.
void atualizarEmpresa(TQuery& q, const DadosEmpresa& d) {
    // Declared before the SQL is set, so the guard outlives every step below, including a throwing
    // execSQL.
    FecharAoSair fechar(q);
    q.setSQL(SqlGravarEmpresa());
    q.setText(QStringLiteral("flg_tip_Mat"), d.flgTipMat);
    q.setText(QStringLiteral("num_doc"), d.numDoc);
    q.setText(QStringLiteral("num_ie"), d.numIe);
    q.setText(QStringLiteral("nom_emp"), d.nomEmp);
    q.setText(QStringLiteral("nom_fan"), d.nomFan);
    q.setText(QStringLiteral("num_cep"), d.numCep);
    q.setText(QStringLiteral("dsc_bai"), d.dscBai);
    q.setText(QStringLiteral("dsc_end"), d.dscEnd);
    q.setText(QStringLiteral("dsc_cid"), d.dscCid);
    q.setText(QStringLiteral("dsc_uf"), d.dscUf);
    q.setText(QStringLiteral("email"), d.email);
    q.setText(QStringLiteral("num_tel"), d.numTel);
    q.setText(QStringLiteral("site"), d.site);
    q.setText(QStringLiteral("num_cel"), d.numCel);
    // An empty logo is stored as NULL, never as a zero-length blob.
    if (d.foto.isEmpty())
        q.setNull(QStringLiteral("foto"));
    else
        q.setBlob(QStringLiteral("foto"), d.foto);
    vincularTaxa(q, d.taxas.desconto, QStringLiteral("vlr_dsc"), QStringLiteral("tip_dsc"));
    vincularTaxa(q, d.taxas.multa, QStringLiteral("vlr_mul"), QStringLiteral("tip_mul"));
    vincularTaxa(q, d.taxas.juros, QStringLiteral("vlr_jur"), QStringLiteral("tip_jur"));
    q.setText(QStringLiteral("dsc_loc_pagto"), d.dscLocPagto);
    // The Pix key follows the same rule: "" is stored as NULL.
    if (d.dscChvPix.isEmpty())
        q.setNull(QStringLiteral("dsc_chv_pix"));
    else
        q.setText(QStringLiteral("dsc_chv_pix"), d.dscChvPix);
    q.execSQL();
}

} // namespace

// lida is filled before the empty check, so it is filled even when the table has no row.
DadosEmpresa LerEmpresa(TQuery& q, LinhaLida* lida) {
    FecharAoSair fechar(q);
    q.setSQL(SqlLerEmpresa());
    q.open();
    if (lida)
        *lida = lerLinha(q);
    DadosEmpresa d;
    // On an empty table every string is empty, there is no logo and all three rates have valor 0,
    // which ativa() treats as off.
    if (q.isEmpty())
        return d;
    d.flgTipMat = q.asString(QStringLiteral("flg_tip_Mat"));
    d.numDoc = q.asString(QStringLiteral("num_doc"));
    d.numIe = q.asString(QStringLiteral("num_ie"));
    d.nomEmp = q.asString(QStringLiteral("nom_emp"));
    d.nomFan = q.asString(QStringLiteral("nom_fan"));
    d.numCep = q.asString(QStringLiteral("num_cep"));
    d.dscBai = q.asString(QStringLiteral("dsc_bai"));
    d.dscEnd = q.asString(QStringLiteral("dsc_end"));
    d.dscCid = q.asString(QStringLiteral("dsc_cid"));
    d.dscUf = q.asString(QStringLiteral("dsc_uf"));
    d.email = q.asString(QStringLiteral("email"));
    d.numTel = q.asString(QStringLiteral("num_tel"));
    d.site = q.asString(QStringLiteral("site"));
    d.numCel = q.asString(QStringLiteral("num_cel"));
    d.foto = q.asBytes(QStringLiteral("foto"));
    d.taxas.desconto = lerTaxa(q, QStringLiteral("vlr_dsc"), QStringLiteral("tip_dsc"));
    d.taxas.multa = lerTaxa(q, QStringLiteral("vlr_mul"), QStringLiteral("tip_mul"));
    d.taxas.juros = lerTaxa(q, QStringLiteral("vlr_jur"), QStringLiteral("tip_jur"));
    d.dscLocPagto = q.asString(QStringLiteral("dsc_loc_pagto"));
    // Older databases get the column at login; until then the company has no key.
    if (temColuna(q, QStringLiteral("dsc_chv_pix")))
        d.dscChvPix = q.asString(QStringLiteral("dsc_chv_pix"));
    return d;
}

// Without lida no transaction is opened here, and the UPDATE runs in whatever the connection
// already has. With lida the check runs first in the new transaction; if it throws, the update
// never runs and transacao is destroyed unconfirmed.
void GravarEmpresa(TQuery& q, const DadosEmpresa& d, const LinhaLida* lida) {
    std::optional<Transacao> transacao;
    if (lida) {
        transacao.emplace(q.conexao());
        conferirLinhaInalterada(q, SqlLerEmpresa(), {}, *lida);
    }
    atualizarEmpresa(q, d);
    // Reached only when execSQL returned, so a failed update is never confirmed.
    if (transacao)
        transacao->confirmar();
}
