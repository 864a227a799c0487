#pragma once

#include <QString>
#include <functional>

class QWidget;

// Runs `trabalho` (seconds of work that touches no widget, such as creating a database) on a
// thread of its own while a busy indicator with `texto` is up over `pai` and the windows keep
// being painted. Returns when the work is over; an exception it raised is raised here again.
void executarComIndicador(QWidget* pai, const QString& texto,
                          const std::function<void()>& trabalho);
