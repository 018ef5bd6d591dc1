#include "Corvalin/Hierarchy/RecordLifeHelpers.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"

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
    const std::int32_t personId = hierarchy ? hierarchy->FindRecordPerson(m_record.GetId()) : -1;
    // A record whose hierarchy remembers no person stays without one until one is given.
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
