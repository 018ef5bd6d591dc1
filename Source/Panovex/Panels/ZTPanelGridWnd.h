#pragma once
// CZTPanelGridWnd: the grid of the panels' theme: alternating row colours, a header colour, a
// selection colour and the theme's grid lines. On paper the rows alternate and the selection
// is not shown.

#include "Panovex/Grid/GridWnd.h"

#include <cstdint>

namespace kvx {

class CZTPanelGridWnd : public CZTGridWnd
{
public:
    /// The theme's row fills, where nothing else is asked for.
    static constexpr std::uint32_t kThemeOddRow = 0xFFFFFF;
    static constexpr std::uint32_t kThemeEvenRow = 0xFAFAFA;

    explicit CZTPanelGridWnd(QWidget *parent = nullptr);
    ~CZTPanelGridWnd() override;

    virtual std::uint32_t GetHeaderTextColor() const { return m_headerText; }
    virtual void SetHeaderTextColor(std::uint32_t colour) { m_headerText = colour; }
    virtual std::uint32_t GetHeaderBkgndColor() const { return m_headerBackground; }
    virtual void SetHeaderBkgndColor(std::uint32_t colour) { m_headerBackground = colour; }
    virtual std::uint32_t GetOddRowBackgroundColor() const { return m_oddRowBackground; }
    virtual void SetOddRowBackgroundColor(std::uint32_t colour) { m_oddRowBackground = colour; }
    virtual std::uint32_t GetEvenRowBackgroundColor() const { return m_evenRowBackground; }
    virtual void SetEvenRowBackgroundColor(std::uint32_t colour) { m_evenRowBackground = colour; }
    /// The selected data cells' background; 0xFFFFFFFF paints them in the default selection.
    virtual std::uint32_t GetSelectionColor() const { return m_selectionBackground; }
    virtual void SetSelectionColor(std::uint32_t colour) { m_selectionBackground = colour; }
    virtual std::uint32_t GetSelectionTextColor() const { return m_selectionText; }
    virtual void SetSelectionTextColor(std::uint32_t colour) { m_selectionText = colour; }

    std::uint32_t OnGbwQueryBackColor(long column, long row, unsigned paintFlags) const override;

private:
    std::uint32_t m_headerText = 0x353535;
    std::uint32_t m_headerBackground = 0xECE6DB;
    std::uint32_t m_oddRowBackground = kThemeOddRow;
    std::uint32_t m_evenRowBackground = kThemeEvenRow;
    std::uint32_t m_selectionText = 0;
    std::uint32_t m_selectionBackground = 0xC8F1F8;
};

} // namespace kvx
