#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmGerenciaCarne;
}
class QAbstractButton;
class SaidaDeCampo;
class TConsultaLista;
class TGradeDados;

// The carnê manager: the operator picks a client (code or search); the upper list shows the
// client's open carnês, newest first, and a click on one of them lists its instalments below.
// Every change of status after issuing happens here: paying an instalment (through
// TFrmBaixaTitulo), cancelling or reopening one, cancelling a carnê; and the receipt, the
// reprint and the contract sheet are printed from here.
//
// Each action works on the current row of the list it needs and does nothing without that list
// or with a key not above 0. After a write-off, a cancel or a reopen both lists are read again
// and the selection goes back to the first (newest) carnê, whose instalments are then shown
// (the reload).
class TFrmGerenciaCarne : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGerenciaCarne(QWidget* parent = nullptr);
    ~TFrmGerenciaCarne() override;

    static QString sqlCarnes();
    static QString sqlTitulos() {
        return QStringLiteral(
            "SELECT * FROM tituloreceber WHERE cod_car =:cod_car ORDER BY num_doc");
    }

    // Leaving the client code.
    void edtCodigoPessoaExit();
    void SpeedButton1Click();
    // A click on a cell of the carnê list.
    void grdDadosCellClick();
    void cxButton1Click(); // Baixar
    void cxButton2Click(); // cancel the instalment
    void cxButton3Click(); // Reabrir
    void cxButton6Click(); // Recibo
    void cxButton4Click(); // cancel the carnê
    void cxButton5Click(); // Reimprimir
    void cxButton7Click(); // Ficha do Contrato
    void btnSairClick();

    TConsultaLista& QryCarnes() { return *m_qryCarnes; }
    TConsultaLista& QryTitulos() { return *m_qryTitulos; }

public slots:
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    using Acao = void (TFrmGerenciaCarne::*)();
    // Connects a button to an action that first lets a left field have its effect.
    void ligar(QAbstractButton* botao, Acao acao);

    void abrirCarnes();
    void abrirTitulos(qint64 codCar);
    void fecharListas();
    void recarregar();
    qint64 carneAtual() const;
    qint64 tituloAtual() const;
    QString statusTituloAtual() const;
    void FormClose();

    std::unique_ptr<Ui::TFrmGerenciaCarne> ui;
    TConsultaLista* m_qryCarnes;
    TConsultaLista* m_qryTitulos;
    SaidaDeCampo* m_saidas;
    bool m_fechando = false;
};
