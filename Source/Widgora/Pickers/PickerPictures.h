#pragma once
// CPickerPictures: the pictures of the style pickers' values by icon id (StyleTables), shipped
// as the library's resources (drawn by tools/make-picker-pictures.py): a line of the row's
// width, a line with its arrowheads or points, a dash style, a box outline of the border's
// lines, a box with its shadow cast in one of the four directions (16 and 64 pixels); and the
// pictures of a connecting line's three path styles. An id that names no picture gives a null
// picture.

#include <cstdint>

#include <QtGui/QPixmap>

namespace kvx::nmZTUI::Popup {

class CPickerPictures
{
public:
    /// The picture of `icon` at `size` × `size` pixels; null for an unknown id.
    static QPixmap Picture(unsigned icon, int size = 16);
    /// How much wider than high a path style's picture is.
    static constexpr double kPathRatio = 2.5;
    /// The picture of path style `path` (0 around boxes, 1 under boxes, 2 custom), `height`
    /// pixels high and kPathRatio times as wide; null for another style.
    static QPixmap PathPicture(std::int32_t path, int height);
};

} // namespace kvx::nmZTUI::Popup
