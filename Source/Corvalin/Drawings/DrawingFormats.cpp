#include "Corvalin/Drawings/DrawingFormats.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingDefaultRefs.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PropCreate.h"

namespace kvx::drawing_formats {

XPtr<CDataUnknown> DefaultFormat(CDataUnknown *object, int drawingType, EXProperty kind,
                                 std::int32_t members, int classId)
{
    CProjectServices *project = ProjectOf(object);
    XPtr<XProperty> property;
    if (!project || !XCreateProp(&property, kind) || !property)
        return {};
    property->SetMembers(members);
    if (!project->Defaults().GetDrawingDefault(drawingType, property.Get()))
        return {};
    XPtr<CDataUnknown> shared;
    object->CachedIdOf(property.Get(), classId, &shared);
    return shared;
}

CDataUnknown *DefaultReference(CDataUnknown *object, int drawingType, EXProperty kind, int index)
{
    CDataUnknown *defaults = ProjectObject(object, ciDesignMap, ciDrawing);
    auto *map = dynamic_cast<IDrawingDefaultRefs *>(defaults);
    return map ? map->DefaultReference(drawingType, kind, index) : nullptr;
}

bool FillKindFrom(XProperty *property, std::int32_t all, std::int32_t enabled,
                  std::initializer_list<CDataUnknown *> sources)
{
    const std::int32_t requested = RequestedMembers(property, all);
    for (CDataUnknown *format : sources) {
        property->SetMembers(requested);
        FillFromFormat(format, property);
    }
    property->SetMembers(requested);
    property->SetApplicableMembers(enabled);
    return true;
}

CDrawing *OwningDrawing(const CDataUnknown *object)
{
    for (CDataUnknown *up = object ? object->GetHolder() : nullptr; up; up = up->GetHolder()) {
        if (up->GetClassId() == ciDrawing)
            return static_cast<CDrawing *>(up);
    }
    return nullptr;
}

void NotifyOwningDrawing(const CDataUnknown *object)
{
    if (CDrawing *drawing = OwningDrawing(object))
        drawing->NotifyDrawingChanged();
}

bool ReplaceReference(CDataUnknown *owner, int tag, XPtr<CDataUnknown> &field, CDataUnknown *now)
{
    if (!model_services::ReplaceReference(owner, tag, field, now))
        return false;
    NotifyOwningDrawing(owner);
    return true;
}

} // namespace kvx::drawing_formats
