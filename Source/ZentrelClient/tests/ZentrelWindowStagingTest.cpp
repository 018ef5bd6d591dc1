// A user's road through the staging area in the program's real window, on an X server, driven
// by xdotool as a user drives it: the panel opened from the View tab reads "Release a box here
// to move to staging."; a box dragged from the chart onto it arrives with its branch and leaves
// the chart, and one Ctrl+Z puts it back; dragged again, a name typed into its entry's first
// cell is the entry's, and its entry dragged onto the top box makes it a box of the chart again;
// with a print system of the test's own, the toolbar's Print sends the entries to the default
// printer, whose file holds the staged person's name. What the window shows is read from its
// report (ZT_WINDOW_REPORT).

#include "FilePrintQueue.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ZentrelWindowStagingTest {

struct SBox
{
    long id = 0;
    QRect rect;
};

std::vector<SBox> boxesOf(const QString &report)
{
    std::vector<SBox> boxes;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("box") && words[1] == QLatin1String("0"))
            boxes.push_back({words[2].toLong(), rectAt(words, 3)});
    }
    return boxes;
}

struct SRow
{
    long id = 0;
    QRect rect;
    QString text;
};

std::vector<SRow> stagingRowsOf(const QString &report)
{
    std::vector<SRow> rows;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 6 && words[0] == QLatin1String("stagingrow"))
            rows.push_back({words[1].toLong(), rectAt(words, 2), words.mid(6).join(QLatin1Char(' '))});
    }
    return rows;
}

bool hasBox(const QString &report, long id)
{
    for (const SBox &box : boxesOf(report))
        if (box.id == id)
            return true;
    return false;
}

class ZentrelWindowStaging : public CZentrelWindowFixture
{
protected:
    /// Presses the left button at `from`, moves in steps to `to` and lets go there.
    static bool dragFromTo(const QPoint &from, const QPoint &to)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}) ||
            !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        QThread::msleep(300);
        xdo({QStringLiteral("mousemove"), QString::number(from.x() + 12), QString::number(from.y())});
        QThread::msleep(500);
        for (int step = 1; step <= 12; ++step) {
            const QPoint at = from + (to - from) * step / 12;
            QThread::msleep(100);
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
                return false;
        }
        QThread::msleep(600);
        const bool done = xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
        QThread::msleep(400);
        return done;
    }
    /// A box of the chart pressed near its corner, off its texts (which selects it), and
    /// dragged onto the panel.
    static bool dragBoxToPanel(const SBox &box, const QRect &panel)
    {
        return dragFromTo(box.rect.topLeft() + QPoint(4, 4), panel.center());
    }
};

TEST_F(ZentrelWindowStaging, ABoxDraggedInArrivesWithItsBranchAndGoesBackByUndoAndByDrag)
{
    const QString chart = file(QStringLiteral("staging.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));

    // Alt, V: the View tab; its Staging Area button docks the panel, empty.
    ASSERT_TRUE(clickViewTabButton(window, report, 33183)) << "the View tab shows no Staging Area button";
    text = reportWithLine(report, QStringLiteral("stagingempty"));
    ASSERT_FALSE(text.isEmpty()) << "the staging area is not shown empty";
    EXPECT_EQ(reportLine(text, QStringLiteral("stagingempty")).join(QLatin1Char(' ')),
              QStringLiteral("Release a box here to move to staging."));
    const QRect panel = rectAt(reportLine(text, QStringLiteral("stagingpanel")), 0);
    const std::vector<SBox> before = boxesOf(text);
    ASSERT_GE(before.size(), 3u);
    const SBox moved = before.back();

    // The last box dragged onto the panel: it leaves the chart and waits there.
    ASSERT_TRUE(dragBoxToPanel(moved, panel));
    text = reportWhen(report, [&](const QString &shown) {
        return !stagingRowsOf(shown).empty() && !hasBox(shown, moved.id);
    });
    ASSERT_FALSE(text.isEmpty()) << "the dragged box did not arrive in the staging area";

    // Ctrl+Z: back in the chart, the staging area empty again.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    text = reportWhen(report, [&](const QString &shown) {
        return hasBox(shown, moved.id) &&
               !reportLine(shown, QStringLiteral("stagingempty")).isEmpty();
    });
    ASSERT_FALSE(text.isEmpty()) << "one Ctrl+Z did not put the box back";

    // Dragged in again, and its entry dragged onto the top box: a box of the chart again.
    ASSERT_TRUE(dragBoxToPanel(boxesOf(text).back(), panel));
    text = reportWhen(report, [&](const QString &shown) { return !stagingRowsOf(shown).empty(); });
    ASSERT_FALSE(text.isEmpty()) << "the box did not arrive the second time";
    const std::size_t inChart = boxesOf(text).size();
    SRow entry = stagingRowsOf(text).front();

    // The entry's first cell: clicked, F2, the name typed over its text and Return.
    ASSERT_TRUE(clickAt(entry.rect.center()));
    QThread::msleep(300);
    ASSERT_TRUE(keysInTurn({QStringLiteral("F2"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("Okonkwo")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [&](const QString &shown) {
        const std::vector<SRow> rows = stagingRowsOf(shown);
        return !rows.empty() && rows.front().id == entry.id &&
               rows.front().text == QLatin1String("Okonkwo");
    });
    ASSERT_FALSE(text.isEmpty()) << "the name typed was not stored: "
                                 << (stagingRowsOf(reportText(report)).empty()
                                         ? std::string("no entry")
                                         : stagingRowsOf(reportText(report)).front().text.toStdString());
    entry = stagingRowsOf(text).front();
    const SBox top = boxesOf(text).front();
    ASSERT_TRUE(dragFromTo(entry.rect.center(), top.rect.topLeft() + QPoint(4, 4)));
    text = reportWhen(report, [&](const QString &shown) {
        return !reportLine(shown, QStringLiteral("stagingempty")).isEmpty() &&
               boxesOf(shown).size() > inChart;
    });
    ASSERT_FALSE(text.isEmpty()) << "the entry dropped on the top box did not become a box: "
                                 << boxesOf(reportText(report)).size() << " boxes, " << inChart
                                 << " before, " << stagingRowsOf(reportText(report)).size()
                                 << " entries left";
}

/// The place of the staging toolbar's button of `command` and whether it is enabled; an
/// empty place when the report shows none.
QRect stagingButton(const QString &report, unsigned command, bool *enabled = nullptr)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("stagingbutton") &&
            words[1].toUInt() == command) {
            if (enabled)
                *enabled = words[6] == QLatin1String("1");
            return rectAt(words, 2);
        }
    }
    return {};
}

TEST_F(ZentrelWindowStaging, PrintOnTheToolbarSendsTheEntriesToTheDefaultPrinter)
{
    CFilePrintQueue queues;
    QString why;
    ASSERT_TRUE(queues.Started(&why)) << why.toStdString();
    cupsServer = queues.Socket();
    const QString chart = file(QStringLiteral("staging-print.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));
    ASSERT_TRUE(clickViewTabButton(window, report, 33183)) << "the View tab shows no Staging Area button";
    text = reportWithLine(report, QStringLiteral("stagingempty"));
    ASSERT_FALSE(text.isEmpty()) << "the staging area is not shown empty";
    bool enabled = true;
    ASSERT_FALSE(stagingButton(text, 13151, &enabled).isEmpty()) << "no Print button";
    EXPECT_FALSE(enabled) << "Print with nothing staged";
    const QRect panel = rectAt(reportLine(text, QStringLiteral("stagingpanel")), 0);
    const SBox moved = boxesOf(text).back();
    ASSERT_TRUE(dragBoxToPanel(moved, panel));
    text = reportWhen(report, [&](const QString &shown) {
        bool on = false;
        return !stagingRowsOf(shown).empty() && !stagingButton(shown, 13151, &on).isEmpty() && on;
    });
    ASSERT_FALSE(text.isEmpty()) << "no entry with Print enabled: " << reportText(report).toStdString();
    const QString name = stagingRowsOf(text).front().text;
    ASSERT_FALSE(name.isEmpty());

    // Print: the print dialog on the default printer, Return prints.
    ASSERT_TRUE(clickAt(stagingButton(text, 13151).center()));
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return !reportLine(shown, QStringLiteral("dialog")).isEmpty();
                 }).isEmpty())
        << "no print dialog: " << reportText(report).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const char *queue = CFilePrintQueue::kDefaultQueue;
    ASSERT_TRUE(queues.WaitForJobsDone(queue, 60000)) << reportText(report).toStdString();
    EXPECT_EQ(queues.JobCount(queue), 1);
    EXPECT_EQ(queues.JobCount(CFilePrintQueue::kOtherQueue), 0);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {queues.OutputFile(queue), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    EXPECT_TRUE(printed.contains(name.simplified())) << name.toStdString() << " not in: "
                                                     << printed.toStdString();
}

} // namespace kvx::test::ZentrelWindowStagingTest
