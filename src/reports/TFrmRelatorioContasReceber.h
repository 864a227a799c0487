#pragma once

#include "RelatorioContasReceber.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmRelatorioContasReceber;
}
class SaidaDeCampo;
class TQuery;

// The receivables report's window: the operator picks the kind ("A Receber", "Recebidos",
// "Atrasados"), the period (not for "Atrasados"), for "Recebidos" optionally a payment form, and
// optionally one client (code or search), and presses "Visualizar": a progress window with
// "Cancelar" stays up while the pages are laid out, then the preview shows them (print and
// "Salvar PDF" from there). While the window is open the main window's caption names it.
class TFrmRelatorioContasReceber : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelatorioContasReceber(QWidget* parent = nullptr);
    ~TFrmRelatorioContasReceber() override;

    static QString tituloJanelaPrincipal();

    void FormCreate();
    void cbbTipRelChange();
    void edtCodigoPessoaExit();
    void SpeedButton1Click();
    void btnVisualizarClick();
    void btnSairClick();

    // The choices on screen (today's date for "Atrasados").
    RelatorioContasReceber::Filtro filtro() const;

public slots:
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void limparPessoa();
    // The code typed and not yet looked up (the operator pressed a button or its shortcut
    // without leaving the field) is looked up now; false when that client does not exist or
    // the code is not a number.
    bool concluirCodigo();

    std::unique_ptr<Ui::TFrmRelatorioContasReceber> ui;
    std::unique_ptr<TQuery> qryDados;
    SaidaDeCampo* m_saidas;
};
