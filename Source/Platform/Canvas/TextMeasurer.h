#pragma once
// TextMeasurer: plain text measured the way the canvas backends draw it, at one resolution,
// with font hinting off and no shaping where the script needs none (GDI+ neither kerns nor
// joins ligatures), faces found through fontconfig (so that "Arial" answers as Liberation
// Sans and "Calibri" as Carlito where those stand in). Fonts are made once per (face, size,
// style) and results are kept by (text, font, format, layout size), so a text measured again
// costs a lookup. Sizes are in device pixels at the measurer's resolution. Safe to use from
// several threads.

#include "Platform/Canvas/CanvasTypes.h"

#include <memory>
#include <vector>

class QFont;

namespace zt::gfx {

/// What a text covers when laid out.
struct TextMetrics
{
    RectF bounds;   ///< relative to the layout box's top-left corner
    int lines = 0;  ///< lines filled
    int codePoints = 0;
    friend bool operator==(const TextMetrics &, const TextMetrics &) = default;
};

class TextMeasurer
{
public:
    TextMeasurer(double dpiX, double dpiY);
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer &) = delete;
    TextMeasurer &operator=(const TextMeasurer &) = delete;

    double dpiX() const;
    double dpiY() const;

    /// The text laid out in a box `width` by `height` pixels (a width of 0 or less: from the
    /// origin, without wrapping; a height of 0 or less: unbounded). Line feeds, carriage
    /// returns and their pairs break lines. A NaN or infinite size measures as empty.
    TextMetrics measure(const QString &text, const FontSpec &font, const TextFormat &format,
                        double width = 0.0, double height = 0.0) const;
    /// Where each line after the first starts (indices into `text`) when the text is laid
    /// out `width` pixels wide as measure lays it out; none for a text of one line, a width of
    /// 0 or less or an unwrapped format.
    std::vector<int> lineStarts(const QString &text, const FontSpec &font,
                                const TextFormat &format, double width) const;
    /// The rectangles (one per line touched) of the characters [start, start + length) laid
    /// out as measure lays them out.
    std::vector<RectF> rangeRects(const QString &text, const FontSpec &font,
                                  const TextFormat &format, double width, double height,
                                  int start, int length) const;

    /// Whether the installed family of `face` offers a face with that weight and slant; a
    /// family that is not installed offers none.
    static bool offersStyle(const QString &face, bool bold, bool italic);
    /// Whether the family of `face` is installed at all.
    static bool hasFamily(const QString &face);

    /// Results kept so far.
    std::size_t keptCount() const;
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace zt::gfx
