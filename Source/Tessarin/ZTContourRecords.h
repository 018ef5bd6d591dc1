#pragma once

// CZTContourRecords: what the nodes of a chart's tree answer the outline engine's passes most
// often, one compact record a node, kept in tree order (depth first, a node before its
// children) for the layout runs of one styles epoch. The passes walk the tree in that order,
// so that their questions read the records one after the other instead of a line or two of
// every node's own memory. The records are numbered at the first question of an epoch (a
// walk over the tree, touching each node once) and each is filled from its node's kept styles
// part by part, as the node's questions first ask for a part in the epoch (what no question
// asks is never read); a tree or model change starts a new epoch and so a new numbering. The chart's outline keeps them (CChartOutline::Records).

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kvx {

class CLineStyle;
class CZTGroupBox;
class XChConnector;

/// One node's answers for the epoch: its position's styles, as the contour answers read them.
/// One cache line: each of a run's walks that asks a node reads its record's line alone. The
/// nine spacing values, alike for most positions of a chart, are a set the records share
/// (CZTContourRecords::Spacing).
struct alignas(64) SZTContourRecord
{
    CZTGroupBox *node = nullptr;      ///< the node numbered here (checked at each look-up)
    XChConnector *incoming = nullptr; ///< the model connector of kind 1 (null: none)
    /// The rule line answer (CZTNodeContour::ERuleLine, held while `ruleLineFound`) and the
    /// style it gives, owned by the node's kept styles for the epoch.
    const CLineStyle *ruleLine = nullptr;
    std::uint32_t flags = 0;     ///< the position's flag word without conditional formats
    std::uint32_t condFlags = 0; ///< with them
    std::int32_t employeeStyle = 0;
    std::int32_t others = 0;
    std::int32_t assistantChildren = 0;
    std::int32_t shape = 0; ///< the box style's shape (shapeFound)
    /// The record's spacing set: EmployeeSpace's first seven values, before labels, then its
    /// last two (0: all nine zero, as a record starts).
    std::uint32_t spacingSet = 0;
    std::uint16_t parts = 0;    ///< the CZTContourStyles parts read for the epoch
    bool incomingFound = false; ///< `incoming` looked up for the epoch
    bool shapeFound = false;    ///< `shape` read for the epoch
    bool ruleLineFound = false;
    std::uint8_t ruleLineAnswer = 0;
};
static_assert(sizeof(SZTContourRecord) == 64, "a record is one cache line");

class CZTContourRecords
{
public:
    /// The record of `node` for styles epoch `epoch` (never for 0), numbering the tree under
    /// `root` first when the epoch is new; null for a node the numbering did not meet.
    /// The questions of one step of a pass ask one node after the other, most of them
    /// several times: the record found last answers again at once (without the hint).
    SZTContourRecord *Find(CZTGroupBox &node, CZTGroupBox *root, std::uint32_t epoch)
    {
        if (&node == m_lastNode && epoch == m_epoch && epoch != 0 && m_last->node == &node)
            return m_last;
        return find(node, root, epoch);
    }
    /// Asks the memory system early for the record and the node's layout state a few places
    /// after `index` in tree order, where the passes' walks go next, when the records are
    /// numbered for `epoch` (a hint: no effect on any answer). A node's layout state lies on
    /// several lines of its 850 bytes, and each pass's first touches of a node otherwise wait
    /// for them one node after the other.
    void PrefetchAfter(std::uint32_t index, std::uint32_t epoch) const;
    /// Forgets the numbering (the next look-up numbers the tree again).
    void Forget()
    {
        m_epoch = 0;
        m_lastNode = nullptr;
        m_last = nullptr;
    }
    std::size_t Count() const { return m_records.size(); }
    /// The nine spacing values of a record's set (see SZTContourRecord::spacingSet).
    const double *Spacing(const SZTContourRecord &record) const
    {
        return m_spacingSets[record.spacingSet].values;
    }
    /// Gives `record` the set of its present values with `count` of them from `first` taken
    /// from `values`; records with equal values (bit for bit) share one set.
    void SetSpacing(SZTContourRecord &record, int first, int count, const double *values);
    /// How many different spacing sets the records of the epoch name (the zero set included).
    std::size_t SpacingSets() const { return m_spacingSets.size(); }

private:
    SZTContourRecord *find(CZTGroupBox &node, CZTGroupBox *root, std::uint32_t epoch);
    void number(CZTGroupBox *root);
    struct SSpacingSet
    {
        double values[9];
    };
    /// The index of the set holding `set`'s values, added when there is none yet.
    std::uint32_t internSpacing(const SSpacingSet &set);

    std::uint32_t m_epoch = 0;
    std::vector<SZTContourRecord> m_records;
    /// The records' nodes alone, eight to a line, for the hints; and for a box the line of
    /// its own state the passes read (null for a group).
    std::vector<CZTGroupBox *> m_order;
    std::vector<const void *> m_boxLines;
    /// The spacing sets of the epoch's records (the first all zero), and each set's index by
    /// the hash of its values' bits.
    std::vector<SSpacingSet> m_spacingSets;
    std::unordered_map<std::uint64_t, std::uint32_t> m_spacingByHash;
    /// The node and record Find answered last (null after a numbering).
    CZTGroupBox *m_lastNode = nullptr;
    SZTContourRecord *m_last = nullptr;
};

} // namespace kvx
