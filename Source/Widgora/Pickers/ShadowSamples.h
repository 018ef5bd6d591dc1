#pragma once
// CShadowSamples: the samples of the shadow galleries and pickers. A box shadow (gallery kind
// 10) is a small box drawn with that shadow by the chart's own box painter, so the sample
// looks as the chart will; a text shadow (11) is a letter and a line shadow (12) a line, each
// with the shadow's copies beside it. No shadow draws the plain box, letter or line; a value
// outside the kind's table, or -1, draws nothing.

#include <QtCore/QRect>
#include <QtGui/QPixmap>

#include <cstdint>

class QPainter;

namespace kvx::nmZTUI::Popup {

class CShadowSamples
{
public:
    /// Draws the sample of `style` for gallery `kind` into `cell`; false when it drew nothing.
    static bool Draw(QPainter &painter, std::int32_t style, const QRect &cell, int kind);
    /// The sample as a picture `size` pixels square (null when it draws nothing).
    static QPixmap Picture(std::int32_t style, int kind, int size);
};

} // namespace kvx::nmZTUI::Popup
