#pragma once

// What a box asks of the chart it stands in beyond the chart's model interface: the chart as
// that interface, found without a run-time cast for the engine's own chart; the count by which
// the engine's chart resets the rule caches of all its boxes at once; and the sub-charts its
// lists hold for the branches that continue on one of their own. A chart of another class
// answers through its model interface alone. Declared here for the boxes; the chart answers
// them (Chart/ChartBoxView.cpp).

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CDataUnknown;
class XChart;
class XChClamping;
class XChSubChart;

namespace box_chart_view {

/// `chart`, the object of class ciChart a box stands in, as its model interface; null when it
/// serves none.
XChart *ViewOf(CDataUnknown *chart);
/// Whether `chart` is the engine's own chart (of exactly that class), whose plain view shows
/// every box while its group view state is 0.
bool IsEngineChart(const XChart &chart);
/// The rule epoch of the engine's own chart into `epoch`; false, nothing written, for a chart
/// of another class (which resets its boxes' caches box by box).
bool RuleEpochOf(const XChart &chart, std::uint32_t *epoch);
/// The same of the object of class ciChart a box stands in (may be null), found without a
/// run-time cast or a type comparison: the question every property question of a box asks.
bool RuleEpochOf(CDataUnknown *chart, std::uint32_t *epoch);
/// The rule set of the engine's own chart `chart` into `ruleSet` (null when it has none),
/// without a search or a reference; false, nothing written, for a chart of another class
/// (which answers through its children).
bool RuleSetOf(CDataUnknown *chart, XChClamping **ruleSet);
/// What a property question of a box asks of the chart it stands in.
struct SRulesLook
{
    /// The chart's flag word (which says whether it turned its rules off).
    std::uint32_t chartFlags = 0;
    /// The chart's rule set, null when it has none; held by the chart (no reference taken,
    /// so valid while the chart keeps it).
    XChClamping *ruleSet = nullptr;
    /// The count by which the chart resets its boxes' rule caches (RuleEpochOf).
    std::uint32_t ruleEpoch = 0;

    /// Whether the chart's rules give nothing: turned off, none, switched off or empty.
    bool GivesNothing() const;
};
/// The engine's own chart `chart` (may be null) answers `look` in one look; false, nothing
/// written, for a chart of another class.
bool RulesOf(CDataUnknown *chart, SRulesLook *look);
/// Resets the rule caches of every box of the engine's own chart at once; nothing for a chart
/// of another class.
void ResetRuleCaches(XChart &chart);
/// The sub-chart of the engine's chart `chart` that continues the branch of the box `boxId`,
/// from its main list (asked in multi-sub-chart mode) or its view list; false and null when
/// the list has none or the chart is of another class.
bool FindBranchSubChart(CDataUnknown *chart, int boxId, bool mainList, XPtr<XChSubChart> *out);

} // namespace box_chart_view
} // namespace kvx
