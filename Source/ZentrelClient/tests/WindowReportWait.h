#pragma once
// Waiting for the program's window report (ZT_WINDOW_REPORT, App/WindowReport.h) to say
// something: the process tests read it until it does.

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QThread>

namespace kvx::test {

/// The report once `holds` answers true for it; empty when that does not come within `waitMs`.
template <class Holds> QString waitForWindowReport(const QString &report, Holds holds, int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < waitMs) {
        QFile in(report);
        const QString text =
            in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
        if (!text.isEmpty() && holds(text))
            return text;
        QThread::msleep(50);
    }
    return {};
}

/// The report once it holds `wanted`; empty when it does not within a minute.
inline QString waitForReportHolding(const QString &report, const QString &wanted)
{
    return waitForWindowReport(
        report, [&wanted](const QString &text) { return text.contains(wanted); }, 60000);
}

} // namespace kvx::test
