#pragma once

// CBoxLinkSetting: the project's choice of the field whose equal values join boxes by dotted
// lines when a chart links its boxes by key. Unset by default: then no chart links anything.

namespace kvx {

struct CBoxLinkSetting
{
    /// Where the key values are read.
    enum EKind : int {
        lkNone = 0,
        lkRecord = 1,      ///< the value the box's record shows
        lkRecordOther = 2, ///< as lkRecord, for the fields of the second kind
        lkBox = 3,         ///< the value the box keeps itself
    };

    int kind = lkNone;
    int keyFieldId = -1; ///< the field definition whose values are the keys

    bool IsSet() const { return kind >= lkRecord && kind <= lkBox && keyFieldId != -1; }
    bool operator==(const CBoxLinkSetting &) const = default;
};

} // namespace kvx
