#pragma once

#include "Report.h"

#include <QByteArray>
#include <QString>

class QWidget;

// The cover picture: the file capa.jpg in the folder of the settings file `arquivoConfig` when it
// exists and is readable, otherwise the artwork shipped with the program (an SVG resource).
QByteArray imagemCapa(const QString& arquivoConfig);

// The cover sheet layout: one A4 page whose page header band holds four copies of the picture,
// one under the other, stretched to their boxes.
tolvaro::print::Report CapaBrenhal(const QByteArray& imagem);

// Prints CapaBrenhal (picture chosen by imagemCapa for Config.ini) to the screen preview and
// returns when the preview closes. Reads and writes nothing in the database.
void ImprimirCapaBrenhal(QWidget* parent);
