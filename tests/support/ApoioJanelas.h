#pragma once

// Driving windows in tests the way the operator does: clicks on the tool bar, the tab headers
// and list rows, keys typed into fields, leaving a field with Tab, entries picked in drop-down
// lists with the keyboard. Controls are found by their object names. Every action lets the
// queued work it started run before returning, as the event loop would between two actions of
// the operator (exit handlers run once the focus change is over). A dialog a click opens
// modally is reached with AoAbrirModal.

#include "AoAbrirModal.h"
#include "ImpressaoQt.h"
#include "JanelaPrincipal.h"
#include "TGradeDados.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

template <class T = QWidget> T* controle(const QWidget& janela, const char* nome) {
    T* c = janela.findChild<T*>(QLatin1String(nome));
    if (!c)
        ADD_FAILURE() << "no control named " << nome;
    return c;
}

// Lets queued work run.
void processar();

// Shows the window as the main window would (FormShow runs), makes it the active window and
// waits until it is on screen.
void mostrar(QWidget& janela);
// Shows a top-level window and waits until it is the active window, so key presses reach it as
// they would on a desktop. False when it never became active.
bool mostrarAtiva(QWidget& janela);

// Stands in for the main window while it lives: the connected login and the caption it was
// given.
class JanelaPrincipalDeTeste : public JanelaPrincipal {
public:
    JanelaPrincipalDeTeste() { registrarJanelaPrincipal(this); }
    ~JanelaPrincipalDeTeste() override { registrarJanelaPrincipal(nullptr); }

    QString usuarioConectado() const override { return login; }
    void definirTitulo(const QString& t) override { titulo = t; }
    QWidget* widget() override { return nullptr; }

    QString login = QStringLiteral("ADMIN");
    QString titulo;
};

// A click on the (enabled) button of that name.
void clicar(const QWidget& janela, const char* botao);

QTabWidget* abas(const QWidget& janela);
// A click on a tab header.
void clicarAba(const QWidget& janela, int indice);
int abaAtual(const QWidget& janela);

TGradeDados* grade(const QWidget& janela, const char* nome = "grdDados");
// Grid row showing the query row whose key is `chave`; -1 when it is not listed. Group
// caption rows are passed over.
int linhaDaChave(TGradeDados* g, qint64 chave);
// A click on the row of that key (focuses it).
void clicarLinha(TGradeDados* g, qint64 chave);
// A double click on the row of that key.
void duploCliqueNaLinha(TGradeDados* g, qint64 chave);
// A double click on the empty area of the grid (an empty list).
void duploCliqueNaGrade(TGradeDados* g);

// Types a text key by key; "\n" is the Enter key, and letters outside ASCII ("ã", "ç") arrive
// as the text of a key press, as a keyboard with dead keys delivers them.
void teclar(QWidget* campo, const QString& texto);
// Puts the focus in the field and replaces its text by typing (select all, delete, keys).
void digitar(QWidget* campo, const QString& texto);
// Enters the field with a click at its right end, as the operator does with the mouse.
void clicarDentro(QWidget* campo);

// What a Brazilian operator types into an amount field, and what it means: thousands points,
// the decimal comma, and the numeric keypad's point where a comma is expected.
struct ValorDigitado {
    const char* texto; // "." is typed with the keypad's decimal key
    double valor;
};
const std::vector<ValorDigitado>& valoresDigitados();
// Clicks into an amount field (whatever it shows, "0,00" say) and types `texto` over it, as in
// valoresDigitados(); the field is not left.
void digitarValor(QWidget* campo, const QString& texto);

// Leaves the focused field with Tab and lets its exit handler run.
void sairComTab(QWidget* campo);
// Picks the entry with that text using the keyboard (Home, then Down until it is current).
void escolher(QComboBox* lista, const QString& texto);

// Enabled state of Novo, Gravar, Excluir, Cancelar, in that order ("1101"...).
QString estadoBotoes(const QWidget& janela);
inline const QString kOcioso = QStringLiteral("1000");
inline const QString kEditando = QStringLiteral("0111");
