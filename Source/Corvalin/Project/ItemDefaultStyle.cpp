#include "Corvalin/Project/ItemDefaultStyle.h"

#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProperty.h"

namespace kvx {

bool XGetItemDefaultStyle(XProperty *property, int kind, XChFieldDef *fieldDef)
{
    if (!property || !fieldDef || property->GetPropId() != kind)
        return false;
    auto *definition = dynamic_cast<CDataUnknown *>(fieldDef);
    auto *project = definition ? dynamic_cast<CProject *>(definition->GetFactory()) : nullptr;
    if (!project)
        return false;
    return project->GetFieldCategoryDefault(fieldDef->TypeWord(), property) &&
           property->GetMembers() != 0;
}

} // namespace kvx
