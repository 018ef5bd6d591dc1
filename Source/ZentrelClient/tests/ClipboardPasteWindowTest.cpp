// Paste in the real program, on an X server, driven as a user drives it with xdotool: three
// boxes copied with Ctrl+C in one chart's window are pasted with Ctrl+V below the top box of
// another chart's window (another program, so the chart travels through the X clipboard); a
// box cut there with Ctrl+X and pasted under another manager with Ctrl+V is one step, which
// Ctrl+Z takes back. The programs' window reports (ZT_WINDOW_REPORT) tell where the boxes are
// and how many each view draws. Runs only on the xcb platform (ctest's
// ZentrelClientPasteWindow runs it under a virtual X server).

#include "ZentrelWindowFixture.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ClipboardPasteWindowTest {

int drawnBoxes(const QString &text)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\nboxes 0 (\\d+)")).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

/// The centres of the boxes the report lists that lie in the view's area, in its order.
std::vector<QPoint> boxCentres(const QString &text)
{
    std::vector<QPoint> centres;
    const QRegularExpressionMatch area =
        QRegularExpression(QStringLiteral("\narea 0 (-?\\d+) (-?\\d+) (\\d+) (\\d+)")).match(text);
    if (!area.hasMatch())
        return centres;
    const QRect inside(area.captured(1).toInt(), area.captured(2).toInt(),
                       area.captured(3).toInt(), area.captured(4).toInt());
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

/// A point of the view's area near its lower left corner, below the boxes.
QPoint emptySpace(const QString &text)
{
    const QRegularExpressionMatch area =
        QRegularExpression(QStringLiteral("\narea 0 (-?\\d+) (-?\\d+) (\\d+) (\\d+)")).match(text);
    if (!area.hasMatch())
        return {};
    return {area.captured(1).toInt() + 12,
            area.captured(2).toInt() + area.captured(4).toInt() - 12};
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
    /// A program on `chart` in a window as large as the screen, writing `report`.
    void startOn(const QString &chart, const QString &report)
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        start(chart, report,
              {QStringLiteral("-geometry"),
               QStringLiteral("%1x%2+0+0").arg(screen.width()).arg(screen.height())});
    }
    static bool clickAt(const QPoint &at, bool withShift = false)
    {
        QStringList click{QStringLiteral("mousemove"), QString::number(at.x()),
                          QString::number(at.y())};
        if (withShift)
            click << QStringLiteral("keydown") << QStringLiteral("shift");
        click << QStringLiteral("click") << QStringLiteral("1");
        if (withShift)
            click << QStringLiteral("keyup") << QStringLiteral("shift");
        const bool done = xdo(click);
        QThread::msleep(400);
        return done;
    }
    static bool key(const char *keys)
    {
        return xdo({QStringLiteral("key"), QString::fromLatin1(keys)});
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
        const QRegularExpression status(
            QStringLiteral("\nstatus 101 %1 of \\d+ boxes").arg(count));
        return reportWhen(report,
                          [&status](const QString &text) { return status.match(text).hasMatch(); });
    }
    static QString text(const QString &report)
    {
        QFile in(report);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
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
    startOn(from, fromReport);
    const QString shown = boxesIn(fromReport, 4);
    ASSERT_FALSE(shown.isEmpty()) << text(fromReport).toStdString();
    const std::vector<QPoint> centres = boxCentres(shown);
    for (std::size_t at = centres.size() - 3; at < centres.size(); ++at)
        ASSERT_TRUE(clickAt(centres[at], at != centres.size() - 3));
    ASSERT_FALSE(selecting(fromReport, 3).isEmpty()) << text(fromReport).toStdString();
    ASSERT_TRUE(key("ctrl+c"));
    QThread::msleep(1000);

    // The second chart's window, another program: its top box clicked, Ctrl+V.
    first = std::move(program);
    startOn(into, intoReport);
    const QString target = boxesIn(intoReport, 3);
    ASSERT_FALSE(target.isEmpty()) << text(intoReport).toStdString();
    const int boxes = drawnBoxes(target);
    const std::vector<QPoint> intoCentres = boxCentres(target);
    // No window manager hands the keyboard over: the new window takes it as one would.
    const QRegularExpressionMatch window =
        QRegularExpression(QStringLiteral("\nwindow (\\d+)")).match(target);
    ASSERT_TRUE(window.hasMatch()) << target.toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.captured(1)}));
    ASSERT_TRUE(clickAt(intoCentres.front()));
    ASSERT_FALSE(selecting(intoReport, 1).isEmpty()) << text(intoReport).toStdString();
    ASSERT_TRUE(key("ctrl+v"));
    EXPECT_FALSE(drawing(intoReport, boxes + 3).isEmpty())
        << "the three boxes below the top box\n"
        << text(intoReport).toStdString() << "\nthe first chart's window:\n"
        << text(fromReport).toStdString();

    // A box of that chart cut and pasted under another manager: one step, Ctrl+Z takes it
    // back (the box stays cut).
    const QString settled = settledReport(intoReport);
    const std::vector<QPoint> now = boxCentres(settled);
    ASSERT_GE(now.size(), 3u) << settled.toStdString();
    // A click on empty chart space first: a click on a selected box keeps the selection.
    ASSERT_TRUE(clickAt(emptySpace(settled)));
    ASSERT_FALSE(selecting(intoReport, 0).isEmpty()) << text(intoReport).toStdString();
    ASSERT_TRUE(clickAt(now.back()));
    ASSERT_FALSE(selecting(intoReport, 1).isEmpty()) << text(intoReport).toStdString();
    ASSERT_TRUE(key("ctrl+x"));
    ASSERT_FALSE(drawing(intoReport, boxes + 2).isEmpty()) << text(intoReport).toStdString();
    const std::vector<QPoint> afterCut = boxCentres(settledReport(intoReport));
    ASSERT_GE(afterCut.size(), 2u);
    ASSERT_TRUE(clickAt(afterCut[1]));
    ASSERT_FALSE(selecting(intoReport, 1).isEmpty()) << text(intoReport).toStdString();
    ASSERT_TRUE(key("ctrl+v"));
    EXPECT_FALSE(drawing(intoReport, boxes + 3).isEmpty()) << text(intoReport).toStdString();
    ASSERT_TRUE(key("ctrl+z"));
    EXPECT_FALSE(drawing(intoReport, boxes + 2).isEmpty())
        << "the move undone as one step\n"
        << text(intoReport).toStdString();
}

} // namespace kvx::test::ClipboardPasteWindowTest
