/*
 * Lets GoogleTest print Qt values in failure messages: a QString in double quotes, a QDate as
 * day/month/year, and a QRectF as left, top, width x height.
 */
#pragma once

// Readable GoogleTest failure output for Qt values.

#include <QDate>
#include <QRectF>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QDate& data, std::ostream* os) {
    *os << data.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

inline void PrintTo(const QRectF& r, std::ostream* os) {
    *os << "QRectF(" << r.left() << ", " << r.top() << ", " << r.width() << " x " << r.height()
        << ")";
}
