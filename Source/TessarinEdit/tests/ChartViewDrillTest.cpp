// Drilling with the mouse on a chart that has a sub-chart: the drill-down arrow of the box
// that opens it shows the sub-chart (its tooltip names it), the drill-up arrow of the
// sub-chart's top box goes back up (its tooltip names the sub-chart above) and shows the box
// that links to it.

#include "ChartViewTestSupport.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace kvx::test::ChartViewDrillTest {

QPoint onView(CZTView &view, const CDRect &rect)
{
    IZTEditView &edit = view;
    const zt::platform::Rect device = edit.ABStoDP(rect);
    return {int((device.left + device.right) / 2), int((device.top + device.bottom) / 2)};
}

int hitKind(CZTView &view, QPoint at)
{
    CDPoint point(at.x(), at.y());
    view.DPtoABS(point);
    CViewInfo info(view);
    CHitTestInfo hit;
    view.GetTessarin()->HitTest(point, hit, &info, nullptr);
    return hit.GetHitElement() ? hit.GetHitType() : -1;
}

CZTBox *boxWhere(CZTView &view, bool (*test)(CZTBox *))
{
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 0);
    for (CZTBox *box : boxes)
        if (test(box))
            return box;
    return nullptr;
}

QString nameOf(XChSubChart *subChart)
{
    QString name;
    subChart->GetSubChartName(&name);
    return name;
}

TEST(ChartViewDrill, DownIntoTheSubChartAndBackUp)
{
    CShownChartView shown(30, nullptr, true);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    // A box below the top with subordinates of its own opens a sub-chart of them (the
    // user's "make sub-chart").
    CPosition *opening = nullptr;
    for (CPosition *position : shown.org.generator->Boxes())
        if (!opening && position != shown.org.generator->Boxes().front() &&
            position->GetKind() == zpkBox && XChPosition::ChildrenOf(position).size() >= 2)
            opening = position;
    ASSERT_NE(opening, nullptr);
    XPtr<XChSubChart> linked;
    {
        CDoingScope step(shown.org.project.Get());
        ASSERT_TRUE(opening->CreateSubChart(&linked, true));
    }
    ASSERT_TRUE(linked);
    XChSubChart *top = shown.org.subChart.Get();
    ASSERT_NE(nameOf(linked.Get()), nameOf(top));
    view.Init(top);

    // Down: the arrow of the opening box.
    CZTBox *down = boxWhere(view, [](CZTBox *box) { return box->IsDownDrill(); });
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->GetRecord(), static_cast<XChPosition *>(opening));
    view.Navigate(down, true);
    CViewInfo info(view);
    const QPoint downArrow = onView(view, down->SymbolGeometry().GetDrillRect(false, &info));
    ASSERT_EQ(hitKind(view, downArrow), int(htDownDrill));
    QString text;
    view.ResetToolTipCache();
    EXPECT_EQ(view.OnToolHitTest({downArrow.x(), downArrow.y()}, text), 3);
    EXPECT_EQ(text, nameOf(linked.Get())) << "the tooltip names the sub-chart below";
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, downArrow);
    ASSERT_EQ(view.GetXSubChart(), linked.Get()) << "the view shows the sub-chart";

    // Up: the arrow of the sub-chart's top box.
    CZTBox *up = boxWhere(view, [](CZTBox *box) { return box->IsUpDrill(); });
    ASSERT_NE(up, nullptr);
    view.Navigate(up, true);
    CViewInfo below(view);
    const QPoint upArrow = onView(view, up->SymbolGeometry().GetDrillRect(true, &below));
    ASSERT_EQ(hitKind(view, upArrow), int(htUpDrill));
    view.ResetToolTipCache();
    EXPECT_EQ(view.OnToolHitTest({upArrow.x(), upArrow.y()}, text), 4);
    EXPECT_EQ(text, nameOf(top)) << "the tooltip names the sub-chart above";
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, upArrow);
    ASSERT_EQ(view.GetXSubChart(), top) << "back in the top sub-chart";

    // At the top no box leads further up.
    EXPECT_EQ(boxWhere(view, [](CZTBox *box) { return box->IsUpDrill(); }), nullptr);
    CZTBox *linking = boxWhere(view, [](CZTBox *box) { return box->IsDownDrill(); });
    ASSERT_NE(linking, nullptr);
    const QRect client = view.viewport()->rect();
    EXPECT_TRUE(client.contains(onView(view, linking->GetDrawRect())))
        << "the box linking to the sub-chart is shown";
}

} // namespace kvx::test::ChartViewDrillTest
