// Copy and Delete in the real program, on an X server, driven as a user drives them with
// xdotool: three boxes clicked (the second and third with Shift held) and Ctrl+C put the chart
// and its picture on the clipboard, which another program (xclip) reads; Delete removes the
// boxes and Ctrl+Z brings them back. The program's window report (ZT_WINDOW_REPORT) tells
// where the boxes are, how many the view draws and the selection's status text. Runs only on
// the xcb platform (ctest's ZentrelClientClipboardWindow runs it under a virtual X server).

#include "ZentrelWindowFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ClipboardWindowTest {

class ZentrelWindowClipboard : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    QString Report() const { return reportText(report()); }
    /// The report once `holds` answers true for it; empty when that does not come within
    /// thirty seconds.
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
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

TEST_F(ZentrelWindowClipboard, ThreeBoxesCopiedReachAnotherProgramAndADeleteIsUndone)
{
    const QString chart = file(QStringLiteral("copy.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    startFillingScreen(chart, report());
    // The report once the window has its size and four boxes are in sight.
    const QString shown =
        ReportWhen([](const QString &text) { return boxCentres(text).size() >= 4; });
    ASSERT_FALSE(shown.isEmpty()) << Report().toStdString();
    const int boxes = drawnBoxes(shown);
    const std::vector<QPoint> centres = boxCentres(shown);
    ASSERT_GE(centres.size(), 4u) << shown.toStdString();
    // The last three boxes in sight: subordinates of the top box, nothing below them.
    for (std::size_t at = centres.size() - 3; at < centres.size(); ++at)
        ASSERT_TRUE(clickAt(centres[at], at != centres.size() - 3)); // the next ones with Shift
    ASSERT_FALSE(ReportWhen([](const QString &text) { return selectsBoxes(text, 3); }).isEmpty())
        << Report().toStdString();

    ASSERT_TRUE(key(QStringLiteral("ctrl+c")));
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

    ASSERT_TRUE(key(QStringLiteral("Delete")));
    EXPECT_FALSE(ReportWhen([boxes](const QString &text) {
                     return drawnBoxes(text) == boxes - 3;
                 }).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(ReportWhen([boxes](const QString &text) {
                     return drawnBoxes(text) == boxes;
                 }).isEmpty())
        << Report().toStdString();
}

} // namespace kvx::test::ClipboardWindowTest
