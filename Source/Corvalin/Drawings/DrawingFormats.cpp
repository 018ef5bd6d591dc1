#include "Corvalin/Drawings/DrawingFormats.h"

#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropCreate.h"

namespace kvx::drawing_formats {

XPtr<CDataUnknown> DefaultFormat(CDataUnknown *object, int drawingType, EXProperty kind,
                                 std::int32_t members, int classId)
{
    auto *project = object ? dynamic_cast<CProject *>(object->GetFactory()) : nullptr;
    XPtr<XProperty> property;
    if (!project || !XCreateProp(&property, kind) || !property)
        return {};
    property->SetMembers(members);
    if (!project->GetDrawingDefault(drawingType, property.Get()))
        return {};
    XPtr<CDataUnknown> shared;
    object->CachedIdOf(property.Get(), classId, &shared);
    return shared;
}

} // namespace kvx::drawing_formats
