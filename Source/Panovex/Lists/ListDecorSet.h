#pragma once
// CListDecorSet: how a decorated list paints a column or a row: background and text colours
// (0x00BBGGRR) and a font (not owned; none: the list's own).

#include <cstdint>

class QFont;

namespace kvx {

struct CListDecorSet
{
    CListDecorSet() = default;
    CListDecorSet(std::uint32_t background, std::uint32_t text, const QFont *font)
        : m_background(background)
        , m_text(text)
        , m_font(font)
    {}

    std::uint32_t m_background = 0x00FFFFFF;
    std::uint32_t m_text = 0;
    const QFont *m_font = nullptr;
};

} // namespace kvx
