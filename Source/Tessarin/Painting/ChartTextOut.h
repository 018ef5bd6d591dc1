#pragma once

// CChartTextOut: plain text laid out in lines on a device context with its selected font, in
// the context's logical units (ChartTextOut.cpp): the line count a text needs in a width, the
// text drawn line by line in one of three directions, and one line drawn with its shadow. Only
// static members and no state: the chart object derives from it, so that a caller may also
// name them through CTessarin.

class QString;

namespace zt::platform {
struct Point;
struct Rect;
} // namespace zt::platform

namespace kvx {

class CShadowStyle;
class CTextOutDc;
struct CDSize;

class CChartTextOut
{
public:
    /// The lines a text needs in `width` with a break style (0 after the last character that
    /// fits, 1 at a space, 2 after punctuation, 3 as 2).
    static int GetCountString(CTextOutDc *dc, const QString &text, int width, int truncateStyle);
    /// The text drawn line by line in a direction (0 across, 1 downward, 2 upward; the
    /// rectangle may move with TA_BASELINE or TA_BOTTOM).
    static void DrawMultiText(CTextOutDc *dc, const QString &text, zt::platform::Rect &rect,
                              unsigned align, int direction, int truncateStyle,
                              const CShadowStyle *shadow, const CDSize *offset, bool clip);
    /// One line drawn with its shadow at an offset in logical units.
    static void DrawWithShadow(CTextOutDc *dc, const zt::platform::Point &origin,
                               const zt::platform::Rect &clipRect, const QString &text,
                               const CShadowStyle *shadow, const CDSize *offset, bool clip);
};

} // namespace kvx
