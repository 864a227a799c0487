#pragma once

#include <QValidator>

// Turns what the operator types into upper case as it is typed (name, login and password
// edits).
class ValidadorMaiusculas : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicao) const override;
};
