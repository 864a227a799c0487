#pragma once

#include "CampoCadastro.h"

#include <QCheckBox>

// Check box of a one-letter flag column: "S" when checked, "N" otherwise.
class TCheckBox : public QCheckBox, public CampoCadastro {
    Q_OBJECT
    // State given by limparCampo() (the active flag of a new record starts checked).
    Q_PROPERTY(bool marcadoAoLimpar READ marcadoAoLimpar WRITE setMarcadoAoLimpar)
public:
    explicit TCheckBox(QWidget* parent = nullptr);

    QString flag() const { return isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }
    // Checked exactly when the value is "S".
    void definirFlag(const QString& valor) { setChecked(valor == QLatin1String("S")); }

    bool marcadoAoLimpar() const { return m_marcadoAoLimpar; }
    void setMarcadoAoLimpar(bool sim) { m_marcadoAoLimpar = sim; }

    QVariant valorCampo() const override { return flag(); }
    void carregarCampo(const QVariant& valor) override { definirFlag(valor.toString()); }
    void limparCampo() override { setChecked(m_marcadoAoLimpar); }
    bool campoVazio() const override { return false; }

private:
    bool m_marcadoAoLimpar = true;
};
