#include "Marquelle/Writer/BoxLayoutCopies.h"

#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Smorvale/Model/XBoxLayouts.h"

namespace ZT4 {

kvx::XPtr<kvxl6::ILSBoxLayout> CBoxLayoutCopies::LayoutOf(kvx::CPosition &box)
{
    // As the box builds its layout: its position style's layout, read with the rules.
    kvx::XPtr<kvx::CL6PosStyleProp> style(new kvx::CL6PosStyleProp());
    style->SetMembers(kvx::CL6PosStyle::mBoxLayout);
    kvx::CDataHolder *project = box.GetFactory();
    if (!project || !box.GetProp(style.Get(), true) ||
        !(style->GetMembers() & kvx::CL6PosStyle::mBoxLayout) || !style->m_boxLayout)
        return {};
    const kvxl6::ILSBoxLayout *given = style->m_boxLayout.Get();
    const auto found = m_copies.find(given);
    if (found != m_copies.end())
        return found->second.copy;
    Kept kept{style->m_boxLayout,
              kvx::box_layout_copy::NewCopy(*project, style->m_boxLayout.Get(), nullptr)};
    kvx::XPtr<kvxl6::ILSBoxLayout> copy = kept.copy;
    m_copies.emplace(given, std::move(kept));
    return copy;
}

} // namespace ZT4
