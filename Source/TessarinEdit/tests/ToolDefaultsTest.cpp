// The default mouse and key handling of the editing tools on the chart view of a designed
// organisation, with the tool's services recorded (the editing controllers that answer them
// are not built yet): the double click on empty space, on a box and on the active box's field,
// Escape in the full-screen view and in master page mode, Delete, the modifiers, the collapse
// button (not on a box that opens a sub-chart) and "Show level".

#include "TrackerTestSupport.h"

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBoxFieldHits.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/Tools/ToolDefaults.h"
#include "TessarinEdit/Tools/ToolServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ToolDefaultsTest {

using zt::platform::Point;

/// The services a tool gives, over the chart's view; what the defaults asked is kept.
class CRecordedServices final : public IToolServices
{
public:
    explicit CRecordedServices(CTrackedChart &chart)
        : m_chart(chart)
    {}

    CZTView *GetView() override { return m_chart.view.get(); }
    IElementHost *GetChartHost() override { return m_chart.owner->GetChartHost(); }
    bool HitTest(Point point, CHitTestInfo &info) override
    {
        return m_chart.owner->HitTest(point, info);
    }
    void ReturnToSelect() override { ++returnsToSelect; }
    bool RequestEditTool(EEditTool tool, CZTElement *target, const CDPoint &, int,
                         bool force) override
    {
        requests.push_back({tool, target, force});
        return false; // the editing tools are not built: the select tool stays
    }
    bool IsFullScreen() override { return fullScreen; }
    void LeaveFullScreen() override { fullScreen = false, ++leftFullScreen; }
    bool IsMasterPageMode() override { return masterPage; }
    void LeaveMasterPageMode() override { masterPage = false, ++leftMasterPage; }
    void Delete(bool ask) override { deletes += ask ? 1 : 100; }
    void RefreshCursor() override { ++cursorRefreshes; }
    void OpenSubChartOf(CZTBox &box) override { opened.push_back(&box); }

    struct SRequest
    {
        EEditTool tool;
        CZTElement *target;
        bool force;
    };
    int returnsToSelect = 0;
    std::vector<SRequest> requests;
    bool fullScreen = false, masterPage = false;
    int leftFullScreen = 0, leftMasterPage = 0;
    int deletes = 0;
    int cursorRefreshes = 0;
    std::vector<CZTBox *> opened;

private:
    CTrackedChart &m_chart;
};

std::vector<CZTBox *> boxesOf(CZTView &view)
{
    CZTBoxList list;
    view.GetTessarin()->GetBoxList(&list, wfHidden | wfCollapsed);
    return std::vector<CZTBox *>(list.begin(), list.end());
}

/// A client point over a field of `box` that does (`picture`) or does not show a picture;
/// false for none.
bool fieldPoint(CZTView &view, CZTBox &box, bool picture, Point &out)
{
    CDRect rect = box.GetRect(false);
    view.ABStoDP(rect);
    for (int y = int(rect.top) + 1; y < int(rect.bottom); y += 2)
        for (int x = int(rect.left) + 1; x < int(rect.right); x += 2) {
            CDPoint at(x, y);
            view.DPtoABS(at);
            CZTField *field = box.FieldHits().GetField(at, nullptr);
            if (field && (field->GetPicture() != nullptr) == picture) {
                out = {x, y};
                return true;
            }
        }
    return false;
}

/// The number of steps in the project's undo history.
int undoSteps(CProject &project)
{
    XPtr<XIterator> steps;
    int count = 0;
    if (!project.GetUndoSteps(&steps) || !steps)
        return 0;
    for (XPtr<XObj> step; steps->Next(step);)
        ++count;
    return count;
}

TEST(ToolDefaults, ADoubleClickClearsActivatesOrAsksForTheEditorOfTheFieldUnderIt)
{
    CTrackedChart chart(12);
    ASSERT_TRUE(chart.built);
    CZTView &view = *chart.view;
    const std::vector<CZTBox *> boxes = boxesOf(view);
    ASSERT_GE(boxes.size(), 10u);
    CZTBox *plain = nullptr, *pictured = nullptr;
    for (CZTBox *box : boxes) {
        Point found;
        if (!plain && fieldPoint(view, *box, false, found))
            plain = box;
        if (!pictured && fieldPoint(view, *box, true, found))
            pictured = box;
    }
    CZTBox *other = boxes.front() == plain ? boxes.back() : boxes.front();
    enum class EStart { Nothing, PlainActive, PicturedActive, OtherActive };
    struct Case
    {
        const char *name;
        EStart start;
        bool onBox; ///< else on empty space
        bool picture;
        int requests; ///< tools asked for
        CZTElement *active; ///< after
    };
    const Case cases[] = {
        {"empty space", EStart::PlainActive, false, false, 0, nullptr},
        {"a box not active", EStart::OtherActive, true, false, 0, plain},
        {"the active box's text field", EStart::PlainActive, true, false, 1, plain},
        {"the active box's picture field", EStart::PicturedActive, true, true, 1, pictured},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CRecordedServices services(chart);
        CToolDefaults defaults(services);
        view.ClearSelection(false, true, false);
        CZTBox *activeFirst = c.start == EStart::PlainActive      ? plain
                              : c.start == EStart::PicturedActive ? pictured
                              : c.start == EStart::OtherActive    ? other
                                                                  : nullptr;
        if (activeFirst)
            view.SetActiveElement(activeFirst, true, false, true, false);
        // Found after the activation, which may have scrolled the box into view.
        Point at{2, 2};
        if (c.onBox) {
            ASSERT_TRUE(fieldPoint(view, c.picture ? *pictured : *plain, c.picture, at));
        }
        defaults.OnDoubleClick(at);
        ASSERT_EQ(int(services.requests.size()), c.requests);
        if (c.requests) {
            const CRecordedServices::SRequest &asked = services.requests.front();
            EXPECT_EQ(asked.tool, c.picture ? IToolServices::EEditTool::PictureField
                                            : IToolServices::EEditTool::TextEdit);
            EXPECT_TRUE(asked.force);
            if (c.picture) {
                EXPECT_NE(dynamic_cast<CZTField *>(asked.target), nullptr) << "the field";
            } else {
                EXPECT_EQ(asked.target, plain) << "the box at the point";
            }
            EXPECT_EQ(services.returnsToSelect, 0);
        } else {
            EXPECT_EQ(services.returnsToSelect, 1);
        }
        if (!c.requests) {
            EXPECT_EQ(view.GetSelection()->GetActiveElement(), c.active);
        }
        if (!c.onBox) {
            EXPECT_EQ(view.GetSelection()->GetCount(), 0) << "the selection cleared";
        }
    }
}

TEST(ToolDefaults, EscapeLeavesTheWindowsModesAndReturnsToSelectOtherKeysGoOn)
{
    CTrackedChart chart(4);
    ASSERT_TRUE(chart.built);
    struct Case
    {
        const char *name;
        bool fullScreen, masterPage;
    };
    const Case cases[] = {{"plain", false, false},
                          {"master page mode", false, true},
                          {"full screen", true, false},
                          {"both", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CRecordedServices services(chart);
        services.fullScreen = c.fullScreen;
        services.masterPage = c.masterPage;
        CToolDefaults defaults(services);
        EXPECT_TRUE(defaults.OnKeyDown(Qt::Key_Escape, Qt::NoModifier));
        EXPECT_EQ(services.leftFullScreen, c.fullScreen ? 1 : 0);
        EXPECT_EQ(services.leftMasterPage, c.masterPage ? 1 : 0);
        EXPECT_EQ(services.returnsToSelect, 1);
    }
    CRecordedServices services(chart);
    CToolDefaults defaults(services);
    defaults.OnKeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(services.deletes, 1) << "deleted, asking first";
    defaults.OnKeyDown(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(defaults.OnKeyUp(Qt::Key_Control));
    EXPECT_FALSE(defaults.OnKeyUp(Qt::Key_A));
    EXPECT_EQ(services.cursorRefreshes, 2);
    EXPECT_FALSE(defaults.OnKeyDown(Qt::Key_Left, Qt::NoModifier)) << "left to the view's own keys";
}

TEST(ToolDefaults, ShowLevelCollapsesFromTheLevelDownInOneStepAndBeyondTheDeepestExpandsAll)
{
    CTrackedChart chart(60);
    ASSERT_TRUE(chart.built);
    CZTView &view = *chart.view;
    CRecordedServices services(chart);
    CToolDefaults defaults(services);
    int deepest = 0;
    for (CZTBox *box : boxesOf(view))
        deepest = std::max(deepest, box->GetLevel());
    ASSERT_GE(deepest, 1);
    const int stepsBefore = undoSteps(*chart.project);
    EXPECT_FALSE(defaults.ShowLevels(0));
    EXPECT_FALSE(defaults.ShowLevels(-2));
    EXPECT_FALSE(defaults.ShowLevels(deepest + 1)) << "nothing collapsed: nothing to change";
    EXPECT_EQ(undoSteps(*chart.project), stepsBefore) << "no step for no change";

    ASSERT_TRUE(defaults.ShowLevels(1));
    EXPECT_EQ(undoSteps(*chart.project), stepsBefore + 1) << "one step for every box";
    for (CZTBox *box : boxesOf(view))
        EXPECT_EQ(box->IsCollapsed(), box->GetLevel() >= 1) << box->GetLevel();
    EXPECT_EQ(view.GetSelection()->GetCount(), 0);

    ASSERT_TRUE(defaults.ShowLevels(deepest + 1));
    for (CZTBox *box : boxesOf(view))
        EXPECT_FALSE(box->IsCollapsed()) << "beyond the deepest every box is expanded";
    EXPECT_EQ(undoSteps(*chart.project), stepsBefore + 2);
}

TEST(ToolDefaults, TheCollapseButtonFoldsABranchButNotOnABoxThatOpensASubChart)
{
    CTrackedChart chart(30, 640, 480, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(chart.built);
    // A box below the top with subordinates opens a sub-chart of them.
    CPosition *opening = nullptr, *folding = nullptr;
    for (CPosition *position : chart.generator->Boxes()) {
        if (position == chart.generator->Boxes().front() || position->GetKind() != zpkBox ||
            XChPosition::ChildrenOf(position).size() < 2)
            continue;
        if (!opening)
            opening = position;
        else if (!folding)
            folding = position;
    }
    ASSERT_NE(opening, nullptr);
    ASSERT_NE(folding, nullptr);
    {
        CDoingScope step(chart.project.Get());
        XPtr<XChSubChart> linked;
        ASSERT_TRUE(opening->CreateSubChart(&linked, true));
    }
    chart.view->Init(chart.subChart.Get());
    CRecordedServices services(chart);
    CToolDefaults defaults(services);
    const auto boxOf = [&](CPosition *position) -> CZTBox * {
        for (CZTBox *box : boxesOf(*chart.view))
            if (box->GetRecord() == static_cast<XChPosition *>(position))
                return box;
        return nullptr;
    };
    CZTBox *withSubChart = boxOf(opening);
    ASSERT_NE(withSubChart, nullptr);
    ASSERT_NE(withSubChart->GetChildSubChart(), nullptr);
    const int before = undoSteps(*chart.project);
    EXPECT_FALSE(defaults.SetBranchCollapsed(*withSubChart, true));
    EXPECT_FALSE(boxOf(opening)->IsCollapsed());
    EXPECT_EQ(undoSteps(*chart.project), before) << "no step";

    CZTBox *plain = boxOf(folding);
    ASSERT_NE(plain, nullptr);
    ASSERT_FALSE(plain->IsCollapsed());
    EXPECT_TRUE(defaults.SetBranchCollapsed(*plain, true));
    EXPECT_TRUE(boxOf(folding)->IsCollapsed());
    EXPECT_TRUE(defaults.SetBranchCollapsed(*boxOf(folding), false));
    EXPECT_FALSE(boxOf(folding)->IsCollapsed());
    EXPECT_EQ(undoSteps(*chart.project), before + 2) << "one step each way";
}

/// A client point near `box` where the hit test answers `type`; false for none.
bool buttonPoint(CTrackedChart &chart, CZTBox &box, int type, Point &out)
{
    CDRect rect = box.GetRect(false);
    chart.view->ABStoDP(rect);
    for (int y = int(rect.top) - 20; y < int(rect.bottom) + 20; ++y)
        for (int x = int(rect.left) - 20; x < int(rect.right) + 20; ++x) {
            CHitTestInfo hit;
            if (chart.owner->HitTest({x, y}, hit) && hit.GetHitElement() == &box &&
                hit.GetHitType() == type) {
                out = {x, y};
                return true;
            }
        }
    return false;
}

TEST(ToolDefaults, ABoxsButtonsFoldAndUnfoldItsBranchAndOpenItsSubChart)
{
    CTrackedChart chart(30, 900, 700, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(chart.built);
    CRecordedServices services(chart);
    CToolDefaults defaults(services);
    CZTBox *manager = nullptr;
    for (CZTBox *box : boxesOf(*chart.view))
        if (!manager && box->GetLevel() >= 1 && !box->IsCollapsed()) {
            Point unused;
            if (buttonPoint(chart, *box, htCollapse, unused))
                manager = box;
        }
    ASSERT_NE(manager, nullptr) << "a box below the top with its collapse button in view";
    const XPtr<XChPosition> position(manager->GetRecord());
    const auto current = [&]() -> CZTBox * {
        for (CZTBox *box : boxesOf(*chart.view))
            if (box->GetRecord() == position.Get())
                return box;
        return nullptr;
    };
    Point fold;
    ASSERT_TRUE(buttonPoint(chart, *manager, htCollapse, fold));
    EXPECT_TRUE(defaults.OnExpandCollapseButton(fold));
    ASSERT_NE(current(), nullptr);
    EXPECT_TRUE(current()->IsCollapsed());
    Point unfold;
    ASSERT_TRUE(buttonPoint(chart, *current(), htExpand, unfold));
    EXPECT_TRUE(defaults.OnExpandCollapseButton(unfold));
    EXPECT_FALSE(current()->IsCollapsed());
    EXPECT_FALSE(defaults.OnSubChartButton(unfold)) << "not a sub-chart button";
    EXPECT_TRUE(services.opened.empty());

    // The box opens a sub-chart of its branch: its arrow opens it.
    {
        CDoingScope step(chart.project.Get());
        XPtr<XChSubChart> linked;
        ASSERT_TRUE(static_cast<CPosition *>(position.Get())->CreateSubChart(&linked, true));
    }
    chart.view->Init(chart.subChart.Get());
    ASSERT_NE(current(), nullptr);
    Point arrow;
    ASSERT_TRUE(buttonPoint(chart, *current(), htDownDrill, arrow));
    EXPECT_FALSE(defaults.OnExpandCollapseButton(arrow));
    EXPECT_TRUE(defaults.OnSubChartButton(arrow));
    EXPECT_EQ(services.opened, std::vector<CZTBox *>{current()});
}

} // namespace kvx::test::ToolDefaultsTest
