#include "Panovex/Reports/ReportGridTexts.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

namespace Report {
namespace {

const zt::platform::StringTableRegistration reportGridTexts(
    "Panovex", {{ReportGridTexts::kSelf, "Self"},
                {ReportGridTexts::kLevel, "Level %d"},
                {ReportGridTexts::kManager, "Manager"},
                {ReportGridTexts::kSubordinate, "Subordinate"},
                {ReportGridTexts::kPeers, "Peers"},
                {ReportGridTexts::kTop, "Top"},
                {ReportGridTexts::kSelection, "Selection"},
                {ReportGridTexts::kNoManager, "No manager"},
                {ReportGridTexts::kTotal, "Total"},
                {ReportGridTexts::kCount, "Count"},
                {ReportGridTexts::kRelationship, "Relationship"},
                {ReportGridTexts::kTotalCount, "Total count: "},
                {ReportGridTexts::kReportEmpty, "Report is empty"},
                {ReportGridTexts::kGroupTotals, "Group Totals"},
                {ReportGridTexts::kGroupAverage, "Group Average"},
                {ReportGridTexts::kGroupMinimum, "Group Minimum"},
                {ReportGridTexts::kGroupMaximum, "Group Maximum"},
                {ReportGridTexts::kTotals, "Totals"},
                {ReportGridTexts::kAverage, "Average"},
                {ReportGridTexts::kMinimum, "Minimum"},
                {ReportGridTexts::kMaximum, "Maximum"}});

} // namespace

QString ReportGridTexts::Text(std::uint32_t id)
{
    return kvx::panovexString(id);
}

QString ReportGridTexts::Level(int level)
{
    QString text = Text(kLevel);
    text.replace(QStringLiteral("%d"), QString::number(level));
    return text;
}

} // namespace Report
