#pragma once

#include "CalculoBaixa.h"
#include "MovimentoCarne.h"

#include <QDate>
#include <QDialog>
#include <QSet>
#include <memory>

namespace Ui {
class TFrmBaixaTitulo;
}
class TEditNumerico;

// Payment of one instalment. The caller sets FEvento (the carnê's description) and FCodTit
// (the instalment's key) and shows the dialog; every time it is shown it counts the days early
// or late from today, proposes the discount, fine and interest from the company's rates and the
// total to receive. The operator may change every amount, the date and the payment form;
// leaving one of the five amounts above the total recomputes the total. "Baixar" asks for
// confirmation and closes with OK; the results are valid only then. "Cancelar" and the close box
// change nothing. The dialog records nothing itself: the caller stores the results.
class TFrmBaixaTitulo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBaixaTitulo(QWidget* parent = nullptr);
    ~TFrmBaixaTitulo() override;

    static QString sqlTitulo() {
        return QStringLiteral("SELECT * FROM tituloreceber WHERE cod_tit =:cod_tit");
    }
    static QString mensagemConfirmacao() {
        return QStringLiteral("Confirma a Baixa desse Título?");
    }

    // Inputs.
    QString FEvento;
    int FCodTit = 0;

    // Results.
    double FTotalDesc = 0.0;
    double FTotalMulta = 0.0;
    double FTotalJuros = 0.0;
    double FTotalPago = 0.0;
    QDate FDatPag;
    QString FForma;
    double FDiferenca = 0.0;
    QString FParcela;

    // The results as the recording takes them.
    BaixaConfirmada baixa() const;

    void FormShow();
    // "Total a Receber" from the five amounts above it.
    void CalcularTotal();
    void cxButton2Click();
    void cxButton1Click();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void carregarTitulo();
    bool ehValorDoTotal(QObject* campo) const;

    std::unique_ptr<Ui::TFrmBaixaTitulo> ui;
    // Amount fields typed into since the focus last left them.
    QSet<QObject*> m_digitados;
};
