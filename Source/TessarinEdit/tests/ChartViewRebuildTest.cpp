// A chart view across a rebuild of its chart, run as the chart's owner runs it: the view
// before, the chart's Reconstruct, the view after. The selection comes back on the new
// elements of the same model objects, the selected element stays on the pixels it had on the
// screen, the window shows the new layout as soon as the update ends, a repaint-only change
// repaints once, and in-place editing ends.

#include "ChartViewCycleOwner.h"
#include "ChartViewTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Views/ChartRecords.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>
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

/// What the window shows now: its pixels as they stand, nothing painted for the asking.
QImage shownPixels(CZTView &view)
{
    QWidget *port = view.viewport();
    const QPoint at = port->mapTo(port->window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(port->window()->winId(), at.x(), at.y(), port->width(), port->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

/// The view painted afresh, straight into a picture.
QImage paintedAfresh(CZTView &view)
{
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// How many pixels of two pictures of one size differ (all of them when the sizes differ).
int differingPixels(const QImage &one, const QImage &other)
{
    if (one.size() != other.size())
        return one.width() * one.height();
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            differing += one.pixel(x, y) != other.pixel(x, y);
    return differing;
}

CDRect onWindow(CZTView &view, CZTElement *element)
{
    CDRect rect = element->GetDrawRect();
    view.ABStoDP(rect);
    return rect;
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
    EXPECT_EQ(after.left, rect.left);
    EXPECT_EQ(after.top, rect.top);

    // A view told not to keep the position stays where the window went.
    view.SetNeedRestoreCurrentPosition(false);
    view.PreReconstruct(info);
    view.GetTessarin()->Reconstruct(info);
    view.ScrollToDevicePosition({start.x + 40, start.y + 25});
    view.PostReconstruct(info);
    EXPECT_EQ(view.GetDeviceScrollPosition(), (zt::platform::Point{start.x + 40, start.y + 25}));
}

TEST(ChartViewRebuild, ALayoutThatMovesTheSelectedBoxKeepsItsPixelsAndShowsAtOnce)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QApplication::processEvents();
    std::vector<CZTBox *> boxes = boxesOf(*view.GetTessarin());
    ASSERT_GE(boxes.size(), 40u);
    // A box well inside the chart in the middle of the window, below and right of the boxes
    // the user resizes (the first ones made under the top box).
    const std::vector<CPosition *> &made = shown.org.generator->Boxes();
    ASSERT_GE(made.size(), 6u);
    const std::vector<CPosition *> resized(made.begin() + 1, made.begin() + 6);
    CZTBox *box = boxes[30];
    ASSERT_EQ(std::count(resized.begin(), resized.end(), box->GetRecord()), 0);
    view.Scrolling().ScrollToBox(box, false, false);
    view.GetSelection()->Clear();
    view.GetSelection()->AddElement(box);
    view.Invalidate(true);
    QApplication::processEvents();
    CChartViewCycleOwner owner(*shown.org.project, {&view});

    struct Case
    {
        CDSize size;
        const char *why;
    };
    const Case cases[] = {
        {{1.9, 1.1}, "the boxes before it wider and taller: the chart grows"},
        {{2.4, 1.25}, "wider and taller still"},
        {{2.6, 1.4}, "a little wider and taller"},
        {{1.0, 0.6}, "narrower and lower than at first: the chart shrinks"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CZTElement *selected = view.GetSelection()->GetActiveElement();
        ASSERT_NE(selected, nullptr);
        const CDRect inChart = selected->GetDrawRect();
        const CDRect before = onWindow(view, selected);
        const zt::platform::Point scroll = view.GetDeviceScrollPosition();
        const auto decision = owner.Edit([&] {
            for (CPosition *position : resized)
                GiveFixedSize(*position, c.size);
        });
        ASSERT_TRUE(decision.reconstructed);
        selected = view.GetSelection()->GetActiveElement();
        ASSERT_NE(selected, nullptr);
        const CDRect moved = selected->GetDrawRect();
        ASSERT_TRUE(moved.left != inChart.left || moved.top != inChart.top) << "the layout moved it";
        EXPECT_NE(view.GetDeviceScrollPosition(), scroll) << "the window followed it";
        const CDRect after = onWindow(view, selected);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        // The update's end painted the window: what it shows, before the event loop runs, is
        // the new layout where the scroll left it.
        EXPECT_EQ(differingPixels(shownPixels(view), paintedAfresh(view)), 0);
    }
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
