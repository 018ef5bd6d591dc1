#pragma once
// CCustomDrawListCtrl: a report list whose painting asks its own operations, stage by stage,
// whether it takes part, which colours and font an item and a sub-item get, and whether it
// draws a stage itself (the list dispatch of CustomDrawDispatch.h). The class itself answers
// "no" to everything; derived lists override what they need. Items are the top-level rows,
// sub-items the columns; an item's data is kept with its row.

#include "Panovex/Lists/CorrectCutOffListCtrl.h"
#include "Panovex/Lists/CustomDrawDispatch.h"

#include <QtCore/QString>

#include <cstdint>

class QFont;
class QPainter;

namespace kvx {

class CCustomDrawListCtrl : public CCorrectCutOffListCtrl
{
    Q_OBJECT

public:
    explicit CCustomDrawListCtrl(QWidget *parent = nullptr);
    ~CCustomDrawListCtrl() override;

    virtual bool IsDraw() { return false; }
    virtual bool OnDraw(QPainter *, const QRect &) { return false; }
    virtual bool IsNotifyItemDraw() { return false; }
    virtual bool IsNotifyPostPaint() { return false; }
    virtual bool IsPostDraw() { return false; }
    virtual bool OnPostDraw(QPainter *, const QRect &) { return false; }
    virtual const QFont *FontForItem(int, unsigned, long) { return nullptr; }
    virtual std::uint32_t FgColorForItem(int, unsigned, long)
    {
        return nsCustomDraw::kDefaultColor;
    }
    virtual std::uint32_t BkColorForItem(int, unsigned, long)
    {
        return nsCustomDraw::kDefaultColor;
    }
    virtual bool IsItemDraw(int, unsigned, long) { return false; }
    virtual bool OnItemDraw(QPainter *, int, unsigned, long) { return false; }
    virtual bool IsNotifySubItemDraw(int, unsigned, long) { return false; }
    virtual bool IsNotifyItemPostPaint(int, unsigned, long) { return false; }
    virtual bool IsItemPostDraw() { return false; }
    virtual bool OnItemPostDraw(QPainter *, int, unsigned, long) { return false; }
    virtual const QFont *FontForSubItem(int, int, unsigned, long) { return nullptr; }
    virtual std::uint32_t FgColorForSubItem(int, int, unsigned, long)
    {
        return nsCustomDraw::kDefaultColor;
    }
    virtual std::uint32_t BkColorForSubItem(int, int, unsigned, long)
    {
        return nsCustomDraw::kDefaultColor;
    }
    virtual bool IsSubItemDraw(int, int, unsigned, long) { return false; }
    virtual bool OnSubItemDraw(QPainter *, int, int, unsigned, long) { return false; }
    virtual bool IsNotifySubItemPostPaint(int, int, unsigned, long) { return false; }
    virtual bool IsSubItemPostDraw() { return false; }
    virtual bool OnSubItemPostDraw(QPainter *, int, int, unsigned, long) { return false; }

    /// Runs one stage of the list dispatch over this list's saved fonts.
    unsigned CustomDraw(CCustomDrawRecord &record);
    /// The result bits of the last whole-list pre-paint.
    unsigned LastPrePaintResult() const { return m_prePaintResult; }

    // The report list's items and columns.
    virtual int InsertColumn(int column, const QString &caption);
    virtual bool SetColumnCaption(int column, const QString &caption);
    virtual bool DeleteColumn(int column);
    int GetColumnCount() const { return columnCount(); }
    int InsertItem(int index, const QString &text);
    bool SetItemText(int item, int subItem, const QString &text);
    QString GetItemText(int item, int subItem) const;
    int GetItemCount() const { return topLevelItemCount(); }
    bool SetItemData(int item, long data);
    long GetItemData(int item) const;
    bool DeleteItem(int item);
    /// The list's text and text background colours (0x00BBGGRR).
    std::uint32_t GetTextColor() const;
    std::uint32_t GetTextBkColor() const;

    static constexpr int ItemDataRole = Qt::UserRole + 40;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CListDrawSaved m_saved;
    unsigned m_prePaintResult = 0;
};

} // namespace kvx
