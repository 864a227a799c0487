#pragma once

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class TFrmPesquisaPessoas;
}
class QKeyEvent;
class TConsultaLista;

// Client search: the operator finds a client by code or by part of the name and confirms
// one with OK. The chosen code is handed back in FCodigo (read it only when exec() returned
// QDialog::Accepted; it is 0 when OK was pressed on an empty list).
class TFrmPesquisaPessoas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaPessoas(QWidget* parent = nullptr);
    ~TFrmPesquisaPessoas() override;

    // Shows a new dialog modally; the chosen code when it closed with OK, nothing otherwise.
    static std::optional<int> pesquisar(QWidget* pai);

    int FCodigo = 0;

    // How long the typing must pause before the list's footer is counted.
    static constexpr int kEsperaContagemMs = 400;

    static QString sqlAbertura() { return QStringLiteral("SELECT * FROM pessoa ORDER BY nom_pes"); }
    static QString sqlPorCodigo() {
        return QStringLiteral("Select * FROM pessoa Where cod_pes =:cod_pes");
    }
    // Every client whose name contains the text, accents and case aside: first those whose
    // name starts with it (found through the index of the names without accents: the first
    // screen), then the others (sqlPorNomeNoMeio, which reads the whole table; read when the grid
    // asks for more rows). The text is bound twice: :inicio as typed, :nom_pes between two '%'.
    static QString sqlPorNome();
    static QString sqlPorNomeNoMeio();

    TConsultaLista& QryBuscaLocal() { return *m_qryBuscaLocal; }

public slots:
    void done(int resultado) override;

private:
    void FormCreate();
    void FormShow();
    // True when the key must not reach the search text.
    bool edtBuscarKeyPress(const QKeyEvent& tecla) const;
    void edtBuscarKeyUp();
    void cxButton1Click();
    void cxButton2Click();
    void FormClose();

    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

    std::unique_ptr<Ui::TFrmPesquisaPessoas> ui;
    TConsultaLista* m_qryBuscaLocal;
};

// The dialog currently alive (the last one created), or nullptr. Callers that follow the usual
// protocol do not need it; tests of those callers use it to drive the open dialog.
extern TFrmPesquisaPessoas* FrmPesquisaPessoas;

// Search modes of rgOpcao.
enum class OpcaoBuscaPessoa { Codigo = 0, Nome = 1 };

// Whether a character typed in the search text is kept: in code mode only digits, the comma,
// Backspace and Enter; in name mode everything.
bool CaractereAceitoBusca(OpcaoBuscaPessoa opcao, QChar caractere);

// The client code typed in code mode; none when the text is not a whole number.
std::optional<int> CodigoDigitadoBusca(const QString& texto);
