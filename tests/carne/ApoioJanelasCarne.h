#pragma once

// Driving the carnê windows in tests as the operator does: clicks on the tool bar, the tab
// headers and list rows, keys typed into fields, leaving a field with Tab. Controls are found
// by their object names.

#include "TGradeDados.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>

// Readable GoogleTest failure output for texts.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

template <class T = QWidget> T* controle(const QWidget& janela, const char* nome) {
    T* c = janela.findChild<T*>(QLatin1String(nome));
    if (!c)
        ADD_FAILURE() << "no control named " << nome;
    return c;
}

// Lets queued work run (the exit handlers run once the focus change is over).
inline void processar() {
    QApplication::processEvents();
    QApplication::processEvents();
}

inline void mostrar(QWidget& janela) {
    janela.show();
    QApplication::setActiveWindow(&janela);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
    processar();
}

inline void clicar(const QWidget& janela, const char* botao) {
    auto* b = controle<QAbstractButton>(janela, botao);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << botao << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
    processar();
}

inline QTabWidget* abas(const QWidget& janela) {
    return controle<QTabWidget>(janela, "PageControl1");
}

inline void clicarAba(const QWidget& janela, int indice) {
    QTabBar* barra = abas(janela)->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
    processar();
}

inline int abaAtual(const QWidget& janela) {
    return abas(janela)->currentIndex();
}

inline TGradeDados* grade(const QWidget& janela, const char* nome = "grdDados") {
    return controle<TGradeDados>(janela, nome);
}

// Grid row showing the query row whose key is `chave`; -1 when it is not listed.
inline int linhaDaChave(TGradeDados* g, qint64 chave) {
    ModeloGrade* m = g->modelo();
    while (m->canFetchMore())
        m->fetchMore();
    for (int linha = 0; linha < m->rowCount(); ++linha)
        if (m->data(m->index(linha, m->colunaChave()), Qt::UserRole).toLongLong() == chave)
            return linha;
    return -1;
}

inline void clicarLinha(TGradeDados* g, qint64 chave) {
    const int linha = linhaDaChave(g, chave);
    ASSERT_GE(linha, 0) << "key " << chave << " is not listed";
    TabelaGrade* t = g->tabela();
    const QModelIndex i = t->model()->index(linha, 0);
    t->scrollTo(i);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(i).center());
}

inline void duploCliqueNaLinha(TGradeDados* g, qint64 chave) {
    const int linha = linhaDaChave(g, chave);
    ASSERT_GE(linha, 0) << "key " << chave << " is not listed";
    TabelaGrade* t = g->tabela();
    const QModelIndex i = t->model()->index(linha, 0);
    t->scrollTo(i);
    const QPoint ponto = t->visualRect(i).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, ponto);
    processar();
}

// Types a text key by key; letters outside ASCII arrive as the text of a key press.
inline void teclar(QWidget* campo, const QString& texto) {
    for (const QChar c : texto) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(campo, Qt::Key_Return);
        else if (c.unicode() < 128)
            QTest::keyClick(campo, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Puts the focus in the field and replaces its text by typing (select all, delete, keys).
inline void digitar(QWidget* campo, const QString& texto) {
    ASSERT_TRUE(campo);
    campo->setFocus(Qt::MouseFocusReason);
    processar();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Delete);
    teclar(campo, texto);
}

// Leaves the focused field with Tab, as the operator does, and lets its exit handler run.
inline void sairComTab(QWidget* campo) {
    QTest::keyClick(campo, Qt::Key_Tab);
    processar();
}

// Enabled state of Novo, Gravar, Excluir, Cancelar, in that order ("1101"...).
inline QString estadoBotoes(const QWidget& janela) {
    QString s;
    for (const char* nome : {"btnNovo", "btnGravar", "btnExcluir", "btnCancelar"})
        s += controle<QWidget>(janela, nome)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}
