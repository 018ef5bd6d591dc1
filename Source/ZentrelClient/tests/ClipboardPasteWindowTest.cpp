// Paste in the real program, on an X server, driven as a user drives it with xdotool: three
// boxes copied with Ctrl+C in one chart's window are pasted with Ctrl+V below the top box of
// another chart's window (another program, so the chart travels through the X clipboard); a
// box cut there with Ctrl+X and pasted under another manager with Ctrl+V is one step, which
// Ctrl+Z takes back. The programs' window reports (ZT_WINDOW_REPORT) tell where the boxes are
// and how many each view draws. Runs only on the xcb platform (ctest's
// ZentrelClientPasteWindow runs it under a virtual X server).

#include "ZentrelWindowFixture.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ClipboardPasteWindowTest {

/// A point of the view's area near its lower left corner, below the boxes.
QPoint emptySpace(const QString &text)
{
    const QRect area = viewArea(text);
    if (area.isNull())
        return {};
    return {area.left() + 12, area.top() + area.height() - 12};
}

class ZentrelWindowPaste : public CZentrelWindowFixture
{
protected:
    void TearDown() override
    {
        if (first) {
            first->kill();
            first->waitForFinished(10000);
        }
        CZentrelWindowFixture::TearDown();
    }
    static QString boxesIn(const QString &report, int count)
    {
        return reportWhen(report, [count](const QString &text) {
            return boxCentres(text).size() >= std::size_t(count);
        });
    }
    static QString drawing(const QString &report, int count)
    {
        return reportWhen(report,
                          [count](const QString &text) { return drawnBoxes(text) == count; });
    }
    /// The report once its status says `count` boxes are selected.
    static QString selecting(const QString &report, int count)
    {
        return reportWhen(report,
                          [count](const QString &text) { return selectsBoxes(text, count); });
    }

    std::unique_ptr<QProcess> first; ///< the program of the chart copied from
};

TEST_F(ZentrelWindowPaste, BoxesCopiedInOneChartsWindowArePastedIntoAnotherAndACutMovesThem)
{
    const QString from = file(QStringLiteral("from.ztx"));
    const QString into = file(QStringLiteral("into.ztx"));
    ASSERT_TRUE(writeDesignedChart(from, 6));
    ASSERT_TRUE(writeDesignedChart(into, 5));
    const QString fromReport = file(QStringLiteral("from.txt"));
    const QString intoReport = file(QStringLiteral("into.txt"));

    // Three boxes of the first chart copied with Ctrl+C.
    startFillingScreen(from, fromReport);
    const QString shown = boxesIn(fromReport, 4);
    ASSERT_FALSE(shown.isEmpty()) << reportText(fromReport).toStdString();
    const std::vector<QPoint> centres = boxCentres(shown);
    for (std::size_t at = centres.size() - 3; at < centres.size(); ++at)
        ASSERT_TRUE(clickAt(centres[at], at != centres.size() - 3));
    ASSERT_FALSE(selecting(fromReport, 3).isEmpty()) << reportText(fromReport).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+c")));
    QThread::msleep(1000);

    // The second chart's window, another program: its top box clicked, Ctrl+V.
    first = std::move(program);
    startFillingScreen(into, intoReport);
    const QString target = boxesIn(intoReport, 3);
    ASSERT_FALSE(target.isEmpty()) << reportText(intoReport).toStdString();
    const int boxes = drawnBoxes(target);
    const std::vector<QPoint> intoCentres = boxCentres(target);
    // No window manager hands the keyboard over: the new window takes it as one would.
    const QRegularExpressionMatch window =
        QRegularExpression(QStringLiteral("\nwindow (\\d+)")).match(target);
    ASSERT_TRUE(window.hasMatch()) << target.toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.captured(1)}));
    ASSERT_TRUE(clickAt(intoCentres.front()));
    ASSERT_FALSE(selecting(intoReport, 1).isEmpty()) << reportText(intoReport).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+v")));
    EXPECT_FALSE(drawing(intoReport, boxes + 3).isEmpty())
        << "the three boxes below the top box\n"
        << reportText(intoReport).toStdString() << "\nthe first chart's window:\n"
        << reportText(fromReport).toStdString();

    // A box of that chart cut and pasted under another manager: one step, Ctrl+Z takes it
    // back (the box stays cut).
    const QString settled = settledReport(intoReport);
    const std::vector<QPoint> now = boxCentres(settled);
    ASSERT_GE(now.size(), 3u) << settled.toStdString();
    // A click on empty chart space first: a click on a selected box keeps the selection.
    ASSERT_TRUE(clickAt(emptySpace(settled)));
    ASSERT_FALSE(selecting(intoReport, 0).isEmpty()) << reportText(intoReport).toStdString();
    ASSERT_TRUE(clickAt(now.back()));
    ASSERT_FALSE(selecting(intoReport, 1).isEmpty()) << reportText(intoReport).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+x")));
    ASSERT_FALSE(drawing(intoReport, boxes + 2).isEmpty()) << reportText(intoReport).toStdString();
    const std::vector<QPoint> afterCut = boxCentres(settledReport(intoReport));
    ASSERT_GE(afterCut.size(), 2u);
    ASSERT_TRUE(clickAt(afterCut[1]));
    ASSERT_FALSE(selecting(intoReport, 1).isEmpty()) << reportText(intoReport).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+v")));
    EXPECT_FALSE(drawing(intoReport, boxes + 3).isEmpty()) << reportText(intoReport).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(drawing(intoReport, boxes + 2).isEmpty()) << "the move undone as one step\n"
                                                           << reportText(intoReport).toStdString();
}

} // namespace kvx::test::ClipboardPasteWindowTest
