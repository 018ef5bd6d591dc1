// The chart's reports as one list of edit copies: hidden reports left out, predefined ones
// listed with the program's prefix, fixed, and hidden instead of deleted; the chart's current
// report kept a visible one; the report settings sheet run for the holder's chart only.

#include "Panovex/Reports/ReportField.h"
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

namespace kvx::test {
namespace {

/// A definition of the report model held in the test: columns, levels and sort keys on the
/// field ids given.
class CHeldDefinition final : public Report::CBaseReport
{
public:
    explicit CHeldDefinition(XChReport *report)
        : CBaseReport(report)
    {}
    void AddColumn(long id, const QString &name)
    {
        selected.push_back(std::make_shared<Report::CSelectedItem>(
            std::make_shared<Report::CFieldDef>(id), name, CTextStyle(0)));
    }
    void AddGroup(long id, const QString &name)
    {
        CRepGroupStyle style(CRepGroupStyle::AllMembers);
        style.m_groupType = 2;
        groups.push_back(std::make_shared<Report::CGroup>(std::make_shared<Report::CFieldDef>(id),
                                                          name, CTextStyle(0), style,
                                                          std::vector<Report::SummaryPtr>{}));
    }
    void AddSort(long id, bool descending)
    {
        sorts.push_back(
            std::make_shared<Report::CSortItem>(std::make_shared<Report::CFieldDef>(id), descending));
    }

    bool IsPredefined() const override { return true; }
    bool GetGroups(std::vector<Report::GroupPtr> &out) const override
    {
        out = groups;
        return !out.empty();
    }
    bool IsShowGrid() const override { return false; }
    bool GetReportStyle(CReportStyle &style) const override
    {
        style = CReportStyle(CReportStyle::AllMembers);
        style.m_extraFlag = 1; // hidden in the catalogue's form: never in the copy
        style.m_extraValue.SetText(QStringLiteral("catalogue"));
        style.m_landscape = 1;
        return true;
    }
    bool GetSelectedItems(std::vector<Report::SelectedItemPtr> &out) const override
    {
        out = selected;
        return !out.empty();
    }
    bool GetCriteria(XPtr<CExpression> &out) const override
    {
        out = nullptr;
        return false;
    }
    bool GetSortItems(std::vector<Report::SortItemPtr> &out) const override
    {
        out = sorts;
        return !out.empty();
    }
    bool IsExpand() const override { return false; }
    bool GetTotalCountStyle(CTextStyle &) const override { return false; }
    bool GetHeaderStyle(CTextStyle &) const override { return false; }
    bool GetColumnStyle(CTextStyle &) const override { return false; }
    bool GetCountStyle(CTextStyle &) const override { return false; }

    std::vector<Report::SelectedItemPtr> selected;
    std::vector<Report::GroupPtr> groups;
    std::vector<Report::SortItemPtr> sorts;
};

class ReportCopies : public ReportsHolder
{
public:
    std::shared_ptr<CHeldDefinition> Define(XChReport *report)
    {
        auto held = std::make_shared<CHeldDefinition>(report);
        definitions.definitions[report] = held;
        return held;
    }
    static QStringList Captions(const CReportWrap &wrap)
    {
        QStringList captions;
        for (const CRepSelWrap &column : wrap.m_selected)
            captions << column.m_caption;
        return captions;
    }
};

TEST_F(ReportCopies, ACopyOfAPredefinedReportAsksOnlyWhenAColumnHasNoProjectField)
{
    XChReport *pay = MakeReport(QStringLiteral("Pay"), QStringLiteral("headcount"));
    const struct
    {
        bool unmapped;
        int answer;
        bool copied;
        QStringList captions;
    } cases[] = {
        {false, 0, true, {"Name", "Title"}},
        {true, zt::platform::IDCANCEL, false, {}},
        {true, zt::platform::IDOK, true, {"Name", "Title"}},
    };
    for (const auto &c : cases) {
        prompter.messages.clear();
        auto held = Define(pay);
        held->AddColumn(FieldId(0), QStringLiteral("Name"));
        if (c.unmapped)
            held->AddColumn(-7, QStringLiteral("Grade"));
        held->AddColumn(FieldId(1), QStringLiteral("Title"));
        held->AddColumn(99999, QStringLiteral("Missing")); // an id the project does not have
        held->AddGroup(FieldId(2), QStringLiteral("By department"));
        held->AddGroup(-1, QStringLiteral("Totals"));
        held->AddGroup(88888, QStringLiteral("Dropped"));
        held->AddSort(FieldId(1), true);
        held->AddSort(77777, false);
        if (c.answer)
            prompter.answers.push_back(c.answer);

        XReportsHolder holder;
        holder.LoadReports(AsProject(), -1);
        EXPECT_EQ(holder.Copy(0), c.copied);
        EXPECT_EQ(prompter.messages.size(), c.unmapped ? 1 : 0);
        if (c.unmapped) {
            EXPECT_EQ(prompter.messages.front(),
                      nmHolderText::holderString(nmHolderText::kUnmappedReportFields));
        }
        if (!c.copied) {
            EXPECT_EQ(holder.GetSize(), 1) << "Cancel leaves the list as it was";
            EXPECT_FALSE(holder.IsModified());
            continue;
        }
        ASSERT_EQ(holder.GetSize(), 2);
        const CReportWrap *copy = holder.CopyAt(1);
        EXPECT_EQ(holder.NameAt(1), QStringLiteral("Copy of Pay")) << "no prefix: not predefined";
        EXPECT_EQ(copy->GetOriginalReport(), nullptr);
        EXPECT_EQ(Captions(*copy), c.captions);
        EXPECT_EQ(copy->m_members & CReportStyle::mExtraFlag, 0) << "never saved as hidden";
        EXPECT_TRUE(copy->m_extraValue.IsEmpty());
        EXPECT_EQ(copy->m_landscape, 1);
        ASSERT_EQ(copy->m_groups.size(), 1U);
        EXPECT_EQ(copy->m_groups[0]->m_field.Get(), Field(2));
        EXPECT_EQ(copy->m_groups[0]->m_groupType, 2);
        EXPECT_TRUE(copy->m_totals) << "the group without field is the grand total";
        ASSERT_FALSE(copy->m_sorts.empty());
        EXPECT_EQ(copy->m_sorts.back().m_field.Get(), Field(1));
        EXPECT_TRUE(copy->m_sorts.back().m_descending);
        EXPECT_TRUE(holder.IsModified());

        // Saved, the copy is a report of the user's own: listed without the prefix.
        SaveInStep(holder);
        XReportsHolder again;
        again.LoadReports(AsProject(), -1);
        ASSERT_EQ(again.GetSize(), 2);
        EXPECT_EQ(again.NameAt(1), QStringLiteral("Copy of Pay"));
        EXPECT_EQ(again.GetButtonStateByItem(1), XReportsHolder::bsAll);
        again.Delete(1);
        SaveInStep(again);
    }
}

TEST_F(ReportCopies, APredefinedReportWithoutDefinitionIsCopiedOnlyAfterTheQuestion)
{
    MakeReport(QStringLiteral("Pay"), QStringLiteral("headcount"));
    prompter.answers.push_back(zt::platform::IDCANCEL);
    XReportsHolder holder;
    holder.LoadReports(AsProject(), -1);
    EXPECT_FALSE(holder.Copy(0));
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(holder.GetSize(), 1);
    EXPECT_FALSE(holder.Copy(1)) << "outside the list";
    EXPECT_FALSE(holder.Copy(-1));
    EXPECT_EQ(prompter.messages.size(), 1);
}

} // namespace
} // namespace kvx::test
