#include "Corvalin/Boundary/ItemProperty.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

bool MakeItemProperty(XObj *item, XPtr<XProperty> *out)
{
    if (!out)
        return false;
    out->Release();
    CDataUnknown *data = item ? item->AsDataUnknown() : nullptr;
    if (!data)
        return false;
    XPropAuto<CDesignItemStyleProp> style(CDesignItemStyle::mPropKind);
    data->GetProp(&style, false);
    const int kind = (style.m_members & CDesignItemStyle::mPropKind) ? style.m_propKind : -1;
    XPtr<XProperty> made;
    if (!XCreateProp(&made, static_cast<EXProperty>(kind)) || !made)
        return false;
    if (!data->GetProp(made.Get(), false))
        return false;
    *out = std::move(made);
    return true;
}

} // namespace kvx
