#pragma once
// CXOleDragTreeCtrl: a multi-selection tree whose items drag to a tree of its kind in this or
// another window or process, under the format "CXOleDragTreeCtrl format" (the record holds the
// tree's time stamp, the start item's data, the start point and the data of every selected
// item; the receiver finds its items by their data, FindData). Editing by keys, labels and the
// context menu is off; the right-button drag inside the tree stays. A left drag begun without
// Ctrl or Shift carries the item it began on only. A drag the user cancels calls the
// controller's onDragNone, then onEscapeDrag.

#include "Panovex/Lists/EditTreeCtrlEx.h"
#include "Panovex/Transfer/DragController.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CXDropTarget;

class CXOleDragTreeCtrl : public CEditTreeCtrlEx, public IDragHolder
{
public:
    class CDragInfo
    {
    public:
        /// The drag of `tree` from the item at the point: the selected items' data.
        CDragInfo(CXOleDragTreeCtrl &tree, HTREEITEM startItem, QPoint start);
        CDragInfo();
        ~CDragInfo();
        CDragInfo(const CDragInfo &) = delete;
        CDragInfo &operator=(const CDragInfo &) = delete;

        QByteArray Serialize() const;
        bool Load(const QByteArray &block);

        CXOleDragTreeCtrl *tree = nullptr;
        QPoint start;
        HTREEITEM startItem = nullptr;
        std::uint32_t startData = 0;
        std::vector<std::uint32_t> data;
        bool single = false;
        HTREEITEM dropItem = nullptr;
        QPoint hotSpot;
        long timeStamp = 0;
    };

    explicit CXOleDragTreeCtrl(QWidget *parent = nullptr);
    ~CXOleDragTreeCtrl() override;

    static QString getClipboardFormat();

    bool CanEditLabel(HTREEITEM item) override;
    bool CanDeleteItem(HTREEITEM item) override;
    bool CanInsertItem(HTREEITEM parent) override;
    bool CanSortLevel(HTREEITEM item) override;
    void DisplayContextMenu(QPoint screenPoint) override;
    void OnBeginDrag(HTREEITEM item, bool rightButton) override;

    virtual void createImageList();
    virtual void onEscapeDrag();
    virtual std::uint32_t getDWordInfoForDrag(HTREEITEM item);
    virtual long getTimeStamp();
    virtual bool canBeginDrag();

    IDragController *getDragController() override { return m_controller; }
    void setDragController(IDragController *controller) override;
    /// The image size, the drop target, multiple selection, and a controller (a new
    /// CTreeDragController when none is given).
    void doInitController(IDragController *controller);

    bool RegisterDragDrop();
    bool isRegistered() const { return m_registered; }
    CXDropTarget *DropTarget() const { return m_dropTarget.get(); }
    void SetDragInfo(CDragInfo *info) { m_dragInfo = info; }
    CDragInfo *GetDragInfo() const { return m_dragInfo; }
    bool isMyDrag() const { return m_dragInfo != nullptr; }
    int getSelectedCount() const { return GetSelectedCount(); }
    void clearSelection() { ClearSelection(nullptr); }
    std::uint32_t GetImgColorMask() const { return m_colorMask; }
    void SetImgColorMask(std::uint32_t colour) { m_colorMask = colour; }
    /// Clears the selection and highlights the item under the point (none: no highlight).
    void selectDropItem(const QPoint *point);
    HTREEITEM GetDropItem() const { return m_dropItem; }
    QPixmap createDragImageEx(QPoint *hotSpot);
    int RemoveDragInfoItems() { return 0; }
    /// The first item below `parent` (below the first top item when none) with the data.
    HTREEITEM FindData(std::uint32_t data, HTREEITEM parent = nullptr) const;
    int GetMaxLevel(HTREEITEM parent, int level);
    /// Whether the data offers the tree format; its time stamp (0 when unreadable).
    static bool isOleDragTreeInfoAvailable(const QMimeData *data, long &timeStamp);

protected:
    virtual DROPEFFECT DoDrag(CDragInfo &info);

private:
    HTREEITEM findBelow(std::uint32_t data, HTREEITEM parent) const;
    void maxLevel(HTREEITEM parent, int level);

    std::unique_ptr<CXDropTarget> m_dropTarget;
    bool m_registered = false;
    CDragInfo *m_dragInfo = nullptr;
    IDragController *m_controller = nullptr;
    std::uint32_t m_colorMask = 0x00FF00;
    HTREEITEM m_dropItem = nullptr;
    int m_deepest = 0;
};

} // namespace kvx
