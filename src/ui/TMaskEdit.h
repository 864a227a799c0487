#pragma once

#include "CampoCadastro.h"

#include <QLineEdit>

// Edit with a digit mask such as "###.###.###-##" ('#' = one digit, anything else is shown
// as it stands). Its text is what the operator sees, punctuation included and a blank in
// every position not yet typed: an untouched CPF field reads "   .   .   -  ", an untouched
// phone field "(  )    -    ". Document numbers, postal codes and phones are stored so.
class TMaskEdit : public QLineEdit, public CampoCadastro {
    Q_OBJECT
    Q_PROPERTY(QString mascara READ mascara WRITE setMascara)
public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    QString mascara() const { return m_mascara; }
    // Changing the mask empties the field.
    void setMascara(const QString& mascara);

    // The text as displayed, blanks included (QLineEdit::text() would drop the blanks).
    QString texto() const { return displayText(); }
    void definirTexto(const QString& texto) { setText(texto); }
    // The text of the untouched field for the current mask.
    QString textoVazio() const;
    // True when at least one digit has been typed.
    bool temDigito() const;

    QVariant valorCampo() const override { return texto(); }
    void carregarCampo(const QVariant& valor) override { setText(valor.toString()); }
    void limparCampo() override { clear(); }
    bool campoVazio() const override { return !temDigito(); }

    // Wide enough for the mask filled in, whatever the desktop's font.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    QString m_mascara;
};
