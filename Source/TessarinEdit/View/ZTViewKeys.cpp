// The chart view's keys and wheel: the direction keys scroll by a line or a page, Home and End
// go to the highest and the lowest box, the keypad's + and - zoom a step (and so do Ctrl++ and
// Ctrl+-, the desktop's zoom keys), F8 fits the chart into the window (Ctrl+F8: 100 %), Ctrl+H
// opens or closes the overview; the keys that edit are left to derived views. The wheel zooms (with the zoom-wheel flag or Ctrl) or scrolls;
// over the horizontal bar it scrolls sideways, a line a notch. The wheel arrives as a
// QWheelEvent, to the view or to the bar it turns over (the view filters the bars' wheel
// events): there is no non-client hit test to remember and no registered wheel message.

#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ScrollUpdateLock.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>

#include <cmath>

namespace kvx {

namespace {
// The key codes the view reacts to.
constexpr unsigned ztKeyTab = 0x09, ztKeyReturn = 0x0D, ztKeyPrior = 0x21, ztKeyNext = 0x22,
                   ztKeyEnd = 0x23, ztKeyHome = 0x24, ztKeyLeft = 0x25, ztKeyUp = 0x26,
                   ztKeyRight = 0x27, ztKeyDown = 0x28, ztKeyInsert = 0x2D, ztKeyDelete = 0x2E,
                   ztKeyH = 0x48, ztKeyPad8 = 0x68, ztKeyAdd = 0x6B, ztKeySubtract = 0x6D,
                   ztKeyF8 = 0x77;
/// The wheel's flag for Ctrl held.
constexpr unsigned ztWheelCtrl = 0x8;
/// The scroll bar codes of the wheel's position: over the horizontal, the vertical bar.
constexpr int ztOverHorizontalBar = 6, ztOverVerticalBar = 7;

/// Whether the key is one of the zoom keys the desktop names (Ctrl++ and Ctrl+-), with +
/// typed with Shift as well, as a keyboard that has + above = gives it.
bool ztIsZoomKey(const QKeyEvent &event, QKeySequence::StandardKey zoom, Qt::Key key)
{
    if (event.matches(zoom))
        return true;
    const Qt::KeyboardModifiers held =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier | Qt::ShiftModifier);
    return event.key() == key && held == Qt::ControlModifier;
}

/// The key code of a Qt key (0 for a key the view does not know).
unsigned ztKeyCode(const QKeyEvent &event)
{
    // Ctrl++ and Ctrl+- zoom as the keypad's + and - do.
    if (ztIsZoomKey(event, QKeySequence::ZoomIn, Qt::Key_Plus))
        return ztKeyAdd;
    if (ztIsZoomKey(event, QKeySequence::ZoomOut, Qt::Key_Minus))
        return ztKeySubtract;
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (event.key()) {
    case Qt::Key_Tab: return ztKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return ztKeyReturn;
    case Qt::Key_PageUp: return ztKeyPrior;
    case Qt::Key_PageDown: return ztKeyNext;
    case Qt::Key_End: return ztKeyEnd;
    case Qt::Key_Home: return ztKeyHome;
    case Qt::Key_Left: return ztKeyLeft;
    case Qt::Key_Up: return ztKeyUp;
    case Qt::Key_Right: return ztKeyRight;
    case Qt::Key_Down: return ztKeyDown;
    case Qt::Key_Insert: return ztKeyInsert;
    case Qt::Key_Delete: return ztKeyDelete;
    case Qt::Key_H: return ztKeyH;
    case Qt::Key_8: return keypad ? ztKeyPad8 : 0;
    case Qt::Key_Plus: return keypad ? ztKeyAdd : 0;
    case Qt::Key_Minus: return keypad ? ztKeySubtract : 0;
    case Qt::Key_F8: return ztKeyF8;
    default: return 0;
    }
}

/// The process-wide guard of the wheel zoom against running inside itself.
bool ztWheelZoomBusy = false;
} // namespace

void CZTNavigateView::keyPressEvent(QKeyEvent *event)
{
    const unsigned key = ztKeyCode(*event);
    if (!key) {
        event->ignore();
        return;
    }
    OnKeyDown(key, unsigned(std::max(1, event->count())), event->modifiers());
    event->accept();
}

void CZTNavigateView::OnKeyDown(unsigned key, unsigned repeat, Qt::KeyboardModifiers modifiers)
{
    if (IsPanning())
        return;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
    case ztKeyTab: OnVkTab(repeat); break;
    case ztKeyReturn: OnVkReturn(repeat); break;
    case ztKeyPrior: OnVkPrior(repeat); break;
    case ztKeyNext: OnVkNext(repeat); break;
    case ztKeyEnd: OnVkEnd(repeat); break;
    case ztKeyHome: OnVkHome(repeat); break;
    case ztKeyLeft: OnVkLeft(repeat); break;
    case ztKeyUp: OnVkUp(repeat); break;
    case ztKeyRight: OnVkRight(repeat); break;
    case ztKeyDown: OnVkDown(repeat); break;
    case ztKeyInsert: OnVkInsert(repeat); break;
    case ztKeyDelete: OnVkDelete(repeat); break;
    case ztKeyH:
    case ztKeyPad8:
        if (ctrl)
            DoOverviewWindow();
        break;
    case ztKeyAdd: OnVkAdd(repeat); break;
    case ztKeySubtract: OnVkSubtract(repeat); break;
    case ztKeyF8:
        if (ctrl)
            View().ZoomCommands().DoSetZoomLevel(1.0);
        else
            View().ZoomCommands().DoZoomToFit();
        break;
    default: break;
    }
}

void CZTNavigateView::KeyScroll(unsigned key)
{
    unsigned code = 0;
    switch (key) {
    case ztKeyPrior: code = 0x02FF; break;
    case ztKeyNext: code = 0x03FF; break;
    case ztKeyLeft: code = 0xFF00; break;
    case ztKeyUp: code = 0x00FF; break;
    case ztKeyRight: code = 0xFF01; break;
    case ztKeyDown: code = 0x01FF; break;
    default: return;
    }
    OnScroll(code, true);
}

void CZTNavigateView::OnVkDown(unsigned)
{
    KeyScroll(ztKeyDown);
}

void CZTNavigateView::OnVkUp(unsigned)
{
    KeyScroll(ztKeyUp);
}

void CZTNavigateView::OnVkLeft(unsigned)
{
    KeyScroll(ztKeyLeft);
}

void CZTNavigateView::OnVkRight(unsigned)
{
    KeyScroll(ztKeyRight);
}

void CZTNavigateView::OnVkNext(unsigned)
{
    KeyScroll(ztKeyNext);
}

void CZTNavigateView::OnVkPrior(unsigned)
{
    KeyScroll(ztKeyPrior);
}

void CZTNavigateView::OnVkHome(unsigned)
{
    if (CZTBox *box = View().Scrolling().FindTopMostBox())
        Navigate(box, true);
}

void CZTNavigateView::OnVkEnd(unsigned)
{
    if (CZTBox *box = View().Scrolling().FindBottomMostBox())
        Navigate(box, true);
}

void CZTNavigateView::OnVkAdd(unsigned)
{
    View().ZoomCommands().DoZoomIn();
}

void CZTNavigateView::OnVkSubtract(unsigned)
{
    View().ZoomCommands().DoZoomOut();
}

// The wheel

void CZTNavigateView::wheelEvent(QWheelEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    int overBar = 0;
    // A wheel over a bar scrolls along it.
    if (horizontalScrollBar()->isVisible() &&
        horizontalScrollBar()->rect().contains(horizontalScrollBar()->mapFromGlobal(global)))
        overBar = ztOverHorizontalBar;
    else if (verticalScrollBar()->isVisible() &&
             verticalScrollBar()->rect().contains(verticalScrollBar()->mapFromGlobal(global)))
        overBar = ztOverVerticalBar;
    const unsigned flags = event->modifiers().testFlag(Qt::ControlModifier) ? ztWheelCtrl : 0u;
    OnMouseWheel(flags, event->angleDelta().y(), {global.x(), global.y()}, overBar);
    event->accept();
}

bool CZTNavigateView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel &&
        (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint global = wheel->globalPosition().toPoint();
        const unsigned flags =
            wheel->modifiers().testFlag(Qt::ControlModifier) ? ztWheelCtrl : 0u;
        const int delta = wheel->angleDelta().y() ? wheel->angleDelta().y()
                                                  : wheel->angleDelta().x();
        OnMouseWheel(flags, delta, {global.x(), global.y()},
                     watched == horizontalScrollBar() ? ztOverHorizontalBar : ztOverVerticalBar);
        return true;
    }
    return ZTSECPanView::eventFilter(watched, event);
}

bool CZTNavigateView::OnMouseWheel(unsigned flags, int delta, zt::platform::Point globalPoint,
                                   int overBar)
{
    if (overBar == ztOverHorizontalBar) {
        if (!HasScrollBar(Qt::Horizontal))
            return false;
        // Rolled toward the user (delta 0 or less): a line right.
        return OnScroll(delta <= 0 ? 0xFF01 : 0xFF00, true);
    }
    if (overBar == ztOverVerticalBar)
        return ScrollWheel(delta);
    if (CZTViewZoomCommands::IsZoomWheel() || (flags & ztWheelCtrl))
        return DoZoomWheel(flags, delta, globalPoint) != 0;
    return ScrollWheel(delta);
}

int CZTNavigateView::DoZoomWheel(unsigned, int delta, zt::platform::Point screenPoint)
{
    if (CZTZoomView::GetZoomMode() != zmNormal)
        SetZoomMode(zmNormal);
    if (ztWheelZoomBusy)
        return 1;
    ztWheelZoomBusy = true;
    {
        CZTViewUpdator updator(&View());
        const QPoint client = viewport()->mapFromGlobal(QPoint(screenPoint.x, screenPoint.y));
        zt::platform::Point logical{client.x(), client.y()};
        DPtoLP(logical);
        const float old = CZTZoomView::GetZoomLevel();
        const double next = View().ZoomCommands().GetNextZoom(delta > 0);
        if (std::fabs(float(next) - old) > 1e-6f &&
            View().ZoomCommands().IsCorrectZoomLevel(float(next))) {
            CScrollUpdateLock lock(&View());
            SetZoomLevel(float(next));
            const double zoom = CZTZoomView::GetZoomLevel();
            UpdateViewport(nullptr);
            // The chart point under the mouse stays under it.
            View().Scrolling().ScrollToPosition({int(logical.x * zoom - client.x() + 0.5),
                              int(logical.y * zoom - client.y() + 0.5)});
        }
    }
    ztWheelZoomBusy = false;
    return 1;
}

} // namespace kvx
