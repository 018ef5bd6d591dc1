#include "Corvalin/Annotations/RepItemSupport.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kvx::repitem {

void ReportChange(CDataUnknown *item, int mask)
{
    CDataUnknown *report = item->GetHolder();
    if (CDataFactory *factory = model_services::FactoryOf(item))
        factory->RecordObjectChange(report ? report : item, mask);
}

CDataUnknown *FieldDefOf(CDataUnknown *item)
{
    if (item->GetId() < 0)
        return nullptr;
    CDataHolder *factory = item->GetFactory();
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    XPtr<XObj> found;
    if (!project || !project->FindChild(ciFieldDef, item->GetId(), &found) || !found)
        return nullptr;
    // The project keeps the field definition alive; the caller borrows it.
    return found->AsDataUnknown();
}

void AnnounceFieldDef(CDataUnknown *item, XAction &action)
{
    if (CDataUnknown *fieldDef = FieldDefOf(item))
        action.OnReference(static_cast<XObject *>(fieldDef));
}

bool MoveInList(std::vector<XPtr<CDataUnknown>> &list, int tag, CDataUnknown *item,
                CDataUnknown *neighbour, CDataUnknown **predecessor)
{
    const auto indexIn = [](const std::vector<XPtr<CDataUnknown>> &in, const CDataUnknown *x) {
        auto it =
            std::find_if(in.begin(), in.end(), [x](const auto &entry) { return entry.Get() == x; });
        return it == in.end() ? std::ptrdiff_t(-1) : it - in.begin();
    };
    const std::ptrdiff_t at = item && item != neighbour ? indexIn(list, item) : -1;
    if (at < 0)
        return false;
    std::vector<XPtr<CDataUnknown>> order = list;
    XPtr<CDataUnknown> held = order[at];
    *predecessor = at > 0 ? order[at - 1].Get() : nullptr;
    order.erase(order.begin() + at);
    const std::ptrdiff_t partner = neighbour ? indexIn(order, neighbour) : -1;
    if (tag == tagMoveBefore)
        order.insert(partner < 0 ? order.end() : order.begin() + partner, held);
    else
        order.insert(partner < 0 ? order.begin() : order.begin() + partner + 1, held);
    if (order == list)
        return false;
    list = std::move(order);
    return true;
}

void FillBackground(CDataUnknown *format, CBackground &out)
{
    XPtr<CBoxStyleProp> box;
    box.Assign(new (std::nothrow) CBoxStyleProp());
    if (!format || !box)
        return;
    box->m_members = CBoxStyle::mBackground;
    XVariant value;
    value.SetObject(box.Get());
    if (format->GetValue(value))
        out = box->m_background;
}

void ApplyBackground(CDataUnknown &owner, CDataUnknown *current, int tag,
                     const CBackground &background)
{
    XPtr<CBoxStyleProp> box;
    box.Assign(new (std::nothrow) CBoxStyleProp());
    if (!box)
        return;
    box->m_members = CBoxStyle::mBackground;
    box->m_background = background;
    owner.ApplyFormatProp(box.Get(), current, tag, fciBckFmt, CBoxStyle::mBackground);
}

bool TakeBackground(CDataUnknown &owner, XPtr<CDataUnknown> &slot, int tag, const void *data)
{
    std::int32_t id = -1;
    if (data)
        std::memcpy(&id, data, sizeof id);
    CDataHolder *factory = owner.GetFactory();
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    XPtr<XObj> found;
    if (project)
        project->FindChild(fciBckFmt, id, &found);
    XPtr<CDataUnknown> object(found ? found->AsDataUnknown() : nullptr);
    if (object.Get() == slot.Get())
        return false;
    if (CDataFactory *recorder = model_services::FactoryOf(&owner))
        recorder->RecordChangeShort(&owner, tag, slot.Get(), object.Get());
    slot = object;
    return true;
}

bool TakeByte(CDataUnknown *item, int tag, std::uint8_t &field, const void *data)
{
    const std::uint8_t value = data ? *static_cast<const std::uint8_t *>(data) : 0;
    if (value == field)
        return false;
    if (CDataFactory *factory = model_services::FactoryOf(item))
        factory->RecordChange(item, tag, &field, &value, 1, 1);
    field = value;
    return true;
}

bool TakeInt(CDataUnknown *item, int tag, std::int32_t &field, const void *data)
{
    std::int32_t value = 0;
    if (data)
        std::memcpy(&value, data, sizeof value);
    if (value == field)
        return false;
    if (CDataFactory *factory = model_services::FactoryOf(item))
        factory->RecordChange(item, tag, &field, &value, 0, 0);
    field = value;
    return true;
}

void DisplayNameOf(CDataUnknown *item, bool hasOwnName, XVariant &out)
{
    if (!hasOwnName) {
        if (CDataUnknown *fieldDef = FieldDefOf(item)) {
            fieldDef->GetDisplayName(out);
            return;
        }
    }
    item->GetValue(out);
}

void MoveToEndOfReport(CDataUnknown *item, int classId)
{
    if (model_services::IsReplayingHistory(item))
        return;
    if (CDataUnknown *report = item->GetHolder()) {
        CDataUnknown *pair[2] = {item, nullptr};
        report->SetFieldValue(tagMoveBefore, pair, classId);
    }
}

} // namespace kvx::repitem
