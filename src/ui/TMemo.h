#pragma once

#include "CampoCadastro.h"

#include <QPlainTextEdit>

// Multi-line text (notes, observations). Enter adds a line; Tab moves to the next control.
// Optionally turns typed text upper case and limits the number of characters.
class TMemo : public QPlainTextEdit, public CampoCadastro {
    Q_OBJECT
    Q_PROPERTY(bool maiusculas READ maiusculas WRITE setMaiusculas)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
public:
    explicit TMemo(QWidget* parent = nullptr);

    bool maiusculas() const { return m_maiusculas; }
    void setMaiusculas(bool sim) { m_maiusculas = sim; }
    // 0 = no limit.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n);

    // The whole text, lines separated by "\n".
    QString texto() const { return toPlainText(); }
    void definirTexto(const QString& texto);
    QStringList linhas() const;

    QVariant valorCampo() const override { return texto(); }
    void carregarCampo(const QVariant& valor) override { definirTexto(valor.toString()); }
    void limparCampo() override { clear(); }
    bool campoVazio() const override { return toPlainText().isEmpty(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* origem) override;

private:
    void limitar();

    bool m_maiusculas = false;
    int m_maxLength = 0;
};
