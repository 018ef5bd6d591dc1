// The chart's reports as one list of edit copies: hidden reports left out, predefined ones
// listed with the program's prefix, fixed, and hidden instead of deleted; the chart's current
// report kept a visible one; the report settings sheet run for the holder's chart only.

#include "Widgora/Holders/XReportsHolder.h"
#include "Widgora/Texts/HolderTexts.h"
#include "Widgora/tests/HoldersChart.h"

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

class ReportsHolder : public HoldersChart
{
public:
    XObj *ActiveReport() const
    {
        XPtr<XObj> active;
        OwnChart()->GetReport(&active);
        return active.Get();
    }
    void MakeActive(XChReport *report)
    {
        InStep([&] {
            project->ExecuteCommand(XCommand(ckMoveTo, static_cast<XObj *>(report), Chart()));
        });
    }
    int SaveInStep(XReportsHolder &holder)
    {
        const int before = UndoCount();
        InStep([&] { holder.SaveReports(AsProject()); });
        return UndoCount() - before;
    }
};

TEST_F(ReportsHolder, APredefinedReportIsListedWithThePrefixAndFixedAndAHiddenOneNotAtAll)
{
    MakeReport(QStringLiteral("Staff"));
    MakeReport(QStringLiteral("Pay"), QStringLiteral("headcount"));
    HideReport(MakeReport(QStringLiteral("Old")));
    XReportsHolder holder;
    holder.LoadReports(AsProject(), -1);
    ASSERT_EQ(holder.GetSize(), 2);
    const struct
    {
        int index;
        QString name;
        int buttons;
    } cases[] = {{0, QStringLiteral("Staff"), XReportsHolder::bsAll},
                 {1, QStringLiteral("[Zentrel] Pay"), XReportsHolder::bsNoEditOrDelete},
                 {2, QString(), XReportsHolder::bsAll},
                 {-1, QString(), XReportsHolder::bsAll}};
    for (const auto &c : cases) {
        EXPECT_EQ(holder.NameAt(c.index), c.name) << c.index;
        EXPECT_EQ(holder.GetButtonStateByItem(c.index), c.buttons) << c.index;
    }
    EXPECT_EQ(holder.GetCurrent(), 0) << "without the id the first report is current";
}

TEST_F(ReportsHolder, ARemovedPredefinedReportIsHiddenAndAnotherDeletedInOneStep)
{
    MakeReport(QStringLiteral("Staff"));
    XChReport *pay = MakeReport(QStringLiteral("Pay"), QStringLiteral("headcount"));
    MakeReport(QStringLiteral("Spare"));
    XReportsHolder holder;
    holder.LoadReports(AsProject(), -1);
    holder.Delete(2);
    holder.Delete(1);
    EXPECT_EQ(SaveInStep(holder), 1);
    const QStringList names = ReportNames();
    EXPECT_EQ(names.size(), 2);
    EXPECT_TRUE(names.contains(QStringLiteral("Pay"))) << "the predefined one stays";
    EXPECT_FALSE(names.contains(QStringLiteral("Spare")));
    EXPECT_TRUE(IsHidden(pay));
    XReportsHolder again;
    again.LoadReports(AsProject(), -1);
    EXPECT_EQ(again.GetSize(), 1);
}

TEST_F(ReportsHolder, SavingMakesTheFirstVisibleReportCurrentWhenTheChartsOwnIsHidden)
{
    XChReport *pay = MakeReport(QStringLiteral("Pay"), QStringLiteral("headcount"));
    XChReport *staff = MakeReport(QStringLiteral("Staff"));
    MakeActive(pay);
    ASSERT_EQ(ActiveReport(), static_cast<XObj *>(pay));
    XReportsHolder holder;
    holder.LoadReports(AsProject(), -1);
    holder.m_pChart = Chart();
    holder.Delete(0);
    SaveInStep(holder);
    EXPECT_TRUE(IsHidden(pay));
    EXPECT_EQ(ActiveReport(), static_cast<XObj *>(staff));
}

TEST_F(ReportsHolder, WithoutAChartAddingAndEditingAnswerFalseAndTheSaveLeavesTheCurrentReport)
{
    XChReport *pay = MakeReport(QStringLiteral("Pay"), QStringLiteral("headcount"));
    MakeReport(QStringLiteral("Staff"));
    MakeActive(pay);
    XReportsHolder holder;
    holder.LoadReports(AsProject(), -1);
    dialogs.reportRuns.push_back({[](CReportWrap &r) { r.m_name = QStringLiteral("New"); }, true});
    EXPECT_FALSE(holder.AddItem(nullptr, AsProject(), nullptr, nullptr));
    EXPECT_FALSE(holder.ModifyAt(1, nullptr, AsProject(), nullptr, nullptr));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << "no sheet without a chart to show it for";
    EXPECT_EQ(holder.GetSize(), 2);
    holder.Delete(0);
    SaveInStep(holder);
    EXPECT_TRUE(IsHidden(pay));
    EXPECT_EQ(ActiveReport(), static_cast<XObj *>(pay)) << "no chart given: its report untouched";

    // With the chart the same edits run the sheet for it.
    holder.m_pChart = Chart();
    ASSERT_TRUE(holder.AddItem(nullptr, AsProject(), nullptr, nullptr));
    ASSERT_EQ(dialogs.charts.size(), 1U);
    EXPECT_EQ(dialogs.charts.front(), Chart());
    EXPECT_EQ(holder.NameAt(1), QStringLiteral("New"));
}

TEST_F(ReportsHolder, AddingAsksAgainForAnEmptyOrTakenNameAndEachCommitIsOneStep)
{
    MakeReport(QStringLiteral("Staff"));
    XReportsHolder holder;
    holder.LoadReports(AsProject(), -1);
    holder.m_pChart = Chart();
    CRecordingApplyer applyer(*Project(), [&] { return holder.SaveReports(AsProject()); });
    dialogs.reportRuns.push_back({[](CReportWrap &r) { r.m_name.clear(); }, true});
    dialogs.reportRuns.push_back({[](CReportWrap &r) { r.m_name = QStringLiteral("Staff"); }, true});
    dialogs.reportRuns.push_back({[](CReportWrap &r) { r.m_name = QStringLiteral("Pay"); }, true});
    const int undo = UndoCount();
    ASSERT_TRUE(holder.AddItem(nullptr, AsProject(), &applyer, nullptr));
    EXPECT_EQ(dialogs.shown, (QStringList{"Report1", "", "Staff"}));
    EXPECT_EQ(prompter.messages,
              (QStringList{nmHolderText::holderString(nmHolderText::kEnterReportName),
                           nmHolderText::holderString(nmHolderText::kReportNameTaken,
                                                      QStringLiteral("Staff"))}));
    EXPECT_EQ(applyer.applies, 1);
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(ReportNames(), (QStringList{"Staff", "Pay"}));
}

} // namespace
} // namespace kvx::test
