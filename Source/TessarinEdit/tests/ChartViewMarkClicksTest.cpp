// Clicks on the marks of a box: the dotted-report mark selects the other superior the box
// reports to, the comment mark makes the box's comment the active element.

#include "ChartViewTestSupport.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ChartViewMarkClicksTest {

/// The field of the chart through which a box joins another's dotted ring.
constexpr int ringLinkField = 150;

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

struct CMarkedChart
{
    CShownChartView shown{30, nullptr, true};
    CChart *page = nullptr;
    std::vector<XChPosition *> positions;
    std::vector<XPtr<CDrawing>> held;

    CMarkedChart()
    {
        if (!shown.org.built)
            return;
        page = dynamic_cast<CChart *>(shown.org.generator->Charts().front());
        CZTBoxList boxes;
        shown.view->GetTessarin()->GetBoxList(&boxes, 0);
        for (CZTBox *box : boxes)
            if (box->GetRecord() && !box->IsIntermediate())
                positions.push_back(box->GetRecord());
    }
    CZTView &view() { return *shown.view; }
    CZTBox *boxOf(XChPosition *position)
    {
        CZTGroupBox *node = view().GetTessarin()->Finder().FindBox(position, 7);
        return node ? node->AsBox() : nullptr;
    }
    /// `joining` joins the dotted ring of `member`, as the chart's ring edit does.
    void join(XChPosition *member, XChPosition *joining)
    {
        const std::int32_t ids[2] = {std::int32_t(member->GetID()),
                                     std::int32_t(joining->GetID())};
        CDoingScope step(shown.org.project.Get());
        page->SetFieldValue(ringLinkField, ids, 0);
    }
    /// A comment bound to `position`, as the user's new comment makes it.
    CDrawing *comment(XChPosition *position)
    {
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = position;
        request.type = CDrawing::typeComment;
        if (page->AddDrawing(request) < 0 || !made)
            return nullptr;
        const std::int16_t type = CDrawing::typeComment;
        CDoingScope step(shown.org.project.Get());
        made->SetFieldValue(CDrawing::tagType, &type, 0);
        made->SetRect(CDRect(0, 0, 1.5, 0.75));
        held.push_back(made);
        return made.Get();
    }
    void noCollapseSymbols()
    {
        XPropAuto<CChartStyleProp> style(CChartStyle::mCollapseBranches);
        style.m_collapseBranches = 0;
        CDoingScope step(shown.org.project.Get());
        page->SetProp(&style);
    }
    /// The view shows the chart again after the edits, with `position`'s box in view.
    void show(XChPosition *position)
    {
        view().Init(shown.org.subChart.Get());
        view().ClearSelection(false, false, false);
        view().Navigate(boxOf(position), true);
    }
};

TEST(ChartViewMarkClicks, TheDottedReportMarkSelectsTheOtherSuperior)
{
    CMarkedChart c;
    ASSERT_TRUE(c.shown.org.built && c.page);
    ASSERT_GE(c.positions.size(), 8u);
    XChPosition *a = c.positions[2];
    XChPosition *b = c.positions[6];
    c.join(a, b);
    c.show(a);
    CZTBox *boxA = c.boxOf(a);
    ASSERT_TRUE(boxA && boxA->IsDotReport());
    // The mark answers while its box is selected.
    c.view().SetActiveElement(boxA, true, false, true, false);
    const CViewInfo unit(1.0);
    const QPoint mark = onView(c.view(), boxA->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stDotReport));
    ASSERT_EQ(hitKind(c.view(), mark), int(htDotReport));

    QTest::mouseClick(c.view().viewport(), Qt::LeftButton, {}, mark);
    CZTBox *selected = c.view().GetSelection()->GetActiveBox();
    ASSERT_NE(selected, nullptr) << "a click on the mark selects a box";
    EXPECT_EQ(selected->GetRecord(), b) << "the other superior of the ring";
    EXPECT_EQ(c.view().GetSelection()->GetCount(), 1);
}

TEST(ChartViewMarkClicks, TheCommentMarkMakesTheCommentActive)
{
    CMarkedChart c;
    ASSERT_TRUE(c.shown.org.built && c.page);
    // Comments on the boxes; the chart collapses no branches, so no collapse symbol lies
    // over a mark.
    c.noCollapseSymbols();
    std::vector<XChPosition *> commented;
    for (XChPosition *position : c.positions)
        if (commented.size() < 6 && c.comment(position))
            commented.push_back(position);
    ASSERT_FALSE(commented.empty());
    // One of them whose mark no connector crosses.
    CZTBox *boxA = nullptr;
    QPoint mark;
    for (XChPosition *position : commented) {
        c.show(position);
        CZTBox *box = c.boxOf(position);
        ASSERT_TRUE(box && box->HasComment());
        CViewInfo info(c.view());
        // The part of the mark over the box (a small box holds only its corner).
        CDRect part = box->Rects().GetCommentRect(&info);
        const CDRect body = box->GetDrawRect();
        part = CDRect(std::max(part.left, body.left), std::max(part.top, body.top),
                      std::min(part.right, body.right), std::min(part.bottom, body.bottom));
        const QPoint at = onView(c.view(), part);
        if (c.view().viewport()->rect().contains(at) && hitKind(c.view(), at) == htCommentMark) {
            boxA = box;
            mark = at;
            break;
        }
    }
    ASSERT_NE(boxA, nullptr) << "a comment mark the mouse can reach";
    CZTComment *balloon = boxA->GetComment();
    ASSERT_NE(balloon, nullptr);

    QTest::mouseClick(c.view().viewport(), Qt::LeftButton, {}, mark);
    EXPECT_EQ(c.view().GetSelection()->GetActiveElement(), balloon)
        << "the comment is active, not the box";
    EXPECT_FALSE(c.view().GetSelection()->IsSelect(boxA));
}

} // namespace kvx::test::ChartViewMarkClicksTest
