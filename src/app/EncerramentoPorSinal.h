#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the program cleanly on SIGINT, SIGTERM or SIGHUP (Ctrl+C in the terminal, `timeout`,
// the session closing): every event loop, modal ones included, is left and the program
// returns 128 + the signal's number.
//
// It must be created before the first database connection. The embedded Firebird engine
// takes SIGINT and SIGTERM over when it starts and, on its own, only shuts itself down and
// leaves the process running; it does pass the signal on to a handler that was already in
// place, which is this one.
class EncerramentoPorSinal : public QObject {
    Q_OBJECT
public:
    explicit EncerramentoPorSinal(QObject* parent = nullptr);
    ~EncerramentoPorSinal() override;

    // The signal that ended the event loops, 0 when none did. The program then shuts the
    // database engine down itself before its connection goes (encerrarMotorFirebird).
    static int sinalRecebido();

private:
    void tratarSinal();
    QSocketNotifier* m_aviso = nullptr;
};
