// The program zentrel in a real window on an X server, photographed from the screen: a chart
// opens, and every box its window shows is drawn with its outline and its name, at the place
// the program's window report gives for it (ZT_WINDOW_REPORT's "area" and "box" lines, in
// screen pixels). Runs only on the xcb platform (ctest's ZentrelClientWindow runs it under a
// virtual X server); elsewhere it is skipped.

#include "Platform/Paths/AppPaths.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtGui/QScreen>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::ZentrelWindowTest {

/// A box as the window report places it.
struct SShownBox
{
    QRect rect;
    QString name;
};

struct SShownChart
{
    QRect view;
    std::vector<SShownBox> boxes;
};

/// The "area" and "box" lines of document 0 of a window report.
SShownChart shownChart(const QString &report)
{
    SShownChart shown;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        // A box line names the box's position before its rectangle.
        const int at = words[0] == QLatin1String("box") ? 3 : 2;
        if (words.size() < at + 4 || words[1] != QLatin1String("0"))
            continue;
        const QRect rect(words[at].toInt(), words[at + 1].toInt(), words[at + 2].toInt(),
                         words[at + 3].toInt());
        if (words[0] == QLatin1String("area"))
            shown.view = rect;
        else if (words[0] == QLatin1String("box"))
            shown.boxes.push_back({rect, words.mid(at + 4).join(QLatin1Char(' '))});
    }
    return shown;
}

/// Ink: a pixel well darker than the white page, the light fills of boxes and their shadows
/// (an outline smoothed over two pixels leaves each of them about 150).
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 170;
}

/// The share of the pixels of `rect` (clipped to the picture) that are ink.
double inkShare(const QImage &shot, QRect rect)
{
    rect &= shot.rect();
    long ink = 0, all = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x, ++all)
            ink += isInk(shot.pixel(x, y)) ? 1 : 0;
    return all ? double(ink) / double(all) : 0.0;
}

/// The share of the places along each side of `box` (its corners left out) where a band across
/// the edge holds ink (from two pixels outside to six inside: the box's place takes in its
/// shadow), the least of the four sides.
double outlineShare(const QImage &shot, const QRect &box)
{
    const int corner = 14;
    double least = 1.0;
    // `inward` is +1 for the top and left sides, -1 for the bottom and right ones.
    const auto along = [&](bool horizontal, int fixed, int inward) {
        const int from = (horizontal ? box.left() : box.top()) + corner;
        const int to = (horizontal ? box.right() : box.bottom()) - corner;
        int marked = 0, all = 0;
        for (int at = from; at <= to; ++at, ++all) {
            bool ink = false;
            for (int across = -2; across <= 6 && !ink; ++across) {
                const int line = fixed + inward * across;
                const QPoint point = horizontal ? QPoint(at, line) : QPoint(line, at);
                ink = shot.rect().contains(point) && isInk(shot.pixel(point));
            }
            marked += ink ? 1 : 0;
        }
        least = std::min(least, all ? double(marked) / double(all) : 0.0);
    };
    along(true, box.top(), 1);
    along(true, box.bottom(), -1);
    along(false, box.left(), 1);
    along(false, box.right(), -1);
    return least;
}

/// The pixels of `rect` (clipped to the picture) that are ink.
int inkCount(const QImage &shot, QRect rect)
{
    rect &= shot.rect();
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += isInk(shot.pixel(x, y)) ? 1 : 0;
    return ink;
}

/// What the photograph misses of the boxes the window shows wholly (counted in `checked`):
/// an outline all round, the name in the box's upper third (its first line of text, inside the
/// frame), bare page beside it (the box stands where the report says).
std::vector<std::string> problemsOf(const QImage &shot, const SShownChart &shown, int &checked)
{
    std::vector<std::string> problems;
    checked = 0;
    for (const SShownBox &box : shown.boxes) {
        if (!shown.view.contains(box.rect.adjusted(-10, -4, 10, 4)))
            continue;
        ++checked;
        const std::string name = box.name.toStdString();
        if (const double share = outlineShare(shot, box.rect); share <= 0.9)
            problems.push_back(name + ": outline on " + std::to_string(share) + " of a side");
        const QRect nameBand(box.rect.left() + 6, box.rect.top() + 4, box.rect.width() - 12,
                             box.rect.height() / 3 - 2);
        if (const int ink = inkCount(shot, nameBand); ink < 40)
            problems.push_back(name + ": " + std::to_string(ink) + " pixels of ink in its name");
        const QRect beside(box.rect.left() - 9, box.rect.top() + box.rect.height() / 4, 4,
                           box.rect.height() / 2);
        if (inkShare(shot, beside) >= 0.05)
            problems.push_back(name + ": ink beside the box");
    }
    return problems;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += line + "\n";
    return out;
}

class ZentrelWindow : public CZentrelWindowFixture
{};

TEST_F(ZentrelWindow, EveryBoxTheWindowShowsHasItsOutlineAndItsName)
{
    const QString generated = file(QStringLiteral("generated.ztx"));
    ASSERT_TRUE(writeDesignedChart(generated, 3));
    // The shipped sample, copied: other test programs open the shipped file at the same time,
    // and an open chart is locked to the program that has it.
    const QString team = file(QStringLiteral("Team.ztx"));
    ASSERT_TRUE(QFile::copy(zt::platform::dataFolder() + QStringLiteral("samples/Team.ztx"), team));
    const struct
    {
        QString chart;
        int boxes;      ///< in the chart
        int leastShown; ///< wholly in the window, at least
    } charts[] = {
        {generated, 3, 3},
        {team, 15, 3},
    };
    for (const auto &row : charts) {
        SCOPED_TRACE(row.chart.toStdString());
        const QString report = file(QStringLiteral("report-%1.txt").arg(row.boxes));
        // The window opens as large as the screen, as the program's maximised window stands
        // (no window manager maximises it here; the ribbon and the bars take their room).
        const QSize screenSize = QGuiApplication::primaryScreen()->size();
        start(row.chart, report,
              {QStringLiteral("-geometry"),
               QStringLiteral("%1x%2+0+0").arg(screenSize.width()).arg(screenSize.height())});
        const QString text = settledReport(report);
        ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
        const SShownChart shown = shownChart(text);
        ASSERT_FALSE(shown.view.isEmpty()) << text.toStdString();
        ASSERT_EQ(int(shown.boxes.size()), row.boxes) << text.toStdString();
        // A window under load paints a while after its report: the screen is photographed
        // again until it shows every box, for up to fifteen seconds.
        std::vector<std::string> problems;
        int checked = 0;
        QElapsedTimer clock;
        clock.start();
        do {
            const QImage shot = screen();
            ASSERT_FALSE(shot.isNull()) << "import could not photograph the screen";
            problems = problemsOf(shot, shown, checked);
            if (!problems.empty())
                QThread::msleep(500);
        } while (!problems.empty() && clock.elapsed() < 15000);
        EXPECT_TRUE(problems.empty()) << joined(problems);
        EXPECT_EQ(settledReport(report), text) << "the window moved while it was photographed";
        EXPECT_GE(checked, row.leastShown) << text.toStdString();
        program->kill();
        program->waitForFinished(10000);
        program.reset();
    }
}

TEST_F(ZentrelWindow, AWindowMadeLargerAfterItsChartShowedShowsTheChartOverItsNewSize)
{
    // The shipped sample, copied (an open chart is locked to the program that has it), opened
    // in the program's own first size, then the window made as large as the screen, as a
    // window manager does when the user drags its corner.
    const QString team = file(QStringLiteral("Team.ztx"));
    ASSERT_TRUE(QFile::copy(zt::platform::dataFolder() + QStringLiteral("samples/Team.ztx"), team));
    const QString reportFile = file(QStringLiteral("report-enlarged.txt"));
    start(team, reportFile);
    QString first;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(reportFile, first, window));
    const SShownChart before = shownChart(first);
    ASSERT_FALSE(before.view.isEmpty()) << first.toStdString();
    ASSERT_TRUE(fillScreen(window));
    // The report of the larger window, once it has settled.
    QString text;
    SShownChart shown;
    QElapsedTimer clock;
    clock.start();
    do {
        QThread::msleep(300);
        text = settledReport(reportFile);
        shown = shownChart(text);
    } while (shown.view.size() == before.view.size() && clock.elapsed() < 30000);
    ASSERT_GT(shown.view.width(), before.view.width() + 100) << text.toStdString();
    ASSERT_GT(shown.view.height(), before.view.height() + 100) << text.toStdString();
    // Boxes now in the window beyond where its view reached before.
    int beyond = 0;
    for (const SShownBox &box : shown.boxes)
        if (shown.view.contains(box.rect.adjusted(-10, -4, 10, 4)) &&
            (box.rect.right() > before.view.right() || box.rect.bottom() > before.view.bottom()))
            ++beyond;
    EXPECT_GE(beyond, 2) << text.toStdString();
    std::vector<std::string> problems;
    int checked = 0;
    clock.restart();
    do {
        const QImage shot = screen();
        ASSERT_FALSE(shot.isNull()) << "import could not photograph the screen";
        problems = problemsOf(shot, shown, checked);
        if (!problems.empty())
            QThread::msleep(500);
    } while (!problems.empty() && clock.elapsed() < 15000);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_GE(checked, beyond) << text.toStdString();
}

} // namespace kvx::test::ZentrelWindowTest
