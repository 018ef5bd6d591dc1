#include "Corvalin/Completion/RecordCompletion.h"

#include "Corvalin/Completion/RecordMap.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/FileVersion.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kvx {

namespace record_completion {

XObj *asObj(CDataUnknown *object)
{
    return object ? static_cast<XObj *>(static_cast<XObject *>(object)) : nullptr;
}

/// The records of every hierarchy the scenario's charts draw, each hierarchy once (two charts
/// of one hierarchy show the same records), held so that linking and deleting persons cannot
/// take them away under the walk.
std::vector<XPtr<CRecord>> recordsOfCharts(CDataUnknown &scenario)
{
    std::vector<XPtr<CRecord>> records;
    auto *charts = dynamic_cast<XChScenario *>(asObj(&scenario));
    if (!charts)
        return records;
    XPtr<XIterator> chartList;
    charts->GetCharts(&chartList);
    std::vector<XChHierarchy *> seen;
    XPtr<XObj> each;
    while (chartList && chartList->Next(each)) {
        XPtr<XChart> chart(each.Get());
        XPtr<XChHierarchy> hierarchy;
        if (!chart || chart->GetHierarchy(&hierarchy) == -1 || !hierarchy ||
            std::find(seen.begin(), seen.end(), hierarchy.Get()) != seen.end())
            continue;
        seen.push_back(hierarchy.Get());
        XPtr<XIterator> recordList;
        hierarchy->GetRecords(&recordList);
        XPtr<XObj> record;
        while (recordList && recordList->Next(record)) {
            CDataUnknown *data = record->AsDataUnknown();
            if (CRecord *typed = data ? data->AsRecord() : nullptr)
                records.emplace_back(typed);
        }
    }
    return records;
}

/// An empty value, or an empty text: nothing anybody typed.
bool isBlankValue(CDataUnknown *value)
{
    CFieldVal *fieldValue = value ? value->AsFieldVal() : nullptr;
    if (!fieldValue)
        return false;
    const XVariant &stored = fieldValue->StoredValue();
    return stored.IsEmpty() || (stored.GetKind() == xvText && stored.GetText().isEmpty());
}

} // namespace record_completion

CRecordCompletion::CRecordCompletion(CProjectServices &project)
    : m_project(project)
{}

void CRecordCompletion::CompleteRecord(CRecord &record)
{
    const CRecordMap &map = m_project.Document().RecordMap();
    if (map.IsEmpty())
        return;
    const std::optional<std::int32_t> personId = map.Find(record.GetId());
    if (personId) {
        CTrackOperationGuard assigned(&record, track_kind::tkPersonAssigned);
        CTrackStepGuard assigningStep(&record, track_kind::tkPersonAssigned);
        record.SetFieldValue(CRecord::personTag, &*personId, 0);
    }
    record.OnPersonMapped(!personId);
}

void CRecordCompletion::CompleteScenario(CDataUnknown &scenario)
{
    const CRecordMap &map = m_project.Document().RecordMap();
    const bool makes = makesPersons();
    if (!makes || IsTemplateFileType(m_project.Version().FileType())) {
        for (const XPtr<CRecord> &record : record_completion::recordsOfCharts(scenario)) {
            if (!makes)
                dropPerson(*record);
            else if (!map.Contains(record->GetId()))
                givePerson(*record, scenario);
        }
    }
    m_project.Document().RecordMap().Clear();
}

bool CRecordCompletion::makesPersons() const
{
    const XBacking *backing = m_project.Document().Backing();
    return !backing || backing->IsAutoCreatePerson();
}

void CRecordCompletion::givePerson(CRecord &record, CDataUnknown &scenario)
{
    // A co-manager's record shows nobody; a record that shows somebody keeps that person
    // (completing twice makes no second person, and no person is left without a place).
    if (record.HasOwnKindFlag() || record.PositionCount() == 0 || record.Person())
        return;
    auto *persons = dynamic_cast<XChScenario *>(record_completion::asObj(&scenario));
    XPtr<XChPerson> made;
    const std::int32_t personId = persons ? persons->CreatePerson(&made) : -1;
    if (personId == -1)
        return;
    CTrackOperationGuard assigned(&record, track_kind::tkPersonAssigned);
    CTrackStepGuard assigningStep(&record, track_kind::tkPersonAssigned);
    record.SetFieldValue(CRecord::personTag, &personId, 0);
}

void CRecordCompletion::dropPerson(CRecord &record)
{
    if (!ShowsDisposablePerson(record))
        return;
    XPtr<CDataUnknown> person(record.Person()->AsDataUnknown());
    m_project.Factory().DeleteObject(person.Get());
}

bool CRecordCompletion::ShowsDisposablePerson(const CRecord &record)
{
    CPerson *person = record.OwnPerson();
    if (!person || !person->StagingItems().empty())
        return false;
    const XChRecord *self = &record;
    for (const XChRecord *other : person->Records()) {
        if (other != self)
            return false;
    }
    XPtr<XIterator> values;
    person->GetFieldValues(&values);
    XPtr<XObj> value;
    while (values && values->Next(value)) {
        if (!record_completion::isBlankValue(value ? value->AsDataUnknown() : nullptr))
            return false;
    }
    return true;
}

} // namespace kvx
