#pragma once
// CSearchRowHeader: the row header of the search results: two icon columns per row, at the
// left the select icon of a result whose person has a box in the chart (a click selects the
// box), at the right the state icon (a box of the chart, an orphan without a manager, an
// orphan with one), from which the person is dragged onto a chart.

#include <QtCore/QPoint>
#include <QtGui/QPixmap>
#include <QtWidgets/QHeaderView>

namespace kvx {

class CSearchGrid;

class CSearchRowHeader final : public QHeaderView
{
public:
    explicit CSearchRowHeader(CSearchGrid &grid);

    /// The state icon of `state` (CSearchGrid::ERowState) and the select icon, at `size`.
    static QPixmap StateIcon(int state, int size = 16);
    static QPixmap SelectIcon(int size = 16);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CSearchGrid &m_grid;
    QPoint m_pressAt;
    int m_pressRow = -1;
};

} // namespace kvx
