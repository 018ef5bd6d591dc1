#include "Corvalin/FieldDefs/ItemDefaultStyle.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProperty.h"

namespace kvx {

bool XGetItemDefaultStyle(XProperty *property, int kind, XChFieldDef *fieldDef)
{
    if (!property || !fieldDef || property->GetPropId() != kind)
        return false;
    CProjectServices *project = ProjectOf(fieldDef);
    if (!project)
        return false;
    return project->Defaults().GetFieldCategoryDefault(fieldDef->TypeWord(), property) &&
           property->GetMembers() != 0;
}

} // namespace kvx
