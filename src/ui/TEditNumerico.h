#pragma once

#include "CampoCadastro.h"

#include <QLineEdit>
#include <optional>

// Number edit with a fixed number of decimal places, typed the Brazilian way: what the operator
// types means what it says, thousands points included ("1.000,00", "1.000", "12.345,6"), and the
// numeric keypad's point is the decimal comma when no comma follows it ("1.5"; see
// lerNumeroDigitado). Keys that could never give a number (a letter, a third decimal place)
// are refused; a text pasted with "R$" or blanks loses them. While it has the focus the field
// shows the plain number ("1234,5"); otherwise the number in its display format ("1.234,50").
// The value is kept apart from the display, so a display format with fewer places ("0") does
// not change the value. The first click into the field, or the first after its value was set
// (a record opened while the field kept the focus), selects its text, as entering it by Tab
// does, so what is typed replaces it (a click on "0,00" then "1,5" gives 1,50); the next click
// places the cursor.
//
// An empty field holds no number: valor() is then 0 and vazio() is true. A text still being
// typed ("1.000.", "-") holds no number either: it stays as typed, problemaEntrada() says so,
// and leaving the field refuses it.
class TEditNumerico : public QLineEdit, public CampoCadastro {
    Q_OBJECT
    Q_PROPERTY(int casasDecimais READ casasDecimais WRITE setCasasDecimais)
    Q_PROPERTY(QString formatoExibicao READ formatoExibicao WRITE setFormatoExibicao)
    Q_PROPERTY(bool limparComEscape READ limparComEscape WRITE setLimparComEscape)
    Q_PROPERTY(bool vazioValeZero READ vazioValeZero WRITE setVazioValeZero)
public:
    explicit TEditNumerico(QWidget* parent = nullptr);

    double valor() const { return m_valor.value_or(0.0); }
    bool vazio() const { return !m_valor.has_value(); }
    void definirValor(double valor);
    void limpar();

    int casasDecimais() const { return m_casas; }
    void setCasasDecimais(int casas);
    QString formatoExibicao() const { return m_formato; }
    void setFormatoExibicao(const QString& formato);
    // Escape empties the field (the company's rate fields).
    bool limparComEscape() const { return m_limparComEscape; }
    void setLimparComEscape(bool sim) { m_limparComEscape = sim; }
    // What an empty field gives as a statement parameter: 0 (true) or NULL (false).
    bool vazioValeZero() const { return m_vazioValeZero; }
    void setVazioValeZero(bool sim) { m_vazioValeZero = sim; }

    QVariant valorCampo() const override;
    void carregarCampo(const QVariant& valor) override;
    void limparCampo() override { limpar(); }
    bool campoVazio() const override { return vazio() && !m_incompleto; }
    QString problemaEntrada() const override;

signals:
    void valorAlterado();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void aoEditar(const QString& texto);
    void mostrar();
    QString textoEdicao() const;
    void atualizarValidador();

    std::optional<double> m_valor;
    // The text typed does not read as a number yet.
    bool m_incompleto = false;
    // Not typed into since the focus came or the value was set: a click selects the whole text.
    bool m_selecionarNoClique = false;
    int m_casas = 2;
    QString m_formato;
    bool m_limparComEscape = false;
    bool m_vazioValeZero = false;
};

// Amount in Reais: two decimal places, shown "1.234,56"; an emptied field counts as 0.
class TEditMoeda : public TEditNumerico {
    Q_OBJECT
public:
    explicit TEditMoeda(QWidget* parent = nullptr);
};
