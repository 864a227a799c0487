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
    FabricaJanela cadastroUsuario;        // Segurança / Cadastro de Usuários: TFrmCadastroUsuario
    FabricaJanela empresa;                // Segurança / Minha Empresa: TFrmEmpresa
    FabricaJanela cadastroPessoas;        // Atividades / Cadastro de Clientes: TFrmCadastroPessoas
    FabricaJanela tabelasBasicas;         // Atividades / Tabelas: TFrmTabelasBasicas
    FabricaJanela cadastroTipoCarne;      // Atividades / Tipos de Carnê: TFrmCadastroTipoCarne
    FabricaJanela cadastroTitulosReceber; // Atividades / Emitir Carnês: TFrmCadastroTitulosReceber
    FabricaJanela gerenciaCarne;          // Atividades / Gerenciar Carnês: TFrmGerenciaCarne
    FabricaJanela relatorioContasReceber; // Relatórios / Contas a Receber: TFrmRelatorioContasReceber
    AcaoMenu planilhaClientes;            // Relatórios / Planilha de Clientes: ExportarClientesExcel
    AcaoMenu capaAvulsa;                  // Atividades / Impressão de Capa Avulsa (hidden entry)
};

// The program's windows (Janelas.cpp, one function per window).
FabricasJanelas fabricasPadrao();

// "Minha Empresa" edits the single company row: its window shows no Novo, Editar, Excluir or
// Cancelar and starts with Gravar enabled.
void prepararEmpresaUnica(QDialog& janela);
