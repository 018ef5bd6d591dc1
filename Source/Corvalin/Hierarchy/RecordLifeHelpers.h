#pragma once

// The guards a record keeps around its attaching and its deletion. A new record takes up its
// person when it has joined its hierarchy (the one the hierarchy remembers for its id); a
// deleted record lets its person go first, so that the person's list of records stays true.

#include "Corvalin/Model/DataUnknown.h"

namespace kvx {

class CRecord;

class CRecordCreateHelper final : public IExternAction
{
public:
    explicit CRecordCreateHelper(CRecord &record);
    /// Links the chosen person, unless the history is being replayed.
    ~CRecordCreateHelper() override;

private:
    CRecord &m_record;
};

class CRecordDeleteHelper final : public IExternAction
{
public:
    /// Unlinks the person of an attached record.
    explicit CRecordDeleteHelper(CRecord &record);
    ~CRecordDeleteHelper() override;

private:
    XPtr<CDataUnknown> m_record;
};

} // namespace kvx
