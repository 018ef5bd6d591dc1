#pragma once

// Small steps shared by the drawings and their legends and tables when they answer a property
// from the shared format objects they refer to.

#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx::drawing_formats {

/// Lets a shared format object write its members into `property` (those the property asks
/// for); a null format writes nothing.
inline void FillFromFormat(CDataUnknown *format, XProperty *property)
{
    if (!format || !property)
        return;
    XVariant carrier;
    carrier.SetObject(property);
    format->GetValue(carrier);
}

/// Fills the members `members` of `property` from `format` and answers which it now defines.
inline std::int32_t FillMembersFrom(CDataUnknown *format, XProperty *property, std::int32_t members)
{
    if (!format || !property || members == 0)
        return 0;
    property->SetMembers(members);
    FillFromFormat(format, property);
    return property->GetMembers() & members;
}

/// The shared format object of class `classId` with that id in the project of `object`.
inline CDataUnknown *ProjectFormat(CDataUnknown *object, int classId, std::int32_t id)
{
    CDataHolder *factory = object ? object->GetFactory() : nullptr;
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    XPtr<XObj> found;
    if (!project || !project->FindChild(classId, id, &found) || !found)
        return nullptr;
    return found->AsDataUnknown();
}

} // namespace kvx::drawing_formats
