#pragma once
// CFontFaceNameHelper: lists of the installed font faces whose entries show each face in its
// own typeface. Fill* adds one entry per face of the chart library's font enumerator (its
// first record of the face), the entry's data (Qt::UserRole) being the record's index in the
// enumerator; the box is not emptied first. Measure* and Draw* size and paint one entry: a
// font icon, then the face name in that face (symbol faces, whose letters are pictures, in
// the base font). The base font is the application's. CFontFaceItemDelegate calls them for
// a list or a combo box.

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

class QComboBox;
class QFont;
class QListWidget;
class QPainter;
class QWidget;

namespace kvx::nmZTUI {

class CFontFaceNameHelper
{
public:
    /// The entries' data role holding the enumerator index.
    static constexpr int kFontIndexRole = 0x0100; // Qt::UserRole
    /// The font icon's picture in the library's resources.
    static constexpr unsigned int kFontIcon = 13109;
    /// Room for the icon left of the name, and the least height of an entry.
    static constexpr int kTextIndent = 18;
    static constexpr int kMinItemHeight = 20;

    static void FillListBox(QListWidget *list);
    static void FillComboBox(QComboBox *combo);

    /// The size of entry `item`; false for an entry the box does not have (or whose data
    /// names no enumerator record).
    static bool MeasureItemListBox(const QListWidget *list, int item, QSize &size);
    static bool MeasureItemComboBox(const QComboBox *combo, int item, QSize &size);

    /// Paints entry `item` into `rect` (selected: in the highlight colours, with a focus
    /// rectangle); false, nothing painted, for an entry the box does not have.
    static bool DrawItemListBox(const QListWidget *list, QPainter &painter, const QRect &rect,
                                int item, bool selected);
    static bool DrawItemComboBox(const QComboBox *combo, QPainter &painter, const QRect &rect,
                                 int item, bool selected);

    /// The font entries are measured and drawn against.
    static QFont BaseFont();

private:
    static bool MeasureItem(const QWidget *box, int fontIndex, QSize &size);
    static bool DrawItem(const QWidget *box, QPainter &painter, QRect rect, int fontIndex,
                         bool selected);
};

} // namespace kvx::nmZTUI
