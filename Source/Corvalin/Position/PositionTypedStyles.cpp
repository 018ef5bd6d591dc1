// The box's typed style getters: each fills a style of one property kind through the box's
// GetProp, so that a caller holding a plain style need not build the property around it.

#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"

namespace kvx {

namespace position_typed_styles {
/// Fills `style` from the box as the property `Prop` of its kind, keeping the members the
/// caller asked for; without an answer the style asks for nothing more.
template <class Prop, class Style> bool boxTypedStyle(CPosition &box, Style &style, bool rules)
{
    XPropAuto<Prop> property(style.m_members);
    if (box.GetProp(&property, rules)) {
        style = static_cast<const Style &>(property);
        return true;
    }
    style.m_members = 0;
    return false;
}
} // namespace position_typed_styles

bool CPosition::GetBranchLayout(CBranchLayout &style)
{
    return position_typed_styles::boxTypedStyle<CBranchLayoutProp>(*this, style, false);
}

bool CPosition::GetSpacingStyle(CSpacingStyle &style, bool rules)
{
    return position_typed_styles::boxTypedStyle<CSpacingStyleProp>(*this, style, rules);
}

bool CPosition::GetPosLayout(CPosLayout &style, bool rules)
{
    return position_typed_styles::boxTypedStyle<CPosLayoutProp>(*this, style, rules);
}

bool CPosition::GetBoxStyle(CBoxStyle &style, bool rules)
{
    return position_typed_styles::boxTypedStyle<CBoxStyleProp>(*this, style, rules);
}

bool CPosition::GetShadowStyle(CShadowStyle &style, bool rules)
{
    return position_typed_styles::boxTypedStyle<CBoxShadowProp>(*this, style, rules);
}

bool CPosition::GetL6PosStyle(CL6PosStyle &style, bool rules)
{
    return position_typed_styles::boxTypedStyle<CL6PosStyleProp>(*this, style, rules);
}

} // namespace kvx
