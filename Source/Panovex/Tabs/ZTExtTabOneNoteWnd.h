#pragma once

// CZTExtTabOneNoteWnd: the notebook-style tab row. Each tab is a card with a bevelled
// lower-left corner and a long slanted right edge that runs under the next tab, filled with a
// gradient that is dark at the page side and outlined twice (a dark outer line, a light inner
// one); the selected tab is drawn last, on top of its neighbours. Only a row along the bottom
// of its parent is drawn: in any other orientation the tabs have no shape and show nothing.
// Pictures are 32-bit here, so the gradient is always drawn (there is no one-colour fill for
// palette screens).

#include "Panovex/Tabs/TabShapes.h"

#include <QtWidgets/QTabBar>

#include <functional>

namespace kvx::nmZTUI::Tab {

class CZTExtTabOneNoteWnd : public QTabBar
{
public:
    /// The colours of tab (index, selected, hover, enabled).
    using ItemColorSource = std::function<SItemColors(int, bool, bool, bool)>;

    explicit CZTExtTabOneNoteWnd(QWidget *parent = nullptr);

    /// The area the scroll buttons take before the tabs: 76 pixels wide until the window is
    /// made (polished), then four buttons of the application style's scroll-button width plus
    /// 2 each. The bar's own scroll arrows take no room: the row's buttons replace them.
    QRect GetScrollersRect() const { return m_scrollers; }
    /// The items' height (19 unless a row asks for more).
    void SetItemHeight(int height) { m_itemHeight = height; }
    int GetItemHeight() const { return m_itemHeight; }
    /// Where the tabs' colours come from; the palette's own when none is set.
    void SetItemColorSource(ItemColorSource source) { m_colors = std::move(source); }
    /// The colours of one tab, before any forced colour.
    SItemColors QueryItemColors(int index, bool selected, bool hover, bool enabled) const;
    /// The colours the palette gives a tab.
    static SItemColors PaletteItemColors(const QPalette &palette, bool selected, bool enabled);

    /// Paints tab `index` with `painter`; a forced colour that is valid replaces the queried one.
    void DrawItem(QPainter &painter, int index, const QColor &forcedText = {},
                  const QColor &forcedLight = {}, const QColor &forcedDark = {}) const;
    /// The rectangle the text of tab `index` gets (empty when none is drawn).
    QRect TextRect(int index) const;

protected:
    bool event(QEvent *event) override;
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitTabScrollers();
    /// The tab under the mouse, -1 for none.
    int HoverIndex() const;
    QRect ContentRect(int index) const;

    QRect m_scrollers{0, 0, 76, 16};
    bool m_scrollersMade = false;
    int m_itemHeight = kOneNoteItemHeight;
    ItemColorSource m_colors;
};

} // namespace kvx::nmZTUI::Tab
