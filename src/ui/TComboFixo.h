#pragma once

#include "CampoCadastro.h"

#include <QComboBox>

// Drop-down list the operator can only pick from (no typing). It starts with no selection
// (its text is then ""), also when its entries come from a .ui form.
class TComboSelecao : public QComboBox {
    Q_OBJECT
    // Escape clears the selection (where a window asks for it).
    Q_PROPERTY(bool limparComEscape READ limparComEscape WRITE setLimparComEscape)
public:
    explicit TComboSelecao(QWidget* parent = nullptr);

    bool temSelecao() const { return currentIndex() >= 0; }
    QString texto() const { return temSelecao() ? currentText() : QString(); }
    void limparSelecao() { setCurrentIndex(-1); }

    bool limparComEscape() const { return m_limparComEscape; }
    void setLimparComEscape(bool sim) { m_limparComEscape = sim; }

    // Wide enough for amostraLargura(), whatever the desktop's font.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The text the list must show whole: its widest entry (a short fixed list), or of an entry
    // longer than 30 characters, its first 30.
    virtual QString amostraLargura() const;

private:
    int larguraDasEntradas() const;

    bool m_limparComEscape = false;
};

// Fixed list of texts (state codes, lookup types, "R$"/"%"). The column holds the entry's
// text; putting a text in selects the entry of that text, or nothing when there is none.
//
// With manterValorForaDaLista, a stored text that is not among the entries is shown as an
// extra entry and selected, so that saving keeps it unless the operator picks another entry;
// the extra entry goes away when the list is cleared or another text is put in.
class TComboFixo : public TComboSelecao, public CampoCadastro {
    Q_OBJECT
    Q_PROPERTY(
        bool manterValorForaDaLista READ manterValorForaDaLista WRITE setManterValorForaDaLista)
public:
    explicit TComboFixo(QWidget* parent = nullptr);

    void definirTexto(const QString& texto);

    bool manterValorForaDaLista() const { return m_manter; }
    void setManterValorForaDaLista(bool sim) { m_manter = sim; }

    QVariant valorCampo() const override { return texto(); }
    void carregarCampo(const QVariant& valor) override { definirTexto(valor.toString()); }
    void limparCampo() override;
    bool campoVazio() const override { return !temSelecao(); }

private:
    void removerExtra();

    bool m_manter = false;
};
