#include "Corvalin/Annotations/RepItemSupport.h"

#include <cstring>

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx::repitem {

void ReportChange(CDataUnknown *item, int mask)
{
    CDataUnknown *report = item->GetHolder();
    if (CDataFactory *factory = annot::RecordingFactory(item))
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

bool TakeInt(CDataUnknown *item, int tag, std::int32_t &field, const void *data)
{
    std::int32_t value = 0;
    if (data)
        std::memcpy(&value, data, sizeof value);
    if (value == field)
        return false;
    if (CDataFactory *factory = annot::RecordingFactory(item))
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
    if (annot::InUndoRedo(item))
        return;
    if (CDataUnknown *report = item->GetHolder()) {
        CDataUnknown *pair[2] = {item, nullptr};
        report->SetFieldValue(tagMoveBefore, pair, classId);
    }
}

} // namespace kvx::repitem
