// The expression group holder on a real project: it follows the application's selection to
// the chart of the selected sub-chart and shows the chart's current group, lists the included
// groups of the project, reads the name again after a step that renamed a group, changed a
// chart's links or the chart's group (and not after other steps), and is empty once the
// document closes.

#include "Corvalin/Annotations/ExpGroup.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Panovex/ValueEntry/GroupsHolder.h"
#include "Panovex/ValueEntry/HolderButton.h"
#include "Panovex/ValueEntry/HolderSite.h"
#include "Panovex/ValueEntry/ToolbarSink.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Tessarin/tests/ChartTestSupport.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "TestChartApp.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ValueEntryGroupsTest {

using namespace nmZTUI::ToolBar;

class CRecordingSite final : public IHolderSite
{
public:
    void RedrawCommandItems(unsigned commandId, bool) override { redraws.push_back(commandId); }
    std::vector<unsigned> redraws;
};

class CRecordingSink final : public IToolbarSink
{
public:
    void OnToolbarValue(unsigned value, unsigned commandId) override
    {
        values.emplace_back(int(value), commandId);
    }
    std::vector<std::pair<int, unsigned>> values;
};

/// The selection a chart view reports: a sub-chart of a chart.
class CSubChartSelection final : public ISelectionChange
{
public:
    CSubChartSelection(XChart *chart, XChSubChart *subChart)
        : m_chart(chart)
        , m_subChart(subChart)
    {}
    XProject *getXProject() const override { return nullptr; }
    XChScenario *getXScenario() const override { return nullptr; }
    XChHierarchy *getXHierarchy() const override { return nullptr; }
    XChart *getXChart() const override { return m_chart; }
    XChSubChart *getXSubchart() const override { return m_subChart; }
    CZTSelection *getZtSelection() override { return nullptr; }

private:
    XChart *m_chart;
    XChSubChart *m_subChart;
};

class GroupsHolder : public ::testing::Test
{
protected:
    GroupsHolder()
        : org(10)
    {}

    XChart *chart() const
    {
        return dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    }

    /// Runs `edit` in one step of the project and tells the application's observers of it
    /// (as the document does), unless `tell` is false.
    template <typename Edit> void step(Edit edit, bool tell = true)
    {
        org.project->OpenStep(1, 2, true);
        edit();
        XUpdator *update = org.project->FinishStep();
        ASSERT_NE(update, nullptr);
        if (tell)
            app.NotifyItemsChanged(update);
        update->Reset();
    }

    /// A new expression group named `name`, included among the project's groups or not.
    CExpGroup *newGroup(const char *name, bool included)
    {
        CExpGroup *group = nullptr;
        step([&] {
            XPtr<XChCriteria> criteria;
            org.project->NewCriteria(&criteria, -1);
            ASSERT_TRUE(criteria);
            XPtr<XChExpGroup> found;
            const int id = dynamic_cast<XDataUnknown *>(criteria.Get())->GetId();
            ASSERT_TRUE(org.project->GetExpGroup(id, &found));
            group = dynamic_cast<CExpGroup *>(found.Get());
            ASSERT_NE(group, nullptr);
            rename(group, name);
            XPropAuto<CExpGroupStyleProp> style(CExpGroupStyle::mGroupFlag);
            style.m_groupFlag = included ? 1 : 0;
            group->SetProp(&style);
        });
        return group;
    }
    static void rename(CExpGroup *group, const char *name)
    {
        XVariant text;
        text.SetText(QString::fromLatin1(name));
        group->SetValue(text);
    }
    void showGroup(CExpGroup *group)
    {
        std::int32_t id = group->GetId();
        auto *own = dynamic_cast<CChart *>(chart());
        ASSERT_NE(own, nullptr);
        step([&] { own->SetFieldValue(CChart::tagGroupExpr, &id, 0); });
    }
    void select()
    {
        CSubChartSelection selection(chart(), org.subChart.Get());
        app.NotifySelectionChanged(&selection, nullptr);
    }

    CTestChartApp app;
    CGeneratedChart org;
    CRecordingSite site;
};

TEST_F(GroupsHolder, FollowsTheSelectionToTheChartsGroupAndListsTheIncludedGroups)
{
    ASSERT_TRUE(org.built);
    CExpGroup *managers = newGroup("Managers", true);
    newGroup("Hidden", false);
    CExpGroup *staff = newGroup("Staff", true);
    ASSERT_NE(staff, nullptr);

    CGroupsHolder holder(&site, 900);
    EXPECT_TRUE(app.isRegistered(&holder));
    EXPECT_EQ(holder.GetStringValue(), QString());
    QListWidget list;
    holder.FillToolbarListBox(&list);
    EXPECT_EQ(list.count(), 0) << "no chart held";

    select();
    EXPECT_EQ(holder.HeldChart(), chart());
    EXPECT_EQ(holder.GetStringValue(), QStringLiteral("All Boxes")) << "the project's first";
    EXPECT_EQ(site.redraws, std::vector<unsigned>{900u});
    select();
    EXPECT_EQ(site.redraws.size(), 1u) << "the same chart again changes nothing";

    holder.FillToolbarListBox(&list);
    std::vector<QString> names;
    std::vector<int> ids;
    for (int row = 0; row < list.count(); ++row) {
        names.push_back(list.item(row)->text());
        ids.push_back(list.item(row)->data(CToolbarDataHolder::kItemDataRole).toInt());
    }
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("All Boxes"), QStringLiteral("Managers"),
                                           QStringLiteral("Staff")}));
    EXPECT_EQ(ids, (std::vector<int>{0, managers->GetId(), staff->GetId()}));
    EXPECT_EQ(list.currentRow(), 0);

    CRecordingSink sink;
    list.setCurrentRow(2);
    EXPECT_TRUE(holder.OnListBoxSelEndOK(&sink, list));
    ASSERT_EQ(sink.values.size(), 1u);
    EXPECT_EQ(sink.values.front(), std::make_pair(staff->GetId(), 900u));

    CHolderButton button;
    button.barFont = QApplication::font();
    button.textField = true;
    button.maxDropDownHeight = 5000;
    QSize size;
    ASSERT_TRUE(holder.GetListSize(&button, size));
    const QFontMetrics metrics(button.barFont);
    EXPECT_EQ(size.height(), 3 * (metrics.height() + 2));
    int widest = 0;
    for (const QString &name : names)
        widest = std::max(widest, metrics.size(Qt::TextSingleLine, name).width() + 4);
    EXPECT_EQ(size.width(), widest) << "the widest name, as the drop-down is narrower";
    button.textField = false;
    EXPECT_FALSE(holder.GetListSize(&button, size));
}

TEST_F(GroupsHolder, ReadsTheNameAgainOnlyAfterTheStepsThatMayChangeIt)
{
    ASSERT_TRUE(org.built);
    CExpGroup *managers = newGroup("Managers", true);
    CExpGroup *other = newGroup("Other", true);
    ASSERT_NE(other, nullptr);
    CGroupsHolder holder(&site, 900);
    select();
    ASSERT_EQ(holder.GetStringValue(), QStringLiteral("All Boxes"));

    // The chart shows another group.
    showGroup(managers);
    EXPECT_EQ(holder.GetStringValue(), QStringLiteral("Managers"));

    // The group is renamed.
    step([&] { rename(managers, "Leaders"); });
    EXPECT_EQ(holder.GetStringValue(), QStringLiteral("Leaders"));
    const std::size_t redraws = site.redraws.size();

    // A rename the holder is not told of, then a step of no concern: the old name stays.
    step([&] { rename(managers, "Heads"); }, false);
    step([&] { org.NewFieldDef(1, "Unrelated"); });
    EXPECT_EQ(holder.GetStringValue(), QStringLiteral("Leaders"));
    EXPECT_EQ(site.redraws.size(), redraws);

    // A change of the chart's links reads it again.
    auto *own = dynamic_cast<CChart *>(chart());
    ASSERT_NE(own, nullptr);
    std::int32_t split = 5;
    step([&] { own->SetFieldValue(CChart::tagSplitNumber, &split, 0); });
    EXPECT_EQ(holder.GetStringValue(), QStringLiteral("Heads"));
    EXPECT_EQ(site.redraws.size(), redraws + 1);

    // A change of the project's groups (another group no longer included) reads it again.
    step([&] { rename(managers, "Chiefs"); }, false);
    step([&] {
        XPropAuto<CExpGroupStyleProp> style(CExpGroupStyle::mGroupFlag);
        style.m_groupFlag = 0;
        other->SetProp(&style);
    });
    EXPECT_EQ(holder.GetStringValue(), QStringLiteral("Chiefs"));

    // Another project's steps are none of its business.
    CGeneratedChart elsewhere(5);
    ASSERT_TRUE(elsewhere.built);
    step([&] { rename(managers, "Bosses"); }, false);
    elsewhere.project->OpenStep(1, 2, true);
    XPtr<XChCriteria> criteria;
    elsewhere.project->NewCriteria(&criteria, -1);
    std::int32_t otherSplit = 6;
    dynamic_cast<CChart *>(static_cast<XDataUnknown *>(elsewhere.generator->Charts().front()))
        ->SetFieldValue(CChart::tagSplitNumber, &otherSplit, 0);
    XUpdator *update = elsewhere.project->FinishStep();
    ASSERT_NE(update, nullptr);
    EXPECT_NE(update->GetClassFlags(ciRefGroup), 0);
    app.NotifyItemsChanged(update);
    update->Reset();
    EXPECT_EQ(holder.GetStringValue(), QStringLiteral("Chiefs"));
}

TEST_F(GroupsHolder, IsEmptyOnceTheDocumentClosesOrNothingIsSelected)
{
    ASSERT_TRUE(org.built);
    CGroupsHolder holder(&site, 900);
    select();
    ASSERT_FALSE(holder.GetStringValue().isEmpty());
    app.NotifyDocumentClosed(org.project.Get());
    EXPECT_EQ(holder.GetStringValue(), QString());
    EXPECT_EQ(holder.HeldChart(), nullptr);
    QListWidget list;
    holder.FillToolbarListBox(&list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(site.redraws.size(), 2u);

    select();
    CSubChartSelection none(nullptr, nullptr);
    app.NotifySelectionChanged(&none, nullptr);
    EXPECT_EQ(holder.GetStringValue(), QString());
    EXPECT_EQ(holder.HeldChart(), nullptr);
}

} // namespace kvx::test::ValueEntryGroupsTest
