#pragma once
// IXToolTipRender: what the chart view's tooltip manager asks of a tooltip it shows: its size
// and its drawing, whether it may show now for what lies under the mouse, its owner window,
// whether it is shown, the point it stands at (its anchor) and the shift of its rectangle.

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
    /// The tooltip is hidden.
    virtual void OnHide() = 0;
    virtual bool IsShown() const = 0;
    /// The anchor point in screen pixels; (-1, -1) for none.
    virtual void SetTopLeftPoint(QPoint point) = 0;
    virtual QPoint GetTopLeftPoint() const = 0;
    /// Whether an anchor point was given (it is not (-1, -1)).
    virtual bool HasTopLeftPoint() const = 0;
    /// The shift applied to the tooltip's rectangle `rect` before it is shown.
    virtual void GetOffset(QSize &offset, const QRect &rect) = 0;
};

} // namespace kvx
