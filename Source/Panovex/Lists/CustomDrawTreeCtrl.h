#pragma once
// CCustomDrawTreeCtrl: a tree whose painting asks its own operations, stage by stage,
// whether it takes part, which colours and font an item gets and whether it draws a stage
// itself (the tree dispatch of CustomDrawDispatch.h). The class answers "no" to everything;
// derived trees override what they need. The sub-item operations exist for derived trees
// that share code with the list; the tree's dispatch never calls them.

#include "Panovex/Lists/CustomDrawDispatch.h"

#include <QtWidgets/QTreeWidget>

#include <cstdint>

namespace kvx {

using HTREEITEMW = QTreeWidgetItem *;

class CCustomDrawTreeCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CCustomDrawTreeCtrl(QWidget *parent = nullptr);
    ~CCustomDrawTreeCtrl() override;

    virtual bool IsDraw() { return false; }
    virtual bool OnDraw(QPainter *, const QRect &) { return false; }
    virtual bool IsNotifyItemDraw() { return false; }
    virtual bool IsNotifyPostPaint() { return false; }
    virtual bool IsPostDraw() { return false; }
    virtual bool OnPostDraw(QPainter *, const QRect &) { return false; }
    virtual const QFont *FontForItem(HTREEITEMW, unsigned, long) { return nullptr; }
    virtual std::uint32_t FgColorForItem(HTREEITEMW, unsigned, long)
    {
        return nsCustomDraw::kDefaultColor;
    }
    virtual std::uint32_t BkColorForItem(HTREEITEMW, unsigned, long)
    {
        return nsCustomDraw::kDefaultColor;
    }
    virtual bool IsItemDraw(HTREEITEMW, unsigned, long) { return false; }
    virtual bool OnItemDraw(QPainter *, HTREEITEMW, unsigned, long) { return false; }
    virtual bool IsNotifyItemPostPaint(HTREEITEMW, unsigned, long) { return false; }
    virtual bool IsItemPostDraw() { return false; }
    virtual bool OnItemPostDraw(QPainter *, HTREEITEMW, unsigned, long) { return false; }
    virtual std::uint32_t FgColorForSubItem(HTREEITEMW, unsigned, long)
    {
        return nsCustomDraw::kDefaultColor;
    }
    virtual std::uint32_t BkColorForSubItem(HTREEITEMW, unsigned, long)
    {
        return nsCustomDraw::kDefaultColor;
    }
    virtual bool IsSubItemDraw(HTREEITEMW, unsigned, long) { return false; }
    virtual bool OnSubItemDraw(QPainter *, HTREEITEMW, unsigned, long) { return false; }
    virtual bool IsNotifySubItemPostPaint(HTREEITEMW, unsigned, long) { return false; }
    virtual bool IsSubItemPostDraw() { return false; }
    virtual bool OnSubItemPostDraw(QPainter *, HTREEITEMW, unsigned, long) { return false; }

    /// Runs one stage of the tree dispatch (a null record is ignored).
    unsigned CustomDraw(CCustomDrawRecord *record);
    unsigned LastPrePaintResult() const { return m_prePaintResult; }
    QTreeWidgetItem *ItemOfIndex(const QModelIndex &index) const { return itemFromIndex(index); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CSavedFont m_saved;
    unsigned m_prePaintResult = 0;
};

} // namespace kvx
