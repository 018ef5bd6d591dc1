#include "Corvalin/Model/ProjectServices.h"

namespace kvx {

XProject *XGetProject(XObj *object)
{
    if (!object)
        return nullptr;
    if (CDataUnknown *data = object->AsDataUnknown())
        return data->GetProject();
    if (auto *element = dynamic_cast<XObject *>(object))
        return element->GetProject();
    return nullptr;
}

} // namespace kvx
