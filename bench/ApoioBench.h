#pragma once

// What every benchmark of this folder needs around its measurements: the environment the
// program runs in, and the process's memory figures (Linux).

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QtGlobal>

#include <sys/resource.h>

// Benchmarks run without a display unless the caller chose a platform. Call before the
// application object is built.
inline void semTelaPorPadrao() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// As the program runs: no display by default, and Brazilian number and date formats (the
// lists and exports format their values with the default locale).
inline void ambienteDoPrograma() {
    semTelaPorPadrao();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// Peak resident memory of the process so far, in KiB.
inline long picoMemoriaKb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss; // kilobytes on Linux
}

inline double picoMemoriaMiB() {
    return picoMemoriaKb() / 1024.0;
}

// Resident memory right now, in KiB; -1 where /proc does not tell.
inline long memoriaAtualKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : status.readAll().split('\n')) {
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
