// The chart's free-object lists built from the sub-chart's drawings, and the layout steps that
// place them, grow the chart for them, move them and rebind master-page objects.

#include "ChartTitleSupport.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "FreeObjectsFixture.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartFreeObjectLayout.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/Views/ChartRecords.h"

#include <functional>

namespace kvx::test::FreeObjectListsTest {

using ChartTitleSupport::setTitle;

/// The number of undo steps the project keeps.
std::size_t undoSteps(CProject &project)
{
    XPtr<XIterator> steps;
    project.GetUndoSteps(&steps);
    return IteratedObjects(steps.Get()).size();
}

class FreeObjectLists : public FreeObjects
{
protected:
    /// The boxes' positions: the tests build the tree again, the model's positions stay.
    void SetUp() override
    {
        FreeObjects::SetUp();
        for (CZTBox *box : boxes)
            positions.push_back(box->GetXPosition());
    }
    /// Binds `on` to the chart's page: a master-page drawing.
    void toPage(CDrawing *on)
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mAnchor);
        style.m_anchorMode = CDrawing::bindPage;
        on->SetProp(&style);
    }
    /// Anchors `on` to a box: bound objects no longer count it.
    void toBox(CDrawing *on, std::size_t box)
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mAnchor);
        style.m_anchorMode = CDrawing::bindBox;
        style.m_anchor = XPtr<XObj>(position(box));
        on->SetProp(&style);
    }
    XChPosition *position(std::size_t box) { return positions[box]; }
    std::vector<XChPosition *> positions;
    /// Each list's elements in order.
    static std::vector<CZTFreeObj *> items(CZTFreeObjList &list)
    {
        std::vector<CZTFreeObj *> out;
        for (auto at = list.GetHeadPosition(); at;)
            out.push_back(list.GetNext(at));
        return out;
    }
};

TEST_F(FreeObjectLists, EachDrawingBecomesOneElementOfItsKindInItsList)
{
    CDrawing *text = drawing(CDrawing::typeLabel, CDRect(1, 1, 2, 2));
    CDrawing *shape = drawing(CDrawing::typeBox, CDRect(0, 0, 1, 1), position(1));
    CDrawing *line = drawing(CDrawing::typeLine, CDRect(0, 0, 1, 0));
    CDrawing *comment = drawing(CDrawing::typeComment, CDRect(0, 0, 1, 1), position(2));
    CDrawing *master = drawing(CDrawing::typePicture, CDRect(0, 0, 1, 1));
    toPage(master);
    drawing(CDrawing::typeNone, CDRect(0, 0, 1, 1));

    for (int round = 0; round < 2; ++round) { // a second build empties the lists first
        chart.Init();
        const std::vector<CZTFreeObj *> free = items(chart.Items().GetFreeObjList());
        ASSERT_EQ(free.size(), 4u) << "nothing for the drawing of kind 0, round " << round;
        auto of = [&](CDrawing *on) -> CZTFreeObj * {
            for (CZTFreeObj *object : free)
                if (object->GetXDrawing() == on)
                    return object;
            return nullptr;
        };
        EXPECT_NE(dynamic_cast<CZTFreeObjBox *>(of(text)), nullptr);
        EXPECT_NE(dynamic_cast<CZTFreeObjBox *>(of(shape)), nullptr);
        EXPECT_NE(dynamic_cast<CZTFreeObjLine *>(of(line)), nullptr);
        EXPECT_NE(dynamic_cast<CZTComment *>(of(comment)), nullptr);
        EXPECT_TRUE(of(shape)->IsAnchorToPosition());
        EXPECT_FALSE(of(text)->IsAnchorToPosition());
        for (CZTFreeObj *object : free)
            EXPECT_FALSE(object->IsMPO());
        const std::vector<CZTFreeObj *> mpo = items(chart.PageState().GetFreeMPObjList());
        ASSERT_EQ(mpo.size(), 1u);
        EXPECT_EQ(mpo[0]->GetXDrawing(), master);
        EXPECT_TRUE(mpo[0]->IsMPO());
        EXPECT_TRUE(chart.LineLabels().GetLineLabelList().IsEmpty());
    }
}

TEST_F(FreeObjectLists, InBranchModeOnlyObjectsAnchoredToTheBranchStay)
{
    drawing(CDrawing::typeLabel, CDRect(1, 1, 2, 2));
    CDrawing *anchored = drawing(CDrawing::typeLabel, CDRect(0, 0, 1, 1), position(0));
    CTessarin branch(org.subChart.Get());
    branch.Init(position(0));
    ASSERT_TRUE(branch.IsBranchMode());
    const std::vector<CZTFreeObj *> free = items(branch.Items().GetFreeObjList());
    ASSERT_EQ(free.size(), 1u) << "the text bound to the chart is dropped";
    EXPECT_EQ(free[0]->GetXDrawing(), anchored);
}

TEST_F(FreeObjectLists, BoundObjectsGrowTheChartByTheirBinding)
{
    struct Row
    {
        const char *why;
        CDRect rect;
        int horizontal;
        int vertical;
        bool horizontalPass;
        double least; ///< the size the chart grows to at least
    };
    const Row rows[] = {
        {"centred 3 inches wide", CDRect(-1.5, 0, 1.5, 0.5), dbCenter, dbTop, true, 3.0},
        {"right-bound 2 inches wide", CDRect(-2, 0, 0, 0.5), dbRight, dbTop, true, 2.0},
        {"left-bound reaching 2.5", CDRect(0.5, 0, 2.5, 0.5), dbLeft, dbTop, true, 2.5},
        {"bottom-bound 1.5 high", CDRect(0, -1.5, 1, 0), dbLeft, dbBottom, false, 1.5},
        {"middle 4 high", CDRect(0, -2, 1, 2), dbLeft, dbMiddle, false, 4.0},
    };
    for (const Row &row : rows) {
        CDrawing *on = drawing(CDrawing::typeBox, row.rect, nullptr, row.horizontal, row.vertical);
        chart.Init();
        chart.Geometry().SetSize(CDSize(0.25, 0.25));
        chart.LayoutSteps().FreeObjectLayout().AdjustChartSizebyNonAnchoredFreeObjects(
            row.horizontalPass, false);
        const CDSize size = chart.Geometry().GetSize();
        const double grown = row.horizontalPass ? size.cx : size.cy;
        const double kept = row.horizontalPass ? size.cy : size.cx;
        // The drawn outline may hold the border around the stored rectangle.
        EXPECT_GE(grown, row.least - 1e-9) << row.why;
        EXPECT_LT(grown, row.least + 0.2) << row.why;
        EXPECT_DOUBLE_EQ(kept, 0.25) << row.why << ": the other side is left";
        // In master-page mode the chart's own objects do not count.
        chart.Geometry().SetSize(CDSize(0.25, 0.25));
        chart.LayoutSteps().FreeObjectLayout().AdjustChartSizebyNonAnchoredFreeObjects(
            row.horizontalPass, true);
        EXPECT_DOUBLE_EQ(chart.Geometry().GetSize().cx, 0.25) << row.why;
        EXPECT_DOUBLE_EQ(chart.Geometry().GetSize().cy, 0.25) << row.why;
        toBox(on, 0); // anchored, it no longer counts for the next row
    }
}

TEST_F(FreeObjectLists, AnObjectLeftOfTheChartMovesInAndTheChartWidensForIt)
{
    CDrawing *on = drawing(CDrawing::typeBox, CDRect(-0.4, 1, 2.6, 2));
    chart.Init();
    chart.Geometry().SetSize(CDSize(2, 8));
    chart.LayoutSteps().FreeObjectLayout().LayoutNonAnchoredWithAdjustment(false);
    ASSERT_EQ(chart.Items().GetFreeObjList().GetCount(), 1);
    CZTFreeObj *object = chart.Items().GetFreeObjList().GetHead();
    const CDRect placed = object->GetDrawRect();
    EXPECT_NEAR(placed.left, 0.0, 1e-9) << "moved right by as much as it lay left";
    EXPECT_NEAR(chart.Geometry().GetSize().cx, placed.right, 1e-9)
        << "the chart holds its right edge";
    EXPECT_GE(chart.Geometry().GetSize().cx, 3.0 - 1e-9);
    EXPECT_EQ(on->Rect(), CDRect(-0.4, 1, 2.6, 2)) << "the drawing is not written";
    // The union of the bound objects starts at the first of them, not at the origin.
    const CDRect bound =
        chart.LayoutSteps().FreeObjectLayout().GetNonAnchoredFreeObjectsRect(false);
    EXPECT_EQ(bound, placed);
    EXPECT_TRUE(chart.LayoutSteps().FreeObjectLayout().GetNonAnchoredFreeObjectsRect(true).IsNull())
        << "master-page mode";
    EXPECT_TRUE(chart.LayoutSteps().FreeObjectLayout().GetAnchoredFreeObjectsRect(true).IsNull())
        << "nothing anchored";
}

TEST_F(FreeObjectLists, OffsetsByModeMoveTheirObjectsOnly)
{
    drawing(CDrawing::typeBox, CDRect(1, 1, 2, 2));
    drawing(CDrawing::typeBox, CDRect(0, 0, 1, 1), position(1));
    CDrawing *master = drawing(CDrawing::typeBox, CDRect(3, 3, 4, 4));
    toPage(master);
    chart.Init();
    chart.LayoutSteps().FreeObjectLayout().LayoutAnchoredObjects();
    chart.LayoutSteps().FreeObjectLayout().LayoutNonAnchoredObjects(false);
    CZTFreeObj *bound = nullptr;
    CZTFreeObj *anchored = nullptr;
    for (CZTFreeObj *object : items(chart.Items().GetFreeObjList()))
        (object->IsAnchorToPosition() ? anchored : bound) = object;
    ASSERT_TRUE(bound && anchored);
    CZTFreeObj *mpo = chart.PageState().GetFreeMPObjList().GetHead();
    const CDRect b = bound->GetDrawRect(), a = anchored->GetDrawRect(), m = mpo->GetDrawRect();
    EXPECT_EQ(chart.LayoutSteps().FreeObjectLayout().GetAnchoredFreeObjectsRect(true), a);
    CDRect both = b;
    both.UnionRect(m);
    EXPECT_EQ(chart.LayoutSteps().FreeObjectLayout().GetNonAnchoredFreeObjectsRect(false), both);

    struct Row
    {
        int mode;
        bool moves[3]; ///< bound, anchored, master-page object
    };
    for (const Row &row : {Row{0, {true, true, true}}, Row{1, {false, true, false}},
                           Row{2, {true, false, true}}, Row{3, {false, false, false}}}) {
        const CDRect before[3] = {bound->GetDrawRect(), anchored->GetDrawRect(),
                                  mpo->GetDrawRect()};
        chart.LayoutSteps().FreeObjectLayout().OffsetFreeObjects(CDPoint(1, 0.5), row.mode);
        CZTFreeObj *objects[3] = {bound, anchored, mpo};
        for (int i = 0; i < 3; ++i) {
            const double dx = row.moves[i] ? 1 : 0;
            EXPECT_NEAR(objects[i]->GetDrawRect().left, before[i].left + dx, 1e-9)
                << "mode " << row.mode << " object " << i;
        }
    }
}

TEST_F(FreeObjectLists, WithoutMasterPageObjectsTheyAreNeitherPlacedMeasuredMovedNorKept)
{
    CDrawing *master = drawing(CDrawing::typeBox, CDRect(-3, 1, -2, 2), nullptr, dbLeft, dbTop);
    toPage(master);
    CTessarinAttr attributes;
    attributes.m_removeMPO = true;
    CTessarin removed(org.subChart.Get(), &attributes);
    removed.Init();
    removed.Geometry().SetSize(CDSize(5, 5));
    ASSERT_EQ(removed.GetFreeMPObjList().GetCount(), 1);
    CZTFreeObj *mpo = removed.GetFreeMPObjList().GetHead();
    removed.LayoutSteps().FreeObjectLayout().LayoutNonAnchoredWithAdjustment(false);
    EXPECT_TRUE(mpo->GetDrawRect().IsNull()) << "never laid out";
    removed.LayoutSteps().FreeObjectLayout().AdjustChartSizebyNonAnchoredFreeObjects(true, false);
    EXPECT_TRUE(
        removed.LayoutSteps().FreeObjectLayout().GetNonAnchoredFreeObjectsRect(false).IsNull());
    removed.LayoutSteps().FreeObjectLayout().OffsetFreeObjects(CDPoint(1, 1), 0);
    removed.LayoutSteps().FreeObjectLayout().AdjustFreeObject(false);
    EXPECT_TRUE(mpo->GetDrawRect().IsNull()) << "neither moved nor kept on the chart";
    EXPECT_EQ(removed.Geometry().GetSize(), CDSize(5, 5));
    EXPECT_EQ(master->Rect(), CDRect(-3, 1, -2, 2)) << "nothing written";
}

TEST_F(FreeObjectLists, ASecondPlacementGivesTheSameGeometryAndWritesNothing)
{
    CDrawing *text = drawing(CDrawing::typeLabel, CDRect(1, 1, 2, 1.5), nullptr, dbCenter, dbTop);
    setText(text, QStringLiteral("Free text"));
    drawing(CDrawing::typeBox, CDRect(0.5, -0.5, 1.5, 0), position(1), dbLeft, dbBottom);
    CDrawing *master =
        drawing(CDrawing::typeBox, CDRect(-0.5, 0.5, 0.5, 1), nullptr, dbRight, dbMiddle);
    toPage(master);
    chart.Init();
    auto place = [&] {
        chart.Geometry().SetSize(CDSize(6, 4));
        chart.LayoutSteps().FreeObjectLayout().LayoutAnchoredObjects();
        const CDRect anchored =
            chart.LayoutSteps().FreeObjectLayout().GetAnchoredFreeObjectsRect(true);
        chart.LayoutSteps().FreeObjectLayout().AdjustChartSizebyNonAnchoredFreeObjects(true, false);
        chart.LayoutSteps().FreeObjectLayout().AdjustChartSizebyNonAnchoredFreeObjects(false,
                                                                                       false);
        chart.LayoutSteps().FreeObjectLayout().LayoutNonAnchoredWithAdjustment(false);
        chart.LayoutSteps().FreeObjectLayout().AdjustFreeObject(false);
        std::vector<CDRect> out{anchored, CDRect(CDPoint(), chart.Geometry().GetSize())};
        for (CZTFreeObjList *list :
             {&chart.Items().GetFreeObjList(), &chart.PageState().GetFreeMPObjList()})
            for (CZTFreeObj *object : items(*list))
                out.push_back(object->GetDrawRect());
        return out;
    };
    const std::vector<CDRect> first = place();
    const std::size_t steps = undoSteps(*org.project);
    std::vector<CDRect> stored;
    for (const XPtr<CDrawing> &on : held)
        stored.push_back(on->Rect());
    const std::vector<CDRect> second = place();
    EXPECT_EQ(second, first);
    EXPECT_EQ(undoSteps(*org.project), steps) << "the second placement writes nothing";
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i]->Rect(), stored[i]);
    // The bound objects are kept on the chart (the anchored one follows its box).
    for (CZTFreeObjList *list :
         {&chart.Items().GetFreeObjList(), &chart.PageState().GetFreeMPObjList()})
        for (CZTFreeObj *object : items(*list)) {
            if (object->IsAnchorToPosition())
                continue;
            const CDRect rect = object->GetDrawRect();
            EXPECT_GE(rect.left, -1e-9);
            EXPECT_GE(rect.top, -1e-9);
            EXPECT_LE(rect.right, chart.Geometry().GetSize().cx + 1e-9);
            EXPECT_LE(rect.bottom, chart.Geometry().GetSize().cy + 1e-9);
        }
}

TEST_F(FreeObjectLists, AMasterPageObjectBelowTheTitlesIsReboundToTheTopInOneUndoableStep)
{
    const CDRect stored(1, 0.5, 2, 1);
    CDrawing *master = drawing(CDrawing::typeBox, stored, nullptr, dbCenter, dbBelowTitles);
    toPage(master);
    CDrawing *top = drawing(CDrawing::typeBox, stored, nullptr, dbCenter, dbTop);
    toPage(top);
    setTitle(org.project.Get(), org.subChart.Get(), QStringLiteral("Rebinding"));
    chart.Init();
    // The layout's last step rebinds already, as its last undoable change; it is undone so
    // that the step is seen on its own.
    {
        XPropAuto<CDrawingStyleProp> bound(CDrawingStyle::mOptions2);
        ASSERT_TRUE(master->GetProp(&bound, false));
        ASSERT_EQ(bound.m_options2, dbTop) << "rebound by the layout";
        ASSERT_EQ(org.project->UndoRedo(-1), 0);
        ASSERT_TRUE(master->GetProp(&bound, false));
        ASSERT_EQ(bound.m_options2, dbBelowTitles);
    }
    chart.Geometry().SetSize(CDSize(6, 4));
    chart.LayoutSteps().TitlesLayout(false, false);
    ASSERT_GT(chart.Items().GetTitleHeight(false), 0.0);
    ASSERT_EQ(chart.PageState().GetFreeMPObjList().GetCount(), 2);
    CZTFreeObj *object = chart.PageState().GetFreeMPObjList().GetHead();
    ASSERT_EQ(object->GetXDrawing(), master);
    const CDPoint below = object->GetObjOffset(&chart);
    const CDPoint atTop = CZTFreeObj::GetObjOffsetSt(&chart, 0, nullptr, dbCenter, dbTop);
    ASSERT_GT(below.y, atTop.y) << "the titles take room";
    object->Layout();
    const CDRect onPage = object->GetDrawRect();
    const std::size_t steps = undoSteps(*org.project);

    chart.LayoutSteps().FreeObjectLayout().RebindMPO();
    EXPECT_EQ(undoSteps(*org.project), steps + 1) << "one undoable change";
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mOptions2);
    ASSERT_TRUE(master->GetProp(&style, false));
    EXPECT_EQ(style.m_options2, dbTop);
    CDRect moved = stored;
    moved.OffsetRect(below.x - atTop.x, below.y - atTop.y);
    EXPECT_EQ(master->Rect(), moved);
    EXPECT_EQ(top->Rect(), stored) << "a top-bound object is left alone";
    // The same place on the page.
    chart.Init();
    chart.Geometry().SetSize(CDSize(6, 4));
    chart.LayoutSteps().TitlesLayout(false, false);
    chart.PageState().GetFreeMPObjList().GetHead()->Layout();
    EXPECT_EQ(chart.PageState().GetFreeMPObjList().GetHead()->GetDrawRect(), onPage);

    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    ASSERT_TRUE(master->GetProp(&style, false));
    EXPECT_EQ(style.m_options2, dbBelowTitles);
    EXPECT_EQ(master->Rect(), stored);
}

TEST_F(FreeObjectLists, ConnectorLabelsShowByTheBranchStyleOfTheirGroup)
{
    // A group with two boxes below it; each box's connector gets a label.
    CZTBox *first = nullptr;
    CZTBox *second = nullptr;
    for (CZTBox *box : boxes) {
        CZTGroupBox *parent = box->GetParent();
        if (!parent || parent->CountChildren() < 2 || parent->GetChildList().GetHead() != box)
            continue;
        CZTBox *next = parent->GetNextChild(box) ? parent->GetNextChild(box)->AsBox() : nullptr;
        if (next) {
            first = box;
            second = next;
            break;
        }
    }
    ASSERT_TRUE(first && second);
    XChPosition *group = first->GetParent()->GetXPosition();
    ASSERT_NE(group, nullptr);
    XChPosition *ends[2] = {first->GetXPosition(), second->GetXPosition()};
    for (XChPosition *end : ends)
        ASSERT_NE(drawing_labels::CreateLabel(end->AsDataUnknown(), CDrawing::bindBox, page),
                  nullptr);
    struct Row
    {
        const char *why;
        int style;
        bool shown[2];
    };
    const Row rows[] = {
        {"a tree", bsTreeCenter, {true, true}},
        {"a box list", bsBoxCenter, {true, false}},
        {"a right box list", bsBoxRight, {true, false}},
        {"a superior box list", bsSuperiorBox, {false, false}},
        {"a left box list", bsBoxLeft, {true, false}},
        {"one column", bsOneColumn, {true, true}},
    };
    for (const Row &row : rows) {
        {
            CDoingScope step(org.project.Get());
            XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
            layout.m_branchStyle = row.style;
            group->AsDataUnknown()->SetProp(&layout);
        }
        CTessarin labelled(org.subChart.Get());
        labelled.Init();
        for (int i = 0; i < 2; ++i) {
            CZTGroupBox *node = labelled.Finder().FindBox(ends[i], 7);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(labelled.LineLabels().FindLineLabel(node) != nullptr, row.shown[i])
                << row.why << ", box " << i;
        }
        EXPECT_EQ(labelled.LineLabels().HasConnectorLabels(), row.shown[0] || row.shown[1])
            << row.why;
        EXPECT_TRUE(labelled.Items().GetFreeObjList().IsEmpty()) << "labels are no free objects";
    }
}

} // namespace kvx::test::FreeObjectListsTest
