#pragma once

#include <QApplication>

// The application object. Every handler already runs protected (executarProtegido); this is
// the last line of defence: an exception that still escapes while Qt delivers an event is
// shown in the application's error box instead of crossing the event loop.
class AplicacaoTolvaro : public QApplication {
    Q_OBJECT
public:
    AplicacaoTolvaro(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};
