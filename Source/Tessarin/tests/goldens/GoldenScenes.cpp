#include "goldens/GoldenScenes.h"
#include "goldens/CommentScenes.h"

#include "ChartTestSupport.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/BoxStyles/ZTBoxShadow.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Views/ViewInfo.h"

namespace kvx::test::goldens {
namespace {

using namespace zt::gfx;

CLineStyle goldenLine(std::int32_t kind, std::uint32_t color, double points)
{
    CLineStyle style(CLineStyle::AllMembers);
    style.m_pattern = kind;
    style.m_color = color;
    style.m_width = points / 72;
    return style;
}

CShadowStyle goldenShadow(std::int32_t kind, double offset)
{
    CShadowStyle shadow(CShadowStyle::AllMembers);
    shadow.m_style = kind;
    shadow.m_offsetX = shadow.m_offsetY = offset;
    shadow.m_color = 0x909090;
    shadow.m_highlight = 0xF0F0F0;
    return shadow;
}

CTextStyle goldenText(const char *face, int points, int weight, std::uint8_t alignment,
                      std::uint32_t color)
{
    CTextStyle style(CTextStyle::AllMembers);
    const QString name = QString::fromLatin1(face);
    for (int i = 0; i < name.size() && i < 31; ++i)
        style.m_font.lfFaceName[i] = name[i].unicode();
    style.m_font.lfHeight = -points;
    style.m_font.lfWeight = weight;
    style.m_alignment = alignment;
    style.m_color = color;
    return style;
}

/// A chart of a generated organisation: page shadow and background, the layered road of a
/// chart with an aux line, a highlighted rectangle.
void goldenChartPage(Canvas &canvas)
{
    CGeneratedChart org(8);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.Geometry().SetSize(CDSize(3, 2));
    chart.Geometry().SetPageMargins(CDRect(0.5, 0.5, 0.5, 0.5));
    chart.Geometry().SetViewMargin(CDSize(0.25, 0.25));
    chart.ViewLink().SetHighlightRect(CDRect(0.5, 0.5, 1.5, 1));
    chart.Items().GetAuxLineList().AddTail(new CZTAuxLine(nullptr, &chart, nullptr, nullptr, 0, 0));
    chart.InitGraphics(canvas, nullptr, nullptr);
    CViewInfo view;
    chart.Render(&canvas, &view);
}

/// Line kinds, widths, caps and shadows in inches.
void goldenStyledLines(Canvas &canvas)
{
    canvas.setPageUnit(PageUnit::Inch);
    const CShadowStyle drop = goldenShadow(ssDrop, 0.04);
    const CShadowStyle cont = goldenShadow(ssCont, 0.05);
    const CShadowStyle raised = goldenShadow(ssRaised, 0.03);
    CLineStyle arrows = goldenLine(lsSolid, 0x0000C0, 2);
    arrows.m_endArrow.m_kind = CArrowSpec::akArrow;
    CLineStyle squares = goldenLine(lsDashed, 0x008000, 2);
    squares.m_startArrow.m_kind = CArrowSpec::akSquare;
    squares.m_endArrow.m_kind = CArrowSpec::akArrow;
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0.25, 0.25), CDPoint(4.5, 0.25),
                           goldenLine(lsSolid, 0, 1), nullptr, erShadowAndLine);
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0.25, 0.6), CDPoint(4.5, 0.6),
                           goldenLine(lsDashed, 0x800000, 1.5), &drop, erShadowAndLine);
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0.25, 1.0), CDPoint(4.5, 1.0),
                           goldenLine(lsDotted, 0x404040, 2), &cont, erShadowAndLine);
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0.25, 1.4), CDPoint(4.5, 1.4),
                           goldenLine(lsSolid, 0x606060, 3), &cont, erShadowAndLine);
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0.25, 1.8), CDPoint(4.5, 2.4), arrows,
                           &raised, erShadowAndLine);
    CLineDrawing::DrawLines(&canvas, nullptr,
                            {CDPoint(0.25, 2.9), CDPoint(2, 2.9), CDPoint(2, 3.2), CDPoint(4.5, 3.2)},
                            squares, nullptr, erShadowAndLine);
    CLineDrawing::DrawLines(&canvas, nullptr, {CDPoint(0.25, 3.2), CDPoint(1.5, 2.6)},
                            goldenLine(lsSolid, 0xC00000, 4), nullptr, erShadowAndLine, 96);
}

/// Plain texts: alignments, weights, stand-in faces, a shadow, a highlighted range.
void goldenPlainTexts(Canvas &canvas)
{
    canvas.setPageUnit(PageUnit::Inch);
    const CShadowStyle drop = goldenShadow(ssDrop, 0.02);
    const CCharRange range{5, 6};
    CTextDrawing::DrawTextW(&canvas, nullptr, QStringLiteral("Board of Directors"),
                            {0.1, 0.1, 2.3, 0.3}, goldenText("Arial", 12, 700, 0, 0), &drop,
                            true, -1, false);
    CTextDrawing::DrawTextW(&canvas, nullptr, QStringLiteral("Chief Financial Officer"),
                            {2.5, 0.1, 2.3, 0.3},
                            goldenText("Calibri", 11, 400, CTextStyle::alignRight, 0x800000),
                            nullptr, true, -1, false);
    CTextDrawing::DrawTextW(&canvas, nullptr, QStringLiteral("Regional Sales, North and West"),
                            {0.1, 0.6, 4.7, 0.5},
                            goldenText("Arial", 10, 400, CTextStyle::alignCenter | CTextStyle::alignMiddle, 0x006000),
                            nullptr, true, -1, false, &range);
}

/// The GDI road of a metafile: dashed and dotted lines with heads as GDI calls.
void goldenMetafileLines(Canvas &canvas)
{
    canvas.setPageUnit(PageUnit::Inch);
    CViewInfo view;
    view.m_dcMetafile = true;
    CLineStyle dashed = goldenLine(lsDashed, 0x000080, 2);
    dashed.m_startArrow.m_kind = CArrowSpec::akArrow;
    dashed.m_endArrow.m_kind = CArrowSpec::akArrow;
    CLineStyle dotted = goldenLine(lsDotted, 0x800000, 3);
    dotted.m_endArrow.m_kind = CArrowSpec::akSquare;
    CLineDrawing::DrawLines(&canvas, &view, {CDPoint(0.2, 0.3), CDPoint(2.8, 0.3)}, dashed,
                            nullptr, erShadowAndLine);
    CLineDrawing::DrawLines(&canvas, &view, {CDPoint(0.2, 0.8), CDPoint(1.5, 0.8), CDPoint(2.8, 1.1)},
                            dotted, nullptr, erShadowAndLine);
}

CBackground goldenGradient(std::int32_t kind, std::uint8_t variant)
{
    CBackground background;
    background.m_type = bkGradient;
    background.m_color = 0x0000C0;       // red
    background.m_secondColor = 0xF0E0A0; // pale blue
    background.m_gradientStyle = kind;
    background.m_gradientVariant = variant;
    background.m_flags = 64; // spans the drawn rectangle
    return background;
}

/// Background values in cells of 1.1 by 0.7 inch: solid, every gradient kind and variant
/// that differs, a fill meeting one half of a mirrored gradient, dimmed on a screen and on a
/// printer.
void goldenBoxBackgrounds(Canvas &canvas)
{
    canvas.setPageUnit(PageUnit::Inch);
    CBackground solid;
    solid.m_type = bkSimple;
    solid.m_color = 0xFF008000; // the high byte is ignored
    const struct
    {
        CBackground background;
        bool halfFill;
        int dimmed; // 0 no, 1 screen, 2 printer
    } cells[] = {
        {solid, false, 0},
        {goldenGradient(0, 0), false, 0},
        {goldenGradient(256, 2), false, 0},
        {goldenGradient(256, 3), false, 0},
        {goldenGradient(512, 1), false, 0},
        {goldenGradient(768, 3), false, 0},
        {goldenGradient(1024, 3), false, 0},
        {goldenGradient(1280, 1), false, 0},
        {goldenGradient(0, 2), true, 0},
        {goldenGradient(512, 0), false, 1},
        {solid, false, 2},
        {goldenGradient(768, 0), false, 0},
    };
    int index = 0;
    for (const auto &cell : cells) {
        const double x = 0.1 + (index % 4) * 1.2, y = 0.1 + (index / 4) * 0.8;
        const CDRect reference(x, y, x + 1.1, y + 0.7);
        CDRect fill = reference;
        if (cell.halfFill)
            fill.top = y + 0.45;
        CViewInfo view;
        view.m_intermediate = cell.dimmed != 0;
        view.m_printing = cell.dimmed == 2;
        CZTBoxStyle::DrawBackground(canvas, cell.background, reference, fill, &view);
        ++index;
    }
}

/// Box styles in cells of 0.55 by 0.32 inch: a row per border style (its shadow direction
/// turning with the row), a column per shadow kind; then two rows of every shape code, one
/// with a two-line border and a drop shadow, one cycling through the shadow kinds; every
/// shadow first, then every box, as a chart's layers draw them.
void goldenBoxStyles(Canvas &canvas)
{
    // The pixel-cornered round rectangle takes its radius from the screen's resolution,
    // read once per process.
    CChartUnits::GetDCResolution();
    canvas.setPageUnit(PageUnit::Inch);
    std::vector<std::pair<CZTBoxStyle, CDRect>> boxes;
    for (std::int32_t border = brNone; border <= brSingleQuad; ++border)
        for (int kind = 0; kind <= CZTBoxShadow::lastKind; ++kind) {
            CBoxStyle box(CBoxStyle::AllMembers);
            box.m_shape = bsRectangle;
            box.m_background.m_type = kind == ssLine ? bkTransparent : bkSimple;
            box.m_background.m_color = 0xC0F0FF; // pale yellow
            box.m_background.m_flags = 64;
            box.m_borderStyle = border;
            box.m_borderColor = 0x802000; // dark blue
            box.m_borderPattern = border % 5 == 4 ? lsDashed : lsSolid;
            CShadowStyle shadow = goldenShadow(kind, 0.05);
            shadow.m_direction = border % 4;
            const double x = 0.15 + kind * 0.75, y = 0.15 + border * 0.5;
            boxes.emplace_back(CZTBoxStyle(box, shadow, nullptr), CDRect(x, y, x + 0.55, y + 0.32));
        }
    static const std::int32_t shapes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101, 102};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 12; ++i) {
            CBoxStyle box(CBoxStyle::AllMembers);
            box.m_shape = shapes[i];
            box.m_background.m_type = bkSimple;
            box.m_background.m_color = 0xC0F0FF;
            box.m_background.m_flags = 64;
            box.m_borderStyle = row == 0 ? brSingleDouble : brSingle;
            box.m_borderColor = 0x802000;
            box.m_borderPattern = lsSolid;
            CShadowStyle shadow = goldenShadow(row == 0 ? ssDrop : 1 + i % CZTBoxShadow::lastKind, 0.05);
            shadow.m_direction = i % 4;
            const double x = 0.15 + i * 0.75, y = 0.15 + (13 + row) * 0.5;
            boxes.emplace_back(CZTBoxStyle(box, shadow, nullptr), CDRect(x, y, x + 0.55, y + 0.32));
        }
    CViewInfo view;
    for (const int layer : {int(zrlShadows), int(zrlBoxes)}) {
        view.SetRenderLayer(layer);
        for (auto &[style, rect] : boxes)
            style.Draw(canvas, &view, rect, true);
    }
}

} // namespace

const std::vector<CGoldenScene> &GoldenScenes()
{
    static const std::vector<CGoldenScene> scenes = {
        {"chart-page", QSize(400, 300), &goldenChartPage},
        {"styled-lines", QSize(460, 330), &goldenStyledLines},
        {"plain-texts", QSize(470, 120), &goldenPlainTexts},
        {"metafile-lines", QSize(300, 120), &goldenMetafileLines},
        {"box-backgrounds", QSize(480, 250), &goldenBoxBackgrounds},
        {"box-styles", QSize(890, 740), &goldenBoxStyles},
        {"comment-balloons", QSize(830, 200), &CommentBalloonsScene},
        {"line-labels", QSize(600, 300), &GoldenLineLabels},
        {"legends", QSize(600, 300), &GoldenLegends},
        {"box-content", QSize(860, 300), &goldenBoxContent},
        {"book-cover", QSize(384, 288), &goldenCoverPage},
        {"book-index", QSize(384, 288), &goldenIndexPage},
        {"book-contents", QSize(384, 288), &goldenContentsPage},
        {"printed-chart-page", QSize(1056, 816), &goldenPrintedChartPage},
        {"titles", QSize(560, 310), &GoldenTitles},
        {"free-objects", QSize(760, 290), &GoldenFreeObjects},
    };
    return scenes;
}

const std::vector<CGoldenScene> &ScreenOnlyScenes()
{
    static const std::vector<CGoldenScene> scenes = {
        {"view-overlays", QSize(600, 320), &GoldenViewOverlays},
    };
    return scenes;
}

const std::vector<CGoldenScene> &TurnedTextScenes()
{
    static const std::vector<CGoldenScene> scenes = {
        {"turned-texts", QSize(490, 200), &GoldenTurnedTexts},
    };
    return scenes;
}

QString RecordScene(const CGoldenScene &scene)
{
    RecordingCanvas canvas(96, 96, scene.pixels.width(), scene.pixels.height());
    scene.draw(canvas);
    return canvas.text() + QLatin1Char('\n');
}

} // namespace kvx::test::goldens
