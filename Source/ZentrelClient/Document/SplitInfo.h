#pragma once
// CSplitInfo: the settings by which a chart is cut into sub-charts: what is split (the whole
// chart, the active sub-chart, the selected boxes), the rule (every N levels, where a field
// changes, at listed levels, where a condition holds) with what it needs, how the new
// sub-charts are named, and the least number of boxes a branch must have to go onto a
// sub-chart of its own. The chart document keeps one for its life, so that the split dialog
// opens on the choices of the previous split; the last choices are kept in the application
// profile's section "SplitInfo" as well (the condition excepted: it names the fields of one
// chart). A chart keeps a whole-chart split in its split style (property kind 52) for the
// split to be made again. A chart whose split style is still the blank one every new chart
// holds (every 2 levels, no naming field) names no split: a split stored as every 2 levels
// without a naming field is not told from it.

#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {

class CSplitStyle;
class XChFieldDef;
class XChSubChart;
class XObj;
class XProject;

class CSplitInfo
{
public:
    enum ESplitType : std::int32_t {
        stNone = -1, ///< the selected boxes, each a sub-chart
        stEveryLevels = 0,
        stFieldChanges = 1,
        stListedLevels = 2,
        stLevelCondition = 3,
    };
    enum EApplyTo : std::int32_t { atWholeChart = 0, atSubChart = 1, atSelection = 2 };
    /// The profile's section of the last choices.
    static constexpr const char *kProfileSection = "SplitInfo";
    /// The branch minimum's bounds; a stored value outside them reads as the default.
    static constexpr int kLeastBranch = 1;
    static constexpr int kMostBranch = 99;
    static constexpr int kDefaultBranch = 10;

    CSplitInfo() = default;

    /// Fills `info` from `style`; false when the style names no split (no kind, the blank
    /// style, an every-levels value below 2, no levels listed, no field).
    static bool GetSplitInfo(const CSplitStyle &style, CSplitInfo &info);
    /// The positive levels of `text` (numbers separated by ";" or ",", each read by its
    /// leading digits), ascending, each once; false when there are none.
    static bool GetLevels(std::vector<int> &levels, const QString &text);
    bool GetLevels(std::vector<int> &levels) const { return GetLevels(levels, m_levelNumbers); }
    /// The positive levels of `levels` in their order, joined by ";".
    static QString SetLevels(const std::vector<int> &levels);

    /// The last choices from the application profile (missing entries read as the defaults:
    /// apply to the whole chart, every 2 levels, levels "2", named from a field, a branch
    /// minimum of 10 not in force).
    void LoadCoreSettings();
    /// The choices into the application profile.
    void SaveCoreSettings() const;
    /// Ready for a split of `subChart`: no chart id, silent, reconnecting first, no selection,
    /// an active sub-chart; a default field to split on when none is chosen. The rule and the
    /// other choices stay.
    void Reinit(XChSubChart *subChart);
    /// The field that best divides the chart of the settings' sub-chart into groups (of the
    /// last 200 boxes, the field with more than 6 distinct values and the fewest of those)
    /// becomes the field to split; none: it is emptied.
    void GetFieldNameToSplit();
    /// The field definitions the names choose in `project` (the first of that exact name that
    /// is no picture field): the split field for the field rule, the naming field when the
    /// sub-charts are named from a field; none when no definition has the name.
    void ResolveFields(XProject *project);
    /// The first field definition of `project` named `name` exactly that is no picture field.
    static XChFieldDef *FieldNamed(XProject *project, const QString &name);

    std::int32_t m_chartId = -1;
    std::int32_t m_type = stNone;
    std::int32_t m_applyTo = atWholeChart;
    bool m_selectionExists = false;
    bool m_activeSubChartExists = true;
    /// 1: the new sub-charts take their names from m_nameFieldName; 0 the model numbers them.
    std::int32_t m_nameType = 1;
    QString m_nameFieldName;
    /// The name of the field whose value changes split (rule 1).
    QString m_fieldToSplit;
    XPtr<CExpression> m_condition;
    std::int32_t m_everyLevels = 0;
    QString m_levelNumbers;
    /// The field definition whose value changes split (rule 1).
    XPtr<XObj> m_splitField;
    /// The field definition that names the new sub-charts; none: the model's names.
    XPtr<XObj> m_nameField;
    XPtr<XChSubChart> m_subChart;
    /// Failures are not said.
    bool m_silent = true;
    /// The sub-charts below the split one are joined back before the split.
    bool m_reconnectFirst = true;
    std::int32_t m_branchMinimum = kDefaultBranch;
    bool m_branchMinimumEnabled = false;
    bool m_applyEnabled = true;
};

} // namespace kvx
