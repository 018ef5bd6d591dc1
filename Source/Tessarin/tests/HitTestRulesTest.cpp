// The rules of the chart's and the boxes' hit tests on a laid-out generated organisation:
// half-open box rectangles, handles that keep a least size at high zoom, a given hit type
// kept, the handles of a selected aux line winning over the box under them, master-page
// only passes, the title lock and the order of the header items, the selection frame, what
// the rectangle form collects, and the row of a selected box's dotted-report list a click
// names.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxDotReport.h"
#include "Tessarin/Boxes/ZTBoxDottedRing.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace kvx::test::HitTestRulesTest {

class HitTestRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        layOut(chart);
        boxes = boxesOf(chart);
        ASSERT_GE(boxes.size(), 6u);
        box = boxes[3];
        rect = box->GetRect(false);
    }

    static std::vector<CZTBox *> boxesOf(CTessarin &of)
    {
        std::vector<CZTBox *> out;
        of.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *each = node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(each);
            },
            wfHidden, &out);
        return out;
    }
    static void layOut(CTessarin &of)
    {
        of.Init();
        std::mt19937 random(11);
        std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
        for (CZTBox *each : boxesOf(of))
            each->SetAdjustedSize(CDSize(width(random), height(random)));
        of.Outline().LayOutOutline(nullptr);
    }
    /// An aux line from `from`'s bottom to `to`'s top, made as the line tool makes it.
    CZTAuxLine *addLine(CZTBox *from, CZTBox *to)
    {
        auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
        XPtr<XObj> made;
        {
            CDoingScope step(org.project.Get());
            if (!owner || !owner->NewAuxLine(&made) || !made)
                return nullptr;
            auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
            CDataUnknown *ends = line ? line->EndsFormat() : nullptr;
            if (!ends)
                return nullptr;
            XPropAuto<CAuxLineStyleProp> style(
                CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition);
            style.m_firstEnd = 0x14;
            style.m_secondEnd = 0x12;
            style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(
                dynamic_cast<CPosition *>(from->GetRecord())->Record()));
            style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(
                dynamic_cast<CPosition *>(to->GetRecord())->Record()));
            ends->SetProp(&style);
        }
        auto *line = new CZTAuxLine(made.Get(), &chart, nullptr, nullptr, 0, 0);
        chart.Items().GetAuxLineList().AddTail(line);
        if (line->PrepareEnds())
            line->RouteStraight();
        return line;
    }
    CDPoint middle() const { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

    CGeneratedChart org{30, COrgGenerator::EShape::Organisation, false, 5,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    std::vector<CZTBox *> boxes;
    CZTBox *box = nullptr;
    CDRect rect;
};

TEST_F(HitTestRules, BoxRectanglesAreHalfOpen)
{
    struct Row
    {
        CDPoint point;
        bool in;
    };
    const double eps = 1e-9;
    const Row rows[] = {
        {rect.TopLeft(), true},
        {CDPoint(rect.right, rect.top + 0.1), false},
        {CDPoint(rect.left + 0.1, rect.bottom), false},
        {CDPoint(rect.right - eps * 1e3, rect.bottom - eps * 1e3), true},
        {CDPoint(rect.left - eps * 1e3, rect.top + 0.1), false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(box->PtIn(row.point, nullptr), row.in) << row.point.x << "," << row.point.y;
        CHitTestInfo info;
        CHitTestFilter boxes(zteBox, 2);
        chart.HitTest(row.point, info, nullptr, &boxes);
        EXPECT_EQ(info.m_element == box, row.in) << row.point.x << "," << row.point.y;
    }
    // A box inside a rubber band: both corners, by the same rule.
    CDRect band = rect;
    EXPECT_FALSE(box->InRect(band, nullptr)) << "the bottom-right corner lies on the edge";
    band.InflateRect(0.01, 0.01);
    EXPECT_TRUE(box->InRect(band, nullptr));
}

TEST_F(HitTestRules, HandlesOfASelectedBoxKeepALeastSizeAtHighZoom)
{
    CZTSelection selection;
    CViewInfo view(16.0, &selection);
    const CDPoint corner = rect.TopLeft();
    EXPECT_EQ(box->PtInSelector(CDPoint(corner.x - 0.02, corner.y), &view), 0)
        << "not selected: no handles";
    selection.AddElement(box);
    const double least = 1.0 / 36;
    ASSERT_GT(least, view.GetABSSize(3, 3).cx) << "the zoom makes the pixels smaller";
    EXPECT_EQ(box->PtInSelector(CDPoint(corner.x - least + 0.002, corner.y), &view), 1);
    EXPECT_EQ(box->PtInSelector(CDPoint(corner.x - least - 0.002, corner.y), &view), 0);
    // The chart finds the box by its handle outside its rectangle; level 0 makes no detail.
    CHitTestInfo info;
    ASSERT_TRUE(chart.HitTest(CDPoint(corner.x - 0.02, corner.y), info, &view, nullptr));
    EXPECT_EQ(info.m_element, box);
    EXPECT_EQ(info.GetHitType(), 1);
    CHitTestFilter plain(hitTestDefaultFlags, 0);
    ASSERT_TRUE(chart.HitTest(middle(), info, &view, &plain));
    EXPECT_EQ(info.m_element, box);
    EXPECT_EQ(info.GetDetail(), nullptr);
}

TEST_F(HitTestRules, AGivenHitTypeComesBackUnchanged)
{
    std::unique_ptr<CElHitTestInfo> given(box->CreateElHitTestInfo(middle(), EHitTestType(5), nullptr));
    ASSERT_NE(dynamic_cast<CBoxHitTestInfo *>(given.get()), nullptr);
    EXPECT_EQ(given->GetType(), 5);
    // Asked for the body: the box's middle lies on its fields' text, which answers; just inside
    // its corner, off the fields and the symbols, the body answers.
    const struct
    {
        CDPoint point;
        EHitTestType type;
        const char *what;
    } rows[] = {
        {middle(), htText, "the middle, on the fields"},
        {CDPoint(rect.left + 0.004, rect.top + 0.004), htBody, "the corner, off the fields"},
    };
    for (const auto &row : rows) {
        std::unique_ptr<CElHitTestInfo> body(box->CreateElHitTestInfo(row.point, htBody, nullptr));
        ASSERT_NE(body, nullptr) << row.what;
        EXPECT_EQ(body->GetType(), row.type) << row.what;
    }
}

TEST_F(HitTestRules, ASelectedAuxLineWinsOverTheBoxOnlyThroughItsHandles)
{
    CZTBox *from = boxes[1];
    CZTAuxLine *line = addLine(from, boxes.back());
    ASSERT_NE(line, nullptr);
    ASSERT_GE(line->GetPoints().size(), 2u);
    const CDPoint start = line->GetPoints().front();
    const CDRect fromRect = from->GetRect(false);
    // Just inside the box, within the start handle's square.
    const CDPoint onStart(start.x, std::min(start.y, fromRect.bottom) - 0.005);
    ASSERT_TRUE(fromRect.PtInRect(onStart));
    CZTSelection selection;
    CViewInfo view(1.0, &selection);
    CHitTestInfo info;
    ASSERT_TRUE(chart.HitTest(onStart, info, &view, nullptr));
    EXPECT_EQ(info.m_element, from) << "not selected: the box is on top";
    selection.AddElement(line);
    ASSERT_TRUE(chart.HitTest(onStart, info, &view, nullptr));
    EXPECT_EQ(info.m_element, line);
    EXPECT_EQ(info.GetHitType(), htAuxLineStart);
    // The middle of the line's body, off the boxes: the body answers through the aux-line step.
    const std::vector<CDPoint> &points = line->GetPoints();
    const CDPoint mid((points[points.size() / 2 - 1].x + points[points.size() / 2].x) / 2,
                      (points[points.size() / 2 - 1].y + points[points.size() / 2].y) / 2);
    CHitTestFilter lines(zteAuxLine, 2);
    ASSERT_TRUE(chart.HitTest(mid, info, &view, &lines));
    EXPECT_EQ(info.m_element, line);
    // A master-page pass never hits boxes, connectors or aux lines.
    view.m_masterPageOnly = true;
    for (const CDPoint &point : {middle(), onStart, mid}) {
        chart.HitTest(point, info, &view, nullptr);
        EXPECT_EQ(info.m_element, nullptr);
    }
}

TEST_F(HitTestRules, TheTitleLockAndTheOrderOfTheHeaderItems)
{
    // Where the title layout puts the items: the title over the chart, the right header
    // over the centre header by 0.2 inch.
    chart.Items().GetTitle(0)->SetHitTestRect(CDRect(0, -2, 6, -1));
    chart.Items().GetTitle(2)->SetHitTestRect(CDRect(2, -4, 4.2, -3));
    chart.Items().GetTitle(3)->SetHitTestRect(CDRect(4, -4, 6, -3));
    CHitTestInfo info;
    ASSERT_TRUE(chart.HitTest(CDPoint(3, -1.5), info, nullptr, nullptr));
    EXPECT_EQ(info.m_element, chart.Items().GetTitle(0));
    EXPECT_EQ(info.GetHitType(), htText);
    ASSERT_TRUE(chart.HitTest(CDPoint(4.1, -3.5), info, nullptr, nullptr));
    EXPECT_EQ(info.m_element, chart.Items().GetTitle(3)) << "the right header before the centre";
    ASSERT_TRUE(chart.HitTest(CDPoint(3, -3.5), info, nullptr, nullptr));
    EXPECT_EQ(info.m_element, chart.Items().GetTitle(2));

    CTessarinAttr locked;
    locked.m_lockTitleHitTest = true;
    CTessarin lockedChart(org.subChart.Get(), &locked);
    layOut(lockedChart);
    lockedChart.Items().GetTitle(0)->SetHitTestRect(CDRect(0, -2, 6, -1));
    CHitTestFilter titles(zteTitle | zteHeader, 2);
    EXPECT_FALSE(lockedChart.HitTest(CDPoint(3, -1.5), info, nullptr, &titles));
    EXPECT_EQ(info.m_element, nullptr);
}

TEST_F(HitTestRules, TheSelectionFrameOfABox)
{
    CSelectionInfo frame;
    ASSERT_TRUE(box->GetSelInfo(frame));
    EXPECT_EQ(frame.m_rect, rect);
    CZTSelection records(CZTSelection::stInnerBoxes);
    CSelectionInfo recordFrame(&records);
    ASSERT_TRUE(box->GetSelInfo(recordFrame));
    EXPECT_EQ(recordFrame.m_kind, CSelectionInfo::wholeBoxMark);
    EXPECT_EQ(recordFrame.m_rect, box->Rects().GetFirstSubBoxRect());
}

TEST_F(HitTestRules, TheRectangleFormCollectsTheAskedKinds)
{
    CZTAuxLine *line = addLine(boxes[1], boxes.back());
    ASSERT_NE(line, nullptr);
    CDRect all = boxes.front()->GetRect(false);
    for (CZTBox *each : boxes)
        all.UnionRect(each->GetRect(false));
    all.InflateRect(1, 1);
    CHitTestGroupInfo group;
    ASSERT_TRUE(chart.HitTest(all, group, nullptr, nullptr));
    int counts[3] = {0, 0, 0};
    for (CZTElement *element : group.m_elements) {
        counts[0] += element->GetType() == zteBox;
        counts[1] += element->GetType() == zteConnectorSegment;
        counts[2] += element->GetType() == zteAuxLine;
        EXPECT_NE(element->GetType(), zteField);
    }
    EXPECT_EQ(counts[0], int(boxes.size()) - [&] {
        int intermediate = 0;
        for (CZTBox *each : boxes)
            intermediate += each->IsIntermediate();
        return intermediate;
    }());
    EXPECT_GT(counts[1], 0);
    EXPECT_EQ(counts[2], 1);
    // Only the box inside a band round it.
    CDRect around = rect;
    around.InflateRect(0.001, 0.001);
    CHitTestFilter boxesOnly(zteBox, 2);
    ASSERT_TRUE(chart.HitTest(around, group, nullptr, &boxesOnly));
    ASSERT_EQ(group.m_elements.GetCount(), 1);
    EXPECT_EQ(group.m_elements.GetHead(), box);
    CHitTestFilter fields(zteField, 2);
    EXPECT_FALSE(chart.HitTest(around, group, nullptr, &fields)) << "no content laid out";
}

} // namespace kvx::test::HitTestRulesTest

namespace kvx::test::HitTestRulesTest {

/// The dotted-report list under a selected box: a click maps to the row it lies in.
TEST(BoxDotReportHits, AClickOnTheListNamesItsRow)
{
    CGeneratedChart org{40, COrgGenerator::EShape::Organisation, true, 7,
                        COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    auto *page = dynamic_cast<CChart *>(org.generator->Charts().front());
    ASSERT_NE(page, nullptr);
    CTessarinAttr attributes;
    attributes.m_includeShowManagers = true;
    CTessarin chart(org.subChart.Get(), &attributes);
    chart.Init();
    std::vector<CZTBox *> boxes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->AsBox())
                static_cast<std::vector<CZTBox *> *>(data)->push_back(node->AsBox());
        },
        wfHidden | wfCollapsed, &boxes);
    ASSERT_GE(boxes.size(), 12u);
    // Four other members in the ring of the first box below the top, as the ring field's
    // command links them; the list shows two fields of each.
    CZTBox *a = boxes[3];
    int joined = 0;
    for (std::size_t k = boxes.size() - 1; k > 4 && joined < 4; --k) {
        if (!boxes[k]->GetParent() || !boxes[k]->GetParent()->AsBox())
            continue;
        const std::int32_t ids[2] = {std::int32_t(a->GetRecord()->GetID()),
                                     std::int32_t(boxes[k]->GetRecord()->GetID())};
        CDoingScope step(org.project.Get());
        page->SetFieldValue(150, ids, 0);
        ++joined;
    }
    ASSERT_EQ(joined, 4);
    {
        XPropAuto<CChartStyleProp> style(CChartStyle::mDottedReferences |
                                         CChartStyle::mDottedReportType);
        style.m_firstDottedReference =
            XPtr<XObj>(static_cast<XChFieldDef *>(org.generator->Fields().Fields()[0]));
        style.m_secondDottedReference =
            XPtr<XObj>(static_cast<XChFieldDef *>(org.generator->Fields().Fields()[1]));
        style.m_dottedReportType = CChartStyle::drtAlphabetical;
        CDoingScope step(org.project.Get());
        page->SetProp(&style);
    }
    ASSERT_EQ(CZTBoxDottedRing(*a).GetAllDottedCount(), 4);
    a->DotReport().SetDottedLineAreaSize();
    ASSERT_GT(a->GetDottedLineAreaSize().cy, 0);
    a->SetPosition(1, 1);
    a->SetAdjustedSize(CDSize(a->GetDottedLineAreaSize().cx + 2, 4));
    const CDRect rows = a->DotReport().GetDotReportRect(nullptr, nullptr);
    ASSERT_GT(rows.Height(), 0);
    CZTSelection selection;
    CViewInfo view(1.0, &selection);
    const CDPoint click((rows.left + rows.right) / 2, rows.top + rows.Height() * 0.6);
    std::unique_ptr<CElHitTestInfo> unselected(a->CreateElHitTestInfo(click, htBody, &view));
    EXPECT_NE(unselected->GetType(), htDotReport) << "only a selected box answers its list";
    selection.AddElement(a);
    std::unique_ptr<CElHitTestInfo> hit(a->CreateElHitTestInfo(click, htBody, &view));
    ASSERT_EQ(hit->GetType(), htDotReport);
    EXPECT_EQ(hit->GetDotReportOrder(), 2);
    std::unique_ptr<CElHitTestInfo> first(a->CreateElHitTestInfo(
        CDPoint(click.x, rows.top), htBody, &view));
    EXPECT_EQ(first->GetDotReportOrder(), 0);
    std::unique_ptr<CElHitTestInfo> last(a->CreateElHitTestInfo(
        CDPoint(click.x, rows.bottom - 1e-6), htBody, &view));
    EXPECT_EQ(last->GetDotReportOrder(), 3);
}

} // namespace kvx::test::HitTestRulesTest
