#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QWidget;

// What the main window opens. Every menu entry and shortcut image goes through one of these:
// a window factory returns a new instance (parented to `pai`) that the main window shows
// modally and destroys when it closes; nullptr opens nothing.
using FabricaJanela = std::function<std::unique_ptr<QDialog>(QWidget* pai)>;
// Entries that do their work without a window of their own.
using AcaoMenu = std::function<void(QWidget* pai)>;

struct FabricasJanelas {
    // Segurança
    FabricaJanela cadastroUsuario; // Cadastro de Usuários: TFrmCadastroUsuario
    FabricaJanela empresa;         // Minha Empresa: TFrmEmpresa
    // Atividades
    FabricaJanela cadastroPessoas;        // Cadastro de Clientes: TFrmCadastroPessoas
    FabricaJanela tabelasBasicas;         // Tabelas: TFrmTabelasBasicas
    FabricaJanela cadastroTipoCarne;      // Tipos de Carnê: TFrmCadastroTipoCarne
    FabricaJanela cadastroTitulosReceber; // Emitir Carnês: TFrmCadastroTitulosReceber
    FabricaJanela gerenciaCarne;          // Gerenciar Carnês: TFrmGerenciaCarne
    AcaoMenu capaAvulsa;                  // Impressão de Capa Avulsa (hidden entry)
    // Relatórios
    FabricaJanela relatorioContasReceber; // Contas a Receber: TFrmRelatorioContasReceber
    AcaoMenu planilhaClientes;            // Planilha de Clientes: ExportarClientesExcel
};

// The program's windows (Janelas.cpp, one function per window).
FabricasJanelas fabricasPadrao();
