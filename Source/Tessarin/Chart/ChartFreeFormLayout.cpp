// CChartFreeFormLayout: the free-form boxes and the box shadows of a layout.

#include "Tessarin/Chart/ChartFreeFormLayout.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Position/PositionRunReader.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/BoxMeasuringOrder.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartFreeObjectLayout.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "Tessarin/Chart/ChartShadowReach.h"
#include "Tessarin/Chart/ChartTitleLayout.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Contours/ZTContourRecords.h"

#include <algorithm>
#include <cassert>

namespace kvx {

namespace {

constexpr double freeFormEps = 1e-6;
/// The members of a position's layout style that hold its free-form place.
constexpr std::int32_t freeFormPlaceMembers = CPosLayout::mOffset | CPosLayout::mFreeForm;
/// The parts of its kept styles that a run after an edit asks of every node (the measuring
/// its frame, the engine's choice, building and placing the rest), read by the epoch's first
/// walk (askRecordsInOrder).
constexpr std::uint16_t runReadParts = CZTContourStyles::cpFlags | CZTContourStyles::cpOffset |
                                       CZTContourStyles::cpBranch | CZTContourStyles::cpSpacing |
                                       CZTContourStyles::cpCount | CZTContourStyles::cpPlace |
                                       CZTContourStyles::cpShape;

/// Whether the node answers exactly true to the contour's free-form question.
bool contourIsFreeForm(CZTGroupBox *node)
{
    int mode = 0;
    return static_cast<nsLayout::IContour *>(node)->IsFreeForm(mode);
}

/// The stored free-form place of the node's position; false when it keeps none.
bool storedFreeFormPlace(CZTGroupBox *node, CDPoint &place)
{
    XChPosition *position = node->GetXPosition();
    CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
    if (!object)
        return false;
    XPropAuto<CPosLayoutProp> layout(freeFormPlaceMembers);
    if (!object->GetProp(&layout, true) || !(layout.m_members & CPosLayout::mOffset))
        return false;
    place = layout.m_offset;
    return true;
}

/// Replaces a null running rectangle, or unites with it.
void uniteFreeFormRect(CDRect &running, const CDRect &rect)
{
    if (running.IsNull())
        running = rect;
    else if (!rect.IsNull())
        running.UnionRect(rect);
}

/// The boxes' united rectangle a walk gathers.
struct SBoxRects
{
    CDRect rect;
    bool any = false;
};

/// Asks `node` the free-form and multi-record questions not answered yet (`data`: the
/// answers, SFreeFormFound); 1 once both are answered.
int freeFormEither(CZTGroupBox *node, void *data)
{
    auto &answers = *static_cast<SFreeFormFound *>(data);
    if (!answers.freeForm && contourIsFreeForm(node))
        answers.freeForm = true;
    if (!answers.multiRecord && static_cast<nsLayout::IContour *>(node)->IsMultiRecord())
        answers.multiRecord = true;
    return answers.freeForm && answers.multiRecord ? 1 : 0;
}

/// freeFormEither for a node the walk has just read: both questions ask a box's flag word,
/// which the read holds for the walk's epoch.
int kindsFromReadFlags(CZTGroupBox *node, std::uint32_t epoch, SFreeFormFound &answers)
{
    const std::uint32_t flags = node->AsBox() ? node->KeptPositionFlags(epoch) : 0;
    const bool freeForm = (flags & zpfFreeForm) != 0;
    const bool multiRecord = (flags & zpfMultiRecord) != 0;
    assert(freeForm == contourIsFreeForm(node) &&
           multiRecord == static_cast<nsLayout::IContour *>(node)->IsMultiRecord());
    answers.freeForm = answers.freeForm || freeForm;
    answers.multiRecord = answers.multiRecord || multiRecord;
    return answers.freeForm && answers.multiRecord ? 1 : 0;
}

} // namespace

void CChartFreeFormLayout::SetFreeFormBoxInfo(const SMeasuringInWalk *measuring)
{
    // Both answers come of the nodes' kept flags: a run of the styles epoch they were found in
    // (the tree and the model's styles as they were then) keeps them.
    const std::uint32_t epoch = m_chart.Outline().StylesEpoch();
    if (epoch != 0 && epoch == m_chart.m_flags.m_boxKindsEpoch)
        return;
    // One walk over every node answers both questions: it stops once both are answered
    // (most charts have neither kind, and the walk meets every node).
    SFreeFormFound found;
    const int all = wfHidden | wfCollapsed | wfRecordBoxes;
    m_chart.m_flags.m_stylesReadWithBoxKinds = 0;
    m_chart.m_flags.m_stylesReadTogether = 0;
    m_chart.m_flags.m_stylesKeptOverSizes = 0;
    if (!askRecordsInOrder(epoch, found, measuring))
        m_chart.FindFirstOf(freeFormEither, all, &found);
    m_chart.m_flags.m_hasFreeFormBoxes = found.freeForm;
    m_chart.m_flags.m_hasMRBBoxes = found.multiRecord;
    m_chart.m_flags.m_boxKindsEpoch = epoch;
}

bool CChartFreeFormLayout::askRecordsInOrder(std::uint32_t epoch, SFreeFormFound &found,
                                             const SMeasuringInWalk *measuring)
{
    // In a run the outline's records list every node of the tree in tree order (numbered here
    // when this is the epoch's first question, as the engine's first question would number
    // them): the questions go down that array, the nodes a few places ahead asked for from
    // memory, instead of down the child lists. Each node's record boxes come before it, as
    // the tree walk visits them.
    CZTGroupBox *root = m_chart.GetRootGroupBox();
    CChartOutline &outline = m_chart.Outline();
    CZTContourRecords &records = outline.Records();
    if (epoch == 0 || !root || outline.KeptStylesEpoch() != epoch ||
        !records.NumberedFor(epoch, root))
        return false;
    const std::size_t count = records.Count();
    const bool ignoreCollapsed = m_chart.IsIgnoreCollapsed();
    std::size_t readFrom = 0;
    // How far ahead the walk asks for each block: the node and its position well ahead (the
    // node's lines with the line of its position pointer, which the position's question loads),
    // each block behind the position three visits after the one that points to it, the last
    // two visits before its read.
    constexpr std::size_t nodeAhead = 16;
    constexpr std::size_t positionAhead = 8;
    constexpr std::size_t rareAhead = 5;
    constexpr std::size_t lookAhead = 2;
    // Over a step that only sized boxes the nodes take their styles as kept and read their
    // box size alone (the position, its rare block and own look): the child lists, the
    // children and the rule caches, which only a read of the styles reaches, are not asked
    // for ahead, and of the kept answers only the lines such a walk reads.
    const bool keptStyles = outline.EpochShared().keptInto == epoch;
    const bool readsStyles = !keptStyles;
    const auto visitRecord = [](CZTGroupBox *record, void *data) {
        return freeFormEither(record, data) != 0;
    };
    // The walk's reads ask each position every part in one question, the chart's answers
    // looked up once for the walk (nothing changes the model while it reads).
    CPositionRunReader reader;
    struct SReaderScope
    {
        SZTEpochShared &shared;
        ~SReaderScope() { shared.runReader = nullptr; }
    } scope{outline.EpochShared()};
    scope.shared.runReader = &reader;
    // What the walk finds of the nodes it reads, for the run's later walks that would read
    // them again: the collapsed nodes (the level count) and, of those a walk over the tree
    // visits (none below a collapsed box), those that cast a shadow and their shadows (the
    // shadows' reach; a node without a position casts none). Over a step that only sized
    // boxes the reach keeps the list it had.
    std::vector<std::uint32_t> &collapsedRead = outline.LevelTables().StartCollapsedNotes();
    CChartShadowReach &reach = m_chart.LayoutSteps().ShadowReach();
    reach.StartFirstWalk();
    std::size_t collapsedUntil = 0; ///< the furthest end of a collapsed box's branch so far
    bool whole = true;
    // The nodes' styles are asked for the chart's epoch (CZTNodeContour::Styles asks its run).
    assert(epoch == m_chart.RunState().StylesEpoch());
    // The positions the stages ahead found, by record (a ring over the stages' distance):
    // each node's position is looked up once, and its engine box cast once.
    constexpr std::size_t aheadRing = 16;
    static_assert(positionAhead < aheadRing && rareAhead < positionAhead && lookAhead < rareAhead);
    XChPosition *positionsAhead[aheadRing] = {};
    CPosition *boxesAhead[aheadRing] = {};
    for (std::size_t at = 0; at < std::min(positionAhead, count); ++at) {
        positionsAhead[at] = records.NodeAt(std::uint32_t(at))->GetRecord();
        if (at < rareAhead)
            boxesAhead[at] = ExactCast<CPosition>(positionsAhead[at]);
    }
    for (std::size_t at = 0; at < count; ++at) {
        if (at + nodeAhead < count) {
            const CZTGroupBox *ahead = records.NodeAt(std::uint32_t(at + nodeAhead));
            __builtin_prefetch(ahead);
            if (readsStyles)
                ahead->PrefetchWalkStyles();
            else
                ahead->PrefetchKeptWalkStyles();
            ahead->PrefetchRecordLine();
        }
        if (at + positionAhead < count) {
            XChPosition *position = records.NodeAt(std::uint32_t(at + positionAhead))->GetRecord();
            positionsAhead[(at + positionAhead) % aheadRing] = position;
            CPositionProps::PrefetchBoxLines(position);
        }
        // The blocks a box's read reaches from its position, each asked for once the one
        // that points to it is at hand: the rare block and child list, then the own look,
        // rule cache and children.
        if (at + rareAhead < count) {
            const std::size_t slot = (at + rareAhead) % aheadRing;
            CPosition *box = ExactCast<CPosition>(positionsAhead[slot]);
            boxesAhead[slot] = box;
            if (box)
                CPositionProps::PrefetchRareBlock(*box, readsStyles);
        }
        if (at + lookAhead < count)
            if (const CPosition *box = boxesAhead[(at + lookAhead) % aheadRing])
                CPositionProps::PrefetchLookBlocks(*box, readsStyles);
        CZTGroupBox *node = records.NodeAt(std::uint32_t(at));
        // The epoch's first walk goes down the positions in tree order with the nodes and
        // positions asked for ahead: it reads every part the run's later walks ask, so that
        // their questions find the styles held and touch no position (a run of the epoch
        // reads a position's part once, the walk or the first question alike). Below a
        // collapsed box the run lays nothing out: those nodes are read only if asked. The
        // parts are read before the free-form questions, which then find the flags held: the
        // position is asked all of them in one question. The engine's choice and spacing
        // records are filled from them here, while they are at hand, not by the engine's
        // first questions, which then read the records alone.
        const bool inRange = at >= readFrom;
        const bool read = inRange && node->GetRecord();
        if (read) {
            const std::uint64_t answered = reader.Answered();
            node->WalkStyles(runReadParts, epoch, outline.EpochShared());
            // Styles held over a step that only sized boxes were read together where the
            // reader answers: the box size is read as that read would have read it.
            bool together = reader.Answered() != answered;
            if (!together && keptStyles)
                if (auto *box = ExactCast<CPosition>(node->GetRecord());
                    box && reader.Answers(*box)) {
                    together = true;
                    ++m_chart.m_flags.m_stylesKeptOverSizes;
                }
            node->FillRecordsFromWalk(records, together);
            ++m_chart.m_flags.m_stylesReadWithBoxKinds;
            if (readsStyles && at >= collapsedUntil && !node->KeptWithoutShadow(epoch) &&
                !CChartShadowReach::CastsNoShadowByKind(*node))
                reach.NoteInFirstWalk(*node, together);
        }
        if (node->VisitRecordBoxes(visitRecord, &found, false) ||
            (read ? kindsFromReadFlags(node, epoch, found) : freeFormEither(node, &found))) {
            whole = false;
            break;
        }
        // The box is measured while its node, position and kept styles are at hand.
        if (measuring)
            measuring->order.MeasureInWalk(measuring->info, node);
        if (inRange && node->IsCollapsedIn(epoch)) {
            collapsedRead.push_back(std::uint32_t(at));
            const std::uint32_t branchEnd = records.Choice(std::uint32_t(at)).branchEnd;
            collapsedUntil = std::max<std::size_t>(collapsedUntil, branchEnd);
            if (read && !ignoreCollapsed)
                readFrom = branchEnd;
        }
    }
    m_chart.m_flags.m_stylesReadTogether = static_cast<std::uint32_t>(reader.Answered());
    if (whole) {
        outline.LevelTables().EndCollapsedNotes(epoch, records.Serial(), ignoreCollapsed);
        outline.ChoicesWalked();
    }
    reach.EndFirstWalk(epoch, whole && readsStyles);
    return true;
}

bool CChartFreeFormLayout::SetFreeFormBoxPositions()
{
    if (!m_chart.m_flags.m_hasFreeFormBoxes)
        return false;
    m_chart.ForEachBox(
        [](CZTGroupBox *node, void *) {
            CDPoint place;
            if (!contourIsFreeForm(node) || !node->GetXPosition() ||
                !storedFreeFormPlace(node, place))
                return;
            place.x = std::max(place.x, 0.0);
            place.y = std::max(place.y, 0.0);
            const CDPoint now = node->GetPosition();
            node->Offset(CDPoint(place.x - now.x, place.y - now.y));
        },
        wfHidden, nullptr);

    m_chart.LayoutSteps().LinePasses().AuxLinesLayout();
    CDRect content = m_chart.LayoutSteps().LinePasses().GetAuxlinesRect(true);
    m_chart.LayoutSteps().FreeObjectLayout().LayoutAnchoredObjects();
    uniteFreeFormRect(content,
                      m_chart.LayoutSteps().FreeObjectLayout().GetAnchoredFreeObjectsRect(true));
    // The boxes themselves, hidden ones included, at their adjusted sizes.
    SBoxRects boxes;
    m_chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *state = static_cast<SBoxRects *>(data);
            CZTBox *box = node->AsBox();
            if (!box)
                return;
            const CDRect rect(box->GetPosition(), box->GetAdjustedSize());
            if (!state->any) {
                state->rect = rect;
                state->any = true;
            } else {
                state->rect.UnionRect(rect);
            }
        },
        wfHidden, &boxes);
    if (boxes.any)
        uniteFreeFormRect(content, boxes.rect);

    if (content.left < -freeFormEps || content.top < -freeFormEps) {
        const CDPoint move(-std::min(content.left, 0.0), -std::min(content.top, 0.0));
        if (m_chart.m_root)
            m_chart.m_root->Offset(move);
        m_chart.LayoutSteps().LinePasses().OffsetAuxLines(move);
        m_chart.LayoutSteps().FreeObjectLayout().OffsetFreeObjects(move, 0);
    }
    if (content.left < 0)
        content.OffsetRect(-content.left, 0);
    if (content.top < 0)
        content.OffsetRect(0, -content.top);

    bool grew = false;
    if (m_chart.m_geometry.m_size.cx + freeFormEps < content.right) {
        m_chart.m_geometry.m_size.cx = content.right;
        grew = true;
    }
    const double needed =
        m_chart.LayoutSteps().TitleLayout().GetFooterHeight(false) + content.bottom;
    if (m_chart.m_geometry.m_size.cy + freeFormEps < needed) {
        m_chart.m_geometry.m_size.cy = needed;
        grew = true;
    }
    return grew;
}

CDRect CChartFreeFormLayout::GetShadowsRect(bool all, const CDPoint *treeMove)
{
    return m_chart.LayoutSteps().ShadowReach().Rect(
        m_chart, !all && m_chart.m_flags.m_hasFreeFormBoxes, treeMove);
}

bool CChartFreeFormLayout::ShadowsReachNothing(bool all)
{
    return m_chart.LayoutSteps().ShadowReach().ReachesNothing(
        m_chart, !all && m_chart.m_flags.m_hasFreeFormBoxes);
}

} // namespace kvx
