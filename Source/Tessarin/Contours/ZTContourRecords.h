#pragma once

// CZTContourRecords: what the nodes of a chart's tree answer the outline engine's passes most
// often, a compact record a node (in dense arrays, one for each walk that asks), kept
// in tree order (depth first, a node before its children) for the layout runs of one styles
// epoch. The passes walk the tree in that order,
// so that their questions read the records one after the other instead of a line or two of
// every node's own memory. The records are numbered at the first question of an epoch (a
// walk over the tree, touching each node once) and each is filled from its node's kept styles
// part by part, as the node's questions first ask for a part in the epoch (what no question
// asks is never read), the choice and the spacing of every node the epoch's first walk reads
// by that walk as it reads the node's styles; a tree or model change starts a new epoch. A
// new epoch over the tree numbered last (the same root, the chart's box index without a
// change since) keeps the numbers and empties the records (but the choice and spacing records
// over a step that only sized boxes); any other numbers the tree anew.
// The chart's outline keeps them (CChartOutline::Records).

#include "Corvalin/Connectors/ConnectorRef.h"
#include "Platform/Heap/LargePageBlocks.h"
#include "Tessarin/Boxes/ZTBox.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kvx {

class CLineStyle;
class CZTBox;
class CZTGroupBox;
class XChConnector;

/// A node's answers for the epoch, kept in dense arrays, one for each of the walks that ask
/// them (a walk reads its own array in tree order, nothing of the others): the choice of a
/// maker, the spacing and the shape crossings, the incoming connector's segment, the box
/// size its measuring asks.
///
/// The choice's flags and counts (the CZTContourStyles parts in `parts`, each read once), and
/// the node's number of children and the end of its branch, noted by the numbering (the tree
/// does not change within an epoch), so that neither the choice nor the building's walk over
/// the children reads the node's child list.
/// A list of records, one a node: on large pages once it is long, as the walks read it whole.
template <class T> using ZTRecordList = std::vector<T, zt::platform::LargePageAllocator<T>>;

struct SZTRecordChoice
{
    std::uint32_t flags = 0;     ///< the position's flag word without conditional formats
    std::uint32_t condFlags = 0; ///< with them
    std::int32_t employeeStyle = 0;
    std::int32_t others = 0;
    std::int32_t assistantChildren = 0;
    std::int32_t contours = 0; ///< the node's children
    /// The number after the node's branch: its first child is numbered one after it, each
    /// next child at the end of the branch before.
    std::uint32_t branchEnd = 0;
    std::uint16_t parts = 0; ///< the parts read for the epoch

    bool operator==(const SZTRecordChoice &) const = default;
};

/// The spacing and the box style's shape. The nine spacing values, alike for most positions
/// of a chart, are a set the records share (CZTContourRecords::Spacing).
struct SZTRecordSpacing
{
    /// EmployeeSpace's first seven values, before labels, then its last two (0: all nine
    /// zero, as a record starts).
    std::uint32_t spacingSet = 0;
    std::int32_t shape = 0;
    bool spacingFound = false; ///< `spacingSet` read for the epoch
    bool shapeFound = false;   ///< `shape` read for the epoch
    /// The shape draws the plain rectangle, whose crossings leave what the outputs held
    /// (CZTNodeContour::HConnectPoints): held with `shape`.
    bool shapePlain = false;
};

/// The connecting walk's segments: the model connector of kind 1, which of the other kinds
/// the position has none of, and the rules' line.
struct SZTRecordIncoming
{
    CConnectorRef incoming; ///< null: none
    /// The rule line answer (CZTNodeContour::ERuleLine, held while `ruleLineFound`) and the
    /// style it gives, owned by the node's kept styles for the epoch.
    const CLineStyle *ruleLine = nullptr;
    bool incomingFound = false; ///< `incoming` looked up for the epoch
    bool ruleLineFound = false;
    std::uint8_t ruleLineAnswer = 0;
    /// Bit `kind`: the position was found to have no model connector of that kind in the
    /// epoch (CZTContourStyles::connectorKinds of them; a connector found stays in the kept
    /// styles' table, where few positions of a chart have one).
    std::uint8_t connectorsNone = 0;
};

/// The box size of a box's position layout as the box's measuring asks it (its least size and
/// greatest width: CPositionProps::ReadMeasuring, which the chart's rules give nothing), read by
/// the epoch's first walk with the box's styles, for a box without a box layout of its own that
/// links no sub-chart (neither its own-sub-chart flag nor its multi-record flag): its measuring
/// then reads the record and touches nothing of its position. Any other node's record stays
/// empty (`widest` not a number), and its measuring asks the position.
struct SZTRecordMeasuring
{
    double least[2] = {};
    double widest = __builtin_nan("");
    bool Found() const { return widest == widest; }
};

class CZTContourRecords
{
public:
    /// No record (CZTNodeContour's look-up of its number).
    static constexpr std::uint32_t none = ~std::uint32_t(0);
    /// Makes sure the records are numbered for styles epoch `epoch` (never for 0), numbering
    /// the tree under `root` when the epoch is new; false for epoch 0 (no run). Each node
    /// numbered keeps its number beside the numbering's serial (CZTNodeContour::RecordIndex),
    /// unique in the process, so that a node's number is checked by the node alone.
    bool NumberedFor(std::uint32_t epoch, CZTGroupBox *root)
    {
        if (epoch == 0)
            return false;
        if (epoch != m_epoch)
            renumber(root, epoch);
        return true;
    }
    /// The serial of the present numbering (never 0 once numbered).
    std::uint32_t Serial() const { return m_serial; }
    /// The styles epoch the records are numbered and filled for (0: none).
    std::uint32_t Epoch() const { return m_epoch; }
    /// A walk's question arrives at `node` (the records numbered for the run's epoch,
    /// NumberedFor having answered true): true at the first question to the node, when the
    /// caller hints the nodes `hintAhead` places further (inline in the node's answers,
    /// CZTNodeContour); the questions of one step of a pass ask one node after
    /// the other, most of them several times.
    bool Arrive(const CZTGroupBox *node)
    {
        if (node == m_lastNode)
            return false;
        m_lastNode = node;
        return true;
    }
    /// How far ahead in tree order the hints reach: far enough to cover a node's latency, near
    /// enough that the lines are still held when the walk arrives.
    static constexpr std::uint32_t hintAhead = 6;
    SZTRecordChoice &Choice(std::uint32_t index) { return m_choice[index]; }
    /// The node numbered `index`.
    CZTGroupBox *NodeAt(std::uint32_t index) const
    {
        return reinterpret_cast<CZTGroupBox *>(m_order[index] & ~boxBit);
    }
    /// The same as a box; null for a group.
    const CZTBox *BoxAt(std::uint32_t index) const
    {
        const std::uintptr_t word = m_order[index];
        return word & boxBit ? static_cast<const CZTBox *>(
                                   reinterpret_cast<const CZTGroupBox *>(word & ~boxBit))
                             : nullptr;
    }
    SZTRecordSpacing &SpacingOf(std::uint32_t index) { return m_spacing[index]; }
    SZTRecordIncoming &Incoming(std::uint32_t index) { return m_incoming[index]; }
    SZTRecordMeasuring &Measuring(std::uint32_t index) { return m_measuring[index]; }
    /// The final pass's placing of `node` (which asks no record; the placing's own questions
    /// that follow, the node's spacing, arrive at it already hinted for): true when the records
    /// are numbered for `epoch`, when the caller hints as after Arrive and also a box's
    /// heights above and below its frame from the box's layout information, that object three
    /// nodes after the box's own line was, once the line that holds its address has arrived
    /// (CZTNodeContour::StartPlacing).
    bool ArrivePlacing(const CZTGroupBox *node, std::uint32_t epoch)
    {
        m_lastNode = node;
        return epoch != 0 && epoch == m_epoch;
    }
    /// A layout run of the chart opens, in styles epoch `epoch`: in the epoch the records
    /// answer, the records the run fills (incoming, measuring) are emptied again when their
    /// pages were given back (RunClosed).
    void RunOpened(std::uint32_t epoch)
    {
        if (!m_answersHeld && epoch != 0 && epoch == m_epoch)
            holdAnswers();
    }
    /// The chart's layout run closed. After the run of the records' first numbering (a
    /// chart's first layout), the pages of the incoming connector and measuring records go
    /// back to the system: the runs after a first layout mostly follow an edit, whose new
    /// epoch empties them anyway, and a chart laid out once keeps only the numbering, the
    /// choices (which its paints ask) and the spacing records (which an epoch opened by a
    /// step that only sized boxes takes over). A run of the same epoch empties them again.
    void RunClosed()
    {
        if (m_giveBackAnswers)
            giveBackAnswers();
    }
    /// The incoming and measuring records are at hand (not given back after a first
    /// layout, or emptied again since): a reader outside a run asks the node's kept styles
    /// while they are not.
    bool AnswersHeld() const { return m_answersHeld; }
    /// Forgets the numbering (the next look-up numbers the tree again).
    void Forget()
    {
        m_epoch = 0;
        m_lastNode = nullptr;
        m_treeRoot = nullptr;
    }
    std::size_t Count() const { return m_choice.size(); }
    /// The nine spacing values of a record's set (see SZTRecordSpacing::spacingSet).
    const double *Spacing(const SZTRecordSpacing &record) const
    {
        return m_spacingSets[record.spacingSet].values;
    }
    /// Gives `record` the set of `values`; records with equal values (bit for bit) share one
    /// set.
    void SetSpacing(SZTRecordSpacing &record, const double (&values)[9]);
    /// How many different spacing sets the records of the epoch name (the zero set included).
    std::size_t SpacingSets() const { return m_spacingSets.size(); }
    /// The epoch's first walk over the whole tree has filled the choice records of epoch
    /// `epoch`: the epoch whose walk left the same choice records over the same numbering,
    /// the choices the records now answer (`epoch` itself when they differ or no walk before
    /// was kept, the records then kept for the next epoch's walk to compare, unless the tree
    /// was numbered for `epoch`). Choice records taken over from the epoch before, whose own
    /// walk answered beside a kept copy, answer as that walk did (the walk would have filled
    /// them as they are).
    std::uint32_t ChoicesWalked(std::uint32_t epoch);
    /// The styles epoch `epoch` (0: none) was opened by a step that only sized boxes after
    /// epoch `from`: its numbering keeps the choice and spacing records where they are those
    /// of `from` (they hold no size; the nodes' kept styles they are made of are taken over
    /// alike).
    void KeepOverSizesInto(std::uint32_t epoch, std::uint32_t from)
    {
        m_keptInto = epoch;
        m_keptFrom = from;
    }
    /// Whether the records' epoch took over the spacing records of the one before.
    bool SpacingKept() const { return m_keptOverSizes; }
    /// Whether the records' epoch took over the choice records of the one before.
    bool ChoicesKept() const { return m_keptOverSizes; }

private:
    void renumber(CZTGroupBox *root, std::uint32_t epoch);
    void number(CZTGroupBox *root);
    /// Empties every record of the numbering for a new epoch, the numbers kept; over a step
    /// that only sized boxes (`keepStyled`) the choice and spacing records stay.
    void emptyRecords(bool keepStyled);
    void giveBackAnswers();
    /// Empties every incoming and measuring record of the numbering (their pages faulted in
    /// again after they were given back).
    void holdAnswers();
    /// Starts the epoch's spacing sets with the zero set alone.
    void restartSpacingSets();
    struct SSpacingSet
    {
        double values[9];
    };
    /// The index of the set holding `set`'s values, added when there is none yet.
    std::uint32_t internSpacing(const SSpacingSet &set);
    /// The same by the sets' hash.
    std::uint32_t findSpacing(const SSpacingSet &set);

    std::uint32_t m_epoch = 0;
    /// The numbering's serial, which the nodes numbered keep (never 0 once numbered).
    std::uint32_t m_serial = 0;
    ZTRecordList<SZTRecordChoice> m_choice;
    ZTRecordList<SZTRecordSpacing> m_spacing;
    ZTRecordList<SZTRecordIncoming> m_incoming;
    ZTRecordList<SZTRecordMeasuring> m_measuring;
    /// The choice records as a first walk left them (ChoicesWalked): the epoch that walk's
    /// choices stand for (0: none kept) and the serial of the numbering they are of.
    ZTRecordList<SZTRecordChoice> m_walkedChoices;
    std::uint32_t m_walkedChoicesEpoch = 0;
    std::uint32_t m_walkedChoicesSerial = 0;
    /// The epoch whose first walk answered ChoicesWalked last (0: none since the numbering).
    std::uint32_t m_choicesWalkedFor = 0;
    /// The epoch the tree was last numbered for (its records made, not emptied).
    std::uint32_t m_numberedFor = 0;
    /// The epoch to keep the choice and spacing records into and the one they must be of.
    std::uint32_t m_keptInto = 0;
    std::uint32_t m_keptFrom = 0;
    /// The records' epoch took over the choice and spacing records of `m_keptFrom`.
    bool m_keptOverSizes = false;
    /// The records' nodes alone, eight to a line, for the hints, each with the box bit when
    /// the node is a box (whose own state the passes read: BoxAt).
    ZTRecordList<std::uintptr_t> m_order;
    /// The low bit of a node's word in m_order: the node is a box (nodes are aligned wider).
    static constexpr std::uintptr_t boxBit = 1;
    /// The spacing sets of the epoch's records (the first all zero), and each set's index by
    /// the hash of its values' bits.
    std::vector<SSpacingSet> m_spacingSets;
    std::unordered_map<std::uint64_t, std::uint32_t> m_spacingByHash;
    /// The set internSpacing gave last (the zero set after a numbering).
    std::uint32_t m_lastSpacingSet = 0;
    /// The incoming and measuring records hold what they say (their pages not given
    /// back); the run of the first numbering gives their pages back as it closes.
    bool m_answersHeld = true;
    bool m_giveBackAnswers = false;
    /// The node a question arrived at last (null after a numbering).
    const CZTGroupBox *m_lastNode = nullptr;
    /// The tree the numbering is of: its root (null: none kept) and its chart's box index's
    /// count of changes then, which every node made or deleted moves (a node's children are
    /// listed as it is made and left only as one is deleted).
    const CZTGroupBox *m_treeRoot = nullptr;
    std::uint64_t m_treeChanges = 0;
};

} // namespace kvx
