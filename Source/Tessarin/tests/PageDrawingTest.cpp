// The printed page round a chart: its background and border by target, the common page
// background of a publication, the header and footer texts, and the master-page objects
// placed by their bindings at one common scale; all on charts of generated organisations whose
// styles and drawings are made through the engine's own edits.

#include "BookPagesFixture.h"
#include "ChartTestSupport.h"
#include "ChartTitleSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "DeviceRecorder.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvx::test::PageDrawingTest {

using ChartTitleSupport::setTitle;
using Event = CDeviceRecorder::SEvent;
using zt::gfx::Color;
using zt::gfx::RectF;

constexpr double kDpi = 96.0;

/// A publication that lays its charts out as book pages.
class CPagePubData : public CBookPubData
{
public:
    bool sameBackground = false;
    bool IsBookLayoutOption() override { return true; }
    bool GetUseSameBackground() override { return sameBackground; }
};

void expectDeviceRect(const RectF &got, const CDRect &inches, const char *why)
{
    const double tolerance = 0.01;
    EXPECT_NEAR(got.x, inches.left * kDpi, tolerance) << why;
    EXPECT_NEAR(got.y, inches.top * kDpi, tolerance) << why;
    EXPECT_NEAR(got.right(), inches.right * kDpi, tolerance) << why;
    EXPECT_NEAR(got.bottom(), inches.bottom * kDpi, tolerance) << why;
}

std::vector<Event> withColor(const std::vector<Event> &events, Color color)
{
    std::vector<Event> out;
    for (const Event &e : events)
        if (e.color == color)
            out.push_back(e);
    return out;
}

class PageDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        page = dynamic_cast<CChart *>(org.generator->Charts().front());
        ASSERT_NE(page, nullptr);
    }

    /// The user's choice of the page style, in document mode `mode` (1 the chart's own, 2
    /// the design's).
    void setPageStyle(int mode, std::int32_t fill, std::uint32_t color, std::int32_t border)
    {
        auto *sub = org.subChart->AsDataUnknown();
        sub_chart_support::CDocumentModeScope scope(sub, mode);
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground | CBoxStyle::mBorderStyle |
                                     CBoxStyle::mBorderColor);
        box.m_background.m_type = fill;
        box.m_background.m_color = color;
        box.m_borderStyle = border;
        box.m_borderColor = kBorder;
        CDoingScope step(org.project.Get());
        sub->SetProp(&box);
    }

    /// A box drawing on the chart's master page, filled with `color`, without border.
    CDrawing *masterPageBox(const CDRect &rect, int horizontal, int vertical, std::uint32_t color)
    {
        return masterPageBox(org, held, rect, horizontal, vertical, color);
    }
    static CDrawing *masterPageBox(CGeneratedChart &org, std::vector<XPtr<CDrawing>> &held,
                                   const CDRect &rect, int horizontal, int vertical,
                                   std::uint32_t color)
    {
        auto *page = dynamic_cast<CChart *>(org.generator->Charts().front());
        if (!page)
            return nullptr;
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = org.subChart.Get();
        EXPECT_GE(page->AddDrawing(request), 0);
        if (!made)
            return nullptr;
        CDoingScope step(org.project.Get());
        const std::int16_t type = CDrawing::typeBox;
        made->SetFieldValue(CDrawing::tagType, &type, 0);
        made->SetRect(rect);
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2 |
                                           CDrawingStyle::mAnchor);
        style.m_options1 = horizontal;
        style.m_options2 = vertical;
        style.m_anchorMode = CDrawing::bindPage;
        made->SetProp(&style);
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground | CBoxStyle::mBorderStyle |
                                     CBoxStyle::mShape);
        box.m_shape = bsRectangle;
        box.m_background.m_type = bkSimple;
        box.m_background.m_color = color;
        box.m_background.m_flags = 64;
        box.m_borderStyle = brNone;
        made->SetProp(&box);
        held.push_back(made);
        return made.Get();
    }

    static constexpr std::uint32_t kBorder = 0x0000C0;
    CGeneratedChart org{6, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
    CChart *page = nullptr;
    std::vector<XPtr<CDrawing>> held;
};

TEST_F(PageDrawing, TheBackgroundCoversThePublishRectOrThePaperAndOnlyPrintGetsTheBorder)
{
    // The chart's own page style has no fill: the page shows the design's.
    setPageStyle(sub_chart_support::designMode, bkSimple, 0x3366CC, brSingle);
    setPageStyle(1, bkTransparent, 0, brSingle);
    const Color fill = Color::fromColorRef(0x3366CC);
    const Color border = Color::fromColorRef(kBorder);
    for (EIPTarget target : {iptPrinter, iptPdf}) {
        SCOPED_TRACE(target == iptPdf ? "PDF" : "print");
        CPagePubData data;
        data.target = target;
        const CDRect publish(0.5, 0.75, 7.5, 10.0);
        CTessarin chart(org.subChart.Get(), nullptr, CDataInterfaceHolder(&data), &publish);
        chart.Init();
        EXPECT_FALSE(chart.IsChartBkgr()) << "the chart's own style has no fill";
        CDeviceRecorder canvas;
        CViewInfo view;
        view.m_printing = true;
        chart.DrawPage(&canvas, &view);

        const std::vector<Event> fills = withColor(canvas.of(Event::Kind::Fill), fill);
        ASSERT_EQ(fills.size(), 1u);
        const CDSize paper = chart.GetZTPrintInfo(false)->m_paperSize;
        expectDeviceRect(fills[0].device,
                         target == iptPdf ? CDRect(0, 0, paper.cx, paper.cy) : publish,
                         "the background's area");
        const std::vector<Event> frame = withColor(canvas.of(Event::Kind::Stroke), border);
        if (target == iptPdf) {
            EXPECT_TRUE(frame.empty());
        } else {
            ASSERT_FALSE(frame.empty());
            // The border keeps inside the publish rectangle.
            for (const Event &e : frame) {
                EXPECT_GE(e.device.x, publish.left * kDpi - 1e-6);
                EXPECT_LE(e.device.right(), publish.right * kDpi + 1e-6);
            }
        }
        EXPECT_EQ(canvas.saveDepth(), 0);
    }
}

TEST_F(PageDrawing, AChartWithAFillOfItsOwnShowsIt)
{
    setPageStyle(sub_chart_support::designMode, bkSimple, 0x3366CC, brNone);
    setPageStyle(1, bkSimple, 0x10E0F0, brNone);
    CPagePubData data;
    CTessarin chart(org.subChart.Get(), nullptr, CDataInterfaceHolder(&data));
    chart.Init();
    EXPECT_TRUE(chart.IsChartBkgr());
    CDeviceRecorder canvas;
    chart.DrawPage(&canvas, nullptr);
    EXPECT_EQ(withColor(canvas.of(Event::Kind::Fill), Color::fromColorRef(0x10E0F0)).size(), 1u);
    EXPECT_TRUE(withColor(canvas.of(Event::Kind::Fill), Color::fromColorRef(0x3366CC)).empty());
}

TEST_F(PageDrawing, ACommonBackgroundComesFromThePublication)
{
    setPageStyle(1, bkSimple, 0x3366CC, brSingle);
    CPagePubData data;
    data.sameBackground = true;
    data.background.m_type = bkSimple;
    data.background.m_color = 0x00AA00;
    const CDRect publish(1, 1, 6, 8);
    CTessarin chart(org.subChart.Get(), nullptr, CDataInterfaceHolder(&data), &publish);
    chart.Init();
    CDeviceRecorder canvas;
    chart.DrawPage(&canvas, nullptr);
    const std::vector<Event> common =
        withColor(canvas.of(Event::Kind::Fill), Color::fromColorRef(0x00AA00));
    ASSERT_EQ(common.size(), 1u);
    expectDeviceRect(common[0].device, publish, "the common background");
    EXPECT_TRUE(withColor(canvas.of(Event::Kind::Fill), Color::fromColorRef(0x3366CC)).empty());
    EXPECT_TRUE(withColor(canvas.of(Event::Kind::Stroke), Color::fromColorRef(kBorder)).empty());
}

TEST_F(PageDrawing, HeadersAndFootersAreDrawnAndNothingOutsideBookPages)
{
    CPagePubData data;
    data.headerFooter[1] = QStringLiteral("Left header <page>");
    data.headerFooter[6] = QStringLiteral("Right footer");
    {
        CTessarin chart(org.subChart.Get(), nullptr, CDataInterfaceHolder(&data));
        chart.Init();
        CDeviceRecorder canvas;
        CBookView book;
        book.pageNumber = 2;
        CViewInfo view;
        view.m_printing = true;
        view.SetBookView(&book);
        chart.DrawPage(&canvas, &view);
        const std::vector<SDrawn> texts = drawnTexts(canvas);
        EXPECT_NE(findDrawn(texts, QStringLiteral("Left header 3")), nullptr);
        EXPECT_NE(findDrawn(texts, QStringLiteral("Right footer")), nullptr);
    }
    for (EIPTarget target : {iptHtml, iptViewerDocument}) {
        data.target = target;
        CTessarin chart(org.subChart.Get(), nullptr, CDataInterfaceHolder(&data));
        chart.Init();
        CDeviceRecorder canvas;
        chart.DrawPage(&canvas, nullptr);
        EXPECT_TRUE(canvas.events.empty()) << "not a book page: " << target;
    }
    CTessarin alone(org.subChart.Get());
    alone.Init();
    CDeviceRecorder canvas;
    alone.DrawPage(&canvas, nullptr);
    EXPECT_TRUE(canvas.events.empty()) << "no publication";
}

// ---- Master-page objects ---------------------------------------------------------------------

/// The page area DrawMPO fits the objects into, and the shift it adds, as the chart answers
/// its margins.
struct SPageArea
{
    double w = 0, h = 0;
    CDPoint shift;
};

SPageArea pageArea(CTessarin &chart, const CDRect &pageRect)
{
    const CZTPrintInfo *info = chart.GetZTPrintInfo(false);
    const CDRect pm = chart.Geometry().GetPageMargins();
    const CDSize vm = chart.Geometry().GetViewMargin(false);
    SPageArea out;
    out.w = pageRect.Width() - (pm.left - info->m_margins.left - vm.cx) -
            (pm.right - info->m_margins.right - vm.cx);
    out.h = pageRect.Height() - (pm.top - info->m_margins.top - vm.cy) -
            (pm.bottom - info->m_margins.bottom - vm.cy);
    out.shift = CDPoint(pm.left - info->m_minMargins.left, pm.top - info->m_minMargins.top);
    return out;
}

TEST_F(PageDrawing, MasterPageObjectsSitAtTheirBindingPoints)
{
    struct SRow
    {
        const char *why;
        int horizontal, vertical;
        CDRect rect;
        /// The expected anchor from the page area's width, height and title band.
        CDPoint (*anchor)(double w, double h, double band);
    };
    const SRow rows[] = {
        {"left and top", dbLeft, dbTop, CDRect(0.5, 0.25, 1.5, 0.75),
         [](double, double, double) { return CDPoint(0, 0); }},
        {"left and top reaching out", dbLeft, dbTop, CDRect(-0.5, -0.25, 0.5, 0.25),
         [](double, double, double) { return CDPoint(0.5, 0.25); }},
        {"centre and middle", dbCenter, dbMiddle, CDRect(-0.5, -0.25, 0.5, 0.25),
         [](double w, double h, double) { return CDPoint(w / 2, h / 2); }},
        {"right and bottom", dbRight, dbBottom, CDRect(-1, -0.5, 0, 0),
         [](double w, double h, double) { return CDPoint(w, h); }},
        {"right and bottom reaching out", dbRight, dbBottom, CDRect(-1, -0.5, 0.25, 0.125),
         [](double w, double h, double) { return CDPoint(w - 0.25, h - 0.125); }},
        {"below the titles", dbLeft, dbBelowTitles, CDRect(0, 0, 1, 0.5),
         [](double, double, double band) { return CDPoint(0, band); }},
        {"below the titles reaching further down", dbLeft, dbBelowTitles,
         CDRect(0.5, -2, 1.5, -1.5), [](double, double, double) { return CDPoint(0, 2); }},
    };
    const CDRect pageRect(0.5, 0.5, 8.0, 10.5);
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.why);
        // A chart of its own for each row: its one master-page object.
        CGeneratedChart own(6, COrgGenerator::EShape::Organisation, false,
                            COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
        ASSERT_TRUE(own.built);
        setTitle(own.project.Get(), own.subChart.Get(),
                 QStringLiteral("Organisation of the Northwind company"));
        std::vector<XPtr<CDrawing>> drawings;
        const std::uint32_t color = 0x203040;
        ASSERT_NE(masterPageBox(own, drawings, row.rect, row.horizontal, row.vertical, color),
                  nullptr);
        CTessarin chart(own.subChart.Get());
        chart.Init();
        if (row.vertical == dbBelowTitles) {
            // The layout keeps such an object where it is on the page but binds it to the
            // top; the user binds it below the titles again.
            CZTFreeObj *laidOut = chart.PageState().GetFreeMPObjList().GetHead();
            ASSERT_NE(laidOut, nullptr);
            ASSERT_EQ(laidOut->GetVertBinding(), dbTop);
            CDoingScope step(own.project.Get());
            laidOut->GetXDrawing()->SetRect(row.rect);
            XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mOptions2);
            style.m_options2 = dbBelowTitles;
            laidOut->GetXDrawing()->SetProp(&style);
        }
        CDRect layout = pageRect;
        chart.MPOLayout(&layout);
        ASSERT_EQ(chart.PageState().GetFreeMPObjList().GetCount(), 1);
        CZTFreeObj *object = chart.PageState().GetFreeMPObjList().GetHead();
        ASSERT_EQ(object->GetDrawRect(), row.rect) << "laid out at its anchor";
        const double band =
            chart.Items().GetHeaderHeight(true) + chart.Items().GetTitleHeight(true);
        const SPageArea area = pageArea(chart, pageRect);
        ASSERT_GT(area.w, 1.5);
        ASSERT_GT(area.h, 1.5);

        CDeviceRecorder canvas;
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        CViewInfo view;
        view.m_printing = true;
        chart.DrawMPO(&canvas, &view, pageRect);
        const std::vector<Event> fills =
            withColor(canvas.of(Event::Kind::Fill), Color::fromColorRef(color));
        ASSERT_EQ(fills.size(), 1u);
        CDPoint at = row.anchor(area.w, area.h, band);
        at.x += area.shift.x;
        at.y += area.shift.y;
        CDRect expected = row.rect;
        expected.OffsetRect(at);
        expectDeviceRect(fills[0].device, expected, row.why);
        EXPECT_FALSE(view.m_embeddedDrawing) << "lowered again";
        EXPECT_EQ(canvas.saveDepth(), 0);
        EXPECT_EQ(canvas.pageScale(), 1.0);
    }
}

TEST_F(PageDrawing, OneObjectTooLargeForItsAreaScalesThemAll)
{
    const CDRect pageRect(0.5, 0.5, 8.0, 10.5);
    // First measure the page area of this chart.
    CTessarin probe(org.subChart.Get());
    probe.Init();
    const SPageArea area = pageArea(probe, pageRect);
    ASSERT_GT(area.w, 1.0);
    // Bound to the right and reaching 1.5 page widths to the left: s = 2/3.
    const CDRect wide(-1.5 * area.w, 0.5, 0, 1.0);
    const CDRect small(0.25, 0.25, 1.25, 0.75);
    masterPageBox(wide, dbRight, dbTop, 0x111111);
    masterPageBox(small, dbLeft, dbTop, 0x222222);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CDRect layout = pageRect;
    chart.MPOLayout(&layout);
    ASSERT_EQ(chart.PageState().GetFreeMPObjList().GetCount(), 2);
    CDeviceRecorder canvas;
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    CViewInfo view;
    chart.DrawMPO(&canvas, &view, pageRect);
    const double s = 2.0 / 3.0;
    // The objects widen the chart's margins; the page area stays.
    const SPageArea laid = pageArea(chart, pageRect);
    ASSERT_NEAR(laid.w, area.w, 1e-9);
    const std::vector<Event> fills = canvas.of(Event::Kind::Fill);
    const std::vector<Event> first = withColor(fills, Color::fromColorRef(0x111111));
    const std::vector<Event> second = withColor(fills, Color::fromColorRef(0x222222));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Each at its anchor, its size times s.
    const CDRect firstAt(laid.shift.x + area.w + s * wide.left, laid.shift.y + s * wide.top,
                         laid.shift.x + area.w, laid.shift.y + s * wide.bottom);
    expectDeviceRect(first[0].device, firstAt, "the wide object fills the page's width");
    const CDRect secondAt(laid.shift.x + s * small.left, laid.shift.y + s * small.top,
                          laid.shift.x + s * small.right, laid.shift.y + s * small.bottom);
    expectDeviceRect(second[0].device, secondAt, "the small one shrinks with it");
}

TEST_F(PageDrawing, APageWithoutRoomDrawsNoMasterPageObjects)
{
    masterPageBox(CDRect(-1, 0, 0, 1), dbRight, dbTop, 0x333333);
    masterPageBox(CDRect(0, -1, 1, 0), dbLeft, dbBottom, 0x444444);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    for (const CDRect &pageRect : {CDRect(1, 1, 1, 9), CDRect(1, 1, 7, 1), CDRect(0, 0, -2, 5)}) {
        CDRect layout = pageRect;
        chart.MPOLayout(&layout);
        CDeviceRecorder canvas;
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        CViewInfo view;
        chart.DrawMPO(&canvas, &view, pageRect);
        EXPECT_TRUE(canvas.of(Event::Kind::Fill).empty());
        EXPECT_EQ(canvas.droppedCount(), 0) << "nothing divided by a scale of 0";
    }
}

TEST_F(PageDrawing, APageOfAChartWithoutItsMasterPageObjectsDrawsThemItself)
{
    masterPageBox(CDRect(0.25, 0.25, 1.25, 0.75), dbLeft, dbTop, 0x555555);
    CPagePubData data;
    const CDRect publish(0.5, 0.5, 8.0, 10.5);
    for (bool removed : {false, true}) {
        CTessarinAttr attributes;
        attributes.m_removeMPO = removed;
        CTessarin chart(org.subChart.Get(), &attributes, CDataInterfaceHolder(&data), &publish);
        chart.Init();
        CDRect layout = publish;
        chart.MPOLayout(&layout);
        CDeviceRecorder canvas;
        chart.DrawPage(&canvas, nullptr);
        EXPECT_EQ(withColor(canvas.of(Event::Kind::Fill), Color::fromColorRef(0x555555)).size(),
                  removed ? 1u : 0u)
            << (removed ? "the page draws them" : "the chart draws them itself");
    }
}

TEST_F(PageDrawing, AGradientAlignedToTheChartSpansTheObjectOnItsPage)
{
    CDrawing *drawing = masterPageBox(CDRect(0.5, 0.5, 2.5, 1.0), dbLeft, dbTop, 0x000000);
    ASSERT_NE(drawing, nullptr);
    {
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground);
        box.m_background.m_type = bkGradient;
        box.m_background.m_gradientStyle = 256; // across, left to right
        box.m_background.m_color = 0x102030;
        box.m_background.m_secondColor = 0x405060;
        box.m_background.m_flags = 0; // aligned to the chart
        CDoingScope step(org.project.Get());
        drawing->SetProp(&box);
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CDRect layout(0.5, 0.5, 8.0, 10.5);
    chart.MPOLayout(&layout);
    ASSERT_EQ(chart.PageState().GetFreeMPObjList().GetCount(), 1);
    CZTFreeObj *object = chart.PageState().GetFreeMPObjList().GetHead();
    const CDRect own = object->GetDrawRect();
    const Color start = Color::fromColorRef(0x102030);
    {
        CDeviceRecorder canvas;
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        CViewInfo view;
        chart.DrawMPO(&canvas, &view, layout);
        const std::vector<Event> fills = withColor(canvas.of(Event::Kind::Fill), start);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_NEAR(fills[0].brushFrom.x, own.left, 1e-6) << "the object's own width";
        EXPECT_NEAR(fills[0].brushTo.x, own.right, 1e-6);
    }
    // Drawn by the chart itself, the gradient runs across the whole chart.
    chart.Init();
    CDeviceRecorder canvas;
    CViewInfo view;
    chart.InitGraphics(canvas, nullptr, &view);
    chart.DrawFreeObjects(&canvas, &view);
    const std::vector<Event> fills = withColor(canvas.of(Event::Kind::Fill), start);
    ASSERT_FALSE(fills.empty());
    const CDRect background = chart.Geometry().GetBackgroundRect(false);
    EXPECT_NEAR(fills[0].brushFrom.x, background.left, 1e-6);
    EXPECT_NEAR(fills[0].brushTo.x, background.right, 1e-6);
}

} // namespace kvx::test::PageDrawingTest
