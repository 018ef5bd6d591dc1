#pragma once
// CMyBkgndPicker: the picker of a whole background (none, a colour, a gradient, a texture, a
// picture). Its face paints the background as the chart does ("Transparent" on no fill,
// unless no-transparent); its popup offers "Transparent", the colours, "More Fill Colors..."
// and "Fill Effects..." (the background sheet over the picker's background). Every committed
// choice tells the owner closed and committed with 0: owners read the background from the
// picker. A cancelled sheet tells nothing; a cancelled popup tells closed and cancelled and
// leaves the background.

#include "Widgora/Pickers/ColorPicker.h"

namespace kvx {

class CMyBkgndPicker final : public CColorPicker
{
    Q_OBJECT

public:
    explicit CMyBkgndPicker(bool alignToBox = false, QWidget *parent = nullptr);
    ~CMyBkgndPicker() override;

    std::uint32_t GetColor() const override { return m_background.m_color; }
    void SetColor(std::uint32_t color) override;

    CBackground &getBoxBkgnd() { return m_background; }
    void setBoxBkgnd(const CBackground &background) { m_background = background; }
    void setAlignToBox(bool align) { m_alignToBox = align; }
    bool isAlignToBox() const { return m_alignToBox; }
    int getShowFlags() const { return m_showFlags; }
    void setShowFlags(int flags) { m_showFlags = flags; }

    void OnColorSelected(std::uint32_t color) override;
    void OnTransparentSelected() override;
    void OnSelectFillEffects() override;
    bool GetName(nmZTUI::Popup::EFillColorInit entry, QString &text) override;
    const CBackground *GetCurrentBkg() override { return &m_background; }
    void OnColorPopupCancelled() override;

protected:
    unsigned PopupFlags() const override;
    void drawBkgnd(QPainter &painter, const QRect &rect) override;
    void drawWindowText(QPainter &painter, const QRect &rect) override;

private:
    /// Ends the active state and tells the owner closed and committed with 0.
    void commit();

    CBackground m_background;
    bool m_alignToBox = false;
    int m_showFlags = 0;
};

/// Moves a background between a picker and `value` (a copy each way; no repaint).
void DDX_BkgndPicker(bool save, CMyBkgndPicker &picker, CBackground &value);

} // namespace kvx
