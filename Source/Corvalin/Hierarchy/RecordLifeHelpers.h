#pragma once

// The guards a record keeps around its attaching and its deletion. A new record takes up its
// person when it has joined its hierarchy (the one the hierarchy remembers for its id); a
// deleted record lets its person go first, so that the person's list of records stays true.
// Both keep the change tracking's brackets of a record made or removed open while they live;
// a record's attaching holds its create helper on the stack, brackets and all.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/TrackScopes.h"

#include <optional>

namespace kvx {

class CRecord;

class CRecordCreateHelper final : public IExternAction
{
public:
    explicit CRecordCreateHelper(CRecord &record);
    /// Links the chosen person, unless the history is being replayed.
    ~CRecordCreateHelper() override;

    CRecordCreateHelper(const CRecordCreateHelper &) = delete;
    CRecordCreateHelper &operator=(const CRecordCreateHelper &) = delete;

private:
    CRecord &m_record;
    std::optional<CTrackOperationGuard> m_operation;
    std::optional<CTrackStepGuard> m_step;
};

class CRecordDeleteHelper final : public IExternAction
{
public:
    /// Unlinks the person of an attached record.
    explicit CRecordDeleteHelper(CRecord &record);
    ~CRecordDeleteHelper() override;

private:
    /// Unlinks the person; one that nothing shows any more goes too, when the project is set
    /// to clean up.
    static void releasePerson(CRecord &record);

    XPtr<CDataUnknown> m_record;
    std::optional<CTrackOperationGuard> m_operation;
    std::optional<CTrackStepGuard> m_step;
};

} // namespace kvx
