// Copy and Delete in the real program, on an X server, driven as a user drives them with
// xdotool: three boxes clicked (the second and third with Shift held) and Ctrl+C put the chart
// and its picture on the clipboard, which another program (xclip) reads; Delete removes the
// boxes and Ctrl+Z brings them back. The program's window report (ZT_WINDOW_REPORT) tells
// where the boxes are, how many the view draws and the selection's status text. Runs only on
// the xcb platform (ctest's ZentrelClientClipboardWindow runs it under a virtual X server).

#include "ZentrelWindowFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ClipboardWindowTest {

class ZentrelWindowClipboard : public CZentrelWindowFixture
{
protected:
    /// The window as large as the screen, so that the chart's boxes are in sight.
    void start(const QString &chart)
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        CZentrelWindowFixture::start(
            chart, report(),
            {QStringLiteral("-geometry"),
             QStringLiteral("%1x%2+0+0").arg(screen.width()).arg(screen.height())});
    }
    QString report() const { return file(QStringLiteral("report.txt")); }
    QString Report() const
    {
        QFile in(report());
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }
    /// The report once `holds` answers true for it; empty when that does not come within
    /// thirty seconds.
    QString ReportWhen(const std::function<bool(const QString &)> &holds) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            const QString text = Report();
            if (holds(text))
                return text;
            QThread::msleep(100);
        }
        return {};
    }
    /// What xclip reads of the clipboard as `target`; empty when it reads nothing.
    static QByteArray clipboardAs(const QString &target)
    {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"),
                                              QStringLiteral("clipboard"), QStringLiteral("-o"),
                                              QStringLiteral("-t"), target});
        if (!xclip.waitForFinished(20000) || xclip.exitCode() != 0)
            return {};
        return xclip.readAllStandardOutput();
    }
};

/// A designed chart of `boxes` boxes in one flat chart, written by the engine.
bool writeClipboardChart(const QString &path, int boxes)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetShape(COrgGenerator::EShape::Flat);
        generator.SetChartCount(1);
        written = generator.Build() == COrgGenerator::EBuild::Built &&
                  XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                   path.toStdWString().c_str(), ftCurrentChart, false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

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

TEST_F(ZentrelWindowClipboard, ThreeBoxesCopiedReachAnotherProgramAndADeleteIsUndone)
{
    const QString chart = file(QStringLiteral("copy.ztx"));
    ASSERT_TRUE(writeClipboardChart(chart, 6));
    start(chart);
    // The report once the window has its size and four boxes are in sight.
    const QString shown =
        ReportWhen([](const QString &text) { return boxCentres(text).size() >= 4; });
    ASSERT_FALSE(shown.isEmpty()) << Report().toStdString();
    const int boxes = drawnBoxes(shown);
    const std::vector<QPoint> centres = boxCentres(shown);
    ASSERT_GE(centres.size(), 4u) << shown.toStdString();
    // The last three boxes in sight: subordinates of the top box, nothing below them.
    for (std::size_t at = centres.size() - 3; at < centres.size(); ++at) {
        const QPoint centre = centres[at];
        QStringList click{QStringLiteral("mousemove"), QString::number(centre.x()),
                          QString::number(centre.y())};
        if (at == centres.size() - 3)
            click << QStringLiteral("click") << QStringLiteral("1");
        else // the next boxes join the selection with Shift held
            click << QStringLiteral("keydown") << QStringLiteral("shift")
                  << QStringLiteral("click") << QStringLiteral("1") << QStringLiteral("keyup")
                  << QStringLiteral("shift");
        ASSERT_TRUE(xdo(click));
        QThread::msleep(400);
    }
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return QRegularExpression(QStringLiteral("\nstatus 101 3 of \\d+ boxes"))
                         .match(text)
                         .hasMatch();
                 }).isEmpty())
        << Report().toStdString();

    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("ctrl+c")}));
    QByteArray targets;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000 && !targets.contains("application/x-zentrel5-chart")) {
        QThread::msleep(200);
        targets = clipboardAs(QStringLiteral("TARGETS"));
    }
    EXPECT_TRUE(targets.contains("application/x-zentrel5-chart")) << targets.constData();
    EXPECT_TRUE(targets.contains("image/png")) << targets.constData();
    const QByteArray png = clipboardAs(QStringLiteral("image/png"));
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << png.size() << " bytes";

    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("Delete")}));
    EXPECT_FALSE(ReportWhen([boxes](const QString &text) {
                     return drawnBoxes(text) == boxes - 3;
                 }).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("ctrl+z")}));
    EXPECT_FALSE(ReportWhen([boxes](const QString &text) {
                     return drawnBoxes(text) == boxes;
                 }).isEmpty())
        << Report().toStdString();
}

} // namespace kvx::test::ClipboardWindowTest
