// The chart view base's selection helpers: model objects and elements added to the selection
// (cleared first or not), the boxes, connectors and auxiliary lines a master page never
// selects, a view without a selection that does nothing, and the status text of the selected
// boxes of a generated sub-chart.

#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XChPosition.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ViewBaseTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ViewBaseSelectionTest {

/// The first `count` boxes of the generated organisation that the view's chart shows.
std::vector<XChPosition *> shownBoxes(CViewBaseChart &chart, std::size_t count)
{
    std::vector<XChPosition *> boxes;
    CTessarin *drawn = chart.view->GetTessarin();
    for (CPosition *position : chart.generator->Boxes()) {
        if (boxes.size() == count)
            break;
        auto *model = static_cast<XChPosition *>(position);
        if (drawn && drawn->Finder().Find(model, true))
            boxes.push_back(model);
    }
    return boxes;
}

nmZTUI::View::CXObjList listOf(const std::vector<XChPosition *> &positions)
{
    nmZTUI::View::CXObjList list;
    for (XChPosition *position : positions)
        list.AddTail(position);
    return list;
}

TEST(ViewBaseSelection, ThreeOfTwelveBoxesSelected)
{
    CViewBaseChart chart(12, COrgGenerator::EShape::PlainTree);
    ASSERT_NE(chart.view, nullptr);
    CRecordingViewBase &view = *chart.view;
    ASSERT_NE(view.GetSelection(), nullptr);
    view.ClearSelection(false, false, false);
    EXPECT_EQ(view.GetCountBoxIndStr(), QStringLiteral("0 of 12 boxes selected"));
    const std::vector<XChPosition *> boxes = shownBoxes(chart, 4);
    ASSERT_EQ(boxes.size(), 4u);
    view.SelectElements(listOf({boxes[0], boxes[1]}), false);
    view.SelectElements(listOf({boxes[2]}), false);
    EXPECT_EQ(view.GetCountBoxIndStr(), QStringLiteral("3 of 12 boxes selected"));
    CTessarin *drawn = view.GetTessarin();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(view.IsSelected(drawn->Finder().Find(boxes[i], true))) << i;
    EXPECT_FALSE(view.IsSelected(drawn->Finder().Find(boxes[3], true)));
    EXPECT_FALSE(view.IsSelected(nullptr));
    // Cleared first: only the new one.
    view.SelectElements(listOf({boxes[3]}), true);
    EXPECT_EQ(view.GetCountBoxIndStr(), QStringLiteral("1 of 12 boxes selected"));
    EXPECT_FALSE(view.IsSelected(drawn->Finder().Find(boxes[0], true)));
    EXPECT_TRUE(view.IsSelected(drawn->Finder().Find(boxes[3], true)));
    // A selection of another kind than whole elements has no text.
    view.GetSelection()->SetSelectionType(CZTSelection::stFields);
    EXPECT_TRUE(view.GetCountBoxIndStr().isEmpty());
}

TEST(ViewBaseSelection, AViewWithoutASelectionDoesNothing)
{
    CViewBaseChart chart(12);
    ASSERT_NE(chart.view, nullptr);
    const std::vector<XChPosition *> boxes = shownBoxes(chart, 2);
    ASSERT_EQ(boxes.size(), 2u);
    CZTElementList elements;
    for (XChPosition *box : boxes)
        elements.AddTail(chart.view->GetTessarin()->Finder().Find(box, true));
    const int ownSelected = chart.view->GetSelection()->GetCount();
    // A view never updated has neither a selection nor a chart.
    CRecordingViewBase bare;
    bare.OnCreate();
    ASSERT_EQ(bare.GetSelection(), nullptr);
    bare.SelectElements(elements, true);
    bare.SelectElements(listOf(boxes), false);
    EXPECT_FALSE(bare.IsSelected(elements.GetHead()));
    EXPECT_TRUE(bare.GetCountBoxIndStr().isEmpty());
    // The elements' own view is untouched.
    EXPECT_EQ(chart.view->GetSelection()->GetCount(), ownSelected);
}

TEST(ViewBaseSelection, AMasterPageNeverSelectsBoxes)
{
    struct Case
    {
        bool masterPage;
        bool byElements;
        int selected;
    };
    const Case cases[] = {
        {false, false, 3},
        {false, true, 3},
        {true, false, 0},
        {true, true, 0},
    };
    for (const Case &c : cases) {
        CViewBaseChart chart(12);
        ASSERT_NE(chart.view, nullptr);
        const std::vector<XChPosition *> boxes = shownBoxes(chart, 3);
        ASSERT_EQ(boxes.size(), 3u);
        CZTElementList elements;
        for (XChPosition *box : boxes)
            elements.AddTail(chart.view->GetTessarin()->Finder().Find(box, true));
        if (c.masterPage)
            chart.project->Creation().SetDocumentMode(sub_chart_support::designMode);
        ASSERT_EQ(chart.view->GetMasterPageMode(), c.masterPage);
        if (c.byElements)
            chart.view->SelectElements(elements, true);
        else
            chart.view->SelectElements(listOf(boxes), true);
        EXPECT_EQ(chart.view->GetSelection()->GetCount(), c.selected)
            << c.masterPage << c.byElements;
    }
}

} // namespace kvx::test::ViewBaseSelectionTest
