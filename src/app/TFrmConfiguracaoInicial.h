#pragma once

#include <QDialog>
#include <memory>

struct DadosNovoBanco;

namespace Ui {
class TFrmConfiguracaoInicial;
}

// First run: the configured database file does not exist yet. The operator gives the
// business's data and the first user (password typed twice); "Criar banco de dados" creates
// the file and closes the dialog as accepted. "Cancelar" closes it as rejected, which ends
// the program. A problem with the data is shown and the dialog stays open as it was.
class TFrmConfiguracaoInicial : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfiguracaoInicial(const QString& arquivoBanco, QWidget* parent = nullptr);
    ~TFrmConfiguracaoInicial() override;

    // What the fields hold, as CriarBancoDados takes it.
    DadosNovoBanco dados() const;

public slots:
    void btnCriarClick();
    void cbbTipoEmpresaChange();

private:
    std::unique_ptr<Ui::TFrmConfiguracaoInicial> ui;
    QString m_arquivoBanco;
};
