#pragma once
// CZTPanelToolBar: the static toolbar in the panels' theme: a flat background inside a
// one-pixel frame, both in the theme's colours as they are when the bar is made.

#include "Panovex/Panels/ZTStaticToolBar.h"

#include <cstdint>

namespace kvx {

class CZTPanelToolBar : public nmZTUI::ToolBar::CZTStaticToolBar
{
public:
    explicit CZTPanelToolBar(QWidget *parent = nullptr);
    ~CZTPanelToolBar() override;

    void SetBkColor(std::uint32_t colour) { m_background = colour; }
    std::uint32_t GetBkColor() const { return m_background; }
    void SetStrokeColor(std::uint32_t colour) { m_stroke = colour; }
    std::uint32_t GetStrokeColor() const { return m_stroke; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::uint32_t m_background;
    std::uint32_t m_stroke;
};

} // namespace kvx
