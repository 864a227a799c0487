#pragma once

#include <QValidator>

// Turns what the operator types or pastes into upper case as it arrives: TEditMaiusculo (names
// and descriptions) and the login and password edits.
class ValidadorMaiusculas : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicao) const override;
};
