// The layout built for one box, for those who draw it or write it in another form: a copy of
// the layout the box's position style gives, so that the caller may change or convert it.

#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Smorvale/Model/XBoxLayouts.h"

namespace kvx {

bool CPosition::GetBoxLayout(XPtr<kvxl6::ILSBoxLayout> *out, bool rules)
{
    XPtr<kvxl6::ILSBoxLayout> built;
    XPtr<CL6PosStyleProp> style(new CL6PosStyleProp());
    style->SetMembers(CL6PosStyle::mBoxLayout);
    CDataHolder *project = GetFactory();
    if (project && GetProp(style.Get(), rules) && (style->GetMembers() & CL6PosStyle::mBoxLayout))
        built = box_layout_copy::NewCopy(*project, style->m_boxLayout.Get(), nullptr);
    const bool any = built.Get() != nullptr;
    if (out)
        *out = std::move(built);
    return any;
}

} // namespace kvx
