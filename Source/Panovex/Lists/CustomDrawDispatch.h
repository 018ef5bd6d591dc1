#pragma once
// The custom-draw dispatches of the list, the header and the tree: given the stage of a paint
// and what it paints, each asks its control's operations whether it takes part, which colours
// and font an item (or a list's sub-item) gets and whether it draws a stage itself, and
// answers the result bits. They are plain functions over the control's operations and the
// fonts and colours saved between an item's pre-paint and its post-paint; the controls'
// delegates and header call them as they paint.

#include <QtCore/QRect>

#include <cstdint>

class QFont;
class QPainter;
class QTreeWidgetItem;

namespace kvx {

class CCustomDrawHeaderCtrl;
class CCustomDrawListCtrl;
class CCustomDrawTreeCtrl;

namespace nsCustomDraw {

inline constexpr unsigned kPrePaint = 0x00001;
inline constexpr unsigned kPostPaint = 0x00002;
inline constexpr unsigned kItem = 0x10000;
inline constexpr unsigned kSubItem = 0x20000;
inline constexpr unsigned kItemPrePaint = kItem | kPrePaint;
inline constexpr unsigned kItemPostPaint = kItem | kPostPaint;
inline constexpr unsigned kSubItemPrePaint = kItemPrePaint | kSubItem;
inline constexpr unsigned kSubItemPostPaint = kItemPostPaint | kSubItem;

inline constexpr unsigned kDoDefault = 0x00;
inline constexpr unsigned kNewFont = 0x02;
inline constexpr unsigned kSkipDefault = 0x04;
inline constexpr unsigned kNotifyPostPaint = 0x10;
inline constexpr unsigned kNotifyItemDraw = 0x20;
inline constexpr unsigned kNotifySubItemDraw = 0x20;

/// The colour that stands for the control's own.
inline constexpr std::uint32_t kDefaultColor = 0xFF000000;
/// Pure blue (0x00BBGGRR) and what a sub-item is painted with instead.
inline constexpr std::uint32_t kPureBlue = 0x00FF0000;
inline constexpr std::uint32_t kNearBlue = 0x00FE0000;

// Item states.
inline constexpr unsigned kSelected = 0x0001;
inline constexpr unsigned kFocus = 0x0010;

} // namespace nsCustomDraw

/// One custom-draw notification: the stage, the painter (none when there is nothing to
/// paint on), the item, its state and data, the sub-item, the rectangle, the colours the
/// control paints the text with, and the font in force (none: the control's own). The
/// header's colours are those of the painter.
struct CCustomDrawRecord
{
    unsigned stage = 0;
    QPainter *dc = nullptr;
    int item = 0;
    QTreeWidgetItem *treeItem = nullptr;
    unsigned state = 0;
    long itemData = 0;
    int subItem = 0;
    QRect rc;
    std::uint32_t clrText = nsCustomDraw::kDefaultColor;
    std::uint32_t clrTextBk = nsCustomDraw::kDefaultColor;
    const QFont *font = nullptr;
};

/// A font put back at the post-paint: whether one was saved, and which.
struct CSavedFont
{
    bool saved = false;
    const QFont *font = nullptr;
};

/// What the list keeps between pre-paints and post-paints.
struct CListDrawSaved
{
    CSavedFont item;
    CSavedFont subItem;
};

/// What the header keeps: the saved font, text colour and background (kDefaultColor for a
/// background that was not changed).
struct CHeaderDrawSaved
{
    CSavedFont font;
    std::uint32_t textColor = 0;
    std::uint32_t backgroundColor = 0;
};

namespace nsCustomDraw {

unsigned DispatchList(CCustomDrawListCtrl &list, CCustomDrawRecord &record, CListDrawSaved &saved);
unsigned DispatchHeader(CCustomDrawHeaderCtrl &header, CCustomDrawRecord &record,
                        CHeaderDrawSaved &saved);
/// A null record is ignored (0).
unsigned DispatchTree(CCustomDrawTreeCtrl &tree, CCustomDrawRecord *record, CSavedFont &saved);

} // namespace nsCustomDraw

} // namespace kvx
