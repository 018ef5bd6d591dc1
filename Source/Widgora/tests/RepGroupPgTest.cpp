// The Grouping and Report Summary pages of the report settings sheet: the chain of group
// levels with their counts, the grey fields that are not columns, and the summaries of each
// level per kind, with the choice between detail and summaries only.

#include "Widgora/ReportWizard/RepGroupPg.h"
#include "Widgora/ReportWizard/RepSelFieldsPg.h"
#include "Widgora/ReportWizard/RepSummaryPg.h"
#include "Widgora/tests/ReportWizardChart.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

#include <functional>

namespace kvx::test {
namespace {

class RepGroupPages : public ReportWizardChart
{
protected:
    void Build(bool numbers)
    {
        MakeField("Name", Name);
        MakeField("Department", Text);
        MakeField("Photo", Picture);
        if (numbers) {
            salary = MakeField("Salary", Money);
            grade = MakeField("Grade", Amount);
        }
        Open();
        groups = sheet->GroupPage();
        summary = sheet->SummaryPage();
    }
    void ShowGroups() { ASSERT_TRUE(sheet->SetActivePage(groups)); }
    void ShowSummary() { ASSERT_TRUE(sheet->SetActivePage(summary)); }

    QTreeWidgetItem *Item(QTreeWidget *tree, const char *text) const
    {
        const auto found =
            tree->findItems(QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    void Select(const char *text)
    {
        QTreeWidgetItem *item = Item(groups->Tree(), text);
        ASSERT_NE(item, nullptr) << text;
        groups->Tree()->setCurrentItem(item);
    }
    void Group(const char *text)
    {
        Select(text);
        Click(groups, CRepGroupPg::kAddId);
    }
    /// The grouping tree depth first, each item as its text, its depth in dots first.
    QStringList GroupTree() const
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(groups->Tree()); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
                ++depth;
            out << QString(depth, QLatin1Char('.')) + (*it)->text(0);
        }
        return out;
    }
    bool Enabled(QWidget *page, unsigned id) const { return Control(page, id)->isEnabled(); }
    bool Checked(QWidget *page, unsigned id) const
    {
        return Control<QRadioButton>(page, id)->isChecked();
    }
    QStringList Ticked() const
    {
        QStringList out;
        for (int row = 0; row < summary->List()->count(); ++row)
            if (summary->List()->item(row)->checkState() == Qt::Checked)
                out << summary->List()->item(row)->text();
        return out;
    }
    void SelectLevel(const char *text)
    {
        QTreeWidgetItem *item = Item(summary->Tree(), text);
        ASSERT_NE(item, nullptr) << text;
        summary->Tree()->setCurrentItem(item);
    }
    void Tick(const char *text, bool ticked)
    {
        const auto found = summary->List()->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        found.front()->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }

    CRepGroupPg *groups = nullptr;
    CRepSummaryPg *summary = nullptr;
    XChFieldDef *salary = nullptr;
    XChFieldDef *grade = nullptr;
};

} // namespace

TEST_F(RepGroupPages, GroupingAndSummaries)
{
    struct Case
    {
        const char *why;
        bool numbers;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"the relationship as a group leaves the field list and comes back", true,
         [this] {
             ShowGroups();
             Group("Relationship");
             EXPECT_EQ(GroupTree(), QStringList({"Report Settings", ".Relationship",
                                                 "..Name", "..Department", "..Salary",
                                                 "..Grade"}));
             ASSERT_EQ(report->m_groups.size(), 1u);
             EXPECT_EQ(report->m_groups[0]->GetFieldType(), rftRelationship);
             Select("Relationship");
             Click(groups, CRepGroupPg::kRemoveId);
             EXPECT_EQ(GroupTree(), QStringList({"Report Settings", ".Name", ".Department",
                                                 ".Salary", ".Grade", ".Relationship"}));
         }},
        {"a group's summaries come back with its field", true,
         [this] {
             ShowGroups();
             Group("Department");
             ShowSummary();
             SelectLevel("Department");
             Tick("Salary", true);
             ShowGroups();
             Select("Department");
             Click(groups, CRepGroupPg::kRemoveId);
             EXPECT_TRUE(report->m_groups.empty());
             Group("Department");
             ASSERT_EQ(report->m_groups.size(), 1u);
             EXPECT_TRUE(report->m_groups[0]->m_summaries[stTotals].Contains(salary));
             ShowSummary();
             SelectLevel("Department");
             EXPECT_EQ(Ticked(), QStringList({"Salary"}));
         }},
        {"the root counts never before grouping", true,
         [this] {
             ShowGroups();
             Select("Report Settings");
             EXPECT_TRUE(Enabled(groups, CRepGroupPg::kNoCountId));
             EXPECT_FALSE(Enabled(groups, CRepGroupPg::kBeforeId));
             EXPECT_TRUE(Enabled(groups, CRepGroupPg::kAfterId));
             Click(groups, CRepGroupPg::kAfterId);
             EXPECT_EQ(report->m_totals->m_groupType, 2);
             Group("Department");
             Select("Department");
             EXPECT_TRUE(Enabled(groups, CRepGroupPg::kBeforeId));
             Click(groups, CRepGroupPg::kBeforeId);
             EXPECT_EQ(report->m_groups[0]->m_groupType, 1);
             EXPECT_TRUE(Checked(groups, CRepGroupPg::kBeforeId));
             EXPECT_FALSE(Checked(groups, CRepGroupPg::kAfterId));
             Select("Name");
             EXPECT_FALSE(Enabled(groups, CRepGroupPg::kNoCountId)) << "a field, no group";
         }},
        {"moving up and down stops at the ends", true,
         [this] {
             ShowGroups();
             Group("Name");
             Group("Department");
             Group("Salary");
             Select("Name");
             EXPECT_FALSE(Enabled(groups, CRepGroupPg::kUpId));
             EXPECT_TRUE(Enabled(groups, CRepGroupPg::kDownId));
             Select("Salary");
             EXPECT_TRUE(Enabled(groups, CRepGroupPg::kUpId));
             EXPECT_FALSE(Enabled(groups, CRepGroupPg::kDownId));
             Click(groups, CRepGroupPg::kUpId);
             EXPECT_EQ(GroupTree().mid(0, 4),
                       QStringList({"Report Settings", ".Name", "..Salary", "...Department"}));
             Click(groups, CRepGroupPg::kUpId);
             EXPECT_EQ(GroupTree().mid(0, 4),
                       QStringList({"Report Settings", ".Salary", "..Name", "...Department"}));
             EXPECT_FALSE(Enabled(groups, CRepGroupPg::kUpId)) << "now the first";
         }},
        {"fields that are not columns are grey", true,
         [this] {
             Click(sheet->SelectFieldsPage(), CRepSelFieldsPg::kAddId); // the first: Name
             ShowGroups();
             const QColor grey =
                 groups->Tree()->palette().color(QPalette::Disabled, QPalette::Text);
             EXPECT_NE(Item(groups->Tree(), "Name")->foreground(0).color(), grey);
             EXPECT_EQ(Item(groups->Tree(), "Department")->foreground(0).color(), grey);
             EXPECT_NE(Item(groups->Tree(), "Report Settings")->foreground(0).color(), grey);
         }},
        {"no numeric fields, an empty summary list", false,
         [this] {
             report->m_expand = 0; // the tab by summaries only
             TearDownSheet();
             Open();
             summary = sheet->SummaryPage();
             ShowSummary();
             EXPECT_EQ(summary->List()->count(), 0);
         }},
        {"AVG for one level ticks neither SUM nor another level", true,
         [this] {
             ShowGroups();
             Group("Department");
             ShowSummary();
             EXPECT_EQ(summary->List()->count(), 2) << "Salary and Grade";
             SelectLevel("Department");
             summary->Tabs()->setCurrentIndex(stAverage);
             Tick("Grade", true);
             EXPECT_EQ(Ticked(), QStringList({"Grade"}));
             summary->Tabs()->setCurrentIndex(stTotals);
             EXPECT_EQ(Ticked(), QStringList());
             SelectLevel("Report");
             summary->Tabs()->setCurrentIndex(stAverage);
             EXPECT_EQ(Ticked(), QStringList());
             const CRepGroupWrap &department = *report->m_groups.at(0);
             EXPECT_TRUE(department.m_summaries[stAverage].Contains(grade));
             EXPECT_FALSE(department.m_summaries[stTotals].Contains(grade));
             EXPECT_TRUE(report->m_totals->m_summaries[stAverage].m_fields.empty());
         }},
        {"summary only changes only the detail flag", true,
         [this] {
             ShowSummary();
             const CReportWrap before(*report);
             Click(summary, CRepSummaryPg::kSummaryOnlyId);
             EXPECT_EQ(report->m_expand, 0);
             EXPECT_TRUE(Checked(summary, CRepSummaryPg::kSummaryOnlyId));
             EXPECT_FALSE(Checked(summary, CRepSummaryPg::kDetailId));
             Click(summary, CRepSummaryPg::kDetailId);
             EXPECT_EQ(report->m_expand, 1);
             EXPECT_TRUE(report->EqualMembers(before));
             EXPECT_EQ(report->m_groups.size(), before.m_groups.size());
             EXPECT_EQ(report->m_selected.size(), before.m_selected.size());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        Build(c.numbers);
        c.run();
    }
}

} // namespace kvx::test
