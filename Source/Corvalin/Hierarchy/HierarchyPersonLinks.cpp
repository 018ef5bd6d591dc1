// The hierarchies' and records' answers to what a person asks of them (declared with the
// persons, Persons/PersonLinks.h).

#include "Corvalin/Persons/PersonLinks.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ExactCast.h"
#include "Smorvale/Model/XChRecord.h"

#include <typeinfo>

namespace kvx::person_links {

CDataUnknown *HierarchyOfRecord(XChRecord *record)
{
    // Every record linked to a new person asks this: the engine's own record answers without
    // the run-time casts of the interface's answer.
    if (record && typeid(*record) == typeid(CRecord)) {
        CDataUnknown *holder = static_cast<CRecord *>(record)->GetHolder();
        return holder && holder->GetId() != -1 ? holder->AsHierarchy() : nullptr;
    }
    XPtr<XChHierarchy> hierarchy;
    if (!record || !record->GetHierarchy(&hierarchy))
        return nullptr;
    return CHierarchy::Of(hierarchy.Get());
}

bool IsHierarchy(CDataUnknown *object)
{
    return object && object->AsHierarchy();
}

void NoteRecordPerson(CDataUnknown *hierarchy, int recordId, int personId)
{
    if (auto *own = hierarchy ? hierarchy->AsHierarchy() : nullptr)
        own->SetRecordPerson(recordId, personId);
}

void ForgetRecordPerson(CDataUnknown *hierarchy, int recordId)
{
    if (auto *own = hierarchy ? hierarchy->AsHierarchy() : nullptr)
        own->ForgetRecordPerson(recordId);
}

bool RecordPositions(CDataUnknown *hierarchy, int recordId, XPtr<XIterator> *out)
{
    auto *own = hierarchy ? hierarchy->AsHierarchy() : nullptr;
    return own && own->GetRecordPositions(recordId, out);
}

bool VisitOwnPositions(XChRecord *record, void (*visit)(CPosition &box, void *context),
                       void *context)
{
    CDataUnknown *data = record ? record->AsDataUnknown() : nullptr;
    CRecord *own = data ? data->AsRecord() : nullptr;
    if (!own)
        return false;
    const CRecordBoxList &boxes = own->Positions();
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        if (CPosition *box = boxes[at].own)
            visit(*box, context);
    }
    return true;
}

} // namespace kvx::person_links
