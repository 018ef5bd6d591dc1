#include "Corvalin/ChartDownLevel/DownLevelBoxTree.h"

#include "Corvalin/ChartDownLevel/DownLevelBoxRecords.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTables.h"
#include "Corvalin/ChartDownLevel/DownLevelBranchCodes.h"
#include "Corvalin/ChartDownLevel/DownLevelValues.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Smorvale/Model/XChChart.h"

#include <algorithm>

namespace ZTX {

namespace {

constexpr std::uint16_t boxTreeHeaderTag = 0x0041;
constexpr std::uint16_t boxTreeBranchTag = 0x0042;
constexpr std::uint16_t boxTreeLinkTag = 0x0050;
constexpr std::uint16_t boxTreeGroupStart = 0x4007;
constexpr std::uint16_t boxTreeGroupEnd = 0x6007;
constexpr std::uint16_t boxTreeEmptyStart = 0x400C;
constexpr std::uint16_t boxTreeEmptyEnd = 0x600C;
/// The position kinds the tree singles out among the boxes below.
constexpr int boxTreeCoManagerKind = kvx::CPosition::pkCoManager;
constexpr int boxTreeGroupKind = kvx::CPosition::pkGroupBox;

kvx::CPosition *boxTreeBox(kvx::XChPosition *position)
{
    return kvx::CPosition::Of(position);
}

/// The position's boxes below, not counting assistants; their number into `assistants`.
int boxTreeCounts(kvx::CPosition &box, int &assistants)
{
    assistants = 0;
    const int below = box.GetSubordinateCount(&assistants);
    if (assistants < 0)
        assistants = 0;
    return below < 0 ? 0 : below;
}

kvx::XPtr<kvx::XChPosition> boxTreeBelow(kvx::CPosition &box, int index)
{
    kvx::XPtr<kvx::XChPosition> below;
    box.GetSubordinate(index, &below);
    return below;
}

kvx::XPtr<kvx::XChPosition> boxTreeAssistant(kvx::CPosition &box, int index)
{
    kvx::XPtr<kvx::XChPosition> assistant;
    box.GetAssistant(index, &assistant);
    return assistant;
}

struct CBoxTreeHeader
{
    std::uint16_t number = 0;
    std::uint16_t parent = 0;
    std::uint16_t links = 0;
    std::uint16_t assistantHeader = 0;
    std::uint8_t groups = 0;
    std::uint8_t handedDown = 0;
    std::uint8_t grouped = 0;
};

bool boxTreeWriteHeader(CRecordStream &stream, const CBoxTreeHeader &header)
{
    CFixedRecord record = CFixedRecord::SelfSized(boxTreeHeaderTag, 17);
    record.Set16(2, header.number);
    record.Set16(4, header.number);
    record.Set16(6, header.parent);
    record.Set16(8, header.number);
    record.Set16(10, header.links);
    record.Set16(12, header.assistantHeader);
    record.Set8(14, header.groups);
    record.Set8(15, header.handedDown);
    record.Set8(16, header.grouped);
    return record.Write(stream);
}

bool boxTreeWriteBranch(CRecordStream &stream, std::int32_t first, std::int32_t second,
                        std::uint16_t code, std::uint16_t variant)
{
    CFixedRecord record = CFixedRecord::SelfSized(boxTreeBranchTag, 18);
    record.Set32(2, std::uint32_t(first));
    record.Set32(6, std::uint32_t(second));
    record.Set16(12, code);
    record.Set16(14, code);
    record.Set16(16, variant);
    return record.Write(stream);
}

} // namespace

struct CDownLevelBoxTree::CStep
{
    kvx::XPtr<kvx::XChPosition> position;
    std::uint16_t parent = noParent;
    std::uint8_t flag = 0;
    /// The assistants are written: the boxes below follow under `number`, the assistant
    /// group's.
    bool assistantsDone = false;
    std::uint16_t number = 0;
};

CDownLevelBoxTree::CDownLevelBoxTree(CRecordStream &stream, kvx::XChSubChart &subChart,
                                     CDownLevelBoxRecords &records, IDownLevelBoxTables &tables)
    : m_stream(stream)
    , m_subChart(subChart)
    , m_records(records)
    , m_tables(tables)
{}

CDownLevelBoxTree::~CDownLevelBoxTree() = default;

int CDownLevelBoxTree::BoxNumberOf(kvx::XChPosition *position) const
{
    const auto found = m_numbers.find(position);
    return found == m_numbers.end() ? -1 : int(found->second);
}

int CDownLevelBoxTree::ParentNumberOf(kvx::XChPosition *position) const
{
    const auto found = m_parents.find(position);
    return found == m_parents.end() ? -1 : int(found->second);
}

long CDownLevelBoxTree::CollectForDownLevel(kvx::XChPosition *position)
{
    kvx::XPtr<kvx::XChPosition> start(position);
    if (!position) {
        m_boxCount = 0;
        if (!m_subChart.GetTopPosition(&start) || !start)
            return m_boxCount;
    }
    std::vector<kvx::XPtr<kvx::XChPosition>> pending{start};
    std::vector<kvx::XPtr<kvx::XChPosition>> next;
    while (!pending.empty()) {
        kvx::XPtr<kvx::XChPosition> current = std::move(pending.back());
        pending.pop_back();
        kvx::CPosition *box = boxTreeBox(current.Get());
        if (!box)
            continue;
        const int kind = box->GetKind();
        if (kind >= kvx::CPosition::pkCoManaged && kind <= kvx::CPosition::pkSubordinate)
            m_tables.CollectBox(current.Get());
        int assistants = 0;
        const int below = boxTreeCounts(*box, assistants);
        next.clear();
        if (assistants > 0) {
            m_boxCount += assistants + 1;
            for (int i = 0; i < assistants; ++i)
                next.push_back(boxTreeAssistant(*box, i));
        }
        if (below > 0) {
            m_boxCount += below;
            if (box->GetSubordinate(0, nullptr) == boxTreeCoManagerKind)
                --m_boxCount;
            for (int i = 0; i < below; ++i)
                next.push_back(boxTreeBelow(*box, i));
        }
        // Depth first in the order of the tree: the first one pushed last.
        for (auto at = next.rbegin(); at != next.rend(); ++at)
            pending.push_back(std::move(*at));
    }
    return m_boxCount;
}

long CDownLevelBoxTree::CountBoxNumbers(kvx::XChSubChart &subChart)
{
    kvx::XPtr<kvx::XChPosition> top;
    if (!subChart.GetTopPosition(&top) || !top)
        return 0;
    // The numbers WriteBoxTree gives: one per link, in the boxes it walks.
    long numbers = 0;
    std::vector<kvx::XPtr<kvx::XChPosition>> pending{top};
    while (!pending.empty()) {
        kvx::XPtr<kvx::XChPosition> current = std::move(pending.back());
        pending.pop_back();
        kvx::CPosition *box = boxTreeBox(current.Get());
        if (!box)
            continue;
        int assistants = 0;
        const int below = boxTreeCounts(*box, assistants);
        if (assistants > 0) {
            numbers += assistants + 1;
            for (int i = 0; i < assistants; ++i)
                pending.push_back(boxTreeAssistant(*box, i));
        }
        if (below <= 0)
            continue;
        if (box->GetSubordinate(0, nullptr) == boxTreeCoManagerKind) {
            numbers += below - 1;
            if (below > 1)
                pending.push_back(boxTreeBelow(*box, 0));
            continue;
        }
        numbers += below;
        for (int i = 0; i < below; ++i)
            pending.push_back(boxTreeBelow(*box, i));
    }
    return numbers;
}

bool CDownLevelBoxTree::WriteBoxTree(kvx::XChPosition *position, std::uint16_t parent,
                                     std::uint8_t flag)
{
    kvx::XPtr<kvx::XChPosition> start(position);
    if (!position) {
        // The pre-pass's count tells how many boxes take a number.
        const std::size_t expected = std::size_t(std::max<long>(m_boxCount, 0)) + 1;
        m_boxCount = 0;
        m_numbers.clear();
        m_parents.clear();
        m_numbers.reserve(expected);
        m_parents.reserve(expected);
        if (!m_subChart.GetTopPosition(&start) || !start)
            return true; // a sub-chart without a top writes no box
        m_numbers[start.Get()] = 0;
        m_parents[start.Get()] = noParent;
        parent = noParent;
    }
    CSteps pending;
    CStep first;
    first.position = start;
    first.parent = parent;
    first.flag = flag;
    first.number = std::uint16_t(BoxNumberOf(start.Get()) < 0 ? 0 : BoxNumberOf(start.Get()));
    pending.push_back(std::move(first));
    while (!pending.empty()) {
        CStep step = std::move(pending.back());
        pending.pop_back();
        if (!writeStep(step, pending))
            return false;
    }
    return m_stream.Holds();
}

bool CDownLevelBoxTree::writeStep(CStep &step, CSteps &pending)
{
    kvx::CPosition *box = boxTreeBox(step.position.Get());
    if (!box)
        return true;
    int assistants = 0;
    const int below = boxTreeCounts(*box, assistants);
    if (!step.assistantsDone && assistants > 0)
        return writeAssistants(step, assistants, pending);
    return writeBelow(step, below, pending);
}

bool CDownLevelBoxTree::writeAssistants(CStep &step, int assistants, CSteps &pending)
{
    kvx::CPosition &box = *boxTreeBox(step.position.Get());
    kvx::XPtr<kvx::XChPosition> group;
    box.GetAssistantGroup(&group);
    const std::uint16_t number = step.number;

    CBoxTreeHeader header;
    header.number = number;
    header.parent = step.parent;
    header.links = std::uint16_t(assistants + 1);
    header.assistantHeader = std::uint16_t(assistants + 1);
    bool written = boxTreeWriteHeader(m_stream, header);

    // The assistant arrangement is the box's own; the distances are the assistant group's.
    kvx::CBranchLayout own(kvx::CBranchLayout::AllMembers);
    box.GetBranchLayout(own);
    kvx::CBranchLayout layout(kvx::CBranchLayout::AllMembers);
    kvx::CPosition *groupBox = boxTreeBox(group.Get());
    if (!groupBox || !groupBox->GetBranchLayout(layout))
        layout = own;
    const std::int32_t style = (layout.m_members & kvx::CBranchLayout::mAssistantStyle)
                                   ? layout.m_assistantStyle
                                   : own.m_assistantStyle;
    written = boxTreeWriteBranch(m_stream, ToDownLevelUnits(layout.m_displacement.x),
                                 ToDownLevelUnits(layout.m_displacement.y),
                                 DownLevelAssistantCode(style), 0) &&
              written;

    written = m_stream.WriteMarker(boxTreeGroupStart) && written;
    std::vector<kvx::XPtr<kvx::XChPosition>> linked;
    for (int i = 0; i < assistants; ++i) {
        kvx::XPtr<kvx::XChPosition> assistant = boxTreeAssistant(box, i);
        if (!linkBox(assistant.Get(), number, CDownLevelBoxRecords::lkAssistant))
            return false;
        linked.push_back(std::move(assistant));
    }
    if (!linkBox(group.Get(), number, CDownLevelBoxRecords::lkGroupOwned))
        return false;
    written = closeBoxGroup() && written;

    // The boxes below follow the assistants' own trees, under the assistant group's number.
    CStep rest;
    rest.position = step.position;
    rest.parent = number;
    rest.flag = step.flag;
    rest.assistantsDone = true;
    // Without a group (a model that lists assistants it cannot hand out as one) the boxes
    // below stay under the box's own number.
    rest.number = group ? std::uint16_t(BoxNumberOf(group.Get())) : number;
    if (!group)
        rest.parent = step.parent;
    pending.push_back(std::move(rest));
    for (auto at = linked.rbegin(); at != linked.rend(); ++at) {
        CStep assistantStep;
        assistantStep.position = *at;
        assistantStep.parent = number;
        assistantStep.number = std::uint16_t(BoxNumberOf(at->Get()));
        pending.push_back(std::move(assistantStep));
    }
    return written;
}

bool CDownLevelBoxTree::writeBelow(CStep &step, int below, CSteps &pending)
{
    kvx::CPosition &box = *boxTreeBox(step.position.Get());
    const int firstKind = below > 0 ? box.GetSubordinate(0, nullptr) : -1;
    const bool grouped = firstKind == boxTreeCoManagerKind;
    const bool groups = firstKind == boxTreeGroupKind;
    const int links = grouped ? below - 1 : below;
    if (links <= 0)
        return true; // the box's records stand in its parent's group

    const std::uint16_t number = step.number;
    CBoxTreeHeader header;
    header.number = number;
    header.parent = step.parent;
    header.links = std::uint16_t(links);
    header.groups = groups ? 1 : 0;
    header.handedDown = grouped || groups ? 0 : step.flag;
    header.grouped = grouped ? 1 : 0;
    bool written = boxTreeWriteHeader(m_stream, header);

    kvx::CBranchLayout layout(kvx::CBranchLayout::AllMembers);
    box.GetBranchLayout(layout);
    const std::int32_t first = ToDownLevelUnits(layout.m_displacement.x);
    const CDownLevelBranchCode code = DownLevelBranchCode(layout.m_branchStyle, first);
    written = boxTreeWriteBranch(m_stream, first, ToDownLevelUnits(layout.m_displacement.y),
                                 code.code, code.variant) &&
              written;

    written = m_stream.WriteMarker(boxTreeGroupStart) && written;
    const std::uint16_t linkKind = grouped  ? CDownLevelBoxRecords::lkGrouped
                                   : groups ? CDownLevelBoxRecords::lkGroupOwned
                                            : CDownLevelBoxRecords::lkPlain;
    std::vector<kvx::XPtr<kvx::XChPosition>> children;
    for (int i = grouped ? 1 : 0; i < below; ++i) {
        kvx::XPtr<kvx::XChPosition> child = boxTreeBelow(box, i);
        if (!linkBox(child.Get(), number, linkKind))
            return false;
        children.push_back(std::move(child));
    }
    written = closeBoxGroup() && written;

    if (grouped) {
        // The first box of a grouped branch stands for the branch: it takes the number of the
        // box after it, and only its own tree follows.
        kvx::XPtr<kvx::XChPosition> lead = boxTreeBelow(box, 0);
        if (!lead || children.empty())
            return written;
        m_parents[lead.Get()] = number;
        m_numbers[lead.Get()] = std::uint16_t(BoxNumberOf(children.front().Get()));
        CStep leadStep;
        leadStep.position = lead;
        leadStep.parent = number;
        leadStep.number = m_numbers[lead.Get()];
        pending.push_back(std::move(leadStep));
        return written;
    }
    for (auto at = children.rbegin(); at != children.rend(); ++at) {
        CStep childStep;
        childStep.position = *at;
        childStep.parent = number;
        childStep.flag = header.groups;
        childStep.number = std::uint16_t(BoxNumberOf(at->Get()));
        pending.push_back(std::move(childStep));
    }
    return written;
}

bool CDownLevelBoxTree::linkBox(kvx::XChPosition *position, std::uint16_t parent,
                                std::uint16_t linkKind)
{
    if (m_boxCount >= boxLimit) {
        // A number past 16 bits would name another box: the file cannot be written.
        m_stream.Refuse();
        return false;
    }
    ++m_boxCount;
    const auto number = std::uint16_t(m_boxCount);
    if (position) {
        m_numbers[position] = number;
        m_parents[position] = parent;
    }
    const bool linked = m_stream.WriteValue32(boxTreeLinkTag, number);
    return m_records.WriteBoxRecords(position, linkKind) && linked;
}

bool CDownLevelBoxTree::closeBoxGroup()
{
    bool written = m_stream.WriteMarker(boxTreeGroupEnd);
    written = m_stream.WriteMarker(boxTreeEmptyStart) && written;
    return m_stream.WriteMarker(boxTreeEmptyEnd) && written;
}

} // namespace ZTX
