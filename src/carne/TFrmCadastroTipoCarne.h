#pragma once

#include "TFrmCadastroLista.h"

#include <memory>

namespace Ui {
class TFrmCadastroTipoCarne;
}

// Carnê types: named defaults (description, total value, number of instalments, first due
// date, the text printed on every slip) that the issuing window copies when a type is picked.
// The register pattern of the list windows, with its own check of the description and its own
// wrapping of a failed save.
class TFrmCadastroTipoCarne : public TFrmCadastroLista {
    Q_OBJECT
public:
    explicit TFrmCadastroTipoCarne(QWidget* parent = nullptr);
    ~TFrmCadastroTipoCarne() override;

    static DefinicaoCadastro definicaoTipoCarne();

protected:
    void validar() override;
    // A failed statement (the count that is not a whole number included) reaches the operator
    // as "Erro ao tentar gravar esses dados.\rErro: " and the underlying text.
    void gravar() override;

private:
    std::unique_ptr<Ui::TFrmCadastroTipoCarne> ui;
};
