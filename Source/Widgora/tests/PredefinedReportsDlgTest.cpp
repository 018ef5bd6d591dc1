// The predefined reports dialog over the reports of an engine-built chart and the reports
// holder: the rows (predefined reports only, alphabetical, checked while shown), Check All,
// and OK as one step of the applyer: an unchecked report the holder lists leaves the list and
// is hidden when the holder is saved; one it does not list is hidden or shown at once; an
// empty list still makes its one (empty) step. The manage dialog's reports form opens it and
// lists the reports it showed.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Widgora/Holders/XReportsHolder.h"
#include "Widgora/Manage/ManageDialog.h"
#include "Widgora/Manage/PredefinedReportsDlg.h"
#include "Widgora/tests/HoldersChart.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test {
namespace {

class PredefinedReports : public HoldersChart
{
public:
    void SetUp() override
    {
        HoldersChart::SetUp();
        holder.m_pChart = Chart();
        applyer = std::make_unique<CRecordingApplyer>(
            *Project(), [this] { return holder.SaveReports(AsProject()); });
    }
    void TearDown() override
    {
        dialog.reset();
        applyer.reset();
        HoldersChart::TearDown();
    }
    CPredefinedReportsDlg &Open()
    {
        dialog = std::make_unique<CPredefinedReportsDlg>(AsProject(), applyer.get(), &holder,
                                                         nullptr);
        dialog->show();
        return *dialog;
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < dialog->List()->count(); ++i)
            rows << dialog->List()->item(i)->text() +
                        (dialog->List()->item(i)->checkState() == Qt::Checked ? "+" : "-");
        return rows;
    }
    void SetChecked(const QString &name, bool checked)
    {
        const auto found = dialog->List()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.front()->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    static bool Hidden(XChReport *report)
    {
        return ExactCast<CReport>(static_cast<XObj *>(report))->IsHidden();
    }
    QStringList Listed() const
    {
        QStringList names;
        for (int i = 0; i < holder.GetSize(); ++i)
            names << holder.NameAt(i);
        return names;
    }

    XReportsHolder holder;
    std::unique_ptr<CRecordingApplyer> applyer;
    std::unique_ptr<CPredefinedReportsDlg> dialog;
};

TEST_F(PredefinedReports, WithoutPredefinedReportsTheListIsEmptyAndOkStillMakesOneStep)
{
    MakeReport(QStringLiteral("Mine"));
    holder.LoadReports(AsProject(), -1);
    Open();
    EXPECT_EQ(dialog->List()->count(), 0);
    dialog->accept();
    EXPECT_EQ(applyer->begun, 1);
    EXPECT_EQ(applyer->applies, 1);
    EXPECT_EQ(applyer->ended, 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(PredefinedReports, TheRowsAreThePredefinedReportsInAlphabeticalOrderCheckedWhileShown)
{
    MakeReport(QStringLiteral("Zeta"), QStringLiteral("Z"));
    MakeReport(QStringLiteral("Mine"));
    XChReport *alpha = MakeReport(QStringLiteral("Alpha"), QStringLiteral("A"));
    MakeReport(QStringLiteral("Mid"), QStringLiteral("M"));
    HideReport(alpha);
    holder.LoadReports(AsProject(), -1);
    Open();
    EXPECT_EQ(Rows(), QStringList({"Alpha-", "Mid+", "Zeta+"}));
    dialog->OnUncheckAll();
    EXPECT_EQ(Rows(), QStringList({"Alpha-", "Mid-", "Zeta-"}));
    dialog->OnCheckAll();
    EXPECT_EQ(Rows(), QStringList({"Alpha+", "Mid+", "Zeta+"}));
    dialog->accept();
    EXPECT_FALSE(Hidden(alpha)) << "Check All and OK show every predefined report";
}

TEST_F(PredefinedReports, OkHidesAndShowsInOneStepThroughTheListOrDirectly)
{
    XChReport *listed = MakeReport(QStringLiteral("Listed"), QStringLiteral("L"));
    XChReport *hidden = MakeReport(QStringLiteral("Hidden"), QStringLiteral("H"));
    HideReport(hidden);
    holder.LoadReports(AsProject(), -1);
    // Made after the holder was loaded: shown, yet not listed.
    XChReport *unlisted = MakeReport(QStringLiteral("Unlisted"), QStringLiteral("U"));
    ASSERT_EQ(Listed(), QStringList({"[Zentrel] Listed"}));
    const int undo = UndoCount();
    Open();
    EXPECT_EQ(Rows(), QStringList({"Hidden-", "Listed+", "Unlisted+"}));
    SetChecked(QStringLiteral("Listed"), false);
    SetChecked(QStringLiteral("Unlisted"), false);
    SetChecked(QStringLiteral("Hidden"), true);
    dialog->accept();
    EXPECT_EQ(applyer->begun, 1);
    EXPECT_EQ(applyer->ended, 1);
    EXPECT_EQ(UndoCount() - undo, 1) << "one step for everything";
    EXPECT_EQ(Listed(), QStringList({"[Zentrel] Hidden"}))
        << "the listed report left the list, the one shown joined it";
    EXPECT_TRUE(Hidden(listed)) << "and the holder's save hid it";
    EXPECT_TRUE(Hidden(unlisted)) << "hidden at once";
    EXPECT_FALSE(Hidden(hidden)) << "shown at once";

    ASSERT_TRUE(Undo());
    EXPECT_FALSE(Hidden(listed));
    EXPECT_FALSE(Hidden(unlisted));
    EXPECT_TRUE(Hidden(hidden));
}

TEST_F(PredefinedReports, AReportHiddenAndShownAgainTakesThePlaceTheListGivesItInOneStep)
{
    MakeReport(QStringLiteral("Mine"));
    XChReport *headcount = MakeReport(QStringLiteral("Headcount"), QStringLiteral("H"));
    MakeReport(QStringLiteral("Theirs"));
    holder.LoadReports(AsProject(), -1);
    ASSERT_EQ(Listed(), QStringList({"Mine", "[Zentrel] Headcount", "Theirs"}));
    Open();
    SetChecked(QStringLiteral("Headcount"), false);
    dialog->accept();
    ASSERT_TRUE(Hidden(headcount));
    ASSERT_EQ(Listed(), QStringList({"Mine", "Theirs"}));

    // Shown again while the same list is open: it joins the list at its end, and the chart
    // keeps its reports in the list's order, in one step.
    const int undo = UndoCount();
    Open();
    SetChecked(QStringLiteral("Headcount"), true);
    dialog->accept();
    EXPECT_EQ(UndoCount() - undo, 1);
    EXPECT_FALSE(Hidden(headcount));
    EXPECT_EQ(Listed(), QStringList({"Mine", "Theirs", "[Zentrel] Headcount"}));
    EXPECT_EQ(ReportNames(), QStringList({"Mine", "Theirs", "Headcount"}))
        << "the chart's order is the list's";
    holder.CheckForNew(AsProject());
    EXPECT_EQ(holder.GetSize(), 3) << "listed once";

    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Hidden(headcount));
}

TEST_F(PredefinedReports, CancelChangesNothing)
{
    XChReport *shown = MakeReport(QStringLiteral("Shown"), QStringLiteral("S"));
    holder.LoadReports(AsProject(), -1);
    const int undo = UndoCount();
    Open();
    SetChecked(QStringLiteral("Shown"), false);
    dialog->reject();
    EXPECT_EQ(applyer->begun, 0);
    EXPECT_EQ(UndoCount(), undo);
    EXPECT_FALSE(Hidden(shown));
    EXPECT_EQ(holder.GetSize(), 1);
}

TEST_F(PredefinedReports, TheManageDialogsPredefinedButtonListsTheReportsShown)
{
    XChReport *hidden = MakeReport(QStringLiteral("Headcount"), QStringLiteral("H"));
    HideReport(hidden);
    MakeReport(QStringLiteral("Mine"));
    holder.LoadReports(AsProject(), -1);
    CManageDialog manage(CManageDialog::dtReports, &holder, applyer.get(), AsProject(), true,
                         nullptr, nullptr);
    manage.show();
    ASSERT_EQ(manage.List()->GetItemCount(), 1);
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shown) {
        auto *predefined = dynamic_cast<CPredefinedReportsDlg *>(&shown);
        ASSERT_NE(predefined, nullptr);
        predefined->OnCheckAll();
        predefined->accept();
    });
    manage.Button(CManageDialog::kPredefinedId)->click();
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_FALSE(Hidden(hidden));
    ASSERT_EQ(manage.List()->GetItemCount(), 2);
    EXPECT_EQ(manage.List()->GetItemText(1, 0), QStringLiteral("[Zentrel] Headcount"));

    // A predefined report is locked: selected, it may be copied only.
    manage.List()->SetItemState(1, nsListView::kStateSelected, nsListView::kStateSelected);
    EXPECT_TRUE(manage.Button(CManageDialog::kCopyId)->isEnabled());
    EXPECT_FALSE(manage.Button(CManageDialog::kEditId)->isEnabled());
    EXPECT_FALSE(manage.Button(CManageDialog::kDeleteId)->isEnabled());
}

} // namespace
} // namespace kvx::test
