#pragma once

#include <QColor>

// The focused editable control of every window is painted light green. Installed once for
// the whole application (every data-entry widget of src/ui installs it when it is created;
// calling it again does nothing). It paints line edits, multi-line edits, spin boxes and
// drop-down lists that can take input; a control with the dynamic property "semRealce" set
// to true is left alone.
void instalarRealceFoco();

inline QColor corRealceFoco() {
    return QColor(210, 230, 210);
}
