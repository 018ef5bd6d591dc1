#pragma once

// CExtZTBox: a box whose position layout, margins and hidden state can be handed in directly
// instead of being read from its position, so that a box layout editor can draw one box the
// way a design would. Every override is optional: without it the box answers as a plain box.
// A position layout override is read member by member: a value is taken only when its member
// bit is set in the override, else the box's own answer stands.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Tessarin/Boxes/ZTBox.h"

#include <optional>

namespace kvx {

class CExtZTBox : public CZTBox
{
public:
    CExtZTBox(IElementHost *chart, CZTGroupBox *parent, XChPosition *position, int level);

    bool IsExtBox() override { return true; }

    /// The position layout to answer from; none removes the override.
    void SetPosLayout(const CPosLayout *layout);
    /// The margins (left, top, right, bottom in inches) to answer; none removes the override.
    void SetMargins(const CDRect *margins);
    /// The box style and the shadow to draw with; none removes the override.
    void SetBoxStyle(const CBoxStyle *style);
    void SetShadowStyle(const CShadowStyle *shadow);
    /// The box's own style, with a box style override the override completed by it: each
    /// value the override lacks is taken from the own style.
    void GetBoxStyle(CBoxStyle &style) const override;
    /// Paints the box alone, in inches: with a box style override that style (completed by
    /// the box's own, the shadow override or the own shadow) on the border rectangle, else
    /// the box's frame as a plain box paints it; then the content it was laid out with.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;
    void SetHidden(bool hidden) { m_hidden = hidden; }
    bool IsExtHidden() const { return m_hidden; }

    bool IsRecAutoWidth() override;
    bool IsRecAutoHeight() override;
    /// The override's fixed size when it has one; the box's fixed size otherwise.
    bool IsRecFixedSize();
    bool IsContentFixedSize() override { return IsRecFixedSize(); }
    /// With a size override: its least size (an automatic side the engine dropped counts 0)
    /// and its widest width; the box's answers otherwise.
    CDSize GetMinSize(bool withConditionalFormats) override;
    double GetMaxSize(bool withConditionalFormats) override;

    /// The margins override when there is one; the box's margins otherwise.
    CDRect GetMargins() override;
    CDRect GetDefMargins() const override;
    /// Side 0 left, 1 top, 2 right, 3 bottom; 0 for any other side.
    double GetMargin(int side) override;
    /// Raises one side of the margins override to `value` (never lowers it); other sides are
    /// left alone. Without a margins override the box's own margin is raised.
    void CorrectMargin(int side, double value) override;

private:
    /// The override when it defines `member`.
    const CPosLayout *layoutWith(std::int32_t member) const;

    std::optional<CPosLayout> m_posLayout;
    std::optional<CBoxStyle> m_boxStyle;
    std::optional<CShadowStyle> m_shadowStyle;
    std::optional<CDRect> m_margins;
    bool m_hidden = false;
};

} // namespace kvx
