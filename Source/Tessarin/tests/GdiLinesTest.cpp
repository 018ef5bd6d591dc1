// Lines, frames and text drawn on a device context: whole device pixels, the GDI pen from the
// canvas pen, clamping into a clip, points turned into inches, and printer text scaled from
// the screen's resolution.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Drawing/GdiLines.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Views/ChartUnits.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

namespace kvx::test::GdiLinesTest {

using namespace zt::gfx;

QStringList drawsOf(const RecordingCanvas &canvas)
{
    QStringList out;
    for (const QString &line : canvas.log())
        if (line.startsWith(QLatin1String("draw")) || line.startsWith(QLatin1String("note")))
            out << line;
    return out;
}

TEST(GdiLines, PageLinesInWholePixelsWithTheCanvasPen)
{
    RecordingCanvas canvas(96, 96);
    canvas.setPageUnit(PageUnit::Inch);
    canvas.setWorldTransform(Matrix::translation(0.5, 0.25));
    Pen pen;
    pen.color = Color::fromArgb(255, 255, 0, 0);
    pen.width = 0.02;
    pen.dash = DashStyle::Dash;
    CGdiLines::DrawGDILine(&canvas, pen, CDPoint(0, 0), CDPoint(1, 0), nullptr);
    const zt::platform::Rect clip{0, 0, 100, 100};
    CGdiLines::DrawGDILine(&canvas, pen, CDPoint(0, 0), CDPoint(2, 2), &clip);
    pen.dash = DashStyle::DashDot; // drawn solid
    CGdiLines::DrawGDIRectangle(&canvas, pen, CDRect(0, 0, 2, 1), &clip);
    EXPECT_EQ(drawsOf(canvas),
              QStringList({"note gdi MoveTo (48,24)", "note gdi LineTo (144,24)",
                           "drawLine pen(#ffff0000 w=2 dash=1) (48,24)-(144,24)",
                           "note gdi MoveTo (48,24)", "note gdi LineTo (100,100)",
                           "drawLine pen(#ffff0000 w=2 dash=1) (48,24)-(100,100)",
                           "note gdi Rectangle (48,24)-(100,100)",
                           "drawRectangle pen(#ffff0000 w=2) rect[48,24 52x76]"}))
        << canvas.text().toStdString();
    EXPECT_EQ(canvas.pageUnit(), PageUnit::Inch);
    EXPECT_EQ(canvas.saveDepth(), 0);

    RecordingCanvas frames;
    GdiDc dc(frames);
    CGdiLines::DrawRect(&dc, {1, 2, 30, 40}, 0x00FF00);
    CGdiLines::DrawDebugRect(&dc, {1, 2, 30, 40}, 0x00FF00);
    EXPECT_EQ(drawsOf(frames), QStringList({"note gdi Rectangle (1,2)-(30,40)",
                                            "drawRectangle pen(#ff00ff00 w=0 join=2) rect[1,2 29x38]"}))
        << frames.text().toStdString();
}

TEST(GdiLines, StyledLineOnADeviceContextInPixels)
{
    RecordingCanvas canvas(96, 96);
    GdiDc dc(canvas);
    CLineStyle style(CLineStyle::AllMembers);
    style.m_pattern = lsSolid;
    style.m_width = 1.0 / 96;
    CDPoint start(96, 48), end(192, 48);
    CGdiLines::DrawLineGdiplus(&dc, nullptr, start, end, style, nullptr, true);
    EXPECT_EQ(start, CDPoint(1, 0.5)) << "the caller's points in inches";
    EXPECT_EQ(end, CDPoint(2, 0.5));
    EXPECT_EQ(drawsOf(canvas), QStringList({"drawLine pen(#ff000000 w=0.0104167) (1,0.5)-(2,0.5)"}));
    EXPECT_EQ(canvas.pageUnit(), PageUnit::Display);
}

TEST(GdiLines, PrinterTextIsScaledFromTheScreen)
{
    CTextStyle style(CTextStyle::AllMembers);
    const QString face = QStringLiteral("Arial");
    for (int i = 0; i < face.size(); ++i)
        style.m_font.lfFaceName[i] = face[i].unicode();
    style.m_font.lfHeight = -10;
    for (bool preview : {false, true}) {
        RecordingCanvas canvas(600, 600);
        GdiDc printer(canvas);
        printer.setPrinting(true, preview);
        CTextDrawing::DrawTextGdiplus(&printer, nullptr, QStringLiteral("Page 1"),
                                      {600, 600, 1800, 800}, style, nullptr, true, -1, false, false);
        const QStringList texts = drawsOf(canvas).filter("drawText");
        ASSERT_EQ(texts.size(), 1);
        const double points = preview ? 10 : 10.0 * CChartUnits::GetDCResolution().cy / 600;
        EXPECT_TRUE(texts[0].contains(QStringLiteral("font(Arial %1pt")
                                          .arg(RecordingCanvas::formatNumber(points))))
            << texts[0].toStdString();
        EXPECT_TRUE(texts[0].contains("[72,72 144x24.0069]")) << texts[0].toStdString();
        EXPECT_EQ(canvas.pageUnit(), PageUnit::Display);
    }
}

} // namespace kvx::test::GdiLinesTest
