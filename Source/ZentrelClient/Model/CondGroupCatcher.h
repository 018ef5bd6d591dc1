#pragma once
// CCondGroupCatcher: the catcher of the conditional formats of a chart (the chart window's
// "Conditional Formatting"). Its items come from the chart's rule set, one per rule, each
// enabled as its rule is; the formats they set are the box's and its fields' looks. It also
// switches every conditional format of a chart off (a template applied without its dialog).

#include "ZentrelClient/Model/CondBaseCatcher.h"

namespace kvx {

class XChart;

class CCondGroupCatcher final : public CCondBaseCatcher
{
public:
    CCondGroupCatcher(XChPosition *position, XProject *project, XChart *chart);

    bool GetCaption(QString &out) const override;
    XObj *GetOwner() const override;
    int GetMode() const override { return kChart; }
    /// The chart's rules that `list` lacks, each as a new item (not a copy).
    bool FillItems(CondItemList &list) override;
    CClamping *GetRuleList(int layer) const override;
    std::vector<long> GetFieldDefs() const override;
    /// Destroys the items of `list` and empties it.
    static void FreeItems(CondItemList &list);

    /// Switches every conditional format of `chart` off through the project's commands,
    /// inside the caller's open step; false when a command failed.
    static bool SwitchOffAll(XChPosition *position, XProject *project, XChart *chart);

private:
    XPtr<XChart> m_chart;
};

} // namespace kvx
