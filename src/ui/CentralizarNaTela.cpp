/*
 * Centres the whole frame on its screen's available area; with no screen it stays put.
 */
#include "CentralizarNaTela.h"

#include <QScreen>
#include <QWidget>

void centralizarNaTela(QWidget& janela) {
    const QScreen* tela = janela.screen();
    if (!tela)
        return;
    QRect area = janela.frameGeometry();
    area.moveCenter(tela->availableGeometry().center());
    janela.move(area.topLeft());
}
