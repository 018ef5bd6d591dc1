#include "ZentrelClient/Model/ZTModelShownGroup.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/XChExpGroup.h"

namespace kvx {

bool ModelShowGroup(XChart *chart, XChExpGroup *group)
{
    auto *own = chart ? dynamic_cast<CChart *>(static_cast<XObj *>(chart)) : nullptr;
    if (!own)
        return false;
    CDataUnknown *data = group ? static_cast<XObj *>(group)->AsDataUnknown() : nullptr;
    if (group && !data)
        return false;
    XPtr<XObj> shown;
    if (own->GetOwnGroupExpr(&shown) && shown && shown.Get() == static_cast<XObj *>(data))
        return true;
    const std::int32_t id = data ? data->GetId() : -1;
    own->SetFieldValue(CChart::tagGroupExpr, &id, 0);
    return true;
}

} // namespace kvx
