#pragma once

// ImportData::CCombineInfo: the settings of the import step that shows several data records in
// one box (a multi-record box), kept from one import to the next as one settings block under
// parameter 1230 of a parameter store or of the project. The block starts with its version
// (5 is written); older versions hold fewer members, and a member the block lacks keeps the
// value the record had.

#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {
class IPidMgr;
class XProject;
} // namespace kvx

namespace ImportData {

struct CCombineInfo
{
    /// The field definition whose value groups the records; -1 for none.
    std::int32_t fieldId = -1;
    /// Multi-record boxes are made.
    bool enabled = false;
    /// Only boxes without subordinates become multi-record boxes.
    bool leavesOnly = false;
    /// Only boxes without peers become multi-record boxes.
    bool withoutPeers = false;
    /// Which records are combined; null for none.
    kvx::XPtr<CExpression> condition;
    /// The number of columns of a multi-record box.
    std::int32_t columns = 1;

    /// Back to the values of a new record.
    void Reset();
};

/// The parameter the block is stored under (with index -1).
constexpr long combineInfoParameter = 1230;
/// The version written.
constexpr unsigned char combineInfoVersion = 5;

/// Reads the block from `store` (or the project itself) into `info`, resolving the field by its
/// stored name and the condition's references through `project`. False with `info` unchanged
/// when there is no block; false with `info` reset when the block cannot be read.
bool LoadCombineInfo(const kvx::IPidMgr *store, kvx::XProject *project, CCombineInfo &info);
bool LoadCombineInfo(kvx::XProject *project, CCombineInfo &info);
/// Stores `info` in `store` (or the project itself, as one step). False, storing nothing, for a
/// record that is off without a field, or whose field the project does not hold.
bool SaveCombineInfo(kvx::IPidMgr *store, kvx::XProject *project, const CCombineInfo &info);
bool SaveCombineInfo(kvx::XProject *project, const CCombineInfo &info);

/// The reading of a loaded block (what LoadCombineInfo does after loading); for the readers'
/// tests and harness.
bool ReadCombineInfo(const unsigned char *data, int size, kvx::XProject *project,
                     CCombineInfo &info);

} // namespace ImportData
