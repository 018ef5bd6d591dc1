#pragma once
// CIdxRowHeader: the row header of the directory grid: each row's card (placed, unassigned,
// unassigned and still linked), drawn here rather than read from pictures. A click selects
// the row (Shift and Ctrl extend it), a double click navigates to the person, and a drag that
// starts on the card of an unassigned person carries it (TPersonCfInfo) to a box of a chart.

#include <QtCore/QPoint>
#include <QtWidgets/QHeaderView>

namespace kvx {

class CIdxCtlNew;

class CIdxRowHeader final : public QHeaderView
{
public:
    explicit CIdxRowHeader(CIdxCtlNew &grid);

    /// The card of icon `icon` (0 blank, 1 grey, 2 red, 3 yellow) at `size` pixels.
    static QPixmap Card(int icon, int size = 16);
    /// Starts the drag of the person of `row`; whether one started.
    bool StartDrag(int row);
    /// How many drags started from the cards, and what the last one did (Qt::DropAction).
    int DragsStarted() const { return m_dragsStarted; }
    int LastDragAction() const { return m_lastDragAction; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    CIdxCtlNew &m_grid;
    QPoint m_pressAt;
    int m_pressRow = -1;
    int m_dragsStarted = 0;
    int m_lastDragAction = 0;
};

} // namespace kvx
