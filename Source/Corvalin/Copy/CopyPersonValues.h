#pragma once

// CCopyPersonValues: what a copy shares among its nested copies while it files persons' values
// into their tables (CFullCopy::copyValueIntoTable): one passing value object per field, never
// attached, that takes the records of every person's value of that field in turn, and the
// default design's answer about new values' links, remembered while the copy goes from one
// person's value to the next. The copy forgets that answer whenever it fills anything but a
// person or a value it files (a design may be copied in between), and a passing value is made
// again when the target project's field definition of its id is not the one it holds.

#include "Corvalin/Model/DesignLinkMemo.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CDataUnknown;
class CFieldVal;
class CPerson;
class CProjectServices;
class XVariant;

class CCopyPersonValues
{
public:
    CCopyPersonValues();
    ~CCopyPersonValues();
    CCopyPersonValues(const CCopyPersonValues &) = delete;
    CCopyPersonValues &operator=(const CCopyPersonValues &) = delete;

    /// Whether `person` may take its value of `fieldDefId` into its table
    /// (CPerson::TakesCopiedValueIntoTable, `current` its kept value), the design's answer taken
    /// from the memo while it is known.
    bool ReadsValueIntoTable(CPerson &person, int fieldDefId, XVariant &current);
    /// The passing value that takes the records of `person`'s value of `fieldDefId`, starting
    /// from `current`; null when none can be made.
    CFieldVal *Begin(CPerson &person, int fieldDefId, const XVariant &current);
    /// `passing` is done and names no person any more; one that took a link is let go.
    void End(CFieldVal &passing);
    /// The design may change: its answer is asked again.
    void ForgetDesignLink() { m_linkMemo.Forget(); }

private:
    std::vector<XPtr<CDataUnknown>> m_passing; ///< in ascending field id
    std::vector<int> m_ids;                    ///< their field ids
    CDesignLinkMemo m_linkMemo;
    CProjectServices *m_memoProject = nullptr; ///< the project the memo answers for
};

} // namespace kvx
