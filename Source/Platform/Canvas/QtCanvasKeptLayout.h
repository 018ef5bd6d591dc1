#pragma once

// QtCanvasKeptLayout: a text laid out once by a QtCanvas at its font's device size, kept in
// the drawer's KeptText slot and drawn again at any place. The lines are shared: every slot
// that asks on the same thread for the same text in the same font, width and device
// resolution draws from one layout (a chart's boxes repeat their titles and units). A small
// text drawn again over the pixels its last drawing found is put down as that drawing left
// them (KeptTextPixels).

#include "Platform/Canvas/KeptText.h"
#include "Platform/Canvas/KeptTextPixels.h"

#include <QtCore/QMargins>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QTextLayout>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class QPainter;
class QPaintDevice;
class QPen;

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

    /// The lines of `text` in `font` at the size it takes on `device`, `width` device pixels
    /// wide (wrapping; unwrapped when negative): those this thread laid out already for the
    /// same, or laid out now.
    QtCanvasKeptLayout(const QString &text, const QFont &font, const QPaintDevice &device,
                       double width);
    ~QtCanvasKeptLayout() override;
    bool madeFrom(const QString &text, const QFont &font, const QPaintDevice &device,
                  double width) const;
    /// Draws the lines in `box` (device pixels); with `clip`, only the lines down to the first
    /// that reaches the box's bottom, clipped to the box where they do not fit it. Answers
    /// the device pixels the lines' boxes take (null when none is drawn), within `box` when
    /// clipped, with the glyphs reaching beyond them (slants, accents, underlines). Unclipped
    /// on a raster, a drawing asked for again is kept for the next (KeptTextPixels);
    /// `painterClip` tells what makes the painter's clip (null: unknown, the lines are then
    /// kept only where the painter has none).
    QRectF draw(QPainter &painter, const RectF &box, Qt::Alignment horizontal,
                Qt::Alignment vertical, bool clip,
                const std::vector<double> *painterClip = nullptr) const;
    /// What draw would put down when the painter has no transform and `pen`, put down from the
    /// drawing kept, where it stands for it; answers the reach draw answers, null (nothing
    /// written) otherwise. The painter's transform and pen are not looked at.
    QRectF putDown(QPainter &painter, const RectF &box, Qt::Alignment horizontal,
                   Qt::Alignment vertical, bool clip, const std::vector<double> *painterClip,
                   const QPen &pen) const;

    /// The lines laid out once, shared by the layouts made from the same on one thread.
    struct Lines
    {
        Lines(const QString &text, const QFont &font, const QPaintDevice &device, double width);
        bool madeFrom(const QString &text, const QFont &font, int dpiX, int dpiY,
                      double width) const;
        QString text;
        QFont font;
        double width;
        int dpiX, dpiY;              ///< the device's resolution the font's size took
        std::thread::id thread;      ///< the thread that laid them out and draws them
        double width0 = 0.0;         ///< the widest line
        QTextLayout layout;
        std::vector<double> bottoms; ///< each line's bottom below the first line's top
        /// How far the glyphs' pixels reach beyond the lines' boxes, on each side.
        QMarginsF overhang;
    };

private:
    /// Where the lines drawn in `box` start (in `drawing`, with the area they may touch), how
    /// many are drawn, whether they are clipped to the box, their reach.
    int place(const RectF &box, Qt::Alignment horizontal, Qt::Alignment vertical, bool clip,
              bool &clipped, QRectF &reach, KeptTextPixels::Drawing &drawing) const;
    /// Whether the font's drawings may be kept (none with a line along the text).
    bool keepsPixels() const;

    std::shared_ptr<const Lines> m_lines;
    /// What the last draw put down on a raster, with the pixels it found; what told the last
    /// drawing apart (KeptTextPixels::seenKey).
    mutable std::unique_ptr<KeptTextPixels> m_pixels;
    mutable std::uint64_t m_seenKey = 0;
};

} // namespace zt::gfx
