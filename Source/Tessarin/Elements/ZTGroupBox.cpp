#include "Tessarin/Elements/ZTGroupBox.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/NodePool_p.h"
#include "Tessarin/Elements/ZTBoxIndex.h"
#include "Tessarin/Model/ChartModel_p.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <atomic>
#include <cstddef>
#include <unordered_map>

namespace kvx {

namespace {
/// Serial numbers of nodes: 64-bit and shared by the charts of every thread.
std::atomic<std::int64_t> s_groupBoxSerial{0};
/// The branch style that leaves a style as it is.
constexpr int unchangedBranchStyle = 256;
} // namespace

std::int64_t NextGroupBoxSerial()
{
    return s_groupBoxSerial.fetch_add(1, std::memory_order_relaxed) + 1;
}

void *CZTGroupBox::operator new(std::size_t size)
{
    return AllocateChartNode(size);
}

void CZTGroupBox::operator delete(void *node, std::size_t size)
{
    FreeChartNode(node, size);
}

CZTGroupBox::CZTGroupBox(IElementHost *chart, CZTGroupBox *parent, XChPosition *position)
    : m_serial(0)
    , m_position(position)
    , m_parent(parent)
    , m_connector(this)
{
    // The walks' lines (see the members' order): the reset's from the serial to the layout
    // style on the line the kept styles end in, the placing's point, size and extents on the
    // line after it, the store's child extents right after them, the connector on one line
    // with the demote level in its tail padding.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(CZTGroupBox, m_serial) / 64 ==
                  offsetof(CZTGroupBox, m_layoutStyle) / 64);
    static_assert(offsetof(CZTGroupBox, m_point) % 64 == 0);
    static_assert(offsetof(CZTGroupBox, m_layoutStyle) / 64 ==
                  offsetof(CZTGroupBox, m_point) / 64 - 1);
    static_assert(offsetof(CZTGroupBox, m_extents) + sizeof(CDRect) ==
                  offsetof(CZTGroupBox, m_point) + 64);
    static_assert(offsetof(CZTGroupBox, m_childExtents) + sizeof(CDRect) ==
                  offsetof(CZTGroupBox, m_point) + 96);
    static_assert(offsetof(CZTGroupBox, m_groupRect) ==
                  offsetof(CZTGroupBox, m_connector) + sizeof(CZTConnector));
    static_assert(offsetof(CZTGroupBox, m_connector) % 64 == 0);
#pragma GCC diagnostic pop
    m_childExtents = m_extents;
    LayoutReset();
    SetTessarin(chart);
    m_serial = NextGroupBoxSerial();
    // Entered in the parent's list first and in the index last, and taken out of the list when
    // the index cannot take it: a node whose making fails is left in neither (no destructor
    // runs for it).
    if (parent)
        parent->AddChild(this);
    if (chart) {
        try {
            chart->BoxIndex().Add(this);
        } catch (...) {
            if (parent)
                parent->m_children.RemoveTail();
            throw;
        }
    }
}

CZTGroupBox::~CZTGroupBox()
{
    if (IElementHost *chart = GetChart())
        chart->BoxIndex().Remove(this);
    m_connector.Clear();
    // The branch below goes without recursion: every node hands what it owns to the pending
    // list before it is deleted, so no destructor reaches further than one node.
    std::vector<CZTGroupBox *> pending;
    detachOwned(pending);
    while (!pending.empty()) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        node->detachOwned(pending);
        delete node;
    }
}

void CZTGroupBox::detachOwned(std::vector<CZTGroupBox *> &out)
{
    if (!m_children.IsOwner())
        return;
    for (CZTGroupBox *child : m_children)
        out.push_back(child);
    m_children.RemoveAll();
}

XObj *CZTGroupBox::GetXObj()
{
    return m_position;
}

int CZTGroupBox::GetPositionKind() const
{
    return m_position ? m_position->GetKind() : 0;
}

std::uint32_t CZTGroupBox::GetPositionFlags() const
{
    // In a layout run the word the node keeps answers: the measuring and the walks ask it of
    // every box several times.
    if (m_styles.Holds(CZTContourStyles::cpFlags, WalkStylesEpoch()))
        return m_styles.m_flags;
    return m_position ? m_position->GetFlags(false) : 0;
}

std::uint32_t CZTGroupBox::WalkStylesEpoch() const
{
    const IElementHost *chart = GetChart();
    return chart ? chart->RunState().StylesEpoch() : 0;
}

std::uint32_t CZTGroupBox::RunPositionFlags()
{
    if (!m_position)
        return 0;
    IElementHost *chart = GetChart();
    const std::uint32_t epoch = chart ? chart->RunState().StylesEpoch() : 0;
    if (epoch == 0)
        return GetPositionFlags();
    // Held for the run (every box's reset asks twice, after the choice has read them).
    if (m_styles.Holds(CZTContourStyles::cpFlags, epoch))
        return m_styles.m_flags;
    return Styles(CZTContourStyles::cpFlags).m_flags;
}

bool CZTGroupBox::RunConditionalFlags(std::uint32_t &flags)
{
    IElementHost *chart = m_position ? GetChart() : nullptr;
    const std::uint32_t epoch = chart ? chart->RunState().StylesEpoch() : 0;
    if (epoch == 0)
        return false;
    flags = m_styles.Holds(CZTContourStyles::cpFlags, epoch)
                ? m_styles.m_condFlags
                : Styles(CZTContourStyles::cpFlags).m_condFlags;
    return true;
}

bool CZTGroupBox::GetLineStyle(CLineStyle &style) const
{
    CDataUnknown *object = m_position ? m_position->AsDataUnknown() : nullptr;
    if (!object)
        return false;
    XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers);
    if (!object->GetProp(&line, true))
        return false;
    style = line;
    return true;
}

int CZTGroupBox::AssistantStyle()
{
    CDataUnknown *object = m_position ? m_position->AsDataUnknown() : nullptr;
    if (!object)
        return 0;
    XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mAssistantStyle);
    return object->GetProp(&layout, true) ? layout.m_assistantStyle : 0;
}

bool CZTGroupBox::IsFreeFormOrChild()
{
    for (CZTGroupBox *node = this; node; node = node->m_parent) {
        if (node->IsFreeForm())
            return true;
    }
    return false;
}

int CZTGroupBox::GetLevel()
{
    CZTGroupBox *box = GetParentBox(false);
    return box ? box->GetLevel() : 0;
}

void CZTGroupBox::AddChild(CZTGroupBox *child)
{
    m_children.AddTail(child);
}

void CZTGroupBox::DeleteChilds()
{
    m_children.Clear();
}

bool CZTGroupBox::DeleteChild(CZTGroupBox *child)
{
    auto at = m_children.Find(child);
    if (!at)
        return false;
    m_children.RemoveAt(at);
    if (m_children.IsOwner())
        delete child;
    return true;
}

CZTGroupBox *CZTGroupBox::GetNextChild(CZTGroupBox *child)
{
    if (!child)
        return m_children.IsEmpty() ? nullptr : m_children.GetHead();
    auto at = m_children.Find(child);
    if (!at)
        return nullptr;
    m_children.GetNext(at);
    return at ? m_children.GetAt(at) : nullptr;
}

CZTGroupBox *CZTGroupBox::GetPrevChild(CZTGroupBox *child)
{
    if (!child)
        return m_children.IsEmpty() ? nullptr : m_children.GetTail();
    auto at = m_children.Find(child);
    if (!at)
        return nullptr;
    m_children.GetPrev(at);
    return at ? m_children.GetAt(at) : nullptr;
}

void CZTGroupBox::ReSortChilds()
{
    if (!m_position)
        return;
    // Linear in the children: the nodes are looked up by position instead of searching the
    // remaining list for every subordinate.
    CZTGroupBoxList remaining(false);
    remaining.SpliceTail(m_children);
    std::unordered_map<XChPosition *, std::vector<CZTGroupBoxList::POSITION>> byPosition;
    byPosition.reserve(static_cast<std::size_t>(remaining.GetCount()));
    for (auto at = remaining.GetHeadPosition(); at;) {
        auto here = at;
        CZTGroupBox *child = remaining.GetNext(at);
        byPosition[child->GetRecord()].push_back(here);
    }
    std::unordered_map<XChPosition *, std::size_t> taken;
    std::vector<XChPosition *> subordinates;
    ChartModelChildren(m_position, subordinates);
    for (XChPosition *subordinate : subordinates) {
        auto found = byPosition.find(subordinate);
        if (found == byPosition.end())
            continue;
        std::size_t &next = taken[subordinate];
        if (next < found->second.size())
            m_children.SpliceTail(remaining, found->second[next++]);
    }
    m_children.SpliceTail(remaining);
}

int CZTGroupBox::GetGroupStyle() const
{
    return m_parent->m_layoutStyle;
}

CZTGroupBox *CZTGroupBox::GetParentBox(bool skipIntermediate)
{
    for (CZTGroupBox *ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor->IsGroup())
            continue;
        CZTGroupBox *candidate = ancestor;
        if (ancestor->GetPositionKind() == zpkCoBox)
            candidate = ancestor->m_parent ? ancestor->m_parent->GetNextChild(ancestor) : nullptr;
        if (!candidate)
            continue;
        const int kind = candidate->GetPositionKind();
        const bool hit = kind >= zpkCoManager && kind <= zpkBox;
        if (hit && (!skipIntermediate || !(candidate->GetPositionFlags() & zpfIntermediate)))
            return candidate;
    }
    return nullptr;
}

bool CZTGroupBox::IsVisible() const
{
    for (const CZTGroupBox *node = m_parent; node; node = node->m_parent) {
        if (node->IsCollapsed())
            return false;
    }
    return true;
}

void CZTGroupBox::Offset(CDPoint delta)
{
    offsetBy(&delta, 1);
}

void CZTGroupBox::OffsetInTurn(CDPoint first, CDPoint second)
{
    const CDPoint deltas[] = {first, second};
    offsetBy(deltas, 2);
}

void CZTGroupBox::offsetBy(const CDPoint *deltas, int count)
{
    // The walk moves every node below and its connector's segments; it is bound by their
    // memory. A node's children are pushed (and their lines asked for) before the node itself
    // moves, so that their memory arrives while it moves. Each node moves alone, by each delta
    // in turn, in the order of the walk; then each of its segments, in one pass over them.
    std::vector<CZTGroupBox *> pending;
    pending.reserve(64);
    pending.push_back(this);
    while (!pending.empty()) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        // A node's record boxes stay: their places are offsets inside its sub-box.
        for (CZTGroupBox *child : node->m_children) {
            __builtin_prefetch(&child->m_point, 1);
            __builtin_prefetch(&child->m_childExtents, 1);
            __builtin_prefetch(&child->m_connector, 1);
            pending.push_back(child);
        }
        node->MoveAloneInTurn(deltas, count);
    }
}

void CZTGroupBox::MoveAloneInTurn(const CDPoint *deltas, int count)
{
    moveOwnBy(deltas, count);
    m_connector.OffsetSegments(deltas, count);
}

void CZTGroupBox::MoveOwnAloneInTurn(const CDPoint *deltas, int count)
{
    moveOwnBy(deltas, count);
}

void CZTGroupBox::LayoutReset()
{
    m_layoutFlags = lfFilled | (m_layoutFlags & lfBox);
    m_boxBorder = 1;
    m_groupBorder = 0;
    m_layoutStyle = 0;
    m_demoteLevel = 0;
    m_connector.Clear();
    // A box (never while it is being made: AsBox answers null then) takes its automatic
    // sizes from its position again.
    if (AsBox() && m_position) {
        if (IsRecAutoWidth())
            m_layoutFlags |= lfAutoWidth;
        if (IsRecAutoHeight())
            m_layoutFlags |= lfAutoHeight;
    }
}

int CZTGroupBox::executeOnPosition(XProperty *property, EZTEditAction action)
{
    XObj *target = GetXObj();
    XProject *project = target ? XGetProject(target) : nullptr;
    if (!project)
        return -1;
    CZTEditStep step(project, action, this);
    step.Execute(XCommand(target, property));
    return step.End();
}

int CZTGroupBox::SetBranchStyle(int employeeStyle, int assistantStyle)
{
    std::int32_t mask = 0;
    if (employeeStyle != unchangedBranchStyle)
        mask |= CBranchLayout::mBranchStyle;
    if (assistantStyle != unchangedBranchStyle)
        mask |= CBranchLayout::mAssistantStyle;
    XPropAuto<CBranchLayoutProp> layout(mask);
    layout.m_branchStyle = employeeStyle;
    layout.m_assistantStyle = assistantStyle;
    return executeOnPosition(&layout, EZTEditAction::BranchStyle);
}

void CZTGroupBox::CollapsedByLevel(int level, int depth)
{
    // Each node carries the depth of the boxes below it; plain group boxes do not count.
    struct Pending
    {
        CZTGroupBox *node;
        int depth;
    };
    std::vector<Pending> pending{{this, depth}};
    while (!pending.empty()) {
        auto [node, at] = pending.back();
        pending.pop_back();
        if (node->AsBox()) {
            if (at < level)
                node->SetCollapsed(false);
            else if (at == level)
                node->SetCollapsed(true);
            ++at;
        }
        for (auto child = node->m_children.rbegin(); child != node->m_children.rend(); ++child)
            pending.push_back({*child, at});
    }
}

} // namespace kvx
