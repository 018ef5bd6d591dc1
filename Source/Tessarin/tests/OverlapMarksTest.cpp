// The clip round the chart's lines: the overlap marks of laid-out charts whose aux lines run
// on each other, painted in order with the clips between them, cut out of the clip before the
// lines are drawn, and the line labels without fill cut out along their outlines. Charts,
// lines and labels are made through the engine's own edits and laid out by the chart.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/LabelCreation.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "DeviceRecorder.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvx::test::OverlapMarksTest {

using Event = CDeviceRecorder::SEvent;
using zt::gfx::Color;
using zt::gfx::CombineMode;
using zt::gfx::RectF;

constexpr double kDpi = 96.0;
const std::vector<double> kMarkDashes = {3, 1, 3, 1, 1, 1};

/// A generated organisation with aux lines between its boxes, each made as the line tool
/// makes it and coloured by the user, laid out by the chart.
struct CLinedChart
{
    CGeneratedChart org;
    CTessarin chart{org.subChart.Get()};

    explicit CLinedChart(int boxes)
        : org(boxes, COrgGenerator::EShape::Organisation, false, 21)
    {}

    bool addLine(CPosition *first, CPosition *second, std::uint32_t color)
    {
        auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
        XPtr<XObj> made;
        CDoingScope step(org.project.Get());
        if (!owner || !owner->NewAuxLine(&made) || !made)
            return false;
        auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
        CDataUnknown *ends = line ? line->EndsFormat() : nullptr;
        if (!ends)
            return false;
        XPropAuto<CAuxLineStyleProp> style(
            CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition | CAuxLineStyle::mSecondEnd |
            CAuxLineStyle::mSecondPosition | CAuxLineStyle::mLineMode);
        style.m_firstEnd = 0x13;
        style.m_secondEnd = 0x11;
        style.m_lineMode = 1;
        style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(first->Record()));
        style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(second->Record()));
        ends->SetProp(&style);
        // A line format takes a whole look: the line's own, in the user's colour.
        XPropAuto<CLineStyleProp> look(CLineStyle::AllMembers);
        made->AsDataUnknown()->GetProp(&look, true);
        if (!(look.m_members & CLineStyle::mPattern))
            look.m_pattern = lsSolid;
        look.m_members = CLineStyle::AllMembers;
        look.m_color = color;
        look.m_width = 2.0 / 72;
        made->AsDataUnknown()->SetProp(&look);
        lines.push_back(made);
        return true;
    }
    std::vector<XPtr<XObj>> lines;

    /// Two lines on the same route between boxes far apart: they overlap along every leg.
    bool layTwinLines()
    {
        if (!org.built)
            return false;
        const auto &boxes = org.generator->Boxes();
        if (boxes.size() < 8)
            return false;
        {
            // The user's box sizes.
            CDoingScope step(org.project.Get());
            for (CPosition *position : boxes) {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                layout.m_boxSize = CDSize(1.5, 0.75);
                position->SetProp(&layout);
            }
        }
        if (!addLine(boxes[2], boxes[6], 0x0000FF) || !addLine(boxes[2], boxes[6], 0xFF0000))
            return false;
        chart.Init();
        return chart.LineOverlaps().HasOverlappedRects();
    }
};

bool horizontalMark(const CDRect &r)
{
    return r.Height() < r.Width();
}

bool sharesCorner(const CDRect &a, const CDRect &b)
{
    auto same = [](double x, double y) { return std::fabs(x - y) <= 1e-6; };
    return (same(a.top, b.top) || same(a.bottom, b.bottom)) &&
           (same(a.left, b.left) || same(a.right, b.right));
}

void expectDevice(const RectF &got, CDRect inches, double grow, const char *why)
{
    inches.InflateRect(grow, grow);
    EXPECT_NEAR(got.x, inches.left * kDpi, 1e-3) << why;
    EXPECT_NEAR(got.y, inches.top * kDpi, 1e-3) << why;
    EXPECT_NEAR(got.right(), inches.right * kDpi, 1e-3) << why;
    EXPECT_NEAR(got.bottom(), inches.bottom * kDpi, 1e-3) << why;
}

TEST(OverlapMarks, EachOverlapIsPaintedInBothColoursKeepingOffTheMarkBefore)
{
    CLinedChart lined(16);
    ASSERT_TRUE(lined.layTwinLines()) << "the twin lines overlap";
    const std::vector<COverlappedRect> &marks = lined.chart.LineOverlaps().GetOverlappedRectList();

    CDeviceRecorder canvas;
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    lined.chart.DrawOverlappedRects(&canvas, nullptr);

    std::vector<Event> events;
    for (const Event &e : canvas.events)
        if (e.kind != Event::Kind::Note)
            events.push_back(e);
    std::size_t at = 0;
    int corners = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "mark " << i);
        const CDRect &r = marks[i].rect;
        const bool horizontal = horizontalMark(r);
        bool after = false;
        if (i > 0) {
            const CDRect &prev = marks[i - 1].rect;
            after = horizontalMark(prev) != horizontal && sharesCorner(prev, r);
            corners += after ? 1 : 0;
            if (!after) {
                ASSERT_LT(at, events.size());
                ASSERT_EQ(events[at].kind, Event::Kind::Clip);
                EXPECT_EQ(events[at].mode, CombineMode::Exclude);
                expectDevice(events[at].device, prev, 1.0 / 144, "the mark before, grown");
                ++at;
            }
        }
        const Color first = Color::fromColorRef(marks[i].otherColor & 0xFFFFFF);
        const Color second = Color::fromColorRef(marks[i].lineColor & 0xFFFFFF, 128);
        for (const Color &color : {first, second}) {
            ASSERT_LT(at, events.size());
            const Event &line = events[at++];
            ASSERT_EQ(line.kind, Event::Kind::Stroke);
            EXPECT_EQ(line.color, color);
            EXPECT_EQ(line.pattern, kMarkDashes);
            EXPECT_NEAR(line.penWidth, horizontal ? r.Height() : r.Width(), 1e-9);
            const double mid = horizontal ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
            if (horizontal) {
                EXPECT_NEAR(line.from.y, mid * kDpi, 1e-3);
                EXPECT_NEAR(line.from.x, r.left * kDpi, 1e-3);
                EXPECT_NEAR(line.to.x, r.right * kDpi, 1e-3);
            } else {
                EXPECT_NEAR(line.from.x, mid * kDpi, 1e-3);
                EXPECT_NEAR(line.from.y, r.top * kDpi, 1e-3);
                EXPECT_NEAR(line.to.y, r.bottom * kDpi, 1e-3);
            }
        }
        if (after) {
            ASSERT_LT(at, events.size());
            ASSERT_EQ(events[at].kind, Event::Kind::Clip);
            expectDevice(events[at].device, marks[i - 1].rect, 0.0,
                         "a mark meeting it in a corner: the one before, afterwards");
            ++at;
        }
    }
    EXPECT_EQ(at, events.size()) << "nothing else drawn or clipped";
    EXPECT_GT(corners, 0) << "the route bends: its legs meet in shared corners";
    EXPECT_EQ(canvas.saveDepth(), 0);
    EXPECT_FALSE(canvas.hasClip()) << "the clip is put back";
}

TEST(OverlapMarks, TheOverlapsAreCutOutAcrossTheirThinSideOrAllRoundInMetafiles)
{
    CLinedChart lined(16);
    ASSERT_TRUE(lined.layTwinLines());
    const std::vector<COverlappedRect> &marks = lined.chart.LineOverlaps().GetOverlappedRectList();
    for (bool metafile : {false, true}) {
        SCOPED_TRACE(metafile ? "metafile" : "screen");
        CDeviceRecorder canvas;
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        CViewInfo view;
        view.m_dcMetafile = metafile;
        lined.chart.ExcludeOverlappedRects(&canvas, &view);
        const std::vector<Event> clips = canvas.of(Event::Kind::Clip);
        ASSERT_EQ(clips.size(), marks.size());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            CDRect grown = marks[i].rect;
            if (metafile)
                grown.InflateRect(1.0 / 72, 1.0 / 72);
            else if (horizontalMark(grown))
                grown.InflateRect(0, 1.0 / 144);
            else
                grown.InflateRect(1.0 / 144, 0);
            EXPECT_EQ(clips[i].mode, CombineMode::Exclude);
            expectDevice(clips[i].device, grown, 0.0, "the cut-out");
        }
        const std::vector<CDRect> &kept = view.GetExcludedRects();
        ASSERT_EQ(kept.size(), metafile ? marks.size() : 0u);
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i], marks[i].rect) << "kept for the metafile's lines, ungrown";
    }
}

TEST(OverlapMarks, TheChartPaintsTheMarksBeforeItsLinesAndKeepsTheLinesOutOfThem)
{
    CLinedChart lined(16);
    ASSERT_TRUE(lined.layTwinLines());
    const std::size_t marks = lined.chart.LineOverlaps().GetOverlappedRectList().size();
    CDeviceRecorder canvas;
    lined.chart.InitGraphics(canvas, nullptr, nullptr);
    CViewInfo view;
    lined.chart.Render(&canvas, &view);

    std::size_t strokes = 0, cuts = 0, auxNote = canvas.events.size();
    for (std::size_t i = 0; i < canvas.events.size(); ++i) {
        const Event &e = canvas.events[i];
        if (e.kind == Event::Kind::Note &&
            e.text.startsWith(QStringLiteral("aux lines on layer 0"))) {
            auxNote = i;
            break;
        }
        if (e.kind == Event::Kind::Stroke && e.pattern == kMarkDashes)
            ++strokes;
        if (e.kind == Event::Kind::Clip && e.mode == CombineMode::Exclude)
            ++cuts;
    }
    ASSERT_LT(auxNote, canvas.events.size()) << "the aux lines were drawn";
    EXPECT_EQ(strokes, 2 * marks) << "every mark in two colours before the lines";
    EXPECT_GE(cuts, marks) << "every mark cut out before the lines";
    for (std::size_t i = auxNote; i < canvas.events.size(); ++i)
        EXPECT_FALSE(canvas.events[i].kind == Event::Kind::Stroke &&
                     canvas.events[i].pattern == kMarkDashes)
            << "no mark drawn again";
    EXPECT_EQ(canvas.saveDepth(), 0);
}

// ---- Labels without fill ---------------------------------------------------------------------

TEST(OverlapMarks, LabelsWithoutFillAreCutOutAlongTheirOutlines)
{
    CGeneratedChart org(5, COrgGenerator::EShape::Flat, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
    const auto &positions = org.generator->Boxes();
    ASSERT_GE(positions.size(), 4u);
    struct SLook
    {
        std::int32_t fill;
        std::int32_t shape;
    };
    // A filled label, one without fill, one without fill in the triangle shape.
    const SLook looks[] = {
        {bkSimple, bsRectangle}, {bkTransparent, bsRectangle}, {bkTransparent, bsTriangle}};
    for (std::size_t i = 0; i < 3; ++i) {
        CDrawing *label = kvxutils::CreateLabel(positions[i + 1], CDrawing::bindBox, owner);
        ASSERT_NE(label, nullptr);
        drawing_labels::SetLabelText(label, QStringLiteral("{\\rtf1 Line %1}").arg(i));
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mShape | CBoxStyle::mBackground);
        box.m_shape = looks[i].shape;
        box.m_background.m_type = looks[i].fill;
        box.m_background.m_color = 0xE0FFE0;
        CDoingScope step(org.project.Get());
        label->SetProp(&box);
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    ASSERT_TRUE(chart.LineLabels().HasConnectorLabels());
    std::vector<CDRect> transparent;
    std::vector<bool> outlined;
    for (CZTLineLabel *label : chart.LineLabels().GetLineLabelList()) {
        CZTBoxStyle style(label->GetXDrawing(), &chart);
        if ((style.m_background.m_type & 0x3F) == bkTransparent) {
            transparent.push_back(label->GetExtRect());
            outlined.push_back(style.m_shape == bsTriangle);
        }
    }
    ASSERT_EQ(transparent.size(), 2u);

    for (bool metafile : {false, true}) {
        SCOPED_TRACE(metafile ? "metafile" : "screen");
        CDeviceRecorder canvas;
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        CViewInfo view;
        view.m_dcMetafile = metafile;
        chart.ExcludeTransparentLabels(&canvas, &view);
        const std::vector<Event> clips = canvas.of(Event::Kind::Clip);
        ASSERT_EQ(clips.size(), 2u) << "the filled label stays in the clip";
        for (std::size_t i = 0; i < clips.size(); ++i) {
            EXPECT_EQ(clips[i].mode, CombineMode::Exclude);
            EXPECT_EQ(clips[i].rectangle, !outlined[i]) << "the triangle along its outline";
            EXPECT_NEAR(clips[i].device.x, transparent[i].left * kDpi, 0.5);
            EXPECT_NEAR(clips[i].device.bottom(), transparent[i].bottom * kDpi, 0.5);
        }
        EXPECT_EQ(view.GetExcludedRects(), metafile ? transparent : std::vector<CDRect>());
    }
    CDeviceRecorder canvas;
    CViewInfo masterPage;
    masterPage.m_masterPageOnly = true;
    chart.ExcludeTransparentLabels(&canvas, &masterPage);
    EXPECT_TRUE(canvas.of(Event::Kind::Clip).empty()) << "no labels on the master page";
}

} // namespace kvx::test::OverlapMarksTest

namespace kvx::test::OverlapMarksTest {

TEST(OverlapMarks, InMetafilesEachMarkIsOneBlendedDeviceLine)
{
    CLinedChart lined(16);
    ASSERT_TRUE(lined.layTwinLines());
    const std::vector<COverlappedRect> &marks = lined.chart.LineOverlaps().GetOverlappedRectList();
    CDeviceRecorder canvas;
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    CViewInfo view;
    view.m_dcMetafile = true;
    view.GetExcludedRects().push_back(CDRect(0, 0, 100, 100)); // left by the labels
    lined.chart.DrawOverlappedRects(&canvas, &view);
    const std::vector<Event> strokes = canvas.of(Event::Kind::Stroke);
    ASSERT_EQ(strokes.size(), marks.size()) << "one line a mark; no cut-out hides it";
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "mark " << i);
        auto half = [&](int shift) {
            return (((marks[i].otherColor >> shift) & 0xFF) +
                    ((marks[i].lineColor >> shift) & 0xFF)) /
                   2;
        };
        const std::uint32_t mixed = half(0) | half(8) << 8 | half(16) << 16;
        EXPECT_EQ(strokes[i].color, Color::fromColorRef(mixed)) << "the two colours mixed";
        const CDRect &r = marks[i].rect;
        const bool horizontal = horizontalMark(r);
        const double along = horizontal ? strokes[i].device.width : strokes[i].device.height;
        EXPECT_NEAR(along, (horizontal ? r.Width() : r.Height()) * kDpi, 1.5);
    }
    EXPECT_TRUE(view.GetExcludedRects().empty()) << "emptied before and after";
    EXPECT_EQ(canvas.saveDepth(), 0);
}

TEST(OverlapMarks, AnAuxLineLabelWithoutFillIsCutOutAndKeptBesideTheMarks)
{
    CLinedChart lined(16);
    ASSERT_TRUE(lined.layTwinLines());
    auto *owner =
        dynamic_cast<XChart *>(static_cast<XDataUnknown *>(lined.org.generator->Charts().front()));
    ASSERT_NE(owner, nullptr);
    CDrawing *label = kvxutils::CreateLabel(lined.lines[0].Get(), CDrawing::bindAuxLine, owner);
    ASSERT_NE(label, nullptr);
    drawing_labels::SetLabelText(label, QStringLiteral("{\\rtf1 Dotted report}"));
    {
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mShape | CBoxStyle::mBackground);
        box.m_shape = bsRectangle;
        box.m_background.m_type = bkTransparent;
        CDoingScope step(lined.org.project.Get());
        label->SetProp(&box);
    }
    lined.chart.Init();
    ASSERT_TRUE(lined.chart.LineLabels().HasAuxLineLabels());
    ASSERT_TRUE(lined.chart.LineOverlaps().HasOverlappedRects());
    CDRect labelRect;
    for (CZTAuxLine *line : lined.chart.Items().GetAuxLineList())
        if (line->GetLineLabel())
            labelRect = line->GetLineLabel()->GetExtRect();
    ASSERT_FALSE(labelRect.IsNull());

    CDeviceRecorder canvas;
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    CViewInfo view;
    view.m_dcMetafile = true;
    lined.chart.ExcludeTransparentLabels(&canvas, &view);
    const std::vector<Event> clips = canvas.of(Event::Kind::Clip);
    ASSERT_EQ(clips.size(), 1u);
    expectDevice(clips[0].device, labelRect, 0.0, "the label's rectangle");
    ASSERT_EQ(view.GetExcludedRects().size(), 1u);
    EXPECT_EQ(view.GetExcludedRects()[0], labelRect);
    // Painting the marks empties the metafile's list (the clip keeps the label out); the
    // marks' rectangles follow.
    lined.chart.DrawOverlappedRects(&canvas, &view);
    lined.chart.ExcludeOverlappedRects(&canvas, &view);
    EXPECT_EQ(view.GetExcludedRects().size(), lined.chart.LineOverlaps().GetOverlappedRectList().size())
        << "the marks' rectangles, ungrown";
}

} // namespace kvx::test::OverlapMarksTest
