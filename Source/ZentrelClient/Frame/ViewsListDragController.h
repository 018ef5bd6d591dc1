#pragma once
// CViewsListDragController: the drag controller of the Views panel's list. The list is a drag
// source only: its views are dragged out (onto a chart), nothing is dropped into it.

#include "Panovex/Lists/ListDragController.h"

namespace kvx {

class CViewsListDragController final : public CDragController
{
public:
    explicit CViewsListDragController(CXOleDragListCtrl *list)
        : CDragController(list, true)
    {}
    ~CViewsListDragController() override;

    bool canDrop(const QMimeData *data, DROPEFFECT *effect) override;
    bool foreignDataDrop(const QMimeData *data, DROPEFFECT effect, QPoint point) override;
};

} // namespace kvx
