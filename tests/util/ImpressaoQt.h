#pragma once

#include <QDate>
#include <QString>

#include <ostream>

// Readable GoogleTest failure output for Qt values.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}
inline void PrintTo(const QDate& data, std::ostream* os) {
    *os << data.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}
