// The box's neighbours as its chart shows them: subordinates, assistants, parent, manager and
// co-manager box, counted and indexed with or without the boxes a grouped view leaves out, and
// the flag word the layout reads.

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionOpsSupport.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"

#include <algorithm>
#include <typeinfo>

namespace kvx {

namespace position_ops_view {

/// The children after the assistant group that the present view shows.
std::vector<CPosition *> shownSubordinates(const CPosition &source, bool plainView)
{
    std::vector<CPosition *> shown;
    for (const XPtr<CPosition> &child : source.Children()) {
        if (child.Get() != source.AssistantGroup() && position_ops::IsShown(*child, plainView))
            shown.push_back(child.Get());
    }
    return shown;
}

/// The shown child of that index after the assistant group, as shownSubordinates lists them;
/// null past the end.
CPosition *shownSubordinateAt(const CPosition &source, bool plainView, std::size_t index)
{
    // The plain view shows every child; the assistant group, when there is one, stands first.
    // Walks ask every index in turn, so this is answered without counting up to it.
    const std::vector<XPtr<CPosition>> &children = source.Children();
    CPosition *group = source.AssistantGroup();
    if (plainView && (!group || (!children.empty() && children.front().Get() == group))) {
        const std::size_t at = group ? index + 1 : index;
        return at < children.size() ? children[at].Get() : nullptr;
    }
    for (const XPtr<CPosition> &child : children) {
        if (child.Get() != group && position_ops::IsShown(*child, plainView) && index-- == 0)
            return child.Get();
    }
    return nullptr;
}

/// GetSubordinateCount of `box` in the view given: the plain view counts every child.
int subordinateCount(CPosition &box, int *assistants, bool plainView)
{
    int ignored = 0;
    int &assistantCount = assistants ? *assistants : ignored;
    assistantCount = 0;
    if (position_ops::IsMultiSubChart(box) && (box.Flags() & CPosition::pfOwnSubChart))
        return 0; // shown under the clone on the branch's own sub-chart
    CPosition *source = box.FindTwin(nullptr);
    CPosition *group = source->AssistantGroup();
    if (plainView) {
        assistantCount = group ? static_cast<int>(group->Children().size()) : 0;
        return static_cast<int>(source->Children().size()) - (group ? 1 : 0);
    }
    if (group && !position_ops::IsExcluded(*group))
        assistantCount = static_cast<int>(shownSubordinates(*group, false).size());
    return static_cast<int>(shownSubordinates(*source, false).size());
}

/// Whether the plain view of the box's chart is known without switching to it: the engine's
/// own chart (or none) shows every box while its group view state is 0, which is what the
/// walks of the whole tree switch it to for each question (CPlainViewGuard). A chart of
/// another kind may answer otherwise and is switched as before.
bool plainViewIsPlain(const CPosition &box)
{
    XChart *chart = position_ops::ChartOf(box);
    return !chart || box_chart_view::IsEngineChart(*chart);
}

/// The layout bits the chart's rules decide for a box: hidden, picture hidden, auto width and
/// height, fixed size and the second free option.
constexpr std::uint32_t ruledFlagBits = 0x3001e00u;
constexpr std::int32_t ruledLayoutMembers = 0x300f0;

} // namespace position_ops_view

std::uint32_t CPosition::GetFlags(bool withConditions)
{
    std::uint32_t result = m_flags & 0x8000ffu;
    if (!IsClone())
        result &= ~std::uint32_t(pfClone);
    XChart *chart = position_ops::ChartOf(*this);
    if (chart && (chart->GetChartFlags() & position_ops::chartCollapseDeepLevels) &&
        m_kind != pkSubChartTop && m_kind != pkGroupBox) {
        int level = 1;
        XPtr<XChPosition> up;
        for (CPosition *box = this; box->GetViewParent(&up) != -1;) {
            box = static_cast<CPosition *>(up.Get());
            if (box->m_kind != pkSubChartTop && box->m_kind != pkGroupBox)
                ++level;
        }
        if (level > 3)
            result |= pfCollapsed;
    }
    if (IsRecordBox()) {
        result |= m_flags & recordBoxFlagMask;
    } else if (m_kind == pkCoManager) {
        // A co-manager box is hidden with the boxes it manages.
        bool allHidden = true;
        if (CPosition *parent = ParentBox()) {
            const auto &siblings = parent->m_children;
            allHidden =
                std::all_of(siblings.begin() + static_cast<std::ptrdiff_t>(parent->ordinaryStart()),
                            siblings.end(), [](const XPtr<CPosition> &child) {
                                return (child->m_flags & pfHidden) != 0;
                            });
        }
        result = allHidden ? (result | pfHidden) : (result & ~std::uint32_t(pfHidden));
        result |= m_flags & coManagerFlagMask;
    } else if (m_kind == pkSubChartTop || m_kind == pkGroupBox) {
        result |= m_flags & groupFlagMask;
    }
    if (withConditions) {
        // Asked for every box of a layout run: the property lives on the stack.
        XPropAuto<CPosLayoutProp> ruled(position_ops_view::ruledLayoutMembers);
        if (GetProp(&ruled, true))
            result = (result & ~position_ops_view::ruledFlagBits) |
                     (ruled.m_options & position_ops_view::ruledFlagBits);
    }
    return result;
}

void CPosition::GetRunLayoutWords(std::uint32_t &plain, std::uint32_t &withConditions,
                                  CDPoint &offset)
{
    namespace pov = position_ops_view;
    plain = GetFlags(false);
    withConditions = plain;
    // The offset is answered apart from the flag bits: one question gives both as two would.
    XPropAuto<CPosLayoutProp> ruled(pov::ruledLayoutMembers | CPosLayout::mOffset);
    if (GetProp(&ruled, true))
        withConditions = (plain & ~pov::ruledFlagBits) | (ruled.m_options & pov::ruledFlagBits);
    offset = ruled.m_offset;
}

int CPosition::GetSubordinateCount(int *assistants)
{
    return position_ops_view::subordinateCount(*this, assistants, position_ops::IsPlainView(*this));
}

int CPosition::GetSubordinate(int index, XPtr<XChPosition> *out)
{
    return position_ops::HandOut(subordinateAt(index), out);
}

CPosition *CPosition::subordinateAt(int index)
{
    if (index < 0 || (position_ops::IsMultiSubChart(*this) && (m_flags & pfOwnSubChart)))
        return nullptr;
    return position_ops_view::shownSubordinateAt(
        *FindTwin(nullptr), position_ops::IsPlainView(*this), static_cast<std::size_t>(index));
}

void CPosition::GetSubordinates(XPtr<XIterator> *out)
{
    CPosition *leader = m_flags & pfMultiRecord ? GetMultiRecordLeader() : this;
    if (position_ops::IsMultiSubChart(*this) && leader && (leader->m_flags & pfOwnSubChart)) {
        position_ops::HandOutList({}, out);
        return;
    }
    CPosition *source = FindTwin(nullptr);
    std::vector<CPosition *> boxes;
    const bool plain = position_ops::IsPlainView(*this);
    for (const XPtr<CPosition> &child : source->m_children) {
        if (position_ops::IsShown(*child, plain))
            boxes.push_back(child.Get());
    }
    position_ops::HandOutList(boxes, out);
}

bool CPosition::GetAssistantGroup(XPtr<XChPosition> *out)
{
    CPosition *group = FindTwin(nullptr)->AssistantGroup();
    if ((position_ops::IsMultiSubChart(*this) && (m_flags & pfOwnSubChart)) ||
        (group && !position_ops::IsShown(*group, position_ops::IsPlainView(*this))))
        group = nullptr;
    return position_ops::HandOut(group, out) != -1;
}

int CPosition::GetAssistant(int index, XPtr<XChPosition> *out)
{
    XPtr<XChPosition> group;
    if (!GetAssistantGroup(&group))
        return position_ops::HandOut(nullptr, out);
    return static_cast<CPosition *>(group.Get())->GetSubordinate(index, out);
}

int CPosition::GetViewParent(XPtr<XChPosition> *out)
{
    CPosition *parent = m_kind == pkSubChartTop ? nullptr : ParentBox();
    if (parent && (parent->m_flags & pfOwnSubChart) && parent->Partner() &&
        position_ops::IsMultiSubChart(*this))
        parent = parent->Partner();
    return position_ops::HandOut(parent, out);
}

int CPosition::GetManager(XPtr<XChPosition> *out)
{
    XPtr<XChPosition> parent;
    const int kind = GetViewParent(&parent);
    if (kind == -1)
        return position_ops::HandOut(nullptr, out);
    auto *box = static_cast<CPosition *>(parent.Get());
    if (kind >= pkCoManager && kind <= pkSubordinate)
        return position_ops::HandOut(box, out);
    return box->GetManager(out);
}

bool CPosition::GetCoManagerBox(XPtr<XChPosition> *out)
{
    CPosition *parent = m_kind == pkCoManaged ? ParentBox() : nullptr;
    return position_ops::HandOut(parent ? parent->CoManagerBox() : nullptr, out) != -1;
}

int CPosition::GetEmployeeRow() const
{
    return IsRecordBox() ? m_rowOrLevel : -1;
}

int CPosition::GetDemoteLevel() const
{
    return m_kind == pkGroupBox ? m_rowOrLevel : -1;
}

bool CPosition::IsEditableRecordBox()
{
    return position_ops::IsPlainView(*this) && IsRecordBox() && !IsClone();
}

bool CPosition::GetHierarchy(XPtr<XChHierarchy> *out)
{
    CDataUnknown *hierarchy = HierarchyOf();
    XPtr<XChHierarchy> local;
    return QueryFrom(hierarchy ? static_cast<XDataUnknown *>(hierarchy) : nullptr,
                     out ? out : &local);
}

bool CPosition::GetScenario(XPtr<XChScenario> *out)
{
    CDataUnknown *hierarchy = HierarchyOf();
    CDataUnknown *scenario = hierarchy ? hierarchy->GetHolder() : nullptr;
    XPtr<XChScenario> local;
    return QueryFrom(scenario ? static_cast<XDataUnknown *>(scenario) : nullptr,
                     out ? out : &local);
}

void CPosition::PairWithWaitingClone()
{
    if (!m_record || (m_flags & pfClone) || Partner())
        return;
    // The record's own list, read in place: every box that joins its record passes here.
    for (const CRecord::ShownBox &listed : m_record->Positions()) {
        CPosition *other = listed.own;
        if (other && other != this && other->m_chart == m_chart && !other->Partner() &&
            (other->m_flags & pfClone)) {
            setPartner(other);
            other->setPartner(this);
            other->m_flags = (other->m_flags & 0xff7fff07u) | (m_flags & clonePairedMask);
            return;
        }
    }
}

// ---- The same under the plain view -----------------------------------------------------

int CPosition::GetSubordinateCountAll(int *assistants)
{
    if (!position_ops_view::plainViewIsPlain(*this)) {
        position_ops::CPlainViewGuard plain(*this);
        return GetSubordinateCount(assistants);
    }
    return position_ops_view::subordinateCount(*this, assistants, true);
}

int CPosition::GetSubordinateAll(int index, XPtr<XChPosition> *out)
{
    position_ops::CPlainViewGuard plain(*this);
    return GetSubordinate(index, out);
}

bool CPosition::GetAssistantGroupAll(XPtr<XChPosition> *out)
{
    position_ops::CPlainViewGuard plain(*this);
    return GetAssistantGroup(out);
}

int CPosition::GetAssistantAll(int index, XPtr<XChPosition> *out)
{
    position_ops::CPlainViewGuard plain(*this);
    return GetAssistant(index, out);
}

XChRecordBox *CPosition::SubordinateBox(int index, int *kind)
{
    CPosition *box = nullptr;
    if (position_ops_view::plainViewIsPlain(*this)) {
        // subordinateAt as the plain view answers it.
        if (index >= 0 && !(position_ops::IsMultiSubChart(*this) && (m_flags & pfOwnSubChart)))
            box = position_ops_view::shownSubordinateAt(*FindTwin(nullptr), true,
                                                        static_cast<std::size_t>(index));
    } else {
        position_ops::CPlainViewGuard plain(*this);
        box = subordinateAt(index);
    }
    *kind = position_ops::HandOut(box, nullptr);
    return box;
}

XChRecordBox *CPosition::AssistantBox(int index)
{
    XPtr<XChPosition> box;
    GetAssistantAll(index, &box);
    return box ? static_cast<CPosition *>(box.Get()) : nullptr;
}

XChRecord *CPosition::ShownRecord()
{
    return m_record ? static_cast<XChRecord *>(m_record.Get()) : nullptr;
}

int CPosition::GetParentAll(XPtr<XChPosition> *out)
{
    position_ops::CPlainViewGuard plain(*this);
    return GetViewParent(out);
}

void CPosition::GetSubordinatesAll(XPtr<XIterator> *out)
{
    position_ops::CPlainViewGuard plain(*this);
    GetSubordinates(out);
}

int CPosition::GetManagerAll(XPtr<XChPosition> *out)
{
    position_ops::CPlainViewGuard plain(*this);
    return GetManager(out);
}

bool CPosition::GetCoManagerBoxAll(XPtr<XChPosition> *out)
{
    position_ops::CPlainViewGuard plain(*this);
    return GetCoManagerBox(out);
}

} // namespace kvx
