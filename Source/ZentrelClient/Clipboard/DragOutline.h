#pragma once
// CDragOutline: the outline of a selection dragged over a chart view, drawn where the dragged
// boxes or floating objects would land. It is read from the drag's selection format when the
// drag enters the view, follows the pointer while the view offers a drop there, is hidden
// where the view offers none, and goes when the drag leaves or is dropped. It is drawn by a
// window of its own laid over the view's drawing area, which takes no mouse input; each move
// draws again only where the outline stood and where it stands now. Damaged outline bytes give
// no outline; the drop itself does not depend on it.

#include "Corvalin/Styles/StyleGeometry.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>

#include <memory>

class QMimeData;
class QPoint;
class QWidget;

namespace kvx {

class CSelTrace;
class CZentrelViewBase;

class CDragOutline
{
public:
    explicit CDragOutline(CZentrelViewBase &view);
    ~CDragOutline();
    CDragOutline(const CDragOutline &) = delete;
    CDragOutline &operator=(const CDragOutline &) = delete;

    /// Reads the outline `data` carries (replacing any earlier one); false when it carries
    /// none or its bytes are damaged (then there is no outline).
    bool Load(const QMimeData *data);
    /// Moves the outline to the pointer at the client point and shows it when `offered` (the
    /// view offers a drop there), else hides it. Nothing without an outline.
    void Follow(const QPoint &point, bool offered);
    /// Takes the outline away (drag left, dropped or ended).
    void Remove();

    bool HasOutline() const { return m_trace != nullptr; }
    /// Whether the outline is drawn on the view now.
    bool IsShown() const;
    /// The client rectangle of the whole outline where it is drawn now; empty when not shown.
    QRect ShownBounds() const;

private:
    class COverlay;

    CZentrelViewBase &m_view;
    std::unique_ptr<CSelTrace> m_trace;
    QPointer<COverlay> m_overlay;
};

} // namespace kvx
