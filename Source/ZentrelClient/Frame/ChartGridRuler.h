#pragma once
// CChartGridRuler: one of the three ruler windows of a chart tab window: the horizontal ruler
// along the top of the pages, the vertical one along their left edge, and the corner square
// where they meet. The tab window places and sizes them; a ruler paints the scale of the
// active page's chart view at its zoom and scroll position (CRulerPainter), and stays an
// empty button face while the active page shows no chart.

#include <QtWidgets/QWidget>

class QPainter;

namespace kvx {

class CZTView;

class CChartGridRuler : public QWidget
{
public:
    enum EKind : int { kHorizontal = 0, kVertical = 1, kCorner = 2 };

    /// A ruler of `kind` on the tab window `parent`.
    CChartGridRuler(int kind, QWidget *parent);
    ~CChartGridRuler() override;

    int Kind() const { return m_nKind; }
    /// Moves the scale with its view, which moved its content by `by` pixels in the ruler's
    /// direction: what stays shown is moved, and only the strip the move uncovered, widened
    /// by the ruler's thickness, and the part past the end of the view's client area paint
    /// again. Nothing for the corner or a move of 0.
    void ScrollScale(int by);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// The chart view of the tab window's active page; none without one.
    CZTView *ActiveView() const;
    /// The corner: the button face framed on its right and bottom edges, with a dotted
    /// light-blue cross through its middle.
    void PaintCorner(QPainter &painter) const;
    /// The scale of the active page's chart view; false (nothing drawn) without one.
    bool PaintScale(QPainter &painter) const;

    int m_nKind;
};

} // namespace kvx
