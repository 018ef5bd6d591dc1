// The tools that move by dragging, picked by their commands on a designed organisation: the
// move-chart tool moves the whole chart on its page (an offset below 0 stops at 0, a drag
// across marks only that axis), the free-form tool places one box freely in one step "Free
// Form Layout"; and the alignment commands line the selected floating objects up (centres on
// the centre of the union), one step each, offered only for two objects or more.

#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "CreationToolsSupport.h"
#include "HandleEditSupport.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

namespace kvx::test::HandleEditToolsTest {

using handles::layoutOf;
using handles::trackedDrag;

class HandleEditTools : public handles::CHandleEditTest
{
protected:
    XPropAuto<CSubChartStyleProp> Place()
    {
        XPropAuto<CSubChartStyleProp> style(CSubChartStyle::mChartOffset |
                                            CSubChartStyle::mCentreHorz |
                                            CSubChartStyle::mCentreVert);
        CSubChart::Of(static_cast<XObj *>(subChart.Get()))->GetSubChartStyle(style);
        return style;
    }
    CDPoint Root() { return view->GetTessarin()->GetRootGroupBox()->GetPosition(); }
};

TEST_F(HandleEditTools, TheMoveChartToolMovesTheChartAndStopsAtThePageEdge)
{
    // The designed chart is as wide as its boxes and its page much taller: room to move down.
    ASSERT_TRUE(creation::pickTool(*view, nmCommand::kMoveChart));
    ASSERT_EQ(Tool(), CT_MOVE_CHART);
    const CDPoint root = Root();
    const std::int32_t flags = Place().m_pageFlags;
    const long steps = Steps();
    const QPoint from = Body(1);
    ASSERT_TRUE(trackedDrag(*view, from, from + QPoint(0, 40)));
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Newest(), chartStepName(nmChartStep::kChartOffset));
    EXPECT_NEAR(Root().y - root.y, Pixels(40), Pixels(3)) << "moved down";
    EXPECT_NEAR(Root().x, root.x, 1e-6) << "not across";
    EXPECT_FALSE(Place().m_pageFlags & CSubChartStyle::pfCentreVert) << "the axis moved is marked";
    EXPECT_EQ(Place().m_pageFlags & CSubChartStyle::pfCentreHorz,
              flags & CSubChartStyle::pfCentreHorz)
        << "the other one is left as it was";

    // Across, where the boxes fill the chart's width: nothing moves, no step.
    const long movedDown = Steps();
    ASSERT_TRUE(trackedDrag(*view, Body(1), Body(1) + QPoint(-60, 0)));
    EXPECT_NEAR(Root().x, root.x, Pixels(1.5));

    // Far up: the chart stops at the top of the page's body, never above it.
    const QPoint again = Body(1);
    ASSERT_TRUE(trackedDrag(*view, again, QPoint(again.x(), 1)));
    EXPECT_GE(Place().m_chartOffset[1], 0.0);
    EXPECT_NEAR(Root().y, root.y, Pixels(1.5)) << "back where the page's body begins";
    while (Steps() > movedDown)
        ASSERT_TRUE(org.Model().Undo());
    EXPECT_NEAR(Root().y - root.y, Pixels(40), Pixels(3)) << "the Undo of each move";
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_NEAR(Root().y, root.y, 1e-6);
}

TEST_F(HandleEditTools, TheFreeFormToolPlacesOneBoxFreelyInOneStepAndShiftLocksTheAxis)
{
    ASSERT_TRUE(creation::pickTool(*view, nmCommand::kMoveFreeForm));
    ASSERT_EQ(Tool(), CT_FREE_FORM);
    CPosition *position = shown.at(2);
    auto *box = dynamic_cast<CZTContentBox *>(Shown(2));
    ASSERT_NE(box, nullptr);
    const CDRect was = box->GetRect(false);
    const long steps = Steps();
    const QPoint from = Body(2);
    ASSERT_TRUE(trackedDrag(*view, from, from + QPoint(36, 48)));
    ASSERT_EQ(Steps(), steps + 1) << "one step";
    EXPECT_EQ(Newest(), handleEditString(nmHandleEditText::kFreeFormStep));
    const XPropAuto<CPosLayoutProp> placed = layoutOf(position);
    EXPECT_TRUE(placed.HasOption(poFreeForm));
    EXPECT_NEAR(placed.m_offset.x, was.left + Pixels(36), Pixels(3));
    EXPECT_NEAR(placed.m_offset.y, was.top + Pixels(48), Pixels(3));
    auto *now = dynamic_cast<CZTContentBox *>(CControllerChart::FindBox(view.get(), position));
    ASSERT_NE(now, nullptr);
    EXPECT_NEAR(now->GetRect(false).left, placed.m_offset.x, Pixels(1)) << "drawn where placed";

    ASSERT_TRUE(org.Model().Undo());
    EXPECT_FALSE(layoutOf(position).HasOption(poFreeForm)) << "one Undo takes it back";

    // With Shift the drag keeps to the axis it went further along.
    auto *again = dynamic_cast<CZTContentBox *>(CControllerChart::FindBox(view.get(), position));
    ASSERT_NE(again, nullptr);
    const CDRect at = again->GetRect(false);
    const QPoint body = Body(2);
    ASSERT_TRUE(trackedDrag(*view, body, body + QPoint(12, 48), Qt::ShiftModifier));
    const XPropAuto<CPosLayoutProp> locked = layoutOf(position);
    EXPECT_TRUE(locked.HasOption(poFreeForm));
    EXPECT_NEAR(locked.m_offset.x, at.left, 1e-6) << "not across";
    EXPECT_NEAR(locked.m_offset.y, at.top + Pixels(48), Pixels(3)) << "down";
}

TEST_F(HandleEditTools, TheAlignmentsLineUpObjectsOfDifferentWidths)
{
    const CDRect spot = FreeSpot(0.4, 0.3);
    const CDRect made[] = {
        {spot.left, spot.top, spot.left + 0.4, spot.top + 0.3},
        {spot.left + 0.9, spot.top + 0.5, spot.left + 1.6, spot.top + 0.7},
        {spot.left + 0.3, spot.top + 1.0, spot.left + 0.55, spot.top + 1.5},
    };
    for (const CDRect &rect : made)
        ASSERT_NE(NewObject(CDrawing::typeBox, rect), nullptr);
    selectClick(*view, selectDeviceRect(*view, Object(0)).center());
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kAlignLeft).m_bEnabled) << "one alone";
    for (std::size_t index : {1u, 2u})
        selectClick(*view, selectDeviceRect(*view, Object(index)).center(), Qt::ShiftModifier);
    ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 3);

    struct Row
    {
        unsigned command;
        /// What each object's rectangle must share afterwards.
        double (*measure)(const CDRect &);
    };
    const Row rows[] = {
        {nmCommand::kAlignLeft, [](const CDRect &r) { return r.left; }},
        {nmCommand::kAlignCenter, [](const CDRect &r) { return (r.left + r.right) / 2; }},
        {nmCommand::kAlignRight, [](const CDRect &r) { return r.right; }},
        {nmCommand::kAlignTop, [](const CDRect &r) { return r.top; }},
        {nmCommand::kAlignMiddle, [](const CDRect &r) { return (r.top + r.bottom) / 2; }},
        {nmCommand::kAlignBottom, [](const CDRect &r) { return r.bottom; }},
    };
    std::vector<CDRect> before;
    for (std::size_t index = 0; index < 3; ++index)
        before.push_back(Placed(index));
    // The reference of each alignment over the union of the objects' spans.
    CDRect all = before[0];
    for (const CDRect &rect : before)
        all = {std::min(all.left, rect.left), std::min(all.top, rect.top),
               std::max(all.right, rect.right), std::max(all.bottom, rect.bottom)};
    const double expected[] = {all.left, (all.left + all.right) / 2, all.right,
                               all.top,  (all.top + all.bottom) / 2, all.bottom};
    int row = 0;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.command);
        ASSERT_TRUE(viewCommandState(*view, r.command).m_bEnabled);
        const long steps = Steps();
        ASSERT_TRUE(runViewCommand(*view, r.command));
        QApplication::processEvents();
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(Newest(), handleEditString(nmHandleEditText::kAlignStep));
        for (std::size_t index = 0; index < 3; ++index) {
            EXPECT_NEAR(r.measure(Placed(index)), expected[row], 1e-3) << index;
            EXPECT_NEAR(Placed(index).Width(), before[index].Width(), 1e-6) << "sizes kept";
        }
        ASSERT_TRUE(org.Model().Undo());
        for (std::size_t index = 0; index < 3; ++index)
            EXPECT_NEAR(Placed(index).left, before[index].left, 1e-6) << "one Undo";
        ++row;
    }
}

} // namespace kvx::test::HandleEditToolsTest
