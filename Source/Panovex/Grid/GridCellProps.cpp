#include "Panovex/Grid/GridCellProps.h"

#include "Corvalin/Styles/TextStyle.h"

#include <stdexcept>

namespace kvx {

CZTGridCellProps::CZTGridCellProps(const CTextStyle *style)
{
    SetTextStyle(style);
}

CZTGridCellProps::CZTGridCellProps(const CTextStyle *style, std::uint32_t backgroundColor)
{
    SetTextStyle(style);
    SetBackgroundColor(backgroundColor);
}

void CZTGridCellProps::SetTextStyle(const CTextStyle *style)
{
    if (!style)
        return;
    if (style->m_members & CTextStyle::mWordWrap)
        SetWordWrap(style->m_wordWrap != 0);
    if (style->m_members & CTextStyle::mAlignment)
        SetTextAlign(style->m_alignment);
    if (style->m_members & CTextStyle::mColor)
        SetTextColor(style->m_color);
    SetLogfont(style->m_font);
}

void CZTGridCellProps::SetLogfont(const zt::platform::LogFontW &font)
{
    m_textFont = font;
    m_presence |= pTextFont;
}

void CZTGridCellProps::SetTextColor(std::uint32_t color)
{
    m_textColor = color;
    m_presence |= pTextColor;
}

void CZTGridCellProps::SetBackgroundColor(std::uint32_t color)
{
    m_backgroundColor = color;
    m_presence |= pBackgroundColor;
}

void CZTGridCellProps::SetTextAlign(int code)
{
    m_textAlign = code;
    m_presence |= pTextAlign;
}

void CZTGridCellProps::SetHoverCursor(HoverCursor cursor)
{
    if (!cursor)
        return;
    m_hoverCursor = cursor;
    m_presence |= pHoverCursor;
}

void CZTGridCellProps::SetWordWrap(bool on)
{
    m_wordWrap = on;
    m_presence |= pWordWrap;
}

void CZTGridCellProps::SetSelectedTextColor(std::uint32_t color)
{
    m_selectedTextColor = color;
    m_presence |= pSelectedTextColor;
}

void CZTGridCellProps::SetSelectedBackgroundColor(std::uint32_t color)
{
    m_selectedBackgroundColor = color;
    m_presence |= pSelectedBackgroundColor;
}

void CZTGridCellProps::SetSelectedTextFont(const zt::platform::LogFontW &font)
{
    m_selectedTextFont = font;
    m_presence |= pSelectedTextFont;
}

void CZTGridCellProps::require(std::uint32_t bit, const char *what) const
{
    if (!(m_presence & bit))
        throw std::runtime_error(what);
}

const zt::platform::LogFontW &CZTGridCellProps::GetTextFont() const
{
    require(pTextFont, "don't have valid logfont");
    return m_textFont;
}

std::uint32_t CZTGridCellProps::GetTextColor() const
{
    require(pTextColor, "don't have valid TextColor");
    return m_textColor;
}

std::uint32_t CZTGridCellProps::GetBackgroundColor() const
{
    require(pBackgroundColor, "don't have valid BackgroundColor");
    return m_backgroundColor;
}

int CZTGridCellProps::GetTextAlign() const
{
    require(pTextAlign, "don't have valid TextAlign");
    return m_textAlign;
}

std::uint32_t CZTGridCellProps::GetSelectedTextColor() const
{
    require(pSelectedTextColor, "don't have valid SelectedTextColor");
    return m_selectedTextColor;
}

std::uint32_t CZTGridCellProps::GetSelectedBackgroundColor() const
{
    require(pSelectedBackgroundColor, "don't have valid SelectedBackgroundColor");
    return m_selectedBackgroundColor;
}

const zt::platform::LogFontW &CZTGridCellProps::GetSelectedTextFont() const
{
    require(pSelectedTextFont, "don't have valid SelectedTextLogfont");
    return m_selectedTextFont;
}

CZTGridCellProps::HoverCursor CZTGridCellProps::GetHoverCursor() const
{
    return (m_presence & pHoverCursor) ? m_hoverCursor : 0;
}

bool CZTGridCellProps::GetWordWrap() const
{
    return (m_presence & pWordWrap) ? m_wordWrap : false;
}

} // namespace kvx
