#pragma once
// CPickerPictures: the pictures of the style pickers' values by icon id (StyleTables), drawn
// when asked: a line of the row's width, a line with its arrowheads or points, a dash style,
// a box outline of the border's lines. An id that names no picture gives a null picture.

#include <QtGui/QPixmap>

namespace kvx::nmZTUI::Popup {

class CPickerPictures
{
public:
    /// The picture of `icon` at `size` × `size` pixels; null for an unknown id.
    static QPixmap Picture(unsigned icon, int size = 16);
};

} // namespace kvx::nmZTUI::Popup
