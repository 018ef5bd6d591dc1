#pragma once
// CZTPanelBaseWnd: a panel frame that fills itself with its colour: an explicit one, or else
// the system's button-face or window colour (as the system facts hold them), following
// system colour changes. A derived panel paints more by overriding clearBackground.

#include "Panovex/Panels/PaletteBaseFrame.h"

#include <cstdint>

class QPainter;

namespace kvx {

class CZTPanelBaseWnd : public CPaletteBaseFrame
{
public:
    /// `colour` 0xFFFFFFFF: no colour of its own; `useButtonFace` picks the system colour then.
    explicit CZTPanelBaseWnd(bool useButtonFace = true, std::uint32_t colour = 0xFFFFFFFF,
                             QWidget *parent = nullptr);
    ~CZTPanelBaseWnd() override;

    std::uint32_t getBackgroundColor() const;
    /// Stores the colour (0xFFFFFFFF returns to the system colour) and answers the colour now
    /// in use; it does not repaint.
    std::uint32_t setBackgroundColor(std::uint32_t colour);

protected:
    /// Fills the whole client area with getBackgroundColor().
    virtual void clearBackground(QPainter &painter);
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Qt paints double-buffered, so the separate erase step (done only outside the NT family,
    // against flicker) has no counterpart: paintEvent is the one place that fills.
    bool m_bIsNT;
    bool m_bUseButtonFace;
    std::uint32_t m_background;
};

} // namespace kvx
