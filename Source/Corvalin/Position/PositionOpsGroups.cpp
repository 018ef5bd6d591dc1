// The box's multi-record group, the children the layout draws under it, the sub-charts its
// branch continues on, and its parts (connectors and field formats).

#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Corvalin/Position/PositionLayoutGrouping.h"
#include "Corvalin/Position/PositionOpsSupport.h"
#include "Corvalin/Position/PositionStyleCode.h"

namespace kvx {

namespace position_ops_groups {
constexpr int ciConnector = -38;
constexpr int ciFieldFormat = -37;

bool hasOwnSubChart(CPosition &box)
{
    if (box.Flags() & CPosition::pfOwnSubChart)
        return true;
    CPosition *leader =
        (box.Flags() & CPosition::pfMultiRecord) ? box.GetMultiRecordLeader() : nullptr;
    return leader && (leader->Flags() & CPosition::pfOwnSubChart);
}

/// The sub-chart with the branch of `box` from one of the chart's lists, and its top box.
bool findBranchSubChart(CPosition &box, bool mainList, XPtr<XChSubChart> *out,
                        XPtr<XChPosition> *top)
{
    XPtr<XChSubChart> local;
    XPtr<XChSubChart> &found = out ? *out : local;
    found.Release();
    if (top)
        top->Release();
    CDataUnknown *chart = box.ChartObject();
    if (!chart || !hasOwnSubChart(box))
        return false;
    int id = box.GetId();
    if (mainList) {
        CPosition *leader =
            (box.Flags() & CPosition::pfMultiRecord) ? box.GetMultiRecordLeader() : &box;
        id = (leader ? leader : &box)->GetId();
    }
    if (!box_chart_view::FindBranchSubChart(chart, id, mainList, &found) || !found)
        return false;
    if (top)
        found->GetTopPosition(top);
    return true;
}

/// Whether the members of the multi-record group `box` leads have children.
bool membersHaveChildren(CPosition &box)
{
    XPtr<XIterator> members;
    box.GetMultiRecordMembers(&members);
    XPtr<XObj> element;
    while (members && members->Next(element)) {
        auto *member = CPosition::Of(element.Get());
        if (member && !member->Children().empty())
            return true;
    }
    return false;
}
} // namespace position_ops_groups

int CPosition::GetMultiRecordGroup() const
{
    return (m_flags & pfMultiRecord) ? m_mrbGroup : -1;
}

bool CPosition::IsMultiRecordLeader()
{
    return (m_flags & pfMultiRecord) && GetMultiRecordLeader() == this;
}

CPosition *CPosition::GetMultiRecordLeader()
{
    CPosition *parent = (m_flags & pfMultiRecord) ? ParentBox() : nullptr;
    if (!parent)
        return nullptr;
    const CPositionLayoutGrouping grouping(*parent);
    for (CPosition *box : grouping.MainList()) {
        if (box->GetMultiRecordGroup() == m_mrbGroup)
            return box;
    }
    return nullptr;
}

int CPosition::GetMultiRecordMembers(XPtr<XIterator> *out)
{
    CPosition *parent = GetMultiRecordGroup() != -1 ? ParentBox() : nullptr;
    if (!parent) {
        position_ops::HandOutList({}, out);
        return 0;
    }
    const CPositionLayoutGrouping grouping(*parent);
    const std::vector<CPosition *> *members = grouping.MembersOf(this);
    position_ops::HandOutList(members ? *members : std::vector<CPosition *>{}, out);
    return members ? static_cast<int>(members->size()) : 0;
}

void CPosition::GetLayoutChildren(XPtr<XIterator> *out)
{
    if (position_ops::IsMultiSubChart(*this) && (m_flags & pfOwnSubChart)) {
        position_ops::HandOutList({}, out);
        return;
    }
    CPosition *source = FindTwin(nullptr);
    CPosition *parent = source->ParentBox();
    if (source->m_kind == pkCoManaged && parent) {
        // The co-managed boxes hang their children under the shared co-manager box, unless
        // the co-manager box is drawn among the parent's children itself.
        CPosition *shown =
            (parent->m_flags & pfOwnSubChart) && parent->Partner() ? parent->Partner() : parent;
        const CPositionLayoutGrouping grouping(*shown);
        const auto &siblings = grouping.MainList();
        std::size_t at = 0;
        if (!siblings.empty() && PositionStyleCode::IsAssistant(siblings[0]->m_branchStyle))
            at = 1;
        if ((at < siblings.size() && siblings[at]->m_kind == pkCoManager) ||
            !parent->CoManagerBox()) {
            position_ops::HandOutList({}, out);
            return;
        }
        parent->CoManagerBox()->GetLayoutChildren(out);
        return;
    }
    if (source->GetMultiRecordGroup() != -1 && parent) {
        position_ops::HandOutList(CPositionLayoutGrouping(*parent).MergedChildren(source), out);
        return;
    }
    if (source->m_kind == pkGroupBox && PositionStyleCode::IsAssistant(source->m_branchStyle) &&
        parent && parent->GetMultiRecordGroup() != -1) {
        CPosition *grandParent = parent->ParentBox();
        CPosition *leader = parent->GetMultiRecordLeader();
        if (grandParent && leader) {
            CPositionLayoutGrouping family(*grandParent);
            const auto merged = family.MergedChildren(leader);
            if (!merged.empty() && merged.front() == source) {
                // The assistants of every member of the group, member by member.
                std::vector<CPosition *> assistants;
                std::vector<CPosition *> members{leader};
                if (const auto *others = family.MembersOf(leader))
                    members.insert(members.end(), others->begin(), others->end());
                for (CPosition *member : members) {
                    if (CPosition *group = member->AssistantGroup()) {
                        const CPositionLayoutGrouping own(*group);
                        assistants.insert(assistants.end(), own.MainList().begin(),
                                          own.MainList().end());
                    }
                }
                position_ops::HandOutList(assistants, out);
                return;
            }
        }
    }
    position_ops::HandOutList(CPositionLayoutGrouping(*this).MainList(), out);
}

// ---- Sub-charts ----------------------------------------------------------------------------

bool CPosition::GetSubChart(XPtr<XChSubChart> *out)
{
    CPosition *box = this;
    for (CPosition *parent = box->ParentBox(); parent; parent = box->ParentBox()) {
        box = parent;
        if (box->m_flags & pfMultiRecord) {
            if (CPosition *leader = box->GetMultiRecordLeader())
                box = leader;
        }
        if (box->m_flags & pfOwnSubChart)
            return box->GetBranchSubChart(out, nullptr);
    }
    CDataUnknown *holder = box->GetHolder();
    XObj *object = holder ? static_cast<XDataUnknown *>(holder) : nullptr;
    XPtr<XChSubChart> local;
    return QueryFrom(object, out ? out : &local);
}

bool CPosition::HasBranchSubChart2()
{
    return GetBranchSubChart2(nullptr, nullptr);
}

bool CPosition::GetBranchSubChart2(XPtr<XChSubChart> *out, XPtr<XChPosition> *top)
{
    return position_ops_groups::findBranchSubChart(*this, false, out, top);
}

bool CPosition::GetBranchSubChart(XPtr<XChSubChart> *out, XPtr<XChPosition> *top)
{
    return position_ops_groups::findBranchSubChart(*this, true, out, top);
}

bool CPosition::GetBranchSubChart2Of(XPtr<XChSubChart> *out, XPtr<XChPosition> *top)
{
    if (m_kind != pkCoManaged)
        return GetBranchSubChart2(out, top);
    CPosition *parent = ParentBox();
    CPosition *coManager = parent ? parent->CoManagerBox() : nullptr;
    if (coManager && coManager->GetBranchSubChart2(out, nullptr)) {
        position_ops::HandOut(Partner(), top);
        return true;
    }
    if (out)
        out->Release();
    position_ops::HandOut(nullptr, top);
    return false;
}

bool CPosition::CanCreateSubChart(bool quick)
{
    if (!position_ops::IsPlainView(*this) || !m_record ||
        ((m_flags & pfMultiRecord) && !IsMultiRecordLeader()))
        return false;
    CPosition *source = FindTwin(nullptr);
    if (m_kind == pkCoManaged) {
        CPosition *parent = ParentBox();
        source = parent ? parent->CoManagerBox() : nullptr;
    }
    if (!source || (source->m_flags & pfOwnSubChart))
        return false;
    if (quick)
        return true;
    if (source->m_children.empty() &&
        !((source->m_flags & pfMultiRecord) && position_ops_groups::membersHaveChildren(*source)))
        return false;
    // A branch that is the whole of its parent's tree gains nothing from a sub-chart of its
    // own.
    CPosition *parent = source->ParentBoxSkippingGroup();
    if (!parent)
        return false;
    int count = static_cast<int>(parent->m_children.size());
    if (CPosition *group = parent->AssistantGroup())
        count += static_cast<int>(group->m_children.size()) - 1;
    if (parent->m_kind == pkSubChartTop)
        --count;
    return count > 0;
}

bool CPosition::CreateSubChart(XPtr<XChSubChart> *out, bool quick)
{
    XPtr<XChSubChart> local;
    XPtr<XChSubChart> &made = out ? *out : local;
    made.Release();
    CDataFactory *factory = this->factory();
    if (!factory || !m_chart || !CanCreateSubChart(quick))
        return false;
    CPosition *source = FindTwin(nullptr);
    if (m_kind == pkCoManaged)
        source = ParentBox()->CoManagerBox();
    CDoingScope step(ProjectOf(this));
    XPtr<CDataUnknown> subChart;
    if (!CDataHolder::CreateByClass(m_chart, ciSubChart, source->GetId(), &subChart) ||
        !factory->InsertObject(subChart.Get()))
        return false;
    return QueryFrom(static_cast<XDataUnknown *>(subChart.Get()), &made);
}

// ---- Parts ---------------------------------------------------------------------------------

void CPosition::GetConnectors(XPtr<XIterator> *out)
{
    GetChildren(position_ops_groups::ciConnector, out);
}

bool CPosition::FindConnector(int id, XPtr<XObj> *out)
{
    return FindChild(position_ops_groups::ciConnector, id, out);
}

CDataUnknown *CPosition::ConnectorPart(int id)
{
    // What FindChild answers for a connector, as a raw pointer.
    if (CDataUnknown *found = m_parts.Find(position_ops_groups::ciConnector, id))
        return found;
    return CPositionConnectors::Materialise(*this, id);
}

void CPosition::GetFields(XPtr<XIterator> *out)
{
    GetChildren(position_ops_groups::ciFieldFormat, out);
}

bool CPosition::FindField(int fieldDefId, XPtr<XObj> *out)
{
    if (FindChild(position_ops_groups::ciFieldFormat, fieldDefId, out))
        return true;
    // A field that keeps its design's look holds no format: a stand-in answers that look.
    XPtr<CFieldFmt> standIn = CFieldFmt::DesignLookOf(*this, fieldDefId);
    if (out)
        *out = XPtr<XObj>(standIn ? static_cast<XChField *>(standIn.Get()) : nullptr);
    return standIn.Get() != nullptr;
}

} // namespace kvx
