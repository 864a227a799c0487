#pragma once

#include "BancoTeste.h"

// Turns a fresh test database into one shaped like those of earlier releases: without
// TITULORECEBER.FORMA, PESSOA.DSC_OBS and/or EMPRESA.DSC_CHV_PIX, with the password in a
// 20-character column holding clear text ("SENHA" for ADMIN). One client with one carnê and one
// instalment is left in it, written before any upgrade. The connection is reopened afterwards, as a
// program starting on that file would find it.
struct FormaBancoAntigo {
    bool semForma = true;
    bool semObservacao = true;
    bool semChavePix = true;
    bool senhaChar = false; // CHAR(20), padded with blanks, instead of VARCHAR(20)
};
void envelhecerBanco(BancoTeste& banco, FormaBancoAntigo forma = {});

// Whether the catalogue lists the column.
bool colunaExiste(BancoTeste& banco, const QString& tabela, const QString& coluna);
// The table's format number: it grows with every change of the table's structure.
int formatoTabela(BancoTeste& banco, const QString& tabela);
// Declared length (in characters) of a text column.
int tamanhoColuna(BancoTeste& banco, const QString& tabela, const QString& coluna);
