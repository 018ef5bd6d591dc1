#pragma once

// CZTTabWhidbeyWnd: the glossy tab row. Trapezoid tabs with a long slant on the side towards
// the start of the row and thin outlines; the tabs that are not selected carry a gradient
// (dark at the page side), the selected one opens into the strip along the page and shows the
// panel background under a white gloss. The gloss pictures are the library's PNG resources
// 13087 (fading downwards, for rows above the page) and 13090 (fading upwards, for rows below
// it); without them the selected tab shows the panel background alone. Pictures are 32-bit
// here, so the gradient is always drawn.

#include "Panovex/Tabs/TabShapes.h"

#include <QtGui/QImage>
#include <QtWidgets/QTabBar>

namespace kvx::nmZTUI::Tab {

class CZTTabWhidbeyWnd : public QTabBar
{
public:
    /// The PNG resources of the gloss pictures.
    static constexpr unsigned kGlossTopImage = 13087;
    static constexpr unsigned kGlossBottomImage = 13090;

    explicit CZTTabWhidbeyWnd(QWidget *parent = nullptr);

    /// The gloss picture for rows above the page (first) and below it (second); null when the
    /// resource could not be read.
    const QImage &GlossImage(bool belowPage) const { return belowPage ? m_gloss2 : m_gloss1; }
    /// The band between the tabs and the page.
    QRect NearBorderRect() const;
    /// The area a tab's fill is painted over.
    QRect WorkRect() const;
    /// The text rectangle of tab `index` in a horizontal row; empty when no text is drawn.
    QRect TextRect(int index) const;
    /// Whether tab `index` leads the row (it is the first one).
    bool IsLeading(int index) const { return index == 0; }
    /// The shape of tab `index` as it is painted.
    SGlossyShape ItemShape(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void DrawItem(QPainter &painter, int index) const;
    QRect ShiftedItem(int index) const;

    QImage m_gloss1;
    QImage m_gloss2;
};

} // namespace kvx::nmZTUI::Tab
