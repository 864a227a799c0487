#pragma once

#include "TFrmCadastroBasico.h"

#include <memory>

namespace Ui {
class TFrmCadastroTitulosReceber;
}
class SaidaDeCampo;
class TListaParcelas;
class TQuery;

// Issuing a carnê: the operator picks the client and the carnê type, adjusts the total, the
// number of instalments and the first due date, checks (and may retouch) the instalment list
// computed on leaving those fields, and saves: the carnê row and one receivable title per
// instalment, all "EM ABERTO", then the print is offered.
//
// The list tab shows the open carnês; a double click shows one read-only (changes to an issued
// carnê belong to the carnê manager). The template's Editar and Excluir are hidden.
//
//   template mode    Novo                Gravar    Cancelar   vIncluir
//   Ocioso           enabled             disabled  disabled   false   (opening, Cancelar, save)
//   Inclusao         disabled            enabled   enabled    true    (Novo)
//   Consulta         as it was           disabled  enabled    false   (double click)
//
// The instalment list is rebuilt only while vIncluir is true; leaving the total, the count, the
// first due date or the type code rebuilds it and discards any retouched amount or date.
class TFrmCadastroTitulosReceber : public TFrmCadastroBasico {
    Q_OBJECT
public:
    explicit TFrmCadastroTitulosReceber(QWidget* parent = nullptr);
    ~TFrmCadastroTitulosReceber() override;

    static QString sqlLista();

    void FormCreate();
    void btnNovoClick() override;
    void btnCancelarClick() override;
    void btnGravarClick() override;
    void grdDadosDBTableView1DblClick() override;

    void edtCodigoPessoaExit();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void edtValorExit();
    void edtQtdeParExit();
    void edtDatPriVctExit();
    void edtCodigoTipCarneExit();
    // Rebuilds QryTitulos from the fields (nothing while vIncluir is false).
    void GerarParcelas();

    bool incluindo() const { return vIncluir; }
    TListaParcelas& QryTitulos() { return *m_qryTitulos; }

private:
    // False when an exit handler run for it failed (the save stops).
    bool concluirEdicaoPendente();
    void limparCampos();
    void limparTipo();
    // The recompute step of the exit handlers: the instalment value, then the list.
    void recalcular();
    void gravarCarne();

    std::unique_ptr<Ui::TFrmCadastroTitulosReceber> ui;
    std::unique_ptr<TQuery> QryAux;
    TListaParcelas* m_qryTitulos;
    SaidaDeCampo* m_saidas;
    bool vIncluir = false;
};
