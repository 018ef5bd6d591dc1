#pragma once
// Report::CSummary: one summary line of a report's grouping level (totals, average, minimum
// or maximum over a list of fields): over the group item's summary, or held.

#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Reports/ReportField.h"
#include "Tessarin/Services/RepGroupWrap.h"

#include <memory>
#include <vector>

namespace kvx {
class CRepSummary;
}

namespace Report {

class CSummary
{
public:
    explicit CSummary(kvx::CRepSummary *summary);
    CSummary(kvx::ESummaryType type, const kvx::CTextStyle &style,
             const std::vector<FieldDefPtr> &fields);

    kvx::ESummaryType GetType() const;
    bool GetTextStyle(kvx::CTextStyle &style) const;
    /// Empties `out` and fills it with the fields summarised (a field over each definition
    /// of the model's summary, or the held ones); their count.
    long GetFieldDefs(std::vector<FieldDefPtr> &out) const;
    /// The model's summary; null for a held one.
    kvx::CRepSummary *GetItem() const { return m_item; }

private:
    kvx::CRepSummary *m_item = nullptr;
    kvx::ESummaryType m_type = kvx::stTotals;
    kvx::CTextStyle m_style{0};
    std::vector<FieldDefPtr> m_fields;
};

using SummaryPtr = std::shared_ptr<CSummary>;

} // namespace Report
