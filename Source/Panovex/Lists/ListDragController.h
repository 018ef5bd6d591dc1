#pragma once
// CDragController: the default drag controller of a drag list. It takes the list's own format
// (a drag from the same list as a move, from another list as a copy; nothing when the list is
// only a source), highlights the row under a hovering drop and hands a drop to three hooks:
// moveItems for the list's own rows, addItems for rows of another list (the record read from
// the dropped block; a block that does not hold what it says is refused, nothing dropped) and
// foreignDataDrop for other formats, which a derived controller accepts through canDrop. The
// hooks answer false here. A drop answers a copy, so no source deletes anything afterwards.

#include "Panovex/Lists/XOleDragListCtrl.h"
#include "Panovex/Transfer/DragController.h"

#include <QtCore/QString>

namespace kvx {

class CDragController : public IDragController
{
public:
    CDragController(CXOleDragListCtrl *list, bool onlySource);
    CDragController(const CDragController &) = default;
    CDragController &operator=(const CDragController &) = default;

    bool isOnlySource() const { return m_onlySource; }

    DROPEFFECT doDragEnter(const QMimeData *data, CDragKeys keys, QPoint point) override;
    DROPEFFECT doDragOver(const QMimeData *data, CDragKeys keys, QPoint point) override;
    bool doDrop(const QMimeData *data, DROPEFFECT effect, QPoint point) override;
    DROPEFFECT doDropEx(const QMimeData *data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        QPoint point) override;
    void doDragLeave() override;
    DROPEFFECT doDragScroll(CDragKeys keys, QPoint point) override;
    void release() override;
    bool canDrop(const QMimeData *data, DROPEFFECT *effect) override;
    void onDragNone() override;
    bool onScroll(unsigned code, unsigned position, bool doScroll) override;
    virtual ~CDragController();

    virtual bool moveItems(CXOleDragListCtrl::CDragInfo *info, QPoint point);
    virtual bool addItems(CXOleDragListCtrl::CDragInfo *info, QPoint point);
    virtual bool foreignDataDrop(const QMimeData *data, DROPEFFECT effect, QPoint point);

protected:
    CXOleDragListCtrl *List() const { return m_list; }

private:
    CXOleDragListCtrl *m_list;
    QString m_format;
    bool m_onlySource;
};

} // namespace kvx
