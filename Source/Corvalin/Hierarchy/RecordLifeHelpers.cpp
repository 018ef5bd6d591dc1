#include "Corvalin/Hierarchy/RecordLifeHelpers.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Hierarchy/RecordPersonMaking.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecord.h"

#include <cstdint>

namespace kvx {

CRecordCreateHelper::CRecordCreateHelper(CRecord &record)
    : m_record(record)
{
    // A co-manager's record is part of the arrangement, not a change of its own. The project's
    // tracking is asked once for both brackets.
    CTracking *tracking = CTracking::Of(&record);
    if (!record.HasOwnKindFlag())
        m_operation.emplace(tracking, track_kind::tkRecordAdded);
    m_step.emplace(tracking, track_kind::tkRecordAdded);
}

CRecordCreateHelper::~CRecordCreateHelper()
{
    m_step.reset();
    m_operation.reset();
    if (model_services::IsReplayingHistory(&m_record) || !m_record.IsAttachedRecord())
        return;
    CDataUnknown *holder = m_record.GetHolder();
    CHierarchy *hierarchy = holder ? holder->AsHierarchy() : nullptr;
    std::int32_t personId = hierarchy ? hierarchy->FindRecordPerson(m_record.GetId()) : -1;
    // A record made anew shows a new person of its scenario; a co-manager's record shows
    // nobody, and nothing is made while the factory works quietly.
    CDataHolder *factory = m_record.GetFactory();
    CProjectServices *project = factory ? factory->ProjectServices() : nullptr;
    const bool copied = project && project->Steps().Mode().Has(EProjectMode::CopyingRecords);
    if (personId == -1 && hierarchy && !m_record.HasOwnKindFlag() && factory &&
        !factory->IsQuiet() && !copied) {
        XPtr<XChPerson> person;
        personId = record_person_making::CreatePersonFor(*hierarchy, &person);
    }
    if (personId == -1)
        return;
    CTrackOperationGuard assigned(&m_record, track_kind::tkPersonAssigned);
    CTrackStepGuard assigningStep(&m_record, track_kind::tkPersonAssigned);
    m_record.SetFieldValue(CRecord::personTag, &personId, 0);
}

CRecordDeleteHelper::CRecordDeleteHelper(CRecord &record)
    : m_record(&record)
{
    if (record.IsAttachedRecord() && record.HasName())
        releasePerson(record);
    CTracking *tracking = CTracking::Of(&record);
    if (!record.HasOwnKindFlag())
        m_operation.emplace(tracking, track_kind::tkRecordRemoved);
    m_step.emplace(tracking, track_kind::tkRecordRemoved);
}

void CRecordDeleteHelper::releasePerson(CRecord &record)
{
    XPtr<XChPerson> person;
    record.GetPerson(&person);
    const std::int32_t none = -1;
    {
        CTrackOperationGuard unassigned(&record, track_kind::tkPersonAssigned);
        CTrackStepGuard vacatingStep(&record, track_kind::tkPersonAssigned);
        record.SetFieldValue(CRecord::personTag, &none, 0);
    }
    // A person that nothing shows any more goes too, when the project is set to clean up.
    CDataFactory *factory = model_services::FactoryOf(&record);
    CProjectServices *project = ProjectOf(&record);
    CDataUnknown *held = person ? person->AsDataUnknown() : nullptr;
    CPerson *left = held ? held->AsPerson() : nullptr;
    if (factory && project && project->Defaults().DeletesOrphanPersons() && left &&
        left->IsOrphan(nullptr))
        factory->DeleteObject(left);
}

CRecordDeleteHelper::~CRecordDeleteHelper()
{
    m_step.reset();
    m_operation.reset();
}

} // namespace kvx
