// Aux lines of a chart of a generated organisation, made as the line tool makes them (a new
// line of the chart with its ends on two records): ends taken from the model line, the
// straight route, hit tests by line width, hidden and collapsed ends, handles, hit records,
// drag limits, selection marks, travel among the chart's lines, drawing by pass and with
// half-transparent crossings, and the direction tests of the routing.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/LabelCreation.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::AuxLineElementTest {

class AuxLineElement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(node->AsBox());
            },
            0, &boxes);
        ASSERT_GE(boxes.size(), 3u);
        // Two boxes with nothing between them: (1, 1) to (3, 2) and (1, 4) to (3, 5).
        a = boxes[1];
        b = boxes.back();
        a->SetPosition(1, 1);
        a->SetAdjustedSize(CDSize(2, 1));
        b->SetPosition(1, 4);
        b->SetAdjustedSize(CDSize(2, 1));
    }

    /// A new aux line of the chart, as the line tool makes it: one undoable step, its ends
    /// on the records of `from` and `to` (none without boxes), at edges `first` and `second`.
    XObj *newModelLine(CZTBox *from, CZTBox *to, std::uint8_t first, std::uint8_t second)
    {
        auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
        if (!owner)
            return nullptr;
        XPtr<XObj> made;
        CDoingScope step(org.project.Get());
        if (!owner->NewAuxLine(&made) || !made)
            return nullptr;
        auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
        CDataUnknown *ends = line ? line->EndsFormat() : nullptr;
        if (ends && from && to) {
            XPropAuto<CAuxLineStyleProp> style(
                CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition);
            style.m_firstEnd = first;
            style.m_secondEnd = second;
            style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(recordOf(from)));
            style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(recordOf(to)));
            ends->SetProp(&style);
        }
        return made.Get();
    }
    static CRecord *recordOf(CZTBox *box)
    {
        auto *position = dynamic_cast<CPosition *>(box->GetRecord());
        return position ? position->Record() : nullptr;
    }
    void setWidth(XObj *line, double width)
    {
        // A line format takes a whole look: the line's own, with the new width.
        XPropAuto<CLineStyleProp> style(CLineStyle::AllMembers);
        line->AsDataUnknown()->GetProp(&style, true);
        if (!(style.m_members & CLineStyle::mPattern))
            style.m_pattern = lsSolid;
        style.m_members = CLineStyle::AllMembers;
        style.m_width = width;
        CDoingScope step(org.project.Get());
        line->AsDataUnknown()->SetProp(&style);
    }
    /// The chart's element of a new model line from `a`'s bottom to `b`'s top, routed.
    CZTAuxLine *addLine(std::uint8_t first = 0x14, std::uint8_t second = 0x12)
    {
        XObj *model = newModelLine(a, b, first, second);
        if (!model)
            return nullptr;
        auto *line = new CZTAuxLine(model, &chart, nullptr, nullptr, 0, 0);
        chart.Items().GetAuxLineList().AddTail(line);
        if (line->PrepareEnds())
            line->RouteStraight();
        return line;
    }
    void hide(CZTBox *box)
    {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mHidden);
        layout.m_options = poHidden;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(box->GetRecord(), &layout)), 0);
    }
    static int count(const zt::gfx::RecordingCanvas &canvas, const char *start)
    {
        int found = 0;
        for (const QString &line : canvas.log())
            found += line.startsWith(QLatin1String(start)) ? 1 : 0;
        return found;
    }

    CGeneratedChart org{30, COrgGenerator::EShape::Organisation, false, 5,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    std::vector<CZTBox *> boxes;
    CZTBox *a = nullptr;
    CZTBox *b = nullptr;
};

TEST_F(AuxLineElement, EndsComeFromTheModelLineAndTheRouteLeavesEachBoxStraight)
{
    using Points = std::vector<CDPoint>;
    const struct
    {
        std::uint8_t first, second;
        Points route;
    } cases[] = {
        {0x14, 0x12, {{2, 2}, {2, 2.1}, {2, 2.1}, {2, 3.9}, {2, 4}}},
        {0x13, 0x21, {{3, 1.5}, {3.1, 1.5}, {3.1, 4.75}, {0.9, 4.75}, {1, 4.75}}},
        {0x12, 0x14, {{2, 1}, {2, 0.9}, {0.9, 0.9}, {0.9, 5.1}, {2, 5.1}, {2, 5}}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(int(row.first));
        CZTAuxLine *line = addLine(row.first, row.second);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetStartZTBox(1), a);
        EXPECT_EQ(line->GetStartZTBox(0), b);
        EXPECT_EQ(line->GetStartBoxEdge(1), row.first);
        EXPECT_EQ(line->GetStartBoxEdge(0), row.second);
        ASSERT_EQ(line->GetPoints().size(), row.route.size());
        for (std::size_t i = 0; i < row.route.size(); ++i) {
            EXPECT_NEAR(line->GetPoints()[i].x, row.route[i].x, 1e-12) << i;
            EXPECT_NEAR(line->GetPoints()[i].y, row.route[i].y, 1e-12) << i;
        }
        EXPECT_TRUE(line->IsVisible());
        EXPECT_FALSE(line->IsConnectToFreeFormBox());
        EXPECT_EQ(line->GetXObj()->AsDataUnknown()->GetClassId(), ciAuxLine);
    }
    // A line whose ends name no boxes has none and answers no hit.
    XObj *loose = newModelLine(nullptr, nullptr, 0, 0);
    ASSERT_NE(loose, nullptr);
    CZTAuxLine line(loose, &chart, a, b, 1, 1);
    EXPECT_FALSE(line.PrepareEnds());
    EXPECT_EQ(line.GetStartZTBox(1), nullptr);
    line.RouteStraight();
    EXPECT_TRUE(line.GetPoints().empty());
    EXPECT_FALSE(line.PtIn(CDPoint(2, 3), nullptr));
}

TEST_F(AuxLineElement, ALabelledLineOwnsItsLabelAndNotesItsSizeByEndPosition)
{
    XObj *plain = newModelLine(a, b, 0x14, 0x12);
    ASSERT_NE(plain, nullptr);
    {
        CZTAuxLine line(plain, &chart);
        EXPECT_EQ(line.GetLineLabel(), nullptr);
        EXPECT_EQ(line.GetStartZTBox(1), nullptr) << "not routed yet";
        EXPECT_TRUE(line.GetPoints().empty());
    }
    EXPECT_FALSE(chart.LineLabels().HasAuxLineLabels());

    XObj *labelled = newModelLine(a, b, 0x14, 0x12);
    ASSERT_NE(labelled, nullptr);
    // The label as the line's commands make it: bound to the line, with the label defaults.
    auto *owner =
        dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    ASSERT_NE(owner, nullptr);
    CDrawing *drawing = kvxutils::CreateLabel(labelled, CDrawing::bindAuxLine, owner);
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->Type(), CDrawing::typeLineLabel);

    auto line = std::make_unique<CZTAuxLine>(labelled, &chart);
    ASSERT_NE(line->GetLineLabel(), nullptr);
    EXPECT_EQ(line->GetLineLabel()->GetXDrawing(), static_cast<XChDrawing *>(drawing));
    EXPECT_EQ(line->GetLineLabel()->GetType(), zteLineLabel);
    EXPECT_TRUE(chart.LineLabels().HasAuxLineLabels());
    CDSize size(-1, -1);
    EXPECT_TRUE(chart.LineLabels().FindAuxLineLabelSize(b->GetRecord()->GetID(), 0, size))
        << "under the position the line ends at";
    EXPECT_GE(size.cx, 0);
    EXPECT_GE(size.cy, 0);
    XPtr<XChPosition> above;
    ASSERT_TRUE(b->GetRecord()->GetParent(&above) && above);
    EXPECT_TRUE(chart.LineLabels().FindAuxLineLabelSize(above->GetID(), 1, size))
        << "and the one above it";
    EXPECT_FALSE(chart.LineLabels().FindAuxLineLabelSize(a->GetRecord()->GetID(), 0, size));
    // The label is the line's own: one the chart hands it does not replace it, and it goes
    // with the line (the sanitizer sees a leak or a double delete otherwise).
    CZTLineLabel *own = line->GetLineLabel();
    CZTLineLabel other(drawing, &chart);
    line->SetLineLabel(&other);
    EXPECT_EQ(line->GetLineLabel(), own);
    line.reset();
}

TEST_F(AuxLineElement, PointHitsWithinHalfTheLineWidthAndAtLeastOnePoint)
{
    CZTAuxLine *line = addLine();
    ASSERT_NE(line, nullptr);
    const struct
    {
        double width;
        double tolerance;
    } widths[] = {{0.0, 1.0 / 72}, {1.0 / 144, 1.0 / 72}, {0.1, 0.05}, {0.5, 0.25}};
    for (const auto &row : widths) {
        SCOPED_TRACE(row.width);
        setWidth(line->GetXObj(), row.width);
        EXPECT_DOUBLE_EQ(line->GetLineWidth(), row.width);
        const double t = row.tolerance;
        EXPECT_TRUE(line->PtIn(CDPoint(2, 3), nullptr));
        EXPECT_TRUE(line->PtIn(CDPoint(2 - t, 3), nullptr)) << "left side inclusive";
        EXPECT_TRUE(line->PtIn(CDPoint(2 + t * 0.99, 3), nullptr));
        EXPECT_FALSE(line->PtIn(CDPoint(2 + t * 1.01, 3), nullptr));
        EXPECT_FALSE(line->PtIn(CDPoint(2 - t * 1.01, 3), nullptr));
        EXPECT_TRUE(line->PtIn(CDPoint(2, 2 - t), nullptr)) << "top inclusive";
        EXPECT_FALSE(line->PtIn(CDPoint(2, 4 + t * 1.01), nullptr));
    }
    EXPECT_TRUE(line->InRect(CDRect(1.9, 1.9, 2.1, 4.1), nullptr));
    EXPECT_FALSE(line->InRect(CDRect(1.9, 1.9, 2.1, 4.0), nullptr)) << "bottom exclusive";
    EXPECT_FALSE(line->InRect(CDRect(1.0, 2.0, 2.0, 5.0), nullptr)) << "right exclusive";
    EXPECT_TRUE(line->InRect(CDRect(2.0, 2.0, 3.0, 5.0), nullptr)) << "left and top inclusive";
    line->SetPoints({});
    EXPECT_TRUE(line->InRect(CDRect(0, 0, 0, 0), nullptr)) << "no point lies outside";
}

TEST_F(AuxLineElement, HiddenOrCollapsedEndsAnswerNoHitAndDrawNothing)
{
    CZTAuxLine *line = addLine();
    ASSERT_NE(line, nullptr);
    line->SetSelect(true);
    CViewInfo view(1.0);
    ASSERT_TRUE(line->PtIn(CDPoint(2, 3), nullptr));
    ASSERT_EQ(line->PtInSelector(CDPoint(2, 2), &view), htAuxLineStart);
    hide(a);
    ASSERT_TRUE(a->IsHiddenBox());
    EXPECT_FALSE(line->IsVisible());
    EXPECT_FALSE(line->PtIn(CDPoint(2, 3), nullptr));
    EXPECT_FALSE(line->InRect(CDRect(0, 0, 10, 10), nullptr));
    EXPECT_EQ(line->PtInSelector(CDPoint(2, 2), &view), 0);
    line->SetPoints({{2, 2}, {2, 2.1}, {3, 2.1}, {3, 3}, {2, 3}, {2, 4}});
    zt::gfx::RecordingCanvas canvas(96, 96);
    line->Render(&canvas, &view);
    EXPECT_TRUE(canvas.log().isEmpty()) << canvas.text().toStdString();
    // An end in a collapsed branch is not shown either.
    org.project->UndoRedo(-1);
    ASSERT_TRUE(line->IsVisible());
    CZTGroupBox *parent = b->GetParent();
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->AsBox(), nullptr);
    parent->SetCollapsed(true);
    EXPECT_FALSE(line->IsVisible());
    EXPECT_FALSE(line->PtIn(CDPoint(2, 3), nullptr));
}

TEST_F(AuxLineElement, HandlesHitRecordsAndDragLimits)
{
    CZTAuxLine *line = addLine();
    ASSERT_NE(line, nullptr);
    line->SetPoints({{2, 2}, {2, 2.5}, {4, 2.5}, {4, 3.5}, {2, 3.5}, {2, 4}});
    CViewInfo view(1.0);
    EXPECT_EQ(line->PtInSelector(CDPoint(2, 2), &view), 0) << "not selected";
    line->SetSelect(true);
    EXPECT_EQ(line->PtInSelector(CDPoint(2, 2), &view), htAuxLineStart);
    EXPECT_EQ(line->PtInSelector(CDPoint(2.01, 4.01), &view), htAuxLineEnd);
    EXPECT_EQ(line->PtInSelector(CDPoint(3, 2.5), &view), 0);
    EXPECT_EQ(line->PtInSelector(CDPoint(2, 2), nullptr), 0) << "no pass";

    const struct
    {
        CDPoint point;
        EHitTestType type;
        EHitTestType answered;
        int index;
        bool turn;
    } hits[] = {
        {{0, 0}, htAuxLineStart, htAuxLineStart, 0, false},
        {{0, 0}, htAuxLineEnd, htAuxLineEnd, 5, false},
        {{2, 2.2}, htBody, htAuxLine, 0, false},
        {{3, 2.5}, htBody, htAuxLine, 1, true},
        {{4, 3}, htBody, htAuxLine, 2, true},
        {{2, 3.8}, htBody, htAuxLine, 4, false}, // the last segment has no turn
        {{9, 9}, htBody, htAuxLine, -1, false},
    };
    for (const auto &row : hits) {
        SCOPED_TRACE(row.index);
        std::unique_ptr<CElHitTestInfo> info(line->CreateElHitTestInfo(row.point, row.type, &view));
        auto *aux = dynamic_cast<CAuxLineHitTestInfo *>(info.get());
        ASSERT_NE(aux, nullptr);
        EXPECT_EQ(aux->GetType(), row.answered);
        EXPECT_EQ(aux->m_pointIndex, row.index);
        EXPECT_EQ(aux->m_turn, row.turn);
    }

    for (int index : {-1, 0, 5, 6}) {
        double low = 7, high = 7;
        bool horizontal = false;
        CDPoint first(7, 7), second(7, 7);
        EXPECT_FALSE(line->GetDragInfo(index, low, high, horizontal, first, second)) << index;
        EXPECT_EQ(low, 7);
        EXPECT_EQ(first.x, 7);
    }
    const struct
    {
        int index;
        bool horizontal;
    } drags[] = {{1, true}, {2, false}, {3, true}, {4, false}};
    for (const auto &row : drags) {
        double low = 0, high = 0;
        bool horizontal = !row.horizontal;
        CDPoint first, second;
        ASSERT_TRUE(line->GetDragInfo(row.index, low, high, horizontal, first, second));
        EXPECT_EQ(horizontal, row.horizontal) << row.index;
        EXPECT_EQ(first, line->GetPoints()[static_cast<std::size_t>(row.index)]);
        EXPECT_EQ(second, line->GetPoints()[static_cast<std::size_t>(row.index) + 1]);
        EXPECT_EQ(low, -1e38);
        EXPECT_EQ(high, 1e38);
    }
}

TEST_F(AuxLineElement, SelectionMarkAndOffset)
{
    CZTAuxLine *line = addLine();
    ASSERT_NE(line, nullptr);
    setWidth(line->GetXObj(), 0.05);
    CSelectionInfo info;
    ASSERT_TRUE(line->GetSelInfo(info));
    EXPECT_EQ(info.m_kind, CSelectionInfo::skAuxLine);
    EXPECT_EQ(info.m_rect, CDRect(2, 2, 2, 4)) << "first point to last";
    EXPECT_DOUBLE_EQ(info.m_lineWidth, 0.05);
    CLineStyle style(0);
    line->GetLineStyle(style);
    EXPECT_EQ(info.m_lineDash, style.m_pattern);

    line->Offset(CDPoint(1, -0.5));
    EXPECT_EQ(line->GetPoints().front(), CDPoint(3, 1.5));
    EXPECT_EQ(line->GetPoints().back(), CDPoint(3, 3.5));
    EXPECT_EQ(line->GetDrawRect(), CDRect(2.5, 1, 3.5, 4)) << "the points and half an inch";

    line->SetPoints({{1, 1}});
    CSelectionInfo none;
    EXPECT_FALSE(line->GetSelInfo(none));
}

TEST_F(AuxLineElement, TravelAmongTheChartsLines)
{
    CZTAuxLine *only = addLine();
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->GetNextObject(), only);
    EXPECT_EQ(only->GetPrevObject(), only);
    CZTAuxLine *second = addLine();
    chart.Items().GetAuxLineList().AddTail(nullptr); // an empty entry is passed over
    CZTAuxLine *third = addLine();
    ASSERT_TRUE(second && third);
    const struct
    {
        CZTAuxLine *from, *next, *prev;
    } cases[] = {{only, second, third}, {second, third, only}, {third, only, second}};
    for (const auto &row : cases) {
        EXPECT_EQ(row.from->GetNextObject(), row.next);
        EXPECT_EQ(row.from->GetPrevObject(), row.prev);
    }
    CZTAuxLine outside(only->GetXObj(), &chart, a, b, 4, 2);
    EXPECT_EQ(outside.GetNextObject(), nullptr) << "not in the list";
    CZTAuxLine chartless(only->GetXObj(), nullptr, a, b, 4, 2);
    EXPECT_EQ(chartless.GetPrevObject(), nullptr);
}

TEST_F(AuxLineElement, PointsForDrawing)
{
    CZTAuxLine *line = addLine();
    ASSERT_NE(line, nullptr);
    const struct
    {
        std::vector<CDPoint> points;
        std::vector<CDPoint> drawn;
    } cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}, {}},
        {{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{1, 1}}},
        {{{0, 0}, {0, 1e-7}, {0, 1}, {0, 1}, {2, 1}, {2, 3}}, {{0, 0}, {0, 1}, {2, 1}, {2, 3}}},
    };
    for (const auto &row : cases) {
        line->SetPoints(row.points);
        std::vector<CDPoint> drawn;
        line->GetPointsForDrawing(drawn);
        EXPECT_EQ(drawn, row.drawn);
    }
}

TEST_F(AuxLineElement, DrawingByPassAndWithHalfTransparentCrossings)
{
    CZTAuxLine *line = addLine();
    ASSERT_NE(line, nullptr);
    setWidth(line->GetXObj(), 0.02);
    zt::gfx::RecordingCanvas canvas(96, 96);
    line->Render(&canvas, nullptr);
    EXPECT_TRUE(canvas.log().isEmpty()) << "five routed points draw nothing";

    line->SetPoints({{2, 2}, {2, 2.5}, {4, 2.5}, {4, 3.5}, {2, 3.5}, {2, 4}});
    CViewInfo boxes(1.0);
    line->Render(&canvas, &boxes);
    const QString opaque = canvas.text();
    EXPECT_GT(canvas.log().size(), 0);
    EXPECT_FALSE(opaque.contains(QStringLiteral("clip=["))) << opaque.toStdString();

    canvas.clearLog();
    CViewInfo labels(1.0);
    labels.SetRenderLayer(zrlLabels);
    line->Render(&canvas, &labels);
    EXPECT_TRUE(canvas.log().isEmpty()) << "a line without a label has nothing in that pass";

    canvas.clearLog();
    CViewInfo shadows(1.0);
    shadows.SetRenderLayer(zrlShadows);
    line->Render(&canvas, &shadows);
    EXPECT_NE(canvas.text(), opaque) << "the shadow pass draws the shadow only";

    canvas.clearLog();
    line->GetTransparentRects() = {CDRect(3, 2, 5, 3)};
    line->Render(&canvas, &boxes);
    const QString crossed = canvas.text();
    EXPECT_EQ(canvas.saveDepth(), 0) << "the state is restored";
    // Drawn twice: inside the crossing translucent, outside it opaque.
    const QStringList lines = canvas.log();
    const auto at = [&lines](const char *text) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QLatin1String(text)))
                return i;
        return -1;
    };
    const int inside = at("clip={intersect rect[3,2 2x1]}");
    const int outside = at("clip={exclude rect[3,2 2x1]}");
    ASSERT_GE(inside, 0) << crossed.toStdString();
    ASSERT_GT(outside, inside) << crossed.toStdString();
    EXPECT_TRUE(lines.value(inside + 1).startsWith(QStringLiteral("drawLines pen(#80")))
        << "half transparent inside";
    EXPECT_TRUE(lines.value(outside + 1).startsWith(QStringLiteral("drawLines pen(#ff")))
        << "opaque outside";
    EXPECT_NE(crossed, opaque);
    EXPECT_FALSE(canvas.hasClip()) << "the clip is as it was";

    // Outside the visible area nothing is drawn.
    zt::gfx::RecordingCanvas away(96, 96);
    away.setClip(zt::gfx::RectF{20, 20, 1, 1}, zt::gfx::CombineMode::Replace);
    away.clearLog();
    line->Render(&away, &boxes);
    EXPECT_EQ(count(away, "draw") + count(away, "fill"), 0) << away.text().toStdString();
}

TEST(AuxLineDirections, DirectionsSidesAndAreas)
{
    const struct
    {
        int edge, dx, dy;
    } directions[] = {{1, -1, 0}, {2, 0, -1}, {3, 1, 0}, {4, 0, 1}, {5, 0, 1}, {0, 7, 7},
                      {6, 7, 7}, {0x14, 7, 7}};
    for (const auto &row : directions) {
        int dx = 7, dy = 7;
        CZTAuxLine::GetDirectionPoint(row.edge, dx, dy);
        EXPECT_EQ(dx, row.dx) << row.edge;
        EXPECT_EQ(dy, row.dy) << row.edge;
    }
    EXPECT_TRUE(CZTAuxLine::IsSameDirection({0, 0}, {1, 0}, CDPoint(0, 5))) << "across counts";
    EXPECT_FALSE(CZTAuxLine::IsSameDirection({0, 0}, {1, 0}, CDPoint(-0.1, 5)));
    EXPECT_TRUE(CZTAuxLine::IsSameDirection({0, 0}, {0, 1}, CDRect(-1, 0, 1, 2)));
    EXPECT_FALSE(CZTAuxLine::IsSameDirection({0, 0}, {0, 1}, CDRect(-1, -1, 1, 2)));

    // The box (0, 0) to (2, 1); p leaves it at the given side.
    const CDRect box(0, 0, 2, 1);
    const struct
    {
        CDPoint p, dp;
        int edge;
        CDPoint q, dq;
        int area;
    } areas[] = {
        {{1, 1.1}, {0, 1}, 4, {1, 3}, {0, -1}, 1}, // facing each other
        {{-0.1, 0.5}, {-1, 0}, 1, {-2, 0.7}, {1, 0}, 1},
        {{-0.1, 0.5}, {-1, 0}, 1, {3, 0.5}, {-1, 0}, 2},
        {{-0.1, 0.5}, {-1, 0}, 1, {3, -0.5}, {-1, 0}, 5},
        {{1, -0.1}, {0, -1}, 2, {3, 3}, {0, 1}, 2},
        {{1, -0.1}, {0, -1}, 2, {1.5, 3}, {0, 1}, 3},
        {{1, -0.1}, {0, -1}, 2, {0.5, 3}, {0, 1}, 4},
        {{1, -0.1}, {0, -1}, 2, {-1, 3}, {0, 1}, 5},
        {{2.1, 0.5}, {1, 0}, 3, {-3, 2}, {1, 0}, 5},
        {{2.1, 0.5}, {1, 0}, 3, {-3, -1}, {1, 0}, 2},
        {{1, 1.1}, {0, 1}, 4, {3, -3}, {0, 1}, 5},
        {{1, 1.1}, {0, 1}, 4, {1.5, -3}, {0, 1}, 4},
        {{1, 1.1}, {0, 1}, 4, {0.5, -3}, {0, 1}, 3},
        {{1, 1.1}, {0, 1}, 5, {-1, -3}, {0, 1}, 2},
        {{1, 1.1}, {0, 1}, 0, {-1, -3}, {0, 1}, 0},
    };
    for (const auto &row : areas) {
        SCOPED_TRACE(row.area);
        EXPECT_EQ(CZTAuxLine::GetArea(row.p, row.dp, row.edge, row.q, row.dq, box), row.area)
            << row.edge << " " << row.q.x << "," << row.q.y;
    }
    EXPECT_DOUBLE_EQ(CZTAuxLine::GetDefStartOffset(), 0.1);
}

} // namespace kvx::test::AuxLineElementTest
