// The golden scene of a page's free objects, all made through the engine's own edits on the
// chart of a small generated organisation: rich-text boxes in each of the nine alignments
// (framed and filled), a box too small for its text that grows to it, one without text (its
// frame only), and free lines in the nine directions, each with its label and an arrow head
// at its end; laid out by the chart and drawn by its free-object pass.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/LabelCreation.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Chart/ChartFreeObjectLayout.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/ViewInfo.h"
#include "goldens/GoldenScenes.h"

#include <vector>

namespace kvx::test::goldens {

namespace {

/// A new drawing of `type` on the page at `rect`, as the user's drawing tool makes it.
CDrawing *freeSceneDrawing(CGeneratedChart &org, CChart &page, std::int16_t type,
                           const CDRect &rect)
{
    XPtr<CDrawing> made;
    CChart::NewDrawing request;
    request.out = &made;
    request.binding = org.subChart.Get();
    if (page.AddDrawing(request) < 0 || !made)
        return nullptr;
    CDoingScope step(org.project.Get());
    made->SetFieldValue(CDrawing::tagType, &type, 0);
    made->SetRect(rect);
    return made.Get(); // the chart holds it
}

void freeSceneFrame(CGeneratedChart &org, CDrawing *on, std::uint32_t fill, std::int32_t shape)
{
    XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
    box.m_shape = shape;
    box.m_background.m_type = bkSimple;
    box.m_background.m_color = fill;
    box.m_background.m_flags = 64;
    box.m_borderStyle = brSingle;
    box.m_borderColor = 0x802000;
    box.m_borderPattern = lsSolid;
    CDoingScope step(org.project.Get());
    on->SetProp(&box);
}

void freeSceneText(CGeneratedChart &org, CDrawing *on, const QString &rtfBody,
                   std::uint8_t alignment)
{
    CDoingScope step(org.project.Get());
    XPropAuto<CTextStyleProp> text(CTextStyle::mAlignment);
    text.m_alignment = alignment;
    on->SetProp(&text);
    XVariant value;
    // The paragraph takes the horizontal alignment too, as the text editor writes it.
    const QString paragraph = (alignment & 0x6) == CTextStyle::alignCenter ? QStringLiteral("\\qc ")
                              : (alignment & 0x6) == CTextStyle::alignRight
                                  ? QStringLiteral("\\qr ")
                                  : QStringLiteral("\\ql ");
    value.SetText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 ") + paragraph +
                  rtfBody + u'}');
    on->SetValue(value);
}

} // namespace

void GoldenFreeObjects(zt::gfx::Canvas &canvas)
{
    CGeneratedChart org(3);
    auto *page = org.built ? dynamic_cast<CChart *>(org.generator->Charts().front()) : nullptr;
    auto *owner = page ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(page)) : nullptr;
    if (!page || !owner)
        return;
    static const struct
    {
        const char *name;
        std::uint8_t alignment;
    } cells[] = {
        {"Top left", CTextStyle::alignTop},
        {"Top centre", CTextStyle::alignTop | CTextStyle::alignCenter},
        {"Top right", CTextStyle::alignTop | CTextStyle::alignRight},
        {"Middle left", CTextStyle::alignMiddle},
        {"Middle centre", CTextStyle::alignMiddle | CTextStyle::alignCenter},
        {"Middle right", CTextStyle::alignMiddle | CTextStyle::alignRight},
        {"Bottom left", CTextStyle::alignBottom},
        {"Bottom centre", CTextStyle::alignBottom | CTextStyle::alignCenter},
        {"Bottom right", CTextStyle::alignBottom | CTextStyle::alignRight},
    };
    for (int i = 0; i < 9; ++i) {
        const double x = 0.15 + (i % 3) * 1.3, y = 0.15 + (i / 3) * 0.7;
        CDrawing *box =
            freeSceneDrawing(org, *page, CDrawing::typeLabel, CDRect(x, y, x + 1.15, y + 0.55));
        if (!box)
            return;
        freeSceneFrame(org, box, 0xE0F8FF, i == 4 ? bsRoundRect : bsRectangle);
        freeSceneText(org, box,
                      QStringLiteral("\\b ") + QString::fromLatin1(cells[i].name) +
                          QStringLiteral("\\b0"),
                      cells[i].alignment);
    }
    // Too small for its two runs: it grows to them. Without text: its frame alone.
    CDrawing *grown =
        freeSceneDrawing(org, *page, CDrawing::typeLabel, CDRect(0.15, 2.3, 0.6, 2.4));
    CDrawing *empty =
        freeSceneDrawing(org, *page, CDrawing::typeLabel, CDRect(2.75, 2.3, 3.9, 2.7));
    if (!grown || !empty)
        return;
    freeSceneFrame(org, grown, 0xD0FFD0, bsRectangle);
    freeSceneText(org, grown, QStringLiteral("Grown to \\i its text\\i0"), CTextStyle::alignTop);
    freeSceneFrame(org, empty, 0xFFFFFF, bsRectangle);

    // The nine directions, each line in a cell of 0.9 by 0.55 inch with an arrow at its end.
    for (int direction = 0; direction < 9; ++direction) {
        const double x = 4.2 + (direction % 3) * 1.2, y = 0.2 + (direction / 3) * 0.85;
        CDrawing *line =
            freeSceneDrawing(org, *page, CDrawing::typeLine, CDRect(x, y, x + 0.9, y + 0.55));
        if (!line)
            return;
        {
            CDoingScope step(org.project.Get());
            XPropAuto<CLineStyleProp> style(CLineStyle::mDirection | CLineStyle::mWidth |
                                            CLineStyle::mColor | CLineStyle::mEndArrow);
            style.m_direction = direction;
            style.m_width = 1.5 / 72;
            style.m_color = 0x404040;
            style.m_endArrow.m_kind = CArrowSpec::akArrow;
            line->SetProp(&style);
        }
        CDrawing *label = kvxutils::CreateLabel(line, CDrawing::bindDrawing, owner);
        if (!label)
            continue;
        drawing_labels::SetLabelText(label, QStringLiteral("{\\rtf1 d%1}").arg(direction));
        freeSceneFrame(org, label, 0xFFF0E0, bsRectangle);
    }

    CTessarin chart(org.subChart.Get());
    chart.Init(); // the free objects made from the drawings
    chart.Geometry().SetSize(CDSize(7.8, 3.0));
    chart.LayoutSteps().FreeObjectLayout().LayoutNonAnchoredObjects(false);
    chart.InitGraphics(canvas, nullptr, nullptr);
    CViewInfo view;
    chart.DrawFreeObjects(&canvas, &view);
}

} // namespace kvx::test::goldens
