// A branch folded and unfolded by its box's button in the real program, in a window of a
// virtual X server: the select tool's click on the top box's fold button hides the boxes below
// it, a second click on the button shows them again. The program's window report places the
// boxes and a point of each fold button where a click folds or unfolds ("foldbutton" lines,
// with the box's folded state).

#include "ZentrelWindowFixture.h"

#include <QtCore/QRegularExpression>

namespace kvx::test::ZentrelWindowFoldTest {
namespace {

/// The fields of the first chart's fold button of box `id` (none: the first listed); empty
/// without one.
QStringList foldButton(const QString &report, const QString &id = QString())
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() == 6 && words[0] == QLatin1String("foldbutton") &&
            words[1] == QLatin1String("0") && (id.isEmpty() || words[2] == id))
            return words.mid(2);
    }
    return {};
}

/// How many boxes of the first chart the report places.
int placedBoxes(const QString &report)
{
    return int(report.count(QRegularExpression(QStringLiteral("\nbox 0 "))));
}

using ZentrelWindowFold = CZentrelWindowFixture;

TEST_F(ZentrelWindowFold, TheFoldButtonFoldsTheBranchAndASecondClickUnfoldsIt)
{
    const QString chart = file(QStringLiteral("fold.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    const QString reportFile = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString report;
    ASSERT_TRUE(openFillingScreen(chart, reportFile, window, report));
    // The window moved and sized over the screen: the report once it stands still again.
    ASSERT_FALSE(settledReport(reportFile).isEmpty());
    report = reportWhen(reportFile, [](const QString &text) {
        return foldButton(text).value(3) == QLatin1String("0") && placedBoxes(text) >= 6;
    });
    ASSERT_FALSE(report.isEmpty()) << "no box shows its fold button:\n"
                                   << reportText(reportFile).toStdString();
    const QString id = foldButton(report).value(0);
    const int boxes = placedBoxes(report);

    ASSERT_TRUE(clickAt(QPoint(foldButton(report, id).value(1).toInt(), foldButton(report, id).value(2).toInt())));
    report = reportWhen(reportFile, [&id, boxes](const QString &text) {
        return foldButton(text, id).value(3) == QLatin1String("1") && placedBoxes(text) < boxes;
    });
    ASSERT_FALSE(report.isEmpty()) << "the click on the fold button did not fold the branch:\n"
                                   << reportText(reportFile).toStdString();

    ASSERT_TRUE(clickAt(QPoint(foldButton(report, id).value(1).toInt(), foldButton(report, id).value(2).toInt())));
    report = reportWhen(reportFile, [&id, boxes](const QString &text) {
        return foldButton(text, id).value(3) == QLatin1String("0") && placedBoxes(text) == boxes;
    });
    EXPECT_FALSE(report.isEmpty()) << "the second click did not unfold the branch:\n"
                                   << reportText(reportFile).toStdString();
}

} // namespace
} // namespace kvx::test::ZentrelWindowFoldTest
