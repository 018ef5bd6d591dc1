// The chart-style gallery in the real program, on an X server, driven as a user drives it with
// xdotool: the subordinate of a manager clicked, the ribbon's Chart Styles button dropped by its
// key tips (Alt, H, C, S) and "One Column Left" chosen from it moves the subordinate's box;
// one Ctrl+Z puts it back. The window report (ZT_WINDOW_REPORT) tells where the boxes are.
// Runs only on the xcb platform (ctest's ZentrelClientBranchStyleWindow runs it under a
// virtual X server); elsewhere it is skipped.

#include "ZentrelWindowFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace kvx::test::BranchStyleWindowTest {


/// The boxes of the report's first chart by their position's id.
std::map<long, QRect> boxesOf(const QString &report)
{
    std::map<long, QRect> boxes;
    const QRegularExpression line(
        QStringLiteral("^box 0 (\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+)"),
        QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(report); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        boxes[match.captured(1).toLong()] =
            QRect(match.captured(2).toInt(), match.captured(3).toInt(),
                  match.captured(4).toInt(), match.captured(5).toInt());
    }
    return boxes;
}

class ZentrelWindowBranchStyles : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    QString Report() const { return reportText(report()); }
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
    }
};

TEST_F(ZentrelWindowBranchStyles, AStyleChosenInTheRibbonsGalleryLaysTheBranchOutAnewAndUndoPutsItBack)
{
    const QString chart = file(QStringLiteral("styles.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 2)); // a manager and the one subordinate
    start(chart, report());
    const QString shown = settledReport(report());
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const std::map<long, QRect> before = boxesOf(shown);
    ASSERT_EQ(before.size(), 2u) << shown.toStdString();
    // The subordinate is the lower box.
    auto lower = before.begin();
    for (auto it = before.begin(); it != before.end(); ++it)
        if (it->second.top() > lower->second.top())
            lower = it;
    const long subordinate = lower->first;
    const QRect at = lower->second;
    const unsigned long window = windowOf(shown);
    ASSERT_NE(window, 0u) << shown.toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(at.center().x()),
                     QString::number(at.center().y()), QStringLiteral("click"),
                     QStringLiteral("1")}));
    ASSERT_FALSE(ReportWhen([subordinate](const QString &text) {
                     return text.contains(QStringLiteral("\nselected 0 %1\n").arg(subordinate));
                 }).isEmpty())
        << Report().toStdString();

    // Alt, the Home tab, the Chart Styles button's key tip; the twelfth item, "One Column
    // Left".
    ASSERT_TRUE(keysInTurn(
        {QStringLiteral("alt"), QStringLiteral("h"), QStringLiteral("c"), QStringLiteral("s")}));
    QStringList downs;
    for (int i = 0; i < 12; ++i)
        downs << QStringLiteral("Down");
    ASSERT_TRUE(keysInTurn(downs));
    ASSERT_TRUE(keysInTurn({QStringLiteral("Return")}));
    const QString moved = ReportWhen([&](const QString &text) {
        const std::map<long, QRect> now = boxesOf(text);
        return now.count(subordinate) && now.at(subordinate) != at;
    });
    ASSERT_FALSE(moved.isEmpty()) << "the branch stayed as it was\n" << Report().toStdString();

    ASSERT_TRUE(keysInTurn({QStringLiteral("ctrl+z")}));
    const QString undone = ReportWhen([&](const QString &text) {
        const std::map<long, QRect> now = boxesOf(text);
        return now.count(subordinate) && now.at(subordinate) == at;
    });
    EXPECT_FALSE(undone.isEmpty()) << "one Ctrl+Z puts the branch back\n"
                                   << Report().toStdString();
}

} // namespace kvx::test::BranchStyleWindowTest
