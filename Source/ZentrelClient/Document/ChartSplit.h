#pragma once
// CChartSplit: the chart document's split of a chart into sub-charts by split settings, and the
// stored split pass that a chart prepared as it opens is given: the split its chart keeps in
// its split style, made again as one undo step "Insert sub-chart break(s)".
//
// What is split: the whole chart (from its main sub-chart), one sub-chart, or the selected
// boxes (each box's branch onto a sub-chart of its own). The rules: every N levels (levels N,
// 2N - 1, 3N - 2, ... for N of 2 or more), at the listed levels (deepest first), where a
// field's value changes (at each box whose value differs from its manager's; a top box and an
// empty value never break), or at the boxes a condition holds for. With a branch minimum in
// force a branch of fewer boxes keeps its place: for the first and the field rule the
// candidates are measured together (from the deepest, a candidate that stays counts as one box
// for those above it), otherwise each box alone. The chart model inserts each break (a box
// that cannot start a sub-chart is passed over), the new sub-chart named by the box's text of
// the naming field, else by the model; a whole-chart split whose main sub-chart has one top box
// names the main sub-chart by that box too. Every break is part of the caller's step.

#include "ZentrelClient/Document/SplitInfo.h"

#include <set>
#include <vector>

namespace kvx {

class CZTModel;
class XChFieldDef;
class XChPosition;
class XProject;

class CChartSplit
{
public:
    /// What InsertBreakAt did.
    enum class EBreak { None = 0, Inserted = 1, BranchTooSmall = 2 };

    explicit CChartSplit(CZTModel &model)
        : m_model(model)
    {}

    /// The split pass: the split the first chart keeps in its split style made again on the
    /// whole chart, in one step; false when the chart keeps none or nothing was split.
    static bool ApplyStoredSplit(CZTModel &model);
    /// Splits by `info` inside the caller's step (`selected`: the boxes a selection split
    /// takes, in their order); true when a break was inserted (or, for the selection, a box
    /// was passed over as too small a branch).
    bool ApplySplit(const CSplitInfo &info, const std::vector<XPtr<XChPosition>> *selected = nullptr);
    /// The level of a box in its sub-chart as the split counts it: 1 for its root's level,
    /// one more for each superior; -1 for a sub-chart's root or a group.
    static int LevelOf(XChPosition *position);
    /// The boxes below `position` (not itself); a box of `stops` counts as one and its branch
    /// is not counted.
    static int CountBranchBoxes(XChPosition *position, const std::set<XChPosition *> *stops);
    /// The number of levels of the sub-chart (its deepest box's level); 0 for none.
    static int LevelCount(XChSubChart *subChart);
    /// The boxes of `subChart` (not those of the sub-charts linked below it), depth first.
    static std::vector<XPtr<XChPosition>> BoxesOf(XChSubChart *subChart);

    /// The sub-charts the split made or changed.
    const std::vector<XPtr<XChSubChart>> &Touched() const { return m_touched; }

private:
    bool SplitRule(const CSplitInfo &info, XChSubChart *subChart, bool wholeChart);
    bool SplitSelectedBoxes(const std::vector<XPtr<XChPosition>> &selected);
    bool SplitEveryNLevels(XChSubChart *subChart, int every);
    bool SplitAtLevel(XChSubChart *subChart, int level);
    bool SplitWhereFieldChanges(XChSubChart *subChart, XChFieldDef *field);
    bool SplitByCondition(const CSplitInfo &info, XChSubChart *subChart, bool wholeChart);
    /// Candidates of the first and the field rule without those whose branch is too small.
    std::vector<XPtr<XChPosition>> BigEnough(const std::vector<XPtr<XChPosition>> &candidates);
    /// The box's text of the naming field; empty for none.
    QString NameOf(XChPosition *position) const;
    EBreak InsertBreakAt(XChPosition *position);
    /// Inserts a break at each of `positions`; true when any was inserted.
    bool InsertBreaksAt(const std::vector<XPtr<XChPosition>> &positions);
    /// A whole-chart split names the main sub-chart by its one top box.
    void RenameMainSubChart(XChSubChart *main);

    CZTModel &m_model;
    XPtr<XChFieldDef> m_nameField;
    /// The branch minimum in force while a split runs; -1 for none.
    int m_leastBranch = -1;
    std::vector<XPtr<XChSubChart>> m_touched;
};

} // namespace kvx
