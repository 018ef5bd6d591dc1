// Copy Contents in the real program, on an X server, driven as a user drives it with xdotool:
// a box clicked, the ribbon's Home tab, Copy and its menu's Copy Contents chosen by their key
// tips; another box clicked and Ctrl+V pressed; the question whether to replace the values the
// box holds answered with Return (Yes): the box now shows the copied box's person name, and
// Ctrl+Z gives it its own back. A box's person copied with Move Person (Alt+Shift+M, a click,
// Ctrl+C) and pasted with Ctrl+V onto another box after Select (Alt+Shift+S): the same person
// takes that box, and Ctrl+Z gives the box its own person back. The window report
// (ZT_WINDOW_REPORT) tells the boxes' names.
// Runs only on the xcb platform (ctest's ZentrelClientPasteContentsWindow runs it under a
// virtual X server).

#include "ZentrelWindowFixture.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::ZentrelWindowPasteContentsTest {

namespace {

/// The boxes of the first chart the report lists: id to the name shown and the centre.
struct SBox
{
    QString name;
    QPoint centre;
};

std::map<long, SBox> boxesOf(const QString &text)
{
    std::map<long, SBox> boxes;
    QRegularExpressionMatchIterator lines =
        QRegularExpression(QStringLiteral("\nbox 0 (\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+) ([^\n]*)"))
            .globalMatch(text);
    while (lines.hasNext()) {
        const QRegularExpressionMatch line = lines.next();
        boxes[line.captured(1).toLong()] = {
            line.captured(6).trimmed(),
            QPoint(line.captured(2).toInt() + line.captured(4).toInt() / 2,
                   line.captured(3).toInt() + line.captured(5).toInt() / 2)};
    }
    return boxes;
}

QString nameIn(const QString &text, long id)
{
    const std::map<long, SBox> boxes = boxesOf(text);
    const auto found = boxes.find(id);
    return found == boxes.end() ? QString() : found->second.name;
}

} // namespace

class ZentrelWindowPasteContents : public CZentrelWindowFixture
{
protected:
    static QString selecting(const QString &report, int count)
    {
        return reportWhen(report,
                          [count](const QString &text) { return selectsBoxes(text, count); });
    }
};

TEST_F(ZentrelWindowPasteContents, ABoxsContentsCopiedFromTheRibbonArePastedIntoAnotherBox)
{
    const QString chart = file(QStringLiteral("contents.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 5));
    const QString report = file(QStringLiteral("contents.txt"));
    startFillingScreen(chart, report);
    const QString shown = reportWhen(report, [](const QString &text) {
        return boxCentres(text).size() >= 3;
    });
    ASSERT_FALSE(shown.isEmpty()) << reportText(report).toStdString();
    const QString settled = settledReport(report);
    const QRect area = viewArea(settled);
    // Two boxes in sight with different names: the last one copied, the one before pasted into.
    long source = -1, target = -1;
    for (const auto &[id, box] : boxesOf(settled)) {
        if (box.name.isEmpty() || !area.adjusted(4, 4, -4, -4).contains(box.centre))
            continue;
        target = source;
        source = id;
    }
    ASSERT_GE(target, 0) << settled.toStdString();
    const std::map<long, SBox> boxes = boxesOf(settled);
    const QString sourceName = boxes.at(source).name;
    const QString targetName = boxes.at(target).name;
    ASSERT_NE(sourceName, targetName);
    const unsigned long window = windowOf(settled);
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));

    ASSERT_TRUE(clickAt(boxes.at(source).centre));
    ASSERT_FALSE(selecting(report, 1).isEmpty()) << reportText(report).toStdString();
    // Home, the Copy button's menu, Copy Contents.
    ASSERT_TRUE(keysInTurn({QStringLiteral("alt"), QStringLiteral("h"), QStringLiteral("c"),
                            QStringLiteral("m"), QStringLiteral("t")}));
    QThread::msleep(500);

    ASSERT_TRUE(clickAt(boxes.at(target).centre));
    ASSERT_FALSE(reportWhen(report, [target](const QString &text) {
                     return text.contains(QStringLiteral("\nselected 0 %1\n").arg(target));
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+v")));
    QThread::msleep(1000);
    // The question about the values the box holds: Yes, replace them.
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const QString pasted = reportWhen(report, [target, sourceName](const QString &text) {
        return nameIn(text, target) == sourceName;
    });
    EXPECT_FALSE(pasted.isEmpty()) << "the copied box's name in the target\n"
                                   << reportText(report).toStdString();
    EXPECT_EQ(nameIn(settledReport(report), source), sourceName) << "the copied box unchanged";

    // No window manager hands the keys back from the closed question: the window takes them.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    EXPECT_FALSE(reportWhen(report, [target, targetName](const QString &text) {
                     return nameIn(text, target) == targetName;
                 }).isEmpty())
        << "Ctrl+Z gives the box its own values back\n"
        << reportText(report).toStdString();
}

TEST_F(ZentrelWindowPasteContents, APersonCopiedWithMovePersonIsPastedOntoAnotherBox)
{
    const QString chart = file(QStringLiteral("person.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 5));
    const QString report = file(QStringLiteral("person.txt"));
    startFillingScreen(chart, report);
    const QString shown = reportWhen(report, [](const QString &text) {
        return boxCentres(text).size() >= 3;
    });
    ASSERT_FALSE(shown.isEmpty()) << reportText(report).toStdString();
    const QString settled = settledReport(report);
    const QRect area = viewArea(settled);
    long source = -1, target = -1;
    for (const auto &[id, box] : boxesOf(settled)) {
        if (box.name.isEmpty() || !area.adjusted(4, 4, -4, -4).contains(box.centre))
            continue;
        target = source;
        source = id;
    }
    ASSERT_GE(target, 0) << settled.toStdString();
    const std::map<long, SBox> boxes = boxesOf(settled);
    const QString sourceName = boxes.at(source).name;
    const QString targetName = boxes.at(target).name;
    ASSERT_NE(sourceName, targetName);
    const unsigned long window = windowOf(settled);
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));

    // Move Person, the source box clicked, Ctrl+C.
    ASSERT_TRUE(key(QStringLiteral("alt+shift+m")));
    QThread::msleep(500);
    ASSERT_TRUE(clickAt(boxes.at(source).centre));
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("ctrl+c")));
    QThread::msleep(500);
    // Select, the target box clicked, Ctrl+V.
    ASSERT_TRUE(key(QStringLiteral("alt+shift+s")));
    QThread::msleep(500);
    ASSERT_TRUE(clickAt(boxes.at(target).centre));
    ASSERT_FALSE(reportWhen(report, [target](const QString &text) {
                     return text.contains(QStringLiteral("\nselected 0 %1\n").arg(target));
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+v")));
    const QString pasted = reportWhen(report, [target, sourceName](const QString &text) {
        return nameIn(text, target) == sourceName;
    });
    EXPECT_FALSE(pasted.isEmpty()) << "the copied person in the target box\n"
                                   << reportText(report).toStdString();
    EXPECT_EQ(nameIn(settledReport(report), source), sourceName) << "the source keeps its person";

    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(reportWhen(report, [target, targetName](const QString &text) {
                     return nameIn(text, target) == targetName;
                 }).isEmpty())
        << "Ctrl+Z gives the box its own person back\n"
        << reportText(report).toStdString();
}

} // namespace kvx::test::ZentrelWindowPasteContentsTest
