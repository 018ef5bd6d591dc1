#pragma once
// CCustomDrawHeaderCtrl: a header whose section painting asks its own operations, stage by
// stage, whether it takes part, which colours and font a section gets and whether it draws a
// stage itself (the header dispatch of CustomDrawDispatch.h). The class answers "no" to
// everything; derived headers override what they need.

#include "Panovex/Lists/CustomDrawDispatch.h"

#include <QtWidgets/QHeaderView>

#include <cstdint>

namespace kvx {

class CCustomDrawHeaderCtrl : public QHeaderView
{
    Q_OBJECT

public:
    explicit CCustomDrawHeaderCtrl(QWidget *parent = nullptr);
    ~CCustomDrawHeaderCtrl() override;

    virtual bool IsDraw() { return false; }
    virtual bool OnDraw(QPainter *, const QRect &) { return false; }
    virtual bool IsNotifyItemDraw() { return false; }
    virtual bool IsNotifyPostPaint() { return false; }
    virtual bool IsPostDraw() { return false; }
    virtual bool OnPostDraw(QPainter *, const QRect &) { return false; }
    virtual const QFont *GetFontForItem(int, long) { return nullptr; }
    virtual std::uint32_t GetFgColorForItem(int, long) { return nsCustomDraw::kDefaultColor; }
    virtual std::uint32_t GetBkColorForItem(int, long) { return nsCustomDraw::kDefaultColor; }
    virtual bool IsNotifyItemPostPaint(int, long) { return false; }
    virtual bool IsItemDraw(int, long) { return false; }
    virtual bool OnItemDraw(QPainter *, int, long) { return false; }
    virtual bool IsItemPostDraw() { return false; }
    virtual bool OnItemPostDraw(QPainter *, int, long) { return false; }

    /// Runs one stage of the header dispatch over this header's saved font and colours.
    unsigned CustomDraw(CCustomDrawRecord &record);
    /// The font a section is painted with: none for the header's own (what the item stage
    /// of the dispatch chose).
    const QFont *SectionFont(int logicalIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    CHeaderDrawSaved m_saved;
    unsigned m_prePaintResult = 0;
};

} // namespace kvx
