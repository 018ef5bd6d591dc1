#include "ZentrelClient/View/BoxDropFeedback.h"

#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "ZentrelClient/Clipboard/BoxDragSource.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"

#include <QtCore/QObject>

namespace kvx {

namespace {

/// The chart view whose widget `source` is (or lies in); none.
CZentrelViewBase *boxFeedbackSourceView(QObject *source)
{
    for (QObject *at = source; at; at = at->parent())
        if (auto *view = dynamic_cast<CZentrelViewBase *>(at))
            return view;
    return nullptr;
}

/// Whether `node`'s box is one of the boxes `from` drags.
bool boxFeedbackDragged(CZentrelViewBase *from, CZTGroupBox *node)
{
    CZTSelection *selection = from ? from->GetSelection() : nullptr;
    if (!selection)
        return false;
    for (CZTElement *element : selection->GetSelectionList()) {
        auto *box = element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element)
                                                              : nullptr;
        if (box && box->GetRecord() == node->GetRecord())
            return true;
    }
    return false;
}

} // namespace

unsigned CBoxDropFeedback::CursorFor(int action, bool copy)
{
    switch (action) {
    case CZTBoxDropRules::daChild: return copy ? 1056 : 1057;
    case CZTBoxDropRules::daBeforeLeft: return copy ? 1054 : 1055;
    case CZTBoxDropRules::daAfterRight: return copy ? 1052 : 1053;
    case CZTBoxDropRules::daBeforeAbove: return copy ? 1051 : 1050;
    case CZTBoxDropRules::daAfterBelow: return copy ? 1049 : 1048;
    case CZTBoxDropRules::daNewRecord: return copy ? 774 : 775;
    default: return 0;
    }
}

unsigned CBoxDropFeedback::Show(CZentrelViewBase &view, QPoint point, Qt::DropAction effect,
                                QObject *source)
{
    const bool copy = effect == Qt::CopyAction;
    unsigned cursor = 0;
    CZTBox *shown = nullptr;
    CDPoint at;
    CZTGroupBox *node = effect == Qt::CopyAction || effect == Qt::MoveAction
                            ? CSelectControllerBoxes::DropBoxAt(view, point, at)
                            : nullptr;
    if (node && (copy || !boxFeedbackDragged(boxFeedbackSourceView(source), node))) {
        const CSelectControllerBoxes::SDropPlace place =
            CSelectControllerBoxes::DropPlaceAt(node, at);
        // Below a box that opens a sub-chart of its own no subordinate goes. A copy always
        // lands below the box it is dropped on (the paste copies the branch under it), so its
        // picture names that place wherever the pointer is over the box.
        if (copy)
            cursor = place.hitPosition && place.action && !place.opens
                         ? CursorFor(CZTBoxDropRules::daChild, true)
                         : 0u;
        else if (place.hitPosition &&
                 !(place.action == CZTBoxDropRules::daChild && place.opens))
            cursor = CursorFor(place.action, false);
        if (cursor)
            shown = node->AsBox();
    }
    view.Scrolling().SetHighlightRect(shown);
    if (CBoxDragSource *drag = CBoxDragSource::Current())
        drag->ShowCursor(effect, cursor);
    return cursor;
}

void CBoxDropFeedback::Clear(CZentrelViewBase &view)
{
    view.Scrolling().SetHighlightRect(nullptr);
}

} // namespace kvx
