#pragma once

// The plain-text drawing the generated book pages share: a text in a rectangle, optionally
// clipped to it, and the right-aligned, vertically centred page numbers.

#include "Corvalin/Styles/StyleGeometry.h"

#include <QtCore/QString>

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class CTextStyle;
class CViewInfo;

class CZTBookPageText
{
public:
    /// The alignment byte of page numbers: right-aligned, lines centred vertically.
    static constexpr unsigned char kPageNumberAlignment = 26;

    static void Draw(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, const QString &text,
                     const CDRect &rect, const CTextStyle &style, bool clip);
    /// Draws `text` with the style's alignment byte set to kPageNumberAlignment for the call.
    static void DrawPageNumbers(zt::gfx::Canvas *graphics, CViewInfo *viewInfo,
                                const QString &text, const CDRect &rect, CTextStyle &style);
    /// The single-line width in inches.
    static double LineWidth(const QString &text, const CTextStyle &style);
    /// The single-line size in inches.
    static CDSize LineSize(const QString &text, const CTextStyle &style);
};

} // namespace kvx
