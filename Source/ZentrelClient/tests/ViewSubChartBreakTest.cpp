// The chart window's Insert Sub-chart Break on a designed organisation: the branches below the
// selected boxes go onto sub-charts of their own in one step "Insert sub-chart break(s)", the
// last selected box first, each new sub-chart named by the chart's count and given the page of
// the sub-chart it left; one Undo gives the chart of before, Redo the chart after. Offered only
// while a selected box can start a sub-chart. New Sub-chart(s) breaks the branches off the same
// way, and with no selected box that can start one asks the new sub-chart dialog. After the
// break the chart left shows the box without its branch, which the new sub-chart shows.

#include "ViewHandlersSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/View/INewSubChartDialog.h"
#include "ZentrelClient/View/ViewSubChartBreak.h"

#include <gtest/gtest.h>

namespace kvx::test::ViewSubChartBreakTest {

using nmCommand::kNewSubCharts;
using nmCommand::kSubChartInsert;

/// The dialog a test answers: how often it was asked.
class CRecordingNewSubChart final : public INewSubChartDialog
{
public:
    bool Run(CZentrelView &) override
    {
        ++runs;
        return true;
    }
    int runs = 0;
};

class ViewSubChartBreak : public CHandlerView
{
protected:
    CZTGroupBox *BoxOf(CPosition *position)
    {
        return CControllerChart::FindBox(view.get(), static_cast<XChPosition *>(position));
    }
    /// The shown boxes with a branch below them that can go onto a sub-chart.
    std::vector<CPosition *> Branches()
    {
        std::vector<CPosition *> found;
        for (CPosition *box : org.generator->Boxes())
            if (!ChildrenOf(box).empty() && CViewSubChartBreak::IsBreakBox(BoxOf(box)))
                found.push_back(box);
        return found;
    }
    /// A shown box with nothing below it, outside the branch of `outside`.
    CPosition *Leaf(CPosition *outside = nullptr)
    {
        for (CPosition *box : org.generator->Boxes())
            if (ChildrenOf(box).empty() && box->GetKind() == 4 && BoxOf(box) &&
                !Below(box, outside))
                return box;
        return nullptr;
    }
    /// Whether `box` stands in the branch below `top`.
    static bool Below(CPosition *box, CPosition *top)
    {
        for (CPosition *up = box ? box->ParentBox() : nullptr; top && up; up = up->ParentBox())
            if (up == top)
                return true;
        return false;
    }
    /// A branch beside `broken`'s, neither in it nor holding it (the chart shows the one after
    /// the other is broken off).
    CPosition *OtherThan(const std::vector<CPosition *> &branches, CPosition *broken)
    {
        for (CPosition *box : branches)
            if (box != broken && !Below(box, broken) && !Below(broken, box))
                return box;
        return nullptr;
    }
    std::vector<XPtr<XChSubChart>> SubCharts()
    {
        std::vector<XPtr<XChSubChart>> all;
        XPtr<XIterator> list;
        CChart::Of(org.generator->Charts().front())->GetSubCharts(&list);
        for (XPtr<XObj> each; list && list->Next(each);)
            if (XPtr<XChSubChart> subChart{each.Get()})
                all.push_back(subChart);
        return all;
    }
    /// The sub-chart the branch below `box` continues on; none.
    XPtr<XChSubChart> BrokenOff(CPosition *box)
    {
        XPtr<XChSubChart> subChart;
        XPtr<XChPosition> top;
        if (!box->GetBranchSubChart2(&subChart, &top))
            return {};
        return subChart;
    }
    static QString NameOf(XChSubChart *subChart)
    {
        QString name;
        subChart->GetSubChartName(&name);
        return name;
    }
    static CDSize PageOf(XChSubChart *subChart)
    {
        XPropAuto<CSubChartStyleProp> style(CSubChartStyle::mPageSize);
        CSubChart::Of(static_cast<XObj *>(subChart))->GetSubChartStyle(style);
        return {style.m_pageSize[0], style.m_pageSize[1]};
    }
};

TEST_F(ViewSubChartBreak, TheSelectedBranchesGoOntoSubChartsOfTheirOwnInOneStep)
{
    const std::vector<CPosition *> branches = Branches();
    ASSERT_GE(branches.size(), 2u) << "a designed organisation has managers below its top";
    CPosition *first = branches[branches.size() - 2];
    CPosition *second = branches.back();
    // The page the shown sub-chart is printed on, as the page commands give it.
    ASSERT_TRUE(Model().SetPageSize(subChart.Get(), {8.5, 11}, nullptr));
    const std::size_t before = SubCharts().size();
    const long steps = org.UndoCount();

    Select({BoxOf(first), BoxOf(second)});
    ASSERT_TRUE(Enabled(kSubChartInsert));
    const CStepRoundTrip trip =
        RoundTrip(org, [&] { return runViewCommand(*view, kSubChartInsert); },
                  ChartStateWithoutPlacement);
    EXPECT_TRUE(trip.ran);
    EXPECT_FALSE(trip.changed.empty());
    EXPECT_TRUE(trip.undone && trip.redone);
    EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
    EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();

    EXPECT_EQ(org.UndoCount(), steps + 1) << "the breaks in one step";
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Insert sub-chart break(s)"));
    ASSERT_EQ(SubCharts().size(), before + 2);
    const XPtr<XChSubChart> ofFirst = BrokenOff(first);
    const XPtr<XChSubChart> ofSecond = BrokenOff(second);
    ASSERT_TRUE(ofFirst && ofSecond);
    // The selection's list is broken off from its end (the box selected first), each new
    // sub-chart named by the count the chart then lists.
    EXPECT_EQ(NameOf(ofFirst.Get()), QStringLiteral("Sub-chart%1").arg(before + 1));
    EXPECT_EQ(NameOf(ofSecond.Get()), QStringLiteral("Sub-chart%1").arg(before + 2));
    for (XChSubChart *made : {ofFirst.Get(), ofSecond.Get()}) {
        EXPECT_NEAR(PageOf(made).cx, 8.5, 1e-9) << "the page of the sub-chart it left";
        EXPECT_NEAR(PageOf(made).cy, 11, 1e-9);
    }
    // The boxes stay in the shown chart, their branches continued elsewhere: nothing is left to
    // break off below them.
    QApplication::processEvents();
    ASSERT_TRUE(BoxOf(first) && BoxOf(second));

    Select({BoxOf(first), BoxOf(second)});
    EXPECT_FALSE(Enabled(kSubChartInsert));

    ASSERT_TRUE(Model().Undo());
    EXPECT_EQ(SubCharts().size(), before);
    EXPECT_FALSE(BrokenOff(first) || BrokenOff(second)) << "one Undo takes both breaks back";
}

TEST_F(ViewSubChartBreak, IsOfferedOnlyWhileASelectedBoxCanStartASubChart)
{
    const std::vector<CPosition *> branches = Branches();
    ASSERT_GE(branches.size(), 2u);
    // The last branch broken off: the chart still shows the boxes outside it.
    CPosition *broken = branches.back();
    CPosition *other = OtherThan(branches, broken);
    CPosition *leaf = Leaf(broken);
    ASSERT_TRUE(other && leaf);
    ASSERT_TRUE(Model().InsertSubChartBreak(static_cast<XChPosition *>(broken), 0, nullptr, true));
    QApplication::processEvents();
    XObj *text = NewFloating(CDrawing::typeFreeText, {0.5, 0.5, 1.5, 1.0});
    ASSERT_NE(text, nullptr);
    struct SRow
    {
        const char *why;
        std::vector<CZTElement *> selection;
        bool offered;
    };
    const std::vector<SRow> rows = {
        {"nothing selected", {}, false},
        {"a floating object", {ElementOf(text)}, false},
        {"a box whose branch is on a sub-chart already", {BoxOf(broken)}, false},
        {"a manager", {BoxOf(other)}, true},
        {"a box with nothing below it: its sub-chart starts with it", {BoxOf(leaf)}, true},
        {"a box broken off and another", {BoxOf(broken), BoxOf(other)}, true},
    };
    for (const SRow &row : rows) {
        Select(row.selection);
        EXPECT_EQ(Enabled(kSubChartInsert), row.offered) << row.why;
    }
    // A command its state refuses changes nothing.
    const long steps = org.UndoCount();
    Select({BoxOf(broken)});
    view->OnCommand(kSubChartInsert);
    EXPECT_EQ(org.UndoCount(), steps);
}

TEST_F(ViewSubChartBreak, NewSubChartsBreaksAtTheSelectedBoxesElseAsksTheDialog)
{
    const std::vector<CPosition *> branches = Branches();
    ASSERT_GE(branches.size(), 2u);
    ASSERT_GT(Chart().GetLevelCount(), 2);
    CPosition *broken = branches.back();
    CPosition *other = OtherThan(branches, broken);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Model().InsertSubChartBreak(static_cast<XChPosition *>(broken), 0, nullptr, true));
    QApplication::processEvents();
    const std::size_t before = SubCharts().size();

    // Without the dialog: offered only where a selected box can start a sub-chart.
    Select({});
    EXPECT_FALSE(Enabled(kNewSubCharts)) << "nothing selected";
    Select({BoxOf(broken)});
    EXPECT_FALSE(Enabled(kNewSubCharts)) << "no dialog, and no box that can start one";
    Select({BoxOf(other)});
    ASSERT_TRUE(Enabled(kNewSubCharts));
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, kNewSubCharts));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Insert sub-chart break(s)"));
    EXPECT_EQ(SubCharts().size(), before + 1);
    EXPECT_TRUE(BrokenOff(other));
    QApplication::processEvents();

    // With the dialog: a selected box that can start a sub-chart still breaks at once; with
    // none the dialog is asked and the window makes no step of its own.
    CRecordingNewSubChart dialog;
    CServiceContext &services = view->getXChartApp()->Services();
    services.Register<INewSubChartDialog>(&dialog);
    Select({BoxOf(broken)});
    EXPECT_TRUE(Enabled(kNewSubCharts));
    EXPECT_TRUE(runViewCommand(*view, kNewSubCharts));
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(org.UndoCount(), steps + 1);
    // Nothing selected: the dialog splits by level.
    Select({});
    EXPECT_TRUE(runViewCommand(*view, kNewSubCharts));
    EXPECT_EQ(dialog.runs, 2);
    QApplication::processEvents();
    const std::vector<CPosition *> left = Branches();
    ASSERT_FALSE(left.empty());
    Select({BoxOf(left.front())});
    EXPECT_TRUE(runViewCommand(*view, kNewSubCharts));
    EXPECT_EQ(dialog.runs, 2) << "a box that can start a sub-chart breaks without the dialog";
    EXPECT_EQ(org.UndoCount(), steps + 2);
    services.Unregister<INewSubChartDialog>(&dialog);
    EXPECT_FALSE(Enabled(kNewSubCharts)) << "nothing selected and no dialog";
    view->OnCommand(kNewSubCharts);
    EXPECT_EQ(org.UndoCount(), steps + 2) << "a refused command is not carried out";
}

TEST_F(ViewSubChartBreak, TheChartLeftShowsTheBoxWithoutTheBranchItsSubChartShows)
{
    const std::vector<CPosition *> branches = Branches();
    ASSERT_FALSE(branches.empty());
    CPosition *manager = branches.back();
    // The boxes below the manager, as the engine holds them.
    std::vector<CPosition *> below;
    for (const XPtr<CPosition> &child : manager->Children())
        if (child && !child->IsDeleted() && child->GetKind() == CPosition::pkSubordinate)
            below.push_back(child.Get());
    ASSERT_FALSE(below.empty());
    for (CPosition *box : below)
        ASSERT_NE(BoxOf(box), nullptr) << "shown before the break";

    const long steps = org.UndoCount();
    Select({BoxOf(manager)});
    ASSERT_TRUE(runViewCommand(*view, kSubChartInsert));
    QApplication::processEvents();
    ASSERT_TRUE(BrokenOff(manager));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_NE(BoxOf(manager), nullptr) << "the box that starts the sub-chart stays";
    for (CPosition *box : below)
        EXPECT_EQ(BoxOf(box), nullptr) << "the branch goes with the break";
    ASSERT_TRUE(Model().Undo());
    QApplication::processEvents();
    ASSERT_FALSE(BrokenOff(manager));
    for (CPosition *box : below)
        EXPECT_NE(BoxOf(box), nullptr) << "Undo shows the branch on the chart again";
    ASSERT_TRUE(Model().Redo());
    QApplication::processEvents();
    const XPtr<XChSubChart> made = BrokenOff(manager);
    ASSERT_TRUE(made);

    std::unique_ptr<CZentrelView> fresh = openToolView(org.Model(), subChart.Get());
    std::unique_ptr<CZentrelView> onMade = openToolView(org.Model(), made.Get());
    const auto shownOn = [](CZentrelView &on, CPosition *box) {
        return CControllerChart::FindBox(&on, static_cast<XChPosition *>(box)) != nullptr;
    };
    struct Row
    {
        const char *view;
        CZentrelView *on;
        bool branchShown;
    };
    for (const Row &row : {Row{"the chart's window after Redo", view.get(), false},
                           Row{"a new window on the chart", fresh.get(), false},
                           Row{"a window on the new sub-chart", onMade.get(), true}}) {
        SCOPED_TRACE(row.view);
        EXPECT_TRUE(shownOn(*row.on, manager)) << "the box that starts the sub-chart";
        for (CPosition *box : below)
            EXPECT_EQ(shownOn(*row.on, box), row.branchShown);
    }
}

} // namespace kvx::test::ViewSubChartBreakTest
