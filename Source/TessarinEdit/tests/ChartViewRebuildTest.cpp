// A chart view across a rebuild of its chart, run as the chart's owner runs it: the view
// before, the chart's Reconstruct, the view after. The selection comes back on the new
// elements of the same model objects, the selected element stays where it was on the screen,
// a repaint-only change repaints once, and in-place editing ends.

#include "ChartViewTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Tessarin/Views/ChartRecords.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ChartViewRebuildTest {

class CCountingView final : public CZTView
{
public:
    void UpdateWindowOffscreen() override
    {
        ++repaints;
        CZTView::UpdateWindowOffscreen();
    }
    int repaints = 0;
};

/// The model objects of the selection, the active one first.
std::vector<XObj *> selectedObjects(CZTView &view)
{
    std::vector<XObj *> out;
    for (CZTElement *element : view.GetSelection()->GetSelectionList())
        out.push_back(element->GetXObj());
    return out;
}

void rebuild(CZTView &view, CViewUpdateInfo &info)
{
    view.PreReconstruct(info);
    view.GetTessarin()->Reconstruct(info);
    view.PostReconstruct(info);
}

std::vector<CZTBox *> boxesOf(CTessarin &chart)
{
    CZTBoxList list;
    chart.GetBoxList(&list, 0);
    std::vector<CZTBox *> boxes;
    for (CZTBox *box : list)
        boxes.push_back(box);
    return boxes;
}

TEST(ChartViewRebuild, AFullRebuildKeepsTheSelectionOnItsModelObjects)
{
    CShownChartView shown(30);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    std::vector<CZTBox *> boxes = boxesOf(*view.GetTessarin());
    ASSERT_GE(boxes.size(), 6u);
    view.GetSelection()->Clear(); // the box the view selected when it showed the chart
    view.GetSelection()->AddElement(boxes[5]);
    view.GetSelection()->AddElement(boxes[2]);
    const std::vector<XObj *> before = selectedObjects(view);
    ASSERT_EQ(before.size(), 2u);
    const int instance = view.GetTessarin()->GetChartInstance();

    CViewUpdateInfo info;
    info.m_initKind = 0xFF;
    rebuild(view, info);
    EXPECT_NE(view.GetTessarin()->GetChartInstance(), instance) << "the tree was built again";
    EXPECT_EQ(selectedObjects(view), before) << "the same objects, in the same order";
    for (CZTElement *element : view.GetSelection()->GetSelectionList())
        EXPECT_EQ(view.GetTessarin()->Finder().Find(element->GetXObj(), true), element)
            << "the new elements are selected";
}

TEST(ChartViewRebuild, TheSelectedElementComesBackToWhereItWasOnTheScreen)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.ZoomCommands().DoSetZoomLevel(1.0);
    std::vector<CZTBox *> boxes = boxesOf(*view.GetTessarin());
    ASSERT_GE(boxes.size(), 10u);
    CZTBox *box = boxes[9];
    view.GetSelection()->Clear();
    view.GetSelection()->AddElement(box);
    CDRect rect = box->GetDrawRect();
    view.ABStoDP(rect);
    const zt::platform::Point start = view.GetDeviceScrollPosition();

    CViewUpdateInfo info;
    info.m_initKind = 0xFF;
    view.PreReconstruct(info);
    view.GetTessarin()->Reconstruct(info);
    // The window moved while the chart was rebuilt (the user scrolled).
    view.ScrollToDevicePosition({start.x + 40, start.y + 25});
    view.PostReconstruct(info);
    EXPECT_EQ(view.GetDeviceScrollPosition(), start);
    CDRect after = view.GetSelection()->GetActiveElement()->GetDrawRect();
    view.ABStoDP(after);
    EXPECT_NEAR(after.left, rect.left, 1.0);
    EXPECT_NEAR(after.top, rect.top, 1.0);

    // A view told not to keep the position stays where the window went.
    view.SetNeedRestoreCurrentPosition(false);
    view.PreReconstruct(info);
    view.GetTessarin()->Reconstruct(info);
    view.ScrollToDevicePosition({start.x + 40, start.y + 25});
    view.PostReconstruct(info);
    EXPECT_EQ(view.GetDeviceScrollPosition(), (zt::platform::Point{start.x + 40, start.y + 25}));
}

TEST(ChartViewRebuild, ARepaintOnlyChangeRepaintsOnceAndEndsEditing)
{
    auto made = std::make_unique<CCountingView>();
    CCountingView *view = made.get();
    CShownChartView shown(12, std::move(made));
    ASSERT_TRUE(shown.org.built);
    std::vector<CZTBox *> boxes = boxesOf(*view->GetTessarin());
    ASSERT_GE(boxes.size(), 3u);
    view->GetSelection()->Clear();
    view->GetSelection()->AddElement(boxes[1]);
    view->SetEditElem(boxes[2], zreAllPainting);

    struct Case
    {
        int level;
        std::vector<CDRect> rects;
    };
    const Case cases[] = {{1, {}}, {32, {boxes[0]->GetDrawRect(), boxes[1]->GetDrawRect()}}};
    for (const Case &c : cases) {
        view->repaints = 0;
        view->SetEditElem(boxes[2], zreAllPainting);
        CViewUpdateInfo info;
        info.m_invalidateInfo.m_needInvalidate = c.level;
        info.m_invalidateInfo.m_rects = c.rects;
        ASSERT_TRUE(info.IsNeedReconstruction());
        rebuild(*view, info);
        EXPECT_EQ(view->repaints, 1) << c.level;
        EXPECT_FALSE(view->HasUpdateRegion());
        EXPECT_EQ(view->GetEditElem(), nullptr);
        EXPECT_EQ(view->GetSelection()->GetCount(), 1) << "nothing rebuilt, nothing reselected";
        EXPECT_EQ(view->GetSelection()->GetActiveElement(), boxes[1]);
    }
}

TEST(ChartViewRebuild, ASelectedBoxDeletedBeforeTheViewCatchesUpIsSkipped)
{
    CShownChartView shown(30);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.ZoomCommands().DoSetZoomLevel(1.0);
    // The last box made is a leaf: deleting it takes nothing else with it.
    CPosition *leaf = shown.org.generator->Boxes().back();
    auto *element = view.GetTessarin()->Finder().Find(static_cast<XChPosition *>(leaf), true);
    ASSERT_NE(element, nullptr);
    view.GetSelection()->Clear();
    view.GetSelection()->AddElement(element);

    CViewUpdateInfo info;
    info.m_initKind = 0xFF;
    view.PreReconstruct(info);
    // The box goes for good before the chart is rebuilt: no undo keeps it, and the step's
    // change record is let go.
    shown.org.project->SetUndoEnabled(false);
    {
        CDoingScope step(shown.org.project.Get());
        CHierarchyEdit(*shown.org.generator->Hierarchy()).DeleteBoxInCharts(leaf);
    }
    shown.org.project->SetUndoEnabled(true);
    const zt::platform::Point scroll = view.GetDeviceScrollPosition();
    view.GetTessarin()->Reconstruct(info);
    view.PostReconstruct(info);
    EXPECT_EQ(view.GetSelection()->GetCount(), 0) << "nothing to select again";
    EXPECT_EQ(view.GetDeviceScrollPosition(), scroll) << "no element to bring back";
}

} // namespace kvx::test::ChartViewRebuildTest
