// Line labels laid out on a real chart: the size from the text alone, the place on a straight
// segment (gap, short segment, no fit), the connector label centred on the line into its box
// and leaning towards it (found through the per-pass segment map, the same segment a plain walk
// finds), a hidden connector's label painting nothing unless the chart shows hidden lines, the
// text hit, the aux-line label on the last straight run of its route, the free-line label a
// third of the way back on a slanted line, and a second placing pass that gives the same
// rectangles and writes nothing.

#include "FreeObjectsFixture.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/LabelCreation.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/AuxLines/ZTAuxLineLabel.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Connectors/ConnectorSegmentMap.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"

#include <random>

namespace kvx::test::LineLabelPlacementTest {

using zt::gfx::RecordingCanvas;

class LineLabelPlacement : public FreeObjects
{
protected:
    XChart *modelChart()
    {
        return dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    }
    /// A line label bound to `object` as the label command makes it.
    CDrawing *labelOn(XObj *object, int binding)
    {
        CDrawing *made = kvxutils::CreateLabel(object, binding, modelChart());
        EXPECT_NE(made, nullptr);
        return made;
    }
    /// Gives a label on each box's position, lays the tree out and places the labels.
    void buildLabelledChart()
    {
        for (CPosition *box : org.generator->Boxes())
            labelOn(box, CDrawing::bindBox);
        layOut();
    }
    void layOut()
    {
        chart.Init();
        nodes.clear();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            wfHidden, &nodes);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
        for (CZTGroupBox *node : nodes)
            if (CZTBox *box = node->AsBox())
                box->SetAdjustedSize(CDSize(width(random), height(random)));
        chart.Outline().LayOutOutline(nullptr);
        chart.LineLabels().PlaceLineLabels();
    }
    int undoSteps()
    {
        XPtr<XIterator> steps;
        return org.project->GetUndoSteps(&steps) && steps ? steps->xiGetSize() : -1;
    }
    std::vector<CZTGroupBox *> nodes;
};

TEST_F(LineLabelPlacement, TheSizeComesFromTheTextAloneCentredOnTheOrigin)
{
    CDrawing *on = labelOn(boxes[1]->GetRecord(), CDrawing::bindBox);
    ASSERT_NE(on, nullptr);
    {
        CDoingScope step(org.project.Get());
        on->SetRect(CDRect(3, 3, 7, 7)); // a stored rectangle is never read
    }
    CZTLineLabel label(on, &chart);
    label.LayoutLabelSize();
    EXPECT_NEAR(label.GetInnerRect().Width(), 0.2, 1e-12) << "without text";
    EXPECT_NEAR(label.GetInnerRect().Height(), 0.1, 1e-12);
    expectPoint(label.GetInnerRect().CenterPoint(), 0, 0, "centred");
    expectPoint(label.GetExtRect().CenterPoint(), 0, 0, "outline centred");
    EXPECT_GT(label.GetExtRect().Width(), 0.2 + 2 * CZTFreeObj::GetTextMargin() - 1e-9);

    for (const QString &text : {QStringLiteral("{\\rtf1 Board of directors}"),
                                QStringLiteral("{\\rtf1 .}")}) {
        setText(on, text);
        label.LayoutLabelSize();
        CTextStyle style(0);
        on->GetTextStyle(style);
        zt::platform::Size pixels{0, 0};
        ASSERT_TRUE(CRichHelper::GetRTFSize(style, text, {0, 0}, pixels));
        const zt::platform::Size dpi = CChartUnits::GetDCResolution();
        EXPECT_NEAR(label.GetInnerRect().Width(), std::max(double(pixels.cx) / dpi.cx, 0.1), 1e-9)
            << text.toStdString();
        EXPECT_NEAR(label.GetInnerRect().Height(), std::max(double(pixels.cy) / dpi.cy, 0.05),
                    1e-9);
        expectPoint(label.GetInnerRect().CenterPoint(), 0, 0, "centred with text");
    }
    EXPECT_EQ(on->Rect(), CDRect(3, 3, 7, 7)) << "nothing written back";
}

TEST_F(LineLabelPlacement, SegmentPointLeansTowardsTheEnd)
{
    CZTLineLabel label(labelOn(boxes[1]->GetRecord(), CDrawing::bindBox), &chart);
    label.LayoutLabelSize();
    const double w = label.GetExtRect().Width(), h = label.GetExtRect().Height();
    const double gap = 7.0 / 72;
    struct Row
    {
        CDPoint a, b;
        CDPoint expected;
        const char *why;
    };
    const Row rows[] = {
        {{5 + w + 2, 1}, {5, 1}, {5 + w / 2 + gap, 1}, "right to left, full gap"},
        {{5, 1}, {5 + w + 2, 1}, {5 + w + 2 - w / 2 - gap, 1}, "left to right"},
        {{5 + w + 0.05, 1}, {5, 1}, {5 + w / 2 + 0.75 * 0.05, 1}, "short: 3/4 of the spare"},
        {{5 + w, 1}, {5, 1}, {5 + w / 2, 1}, "as wide as the segment: the middle"},
        {{5 + w / 2, 1}, {5, 1}, {5 + w / 4, 1}, "wider: the middle"},
        {{2, 1}, {2, 1 + h + 3}, {2, 1 + h + 3 - h / 2 - gap}, "downwards"},
        {{2, 1 + h + 3}, {2, 1}, {2, 1 + h / 2 + gap}, "upwards"},
    };
    for (const Row &row : rows)
        expectPoint(label.GetSegmentLabelPoint(row.a, row.b), row.expected.x, row.expected.y,
                    row.why);
}

TEST_F(LineLabelPlacement, ConnectorLabelsSitOnTheLineIntoTheirBoxes)
{
    buildLabelledChart();
    ASSERT_TRUE(chart.LineLabels().HasConnectorLabels());
    ASSERT_EQ(chart.LineLabels().GetLineLabelList().GetCount(), int(org.generator->Boxes().size()));
    int placed = 0;
    CConnectorSegmentMap map; // what the placing pass asks: the walk's answer, once per parent
    for (CZTLineLabel *label : chart.LineLabels().GetLineLabelList()) {
        XPtr<XObj> anchor;
        CDrawingStyleReaders::Anchor(label->GetXDrawing(), &anchor);
        auto *position = dynamic_cast<XChPosition *>(anchor.Get());
        ASSERT_NE(position, nullptr);
        CZTGroupBox *box = chart.Finder().FindBox(position, 7);
        ASSERT_NE(box, nullptr);
        CZTConnectorSegment *segment =
            CConnectorSegmentMap::Walk(box->GetParent(), position->GetID());
        EXPECT_EQ(chart.LineLabels().FindConnectorLabelSegment(box->GetParent(), position->GetID()),
                  segment);
        EXPECT_EQ(map.Find(box->GetParent(), position->GetID()), segment);
        // Connector labels are in no free-object list: no keyboard neighbours.
        EXPECT_EQ(label->GetNextObject(), nullptr);
        EXPECT_EQ(label->GetPrevObject(), nullptr);
        EXPECT_EQ(label->GetOwnerLine(), nullptr);
        const CDPoint centre = label->GetExtRect().CenterPoint();
        if (!segment) {
            expectPoint(centre, 0, 0, "no line: the origin");
            continue;
        }
        ++placed;
        const CDPoint expected = label->GetSegmentLabelPoint(segment->GetStart(), segment->GetEnd());
        expectPoint(centre, expected.x, expected.y, "on the segment");
        // On the segment's line, between its ends.
        const CDPoint s = segment->GetStart(), e = segment->GetEnd();
        EXPECT_GE(centre.x, std::min(s.x, e.x) - 1e-9);
        EXPECT_LE(centre.x, std::max(s.x, e.x) + 1e-9);
        EXPECT_GE(centre.y, std::min(s.y, e.y) - 1e-9);
        EXPECT_LE(centre.y, std::max(s.y, e.y) + 1e-9);
        // The chart does not show hidden lines: a line the engine hid hides its label.
        EXPECT_EQ(label->IsHiddenLabel(), segment->IsHidden());
    }
    EXPECT_GT(placed, 0) << "no label found its line";
}

TEST_F(LineLabelPlacement, ASecondPassGivesTheSameRectanglesAndWritesNothing)
{
    buildLabelledChart();
    std::vector<CDRect> first, stored;
    for (CZTLineLabel *label : chart.LineLabels().GetLineLabelList()) {
        first.push_back(label->GetDrawRect());
        stored.push_back(label->GetXDrawing()->Rect());
    }
    const int changes = undoSteps();
    chart.LineLabels().PlaceLineLabels();
    chart.LineLabels().SetLineLabelSizes();
    chart.LineLabels().PlaceLineLabels();
    std::size_t i = 0;
    for (CZTLineLabel *label : chart.LineLabels().GetLineLabelList()) {
        EXPECT_EQ(label->GetDrawRect(), first[i]);
        EXPECT_EQ(label->GetXDrawing()->Rect(), stored[i++]);
    }
    EXPECT_EQ(undoSteps(), changes);
}

TEST_F(LineLabelPlacement, AChartMadeAgainMeasuresOnlyChangedTexts)
{
    buildLabelledChart();
    CDrawing *first =
        static_cast<CDrawing *>(chart.LineLabels().GetLineLabelList().GetHead()->GetXDrawing());
    setText(first, QStringLiteral("{\\rtf1 Acting}"));
    layOut();
    const double before = chart.LineLabels().GetLineLabelList().GetHead()->GetInnerRect().Width();
    layOut(); // new labels for the same drawings: the same sizes
    ASSERT_EQ(chart.LineLabels().GetLineLabelList().GetHead()->GetXDrawing(), first);
    EXPECT_DOUBLE_EQ(chart.LineLabels().GetLineLabelList().GetHead()->GetInnerRect().Width(),
                     before);
    setText(first, QStringLiteral("{\\rtf1 Acting head of the regional office}"));
    layOut();
    EXPECT_GT(chart.LineLabels().GetLineLabelList().GetHead()->GetInnerRect().Width(),
              before + 0.5);
    // A changed style is measured again too: the size is the new style's.
    {
        XPropAuto<CTextStyleProp> larger(CTextStyle::mHeight);
        larger.m_font.lfHeight = -24;
        CDoingScope step(org.project.Get());
        first->SetProp(&larger);
    }
    layOut();
    CTextStyle style(0);
    first->GetTextStyle(style);
    ASSERT_EQ(style.m_font.lfHeight, -24);
    QString text;
    chart.LineLabels().GetLineLabelList().GetHead()->GetViewString(text);
    zt::platform::Size pixels{0, 0};
    ASSERT_TRUE(CRichHelper::GetRTFSize(style, text, {0, 0}, pixels));
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    EXPECT_NEAR(chart.LineLabels().GetLineLabelList().GetHead()->GetInnerRect().Width(),
                std::max(double(pixels.cx) / dpi.cx, 0.1), 1e-9);
    EXPECT_NEAR(chart.LineLabels().GetLineLabelList().GetHead()->GetInnerRect().Height(),
                std::max(double(pixels.cy) / dpi.cy, 0.05), 1e-9);
}

TEST_F(LineLabelPlacement, AHiddenConnectorsLabelPaintsNothing)
{
    buildLabelledChart();
    CZTLineLabel *shown = nullptr;
    CZTConnectorSegment *segment = nullptr;
    for (CZTLineLabel *label : chart.LineLabels().GetLineLabelList()) {
        XPtr<XObj> anchor;
        CDrawingStyleReaders::Anchor(label->GetXDrawing(), &anchor);
        auto *position = dynamic_cast<XChPosition *>(anchor.Get());
        CZTGroupBox *box = chart.Finder().FindBox(position, 7);
        segment = CConnectorSegmentMap::Walk(box->GetParent(), position->GetID());
        if (segment && !segment->IsHidden()) {
            shown = label;
            break;
        }
    }
    ASSERT_NE(shown, nullptr);
    setText(shown->GetXDrawing(), QStringLiteral("{\\rtf1 Deputy}"));
    chart.LineLabels().PlaceLineLabels();
    CViewInfo view;
    RecordingCanvas before;
    shown->Render(&before, &view);
    EXPECT_FALSE(before.log().isEmpty());
    {
        CDoingScope step(org.project.Get());
        segment->GetConnector()->SetHidden(true);
    }
    ASSERT_NE(segment->GetConnector()->IsHidden(), 0);
    chart.LineLabels().PlaceLineLabels();
    EXPECT_TRUE(shown->IsHiddenLabel());
    RecordingCanvas after;
    shown->Render(&after, &view);
    EXPECT_TRUE(after.log().isEmpty()) << after.text().toStdString();

    // A chart showing hidden lines shows their labels.
    {
        XPropAuto<CProjectStyleProp> show(CProjectStyle::mShowHiddenLines);
        show.m_showHiddenLines = 1;
        CDoingScope step(org.project.Get());
        org.project->SetProp(&show);
    }
    chart.Flags().SetShowHiddenLinesFlag();
    ASSERT_TRUE(chart.Flags().GetShowHiddenLinesFlag());
    chart.LineLabels().PlaceLineLabels();
    EXPECT_FALSE(shown->IsHiddenLabel());
    RecordingCanvas again;
    shown->Render(&again, &view);
    EXPECT_EQ(again.log(), before.log());

    std::unique_ptr<CElHitTestInfo> hit(
        shown->CreateElHitTestInfo(shown->GetExtRect().CenterPoint(), htBody, &view));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetType(), htText);
    hit.reset(shown->CreateElHitTestInfo(CDPoint(), htLineEnd, &view));
    EXPECT_EQ(hit->GetType(), htLineEnd);
}

TEST_F(LineLabelPlacement, ALabelOnAnInnerRecordBoxRidesOnTheLineIntoItsHead)
{
    // Three boxes of the top box made one multi-record box: the first is the head.
    std::vector<CPosition *> members;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(org.generator->Boxes().front()))
        if (child->GetKind() == zpkBox && members.size() < 3)
            members.push_back(dynamic_cast<CPosition *>(child.Get()));
    ASSERT_EQ(members.size(), 3u);
    recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members);
    layOut();
    CZTBox *head = chart.Finder().FindBox(members.front(), wfHidden | wfCollapsed)->AsBox();
    ASSERT_NE(head, nullptr);
    ASSERT_FALSE(head->GetMRBChildList().IsEmpty());
    auto *inner = static_cast<CZTMRBInnerBox *>(head->GetMRBChildList().GetHead());
    ASSERT_TRUE(inner->IsMRBInnerBox());
    ASSERT_EQ(inner->GetMRBHeadBox(), head);
    CZTConnectorSegment *segment =
        CConnectorSegmentMap::Walk(head->GetParent(), head->GetRecord()->GetID());
    ASSERT_NE(segment, nullptr);
    CZTLineLabel label(labelOn(inner->GetRecord(), CDrawing::bindBox), &chart);
    label.Layout();
    const CDPoint expected = label.GetSegmentLabelPoint(segment->GetStart(), segment->GetEnd());
    expectPoint(label.GetExtRect().CenterPoint(), expected.x, expected.y, "the head's line");
}

TEST_F(LineLabelPlacement, ALabelWithoutItsBoxIsCentredOnTheOrigin)
{
    CDrawing *on = labelOn(org.subChart.Get(), CDrawing::bindSubChart);
    if (!on)
        on = drawing(CDrawing::typeLineLabel, CDRect(1, 1, 2, 2));
    CZTLineLabel label(on, &chart);
    label.Layout();
    expectPoint(label.GetExtRect().CenterPoint(), 0, 0, "no box");
    EXPECT_FALSE(label.IsHiddenLabel());
}

TEST_F(LineLabelPlacement, AFreeLineLabelOnASlantedLineSitsAThirdBack)
{
    CDrawing *on = drawing(CDrawing::typeLine, CDRect(0, 0, 3, 3));
    setLine(on, 1, 1.0 / 72);
    CDrawing *label = labelOn(on, CDrawing::bindDrawing);
    ASSERT_NE(label, nullptr);
    CZTFreeObjLine *object = line(on);
    ASSERT_NE(object->GetLineLabel(), nullptr);
    object->DisableOffset();
    object->Layout();
    expectPoint(object->GetLineLabel()->GetExtRect().CenterPoint(), 2, 2, "a third back");
    EXPECT_EQ(object->GetLineLabel()->GetOwnerLine(), object);
    EXPECT_EQ(object->GetLineLabel()->GetNextObject(), object);
    EXPECT_TRUE(object->GetLineLabel()->MustBeScaled());
    // A horizontal line: the segment point towards its end.
    setLine(on, 3, 1.0 / 72);
    object->Layout();
    CZTLineLabel *own = object->GetLineLabel();
    const CDPoint expected = own->GetSegmentLabelPoint(object->GetStartPoint(), object->GetEndPoint());
    expectPoint(own->GetExtRect().CenterPoint(), expected.x, expected.y, "horizontal");
}

TEST_F(LineLabelPlacement, AnAuxLineLabelTakesTheLastStraightRun)
{
    auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
    XPtr<XObj> made;
    {
        CDoingScope step(org.project.Get());
        ASSERT_TRUE(owner->NewAuxLine(&made) && made);
    }
    ASSERT_NE(labelOn(made.Get(), CDrawing::bindAuxLine), nullptr);
    CZTAuxLine line(made.Get(), &chart);
    auto *label = dynamic_cast<CZTAuxLineLabel *>(line.GetLineLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetOwnerLine(), &line);
    EXPECT_FALSE(label->MustBeScaled());
    label->LayoutLabelSize();
    expectPoint(label->GetObjOffset(&chart), 0, 0, "no route");
    line.SetPoints({{0, 0}, {0, 1}, {2, 1}, {4, 1}});
    const CDPoint run = label->GetSegmentLabelPoint(CDPoint(0, 1), CDPoint(4, 1));
    expectPoint(label->GetObjOffset(&chart), run.x, run.y, "from (0, 1) to (4, 1)");
    line.SetPoints({{0, 0}, {0, 1}, {0, 3}});
    const CDPoint down = label->GetSegmentLabelPoint(CDPoint(0, 0), CDPoint(0, 3));
    expectPoint(label->GetObjOffset(&chart), down.x, down.y, "one straight run");
}

} // namespace kvx::test::LineLabelPlacementTest
