#include "Corvalin/Hierarchy/RecordLifeHelpers.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecord.h"

#include <cstdint>

namespace kvx {

CRecordCreateHelper::CRecordCreateHelper(CRecord &record)
    : m_record(record)
{}

CRecordCreateHelper::~CRecordCreateHelper()
{
    if (model_services::IsReplayingHistory(&m_record) || !m_record.IsAttachedRecord())
        return;
    auto *hierarchy = dynamic_cast<CHierarchy *>(m_record.GetHolder());
    std::int32_t personId = hierarchy ? hierarchy->FindRecordPerson(m_record.GetId()) : -1;
    // A record made anew shows a new person of its scenario; a co-manager's record shows
    // nobody, and nothing is made while the factory works quietly.
    CDataHolder *factory = m_record.GetFactory();
    if (personId == -1 && hierarchy && !m_record.HasOwnKindFlag() && factory &&
        !factory->IsQuiet()) {
        XPtr<XChScenario> scenario;
        XPtr<XChPerson> person;
        if (hierarchy->GetScenario(&scenario) != -1 && scenario)
            personId = scenario->CreatePerson(&person);
    }
    if (personId == -1)
        return;
    m_record.SetFieldValue(CRecord::personTag, &personId, 0);
}

CRecordDeleteHelper::CRecordDeleteHelper(CRecord &record)
    : m_record(&record)
{
    if (!record.IsAttachedRecord() || !record.HasName())
        return;
    const std::int32_t none = -1;
    record.SetFieldValue(CRecord::personTag, &none, 0);
}

CRecordDeleteHelper::~CRecordDeleteHelper() = default;

} // namespace kvx
