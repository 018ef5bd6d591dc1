#pragma once

// CTextOutDc: a device context with what GDI text output takes from it: the selected font
// (face, character height in logical units, style bits: bold 1, italic 2, underline 4,
// strike-out 8), the text colour and the text alignment. Extents are measured with the chart
// library's text measurer, the font's height taken as logical units, so an extent is in the
// context's logical units whatever its map mode. Text is drawn with the context's ExtTextOut
// at the point its alignment names (TA_LEFT, TA_RIGHT, TA_CENTER along the text; TA_TOP,
// TA_BOTTOM, TA_BASELINE across it). A font with an escapement draws its text turned about
// that point (vertical text: 2700 runs downward, 900 upward), the alignment taken along and
// across the turned text; extents are measured along the text, as unturned.

#include "Platform/Gdi/Geometry.h"

#include <QtCore/QString>

#include <cstdint>

namespace zt::gfx {
class GdiDc;
}

namespace kvx {

enum : std::uint32_t {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

class CTextOutDc
{
public:
    CTextOutDc(zt::gfx::GdiDc &dc, const QString &face, int height, int style = 0);

    zt::gfx::GdiDc &Dc() const { return m_dc; }
    /// The selected font's escapement in tenths of a degree, counter-clockwise.
    int GetEscapement() const { return m_escapement; }
    /// Selects the font turned by `escapement`; answers the previous one.
    int SetEscapement(int escapement);
    /// The escapement whose text runs the way a multi-line text direction does (0
    /// horizontal, 1 downward, 2 upward).
    static int EscapementOfDirection(int direction);
    /// The extent of the text in logical units (trailing spaces count, as in GDI).
    zt::platform::Size GetTextExtent(const QString &text) const;
    /// The font's ascent in logical units.
    int GetAscent() const;

    std::uint32_t GetTextAlign() const { return m_align; }
    /// Answers the previous alignment.
    std::uint32_t SetTextAlign(std::uint32_t align);
    std::uint32_t GetTextColor() const { return m_color; }
    /// Answers the previous colour.
    std::uint32_t SetTextColor(std::uint32_t color);

    /// Draws the text at `at` placed by the alignment; with `clip`, only inside it.
    void ExtTextOut(zt::platform::Point at, const zt::platform::Rect *clip, const QString &text);

private:
    double Points() const;

    zt::gfx::GdiDc &m_dc;
    QString m_face;
    int m_height;
    int m_style;
    int m_escapement = 0;
    std::uint32_t m_align = TA_LEFT | TA_TOP;
    std::uint32_t m_color = 0;
};

} // namespace kvx
