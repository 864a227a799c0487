#pragma once

#include "JanelaPrincipal.h"
#include "Janelas.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QLabel;
class MudarComEnter;

namespace Ui {
class TFrmPrincipal;
}

// The main window: a launcher with the menu, the shortcut bar on the left, the background
// picture and the status bar (panel 0: the connected login; panel 1: "FB: " and the
// database). Its creation installs the Enter rule for the whole application; when it is
// first shown it runs the login, before it appears on screen.
class TFrmPrincipal : public QMainWindow, public JanelaPrincipal {
    Q_OBJECT
public:
    explicit TFrmPrincipal(QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    // What other windows read and set (JanelaPrincipal).
    QString usuarioConectado() const override;
    void definirTitulo(const QString& titulo) override;
    QWidget* widget() override { return this; }

    void definirUsuarioConectado(const QString& login);

    // Shows a new window modally and destroys it when it closes; nullptr opens nothing.
    // Every window of the menu and of the shortcut bar goes through here.
    void abrirModal(std::unique_ptr<QDialog> janela);

    // The windows the menu opens; tests replace entries.
    FabricasJanelas& fabricas() { return m_fabricas; }
    // What ending the program does (leaving the event loop); tests replace it.
    void definirEncerramento(std::function<void()> encerramento);
    // True once the program was told to end (login left, "Sair" confirmed, window closed).
    bool encerrado() const { return m_encerrado; }

public slots:
    void CpiadeSegurana1Click();
    void CadastrodeUsurios1Click();
    void EmpresaseFiliais1Click();
    void Sair1Click();
    void CadastrodeClientes1Click();
    void abelasBsicas1Click();
    void iposdeCarn1Click();
    void ImpressodeCapaAvulsa1Click();
    void EmitirCarns1Click();
    void GerenciarCarns1Click();
    void RelatriodeCobrana1Click();
    void RelatriodeClientes2Click();
    void Calculadora1Click();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void FormShow();
    void montarBarraDeStatus();
    void ligarMenu();
    void encerrar();
    void encerrarSemAparecer();

    std::unique_ptr<Ui::TFrmPrincipal> ui;
    QLabel* m_painel0 = nullptr;
    QLabel* m_painel1 = nullptr;
    MudarComEnter* m_mudarComEnter = nullptr;
    FabricasJanelas m_fabricas;
    std::function<void()> m_encerramento;
    bool m_mostrada = false;
    bool m_encerrado = false;
};
