#pragma once

// Lets GoogleTest print Qt values in failure messages.

#include <QRectF>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QRectF& r, std::ostream* os) {
    *os << "QRectF(" << r.left() << ", " << r.top() << ", " << r.width() << " x " << r.height()
        << ")";
}
