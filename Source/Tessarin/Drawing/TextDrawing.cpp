#include "Tessarin/Drawing/TextDrawing.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/TextMeasurer.h"
#include "Platform/CodePage/CharSets.h"
#include "Platform/Gdi/LogFont.h"
#include "Tessarin/Views/ChartUnits.h"
#include "Tessarin/Views/ViewInfo.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kvx {

using zt::gfx::Brush;
using zt::gfx::Color;
using zt::gfx::FontSpec;
using zt::gfx::PageUnit;
using zt::gfx::RectF;
using zt::gfx::TextAlign;
using zt::gfx::TextFormat;
using zt::gfx::TextMetrics;

namespace {

/// The generic typographic format's flags: fit black box, line limit, no clip.
constexpr int kTypographicFlags = 4 | TextFormat::LineLimit | TextFormat::NoClip;
/// The layout height texts are measured in when they wrap.
constexpr double kMeasureHeight = 10000.0;
/// The room a line's last glyph may overhang its advance by when a measured text is broken
/// again in the width it was measured to, in widths of the font's "0".
constexpr double kLineOverhangRoom = 0.3;

QString faceOf(const zt::platform::LogFontW &font)
{
    int length = 0;
    while (length < zt::platform::LogFontW::FaceSize && font.lfFaceName[length])
        ++length;
    return QString::fromUtf16(font.lfFaceName, length);
}

/// The face and style the last text of this thread was drawn in, and the font they were
/// read from: texts in a row mostly share their font, and its face's styles are asked of the
/// font database through a hash of its name.
struct STextDrawingFont
{
    bool valid = false;
    char16_t face[zt::platform::LogFontW::FaceSize] = {};
    std::int32_t weight = 0;
    std::uint8_t italic = 0, underline = 0, strikeOut = 0;
    QString faceText;
    int style = 0;
};

int textDrawingStyleOf(const zt::platform::LogFontW &font, const QString &face)
{
    const bool bold = font.lfWeight >= 700, italic = font.lfItalic != 0;
    int bits = (bold ? 1 : 0) | (italic ? 2 : 0) | (font.lfUnderline ? 4 : 0) |
               (font.lfStrikeOut ? 8 : 0);
    if (!zt::gfx::TextMeasurer::hasFamily(face) ||
        zt::gfx::TextMeasurer::offersStyle(face, bold, italic))
        return bits;
    for (int candidate : {0, 1, 2, 3})
        if (zt::gfx::TextMeasurer::offersStyle(face, candidate & 1, candidate & 2))
            return candidate;
    return bits;
}

const STextDrawingFont &textDrawingFontOf(const zt::platform::LogFontW &font)
{
    thread_local STextDrawingFont last;
    if (last.valid && last.weight == font.lfWeight && last.italic == font.lfItalic &&
        last.underline == font.lfUnderline && last.strikeOut == font.lfStrikeOut &&
        std::memcmp(last.face, font.lfFaceName, sizeof last.face) == 0)
        return last;
    last.valid = true;
    std::memcpy(last.face, font.lfFaceName, sizeof last.face);
    last.weight = font.lfWeight;
    last.italic = font.lfItalic;
    last.underline = font.lfUnderline;
    last.strikeOut = font.lfStrikeOut;
    last.faceText = faceOf(font);
    last.style = textDrawingStyleOf(font, last.faceText);
    return last;
}

TextAlign horizontalOf(std::uint8_t alignment)
{
    switch (alignment & CTextStyle::alignHorzMask) {
    case CTextStyle::alignCenter: return TextAlign::Center;
    case CTextStyle::alignRight: return TextAlign::Far;
    default: return TextAlign::Near;
    }
}

TextAlign verticalOf(std::uint8_t alignment)
{
    switch (alignment & CTextStyle::alignVertMask) {
    case CTextStyle::alignMiddle: return TextAlign::Center;
    case CTextStyle::alignBottom: return TextAlign::Far;
    default: return TextAlign::Near;
    }
}

/// The font of a style at its own size (the absolute font height taken as points).
FontSpec measureFontOf(const CTextStyle &style)
{
    return CTextDrawing::GetFont(style, std::abs(style.m_font.lfHeight));
}

/// The common start of measuring: the font, the format and the size of "0".
struct CMeasureStart
{
    FontSpec font;
    TextFormat format;
    RectF zero;
};

CMeasureStart measureStartOf(const CTextStyle &style)
{
    CMeasureStart out{measureFontOf(style), CTextDrawing::GetStringFormat(style, nullptr, true, -1, false), {}};
    out.zero = CTextDrawing::Measurer().measure(QStringLiteral("0"), out.font, out.format).bounds;
    return out;
}

double wholeUp(double v)
{
    return std::trunc(v + 1 - 0.000001);
}

} // namespace

zt::gfx::TextMeasurer &CTextDrawing::Measurer()
{
    static zt::gfx::TextMeasurer measurer(CChartUnits::GetDCResolution().cx,
                                          CChartUnits::GetDCResolution().cy);
    return measurer;
}

int CTextDrawing::GetFontStyle(const zt::platform::LogFontW &font)
{
    return textDrawingFontOf(font).style;
}

FontSpec CTextDrawing::GetFont(const CTextStyle &style, double points)
{
    const STextDrawingFont &font = textDrawingFontOf(style.m_font);
    return {font.faceText, points, font.style};
}

TextFormat CTextDrawing::GetStringFormat(const CTextStyle &style, const CViewInfo *viewInfo,
                                         bool wrap, int lineAlignment, bool ellipsis)
{
    TextFormat format;
    format.flags = (kTypographicFlags & ~TextFormat::LineLimit) | TextFormat::NoClip;
    format.align = horizontalOf(style.m_alignment);
    if (format.align != TextAlign::Far && !style.m_wordWrap)
        format.flags |= TextFormat::MeasureTrailingSpaces;
    if (!wrap && !(viewInfo && viewInfo->IsDCMetafile()))
        format.flags |= TextFormat::NoWrap;
    format.lineAlign = lineAlignment == -1 ? verticalOf(style.m_alignment)
                                           : TextAlign(std::clamp(lineAlignment, 0, 2));
    format.trimming = ellipsis ? 3 : 2;
    return format;
}

double CTextDrawing::GetWordWidth(const FontSpec &font, const QString &text, const TextFormat *format)
{
    auto delimiter = [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') ||
               c == QLatin1Char(' ');
    };
    const TextFormat plain;
    double widest = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = i;
        while (i < text.size() && !delimiter(text[i]))
            ++i;
        while (i < text.size() && text[i] == QLatin1Char(' '))
            ++i; // the spaces after a word stay with it
        const QString word = text.mid(start, i - start);
        while (i < text.size() && delimiter(text[i]) && text[i] != QLatin1Char(' '))
            ++i;
        if (!word.isEmpty())
            widest = std::max(widest, Measurer().measure(word, font, format ? *format : plain).bounds.width);
    }
    return widest;
}

CDSize CTextDrawing::GetTextSize(const QString &text, const CTextStyle &style, double maxWidth,
                                 int *lines)
{
    const CMeasureStart start = measureStartOf(style);
    const double dpiX = Measurer().dpiX(), dpiY = Measurer().dpiY();
    const double extra = 0.4 * start.zero.width;
    double width = 0, height = 0;
    int filled = 1;
    if (style.m_wordWrap) {
        width = GetWordWidth(start.font, text, &start.format) + extra;
        if (std::isfinite(maxWidth) && maxWidth > 0.000001)
            width = std::max(width, maxWidth * dpiX);
        const TextMetrics m = Measurer().measure(text, start.font, start.format, width, kMeasureHeight);
        width = m.bounds.width;
        height = m.bounds.height;
        filled = m.lines;
    } else {
        const TextMetrics m = Measurer().measure(text, start.font, start.format);
        width = extra + m.bounds.width;
        height = m.bounds.height;
    }
    height = std::max(height, start.zero.height);
    if (lines)
        *lines = filled;
    return {width / dpiX, height / dpiY};
}

zt::platform::Size CTextDrawing::GetTextSize(int maxWidth, const QString &text, const CTextStyle &style)
{
    const CMeasureStart start = measureStartOf(style);
    const double extra = 0.4 * start.zero.width;
    double width = 0, height = 0;
    if (style.m_wordWrap) {
        width = GetWordWidth(start.font, text, &start.format) + extra;
        if (maxWidth > 0)
            width = std::max(width, double(maxWidth));
        const TextMetrics m = Measurer().measure(text, start.font, start.format, width, kMeasureHeight);
        width = m.bounds.width;
        height = m.bounds.height;
    } else {
        const TextMetrics m = Measurer().measure(text, start.font, start.format);
        width = extra + m.bounds.width;
        height = m.bounds.height;
    }
    height = std::max(height, start.zero.height);
    return {int(wholeUp(width)), int(wholeUp(height))};
}

std::vector<int> CTextDrawing::GetLineStarts(const QString &text, const CTextStyle &style,
                                             double width)
{
    if (!style.m_wordWrap || text.isEmpty() || !std::isfinite(width))
        return {};
    const CMeasureStart start = measureStartOf(style);
    const double word = GetWordWidth(start.font, text, &start.format) + 0.4 * start.zero.width;
    // A text is measured as wide as its widest line's advance, but a line fits the layout
    // only with its last glyph's overhang beyond it: laid out again in the width it was
    // measured to, the widest line would lose its last word. The overhang is given room, far
    // less than a blank and a letter, so no word joins a line it was not measured on.
    const double laid =
        std::max(word, width * Measurer().dpiX() + kLineOverhangRoom * start.zero.width);
    return Measurer().lineStarts(text, start.font, start.format, laid);
}

int CTextDrawing::GetRowHeight(int width, const QString &text, const CTextStyle &style)
{
    const CMeasureStart start = measureStartOf(style);
    const TextMetrics m = style.m_wordWrap
                              ? Measurer().measure(text, start.font, start.format, width, kMeasureHeight)
                              : Measurer().measure(text, start.font, start.format);
    return int(std::max(m.bounds.height, start.zero.height)) + 1;
}

zt::platform::Rect CTextDrawing::GetTextRect(const zt::platform::Rect &layout, const QString &text,
                                             const CTextStyle &style)
{
    const CMeasureStart start = measureStartOf(style);
    const TextMetrics m = Measurer().measure(text, start.font, start.format, double(layout.width()),
                                             double(layout.height()));
    const double x = layout.left + m.bounds.x, y = layout.top + m.bounds.y;
    zt::platform::Rect out{int(x), int(y), int(wholeUp(x + m.bounds.width)),
                           int(wholeUp(y + m.bounds.height))};
    out.bottom = std::max(out.bottom, out.top + int(start.zero.height));
    return out;
}

unsigned CTextDrawing::GetTextCharSet(const QString &text)
{
    const std::uint32_t set = zt::platform::codePageSetOf(text);
    if (!set)
        return 0;
    const unsigned ansi = zt::platform::ansiCodePageNumber();
    if (set & zt::platform::codePageBitOf(ansi))
        return zt::platform::charSetOfCodePage(ansi);
    for (const zt::platform::CodePageBit &bit : zt::platform::codePageBits())
        if (set & bit.bit)
            return bit.charSet;
    return 0;
}

void CTextDrawing::DrawTextW(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, const QString &text,
                             const RectF &layout, const CTextStyle &style, const CShadowStyle *shadow,
                             bool wrap, int lineAlignment, bool ellipsis, const CCharRange *highlight,
                             zt::gfx::KeptText *keep)
{
    if (!graphics || text.isEmpty())
        return;
    if (!zt::gfx::isFinite(layout)) {
        graphics->note(QStringLiteral("text dropped: not a finite layout"));
        return;
    }
    double points = std::abs(style.m_font.lfHeight) * graphics->pageScale();
    if (viewInfo && viewInfo->GetFontFactor() > 0.000001)
        points *= viewInfo->GetFontFactor();
    const FontSpec font = GetFont(style, points);
    const bool metafile = viewInfo && viewInfo->IsDCMetafile();
    QString shown = text;
    if (metafile && style.m_font.lfCharSet == 2) {
        // A symbol font: characters below 256 go through the symbol code page.
        for (QChar &c : shown)
            if (c.unicode() < 256 && (c.unicode() & 0xF0))
                c = QChar(char16_t(0xF000 + c.unicode()));
    }
    const bool intermediate = viewInfo && viewInfo->IsIntermediate();
    const bool hardCopy = viewInfo && viewInfo->IsMetafileOrPrinting();
    auto dimmed = [&](Color c) {
        if (!intermediate)
            return c;
        return hardCopy ? Color::fromArgb(255, 170, 170, 170) : c.withAlpha(32);
    };
    const Color textColor = dimmed(Color::fromColorRef(style.m_color));
    const TextFormat format = GetStringFormat(style, viewInfo, wrap, lineAlignment, ellipsis);
    const bool inches = graphics->pageUnit() == PageUnit::Inch;
    const bool oldMetafile = viewInfo && viewInfo->IsWMF();
    // Only the old metafile format notes the text's character set (found through the code
    // pages, which costs more than the drawing of a short text).
    const QByteArray charsetComment =
        oldMetafile ? QByteArray("Text Charset=") + QByteArray::number(GetTextCharSet(shown))
                    : QByteArray();

    auto drawAt = [&](RectF box, const Color &color, double extraHeight) {
        const int state = graphics->save();
        if (inches)
            CChartUnits::InchToPoints(graphics, &box);
        box.height += extraHeight;
        if (oldMetafile)
            graphics->addComment(charsetComment);
        graphics->drawText(shown, font, box, format, Brush::solid(color), keep);
        graphics->restore(state);
    };

    if (shadow && shadow->m_style != ssNone) {
        const Color shadowColor = dimmed(Color::fromColorRef(shadow->m_color));
        const Color highlightColor = dimmed(Color::fromColorRef(shadow->m_highlight));
        const CDSize offset = CChartUnits::GetShadowOffset(*shadow);
        const int passes = shadow->m_style == ssRaised || shadow->m_style == ssSunken ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const double sign = pass == 0 ? 1.0 : -1.0;
            const bool useShadow = shadow->m_style == ssDrop || shadow->m_style == ssCont ||
                                   (shadow->m_style == ssRaised && pass == 0) ||
                                   (shadow->m_style == ssSunken && pass == 1);
            const Color color = useShadow ? shadowColor : highlightColor;
            if (shadow->m_style == ssDrop) {
                drawAt({layout.x + offset.cx, layout.y + offset.cy, layout.width, layout.height},
                       color, 0);
                continue;
            }
            const double m = std::max(std::fabs(offset.cx) * graphics->dpiX(),
                                      std::fabs(offset.cy) * graphics->dpiY()) *
                             (viewInfo ? viewInfo->GetViewZoom() : 1.0);
            if (!(m > 0) || !std::isfinite(m))
                continue;
            const double sx = sign * offset.cx / m, sy = sign * offset.cy / m;
            const int n = int(std::trunc(m + 0.5));
            for (int j = 1; j <= n; ++j)
                drawAt({layout.x + j * sx, layout.y + j * sy, layout.width, layout.height}, color, 0);
        }
    }
    drawAt(layout, textColor, 0.0069444445);

    if (highlight && highlight->length > 0) {
        // The range's rectangles, measured where the text was drawn.
        const double fx = graphics->unitFactorX(), fy = graphics->unitFactorY();
        const zt::gfx::TextMeasurer measurer(graphics->dpiX(), graphics->dpiY());
        const double worldScale = std::sqrt(std::fabs(graphics->worldTransform().elements()[0] *
                                                      graphics->worldTransform().elements()[3]));
        const FontSpec measured{font.face, font.points * worldScale, font.style};
        const double k = graphics->pageScale() * worldScale;
        for (const RectF &r : measurer.rangeRects(shown, measured, format, layout.width * fx * k,
                                                  layout.height * fy * k, highlight->first,
                                                  highlight->length))
            graphics->fillRectangle(Brush::solid(Color::fromArgb(80, 0, 255, 0)),
                                    {layout.x + r.x / (fx * k), layout.y + r.y / (fy * k),
                                     r.width / (fx * k), r.height / (fy * k)});
    }
}

void CTextDrawing::DrawTextGdiplus(zt::gfx::GdiDc *dc, CViewInfo *viewInfo, const QString &text,
                                   const zt::platform::Rect &layout, const CTextStyle &style,
                                   const CShadowStyle *shadow, bool wrap, int lineAlignment,
                                   bool ellipsis, bool inchMode)
{
    if (!dc)
        return;
    zt::gfx::Canvas &graphics = dc->canvas();
    const int state = graphics.save();
    RectF rect{double(layout.left), double(layout.top), double(layout.width()), double(layout.height())};
    if (inchMode) {
        graphics.setPageUnit(PageUnit::Inch);
        rect = {rect.x / graphics.dpiX(), rect.y / graphics.dpiY(), rect.width / graphics.dpiX(),
                rect.height / graphics.dpiY()};
    }
    if (viewInfo) {
        DrawTextW(&graphics, viewInfo, text, rect, style, shadow, wrap, lineAlignment, ellipsis);
    } else {
        CViewInfo once(1.0);
        if (dc->isPrinting()) {
            once.m_printing = true;
            if (!dc->isPreview())
                once.m_fontFactor = CChartUnits::GetDCResolution().cy / graphics.dpiY();
            const auto e = graphics.worldTransform().elements();
            graphics.setWorldTransform(zt::gfx::Matrix(e[0], e[1], e[2], e[3], e[4] / graphics.dpiX(),
                                                       e[5] / graphics.dpiY()));
            if (!inchMode)
                rect = {rect.x / graphics.dpiX(), rect.y / graphics.dpiY(),
                        rect.width / graphics.dpiX(), rect.height / graphics.dpiY()};
            graphics.setPageUnit(PageUnit::Inch);
        }
        DrawTextW(&graphics, &once, text, rect, style, shadow, wrap, lineAlignment, ellipsis);
    }
    graphics.restore(state);
}

} // namespace kvx
