#pragma once
// CTreeHeaderView: the tree panel's header row. Each column's title shows in the font, colour
// and alignment of its field's title text style, and the row is as high as the tree view
// measured it from those fonts.

#include <QtWidgets/QHeaderView>

namespace kvx {

class CTreeView;

class CTreeHeaderView : public QHeaderView
{
public:
    explicit CTreeHeaderView(CTreeView *view);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;

private:
    CTreeView *m_view;
};

} // namespace kvx
