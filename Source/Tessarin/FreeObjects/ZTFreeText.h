#pragma once

// CFreeTextSupport: what the free boxes ask of their drawing's text: whether the drawing
// carries text at all (free texts, labels, dates and line labels), its display text for the
// chart's sub-chart as rich text (a label's auto-text tags filled in through an expansion,
// which may carry the page number and count of a printed page), and the text style it is
// measured and drawn with (word wrap off when the drawing fits its text).

#include "Tessarin/Elements/ElHitTestInfo.h"

#include <QtCore/QString>

namespace kvx {

class CDrawing;
class CHFExpansion;
class IElementHost;
class CTextStyle;

/// The hit-test type of a free box's frame.
inline constexpr EHitTestType htFrame = EHitTestType(14);

class CFreeTextSupport
{
public:
    static bool CarriesText(CDrawing *drawing);
    /// The drawing fits its text (word wrap off for measuring and drawing).
    static bool TextFit(CDrawing *drawing);
    static CTextStyle MeasuringStyle(CDrawing *drawing);
    /// Empty unless the drawing carries text; `expansion` may be null.
    static QString ViewString(CDrawing *drawing, IElementHost *chart, CHFExpansion *expansion);
};

} // namespace kvx
