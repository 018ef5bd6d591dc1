#pragma once
// Report::CItemBase: what a report's column and grouping level share: the field they stand on
// and their text style. Every item has two forms: over the model (it holds the report's item,
// borrowed, and asks it on every call) and held (no model item; the values given to its
// constructor are answered).

#include "Panovex/Reports/ReportField.h"

namespace kvx {
class CTextStyle;
}

namespace Report {

class CItemBase
{
public:
    CItemBase() = default;
    CItemBase(const CItemBase &) = default;
    CItemBase &operator=(const CItemBase &) = default;
    virtual ~CItemBase() = default;

    /// The item's field id; `out` (may be null) receives the field (see each item).
    virtual long GetFieldDef(FieldDefPtr *out) = 0;
    /// The item's text style into `style`.
    virtual bool GetTextStyle(kvx::CTextStyle &style) const = 0;
};

} // namespace Report
