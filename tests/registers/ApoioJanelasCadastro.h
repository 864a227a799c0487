#pragma once

// Driving register windows in tests the way the operator does: clicks on the tool bar and
// the tab headers, double clicks on list rows, keys typed into the fields, entries picked in
// drop-down lists with the keyboard. Controls are found by their object names.

#include "JanelaPrincipal.h"
#include "TGradeDados.h"

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

// Stands in for the main window: the connected login and the caption it was given.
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

template <class T = QWidget> T* controle(const QWidget& janela, const char* nome) {
    T* c = janela.findChild<T*>(QLatin1String(nome));
    if (!c)
        ADD_FAILURE() << "no control named " << nome;
    return c;
}

// Shows the window as the main window would (FormShow runs) and waits until it is on screen.
inline void mostrar(QWidget& janela) {
    janela.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QApplication::processEvents();
}

inline void clicar(const QWidget& janela, const char* botao) {
    auto* b = controle<QAbstractButton>(janela, botao);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << botao << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

inline QTabWidget* abas(const QWidget& janela) {
    return controle<QTabWidget>(janela, "PageControl1");
}

// A click on a tab header.
inline void clicarAba(const QWidget& janela, int indice) {
    QTabBar* barra = abas(janela)->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
}

inline int abaAtual(const QWidget& janela) {
    return abas(janela)->currentIndex();
}

inline TGradeDados* grade(const QWidget& janela) {
    return controle<TGradeDados>(janela, "grdDados");
}

// Grid row showing the query row whose key is `chave`; -1 when it is not listed.
inline int linhaDaChave(TGradeDados* g, qint64 chave) {
    ModeloGrade* m = g->modelo();
    while (m->canFetchMore())
        m->fetchMore();
    for (int linha = 0; linha < m->rowCount(); ++linha) {
        if (m->ehGrupo(linha))
            continue;
        if (m->data(m->index(linha, m->colunaChave()), Qt::UserRole).toLongLong() == chave)
            return linha;
    }
    return -1;
}

// A click on the row of that key (focuses it).
inline void clicarLinha(TGradeDados* g, qint64 chave) {
    const int linha = linhaDaChave(g, chave);
    ASSERT_GE(linha, 0) << "key " << chave << " is not listed";
    TabelaGrade* t = g->tabela();
    const QModelIndex i = t->model()->index(linha, 0);
    t->scrollTo(i);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(i).center());
}

// A double click on the row of that key.
inline void duploCliqueNaLinha(TGradeDados* g, qint64 chave) {
    const int linha = linhaDaChave(g, chave);
    ASSERT_GE(linha, 0) << "key " << chave << " is not listed";
    TabelaGrade* t = g->tabela();
    const QModelIndex i = t->model()->index(linha, 0);
    t->scrollTo(i);
    const QPoint ponto = t->visualRect(i).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, ponto);
}

// A double click on the empty area of the grid (an empty list).
inline void duploCliqueNaGrade(TGradeDados* g) {
    QTest::mouseDClick(g->tabela()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
}

// Types a text key by key; letters outside ASCII ("ã", "ç") arrive as the text of a key
// press, as a keyboard with dead keys delivers them.
inline void teclar(QWidget* campo, const QString& texto) {
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(campo, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces a field's text by typing: select all, then the keys.
inline void digitar(QWidget* campo, const QString& texto) {
    ASSERT_TRUE(campo);
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Delete);
    teclar(campo, texto);
}

// Picks the entry with that text using the keyboard (Home, then Down until it is current).
inline void escolher(QComboBox* lista, const QString& texto) {
    ASSERT_TRUE(lista);
    ASSERT_GE(lista->findText(texto), 0) << texto.toStdString() << " is not offered";
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Home);
    for (int i = 0; i < lista->count() && lista->currentText() != texto; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    ASSERT_EQ(lista->currentText(), texto);
}

// Enabled state of Novo, Gravar, Excluir, Cancelar, in that order ("1101"...).
inline QString estadoBotoes(const QWidget& janela) {
    QString s;
    for (const char* nome : {"btnNovo", "btnGravar", "btnExcluir", "btnCancelar"})
        s += controle<QWidget>(janela, nome)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

inline const QString kOcioso = QStringLiteral("1000");
inline const QString kEditando = QStringLiteral("0111");
