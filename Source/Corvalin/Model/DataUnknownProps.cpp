#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <vector>

// A model object's properties: handing them to a sink, and taking a format property into a
// field that refers to a shared format.

namespace kvx {

bool CDataUnknown::GetProp(bool mode, XProperty *property)
{
    return GetProp(property, mode);
}

void CDataUnknown::EnumProps(bool mode, IXPropSink *sink, IXPropSelector *selector,
                             IXPropFilter *filter)
{
    const int *listed = nullptr;
    const int count = GetPropIds(&listed);
    if (count <= 0 || !listed)
        return;
    // A copy: the selector, the filter and the sink may change the object while it is walked.
    const std::vector<int> ids(listed, listed + count);
    for (const int rawId : ids) {
        const auto id = static_cast<EXProperty>(rawId);
        if (selector && !selector->hasPropId(id))
            continue;
        if (filter && filter->SkipProp(id, this))
            continue;
        XPtr<XProperty> property;
        if (!XCreateProp(&property, id) || !property)
            continue; // a kind this engine has no style class for
        if (GetProp(property.Get(), mode))
            HandOnProp(id, property.Get(), sink, selector, filter);
    }
}

void CDataUnknown::HandOnProp(EXProperty id, XProperty *property, IXPropSink *sink,
                              IXPropSelector *selector, IXPropFilter *filter)
{
    if (filter) {
        const auto defined = static_cast<std::uint32_t>(property->GetMembers());
        std::uint32_t proposed = defined;
        // Narrowing only: a word that names a member the property lacks is ignored.
        if (filter->NarrowFlags(id, &proposed) && (proposed & ~defined) == 0)
            property->SetMembers(static_cast<std::int32_t>(proposed));
    }
    if (selector && !selector->preAnalyze(property))
        return;
    if (sink)
        sink->analyze(property);
}

int CDataUnknown::GetPropIds(const int **ids)
{
    if (ids)
        *ids = nullptr;
    return 0;
}

CDataUnknown::EFormatApply CDataUnknown::ApplyFormatProp(XProperty *property, CDataUnknown *current,
                                                         int tag, int classId,
                                                         std::uint32_t members)
{
    const auto given = property ? static_cast<std::uint32_t>(property->GetMembers()) : 0u;
    if ((given & members) == 0)
        return EFormatApply::NothingToApply;

    XPtr<XProperty> merged(property);
    if (const std::uint32_t missing = members & ~given) {
        // The members asked for but not given come from the format the field refers to now.
        XPtr<XProperty> fresh;
        if (!XCreateProp(&fresh, property->GetPropId()))
            property->Duplicate(&fresh);
        bool filled = false;
        if (fresh && current) {
            fresh->SetMembers(static_cast<std::int32_t>(missing));
            XVariant value;
            value.SetObject(fresh.Get());
            // A format of another kind may leave some of them out.
            filled = current->GetValueWatched(value) &&
                     (static_cast<std::uint32_t>(fresh->GetMembers()) & missing) == missing;
        }
        // A format made from a partial record would be shared under values it does not hold.
        if (!filled || !fresh->CompleteFrom(*property, static_cast<std::int32_t>(given))) {
            ReportStatus(formatTakeError);
            return EFormatApply::Refused;
        }
        merged = fresh;
    }

    std::int32_t id = CachedIdOf(merged.Get(), classId);
    if (id == -1) {
        // Storing -1 would drop the field's reference.
        ReportStatus(formatTakeError);
        return EFormatApply::Refused;
    }
    SetFieldValue(tag, &id, 0);
    return EFormatApply::Stored;
}

bool IXPropSelector::hasPropId(EXProperty id)
{
    const EXProperty *ids = nullptr;
    const int count = getPropIds(ids);
    if (!ids)
        return false;
    for (int i = count - 1; i >= 0; --i) {
        if (ids[i] == id)
            return true;
    }
    return false;
}

} // namespace kvx
