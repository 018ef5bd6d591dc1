#include "ZentrelClient/Frame/ViewsListDragController.h"

namespace kvx {

CViewsListDragController::~CViewsListDragController() = default;

bool CViewsListDragController::canDrop(const QMimeData *, DROPEFFECT *effect)
{
    if (effect)
        *effect = nsDropEffect::kNone;
    return false;
}

bool CViewsListDragController::foreignDataDrop(const QMimeData *, DROPEFFECT, QPoint)
{
    return false;
}

} // namespace kvx
