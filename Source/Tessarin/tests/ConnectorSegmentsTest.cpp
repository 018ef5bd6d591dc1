// Connector segments of a laid-out chart: hits on the drawn line, the end handles of a selected
// segment, its selection mark, the segments' rectangle and offset, the order in which a
// connector draws shadows and lines, automatic hiding and the arrows the segment's flags take
// away. The lines' looks are given through the model's own commands.

#include "ChartTestSupport.h"
#include "ConnectorSegmentsFixture.h"
#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "LevelCondition.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace kvx::test::ConnectorSegmentsTest {

using zt::gfx::PageUnit;
using zt::gfx::RecordingCanvas;

/// The drawing operations of a log, without the state lines.
QStringList drawsOf(const RecordingCanvas &canvas)
{
    QStringList out;
    for (const QString &line : canvas.log())
        if (line.startsWith(QLatin1String("draw")) || line.startsWith(QLatin1String("fill")))
            out << line;
    return out;
}

class ConnectorSegments : public CConnectorSegmentsFixture
{
protected:
    void SetUp() override { LayOutWithLinePieces(true); }

    void setShadow(std::int32_t kind, double offset)
    {
        XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
        shadow.m_style = kind;
        shadow.m_offsetX = offset;
        shadow.m_offsetY = offset;
        shadow.m_direction = sdAsStored;
        shadow.m_color = 0x808080;
        shadow.m_highlight = 0xFFFFFF;
        CDoingScope step(org.project.Get());
        for (CPosition *box : org.generator->Boxes())
            box->SetProp(&shadow);
    }
};

TEST_F(ConnectorSegments, TheEngineMadeThemForTheOwnersChart)
{
    for (CZTConnectorSegment *segment : segments) {
        EXPECT_EQ(segment->GetTessarin(), &chart);
        EXPECT_EQ(segment->GetType(), zteConnectorSegment);
        EXPECT_EQ(segment->GetXObj(), segment->GetConnector());
    }
}

TEST_F(ConnectorSegments, HitsOnTheDrawnLine)
{
    CZTConnectorSegment *segment = segments.front();
    setSolid(2.0 / 72, 0x000000);
    ASSERT_DOUBLE_EQ(segment->GetLineWidth(), 2.0 / 72);
    CViewInfo atOne(1.0);
    CViewInfo atTwo(2.0);
    const double half = 1.0 / 72;   // half the line
    const double square = 3.0 / 96; // the selection square at zoom 1 (96 pixels an inch)
    const double e = 1e-4;
    const struct
    {
        CDPoint start, end, point;
        CViewInfo *view;
        bool hit;
        const char *why;
    } rows[] = {
        {{0, 1}, {4, 1}, {2, 1 + half - e}, nullptr, true, "within half the width"},
        {{0, 1}, {4, 1}, {2, 1 + half + e}, nullptr, false, "beyond half the width"},
        {{0, 1}, {4, 1}, {2, 1 - half}, nullptr, true, "the top edge is inside"},
        {{0, 1}, {4, 1}, {2, 1 - half - e}, nullptr, false, "above the top edge"},
        {{0, 1}, {4, 1}, {4 + half - e, 1}, nullptr, true, "just short of the right edge"},
        {{0, 1}, {4, 1}, {4 + half, 1}, nullptr, false, "the right edge is outside"},
        {{4, 1}, {0, 1}, {-half, 1}, nullptr, true, "a line drawn leftwards, its left edge"},
        {{0, 1}, {4, 1}, {2, 1 + half + square - e}, &atOne, true, "the square widens it"},
        {{0, 1}, {4, 1}, {2, 1 + half + square + e}, &atOne, false, "beyond the square"},
        {{0, 1}, {4, 1}, {2, 1 + half + square / 2 - e}, &atTwo, true, "half the square at 2"},
        {{0, 1}, {4, 1}, {2, 1 + half + square / 2 + e}, &atTwo, false, "beyond it at zoom 2"},
        {{3, 0}, {3, 2}, {3 + half - e, 1}, nullptr, true, "a vertical line"},
        {{3, 0}, {3, 2}, {3, 2.5}, &atOne, false, "beyond a vertical line's end"},
        {{2, 2}, {2, 2}, {2, 2}, &atOne, false, "a segment of no length"},
        {{2, 2}, {2 + 5e-7, 2 + 5e-7}, {2, 2}, &atOne, false, "shorter than 1e-6 both ways"},
    };
    for (const auto &row : rows) {
        segment->Segment(row.start.x, row.start.y, row.end.x, row.end.y);
        EXPECT_EQ(segment->PtIn(row.point, row.view), row.hit) << row.why;
    }
    // Without a connector the line is one point wide.
    CZTConnectorSegment bare(CDPoint(0, 0), CDPoint(1, 0));
    EXPECT_DOUBLE_EQ(bare.GetLineWidth(), 1.0 / 72);
    EXPECT_TRUE(bare.PtIn(CDPoint(0.5, 0.0069), nullptr));
    EXPECT_FALSE(bare.PtIn(CDPoint(0.5, 0.0070), nullptr));
}

TEST_F(ConnectorSegments, EndHandlesOfASelectedSegment)
{
    CZTConnectorSegment *segment = segments.front();
    segment->Segment(4, 1, 0, 1);
    CViewInfo view(1.0);
    const double half = 3.0 / 96;
    const struct
    {
        bool selected;
        CViewInfo *view;
        CDPoint point;
        int handle;
        const char *why;
    } rows[] = {
        {false, &view, {4, 1}, 0, "not selected"},
        {true, nullptr, {4, 1}, 0, "no view"},
        {true, &view, {4, 1}, 1, "the start point, where the line begins"},
        {true, &view, {4 - half, 1 - half}, 1, "the handle's left and top edges are inside"},
        {true, &view, {4 + half, 1}, 0, "its right edge is outside"},
        {true, &view, {0, 1}, 5, "the end point"},
        {true, &view, {0 + half - 1e-4, 1 + half - 1e-4}, 5, "inside the end handle"},
        {true, &view, {2, 1}, 0, "the middle of the line"},
    };
    for (const auto &row : rows) {
        segment->SetSelect(row.selected);
        EXPECT_EQ(segment->PtInSelector(row.point, row.view), row.handle) << row.why;
    }
    // Where the two handles overlap the start handle wins.
    segment->SetSelect(true);
    segment->Segment(1, 1, 1.01, 1);
    EXPECT_EQ(segment->PtInSelector(CDPoint(1.005, 1), &view), 1);

    std::unique_ptr<CElHitTestInfo> info(
        segment->CreateElHitTestInfo(CDPoint(1, 1), htLineEnd, &view));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetType(), htLineEnd);
    EXPECT_FALSE(info->IsLink());
    EXPECT_EQ(info->GetHotSpotID(), -1);
}

TEST_F(ConnectorSegments, SelectionMarkAndRubberBand)
{
    CZTConnectorSegment *segment = segments.front();
    setSolid(3.0 / 72, 0x0000FF);
    segment->Segment(4, 1, 0, 1);
    CSelectionInfo info;
    ASSERT_TRUE(segment->GetSelInfo(info));
    EXPECT_EQ(info.m_kind, CSelectionInfo::skLine);
    EXPECT_EQ(info.m_rect, CDRect(4, 1, 0, 1)) << "from the start to the end, not normalised";
    EXPECT_DOUBLE_EQ(info.m_lineWidth, 3.0 / 72);
    EXPECT_EQ(info.m_lineColor, 0x0000FFu);

    EXPECT_TRUE(segment->InRect(CDRect(-1, 0, 5, 2), nullptr));
    EXPECT_FALSE(segment->InRect(CDRect(-1, 0, 3, 2), nullptr)) << "one end outside";
    EXPECT_FALSE(segment->InRect(CDRect(1, 0, 5, 2), nullptr)) << "the end point outside";
}

TEST_F(ConnectorSegments, HandleSquaresAroundARectangle)
{
    const CDRect rect(0, 0, 4, 2);
    const CDSize half(0.5, 0.25);
    const struct
    {
        int handle;
        CDPoint anchor;
    } rows[] = {{1, {0, 0}}, {2, {2, 0}}, {3, {4, 0}}, {4, {4, 1}}, {5, {4, 2}},
                {6, {2, 2}}, {7, {0, 2}}, {8, {0, 1}}, {9, {0, 0}}, {0, {0, 0}}};
    for (const auto &row : rows) {
        EXPECT_EQ(CSelectionInfo::GetSelTrackRect(rect, half, EHitTestType(row.handle)),
                  CDRect(row.anchor.x - 0.5, row.anchor.y - 0.25, row.anchor.x + 0.5,
                         row.anchor.y + 0.25))
            << row.handle;
    }
}

TEST_F(ConnectorSegments, RectangleAndOffsetOfTheSegments)
{
    setSolid(2.0 / 72, 0);
    const double w = 2.0 / 72;
    CZTConnector &connector = owner->GetConnector();
    const int count = connector.SegmentCount();
    // Segment i from (i, 1) down to (i, 3); the last one free-form, far off.
    for (int i = 0; i + 1 < count; ++i)
        connector.SegmentAt(i)->Segment(i, 3, i, 1);
    CZTConnectorSegment *loose = connector.SegmentAt(count - 1);
    loose->Segment(10, 5, 10, 8);
    loose->SetFlags(CZTConnectorSegment::sfFreeForm, true);
    const double last = count - 2;
    EXPECT_EQ(connector.GetSegmentsRect(false), CDRect(-w, 1 - w, last + w, 3 + w));
    EXPECT_EQ(connector.GetSegmentsRect(true), CDRect(-w, 1 - w, 10 + w, 8 + w));

    connector.OffsetSegments(CDPoint(0.5, -1));
    EXPECT_EQ(connector.SegmentAt(0)->GetStart(), CDPoint(0.5, 2));
    EXPECT_EQ(connector.SegmentAt(0)->GetEnd(), CDPoint(0.5, 0));
    EXPECT_EQ(loose->GetDrawRect(), CDRect(10.5 - w, 4 - w, 10.5 + w, 7 + w));
    EXPECT_EQ(connector.GetSegmentsRect(false), CDRect(0.5 - w, -w, last + 0.5 + w, 2 + w));

    connector.Clear();
    EXPECT_EQ(connector.SegmentCount(), 0);
    EXPECT_EQ(connector.GetSegmentsRect(true), CDRect(0, 0, 0, 0)) << "no segment counts";
}

TEST_F(ConnectorSegments, ShadowsFirstThenLinesOnePassEach)
{
    setSolid(2.0 / 72, 0x0000FF);
    setShadow(ssDrop, 0.05);
    CZTConnector &connector = owner->GetConnector();
    // Two segments meeting at (0, 1), the second one lengthened at its start where they meet;
    // every other segment too small to see at zoom 1, in neither pass.
    for (int i = 0; i < connector.SegmentCount(); ++i) {
        CZTConnectorSegment *segment = connector.SegmentAt(i);
        segment->StartCap(0);
        segment->EndCap(0);
        segment->Segment(5, 5, 5.005, 5);
    }
    connector.SegmentAt(0)->Segment(0, 0, 0, 1);
    connector.SegmentAt(1)->Segment(0, 1, 2, 1);
    connector.SegmentAt(1)->StartCap(CZTConnectorSegment::longCap);
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CViewInfo view(1.0);
    connector.RenderSegments(&canvas, &view);
    QStringList expected = {
        "drawLine pen(#ff808080 w=0.0277778) (0.05,0.05)-(0.05,1.05)",
        "drawLine pen(#ff808080 w=0.0277778) (0.0361111,1.05)-(2.05,1.05)",
        "drawLine pen(#ffff0000 w=0.0277778) (0,0)-(0,1)",
        "drawLine pen(#ffff0000 w=0.0277778) (-0.0138889,1)-(2,1)",
    };
    EXPECT_EQ(drawsOf(canvas), expected) << canvas.text().toStdString();

    // A segment hidden by the engine leaves both passes; the others keep their order.
    connector.SegmentAt(0)->AutoHide(true);
    canvas.clearLog();
    connector.RenderSegments(&canvas, &view);
    EXPECT_EQ(drawsOf(canvas), QStringList({expected[1], expected[3]}));
}

TEST_F(ConnectorSegments, AutomaticHidingWritesThroughWhereTheConnectorAllowsIt)
{
    setSolid(2.0 / 72, 0x0000FF);
    CZTConnectorSegment *segment = segments.front();
    segment->Segment(0, 0, 1, 0);
    XChConnector *connector = segment->GetConnector();
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);

    segment->AutoHide(true);
    EXPECT_TRUE(segment->AutoHide());
    EXPECT_NE(connector->IsHidden(), 0);
    EXPECT_TRUE(segment->IsHidden());
    segment->Render(&canvas, nullptr, erShadowAndLine, nullptr);
    EXPECT_TRUE(drawsOf(canvas).isEmpty()) << "a hidden line is not drawn";
    segment->AutoHide(false);
    EXPECT_EQ(connector->IsHidden(), 0);
    segment->Render(&canvas, nullptr, erShadowAndLine, nullptr);
    EXPECT_EQ(drawsOf(canvas).size(), 1);

    // Line kind 1 is a line hidden for good: the connector cannot hide or show itself, and
    // the segment's own flag follows the engine alone.
    CZTConnectorSegment *fixed = segments.back();
    {
        XPropAuto<CLineStyleProp> kind(CLineStyle::mConnectorCode);
        kind.m_connectorCode = 1;
        CDoingScope step(org.project.Get());
        fixed->GetConnector()->AsDataUnknown()->SetProp(&kind);
    }
    ASSERT_TRUE(fixed->IsHidden());
    fixed->AutoHide(false);
    EXPECT_FALSE(fixed->AutoHide());
    EXPECT_TRUE(fixed->IsHidden()) << "the connector keeps its state";
}

TEST_F(ConnectorSegments, ArrowsTheConnectorShowsAndTheSegmentTakesAway)
{
    CLineStyle arrows(CLineStyle::mPattern | CLineStyle::mWidth | CLineStyle::mColor |
                      CLineStyle::mStartArrow | CLineStyle::mEndArrow);
    arrows.m_pattern = lsSolid;
    arrows.m_width = 2.0 / 72;
    arrows.m_startArrow.m_kind = CArrowSpec::akArrow;
    arrows.m_endArrow.m_kind = CArrowSpec::akArrow;
    setLine(arrows);
    CZTConnectorSegment *segment = segments.front();
    segment->Segment(0, 0, 1, 0);
    const struct
    {
        bool start, end;
        int flags;
        int startKind, endKind;
        const char *why;
    } rows[] = {
        {false, false, 0, 0, 0, "the connector shows no arrows"},
        {true, true, 0, CArrowSpec::akArrow, CArrowSpec::akArrow, "both shown"},
        {true, true, CZTConnectorSegment::sfNoStartArrow, 0, CArrowSpec::akArrow,
         "the segment takes the start away"},
        {true, true, CZTConnectorSegment::sfNoEndArrow, CArrowSpec::akArrow, 0,
         "the segment takes the end away"},
        {true, false, 0, CArrowSpec::akArrow, 0, "the start only"},
    };
    for (const auto &row : rows) {
        segment->AutoSArw(row.start);
        segment->AutoEArw(row.end);
        segment->SetFlags(CZTConnectorSegment::sfNoStartArrow | CZTConnectorSegment::sfNoEndArrow,
                          false);
        segment->SetFlags(row.flags, true);
        CLineStyle style(0);
        segment->GetLineStyle(style);
        EXPECT_EQ(style.m_startArrow.m_kind, row.startKind) << row.why;
        EXPECT_EQ(style.m_endArrow.m_kind, row.endKind) << row.why;
    }
    // Drawn: the start arrow of the last row is the only cap.
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    segment->StartCap(0);
    segment->EndCap(0);
    segment->Render(&canvas, nullptr, erLineOnly, nullptr);
    ASSERT_EQ(drawsOf(canvas).size(), 1);
    EXPECT_TRUE(drawsOf(canvas).front().contains("ends=arrow"))
        << drawsOf(canvas).front().toStdString();
    EXPECT_TRUE(drawsOf(canvas).front().contains("/none")) << drawsOf(canvas).front().toStdString();

    // A segment without a connector has none, draws nothing and is one point wide.
    CZTConnectorSegment bare(CDPoint(0, 0), CDPoint(1, 0));
    CLineStyle none(0);
    bare.GetLineStyle(none);
    EXPECT_EQ(none.m_startArrow.m_kind, 0);
    EXPECT_EQ(none.m_endArrow.m_kind, 0);
    canvas.clearLog();
    bare.Render(&canvas, nullptr, erShadowAndLine, nullptr);
    EXPECT_TRUE(drawsOf(canvas).isEmpty());
}

class ConnectorSegmentRules : public ConnectorSegments
{
protected:
    /// A rule of the chart, switched on, whose criteria holds where `condition` holds
    /// (everywhere when it is empty), giving the boxes' lines a dashed pattern.
    void giveDashedRule(int id, const QByteArray &condition)
    {
        XPtr<XChCriteria> made;
        ASSERT_EQ(org.project->NewCriteria(&made, id), id);
        auto *criteria = dynamic_cast<CCriteria *>(made.Get());
        ASSERT_NE(criteria, nullptr);
        if (!condition.isEmpty()) {
            CDoingScope step(org.project.Get());
            criteria->SetFieldValue(CCriteria::tagExpression, condition.constData(),
                                    static_cast<int>(condition.size()));
        }
        CDataUnknown *chartObject = org.generator->Charts().front();
        XPtr<XObj> found;
        ASSERT_TRUE(chartObject->FindChild(ciClamping, chartObject->GetId(), &found) && found);
        auto *rules = dynamic_cast<CClamping *>(found.Get());
        XPtr<CClampingItem> item;
        ASSERT_TRUE(rules && rules->GetItem(id, &item) && item);
        XPtr<XChBoxDesign> design;
        auto *own =
            item->GetBoxDesign(&design) ? dynamic_cast<CBoxDesign *>(design.Get()) : nullptr;
        XPtr<CDesignList> list;
        ASSERT_TRUE(own && own->CDesignMap::FindList(CDesignList::defaultListId, &list) && list);
        XPtr<CDesignItem> entry;
        ASSERT_TRUE(list->FindItem(xpLineStyle, &entry) && entry);
        XPropAuto<CLineStyleProp> dashed(CLineStyle::mPattern);
        dashed.m_pattern = lsDashed;
        CDoingScope step(org.project.Get());
        const std::int32_t mask = dashed.GetMembers();
        entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
        entry->SetProp(&dashed);
        XVariant on;
        on.SetBool(true);
        item->SetValue(on);
    }
    /// Every segment's own line (members and pattern), node by node from the root of `of`.
    static std::vector<std::pair<std::int32_t, std::int32_t>> segmentLines(CTessarin &of)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> lines;
        std::vector<CZTGroupBox *> pending{of.GetRootGroupBox()};
        while (!pending.empty()) {
            CZTGroupBox *node = pending.back();
            pending.pop_back();
            for (int i = 0; i < node->SegmentCount(); ++i) {
                const CLineStyle &own = node->SegmentAt(i)->GetOwnLineStyle();
                lines.emplace_back(own.m_members, own.m_pattern);
            }
            for (CZTGroupBox *child : node->GetChildList())
                pending.push_back(child);
        }
        return lines;
    }
    /// The level of the record `node` shows.
    double levelOf(CZTGroupBox *node)
    {
        auto *box = dynamic_cast<XChRecordBox *>(node->GetXPosition());
        XPtr<XChRecord> record;
        return box && box->GetRecord(&record) && record ? record->GetLevel() : -1;
    }
};

TEST_F(ConnectorSegmentRules, TheRulesLineStyleStandsAndGoesWhereTheNextBoxDiffers)
{
    setSolid(2.0 / 72, 0);
    CZTGroupBox *child = owner->GetChildList().GetHead();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(levelOf(owner), levelOf(child));
    CZTConnectorSegment *segment = segments.front();
    CLineStyle style(0);

    // One rule for every box: the segment takes its line, which stands over the connector's,
    // and a next box with the same line keeps it.
    giveDashedRule(1, {});
    segment->LineCond(owner, nullptr);
    EXPECT_EQ(segment->GetOwnLineStyle().m_members, CLineStyle::mPattern);
    segment->GetLineStyle(style);
    EXPECT_EQ(style.m_pattern, lsDashed);
    EXPECT_DOUBLE_EQ(style.m_width, 2.0 / 72) << "the connector fills in the rest";
    segment->NextCond(child, nullptr);
    EXPECT_EQ(segment->GetOwnLineStyle().m_members, CLineStyle::mPattern);

    // The next segment takes it from the one before.
    CZTConnectorSegment *next = segments.back();
    next->LineCond(nullptr, segment);
    EXPECT_EQ(next->GetOwnLineStyle().m_pattern, lsDashed);
}

TEST_F(ConnectorSegmentRules, ANextBoxWithAnotherLineTakesTheRulesStyleAway)
{
    setSolid(2.0 / 72, 0);
    CZTGroupBox *child = owner->GetChildList().GetHead();
    ASSERT_NE(child, nullptr);
    giveDashedRule(1, LevelIsCondition(levelOf(owner)));
    CZTConnectorSegment *segment = segments.front();
    segment->LineCond(owner, nullptr);
    ASSERT_EQ(segment->GetOwnLineStyle().m_members, CLineStyle::mPattern) << "the rule holds";
    segment->NextCond(child, nullptr);
    EXPECT_EQ(segment->GetOwnLineStyle().m_members, 0) << "the child's line has no rule";
    CLineStyle style(0);
    segment->GetLineStyle(style);
    EXPECT_EQ(style.m_pattern, lsSolid) << "the connector's own line again";
}

TEST_F(ConnectorSegmentRules, SegmentsWithALineOfTheirOwnAreKnownWhileTheyLive)
{
    // While no segment has a line style of its own, every segment's width is the one its
    // model connector gives (the index then takes the widths its layout noted, reading no
    // segment): a rule's line counts from the layout that gives it until its segments go.
    auto dashed = [](CTessarin &of) {
        int count = 0;
        for (const auto &[members, pattern] : segmentLines(of))
            count += members == CLineStyle::mPattern && pattern == lsDashed;
        return count;
    };
    ASSERT_TRUE(CZTConnectorSegment::NoneStyled()) << "no rule";
    giveDashedRule(1, {});
    {
        CTessarin other(org.subChart.Get());
        other.Init();
        ASSERT_GT(dashed(other), 0) << "a chart laid out with the rule";
        EXPECT_FALSE(CZTConnectorSegment::NoneStyled()) << "its lines are the rule's";
    }
    EXPECT_EQ(dashed(chart), 0) << "the chart laid out before the rule";
    EXPECT_TRUE(CZTConnectorSegment::NoneStyled()) << "the rule's lines gone with their chart";
    chart.Outline().LayOutOutline(nullptr);
    ASSERT_GT(dashed(chart), 0);
    EXPECT_FALSE(CZTConnectorSegment::NoneStyled()) << "the chart laid out with the rule";
}

TEST_F(ConnectorSegmentRules, CopiesAndAssignmentsTakeTheLineStyleOfWhatTheyCopy)
{
    // A segment given the rule's line keeps it apart from the segment itself: a copy or an
    // assignment takes the line of what it copies, whatever the segment held before, and
    // answers the width that one answers.
    setSolid(2.0 / 72, 0);
    CZTConnectorSegment *plain = segments.back();
    ASSERT_EQ(plain->GetOwnLineStyle().m_members, 0) << "laid out before the rule";
    giveDashedRule(1, {});
    CZTConnectorSegment *styled = segments.front();
    styled->LineCond(owner, nullptr);
    ASSERT_EQ(styled->GetOwnLineStyle().m_pattern, lsDashed);
    struct Row
    {
        const char *why;
        std::vector<CZTConnectorSegment *> assigned; // in turn, the last one copied
    };
    for (const Row &row : {Row{"the styled one", {styled}}, Row{"the plain one", {plain}},
                           Row{"styled, then plain", {styled, plain}},
                           Row{"plain, then styled", {plain, styled}},
                           Row{"styled, plain, styled", {styled, plain, styled}}}) {
        const CZTConnectorSegment &last = *row.assigned.back();
        CZTConnectorSegment target({0, 0}, {1, 1});
        for (CZTConnectorSegment *each : row.assigned)
            target = *each;
        CZTConnectorSegment copy(target);
        for (const CZTConnectorSegment *got : {&target, &copy}) {
            EXPECT_EQ(got->GetOwnLineStyle().m_members, last.GetOwnLineStyle().m_members)
                << row.why;
            EXPECT_EQ(got->GetOwnLineStyle().m_pattern, last.GetOwnLineStyle().m_pattern)
                << row.why;
            EXPECT_EQ(got->GetLineWidth(), last.GetLineWidth()) << row.why;
            CLineStyle want(0), have(0);
            last.GetLineStyle(want);
            got->GetLineStyle(have);
            EXPECT_EQ(have.m_pattern, want.m_pattern) << row.why;
        }
    }
    EXPECT_EQ(styled->GetOwnLineStyle().m_pattern, lsDashed) << "the copied one keeps its own";
    EXPECT_EQ(plain->GetOwnLineStyle().m_members, 0);
}

TEST_F(ConnectorSegmentRules, ARuleGivenBetweenTwoLayoutsReachesTheSegmentsOfTheNext)
{
    // The nodes keep what the rules gave their lines for as long as the model is unchanged:
    // a rule given in between is read by the next layout.
    auto dashedSegments = [&] {
        int dashed = 0;
        for (int i = 0; i < owner->SegmentCount(); ++i) {
            const CLineStyle &own = owner->SegmentAt(i)->GetOwnLineStyle();
            dashed += own.m_members == CLineStyle::mPattern && own.m_pattern == lsDashed;
        }
        return dashed;
    };
    chart.Outline().LayOutOutline(nullptr);
    ASSERT_EQ(dashedSegments(), 0) << "no rule yet";
    giveDashedRule(1, {});
    chart.Outline().LayOutOutline(nullptr);
    EXPECT_GT(dashedSegments(), 0) << "the rule reaches the lines of the next layout";
    const int count = owner->SegmentCount();
    chart.Outline().LayOutOutline(nullptr);
    EXPECT_EQ(owner->SegmentCount(), count) << "a layout of the same chart makes the same segments";
    EXPECT_GT(dashedSegments(), 0) << "and keeps what the rule gave them";
}

TEST_F(ConnectorSegmentRules, TheKeptRuleAnswersGiveTheLinesTheFirstLayoutGave)
{
    // The first layout of an unchanged model asks the rules through the positions, the next
    // ones take the answers the nodes kept: each segment comes out with the same own line,
    // where the rule holds (the owner's level) and where it does not.
    giveDashedRule(1, LevelIsCondition(levelOf(owner)));
    auto ownLines = [&] { return segmentLines(chart); };
    chart.Outline().LayOutOutline(nullptr);
    const auto first = ownLines();
    const std::pair<std::int32_t, std::int32_t> dashedLine{CLineStyle::mPattern, lsDashed};
    const auto dashed = std::count(first.begin(), first.end(), dashedLine);
    EXPECT_GT(dashed, 0) << "the rule holds for the owner's lines";
    EXPECT_LT(dashed, std::ptrdiff_t(first.size())) << "and not for every line";
    for (int run = 2; run <= 3; ++run) {
        chart.Outline().LayOutOutline(nullptr);
        EXPECT_EQ(ownLines(), first) << "layout " << run;
    }
}

TEST_F(ConnectorSegmentRules, WhatTheRulesGiveTheLinesFollowsThemFromLayoutToLayout)
{
    // A layout learns once whether its chart's rules can give any box a line (no rule in the
    // set, or the chart's rules off): then no box's rules are asked. Each layout learns it
    // anew, so the lines follow the rules as they are turned on and off between layouts, as a
    // chart made afresh shows them, and where no line comes the boxes' own questions agree.
    auto *chartView =
        dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    ASSERT_NE(chartView, nullptr);
    auto setRulesOff = [&](bool off) {
        CDoingScope step(org.project.Get());
        const std::uint32_t flags = chartView->GetChartFlags();
        const std::uint32_t rulesOff = CPositionProps::chartRulesOffFlag;
        chartView->SetChartFlags(off ? (flags | rulesOff) : (flags & ~rulesOff));
    };
    auto switchRule = [&](bool on) {
        CDataUnknown *chartObject = org.generator->Charts().front();
        XPtr<XObj> found;
        ASSERT_TRUE(chartObject->FindChild(ciClamping, chartObject->GetId(), &found) && found);
        XPtr<CClampingItem> item;
        auto *rules = dynamic_cast<CClamping *>(found.Get());
        ASSERT_TRUE(rules && rules->GetItem(1, &item) && item);
        XVariant value;
        value.SetBool(on);
        CDoingScope step(org.project.Get());
        item->SetValue(value);
    };
    struct SRow
    {
        const char *what;
        std::function<void()> change;
        bool dashed; ///< every box's lines dashed; else no segment has a line of its own
    };
    const SRow rows[] = {
        {"no rule yet", [] {}, false},
        {"a rule for every box", [&] { giveDashedRule(1, {}); }, true},
        {"the chart's rules turned off", [&] { setRulesOff(true); }, false},
        {"and on again", [&] { setRulesOff(false); }, true},
        {"the rule switched off", [&] { switchRule(false); }, false},
        {"and on again", [&] { switchRule(true); }, true},
    };
    for (const SRow &row : rows) {
        row.change();
        chart.Outline().LayOutOutline(nullptr);
        const auto lines = segmentLines(chart);
        CTessarin fresh(org.subChart.Get());
        fresh.Init();
        EXPECT_EQ(lines, segmentLines(fresh)) << row.what;
        const std::pair<std::int32_t, std::int32_t> dashedLine{CLineStyle::mPattern, lsDashed};
        const auto dashed = std::count(lines.begin(), lines.end(), dashedLine);
        const auto plain = std::count_if(lines.begin(), lines.end(),
                                         [](const auto &line) { return line.first == 0; });
        ASSERT_FALSE(lines.empty());
        if (row.dashed) {
            EXPECT_GT(dashed, 0) << row.what;
            continue;
        }
        EXPECT_EQ(plain, std::ptrdiff_t(lines.size())) << row.what;
        for (CZTGroupBox *node : laidout::nodesOf(chart, wfHidden)) {
            if (!node->AsBox())
                continue;
            const CLineStyle *style = nullptr;
            EXPECT_EQ(node->RuleLine(style), CZTGroupBox::ERuleLine::NewStyle) << row.what;
            EXPECT_EQ(style, nullptr) << row.what;
        }
    }
}

} // namespace kvx::test::ConnectorSegmentsTest
