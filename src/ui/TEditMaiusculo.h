#pragma once

#include "CampoCadastro.h"

#include <QLineEdit>

// Single-line text edit for names and descriptions: whatever is typed, pasted or set turns
// upper case. The maximum length is QLineEdit's maxLength.
class TEditMaiusculo : public QLineEdit, public CampoCadastro {
    Q_OBJECT
    Q_PROPERTY(bool maiusculas READ maiusculas WRITE setMaiusculas)
public:
    explicit TEditMaiusculo(QWidget* parent = nullptr);

    bool maiusculas() const { return m_maiusculas; }
    void setMaiusculas(bool sim);

    QVariant valorCampo() const override;
    void carregarCampo(const QVariant& valor) override;
    void limparCampo() override { clear(); }
    bool campoVazio() const override { return text().isEmpty(); }

private:
    bool m_maiusculas = true;
};
