#pragma once

// Small steps shared by the drawings and their legends and tables when they answer a property
// from the shared format objects they refer to.

#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <initializer_list>

namespace kvx {
class CDrawing;
}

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

/// The members of `all` that `property` asks for: all of them when it asks for none.
inline std::int32_t RequestedMembers(XProperty *property, std::int32_t all)
{
    const std::int32_t asked = property->GetMembers();
    return asked == 0 ? all : asked & all;
}

/// Fills the members of `all` that `property` asks for (all of them when it asks for none) from
/// the formats in `sources`, in order, and answers true; the property then defines those
/// members and offers `enabled`.
bool FillKindFrom(XProperty *property, std::int32_t all, std::int32_t enabled,
                  std::initializer_list<CDataUnknown *> sources);

/// The object of class `classId` with that id in the project of `object` (a shared format, a
/// field definition); null when there is none.
inline CDataUnknown *ProjectObject(CDataUnknown *object, int classId, std::int32_t id)
{
    CDataHolder *factory = object ? object->GetFactory() : nullptr;
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    XPtr<XObj> found;
    if (!project || !project->FindChild(classId, id, &found) || !found)
        return nullptr;
    return found->AsDataUnknown();
}

/// The shared format object of class `classId` holding the `members` of property kind `kind`
/// that the project's drawing defaults give drawings of `drawingType`; null without one.
XPtr<CDataUnknown> DefaultFormat(CDataUnknown *object, int drawingType, EXProperty kind,
                                 std::int32_t members, int classId);

/// Reference `index` (0 to 2) of the entry of property kind `kind` that the project's drawing
/// defaults keep for drawings of `drawingType`; null when there is none. The entry holds it.
CDataUnknown *DefaultReference(CDataUnknown *object, int drawingType, EXProperty kind, int index);

/// The drawing a legend, a legend entry, a table or a cell belongs to: the first holder up the
/// chain that is a drawing; null when there is none.
CDrawing *OwningDrawing(const CDataUnknown *object);
/// Tells that drawing (when there is one) that what it shows changed.
void NotifyOwningDrawing(const CDataUnknown *object);
/// Makes `field` of `owner` refer to `now` as an undoable change of record `tag` and tells the
/// owning drawing; false (and nothing recorded) when it referred to `now` already.
bool ReplaceReference(CDataUnknown *owner, int tag, XPtr<CDataUnknown> &field, CDataUnknown *now);

/// The drawing type whose defaults legend entries and table cells take: free text.
inline constexpr int freeTextDefaults = 3;

} // namespace kvx::drawing_formats
