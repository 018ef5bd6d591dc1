#pragma once
// CChartSplit: the chart document's split of a chart into sub-charts by split settings, and the
// stored split pass that a chart prepared as it opens is given: the split its chart keeps in
// its split style, made again as one undo step "Insert sub-chart break(s)". The whole chart is
// split from its main sub-chart: every N levels (levels N, 2N - 1, 3N - 2, ... for N of 2 or
// more), at the listed levels (deepest first), or where a field's value changes (at each box
// whose value differs from its manager's); the chart model inserts each break (a box that
// cannot start a sub-chart is passed over), the new sub-chart named by the box's text of the
// naming field, else by the model. The rule by a condition is not built: it splits nothing.

#include "ZentrelClient/Document/SplitInfo.h"

namespace kvx {

class CZTModel;
class XChFieldDef;
class XChPosition;
class XProject;

class CChartSplit
{
public:
    explicit CChartSplit(CZTModel &model)
        : m_model(model)
    {}

    /// The split pass: the split the first chart keeps in its split style made again on the
    /// whole chart, in one step; false when the chart keeps none or nothing was split.
    static bool ApplyStoredSplit(CZTModel &model);
    /// Splits by `info` inside the caller's step; true when a break was inserted.
    bool ApplySplit(const CSplitInfo &info);
    /// The level of a box in its sub-chart as the split counts it: 1 for its root's level,
    /// one more for each superior; -1 for a sub-chart's root or a group.
    static int LevelOf(XChPosition *position);

private:
    bool SplitEveryNLevels(XChSubChart *subChart, int every);
    bool SplitAtLevel(XChSubChart *subChart, int level);
    bool SplitWhereFieldChanges(XChSubChart *subChart, XChFieldDef *field);
    /// The box's text of the naming field; empty for none.
    QString NameOf(XChPosition *position) const;
    /// Inserts a break at each of `positions`; true when any was inserted.
    bool InsertBreaksAt(const std::vector<XPtr<XChPosition>> &positions);

    CZTModel &m_model;
    XPtr<XChFieldDef> m_nameField;
};

} // namespace kvx
