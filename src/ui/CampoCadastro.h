#pragma once

#include <QVariant>

// What a register window needs of a data-entry control: fill it from a column, read it back
// as a statement parameter, empty it for a new record and tell whether it is empty.
// Every data-entry widget of src/ui implements it, so a window binds a control to a column
// with one line (see TFrmCadastroLista).
//
// valorCampo() returns an invalid QVariant for SQL NULL (an empty date, a lookup with no
// selection); texts are never NULL, an empty text is "".
class CampoCadastro {
public:
    virtual ~CampoCadastro() = default;
    virtual QVariant valorCampo() const = 0;
    virtual void carregarCampo(const QVariant& valor) = 0;
    virtual void limparCampo() = 0;
    // The emptiness the "Informe o Campo ..." checks look at: an edit's text is "" (blanks
    // are not empty), a list has no selection, a date edit holds no date, a masked edit has
    // no digit typed.
    virtual bool campoVazio() const = 0;
    // Why what the field shows cannot be stored as it stands (a half-typed or impossible date,
    // an amount still being typed), as the message the operator reads; "" when it can.
    virtual QString problemaEntrada() const { return {}; }
};
