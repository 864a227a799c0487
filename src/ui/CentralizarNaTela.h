#pragma once

class QWidget;

// Moves a top-level window to the centre of the available area of its screen (the windows that
// open centred on the desktop rather than over their parent).
void centralizarNaTela(QWidget& janela);
