#pragma once

class QWidget;

// The size a window was drawn with is its smallest one, not its only one: with the desktop's
// font (larger than the one the sizes were drawn for) and the texts it shows, the window grows
// to what its layout needs, so no caption or field is cut. A window of fixed size (minimum and
// maximum alike) keeps a fixed size, the larger of the two. Call once the window's contents
// are built.
void crescerComOConteudo(QWidget& janela);

class QAbstractItemView;
class QComboBox;
class QHeaderView;
class QLineEdit;
class QString;

// The text a caption shows: without the "&" that marks its shortcut letter ("&&" is a "&").
QString semAtalho(QString texto);

// Width an edit needs to show `amostra` whole: its frame, margins and the buttons inside it
// (the date's calendar) included, in its own font.
int larguraParaTexto(const QLineEdit& campo, const QString& amostra);
// Width a drop-down list needs to show `amostra` whole beside its arrow.
int larguraParaTexto(const QComboBox& lista, const QString& amostra);
// Width of a grid column that shows its caption (section `secao` of `cabecalho`) whole.
int larguraParaTitulo(const QHeaderView& cabecalho, int secao);
// Width of a grid column whose cells show `texto` whole (0 for no text).
int larguraParaCelula(const QAbstractItemView& grade, const QString& texto);
