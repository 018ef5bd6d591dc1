#pragma once
// IXToolTipRender: what the chart view's tooltip manager asks of a tooltip it shows: its size
// and its drawing, whether it may show now for what lies under the mouse, its owner window,
// whether it is shown, and where the mouse stood when it was asked for.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

class QPainter;
class QWidget;

namespace kvx {

class IXToolTipRender
{
public:
    virtual ~IXToolTipRender() = default;
    /// The size the tooltip takes, within `limit` when one is given.
    virtual void getSizeForRendering(QSize &size, const QSize *limit) = 0;
    /// Draws the tooltip into `rect` of `painter`.
    virtual void renderToolTip(QPainter *painter, const QRect &rect) = 0;
    /// Whether the tooltip may show for what lies under the mouse now.
    virtual bool canDisplayToolTip() = 0;
    /// Prepares the tooltip for `owner`; false when it cannot be prepared now.
    virtual bool InitTooltip(QWidget *owner) = 0;
    virtual void MarkHidden() = 0;
    virtual bool IsShown() const = 0;
    virtual void SetMousePos(QPoint point) = 0;
    virtual QPoint GetMousePos() const = 0;
    /// Whether a mouse position was given (it is not (-1, -1)).
    virtual bool HasMousePos() const = 0;
    /// How far from the mouse the tooltip stands.
    virtual QSize GetOffset() const = 0;
};

} // namespace kvx
