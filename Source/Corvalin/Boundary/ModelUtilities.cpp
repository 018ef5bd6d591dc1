#include "Corvalin/Boundary/ModelUtilities.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

namespace kvx {

void StoreDoublePair(void *out, double x, double y)
{
    if (!out)
        return;
    const double pair[2] = {x, y};
    std::memcpy(out, pair, sizeof pair);
}

bool GetIntSetting(XProject *project, int id, int index, std::int32_t &out, std::int32_t fallback)
{
    CDataUnknown *data = project ? project->AsDataUnknown() : nullptr;
    CProjectServices *services = data ? ProjectOf(data) : nullptr;
    XVariant value;
    if (services && services->Parameters().GetParamValue(id, index, value) &&
        value.GetKind() == xvInt) {
        out = value.GetInt();
        return true;
    }
    out = fallback;
    return false;
}

bool AddChildBox(XChPosition *position, XPtr<XChPosition> *out)
{
    if (!out)
        return false;
    out->Release();
    auto *box = CPosition::Of(position);
    // Relation 2: a subordinate of the position.
    return box && box->AddBox(CPosition::awSubordinate, out) && *out;
}

} // namespace kvx
