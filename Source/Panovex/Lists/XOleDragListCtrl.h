#pragma once
// CXOleDragListCtrl: a list whose selected rows drag to a list of its kind in this or another
// window or process. A drag carries no row contents: its record (CDragInfoRecord) holds the
// start row, the start row's data, the start point and the data of every selected row, under
// the format "CXOleDragListCtrl format". What a drop means is the business of the list's drag
// controller (IDragHolder); the default one, CDragController, hands a drop back on the same
// list to moveItems and one from another list to addItems. While a drop hovers, the row under
// the cursor carries the drop highlight (drawn as a frame).

#include "Panovex/Lists/ExtListCtrl.h"
#include "Panovex/Transfer/DragController.h"

#include <QtGui/QPixmap>

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CXDropTarget;

class CXOleDragListCtrl : public CZTExtListCtrl, public IDragHolder
{
public:
    /// The record of one drag: made by the source list for its drag (and its drag info while
    /// the drag runs), or read from the dropped data.
    class CDragInfo
    {
    public:
        /// The drag of `list` from the row at the point: the selected rows' data.
        CDragInfo(CXOleDragListCtrl &list, int startRow, QPoint start);
        /// A record to read a drop into.
        CDragInfo();
        ~CDragInfo();
        CDragInfo(const CDragInfo &) = delete;
        CDragInfo &operator=(const CDragInfo &) = delete;

        QByteArray Serialize() const;
        /// Reads the block; false, and the record left empty, for a block that does not hold
        /// what its count says.
        bool Load(const QByteArray &block);

        CXOleDragListCtrl *list = nullptr;
        QPoint start;
        int startRow = -1;
        std::uint32_t startData = 0;
        std::vector<std::uint32_t> data;
        bool single = false;
        QPoint hotSpot;
    };

    explicit CXOleDragListCtrl(QWidget *parent = nullptr);
    ~CXOleDragListCtrl() override;

    /// The MIME type of the list format, registered on the first call.
    static QString getClipboardFormat();

    virtual bool canBeginDrag(int row);
    IDragController *getDragController() override { return m_controller; }
    void setDragController(IDragController *controller) override;

    /// Registers the drop target for the list, once; answers whether it is registered.
    bool RegisterDragDrop();
    bool isRegistered() const { return m_registered; }
    CXDropTarget *DropTarget() const { return m_dropTarget.get(); }

    void SetDragInfo(CDragInfo *info) { m_dragInfo = info; }
    CDragInfo *GetDragInfo() const { return m_dragInfo; }
    bool isMyDrag() const { return m_dragInfo != nullptr; }
    std::uint32_t GetImgColorMask() const { return m_colorMask; }
    void SetImgColorMask(std::uint32_t colour) { m_colorMask = colour; }

    void ClearSelection();
    bool SelectItem(int row);
    int getSelectedCount() const { return GetSelectedCount(); }
    int getFirstSelectedIndex() const;
    void SelectDropTarget(int row);
    int GetDropHighlightedRow() const { return m_dropRow; }
    int RemoveNullDataItems();
    int RemoveDragInfoItems();
    /// The small chart picture (12827), its first image the row's own icon when it has one.
    QPixmap createPreDefinedImage(int row);
    /// The picture of the selected rows; the hot spot (when asked) relative to it.
    QPixmap CreateDragImageEx(QPoint *hotSpot);
    void setNonDragImage() { m_nonDragImage = true; }
    bool isNonDragImage() const { return m_nonDragImage; }

    /// Begins a drag of the selected rows from the row at the point, as the list does when
    /// the mouse moves with the button down over a selected row.
    void OnBeginDrag(int row, QPoint point);

protected:
    /// Runs the drag of the record; answers its effect.
    virtual DROPEFFECT DoDrag(CDragInfo &info);
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect rowRect(int row) const;

    std::unique_ptr<CXDropTarget> m_dropTarget;
    bool m_registered = false;
    CDragInfo *m_dragInfo = nullptr;
    IDragController *m_controller = nullptr;
    std::uint32_t m_colorMask = 0x00FF00;
    int m_dropRow = -1;
    bool m_nonDragImage = false;
    int m_pressRow = -1;
    bool m_pressKept = false;
    QPoint m_pressPos;
};

} // namespace kvx
