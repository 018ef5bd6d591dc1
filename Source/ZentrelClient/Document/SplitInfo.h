#pragma once
// CSplitInfo: the settings by which a chart is cut into sub-charts, as a chart keeps them in
// its split style (property kind 52) for the split to be made again: the rule (every N levels,
// where a field changes, at listed levels, where a condition holds) with what it needs, and
// the least the stored split pass reads of the rest. A chart whose split style is still the
// blank one every new chart holds (every 2 levels, no naming field) names no split: a split
// stored as every 2 levels without a naming field is not told from it.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {

class CSplitStyle;
class XChSubChart;
class XObj;

class CSplitInfo
{
public:
    enum ESplitType : std::int32_t {
        stNone = -1,
        stEveryLevels = 0,
        stFieldChanges = 1,
        stListedLevels = 2,
        stLevelCondition = 3,
    };
    enum EApplyTo : std::int32_t { atWholeChart = 0, atSubChart = 1, atSelection = 2 };

    CSplitInfo() = default;

    /// Fills `info` from `style`; false when the style names no split (no kind, the blank
    /// style, an every-levels value below 2, no levels listed, no field).
    static bool GetSplitInfo(const CSplitStyle &style, CSplitInfo &info);
    /// The positive levels of the level numbers (separated by ";" or ","), ascending, each
    /// once; false when there are none.
    bool GetLevels(std::vector<int> &levels) const;

    std::int32_t m_type = stNone;
    std::int32_t m_applyTo = atWholeChart;
    std::int32_t m_everyLevels = 0;
    QString m_levelNumbers;
    /// The field definition whose value changes split (rule 1).
    XPtr<XObj> m_splitField;
    /// The field definition that names the new sub-charts; none: the model's names.
    XPtr<XObj> m_nameField;
    XPtr<XChSubChart> m_subChart;
    /// Failures are not said.
    bool m_silent = true;
};

} // namespace kvx
