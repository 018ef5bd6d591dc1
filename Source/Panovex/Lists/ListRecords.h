#pragma once
// The records and numbers of the list-view interface that the lists of this folder speak:
// window and extended styles, item states, the item and hit-test records, and the
// notification record the lists send to their owners.

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nsListView {

// Window styles read when a list is bound to its dialog control.
inline constexpr unsigned kSingleSelection = 0x0004;
inline constexpr unsigned kShowSelectionAlways = 0x0008;
inline constexpr unsigned kSortAscending = 0x0010;
inline constexpr unsigned kSortDescending = 0x0020;
inline constexpr unsigned kEditLabels = 0x0200;
inline constexpr unsigned kNoScroll = 0x2000;
inline constexpr unsigned kNoColumnHeader = 0x4000;

// Extended styles.
inline constexpr unsigned kExGridLines = 0x01;
inline constexpr unsigned kExCheckBoxes = 0x04;
inline constexpr unsigned kExFullRowSelect = 0x20;

// Item states.
inline constexpr unsigned kStateSelected = 0x2;
inline constexpr unsigned kStateCut = 0x4;
inline constexpr unsigned kStateCheckBits = 0xF000;

// Item record masks.
inline constexpr unsigned kItemText = 0x1;
inline constexpr unsigned kItemData = 0x4;
inline constexpr unsigned kItemState = 0x8;

// The next-item flag for selected items.
inline constexpr unsigned kNextSelected = 0x2;
// The best-fit column width.
inline constexpr int kAutoSizeUseHeader = -2;

// Notification codes.
inline constexpr int kItemChanged = -101;
inline constexpr int kDeleteItem = -103;
inline constexpr int kBeginLabelEdit = -175;
inline constexpr int kEndLabelEdit = -176;

/// The cut mark kept in a list cell's extra style flags.
inline constexpr std::uint32_t kCutMarkStyle = 0x20000000;

} // namespace nsListView

/// An item record: which fields are meant (mask), the item and sub-item, the state for the
/// state mask, a text buffer of cchTextMax characters and the item data.
struct CListItem
{
    unsigned mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    unsigned state = 0;
    unsigned stateMask = 0;
    char16_t *pszText = nullptr;
    int cchTextMax = 0;
    long lParam = 0;
};

/// A hit-test record: the point asked, and the item and sub-item found there.
struct CListHitTest
{
    QPoint pt;
    int iItem = -1;
    int iSubItem = -1;
};

/// What a list tells its owner (the fields of the list-view notification that are set).
struct CListNotify
{
    int code = 0;
    int iItem = -1;
    int iSubItem = 0;
    unsigned uNewState = 0;
    unsigned uOldState = 0;
    unsigned uChanged = 0;
    long lParam = 0;
    QString text; ///< the edited text of an end of editing
};

} // namespace kvx
