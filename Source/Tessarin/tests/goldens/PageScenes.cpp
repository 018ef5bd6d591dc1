// The golden scene of a printed chart page: the page style's background and border, the
// header and footer texts, master-page objects bound to the page's corners and centre, and the
// chart placed on the page with two aux lines on one route, whose overlaps show as dashed
// two-colour marks. Everything is made through the engine's own edits; the page is drawn as
// the printing view draws it (the page frame, then the chart).

#include "BookPagesFixture.h"
#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"
#include "goldens/GoldenScenes.h"

#include <vector>

namespace kvx::test::goldens {

namespace {

class CPageScenePubData : public CBookPubData
{
public:
    bool IsBookLayoutOption() override { return true; }
};

XPtr<CDrawing> pageSceneMasterBox(CGeneratedChart &org, const CDRect &rect, int horizontal,
                                  int vertical, std::uint32_t fill)
{
    auto *page = dynamic_cast<CChart *>(org.generator->Charts().front());
    XPtr<CDrawing> made;
    CChart::NewDrawing request;
    request.out = &made;
    request.binding = org.subChart.Get();
    if (!page || page->AddDrawing(request) < 0 || !made)
        return {};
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
    XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
    box.m_shape = bsRectangle;
    box.m_background.m_type = bkSimple;
    box.m_background.m_color = fill;
    box.m_background.m_flags = 64;
    box.m_borderStyle = brSingle;
    box.m_borderColor = 0x404040;
    box.m_borderPattern = lsSolid;
    made->SetProp(&box);
    return made;
}

bool pageSceneAuxLine(CGeneratedChart &org, CPosition *from, CPosition *to, std::uint32_t color)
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
    XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                                       CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition |
                                       CAuxLineStyle::mLineMode);
    style.m_firstEnd = 0x13;
    style.m_secondEnd = 0x11;
    style.m_lineMode = 1;
    style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(from->Record()));
    style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(to->Record()));
    ends->SetProp(&style);
    XPropAuto<CLineStyleProp> look(CLineStyle::AllMembers);
    made->AsDataUnknown()->GetProp(&look, true);
    if (!(look.m_members & CLineStyle::mPattern))
        look.m_pattern = lsSolid;
    look.m_members = CLineStyle::AllMembers;
    look.m_color = color;
    look.m_width = 3.0 / 72;
    made->AsDataUnknown()->SetProp(&look);
    return true;
}

} // namespace

void goldenPrintedChartPage(zt::gfx::Canvas &canvas)
{
    CGeneratedChart org(16, COrgGenerator::EShape::Organisation, true, 21);
    if (!org.built)
        return;
    const auto &boxes = org.generator->Boxes();
    {
        CDoingScope step(org.project.Get());
        for (CPosition *position : boxes) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
            layout.m_boxSize = CDSize(0.8, 0.4);
            position->SetProp(&layout);
            XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
            look.m_shape = bsRectangle;
            look.m_background.SetType(bkSimple);
            look.m_background.m_color = 0xFFFFFF;
            look.m_borderStyle = brSingle;
            look.m_borderColor = 0x404040;
            position->SetProp(&look);
        }
    }
    // The page style: a pale fill and a blue border in the design, none of the chart's own.
    {
        auto *sub = org.subChart->AsDataUnknown();
        sub_chart_support::CDocumentModeScope scope(sub, sub_chart_support::designMode);
        XPropAuto<CBoxStyleProp> page(CBoxStyle::mBackground | CBoxStyle::mBorderStyle |
                                      CBoxStyle::mBorderColor);
        page.m_background.m_type = bkSimple;
        page.m_background.m_color = 0xF4EDE4;
        page.m_borderStyle = brSingle;
        page.m_borderColor = 0xA05010;
        CDoingScope step(org.project.Get());
        sub->SetProp(&page);
    }
    std::vector<XPtr<CDrawing>> held;
    held.push_back(pageSceneMasterBox(org, CDRect(0, 0, 1.6, 0.5), dbLeft, dbTop, 0xFFE0C0));
    held.push_back(pageSceneMasterBox(org, CDRect(-1.5, -0.6, 0, 0), dbRight, dbBottom, 0xC0E0FF));
    held.push_back(pageSceneMasterBox(org, CDRect(-0.8, 0, 0.8, 0.35), dbCenter, dbTop, 0xD0FFD0));
    if (boxes.size() >= 15) {
        pageSceneAuxLine(org, boxes[2], boxes[14], 0x0000D0);
        pageSceneAuxLine(org, boxes[2], boxes[14], 0x00A000);
    }

    CPageScenePubData data;
    data.headerFooter[1] = QStringLiteral("Northwind Holdings");
    data.headerFooter[3] = QStringLiteral("Page <page> of <pages>");
    data.headerFooter[5] = QStringLiteral("Confidential");
    CTessarinAttr attributes;
    attributes.m_removeMPO = true; // the page draws them
    CTessarin chart(org.subChart.Get(), &attributes, CDataInterfaceHolder(&data));
    chart.Init();
    CDRect publish = chart.GetPublishRect();
    chart.MPOLayout(&publish);

    CBookView book;
    book.pageNumber = 0;
    book.pageCount = 1;
    CViewInfo view;
    view.m_printing = true;
    view.SetBookView(&book);
    chart.DrawPage(&canvas, &view);
    view.m_enableBackground = false; // the page has drawn it
    chart.InitGraphics(canvas, nullptr, &view);
    chart.Render(&canvas, &view);
}

} // namespace kvx::test::goldens
