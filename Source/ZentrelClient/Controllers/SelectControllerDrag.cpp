// The select tool's drags of elements, started once a press on an element moved by the
// desktop's drag distance: boxes leave the view as chart data (the drop side decides: a move
// onto another box of the same chart, a copy with Ctrl); with Shift a box is moved by an
// offset inside its branch instead; floating objects are moved inside the chart, and let go
// over another chart view they are dropped there as chart data (that view copies them).

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/Trackers/MoveRectTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Clipboard/BoxDragSource.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ScratchDocuments.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"
#include "ZentrelClient/Clipboard/ZTSrvrItem.h"
#include "ZentrelClient/Controllers/FloatingObjectMover.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QCursor>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kvx {
namespace {

CSelectController::DragRunner &dragRunner()
{
    static CSelectController::DragRunner runner;
    return runner;
}

/// The loop of a tracker started after the drag distance begins where the mouse is now.
void dragSeedLoop(CZentrelViewBase *view)
{
    QWidget *port = view->viewport();
    const QPoint now = port->mapFromGlobal(QCursor::pos());
    QCoreApplication::postEvent(
        port, new QMouseEvent(QEvent::MouseMove, QPointF(now), QPointF(QCursor::pos()),
                              Qt::NoButton, Qt::LeftButton, QGuiApplication::keyboardModifiers()));
}

/// The offset a move tracker ended with in chart units; false when nothing moved.
bool dragRun(CMoveRectTracker &tracker, CZentrelViewBase *view, QPoint press, CDSize &out)
{
    dragSeedLoop(view);
    const bool changed = tracker.TrackRubberBand({press.x(), press.y()}, true);
    if (!changed || tracker.IsEscapePressed() || !tracker.HasMoved())
        return false;
    const zt::platform::Size pixels = tracker.GetOffset();
    if (pixels.cx == 0 && pixels.cy == 0)
        return false;
    CDPoint origin(0, 0), moved(pixels.cx, pixels.cy);
    view->DPtoABS(origin);
    view->DPtoABS(moved);
    out = {moved.x - origin.x, moved.y - origin.y};
    return true;
}

/// The chart view under the pointer; none.
CZentrelViewBase *viewUnderPointer()
{
    for (QObject *at = CZTOleDropSource::WindowAtPoint(QCursor::pos()); at; at = at->parent())
        if (auto *view = dynamic_cast<CZentrelViewBase *>(at))
            return view;
    return nullptr;
}

/// The floating objects selected in `from`, taken at `anchor` (chart units), dropped where the
/// pointer is over `into`'s drawing area as a drag's data; whether `into` took them.
bool dropFloatingInto(CZentrelViewBase &from, CZTSelection *selection, const CDPoint &anchor,
                      CZentrelViewBase &into)
{
    std::unique_ptr<CScratchDocument> document =
        CScratchDocuments::FromSelection(from, selection, true, true, true, false);
    if (!document)
        return false;
    CZTSrvrItem item(document.get(), true, true, false);
    item.SpecInfo().SetAnchor(anchor);
    std::unique_ptr<QMimeData> data = item.FillData();
    QWidget *area = into.viewport();
    if (!data || !area)
        return false;
    const QPoint at = area->mapFromGlobal(QCursor::pos());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &move);
    QDropEvent drop(QPointF(at), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(area, &drop);
    return drop.isAccepted();
}

} // namespace

CSelectController::DragRunner CSelectController::SetDragRunner(DragRunner runner)
{
    DragRunner old = std::move(dragRunner());
    dragRunner() = std::move(runner);
    return old;
}

Qt::DropAction CSelectController::DragBoxes(CZTElement *element)
{
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    auto *dragged = dynamic_cast<CZTContentBox *>(element);
    if (!view || !selection || !dragged)
        return Qt::IgnoreAction;
    CDPoint anchor(m_ptPress.x(), m_ptPress.y());
    view->DPtoABS(anchor);
    std::unique_ptr<QMimeData> data = CSelectControllerBoxes::DragData(*view, selection, anchor);
    if (!data)
        return Qt::IgnoreAction;
    // The press and the dragged box's corner, both in the view's client pixels.
    CDRect rect = dragged->GetRect(false);
    view->ABStoDP(rect);
    const QPoint offset = m_ptPress - QPoint(int(std::min(rect.left, rect.right)),
                                             int(std::min(rect.top, rect.bottom)));
    XPtr<CZTController> self(this);
    QWidget *source = view->viewport();
    // The views the boxes pass over name the place a drop would take through the source.
    CBoxDragSource drop;
    if (const DragRunner &runner = dragRunner())
        return runner(source, std::move(data), offset);
    return drop.Run(source, std::move(data), Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

bool CSelectController::DragBoxOffset(CZTElement *element)
{
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    auto *box = dynamic_cast<CZTContentBox *>(element);
    XChPosition *position = box ? box->GetRecord() : nullptr;
    if (!view || !model || !box || !position || !box->GetParent() || IsReadOnly())
        return false;
    {
        CZTViewUpdator updator(view);
        view->SetActiveElement(box, true, true, true, true);
    }
    XPtr<CZTController> self(this);
    CViewTrackerOwner owner(view);
    CMoveRectTracker tracker(&owner, box->GetRect(false));
    CDSize offset;
    if (!dragRun(tracker, view, m_ptPress, offset) || GetView() != view)
        return false;
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mOffset);
    auto *data = static_cast<XObj *>(position)->AsDataUnknown();
    if (!data)
        return false;
    data->GetProp(&layout, true);
    const CDPoint current = (layout.m_members & CPosLayout::mOffset) ? layout.m_offset : CDPoint{};
    XPropAuto<CPosLayoutProp> moved(CPosLayout::mOffset);
    moved.m_offset = {std::max(0.0, current.x + offset.cx), std::max(0.0, current.y + offset.cy)};
    if (moved.m_offset.x == current.x && moved.m_offset.y == current.y)
        return false;
    CZTTransaction step(model, handleEditString(nmHandleEditText::kMoveBoxStep), this);
    if (!model->ApplyObject(static_cast<XObj *>(position), &moved, 6, this)) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

bool CSelectController::DragFloating(CZTElement *element)
{
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    if (!view || !selection || !element || IsReadOnly())
        return false;
    CDRect bounds;
    selection->GetBoundRect(bounds, true, true);
    if (bounds.IsEmpty())
        return false;
    XPtr<CZTController> self(this);
    CViewTrackerOwner owner(view);
    CMoveRectTracker tracker(&owner, bounds);
    CDSize offset;
    const bool moved = dragRun(tracker, view, m_ptPress, offset);
    if (GetView() != view || tracker.IsEscapePressed())
        return false;
    // Let go over another chart view: another view of the same chart shows the objects moved
    // where the pointer holds them (with Ctrl, copied there); any other view takes a copy.
    if (CZentrelViewBase *into = viewUnderPointer(); into && into != view) {
        CDPoint anchor(m_ptPress.x(), m_ptPress.y());
        view->DPtoABS(anchor);
        const bool copy = tracker.GetModifiers().testFlag(Qt::ControlModifier);
        if (!copy && into->getXProject() == view->getXProject() &&
            into->GetXSubChart() == view->GetXSubChart() && into->viewport()) {
            const QPoint pointer = into->viewport()->mapFromGlobal(QCursor::pos());
            CDPoint at(pointer.x(), pointer.y());
            into->DPtoABS(at);
            CFloatingObjectMover mover(*this);
            return mover.MoveSelectedFreeObjects(selection, {at.x - anchor.x, at.y - anchor.y},
                                                 false);
        }
        return dropFloatingInto(*view, selection, anchor, *into);
    }
    if (!moved)
        return false;
    CFloatingObjectMover mover(*this);
    return mover.MoveSelectedFreeObjects(selection, offset, false);
}

} // namespace kvx
