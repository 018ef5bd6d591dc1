#pragma once
// CTemplListDragController: the drag controller of a template list: the list is a drag source
// only, so nothing at all is dropped onto it (its own rows, another list's or any other data).

#include "Panovex/Lists/ListDragController.h"

namespace kvx {

class CTemplListDragController final : public CDragController
{
public:
    explicit CTemplListDragController(CXOleDragListCtrl *list)
        : CDragController(list, true)
    {}

    bool canDrop(const QMimeData *, DROPEFFECT *effect) override
    {
        if (effect)
            *effect = nsDropEffect::kNone;
        return false;
    }
    bool foreignDataDrop(const QMimeData *, DROPEFFECT, QPoint) override { return false; }
};

} // namespace kvx
