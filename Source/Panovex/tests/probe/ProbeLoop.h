#pragma once
// The event loop of a probe window run by a window test: it ends when the test closes the
// probe's standard input (or writes nothing more), and after a minute at most, so that a
// test that died leaves no probe behind.

#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <unistd.h>

namespace kvx::probe {

inline int runUntilInputCloses(QApplication &application)
{
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&application] {
        char buffer[64];
        if (read(0, buffer, sizeof buffer) <= 0)
            application.quit();
    });
    QTimer::singleShot(60000, &application, &QCoreApplication::quit);
    return application.exec();
}

} // namespace kvx::probe
