// The page under a chart on the screen: the page style's fill (the design's when the chart's
// own style has none, white without either), the page border with its shadow beneath it, and
// the switches that leave either out; styles made through the engine's own edits.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "DeviceRecorder.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ChartBackgroundTest {

using Event = CDeviceRecorder::SEvent;
using zt::gfx::Color;

constexpr double kDpi = 96.0;
constexpr std::uint32_t kBorder = 0x0000C0;
constexpr std::uint32_t kShadow = 0x208020;

/// The indexes of the fills and strokes of `rgb` (any alpha) among the events, in order.
std::vector<size_t> indexesOf(const std::vector<Event> &events, Event::Kind kind,
                              std::uint32_t rgb)
{
    const Color wanted = Color::fromColorRef(rgb);
    std::vector<size_t> out;
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].kind == kind && events[i].color.withAlpha(255) == wanted)
            out.push_back(i);
    return out;
}

class ChartBackground : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
    }

    /// The user's choice of the page style in document mode `mode` (1 the chart's own, 2 the
    /// design's).
    void setPageStyle(int mode, std::int32_t fill, std::uint32_t color, std::int32_t border)
    {
        auto *sub = org.subChart->AsDataUnknown();
        sub_chart_support::CDocumentModeScope scope(sub, mode);
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground | CBoxStyle::mBorderStyle |
                                     CBoxStyle::mBorderColor | CBoxStyle::mShape);
        box.m_shape = bsRectangle;
        box.m_background.m_type = fill;
        box.m_background.m_color = color;
        box.m_borderStyle = border;
        box.m_borderColor = kBorder;
        CDoingScope step(org.project.Get());
        sub->SetProp(&box);
    }
    /// A drop shadow of the chart's own page style.
    void setPageShadow()
    {
        auto *sub = org.subChart->AsDataUnknown();
        sub_chart_support::CDocumentModeScope scope(sub, 1);
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::mStyle | CShadowStyle::mOffsetX |
                                         CShadowStyle::mOffsetY | CShadowStyle::mColor);
        shadow.m_style = ssDrop;
        shadow.m_offsetX = 0.125;
        shadow.m_offsetY = 0.125;
        shadow.m_color = kShadow;
        CDoingScope step(org.project.Get());
        sub->SetProp(&shadow);
    }
    /// The chart made once the styles are chosen, on a page of 8 by 10 inches.
    void refresh()
    {
        chart.Init();
        chart.Geometry().SetSize(CDSize(8, 10));
        chart.Geometry().SetPageMargins(CDRect());
        chart.Geometry().SetViewMargin(CDSize());
    }

    CGeneratedChart org{6, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
};

TEST_F(ChartBackground, TheOwnFillThenTheBorderShadowThenTheBorder)
{
    setPageStyle(1, bkSimple, 0x10E0F0, brSingle);
    setPageShadow();
    refresh();
    CDeviceRecorder canvas(kDpi);
    chart.InitGraphics(canvas, nullptr, nullptr);
    CViewInfo view;
    view.SetRenderLayer(zrlFreeFormBoxes);
    chart.DrawBackground(&canvas, &view);

    const std::vector<size_t> fills = indexesOf(canvas.events, Event::Kind::Fill, 0x10E0F0);
    ASSERT_EQ(fills.size(), 1u) << canvas.text().toStdString();
    const CDRect page = chart.Geometry().GetBackgroundRect(false);
    const zt::gfx::RectF filled = canvas.events[fills[0]].device;
    EXPECT_NEAR(filled.x, page.left * kDpi, 0.01);
    EXPECT_NEAR(filled.right(), page.right * kDpi, 0.01);
    EXPECT_NEAR(filled.bottom(), page.bottom * kDpi, 0.01);
    EXPECT_TRUE(indexesOf(canvas.events, Event::Kind::Fill, 0xFFFFFF).empty())
        << "a page with a fill of its own is not painted white";

    const std::vector<size_t> shadows = indexesOf(canvas.events, Event::Kind::Fill, kShadow);
    const std::vector<size_t> borders = indexesOf(canvas.events, Event::Kind::Stroke, kBorder);
    ASSERT_FALSE(shadows.empty()) << canvas.text().toStdString();
    ASSERT_FALSE(borders.empty()) << canvas.text().toStdString();
    EXPECT_LT(fills.back(), shadows.front()) << "the background lies under the border's shadow";
    EXPECT_LT(shadows.back(), borders.front()) << "the shadow lies under the border";
    // The border runs round the chart grown by the chart's border width.
    const double grow = chart.Geometry().GetBorderWidth();
    double left = 1e9, right = -1e9;
    for (size_t i : borders) {
        left = std::min(left, canvas.events[i].device.x);
        right = std::max(right, canvas.events[i].device.right());
    }
    const double pen = 1.0 / 72 * kDpi;
    EXPECT_NEAR(left, -grow * kDpi, pen);
    EXPECT_NEAR(right, (8 + grow) * kDpi, pen);

    EXPECT_EQ(view.GetRenderLayer(), zrlFreeFormBoxes) << "the layer it found";
    EXPECT_FALSE(view.IsPageBackground()) << "lowered again";
    EXPECT_EQ(canvas.saveDepth(), 0);
}

TEST_F(ChartBackground, WithoutAFillOfItsOwnThePageTakesTheDesignsUnlessMasterPageOnly)
{
    setPageStyle(sub_chart_support::designMode, bkSimple, 0x3366CC, brNone);
    setPageStyle(1, bkTransparent, 0, brNone);
    refresh();
    struct SCase
    {
        bool masterPageOnly;
        std::uint32_t expected;
    };
    for (const SCase &c : {SCase{false, 0x3366CC}, SCase{true, 0xFFFFFF}}) {
        SCOPED_TRACE(c.masterPageOnly ? "master page only" : "whole chart");
        CDeviceRecorder canvas(kDpi);
        CViewInfo view;
        view.m_masterPageOnly = c.masterPageOnly;
        chart.DrawBackground(&canvas, &view);
        EXPECT_EQ(indexesOf(canvas.events, Event::Kind::Fill, c.expected).size(), 1u)
            << canvas.text().toStdString();
        EXPECT_EQ(indexesOf(canvas.events, Event::Kind::Fill, 0x3366CC ^ 0xFFFFFF ^ c.expected)
                      .size(),
                  0u);
        EXPECT_TRUE(canvas.of(Event::Kind::Stroke).empty()) << "no border line, no border";
        EXPECT_FALSE(sub_chart_support::InDesignMode(org.subChart->AsDataUnknown()))
            << "the project's mode was put back";
    }
}

TEST_F(ChartBackground, TheSwitchesLeaveOutTheBackgroundOrTheBorder)
{
    setPageStyle(1, bkSimple, 0x10E0F0, brSingle);
    refresh();
    struct SCase
    {
        bool background, border;
    };
    for (const SCase &c : {SCase{true, true}, SCase{false, true}, SCase{true, false},
                           SCase{false, false}}) {
        SCOPED_TRACE(testing::Message() << "background " << c.background << " border " << c.border);
        chart.Attributes().m_backgroundRender = c.background;
        chart.Attributes().m_borderRender = c.border;
        CDeviceRecorder canvas(kDpi);
        CViewInfo view;
        chart.DrawBackground(&canvas, &view);
        EXPECT_EQ(indexesOf(canvas.events, Event::Kind::Fill, 0x10E0F0).size(),
                  c.background ? 1u : 0u);
        EXPECT_EQ(indexesOf(canvas.events, Event::Kind::Stroke, kBorder).empty(), !c.border);
        EXPECT_EQ(indexesOf(canvas.events, Event::Kind::Fill, 0x404040).size(), 1u)
            << "the page shadow stays";
    }
}

} // namespace kvx::test::ChartBackgroundTest
