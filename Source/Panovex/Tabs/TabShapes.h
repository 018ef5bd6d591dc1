#pragma once

// The shapes of the two drawn tab styles, as functions of a tab's rectangle, its index and
// selection and the row's orientation, and the item measures of the notebook row. Rectangles
// are read with exclusive right and bottom edges (right = x + width), as the tab bars hand
// them out; every point is in the bar's client coordinates.

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtGui/QPolygon>
#include <QtWidgets/QTabBar>

namespace kvx::nmZTUI::Tab {

/// The notebook tab: the dark outer outline, the light inner outline and the area filled.
struct SOneNoteShape
{
    QPolygon outer;
    QPolygon inner;
    QPolygon fill;
};

/// The notebook tab of `item` (its whole rectangle) at `index`: the card with the bevelled
/// lower-left corner and the slant running under the next tab; the last tab's slant is pulled
/// in to end just beyond its own edge; the selected tab's fill reaches one pixel above its
/// rectangle. Only a row along the bottom has shapes: any other orientation answers empty ones.
SOneNoteShape OneNoteShape(const QRect &item, int index, bool last, bool selected,
                           QTabBar::Shape orientation);

/// The notebook row's item measures: 11 pixels wider than the text's measure, the last one
/// 16 more (where its slant sits), 19 pixels high.
QSize OneNoteItemSize(QSize measured, bool last);
inline constexpr int kOneNoteItemHeight = 19;

/// The glossy tab: its outline (open towards the page when selected) and the area filled.
struct SGlossyShape
{
    QPolygon outline;
    QPolygon fill;
};

/// The glossy tab of `item` at `index` in a row of `orientation`. `leading` is the first tab
/// of the row (or of its group while not selected): its slant runs out like a selected one's.
SGlossyShape GlossyShape(const QRect &item, int index, bool selected, bool leading,
                         QTabBar::Shape orientation);

/// The strip along the page under a selected glossy tab: `nearBorder` is the band between the
/// tabs and the page, `fillBounds` the bounding box of the tab's fill.
QPolygon GlossyStrip(const QRect &nearBorder, const QRect &fillBounds, QTabBar::Shape orientation);

/// The colours of one tab. An invalid colour stands for "not given".
struct SItemColors
{
    QColor borderLight;
    QColor borderDark;
    QColor backLight;
    QColor backDark;
    QColor text;
};

/// `queried` with each forced colour that is valid in place of the answer.
SItemColors ForcedItemColors(SItemColors queried, const QColor &forcedText,
                             const QColor &forcedLight, const QColor &forcedDark);

/// Whether a row of `orientation` runs along the bottom or the top (a horizontal row).
bool IsHorizontalRow(QTabBar::Shape orientation);

} // namespace kvx::nmZTUI::Tab
