#pragma once

// CZTContourStyles: what the contour answers of one node read of its position, kept in the node
// for the layout runs of one styles epoch. The model does not change while the outline engine
// runs, so each part is read at most once per run; the chart keeps the epoch over runs while
// the model and its tree stay unchanged (see CTessarin::StylesEpoch), and an epoch opened by a
// step that only gave boxes other sizes takes over the parts of the one before it. A node
// without a chart reads anew at every question. Parts are read only when first asked for.

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CLineStyle;
class CPosition;
class CPositionRunReader;
class CZTBoxIndex;
class XChConnector;
class XChPosition;

/// What the nodes of one chart read alike in a styles epoch, kept by the chart for the epoch:
/// the group distance that the box design of a position's chart gives every position of it
/// (with the chart it was read of, and the epoch; 0: nothing kept).
struct SZTEpochShared
{
    std::uint32_t epoch = 0;
    /// A styles epoch opened by a step that only gave boxes other sizes (`keptInto`, 0: none)
    /// takes over the parts a node holds for the epoch before it (`keptFrom`): no part is a
    /// box's size (CChartOutline::OpenRunKeepingLayout). Both in the record's free bytes.
    std::uint32_t keptFrom = 0;
    const void *groupDistanceChart = nullptr;
    double groupDistance = 0;
    /// While the epoch's first walk reads every node: the reader that asks each position its
    /// walk's parts in one question (null otherwise: the parts are asked one by one).
    CPositionRunReader *runReader = nullptr;
    /// The child positions a node's count and place are read over, the list's storage kept
    /// for the next node's read (in use while one reads).
    std::vector<XChPosition *> childList;
    bool childListInUse = false;
    std::uint32_t keptInto = 0;
};

class CZTContourStyles
{
public:
    /// The parts, each read on its own.
    enum EPart : std::uint16_t {
        cpFlags = 0x01,       ///< both flag words and the position's kind
        cpBranch = 0x02,      ///< the whole branch layout
        cpSpacing = 0x04,     ///< the spacing style, conditional formats applied
        cpOffset = 0x08,      ///< the position layout's offset pair, conditional formats applied
        cpCount = 0x10,       ///< the employee count over the child positions
        cpLine = 0x20,        ///< the connector width (formats applied) and connector code (not)
        cpPlace = 0x40,       ///< row-in value, demote level and number of child positions
        cpShape = 0x80,       ///< the box style's shape, border style and outer figure, conditional
                              ///< formats applied: what the box is framed with
        cpRuleLine = 0x100,   ///< the line style the chart's rules give the position's line
        cpConnectors = 0x200, ///< the found bits of the model connectors by kind, emptied (see
                              ///< m_connectorsFound)
        cpShadow = 0x400,     ///< whether the box shadow, conditional formats applied, is none
    };
    /// The parts the run reader answers together (SZTEpochShared::runReader).
    static constexpr std::uint16_t runReaderParts =
        cpFlags | cpOffset | cpBranch | cpSpacing | cpShape | cpShadow;
    /// Connector kinds the table keeps.
    static constexpr int connectorKinds = 8;

    /// Makes sure `parts` hold the values of `position` for styles epoch `run` (0: no run,
    /// read anyway). `position` must not be null. In a run, the nodes of the child positions found
    /// in `index` (may be null) answer their branch styles for the count, and what every
    /// position reads alike is taken from `shared` (the chart's, may be null) and kept there.
    void Ensure(std::uint16_t parts, XChPosition *position, std::uint32_t run,
                CZTBoxIndex *index, SZTEpochShared *shared)
    {
        if (!Holds(parts, run))
            ensureParts(parts, position, run, index, shared);
    }
    /// Ensure's answer for styles `shared` keeps over a step that only sized boxes, inline:
    /// when the styles were read in the epoch that step left (`shared.keptFrom`) and hold
    /// `parts` but for the connectors' found bits, they are taken into epoch `run` as
    /// ensureParts takes them, and true answers that nothing is to be read; false, with
    /// nothing changed, for styles Ensure must read.
    bool TakeKeptOverSizes(std::uint16_t parts, std::uint32_t run, const SZTEpochShared &shared)
    {
        if (Holds(parts, run))
            return true;
        if (run == 0 || m_run == 0 || shared.keptInto != run || shared.keptFrom != m_run)
            return false;
        if (parts & (cpCount | cpPlace))
            parts |= cpCount | cpPlace;
        if (parts & (cpFlags | cpOffset))
            parts |= cpFlags | cpOffset;
        const auto loaded = std::uint16_t(m_loaded & ~cpConnectors);
        if ((parts & std::uint16_t(~loaded)) != 0)
            return false;
        m_loaded = loaded;
        m_run = run;
        return true;
    }
    /// Whether `parts` are held for styles epoch `run` (never for 0): the answers' fast path,
    /// which touches nothing of the node past its first lines.
    bool Holds(std::uint16_t parts, std::uint32_t run) const
    {
        return run != 0 && run == m_run && (parts & std::uint16_t(~m_loaded)) == 0;
    }
    /// Asks for every line of the parts the epoch's first walk writes (all but the rule line
    /// and the connector table), for writing, ahead of the walk's read.
    void PrefetchWalkParts() const
    {
        const char *from = reinterpret_cast<const char *>(this);
        const char *end = reinterpret_cast<const char *>(&m_ruleLine);
        for (; from < end; from += 64)
            __builtin_prefetch(from, 1);
        __builtin_prefetch(end - 1, 1);
    }
    /// Asks for the lines a walk taking the styles as kept over a step that only sized boxes
    /// reads and writes (the bookkeeping with the flags, and the shadow's bit), ahead of it.
    void PrefetchKeptParts() const
    {
        __builtin_prefetch(this, 1);
        __builtin_prefetch(&m_outerFigure);
    }
    /// Forgets `parts` alone: read again at their next question in the epoch.
    void ForgetParts(std::uint16_t parts) { m_loaded = std::uint16_t(m_loaded & ~parts); }
    /// Forgets everything read.
    void Forget()
    {
        m_loaded = 0;
        m_run = 0;
    }

private:
    // Laid out for the outline engine's passes: the bookkeeping every answer checks and the
    // values it asks in every pass come first, next to the node's interface pointer (a node's
    // first cache lines); the rarer parts follow.
    std::uint32_t m_run = 0;
    std::uint16_t m_loaded = 0;

public:
    /// The kinds of model connector the node looked up outside its record in the epoch (bit
    /// `kind`), whose references the chart keeps (CZTKeptConnectors).
    std::uint8_t m_connectorsFound = 0;
    /// The position's kind, read with the flags (unknownKind: a kind outside the byte, which
    /// the position is asked again for).
    std::int8_t m_kind = 0;
    static constexpr std::int8_t unknownKind = INT8_MIN;
    std::uint32_t m_flags = 0;     ///< without conditional formats
    std::uint32_t m_condFlags = 0; ///< with them
    std::int32_t m_employeeStyle = 0;
    std::int32_t m_others = 0;
    std::int32_t m_assistantChildren = 0;
    std::int32_t m_rowIn = 0;
    std::int32_t m_demoteLevel = 0;
    std::int32_t m_shape = 0;
    double m_spacing[5] = {};
    double m_connectorWidth = 0;
    std::int32_t m_connectorCode = 0;
    std::int32_t m_assistantStyle = 0;
    std::int32_t m_childPositions = 0;
    /// Whether the rules answered for the position's line, and the line style they give (none
    /// when it is a new style's, members and values).
    bool m_ruleLineAnswered : 1 = false;
    /// Whether the shadow is none (cpShadow).
    bool m_noShadow : 1 = false;
    /// Whether the offset pair and the branch displacement are kept apart (CZTContourPairsApart):
    /// either is kept so only when it is not two plain zeros, which most positions give.
    bool m_offsetApart : 1 = false;
    bool m_branchApart : 1 = false;
    /// With the shape: the box style's outer figure and border style (frameUnkept: a border
    /// style outside 16 bits, which the position is asked again for).
    std::uint8_t m_outerFigure = 0;
    std::int16_t m_borderStyle = 0;
    static constexpr std::int16_t frameUnkept = INT16_MIN;
    std::unique_ptr<const CLineStyle> m_ruleLine;

    /// The position layout's offset pair (cpOffset) and the branch layout's displacement
    /// (cpBranch), `at` 0 for x and 1 for y.
    double Offset(int at) const { return m_offsetApart ? apartValue(at) : 0.0; }
    double BranchPair(int at) const { return m_branchApart ? apartValue(2 + at) : 0.0; }

    CZTContourStyles() = default;
    ~CZTContourStyles();
    CZTContourStyles(const CZTContourStyles &) = delete;
    CZTContourStyles &operator=(const CZTContourStyles &) = delete;

private:
    /// Value `at` of the four kept apart (the offset pair, then the branch displacement).
    double apartValue(int at) const;
    void setOffset(double x, double y);
    void setBranchPair(double x, double y);
    void ensureParts(std::uint16_t parts, XChPosition *position, std::uint32_t run,
                     CZTBoxIndex *index, SZTEpochShared *shared);
    /// Reads `parts` (and more where one question answers them together); answers the parts
    /// read.
    std::uint16_t read(std::uint16_t parts, XChPosition *position, CZTBoxIndex *index,
                       SZTEpochShared *shared);
    /// The parts the run reader answers, read in one question of `box`; false when the reader
    /// does not answer for it.
    bool readTogether(CPosition &box, SZTEpochShared &shared);
    void readSpacing(XChPosition *position, SZTEpochShared *shared);
};

} // namespace kvx
