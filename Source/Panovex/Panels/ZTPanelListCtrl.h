#pragma once
// CZTPanelListCtrl: the list control of the list-based panels. It holds the panels' colours,
// taken from the theme when the list is made; the list itself paints nothing with them, the
// lists derived from it read them as they draw their rows. It is a drag list: its rows drag to
// a list of its kind once a controller is set.

#include "Panovex/Lists/XOleDragListCtrl.h"

#include <cstdint>

namespace kvx {

class CZTPanelListCtrl : public CXOleDragListCtrl
{
public:
    explicit CZTPanelListCtrl(QWidget *parent = nullptr);
    ~CZTPanelListCtrl() override;

    virtual std::uint32_t GetListLinesColor() const { return m_listLines; }
    virtual void SetListLinesColor(std::uint32_t colour) { m_listLines = colour; }
    virtual std::uint32_t GetOddRowTextColor() const { return m_oddRowText; }
    virtual void SetOddRowTextColor(std::uint32_t colour) { m_oddRowText = colour; }
    virtual std::uint32_t GetOddRowBackgroundColor() const { return m_oddRowBackground; }
    virtual void SetOddRowBackgroundColor(std::uint32_t colour) { m_oddRowBackground = colour; }
    virtual std::uint32_t GetEvenRowTextColor() const { return m_evenRowText; }
    virtual void SetEvenRowTextColor(std::uint32_t colour) { m_evenRowText = colour; }
    virtual std::uint32_t GetEvenRowBackgroundColor() const { return m_evenRowBackground; }
    virtual void SetEvenRowBackgroundColor(std::uint32_t colour) { m_evenRowBackground = colour; }
    virtual std::uint32_t GetSelectionBkgndColor() const { return m_selectionBackground; }
    virtual void SetSelectionBkgndColor(std::uint32_t colour) { m_selectionBackground = colour; }
    virtual std::uint32_t GetSelectionTextColor() const { return m_selectionText; }
    virtual void SetSelectionTextColor(std::uint32_t colour) { m_selectionText = colour; }

private:
    std::uint32_t m_listLines;
    std::uint32_t m_oddRowText;
    std::uint32_t m_oddRowBackground;
    std::uint32_t m_evenRowText;
    std::uint32_t m_evenRowBackground;
    std::uint32_t m_selectionText;
    std::uint32_t m_selectionBackground;
};

} // namespace kvx
