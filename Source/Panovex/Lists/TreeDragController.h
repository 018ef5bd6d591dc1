#pragma once
// CTreeDragController: the default drag controller of a drag tree: as the list's controller
// (CDragController), with the item under the cursor highlighted as the drop item, handed to
// the hooks through the drag record; it scrolls the tree when asked.

#include "Panovex/Lists/XOleDragTreeCtrl.h"
#include "Panovex/Transfer/DragController.h"

#include <QtCore/QString>

namespace kvx {

class CTreeDragController : public IDragController
{
public:
    CTreeDragController(CXOleDragTreeCtrl *tree, bool onlySource);
    CTreeDragController(const CTreeDragController &) = default;
    CTreeDragController &operator=(const CTreeDragController &) = default;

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
    virtual ~CTreeDragController();

    virtual bool moveItems(CXOleDragTreeCtrl::CDragInfo *info, QPoint point);
    virtual bool addItems(CXOleDragTreeCtrl::CDragInfo *info, QPoint point);
    virtual bool foreignDataDrop(const QMimeData *data, DROPEFFECT effect, QPoint point,
                                 QTreeWidgetItem *dropItem);

protected:
    CXOleDragTreeCtrl *Tree() const { return m_tree; }

private:
    CXOleDragTreeCtrl *m_tree;
    QString m_format;
    bool m_onlySource;
};

} // namespace kvx
