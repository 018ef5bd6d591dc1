#pragma once
// CCustomDecoratedListCtrl: a custom-drawn list that paints from a decoration model: per
// cell the row's or the column's decoration (which one wins is the model's choice), else the
// list's own colours; optionally the whole area filled with the model's background first. Its
// header shows every column caption in a font able to show it.

#include "Panovex/Lists/CustomDrawListCtrl.h"

namespace kvx {

class CCustomDecoratedListCtrlHeader;
class CListDecorModel;
struct CListDecorSet;

class CCustomDecoratedListCtrl : public CCustomDrawListCtrl
{
    Q_OBJECT

public:
    explicit CCustomDecoratedListCtrl(CListDecorModel *model = nullptr, bool ownsModel = false,
                                      QWidget *parent = nullptr);
    ~CCustomDecoratedListCtrl() override;

    void SetDecorModel(CListDecorModel *model, bool ownsModel);
    virtual void DeleteDecorModel();
    CListDecorModel *GetDecorModel() const { return m_model; }
    virtual CCustomDecoratedListCtrlHeader *GetCustomHeaderCtrl() const { return m_header; }

    bool IsDraw() override;
    bool OnDraw(QPainter *dc, const QRect &rect) override;
    bool IsNotifyItemDraw() override { return true; }
    bool IsNotifySubItemDraw(int, unsigned, long) override { return true; }
    const QFont *FontForSubItem(int item, int subItem, unsigned state, long data) override;
    std::uint32_t FgColorForSubItem(int item, int subItem, unsigned state, long data) override;
    std::uint32_t BkColorForSubItem(int item, int subItem, unsigned state, long data) override;

    /// Column captions are shown in a font that shows them.
    int InsertColumn(int column, const QString &caption) override;
    bool SetColumnCaption(int column, const QString &caption) override;
    bool DeleteColumn(int column) override;

private:
    const CListDecorSet *decorFor(int item, int subItem) const;
    void captionChanged(int column, const QString &caption);

    CCustomDecoratedListCtrlHeader *m_header = nullptr;
    CListDecorModel *m_model = nullptr;
    bool m_ownsModel = false;
};

} // namespace kvx
