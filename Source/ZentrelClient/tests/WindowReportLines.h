#pragma once
// What the window tests read of the lines of the program's window report (ZT_WINDOW_REPORT,
// App/WindowReport.h): a line's fields, the window, the selection's status text and the
// first chart's view area, zoom, box count, its boxes and the centres of those in sight, the
// ribbon's buttons, the items of menus shown and the cells of grids and panel lists.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <optional>
#include <utility>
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

/// The place of the ribbon button of `command` (its "ribbonbutton" line); empty when the
/// report shows none (with `enabledOnly`, none enabled).
inline QRect ribbonButton(const QString &report, unsigned command, bool enabledOnly = true)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("ribbonbutton") &&
            words[1].toUInt() == command && (!enabledOnly || words[6] == QLatin1String("1")))
            return QRect(words[2].toInt(), words[3].toInt(), words[4].toInt(), words[5].toInt());
    }
    return {};
}

/// The place of the item of `command` (0 for a sub-menu) in a menu shown (its "menuat" line),
/// reading `text` unless that is empty; empty when the report shows none (with `enabledOnly`,
/// none enabled).
inline QRect menuItem(const QString &report, unsigned command, const QString &text = {},
                      bool enabledOnly = true)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("menuat") &&
            words[5].toUInt() == command && (!enabledOnly || words[6] == QLatin1String("1")) &&
            (text.isEmpty() || words.mid(7).join(QLatin1Char(' ')) == text))
            return rectAt(words, 1);
    }
    return {};
}

/// The places of the boxes the first chart's view draws (its "box 0" lines), by position id.
inline std::map<long, QRect> boxesById(const QString &report)
{
    std::map<long, QRect> boxes;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("box") && words[1] == QLatin1String("0"))
            boxes[words[2].toLong()] = rectAt(words, 3);
    }
    return boxes;
}

/// A cell of a dialog's grid as its "gridcell" line places it.
struct SGridCell
{
    QRect place;
    int check = -1;
    bool current = false;
    QString text;
};

/// The cells of the dialog grid `grid` by (row, column).
inline std::map<std::pair<int, int>, SGridCell> gridCells(const QString &report, const QString &grid)
{
    std::map<std::pair<int, int>, SGridCell> cells;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() < 10 || words[0] != QLatin1String("gridcell") || words[1] != grid)
            continue;
        SGridCell cell;
        cell.place = QRect(words[4].toInt(), words[5].toInt(), words[6].toInt(), words[7].toInt());
        cell.check = words[8].toInt();
        cell.current = words[9] == QLatin1String("1");
        cell.text = words.mid(10).join(QLatin1Char(' '));
        cells[{words[2].toInt(), words[3].toInt()}] = cell;
    }
    return cells;
}

/// A cell of a panel's list as its line (row, column, place, text) gives it.
struct SListCell
{
    long row = -1;
    long column = -1;
    QRect rect;
    QString text;
};

/// The cells of the lines headed `head` ("dircell", "searchcell"), in the report's order.
inline std::vector<SListCell> listCells(const QString &report, const QString &head)
{
    std::vector<SListCell> cells;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == head)
            cells.push_back({words[1].toLong(), words[2].toLong(), rectAt(words, 3),
                             words.mid(7).join(QLatin1Char(' '))});
    }
    return cells;
}

} // namespace kvx::test
