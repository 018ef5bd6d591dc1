#pragma once
// CDragData: one drag inside an editable tree: the tree, the cursor at the start (given back
// at the end), the dragged item, the drop target under the cursor at the last move, the hover
// count that expands an item after 15 moves over it, the picture shown at the cursor (none
// when the tree gave none), whether the right button drags, and the last drop hint.

#include "Panovex/Lists/EditTreeCtrl.h"

#include <QtGui/QCursor>
#include <QtGui/QPixmap>

#include <cstdint>
#include <memory>

class QLabel;

namespace kvx {

class CDragData
{
public:
    CDragData(CEditTreeCtrl &tree, QTreeWidgetItem *item, bool rightButton);
    virtual ~CDragData();
    CDragData(const CDragData &) = delete;
    CDragData &operator=(const CDragData &) = delete;

    virtual void StartDrag();
    virtual void StopDrag();
    virtual void CreateImage();
    virtual void DestroyImage();
    /// Counts the moves over the item: true at the 15th in a row over it (the count starts
    /// again), false for a move onto another item.
    virtual bool CheckExpand(QTreeWidgetItem *item);
    void HideImage();
    void ShowImage(QPoint point);

    QTreeWidgetItem *GetDraggedItem() const { return m_dragged; }
    QTreeWidgetItem *GetDropTarget() const { return m_dropTarget; }
    void SetDropTarget(QTreeWidgetItem *item) { m_dropTarget = item; }
    bool IsRightDrag() const { return m_rightButton; }
    CEditTreeCtrl::EDropHint GetDropHint() const { return m_hint; }
    void SetDropHint(CEditTreeCtrl::EDropHint hint) { m_hint = hint; }
    std::uint16_t HoverCount() const { return m_hoverCount; }
    /// The picture at the cursor; null while there is none.
    QPixmap Image() const;
    bool IsImageShown() const;

protected:
    /// Shows the picture at the cursor and follows it (a null picture: no picture).
    void BeginImage(const QPixmap &image);
    CEditTreeCtrl &Tree() const { return m_tree; }

private:
    CEditTreeCtrl &m_tree;
    QCursor m_startCursor;
    bool m_hadCursor = false;
    QTreeWidgetItem *m_dragged;
    QTreeWidgetItem *m_dropTarget = nullptr;
    std::uint16_t m_hoverCount = 0;
    std::unique_ptr<QLabel> m_image;
    bool m_rightButton;
    CEditTreeCtrl::EDropHint m_hint = CEditTreeCtrl::DropNone;
};

} // namespace kvx
