#pragma once
// What the window tests read of the lines of the program's window report (ZT_WINDOW_REPORT,
// App/WindowReport.h): a line's fields, the window, the selection's status text and the
// first chart's view area, zoom, box count and the centres of its boxes in sight.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace kvx::test {

/// The fields after `key` on the report's first line that starts with it and a space.
inline QStringList reportLine(const QString &report, const QString &key)
{
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(' ')))
            return line.mid(key.size() + 1).split(QLatin1Char(' '));
    return {};
}

/// The rectangle of the four fields from `first` on; empty when there are fewer.
inline QRect rectAt(const QStringList &fields, int first)
{
    return fields.size() < first + 4 ? QRect()
                                     : QRect(fields[first].toInt(), fields[first + 1].toInt(),
                                             fields[first + 2].toInt(), fields[first + 3].toInt());
}

/// The main window's id of the report's "window" line; 0 without one.
inline unsigned long windowOf(const QString &report)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("window ")))
            return line.mid(7).toULong();
    }
    return 0;
}

/// The zoom of the report's "tool 0" line; -1 without one.
inline double zoomOf(const QString &text)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\ntool 0 (\\d+) zoom=([0-9.]+)")).match(text);
    return match.hasMatch() ? match.captured(2).toDouble() : -1.0;
}

/// The number of boxes the first chart's view draws (its "boxes 0" line); -1 without one.
inline int drawnBoxes(const QString &text)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\nboxes 0 (\\d+)")).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

/// Whether the status bar's selection text says `count` boxes are selected.
inline bool selectsBoxes(const QString &text, int count)
{
    return QRegularExpression(QStringLiteral("\nstatus 101 %1 of \\d+ boxes").arg(count))
        .match(text)
        .hasMatch();
}

/// The first chart's view area on the screen (its "area 0" line); empty without one.
inline QRect viewArea(const QString &text)
{
    const QRegularExpressionMatch area =
        QRegularExpression(QStringLiteral("\narea 0 (-?\\d+) (-?\\d+) (\\d+) (\\d+)")).match(text);
    if (!area.hasMatch())
        return {};
    return QRect(area.captured(1).toInt(), area.captured(2).toInt(), area.captured(3).toInt(),
                 area.captured(4).toInt());
}

/// The centres of the boxes the report lists that lie in the view's area, in its order.
inline std::vector<QPoint> boxCentres(const QString &text)
{
    std::vector<QPoint> centres;
    const QRect inside = viewArea(text);
    if (inside.isNull())
        return centres;
    QRegularExpressionMatchIterator boxes =
        QRegularExpression(QStringLiteral("\nbox 0 \\d+ (-?\\d+) (-?\\d+) (\\d+) (\\d+) "))
            .globalMatch(text);
    while (boxes.hasNext()) {
        const QRegularExpressionMatch box = boxes.next();
        const QPoint centre(box.captured(1).toInt() + box.captured(3).toInt() / 2,
                            box.captured(2).toInt() + box.captured(4).toInt() / 2);
        if (inside.adjusted(4, 4, -4, -4).contains(centre))
            centres.push_back(centre);
    }
    return centres;
}

/// The centre of the first box the report lists of the first chart; none without one.
inline std::optional<QPoint> firstBoxCentre(const QString &text)
{
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("\nbox 0 \\d+ (-?\\d+) (-?\\d+) (\\d+) (\\d+) "))
            .match(text);
    if (!box.hasMatch())
        return std::nullopt;
    return QPoint(box.captured(1).toInt() + box.captured(3).toInt() / 2,
                  box.captured(2).toInt() + box.captured(4).toInt() / 2);
}

} // namespace kvx::test
