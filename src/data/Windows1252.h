#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The Windows code page 1252 (Western European), in which the older program kept its text.
// Bytes 0x80-0x9F hold typographic signs (€, “, ”, –, ...); five of them are unassigned and
// read back as the control character of the same number, as Windows does.
QString deWindows1252(QByteArrayView bytes);

// The text in Windows-1252, or nothing when a character has no place in the code page.
std::optional<QByteArray> paraWindows1252(QStringView texto);

// The first character of `texto` that Windows-1252 cannot hold, or an empty text.
QString primeiroCaractereForaDe1252(QStringView texto);
