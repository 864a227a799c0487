/*
 * Helpers for widget tests: show a window and wait until it is active, and type text into a
 * control one character at a time.
 */
#include "ApoioTestesApp.h"

#include <QTest>

bool mostrarAtiva(QWidget& janela) {
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    return QTest::qWaitForWindowActive(&janela);
}

void digitar(QWidget* controle, const QString& texto) {
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, controle, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
