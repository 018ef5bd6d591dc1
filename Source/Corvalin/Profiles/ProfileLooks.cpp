#include "Corvalin/Profiles/ProfileLooks.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx::profile_looks {

XPtr<XProperty> MakeLook(int kind, std::int32_t members)
{
    XProperty *made = nullptr;
    if (!XCreateProp(&made, static_cast<EXProperty>(kind)) || !made)
        return {};
    XPtr<XProperty> look;
    look.Attach(made);
    look->SetMembers(members);
    return look;
}

std::int32_t AskedMembers(const XProperty &property, std::int32_t all)
{
    const std::int32_t asked = property.GetMembers();
    return asked == 0 ? all : asked & all;
}

void FillFrom(XProperty &property, std::int32_t all, std::int32_t applicable,
              std::initializer_list<CDataUnknown *> sources)
{
    const std::int32_t asked = AskedMembers(property, all);
    for (CDataUnknown *format : sources) {
        if (!format)
            continue;
        property.SetMembers(asked);
        XVariant carrier;
        carrier.SetObject(&property);
        format->GetValue(carrier);
    }
    property.SetMembers(asked);
    property.SetApplicableMembers(applicable);
}

XPtr<XProperty> ProjectDefault(CDataUnknown *object, int kind, std::int32_t members)
{
    CDataHolder *factory = object ? object->GetFactory() : nullptr;
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    XPtr<XProperty> look = MakeLook(kind, members);
    if (!project || !look || !project->GetProp(look.Get(), false) || look->GetMembers() == 0)
        return {};
    return look;
}

XPtr<CDataUnknown> SharedFormat(CDataUnknown *object, XProperty *look, int classId)
{
    XPtr<CDataUnknown> shared;
    if (!object || !look)
        return shared;
    // What the look leaves out comes from the class defaults of its kind: a format made from a
    // partial look would be refused, and a reference must never be left unset.
    XPtr<XProperty> whole = MakeLook(look->GetPropId(), look->GetAllMembers());
    if (!whole)
        return shared;
    if (look->GetMembers() != 0)
        whole->CompleteFrom(*look, look->GetMembers());
    object->CachedIdOf(whole.Get(), classId, &shared);
    return shared;
}

bool IsRecordBox(XChPosition *position)
{
    return position && position->IsKindFrom2To4();
}

void ApplyConditions(XProperty &look, XChPosition *position, CDataUnknown *conditions, long field)
{
    if (!IsRecordBox(position) || !conditions)
        return;
    kvxconds::DoConditions(&look, position, dynamic_cast<XChClamping *>(conditions), field);
}

} // namespace kvx::profile_looks
