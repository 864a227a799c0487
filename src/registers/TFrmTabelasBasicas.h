#pragma once

#include "TFrmCadastroLista.h"

#include <memory>

namespace Ui {
class TFrmTabelasBasicas;
}

// The values of the small lookup lists (job titles, person types, professions), all kept in
// TABELA with the name of their list in nom_tab. The list groups them under that name.
//
// The type list offers "CARGOS", "TIPO DE PESSOA" and "ATIVIDADE/PROFISSÃO". A row of a
// type this window does not offer ("MOTIVO DE BLOQUEIO") opens with its own type shown and
// selected as an extra entry, so saving it keeps its type unless the operator picks another.
class TFrmTabelasBasicas : public TFrmCadastroLista {
    Q_OBJECT
public:
    explicit TFrmTabelasBasicas(QWidget* parent = nullptr);
    ~TFrmTabelasBasicas() override;

protected:
    void validar() override;

private:
    std::unique_ptr<Ui::TFrmTabelasBasicas> ui;
};
