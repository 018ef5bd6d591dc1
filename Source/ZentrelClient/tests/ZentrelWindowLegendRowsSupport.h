#pragma once
// What the rows roads in the real program read from the window's report and how they drive
// the mouse: the rows of the multi-record boxes of document 0 with their places, the boxes'
// ids, the window's tool; a click and a drag in steps as a hand moves (xdotool).

#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <algorithm>
#include <utility>
#include <vector>

namespace kvx::test {

/// The ids of the rows of multi-record box `head` of document 0 from top to bottom, with
/// their places.
inline std::vector<std::pair<QString, QRect>> rowsOf(const QString &report, const QString &head)
{
    std::vector<std::pair<QString, QRect>> rows;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 8 && words[0] == QLatin1String("record") &&
            words[1] == QLatin1String("0") && words[2] == head)
            rows.emplace_back(words[3], rectAt(words, 4));
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto &a, const auto &b) { return a.second.top() < b.second.top(); });
    return rows;
}

/// The first multi-record box of document 0 in the report; empty without one.
inline QString headOf(const QString &report)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 8 && words[0] == QLatin1String("record") &&
            words[1] == QLatin1String("0"))
            return words[2];
    }
    return {};
}

/// The ids of the multi-record boxes of document 0, in the report's order.
inline QStringList headsOf(const QString &report)
{
    QStringList heads;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 8 && words[0] == QLatin1String("record") &&
            words[1] == QLatin1String("0") && !heads.contains(words[2]))
            heads << words[2];
    }
    return heads;
}

/// The tool of document 0's window; -1 without the line.
inline int toolOf(const QString &report)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 3 && words[0] == QLatin1String("tool") && words[1] == QLatin1String("0"))
            return words[2].toInt();
    }
    return -1;
}

/// The window of the roads and their mouse.
class CRowsRoadFixture : public CZentrelWindowFixture
{
protected:
    /// A drag from `from` to `to` in steps, as a hand moves.
    static bool dragAcross(QPoint from, QPoint to)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()),
                  QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        for (int step = 1; step <= 10; ++step) {
            QThread::msleep(80);
            const QPoint at = from + (to - from) * step / 10;
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                      QString::number(at.y())}))
                return false;
        }
        QThread::msleep(300);
        return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
};

} // namespace kvx::test
