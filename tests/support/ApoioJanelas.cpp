/*
 * Drives windows for the tests. Each helper finds its control by object name through controle,
 * sends real mouse or key events with QTest, and most end with processar so queued work runs
 * before the test checks the result. Grid helpers first map a key to a row through the grid's
 * model, then click at that row's on-screen centre. Typing helpers send text key by key, with the
 * keypad point used for amounts.
 */
#include "ApoioJanelas.h"

// The second call handles work that the first call's events queued in turn.
void processar() {
    QApplication::processEvents();
    QApplication::processEvents();
}

void mostrar(QWidget& janela) {
    janela.show();
    QApplication::setActiveWindow(&janela);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
    processar();
}

bool mostrarAtiva(QWidget& janela) {
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    return QTest::qWaitForWindowActive(&janela);
}

void clicar(const QWidget& janela, const char* botao) {
    auto* b = controle<QAbstractButton>(janela, botao);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << botao << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
    processar();
}

QTabWidget* abas(const QWidget& janela) {
    return controle<QTabWidget>(janela, "PageControl1");
}

void clicarAba(const QWidget& janela, int indice) {
    QTabBar* barra = abas(janela)->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
    processar();
}

int abaAtual(const QWidget& janela) {
    return abas(janela)->currentIndex();
}

TGradeDados* grade(const QWidget& janela, const char* nome) {
    return controle<TGradeDados>(janela, nome);
}

int linhaDaChave(TGradeDados* g, qint64 chave) {
    ModeloGrade* m = g->modelo();
    // Fetches every remaining batch first, so a key beyond the rows loaded so far is still found
    // instead of reported as -1.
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

namespace {

// Scrolls the row of that key into view and gives its centre; a failure when it is not listed.
void pontoDaLinha(TGradeDados* g, qint64 chave, QPoint& ponto) {
    const int linha = linhaDaChave(g, chave);
    ASSERT_GE(linha, 0) << "key " << chave << " is not listed";
    TabelaGrade* t = g->tabela();
    const QModelIndex i = t->model()->index(linha, 0);
    t->scrollTo(i);
    ponto = t->visualRect(i).center();
}

} // namespace

void clicarLinha(TGradeDados* g, qint64 chave) {
    QPoint ponto;
    // An ASSERT inside a helper returns only from that helper, so this check stops the click when
    // the key's row was not found.
    ASSERT_NO_FATAL_FAILURE(pontoDaLinha(g, chave, ponto));
    QTest::mouseClick(g->tabela()->viewport(), Qt::LeftButton, {}, ponto);
}

void duploCliqueNaLinha(TGradeDados* g, qint64 chave) {
    QPoint ponto;
    ASSERT_NO_FATAL_FAILURE(pontoDaLinha(g, chave, ponto));
    QWidget* area = g->tabela()->viewport();
    // Clicks once first, as a real double click begins with one, so the row is current before the
    // double-click event arrives.
    QTest::mouseClick(area, Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(area, Qt::LeftButton, {}, ponto);
    processar();
}

void duploCliqueNaGrade(TGradeDados* g) {
    QTest::mouseDClick(g->tabela()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
}

void teclar(QWidget* campo, const QString& texto) {
    for (const QChar c : texto) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(campo, Qt::Key_Return);
        else if (c.unicode() < 128)
            QTest::keyClick(campo, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void digitar(QWidget* campo, const QString& texto) {
    ASSERT_TRUE(campo);
    campo->setFocus(Qt::MouseFocusReason);
    processar();
    // Ctrl+A then Delete clears whatever the field held, so the typed text replaces it instead of
    // being added to it.
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Delete);
    teclar(campo, texto);
}

void clicarDentro(QWidget* campo) {
    ASSERT_TRUE(campo);
    // Clicks 4 pixels in from the right edge at half height: inside the field and past any short
    // text, where the operator's click would put the caret.
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 4, campo->height() / 2));
    processar();
}

const std::vector<ValorDigitado>& valoresDigitados() {
    static const std::vector<ValorDigitado> valores{
        {"1.000,00", 1000.0}, {"1.000", 1000.0}, {"12.345,6", 12345.6},
        {"1000,00", 1000.0},  {"1.5", 1.5},      {"1,5", 1.5},
    };
    return valores;
}

void digitarValor(QWidget* campo, const QString& texto) {
    clicarDentro(campo);
    for (const QChar c : texto) {
        // KeypadModifier makes the point arrive as the numeric keypad's decimal key;
        // valoresDigitados lists "1.5" typed that way as meaning 1.5.
        if (c == QLatin1Char('.'))
            QTest::keyClick(campo, Qt::Key_Period, Qt::KeypadModifier);
        else
            QTest::keyClick(campo, char(c.unicode()));
    }
}

void sairComTab(QWidget* campo) {
    QTest::keyClick(campo, Qt::Key_Tab);
    processar();
}

void escolher(QComboBox* lista, const QString& texto) {
    ASSERT_TRUE(lista);
    ASSERT_GE(lista->findText(texto), 0) << texto.toStdString() << " is not offered";
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Home);
    // Bounded by count(), so an entry that Down never reaches still ends the loop; the ASSERT_EQ
    // after it then reports the failure.
    for (int i = 0; i < lista->count() && lista->currentText() != texto; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    ASSERT_EQ(lista->currentText(), texto);
}

QString estadoBotoes(const QWidget& janela) {
    QString s;
    // For example, a window with only Novo enabled gives "1000", which is kOcioso.
    for (const char* nome : {"btnNovo", "btnGravar", "btnExcluir", "btnCancelar"})
        s += controle<QWidget>(janela, nome)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}
