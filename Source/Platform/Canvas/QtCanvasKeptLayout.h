#pragma once

// QtCanvasKeptLayout: a text laid out once by a QtCanvas at its font's device size, kept in
// the drawer's KeptText slot and drawn again at any place.

#include "Platform/Canvas/KeptText.h"

#include <QtCore/QMargins>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QTextLayout>

#include <vector>

class QPainter;

namespace zt::gfx {

struct RectF;

/// A text laid out once at its font's device size, as the painter lays out a text in a
/// rectangle (lines as wide as the rectangle when it wraps, each on a whole pixel below the
/// one before, a leading apart), and drawn again at any place, unturned: only the place of
/// the lines in the rectangle is worked out at each draw.
class QtCanvasKeptLayout final : public KeptText::Layout
{
public:
    /// What marks the layouts a QtCanvas keeps in a KeptText.
    static const void *Tag();

    QtCanvasKeptLayout(const QString &text, const QFont &font, const QFont &deviceFont,
                       double width);
    bool madeFrom(const QString &text, const QFont &font, double width) const
    {
        return m_width == width && m_text == text && m_font == font;
    }
    /// Draws the lines in `box` (device pixels); with `clip`, only the lines down to the first
    /// that reaches the box's bottom, clipped to the box where they do not fit it. Answers
    /// the device pixels the lines' boxes take (null when none is drawn), within `box` when
    /// clipped, with the glyphs reaching beyond them (slants, accents, underlines).
    QRectF draw(QPainter &painter, const RectF &box, Qt::Alignment horizontal,
              Qt::Alignment vertical, bool clip) const;

private:
    QString m_text;
    QFont m_font;
    double m_width;
    double m_width0 = 0.0; ///< the widest line
    QTextLayout m_layout;
    std::vector<double> m_bottoms; ///< each line's bottom below the first line's top
    /// How far the glyphs' pixels reach beyond the lines' boxes, on each side.
    QMarginsF m_overhang;
};

} // namespace zt::gfx
