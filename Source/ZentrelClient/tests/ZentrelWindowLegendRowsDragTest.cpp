// A user's road in the real program, on an X server, driven by xdotool as a user drives it:
// on a designed chart (its boxes show their fields) with two multi-record boxes under two
// managers, made through the chart model and saved, the first box is clicked, a second click
// goes into its last row, and that row is dragged with the mouse onto the other multi-record
// box: the row is then one of that box's records and no longer of its own; one Ctrl+Z puts it
// back. What the window shows is read from its report (ZT_WINDOW_REPORT: the records of each
// multi-record box with their places, the current tool). Runs only on the xcb platform
// (ctest's ZentrelClientRowsDragWindow runs it under a virtual X server); elsewhere skipped.

#include "ModelTestSupport.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelWindowLegendRowsSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ZentrelWindowLegendRowsDragTest {

/// A designed chart of a top box and six below it, the last two moved below the first (one
/// step of the user's kind); the first two leaf boxes below the top and the two below the
/// first box are then shown as the records of one box each (as Box Layout makes them), and
/// the chart is saved as `path`.
bool writeChartWithTwoRecordBoxes(const QString &path)
{
    CModelTestApp app;
    COrgModel org(app, 7, COrgGenerator::EShape::Flat, COrgGenerator::EDesign::Default);
    if (!org.built)
        return false;
    std::vector<CPosition *> below;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(org.generator->Boxes().front()))
        below.push_back(dynamic_cast<CPosition *>(child.Get()));
    if (below.size() != 6)
        return false;
    nmZTUI::View::CXObjList moved;
    moved.AddTail(static_cast<XObj *>(static_cast<XChPosition *>(below[4])));
    moved.AddTail(static_cast<XObj *>(static_cast<XChPosition *>(below[5])));
    if (!org.Model().MovePositions(&moved, below[0], 1, false, false))
        return false;
    const std::vector<std::vector<CPosition *>> boxes = {{below[1], below[2]},
                                                          {below[4], below[5]}};
    CZTTransaction step(&org.Model(), QStringLiteral("Change properties"));
    for (const std::vector<CPosition *> &records : boxes)
        for (CPosition *member : records) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mMultiRecord);
            layout.m_options = poMultiRecord;
            layout.m_multiRecord = 3;
            if (!org.Model().ApplyObject(static_cast<XObj *>(static_cast<XChPosition *>(member)),
                                         &layout, 6, nullptr))
                return false;
        }
    if (step.End() != 0)
        return false;
    return XSaveProjectFile(static_cast<XChProject *>(org.project), path.toStdWString().c_str(),
                            ftCurrentChart, false) == 0;
}

/// The place of multi-record box `head` (its own row and its records together).
QRect boxOf(const QString &report, const QString &head)
{
    QRect box;
    for (const auto &row : rowsOf(report, head))
        box = box.united(row.second);
    return box;
}

/// The ids of the rows of `head`.
QStringList idsOf(const QString &report, const QString &head)
{
    QStringList ids;
    for (const auto &row : rowsOf(report, head))
        ids << row.first;
    return ids;
}

class ZentrelWindowRowsDrag : public CRowsRoadFixture
{
protected:
    void SetUp() override
    {
        CRowsRoadFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        const QString chart = file(QStringLiteral("two-record-boxes.ztx"));
        ASSERT_TRUE(writeChartWithTwoRecordBoxes(chart));
        QString report;
        ASSERT_TRUE(openFillingScreen(chart, reportFile, window, report));
        ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                         QString::number(window)}));
        ASSERT_FALSE(settledReport(reportFile).isEmpty());
        opened = reportWhen(reportFile, [](const QString &text) {
            const QStringList heads = headsOf(text);
            return heads.size() == 2 && rowsOf(text, heads[0]).size() == 2 &&
                   rowsOf(text, heads[1]).size() == 2;
        });
        ASSERT_FALSE(opened.isEmpty()) << reportText(reportFile).toStdString();
    }

    QString reportFile = home.filePath(QStringLiteral("report.txt"));
    QString opened;
    unsigned long window = 0;
};

TEST_F(ZentrelWindowRowsDrag, ARowDraggedOntoAnotherMultiRecordBoxMovesThereAndCtrlZPutsItBack)
{
    const QStringList heads = headsOf(opened);
    ASSERT_EQ(heads.size(), 2);
    // The row dragged: that of the box whose record is the lower one (a click into its
    // middle is a click into the row, not into a text).
    const bool firstLower = rowsOf(opened, heads[0]).back().second.height() <=
                            rowsOf(opened, heads[1]).back().second.height();
    const QString from = firstLower ? heads[0] : heads[1], to = firstLower ? heads[1] : heads[0];
    const auto rows = rowsOf(opened, from);
    ASSERT_EQ(rows.size(), 2u);
    const QString moved = rows[1].first;
    const QStringList home = idsOf(opened, from), there = idsOf(opened, to);
    // The box selected, then a second click into its last row: the rows tool.
    ASSERT_TRUE(clickAt(rows[0].second.center())) << opened.toStdString();
    ASSERT_FALSE(reportWhen(reportFile, [&from](const QString &text) {
                     return text.contains(QStringLiteral("\nselected 0 %1").arg(from));
                 }).isEmpty())
        << "the box selected: " << reportText(reportFile).toStdString();
    QThread::msleep(700);
    const QPoint inRow = rows[1].second.center();
    ASSERT_TRUE(clickAt(inRow));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return toolOf(text) == 6;
                 }).isEmpty())
        << "the rows tool: " << reportText(reportFile).toStdString();
    // The row dragged into the other box, above its lowest quarter (past the double-click
    // time).
    QThread::msleep(900);
    const QRect target = boxOf(opened, to);
    ASSERT_FALSE(target.isEmpty());
    ASSERT_TRUE(dragAcross(inRow,
                           QPoint(target.center().x(), target.top() + target.height() / 3)));
    const QString after = reportWhen(reportFile, [&](const QString &text) {
        return idsOf(text, to).contains(moved) && !text.contains(QStringLiteral(" %1 %2 ")
                                                                      .arg(from, moved));
    });
    ASSERT_FALSE(after.isEmpty()) << "the row among the other box's records: "
                                  << reportText(reportFile).toStdString();
    EXPECT_EQ(idsOf(after, to).size(), there.size() + 1);
    EXPECT_NE(toolOf(after), 6) << "the rows tool ended";
    // One Ctrl+Z: the row back in its own box, the other box as it was.
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    const QString back = reportWhen(reportFile, [&](const QString &text) {
        return idsOf(text, from) == home && idsOf(text, to) == there;
    });
    EXPECT_FALSE(back.isEmpty()) << "the row back: " << reportText(reportFile).toStdString();
}

} // namespace kvx::test::ZentrelWindowLegendRowsDragTest
