#pragma once
// CZTGridCellProps: optional formatting of one grid cell (fonts, colours, alignment, hover
// cursor, word wrap), each with a presence bit. Panels build one from a text style of the
// chart model and hand it to CZTGridWnd::SetCellProps. A getter of a property that was never
// set raises std::runtime_error, except the hover cursor and word wrap, which have defaults.

#include "Platform/Gdi/LogFont.h"

#include <cstdint>

namespace kvx {

class CTextStyle;

class CZTGridCellProps
{
public:
    enum EPresence : std::uint32_t {
        pTextFont = 0x001,
        pTextColor = 0x002,
        pBackgroundColor = 0x004,
        pTextAlign = 0x008,
        pHoverCursor = 0x010,
        pWordWrap = 0x020,
        pSelectedTextColor = 0x040,
        pSelectedBackgroundColor = 0x080,
        pSelectedTextFont = 0x100,
    };
    /// A cursor shown while the mouse is over a cell (Qt::CursorShape + 1; 0 = none).
    using HoverCursor = int;

    CZTGridCellProps() = default;
    explicit CZTGridCellProps(const CTextStyle *style);
    CZTGridCellProps(const CTextStyle *style, std::uint32_t backgroundColor);

    void SetLogfont(const zt::platform::LogFontW &font);
    void SetTextColor(std::uint32_t color);
    void SetBackgroundColor(std::uint32_t color);
    void SetTextAlign(int code);
    /// A null cursor is ignored.
    void SetHoverCursor(HoverCursor cursor);
    void SetWordWrap(bool on);
    void SetSelectedTextColor(std::uint32_t color);
    void SetSelectedBackgroundColor(std::uint32_t color);
    void SetSelectedTextFont(const zt::platform::LogFontW &font);

    /// Whether any bit of `mask` is present.
    bool IsValid(std::uint32_t mask) const { return (m_presence & mask) != 0; }
    std::uint32_t Presence() const { return m_presence; }

    const zt::platform::LogFontW &GetTextFont() const;
    std::uint32_t GetTextColor() const;
    std::uint32_t GetBackgroundColor() const;
    int GetTextAlign() const;
    std::uint32_t GetSelectedTextColor() const;
    std::uint32_t GetSelectedBackgroundColor() const;
    const zt::platform::LogFontW &GetSelectedTextFont() const;
    /// Null when not present.
    HoverCursor GetHoverCursor() const;
    /// False when not present.
    bool GetWordWrap() const;

protected:
    /// Reads word wrap, alignment and colour where the style marks them present, and always
    /// its font; a null style is ignored.
    void SetTextStyle(const CTextStyle *style);

private:
    void require(std::uint32_t bit, const char *what) const;

    std::uint32_t m_presence = 0;
    zt::platform::LogFontW m_textFont;
    std::uint32_t m_textColor = 0;
    std::uint32_t m_backgroundColor = 0;
    int m_textAlign = 0;
    HoverCursor m_hoverCursor = 0;
    bool m_wordWrap = false;
    zt::platform::LogFontW m_selectedTextFont;
    std::uint32_t m_selectedTextColor = 0;
    std::uint32_t m_selectedBackgroundColor = 0;
};

} // namespace kvx
