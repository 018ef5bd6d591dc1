// The golden scene of turned text (listed in GoldenScenes.cpp): multi-line texts on a device
// context in the three directions, each with the font turned its way, in framed rectangles
// with left, centred and right alignment and a continuous shadow.

#include "goldens/GoldenScenes.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Drawing/TextOutDc.h"
#include "Tessarin/Painting/ChartTextOut.h"
#include "Tessarin/Views/ChartUnits.h"

namespace kvx::test::goldens {

void GoldenTurnedTexts(zt::gfx::Canvas &canvas)
{
    zt::gfx::GdiDc gdi(canvas);
    gdi.selectBrush({true, 0});
    gdi.selectPen({zt::gfx::GdiDc::PsSolid, 0, 0xA0A0A0, {}});
    CTextOutDc dc(gdi, QStringLiteral("Arial"), 15);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssCont;
    shadow.m_color = 0xB0B0B0;
    const CDSize offset(2, 2);
    const QString text = QStringLiteral("Regional Sales North and West\r\nThird line");
    const struct
    {
        int direction;
        unsigned align;
        zt::platform::Rect rect;
        bool shadowed;
    } cells[] = {
        {0, TA_LEFT, {10, 10, 150, 70}, false},
        {1, TA_LEFT, {170, 10, 230, 190}, false},
        {1, TA_CENTER | TA_BASELINE, {240, 10, 320, 190}, true},
        {2, TA_LEFT, {330, 10, 390, 190}, false},
        {2, TA_RIGHT | TA_BOTTOM, {400, 10, 480, 190}, true},
    };
    for (const auto &cell : cells) {
        gdi.rectangle(cell.rect);
        zt::platform::Rect rect = cell.rect;
        const int old = dc.SetEscapement(CTextOutDc::EscapementOfDirection(cell.direction));
        CChartTextOut::DrawMultiText(&dc, text, rect, cell.align, cell.direction, 1,
                                 cell.shadowed ? &shadow : nullptr, &offset, true);
        dc.SetEscapement(old);
    }
}

} // namespace kvx::test::goldens
