#pragma once

// CTextDrawing: every plain (not rich) text of a chart measured and drawn from the string, a
// text style (font, colour, word wrap, alignment) and optionally a shadow style. Measuring
// and drawing share one text format, so what was measured is what is drawn. Measuring goes
// through one TextMeasurer at the screen resolution of the chart library (GetDCResolution),
// whose kept results make a text measured again cost a lookup.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Gdi/Geometry.h"

#include <QtCore/QString>

#include <vector>

namespace zt::platform {
struct LogFontW;
}
namespace zt::gfx {
class Canvas;
class GdiDc;
class KeptText;
class TextMeasurer;
struct FontSpec;
struct RectF;
struct TextFormat;
}

namespace kvx {

class CShadowStyle;
class CTextStyle;
class CViewInfo;

/// A range of characters of a text.
struct CCharRange
{
    int first = 0;
    int length = 0;
};

class CTextDrawing
{
public:
    /// The measurer at the chart library's screen resolution.
    static zt::gfx::TextMeasurer &Measurer();

    /// Style bits: bold (1) from weight 700, italic (2), underline (4), strike-out (8); a
    /// family without that weight and slant answers the first it offers of regular, bold,
    /// italic and bold italic (an unknown family keeps the computed bits).
    static int GetFontStyle(const zt::platform::LogFontW &font);
    /// The font of a style at `points`.
    static zt::gfx::FontSpec GetFont(const CTextStyle &style, double points);
    /// The format texts are measured and drawn with; `lineAlignment` -1 takes the style's.
    static zt::gfx::TextFormat GetStringFormat(const CTextStyle &style, const CViewInfo *viewInfo,
                                               bool wrap, int lineAlignment, bool ellipsis);
    /// The width of the widest word (in pixels of the measurer): words end at a carriage
    /// return, line feed, tab or space; the spaces after a word stay with it.
    static double GetWordWidth(const zt::gfx::FontSpec &font, const QString &text,
                               const zt::gfx::TextFormat *format);

    /// The size in inches of the text in the style, at most `maxWidth` inches wide when it
    /// wraps (0: as wide as its widest word); `lines` gets the number of lines.
    static CDSize GetTextSize(const QString &text, const CTextStyle &style, double maxWidth,
                              int *lines = nullptr);
    /// The same in whole pixels, `maxWidth` in pixels.
    static zt::platform::Size GetTextSize(int maxWidth, const QString &text,
                                          const CTextStyle &style);
    /// Where each line after the first of a wrapping text starts (indices into `text`) when
    /// it is laid out `width` inches wide as GetTextSize measures it (never narrower than its
    /// widest word); none for a style that does not wrap or a text of one line. Drawing a
    /// wrapped text broken there draws the lines it was measured in at any zoom.
    static std::vector<int> GetLineStarts(const QString &text, const CTextStyle &style,
                                          double width);
    /// The height in whole pixels of the text laid out `width` pixels wide.
    static int GetRowHeight(int width, const QString &text, const CTextStyle &style);
    /// The pixels the text covers laid out in `layout`.
    static zt::platform::Rect GetTextRect(const zt::platform::Rect &layout, const QString &text,
                                          const CTextStyle &style);

    /// Draws the text in `layout` (the canvas's page units) with its shadow; a highlighted
    /// range is filled translucent green. Text bound for the old metafile format is preceded
    /// by the comment "Text Charset=" with the character set that fits it. With `keep`, the
    /// canvas keeps the text's layout there for the next paint of the same text (the shadow
    /// passes draw from the same layout).
    static void DrawTextW(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, const QString &text,
                          const zt::gfx::RectF &layout, const CTextStyle &style,
                          const CShadowStyle *shadow, bool wrap, int lineAlignment, bool ellipsis,
                          const CCharRange *highlight = nullptr, zt::gfx::KeptText *keep = nullptr);

    /// Draws the text on a device context through its canvas: `layout` in device pixels, or
    /// with `inchMode` turned into inches. A printer's context without view information draws
    /// as printing, fonts scaled from the screen's resolution to the printer's.
    static void DrawTextGdiplus(zt::gfx::GdiDc *dc, CViewInfo *viewInfo, const QString &text,
                                const zt::platform::Rect &layout, const CTextStyle &style,
                                const CShadowStyle *shadow, bool wrap, int lineAlignment,
                                bool ellipsis, bool inchMode);

    /// The GDI character set of the code page that holds the text: the ANSI one when it does,
    /// else the first that does; 0 when none does.
    static unsigned GetTextCharSet(const QString &text);
};

} // namespace kvx
