#pragma once
// IXPreviewCB: what a preview pad asks to draw its preview (a fill, a picture) within a
// rectangle of the pad.

class QPainter;
class QRect;

namespace kvx {

class IXPreviewCB
{
public:
    /// Draws the preview with `painter` within `rect`.
    virtual void drawPreview(QPainter &painter, const QRect &rect) = 0;

protected:
    ~IXPreviewCB() = default;
};

} // namespace kvx
