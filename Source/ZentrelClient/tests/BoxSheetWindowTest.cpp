// The box sheet in the real program, on an X server, driven with xdotool as a user drives it:
// two boxes of a designed chart selected with a click and a Ctrl+click, Box Properties opened
// from the ribbon's Format tab, the fill picker of the Color and Lines page clicked, a colour of
// its popup clicked and OK clicked: both boxes show the colour, the third keeps its fill and the
// chart is modified; one Ctrl+Z takes it back. The window report (ZT_WINDOW_REPORT) gives the
// places of the boxes, the tab, the button, the sheet's pickers and buttons and the popup's
// cells; the screen is photographed. Runs only on the xcb platform (ctest's
// ZentrelClientBoxSheetWindow runs it under a virtual X server); elsewhere it is skipped.
// The second road, the sheet's scope (ctest's ZentrelClientBoxSheetScopeWindow): one box
// clicked, a colour picked, "Entire chart" clicked under the pages and OK: every box shows the
// colour, also the two beyond the selection; one Ctrl+Z takes it back from all three.
// The third road, the defaults (ctest's ZentrelClientBoxDefaultsWindow): a box clicked, a
// colour picked, "Default for new objects" ticked and OK; the Insert tab's Subordinate and a
// click on another box without subordinates: its new box shows the colour, its manager keeps
// its fill; Ctrl+Z twice takes the new box and then the colour away.

#include "Panovex/Resources/CommandIds.h"
#include "Widgora/Pickers/ColorRef.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace kvx::test::BoxSheetWindowTest {

/// The fill picker of the Color and Lines page, the sheet's OK button.
constexpr int kFillPicker = 4077;
constexpr int kOkButton = 1;
/// The scope panel's "Entire chart" radio and its "Default for new objects" box.
constexpr int kEntireChart = 1254;
constexpr int kDefaultForNew = 1259;

/// The rectangles of the report's first chart's boxes by their position's id.
std::map<long, QRect> shownBoxes(const QString &report)
{
    std::map<long, QRect> boxes;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("box 0 ")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7)
            boxes[words[2].toLong()] = rectAt(words, 3);
    }
    return boxes;
}

/// How many pixels of `rect` on `shot` have `colour` (within a little).
int pixelsOf(const QImage &shot, const QRect &rect, const QColor &colour)
{
    int count = 0;
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel(shot.pixel(x, y));
            if (std::abs(pixel.red() - colour.red()) < 8 &&
                std::abs(pixel.green() - colour.green()) < 8 &&
                std::abs(pixel.blue() - colour.blue()) < 8)
                ++count;
        }
    return count;
}

class ZentrelWindowBoxSheet : public CZentrelWindowFixture
{
protected:
    static bool click(QPoint at, bool control = false)
    {
        QStringList words{QStringLiteral("mousemove"), QString::number(at.x()),
                          QString::number(at.y())};
        if (control)
            words << QStringLiteral("keydown") << QStringLiteral("ctrl");
        words << QStringLiteral("click") << QStringLiteral("1");
        if (control)
            words << QStringLiteral("keyup") << QStringLiteral("ctrl");
        return xdo(words);
    }
    /// The report once it has the line starting `head` (after a line break).
    QString waitFor(const QString &head, int waitMs = 30000)
    {
        return reportWhen(
            reportFile, [&head](const QString &text) { return text.contains(QLatin1Char('\n') + head); },
            waitMs);
    }

    QString reportFile;
};

TEST_F(ZentrelWindowBoxSheet, BoxPropertiesColoursBothSelectedBoxesOnOkAndCtrlZTakesItBack)
{
    const QString chart = file(QStringLiteral("boxsheet.ztx"));
    reportFile = file(QStringLiteral("report.txt"));
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    QThread::msleep(500);
    const std::map<long, QRect> boxes = shownBoxes(settledReport(reportFile));
    ASSERT_EQ(boxes.size(), 3u) << reportText(reportFile).toStdString();
    const auto first = boxes.begin();
    const auto second = std::next(first);
    const QRect third = std::next(second)->second;

    // Two boxes: a click and a Ctrl+click.
    ASSERT_TRUE(click(first->second.center()));
    ASSERT_TRUE(click(second->second.center(), true));
    report = reportWhen(reportFile, [&](const QString &text) {
        return text.contains(QStringLiteral("\nselected 0 %1 %2\n").arg(first->first).arg(second->first)) ||
               text.contains(QStringLiteral("\nselected 0 %2 %1\n").arg(first->first).arg(second->first));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // The Format tab, then Box Properties (enabled with two boxes selected).
    const QRect format = rectAt(reportLine(report, QStringLiteral("ribbontab 2")), 0);
    ASSERT_FALSE(format.isEmpty()) << report.toStdString();
    ASSERT_TRUE(click(format.center()));
    report = waitFor(QStringLiteral("ribbonbutton %1 ").arg(nmCommand::kBoxProperties));
    const QStringList button =
        reportLine(report, QStringLiteral("ribbonbutton %1").arg(nmCommand::kBoxProperties));
    ASSERT_GE(button.size(), 5) << reportText(reportFile).toStdString();
    ASSERT_EQ(button[4], QStringLiteral("1")) << "Box Properties enabled";
    ASSERT_TRUE(click(rectAt(button, 0).center()));

    // The sheet: its fill picker clicked opens the colour popup.
    report = waitFor(QStringLiteral("sheetpicker %1 ").arg(kFillPicker));
    const QStringList picker = reportLine(report, QStringLiteral("sheetpicker %1").arg(kFillPicker));
    ASSERT_GE(picker.size(), 5) << reportText(reportFile).toStdString();
    ASSERT_TRUE(click(rectAt(picker, 0).center()));
    report = waitFor(QStringLiteral("colorcell 39 "));
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    // A strong colour no box has: the first cell whose red, green and blue differ much.
    QRect cell;
    QColor colour;
    for (int i = 0; i < 40 && cell.isEmpty(); ++i) {
        const QStringList words = reportLine(report, QStringLiteral("colorcell %1").arg(i));
        if (words.size() < 5)
            continue;
        const QColor candidate = nmZTUI::Popup::qColorOf(words[4].toUInt());
        if (candidate.saturation() > 200 && candidate.value() > 150) {
            cell = rectAt(words, 0);
            colour = candidate;
        }
    }
    ASSERT_FALSE(cell.isEmpty()) << report.toStdString();
    const QImage before = screen();
    ASSERT_FALSE(before.isNull());
    const int already = pixelsOf(before, first->second, colour);
    ASSERT_TRUE(click(cell.center()));
    QThread::msleep(300);

    // OK: the sheet closes and the chart is modified.
    report = waitFor(QStringLiteral("sheetbutton %1 ").arg(kOkButton));
    const QStringList ok = reportLine(report, QStringLiteral("sheetbutton %1").arg(kOkButton));
    ASSERT_GE(ok.size(), 5) << reportText(reportFile).toStdString();
    ASSERT_TRUE(click(rectAt(ok, 0).center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=1"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();

    // Empty paper clicked: the boxes show their fill without the selection's tint.
    ASSERT_TRUE(click(QPoint(third.center().x(), third.bottom() + 150)));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String("\nselected 0\n"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    QThread::msleep(500);
    const QImage coloured = screen();
    ASSERT_FALSE(coloured.isNull());
    const int area = first->second.width() * first->second.height();
    EXPECT_GT(pixelsOf(coloured, first->second, colour), already + area / 4) << "the first box filled";
    EXPECT_GT(pixelsOf(coloured, second->second, colour), area / 4) << "the second box filled";
    EXPECT_LT(pixelsOf(coloured, third, colour), area / 10) << "the third box keeps its fill";

    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    QThread::msleep(800);
    const QImage undone = screen();
    EXPECT_LT(pixelsOf(undone, first->second, colour), already + area / 10) << "Ctrl+Z took it back";
    EXPECT_LT(pixelsOf(undone, second->second, colour), area / 10) << "Ctrl+Z took it back";
}

/// The scope road runs on the same fixture under a name of its own (its own ctest entry).
class ZentrelWindowBoxSheetScope : public ZentrelWindowBoxSheet
{
};

TEST_F(ZentrelWindowBoxSheetScope, EntireChartColoursTheBoxesBeyondTheSelectionAndCtrlZTakesItBack)
{
    const QString chart = file(QStringLiteral("boxsheetscope.ztx"));
    reportFile = file(QStringLiteral("report.txt"));
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    QThread::msleep(500);
    const std::map<long, QRect> boxes = shownBoxes(settledReport(reportFile));
    ASSERT_EQ(boxes.size(), 3u) << reportText(reportFile).toStdString();
    const auto first = boxes.begin();

    // One box clicked.
    ASSERT_TRUE(click(first->second.center()));
    report = reportWhen(reportFile, [&](const QString &text) {
        return text.contains(QStringLiteral("\nselected 0 %1\n").arg(first->first));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // The Format tab, then Box Properties.
    const QRect format = rectAt(reportLine(report, QStringLiteral("ribbontab 2")), 0);
    ASSERT_FALSE(format.isEmpty()) << report.toStdString();
    ASSERT_TRUE(click(format.center()));
    report = waitFor(QStringLiteral("ribbonbutton %1 ").arg(nmCommand::kBoxProperties));
    const QStringList button =
        reportLine(report, QStringLiteral("ribbonbutton %1").arg(nmCommand::kBoxProperties));
    ASSERT_GE(button.size(), 5) << reportText(reportFile).toStdString();
    ASSERT_EQ(button[4], QStringLiteral("1")) << "Box Properties enabled";
    ASSERT_TRUE(click(rectAt(button, 0).center()));

    // The sheet: its fill picker clicked opens the colour popup; a strong colour no box has.
    report = waitFor(QStringLiteral("sheetpicker %1 ").arg(kFillPicker));
    const QStringList picker = reportLine(report, QStringLiteral("sheetpicker %1").arg(kFillPicker));
    ASSERT_GE(picker.size(), 5) << reportText(reportFile).toStdString();
    // The scope panel shows the selection as the scope.
    const QStringList entire = reportLine(report, QStringLiteral("sheetbutton %1").arg(kEntireChart));
    ASSERT_GE(entire.size(), 7) << report.toStdString();
    EXPECT_EQ(entire[5], QStringLiteral("0")) << "Entire chart not checked at first";
    ASSERT_TRUE(click(rectAt(picker, 0).center()));
    report = waitFor(QStringLiteral("colorcell 39 "));
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    QRect cell;
    QColor colour;
    for (int i = 0; i < 40 && cell.isEmpty(); ++i) {
        const QStringList words = reportLine(report, QStringLiteral("colorcell %1").arg(i));
        if (words.size() < 5)
            continue;
        const QColor candidate = nmZTUI::Popup::qColorOf(words[4].toUInt());
        if (candidate.saturation() > 200 && candidate.value() > 150) {
            cell = rectAt(words, 0);
            colour = candidate;
        }
    }
    ASSERT_FALSE(cell.isEmpty()) << report.toStdString();
    const QImage before = screen();
    ASSERT_FALSE(before.isNull());
    std::vector<int> already;
    for (const auto &[id, rect] : boxes)
        already.push_back(pixelsOf(before, rect, colour));
    ASSERT_TRUE(click(cell.center()));
    QThread::msleep(300);

    // "Entire chart" clicked under the pages, then OK.
    report = waitFor(QStringLiteral("sheetbutton %1 ").arg(kEntireChart));
    ASSERT_TRUE(click(rectAt(reportLine(report, QStringLiteral("sheetbutton %1").arg(kEntireChart)), 0)
                          .center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return reportLine(text, QStringLiteral("sheetbutton %1").arg(kEntireChart)).value(5) ==
               QLatin1String("1");
    });
    ASSERT_FALSE(report.isEmpty()) << "Entire chart checked: " << reportText(reportFile).toStdString();
    const QStringList ok = reportLine(report, QStringLiteral("sheetbutton %1").arg(kOkButton));
    ASSERT_GE(ok.size(), 5) << reportText(reportFile).toStdString();
    ASSERT_TRUE(click(rectAt(ok, 0).center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=1"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();

    // Empty paper clicked: the boxes show their fill without the selection's tint.
    const QRect last = std::prev(boxes.end())->second;
    int lowest = 0;
    for (const auto &[id, rect] : boxes)
        lowest = std::max(lowest, rect.bottom());
    ASSERT_TRUE(click(QPoint(last.center().x(), lowest + 150)));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String("\nselected 0\n"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    QThread::msleep(500);
    const QImage coloured = screen();
    ASSERT_FALSE(coloured.isNull());
    int index = 0;
    for (const auto &[id, rect] : boxes) {
        const int area = rect.width() * rect.height();
        EXPECT_GT(pixelsOf(coloured, rect, colour), already[std::size_t(index)] + area / 4)
            << "box " << index << " filled";
        ++index;
    }

    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    QThread::msleep(800);
    const QImage undone = screen();
    index = 0;
    for (const auto &[id, rect] : boxes) {
        const int area = rect.width() * rect.height();
        EXPECT_LT(pixelsOf(undone, rect, colour), already[std::size_t(index)] + area / 10)
            << "Ctrl+Z took box " << index << " back";
        ++index;
    }
}

/// The defaults road runs on the same fixture under a name of its own (its own ctest entry).
class ZentrelWindowBoxDefaults : public ZentrelWindowBoxSheet
{
};

TEST_F(ZentrelWindowBoxDefaults, DefaultForNewObjectsColoursTheNextNewBoxInOneStepThatCtrlZTakesBack)
{
    const QString chart = file(QStringLiteral("boxdefaults.ztx"));
    reportFile = file(QStringLiteral("report.txt"));
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    QThread::msleep(500);
    const std::map<long, QRect> boxes = shownBoxes(settledReport(reportFile));
    ASSERT_EQ(boxes.size(), 3u) << reportText(reportFile).toStdString();
    // The top box and its two subordinates: the last is formatted, the middle one gets a
    // first subordinate of its own afterwards.
    const auto middle = std::next(boxes.begin());
    const auto last = std::next(middle);

    ASSERT_TRUE(click(last->second.center()));
    report = reportWhen(reportFile, [&](const QString &text) {
        return text.contains(QStringLiteral("\nselected 0 %1\n").arg(last->first));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    const QRect format = rectAt(reportLine(report, QStringLiteral("ribbontab 2")), 0);
    ASSERT_FALSE(format.isEmpty()) << report.toStdString();
    ASSERT_TRUE(click(format.center()));
    report = waitFor(QStringLiteral("ribbonbutton %1 ").arg(nmCommand::kBoxProperties));
    const QStringList button =
        reportLine(report, QStringLiteral("ribbonbutton %1").arg(nmCommand::kBoxProperties));
    ASSERT_GE(button.size(), 5) << reportText(reportFile).toStdString();
    ASSERT_TRUE(click(rectAt(button, 0).center()));

    // A strong colour from the fill picker, then "Default for new objects" ticked and OK.
    report = waitFor(QStringLiteral("sheetpicker %1 ").arg(kFillPicker));
    const QStringList picker = reportLine(report, QStringLiteral("sheetpicker %1").arg(kFillPicker));
    ASSERT_GE(picker.size(), 5) << reportText(reportFile).toStdString();
    ASSERT_TRUE(click(rectAt(picker, 0).center()));
    report = waitFor(QStringLiteral("colorcell 39 "));
    QRect cell;
    QColor colour;
    for (int i = 0; i < 40 && cell.isEmpty(); ++i) {
        const QStringList words = reportLine(report, QStringLiteral("colorcell %1").arg(i));
        if (words.size() < 5)
            continue;
        const QColor candidate = nmZTUI::Popup::qColorOf(words[4].toUInt());
        if (candidate.saturation() > 200 && candidate.value() > 150) {
            cell = rectAt(words, 0);
            colour = candidate;
        }
    }
    ASSERT_FALSE(cell.isEmpty()) << report.toStdString();
    ASSERT_TRUE(click(cell.center()));
    QThread::msleep(300);
    report = waitFor(QStringLiteral("sheetbutton %1 ").arg(kDefaultForNew));
    const QStringList tick = reportLine(report, QStringLiteral("sheetbutton %1").arg(kDefaultForNew));
    ASSERT_GE(tick.size(), 7) << report.toStdString();
    ASSERT_TRUE(click(rectAt(tick, 0).center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return reportLine(text, QStringLiteral("sheetbutton %1").arg(kDefaultForNew)).value(5) ==
               QLatin1String("1");
    });
    ASSERT_FALSE(report.isEmpty()) << "ticked: " << reportText(reportFile).toStdString();
    const QStringList ok = reportLine(report, QStringLiteral("sheetbutton %1").arg(kOkButton));
    ASSERT_GE(ok.size(), 5) << reportText(reportFile).toStdString();
    ASSERT_TRUE(click(rectAt(ok, 0).center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=1"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();

    // The Insert tab by its key tips, its Subordinate button, the middle box clicked: a
    // fourth box.
    ASSERT_TRUE(key(QStringLiteral("alt")));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("i")));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    report = waitFor(QStringLiteral("ribbonbutton %1 ").arg(nmCommand::kAddSubordinate));
    const QStringList subordinate =
        reportLine(report, QStringLiteral("ribbonbutton %1").arg(nmCommand::kAddSubordinate));
    ASSERT_GE(subordinate.size(), 5) << reportText(reportFile).toStdString();
    ASSERT_TRUE(click(rectAt(subordinate, 0).center()));
    QThread::msleep(400);
    ASSERT_TRUE(click(middle->second.center()));
    report = reportWhen(reportFile, [](const QString &text) { return shownBoxes(text).size() == 4; });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    std::map<long, QRect> now = shownBoxes(report);
    QRect added;
    for (const auto &[id, rect] : now)
        if (!boxes.count(id))
            added = rect;
    ASSERT_FALSE(added.isEmpty()) << report.toStdString();

    // The select tool back (Escape), empty paper clicked: the new box shows the default's
    // fill, the middle box its own.
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String("\ntool 0 0 "));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    int lowest = 0;
    for (const auto &[id, rect] : now)
        lowest = std::max(lowest, rect.bottom());
    ASSERT_TRUE(click(QPoint(added.center().x(), lowest + 120)));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String("\nselected 0\n"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    QThread::msleep(500);
    const QImage shot = screen();
    ASSERT_FALSE(shot.isNull());
    const int area = added.width() * added.height();
    EXPECT_GT(pixelsOf(shot, added, colour), area / 4) << "the new box takes the default";
    EXPECT_GT(pixelsOf(shot, now[last->first], colour), area / 4) << "the formatted box";
    EXPECT_LT(pixelsOf(shot, now[middle->first], colour), area / 10) << "the middle box keeps its fill";

    // Ctrl+Z twice: the new box, then the box's fill and the default in one step.
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return shownBoxes(text).size() == 3;
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    QThread::msleep(800);
    const QImage undone = screen();
    EXPECT_LT(pixelsOf(undone, last->second, colour), area / 10) << "one Ctrl+Z took the fill back";
}

} // namespace kvx::test::BoxSheetWindowTest
