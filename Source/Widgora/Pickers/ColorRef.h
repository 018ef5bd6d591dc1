#pragma once
// Colours as the model keeps them (0x00BBGGRR, red in the low byte) to and from Qt's.

#include <QtGui/QColor>

#include <cstdint>

namespace kvx::nmZTUI::Popup {

inline QColor qColorOf(std::uint32_t ref)
{
    return QColor(int(ref & 0xff), int((ref >> 8) & 0xff), int((ref >> 16) & 0xff));
}

inline std::uint32_t colorRefOf(const QColor &color)
{
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
           (std::uint32_t(color.blue()) << 16);
}

} // namespace kvx::nmZTUI::Popup
