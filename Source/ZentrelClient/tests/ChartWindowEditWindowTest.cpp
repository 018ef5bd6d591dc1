// The user's road through the chart window's zoom box, Select command, a position added by its
// key and Undo and Redo, in the real program on a virtual X server driven with xdotool: 150
// typed into the View tab's zoom box shows the chart at 150 %; Home, Select, All selects every
// box of the chart; with a box clicked, Ctrl+Alt+B adds a subordinate, Ctrl+Z takes it back and
// Ctrl+Y brings it again. The program's window report (ZT_WINDOW_REPORT) tells the zoom, the
// boxes and the status text. Runs only on the xcb platform; elsewhere it is skipped.

#include "ZentrelWindowFixture.h"

#include <QtCore/QRegularExpression>

#include <cstdio>

namespace kvx::test::ChartWindowEditWindowTest {
namespace {

QStringList reportLine(const QString &report, const QString &key)
{
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(' ')))
            return line.mid(key.size() + 1).split(QLatin1Char(' '));
    return {};
}

unsigned long windowIn(const QString &report)
{
    const QStringList window = reportLine(report, QStringLiteral("window"));
    return window.isEmpty() ? 0 : window.front().toULong();
}

double zoomOf(const QString &text)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\ntool 0 (\\d+) zoom=([0-9.]+)")).match(text);
    return match.hasMatch() ? match.captured(2).toDouble() : -1.0;
}

int boxCountOf(const QString &text)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\nboxes 0 (\\d+)")).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

class ZentrelWindowChartEdit : public CZentrelWindowFixture
{
protected:
    QString Report() const
    {
        QFile in(report);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }
    bool Press(const QStringList &keys)
    {
        if (!xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                  QString::number(window)}))
            return false;
        for (const QString &key : keys) {
            if (!xdo({QStringLiteral("key"), key}))
                return false;
            QThread::msleep(300);
        }
        return true;
    }
    bool Type(const QString &text)
    {
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text});
    }

    QString report;
    unsigned long window = 0;
};

TEST_F(ZentrelWindowChartEdit, ZoomBoxSelectAllAndAPositionUndoneAndRedoneByTheirKeys)
{
    const QString chart = file(QStringLiteral("chart.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    report = file(QStringLiteral("report.txt"));
    start(chart, report);
    QString shown = settledReport(report);
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    window = windowIn(shown);
    ASSERT_NE(window, 0u) << shown.toStdString();
    const int boxes = boxCountOf(shown);
    ASSERT_GT(boxes, 1) << shown.toStdString();

    // The View tab (its key tip), then a click into its zoom box; 150 typed and Return.
    ASSERT_TRUE(Press({QStringLiteral("alt"), QStringLiteral("v"), QStringLiteral("Escape")}));
    QString onView;
    const QString viewTab = reportWhen(report, [&onView](const QString &text) {
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("ribbonfield ")) &&
                line.endsWith(QLatin1String(" Zoom")))
                onView = line;
        return !onView.isEmpty();
    });
    ASSERT_FALSE(viewTab.isEmpty()) << Report().toStdString();
    const QStringList field = onView.split(QLatin1Char(' '));
    ASSERT_GE(field.size(), 7) << onView.toStdString();
    EXPECT_EQ(field[5], QStringLiteral("1")) << "the zoom box takes input";
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"),
                     QString::number(field[1].toInt() + field[3].toInt() / 3),
                     QString::number(field[2].toInt() + field[4].toInt() / 2),
                     QStringLiteral("click"), QStringLiteral("1")}));
    QThread::msleep(300);
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(Type(QStringLiteral("150")));
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("Return")}));
    const QString zoomed = reportWhen(
        report, [](const QString &text) { return std::abs(zoomOf(text) - 1.5) < 1e-3; });
    ASSERT_FALSE(zoomed.isEmpty()) << "zoom " << zoomOf(Report()) << "\n"
                                   << Report().toStdString();
    const QStringList tool = reportLine(zoomed, QStringLiteral("tool"));
    std::printf("after 150 in the zoom box: tool %s\n",
                qPrintable(tool.join(QLatin1Char(' '))));

    // Home, Select, All: every box of the chart selected (the select tool's status text).
    ASSERT_TRUE(Press({QStringLiteral("Escape"), QStringLiteral("alt"), QStringLiteral("h"),
                       QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("a")}));
    const QRegularExpression all(QStringLiteral("\nstatus 101 (\\d+) of (\\d+) boxes"));
    const QString selected = reportWhen(report, [&all](const QString &text) {
        const QRegularExpressionMatch match = all.match(text);
        return match.hasMatch() && match.captured(1) == match.captured(2) &&
               match.captured(1).toInt() > 1;
    });
    EXPECT_FALSE(selected.isEmpty()) << Report().toStdString();
    if (!selected.isEmpty())
        std::printf("after Select, All: %s\n",
                    qPrintable(all.match(selected).captured(0).trimmed()));

    // Fit the chart again, click a box, add a subordinate by its key, undo and redo it.
    ASSERT_TRUE(Press({QStringLiteral("Escape"), QStringLiteral("alt"), QStringLiteral("v"),
                       QStringLiteral("z"), QStringLiteral("f")}));
    QThread::msleep(800);
    const QString fitted = Report();
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("\nbox 0 \\d+ (-?\\d+) (-?\\d+) (\\d+) (\\d+) ")).match(fitted);
    ASSERT_TRUE(box.hasMatch()) << fitted.toStdString();
    // A click beside the boxes lets the selection go first.
    const QRegularExpressionMatch area =
        QRegularExpression(QStringLiteral("\narea 0 (-?\\d+) (-?\\d+) (\\d+) (\\d+)")).match(fitted);
    ASSERT_TRUE(area.hasMatch()) << fitted.toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"),
                     QString::number(area.captured(1).toInt() + area.captured(3).toInt() - 8),
                     QString::number(area.captured(2).toInt() + area.captured(4).toInt() - 8),
                     QStringLiteral("click"), QStringLiteral("1")}));
    QThread::msleep(400);
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"),
                     QString::number(box.captured(1).toInt() + box.captured(3).toInt() / 2),
                     QString::number(box.captured(2).toInt() + box.captured(4).toInt() / 2),
                     QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_FALSE(reportWhen(report, [](const QString &text) {
                     return QRegularExpression(QStringLiteral("\nstatus 101 1 of \\d+ boxes"))
                         .match(text)
                         .hasMatch();
                 }).isEmpty())
        << reportLine(Report(), QStringLiteral("status 101")).join(QLatin1Char(' ')).toStdString()
        << "\n" << Report().toStdString();
    ASSERT_TRUE(Press({QStringLiteral("ctrl+alt+b")}));
    EXPECT_FALSE(reportWhen(report, [boxes](const QString &text) {
                     return boxCountOf(text) == boxes + 1;
                 }).isEmpty())
        << "no box added: " << boxCountOf(Report());
    ASSERT_TRUE(Press({QStringLiteral("ctrl+z")}));
    EXPECT_FALSE(reportWhen(report, [boxes](const QString &text) {
                     return boxCountOf(text) == boxes;
                 }).isEmpty())
        << "Ctrl+Z left " << boxCountOf(Report()) << " boxes";
    ASSERT_TRUE(Press({QStringLiteral("ctrl+y")}));
    EXPECT_FALSE(reportWhen(report, [boxes](const QString &text) {
                     return boxCountOf(text) == boxes + 1;
                 }).isEmpty())
        << "Ctrl+Y left " << boxCountOf(Report()) << " boxes";
    std::printf("boxes: %d, added %d, undone %d, redone %d\n", boxes, boxes + 1, boxes,
                boxCountOf(Report()));
}

} // namespace
} // namespace kvx::test::ChartWindowEditWindowTest
