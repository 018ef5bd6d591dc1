#pragma once
// Report::CGroup: one grouping level of a report with its summary lines: over the report's
// group item, or held (a predefined report's level: its field, name, text style, group style
// and summaries).

#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Reports/ReportItemBase.h"
#include "Panovex/Reports/ReportSummary.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {
class CRepGroupItem;
}

namespace Report {

class CGroup final : public CItemBase
{
public:
    explicit CGroup(kvx::CRepGroupItem *item);
    CGroup(FieldDefPtr field, const QString &name, const kvx::CTextStyle &style,
           const kvx::CRepGroupStyle &groupStyle, const std::vector<SummaryPtr> &summaries);

    /// The level's field id; `out` (may be null) receives a field over the item's definition
    /// or an id-only field (over the model), or the held field.
    long GetFieldDef(FieldDefPtr *out) override;
    bool GetTextStyle(kvx::CTextStyle &style) const override;
    bool GetRepGroupStyle(kvx::CRepGroupStyle &style) const;
    /// Empties `out`, fills it with the level's summaries in the model's order (or the held
    /// ones); their count.
    long GetSummaries(std::vector<SummaryPtr> &out) const;
    /// The summary of `type` into `out`; false (out untouched) when the level has none.
    bool GetSummary(kvx::ESummaryType type, SummaryPtr &out) const;
    /// The held name; a level over the model has none of its own (empty).
    void GetName(QString &out) const { out = m_name; }
    /// The model item; null for a held level.
    kvx::CRepGroupItem *GetItem() const { return m_item; }

private:
    kvx::CRepGroupStyle m_groupStyle{0};
    kvx::CRepGroupItem *m_item = nullptr;
    std::vector<SummaryPtr> m_summaries;
    kvx::CTextStyle m_style{0};
    FieldDefPtr m_field;
    QString m_name;
};

using GroupPtr = std::shared_ptr<CGroup>;

} // namespace Report
