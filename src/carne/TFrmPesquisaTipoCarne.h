#pragma once

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class TFrmPesquisaTipoCarne;
}
class TConsultaLista;

// Carnê-type search: the operator picks a type from the list and confirms it with OK. The
// chosen key is handed back in FCodigo (read it only when exec() returned QDialog::Accepted;
// it is 0 when OK was pressed on an empty list).
class TFrmPesquisaTipoCarne : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaTipoCarne(QWidget* parent = nullptr);
    ~TFrmPesquisaTipoCarne() override;

    // Shows a new dialog modally; the chosen key when it closed with OK, nothing otherwise.
    static std::optional<int> pesquisar(QWidget* pai);

    int FCodigo = 0;

    static QString sqlLista() {
        return QStringLiteral("SELECT * FROM tipo_carne ORDER BY dsc_tip_car");
    }

    TConsultaLista& QryBuscaLocal() { return *m_qryBuscaLocal; }

public slots:
    void done(int resultado) override;

private:
    void FormCreate();
    void cxButton1Click();
    void cxButton2Click();
    void FormClose();

    std::unique_ptr<Ui::TFrmPesquisaTipoCarne> ui;
    TConsultaLista* m_qryBuscaLocal;
};

// The dialog currently alive (the last one created), or nullptr. Tests of the callers use it
// to drive the open dialog.
extern TFrmPesquisaTipoCarne* FrmPesquisaTipoCarne;
