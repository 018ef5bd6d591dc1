#include "Tessarin/Elements/ZTContourStyles.h"

#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionRunReader.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ZTBoxIndex.h"
#include "Tessarin/Elements/ZTContourPairsApart.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Model/ChartModel_p.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvx {

namespace {
constexpr std::int32_t assistantFamily = 21;

/// The property read from `position` with `rules`; false (the property at its defaults) when
/// the position answers none.
template <class Prop> bool readContourProp(XChPosition *position, Prop &property, bool rules)
{
    CDataUnknown *object = position->AsDataUnknown();
    return object && object->GetProp(&property, rules);
}
/// The line holds the values of a new line style in every member (the rules wrote none).
bool contourStylesPristineLine(const CLineStyle &line)
{
    const CLineStyle fresh(0);
    auto sameArrow = [](const CArrowSpec &a, const CArrowSpec &b) {
        return a.m_kind == b.m_kind && a.m_height == b.m_height && a.m_length == b.m_length &&
               a.m_offset == b.m_offset;
    };
    return line.m_pattern == fresh.m_pattern && line.m_direction == fresh.m_direction &&
           line.m_color == fresh.m_color && line.m_width == fresh.m_width &&
           sameArrow(line.m_startArrow, fresh.m_startArrow) &&
           sameArrow(line.m_endArrow, fresh.m_endArrow) &&
           line.m_connectorCode == fresh.m_connectorCode;
}
/// The list of child positions that the count and the place read, kept by the chart (its
/// epoch's shared answers, one chart read by one thread at a time) so that a box's read makes
/// no list on the heap; a read while the list is in use (none reads so today), or without a
/// chart, takes a list of its own.
class CContourChildList
{
public:
    explicit CContourChildList(SZTEpochShared *shared)
        : m_shared(shared && !shared->childListInUse ? shared : nullptr)
        , m_list(m_shared ? m_shared->childList : m_own)
    {
        if (m_shared)
            m_shared->childListInUse = true;
    }
    ~CContourChildList()
    {
        if (m_shared)
            m_shared->childListInUse = false;
    }
    CContourChildList(const CContourChildList &) = delete;
    CContourChildList &operator=(const CContourChildList &) = delete;
    std::vector<XChPosition *> &List() { return m_list; }

private:
    SZTEpochShared *m_shared;
    std::vector<XChPosition *> m_own;
    std::vector<XChPosition *> &m_list;
};

/// Two plain zeros (their sign bits clear): what a position gives without an offset pair or
/// a branch displacement of its own, read without the table.
bool plainZeros(double x, double y)
{
    return x == 0.0 && y == 0.0 && !std::signbit(x) && !std::signbit(y);
}

} // namespace

CZTContourStyles::~CZTContourStyles()
{
    if (m_offsetApart || m_branchApart)
        CZTContourPairsApart::Drop(this);
}

double CZTContourStyles::apartValue(int at) const
{
    return CZTContourPairsApart::Value(this, at);
}

void CZTContourStyles::setOffset(double x, double y)
{
    if (plainZeros(x, y)) {
        if (m_offsetApart && !m_branchApart)
            CZTContourPairsApart::Drop(this);
        m_offsetApart = false;
        return;
    }
    CZTContourPairsApart::Keep(this, 0, x, y);
    m_offsetApart = true;
}

void CZTContourStyles::setBranchPair(double x, double y)
{
    if (plainZeros(x, y)) {
        if (m_branchApart && !m_offsetApart)
            CZTContourPairsApart::Drop(this);
        m_branchApart = false;
        return;
    }
    CZTContourPairsApart::Keep(this, 2, x, y);
    m_branchApart = true;
}

void CZTContourStyles::ensureParts(std::uint16_t parts, XChPosition *position,
                                   std::uint32_t run, CZTBoxIndex *index,
                                   SZTEpochShared *shared)
{
    if (run == 0 || run != m_run) {
        // Held over a step that only sized boxes, but the connectors' found bits, which the
        // chart's kept connectors answer for one epoch.
        const bool kept = run != 0 && m_run != 0 && shared && shared->keptInto == run &&
                          shared->keptFrom == m_run;
        m_loaded = kept ? std::uint16_t(m_loaded & ~cpConnectors) : std::uint16_t(0);
        m_run = run;
    }
    // The count and the place come from one walk over the child positions.
    if (parts & (cpCount | cpPlace))
        parts |= cpCount | cpPlace;
    // The flags and the offset come from one question of an engine's position layout.
    if (parts & (cpFlags | cpOffset))
        parts |= cpFlags | cpOffset;
    const std::uint16_t missing = parts & std::uint16_t(~m_loaded);
    if (!missing)
        return;
    const std::uint16_t done = read(missing, position, index, shared);
    // Without a run nothing is kept: the next question reads again.
    if (run != 0)
        m_loaded |= done;
}

void CZTContourStyles::readSpacing(XChPosition *position, SZTEpochShared *shared)
{
    // The group distance comes from the box design of the position's chart, alike for every
    // position of that chart: within a styles epoch it is read of the first position asked
    // and kept, and the other positions are asked the rest of their spacing alone.
    XPtr<XChart> chart;
    auto *box = m_run != 0 && shared ? ExactCast<CPosition>(position) : nullptr;
    const void *of = box && box->GetChart(&chart) ? chart.Get() : nullptr;
    const bool kept = of && shared->epoch == m_run && shared->groupDistanceChart == of;
    XPropAuto<CSpacingStyleProp> spacing(
        kept ? CSpacingStyle::AllMembers & ~CSpacingStyle::mGroupDistance
             : CSpacingStyle::AllMembers);
    readContourProp(position, spacing, true);
    m_spacing[0] = spacing.m_top;
    m_spacing[1] = spacing.m_bottom;
    m_spacing[2] = spacing.m_horizontal;
    m_spacing[3] = spacing.m_vertical;
    m_spacing[4] = kept ? shared->groupDistance : spacing.m_groupDistance;
    if (of && !kept) {
        shared->epoch = m_run;
        shared->groupDistanceChart = of;
        shared->groupDistance = spacing.m_groupDistance;
    }
}

bool CZTContourStyles::readTogether(CPosition &box, SZTEpochShared &shared)
{
    // The group distance as readSpacing keeps it for the epoch.
    const void *of = box_chart_view::ViewOf(box.ChartObject());
    const bool kept = of && shared.epoch == m_run && shared.groupDistanceChart == of;
    const SPositionRunStyles *answer = shared.runReader->Read(box, !kept);
    if (!answer)
        return false;
    const SPositionRunStyles &read = *answer;
    const int kind = read.kind;
    m_kind = kind > INT8_MIN && kind <= INT8_MAX ? std::int8_t(kind) : unknownKind;
    m_flags = read.plainFlags;
    m_condFlags = read.condFlags;
    setOffset(read.offset[0], read.offset[1]);
    m_employeeStyle = read.branch.branchStyle;
    m_assistantStyle = read.branch.assistantStyle;
    setBranchPair(read.branch.displacement[0], read.branch.displacement[1]);
    for (int at = 0; at < 4; ++at)
        m_spacing[at] = read.spacing[at];
    m_spacing[4] = kept ? shared.groupDistance : read.spacing[4];
    if (of && !kept) {
        shared.epoch = m_run;
        shared.groupDistanceChart = of;
        shared.groupDistance = read.spacing[4];
    }
    m_shape = read.shape;
    m_outerFigure = read.outerFigure;
    m_borderStyle = read.borderStyle > INT16_MIN && read.borderStyle <= INT16_MAX
                        ? std::int16_t(read.borderStyle)
                        : frameUnkept;
    m_noShadow = read.noShadow;
    return true;
}

std::uint16_t CZTContourStyles::read(std::uint16_t parts, XChPosition *position, CZTBoxIndex *index,
                                     SZTEpochShared *shared)
{
    std::uint16_t done = parts;
    // The epoch's first walk asks the flags, spacing and frame of every node: with the other
    // parts the reader answers, one question of the position.
    constexpr std::uint16_t walkParts = cpFlags | cpSpacing | cpShape;
    if (m_run != 0 && shared && shared->runReader && (parts & walkParts) == walkParts) {
        if (auto *box = ExactCast<CPosition>(position); box && readTogether(*box, *shared)) {
            parts &= std::uint16_t(~runReaderParts);
            done |= runReaderParts;
        }
    }
    if (parts & cpFlags) {
        const int kind = position->GetKind();
        m_kind = kind > INT8_MIN && kind <= INT8_MAX ? std::int8_t(kind) : unknownKind;
        auto *box = (parts & cpOffset) ? ExactCast<CPosition>(position) : nullptr;
        if (box) {
            CDPoint offset;
            box->GetRunLayoutWords(m_flags, m_condFlags, offset);
            setOffset(offset.x, offset.y);
            parts &= std::uint16_t(~cpOffset);
        } else {
            m_flags = position->GetFlags(false);
            m_condFlags = position->GetFlags(true);
        }
    }
    if (parts & cpBranch) {
        // The branch layout is the position's own: the chart's rules never change it. A box
        // of the engine answers it from its fields as its question would.
        if (auto *box = ExactCast<CPosition>(position)) {
            SPositionRunBranch branch;
            CPositionRunReader::ReadBranch(*box, branch);
            m_employeeStyle = branch.branchStyle;
            m_assistantStyle = branch.assistantStyle;
            setBranchPair(branch.displacement[0], branch.displacement[1]);
        } else {
            XPropAuto<CBranchLayoutProp> layout(CBranchLayout::AllMembers);
            readContourProp(position, layout, false);
            m_employeeStyle = layout.m_branchStyle;
            m_assistantStyle = layout.m_assistantStyle;
            setBranchPair(layout.m_displacement.x, layout.m_displacement.y);
        }
    }
    if (parts & cpShadow) {
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        m_noShadow = !readContourProp(position, shadow, true) || shadow.m_style == ssNone;
    }
    if (parts & cpSpacing)
        readSpacing(position, shared);
    if (parts & cpOffset) {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mOffset);
        readContourProp(position, layout, true);
        setOffset(layout.m_offset.x, layout.m_offset.y);
    }
    if (parts & cpShape) {
        // One question for the outline's shape and the frame the box is measured in.
        XPropAuto<CBoxStyleProp> style(CBoxStyle::mShape | CBoxStyle::mBorderStyle |
                                       CBoxStyle::mOuterFigure);
        readContourProp(position, style, true);
        m_shape = style.m_shape;
        m_outerFigure = style.m_outerFigure;
        m_borderStyle = style.m_borderStyle > INT16_MIN && style.m_borderStyle <= INT16_MAX
                            ? std::int16_t(style.m_borderStyle)
                            : frameUnkept;
    }
    if (parts & cpLine) {
        XPropAuto<CLineStyleProp> width(CLineStyle::mWidth);
        readContourProp(position, width, true);
        m_connectorWidth = width.m_width;
        XPropAuto<CLineStyleProp> code(CLineStyle::mConnectorCode);
        readContourProp(position, code, false);
        m_connectorCode = code.m_connectorCode;
        // A box placed freely: its reporting line's routing (the side it enters, the flip).
        if (auto *box = ExactCast<CPosition>(position))
            m_connectorCode |= std::int32_t(COnnector::RoutingOf(*box));
    }
    if (parts & cpConnectors)
        m_connectorsFound = 0;
    if (parts & cpRuleLine) {
        // Read on the stack: most boxes' rules give their line nothing, and only a line the
        // rules gave is kept on the heap.
        auto *box = ExactCast<CPosition>(position);
        CLineStyle line(0);
        m_ruleLineAnswered = box && box->GetRuleLineStyle(line);
        if (m_ruleLineAnswered && (line.m_members != 0 || !contourStylesPristineLine(line)))
            m_ruleLine = std::make_unique<CLineStyle>(line);
        else
            m_ruleLine.reset();
    }
    if (parts & (cpCount | cpPlace)) {
        // The child positions that get nodes of their own, in model order.
        CContourChildList childList(shared);
        std::vector<XChPosition *> &children = childList.List();
        ChartModelChildren(position, children);
        if (parts & cpPlace) {
            m_childPositions = static_cast<std::int32_t>(children.size());
            auto *box = ExactCast<CPosition>(position);
            m_rowIn = box ? box->GetEmployeeRow() : 0;
            m_demoteLevel = box ? box->GetDemoteLevel() : 0;
        }
        if (parts & cpCount) {
            m_others = 0;
            m_assistantChildren = 0;
            std::vector<XChPosition *> assistants;
            // The children's nodes, found together (their slots fetched ahead of the look-ups),
            // in a list of the stack's for the usual few children.
            constexpr std::size_t fewChildren = 16;
            CZTGroupBox *few[fewChildren];
            std::vector<CZTGroupBox *> many;
            CZTGroupBox **nodes = few;
            if (children.size() > fewChildren) {
                many.resize(children.size());
                nodes = many.data();
            }
            // In the epoch's first walk each child is read in one question when the walk
            // arrives at it (its branch with the rest): a child of the engine's is read its
            // branch style here as its node would read it (its own look, which holds the
            // displacement, left to that question), and no node is looked up.
            bool direct = m_run != 0 && shared && shared->runReader;
            for (std::size_t at = 0; direct && at < children.size(); ++at)
                direct = ExactCast<CPosition>(children[at]) != nullptr;
            if (index && m_run != 0 && !direct)
                index->FirstOfEach(children.data(), children.size(), nodes);
            else
                std::fill(nodes, nodes + children.size(), nullptr);
            for (std::size_t at = 0; at < children.size(); ++at) {
                XChPosition *child = children[at];
                // The child's node keeps its branch style for the run: asked once for both.
                std::int32_t style = 0;
                CZTGroupBox *node = nodes[at];
                if (direct) {
                    style = CPositionRunReader::BranchStyleOf(*ExactCast<CPosition>(child));
                } else if (node) {
                    style = node->Styles(cpBranch).m_employeeStyle;
                } else {
                    XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
                    readContourProp(child, layout, false);
                    style = layout.m_branchStyle;
                }
                if ((style & 0x1F) == assistantFamily) {
                    // Assigned, not added: the last assistant group counts.
                    ChartModelChildren(child, assistants);
                    m_assistantChildren = static_cast<std::int32_t>(assistants.size());
                } else {
                    ++m_others;
                }
            }
        }
    }
    return done;
}

} // namespace kvx
