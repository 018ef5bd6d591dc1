// The box's answers to the position interfaces: its place in the tree, its neighbours, its
// record and its twins in other charts.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionTreeLinks.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>

namespace kvx {

namespace position_queries {
int handOut(CPosition *box, XPtr<XChPosition> *out)
{
    if (out)
        *out = XPtr<XChPosition>(box ? static_cast<XChPosition *>(box) : nullptr);
    return box ? box->GetKind() : -1;
}

// The box of `record` in `chart`; a box with one of `standInFlags` set answers its partner.
CPosition *recordBoxIn(CRecord *record, CDataUnknown *chart, std::uint32_t standInFlags)
{
    if (!record)
        return nullptr;
    for (const CRecord::ShownBox &shown : record->Positions()) {
        CPosition *box = shown.own;
        if (box && box->ChartObject() == chart)
            return (box->Flags() & standInFlags) && box->Partner() ? box->Partner() : box;
    }
    return nullptr;
}
} // namespace position_queries

long CPosition::GetID()
{
    return GetId();
}

int CPosition::GetKind()
{
    return m_kind;
}

int CPosition::GetLevel()
{
    int level = 0;
    for (CPosition *up = ParentBox(); up; up = up->ParentBox())
        ++level;
    return level;
}

bool CPosition::GetParent(XPtr<XChPosition> *out)
{
    return position_queries::handOut(ParentBox(), out) != -1;
}

bool CPosition::GetChildren(XPtr<XIterator> *out)
{
    GetChildren(ciPosition, out);
    return out && *out;
}

bool CPosition::GetAssistant(XPtr<XChPosition> *out)
{
    return position_queries::handOut(AssistantGroup(), out) != -1;
}

bool CPosition::GetSecondSpecial(XPtr<XChPosition> *out)
{
    return position_queries::handOut(CoManagerBox(), out) != -1;
}

void CPosition::PlaceBefore(XChPosition *child, XChPosition *before)
{
    CDataUnknown *pair[2] = {child ? child->AsDataUnknown() : nullptr,
                             before ? before->AsDataUnknown() : nullptr};
    if (pair[0])
        ExchAttr(-20, pair, ciPosition);
}

bool CPosition::IsRemovable()
{
    return IsValid() && m_kind != pkSubChartTop && !IsClone();
}

void CPosition::RemoveBranch()
{
    CDataFactory *own = factory();
    if (!own || !IsRemovable())
        return;
    // Every chart of the hierarchy draws the branch: the hierarchy removes it from each, so
    // that no record is left shown in one chart only.
    if (CHierarchy *hierarchy = OwnHierarchy()) {
        XPtr<CPosition> kept(this);
        hierarchy->DeleteBoxInCharts(this);
        return;
    }
    own->DeleteObject(this);
}

bool CPosition::IsAttachable()
{
    return IsValid() && IsRecordBox();
}

int CPosition::GetPositionState()
{
    return 0;
}

bool CPosition::GetReferenceFlag()
{
    return false;
}

CDataUnknown *CPosition::SubChartHolder()
{
    const std::uint32_t now = CPositionTreeLinks::TreeEpoch();
    if (m_subChartEpoch == now)
        return m_subChart;
    // Up to the first box that remembers its sub-chart under the count of now, or to the first
    // holder that is no box; then every box on the way remembers the answer.
    CDataUnknown *up = GetHolder();
    CDataUnknown *found = nullptr;
    for (;;) {
        auto *box = up && up->GetClassId() == ciPosition ? static_cast<CPosition *>(up) : nullptr;
        if (!box) {
            found = up;
            break;
        }
        if (box->m_subChartEpoch == now) {
            found = box->m_subChart;
            break;
        }
        up = box->GetHolder();
    }
    for (CDataUnknown *at = this; at != up;) {
        auto *box = static_cast<CPosition *>(at);
        box->m_subChart = found;
        box->m_subChartEpoch = now;
        at = box->GetHolder();
    }
    return found;
}

bool CPosition::GetSubChart(XPtr<XObj> *out)
{
    CDataUnknown *up = SubChartHolder();
    if (out)
        *out = XPtr<XObj>(up ? static_cast<XDataUnknown *>(up) : nullptr);
    return up != nullptr;
}

bool CPosition::GetHierarchy(XPtr<XObj> *out)
{
    CDataUnknown *hierarchy = HierarchyOf();
    if (out)
        *out = XPtr<XObj>(hierarchy ? static_cast<XDataUnknown *>(hierarchy) : nullptr);
    return hierarchy != nullptr;
}

bool CPosition::IsValid()
{
    return (GetState() & dsAttached) != 0 && (GetState() & dsDeleted) == 0;
}

std::int32_t CPosition::GetBranchStyle()
{
    return m_branchStyle;
}

bool CPosition::GetSideGroup(XPtr<XChPosition> *out)
{
    return position_queries::handOut(AssistantGroup(), out) != -1;
}

std::int32_t CPosition::GetPeerGroupValue()
{
    return m_mrbGroup;
}

void CPosition::SetPeerGroup(bool on, std::int32_t value)
{
    // Only the box's own switch and number: its subordinates stay where they are.
    const std::uint32_t flags = on ? (m_flags | pfMultiRecord) : (m_flags & ~pfMultiRecord);
    CPositionFields::WriteInt(*this, CPositionFields::tagFlags, static_cast<std::int32_t>(flags));
    CPositionFields::WriteInt(*this, CPositionFields::tagMultiRecordGroup, on ? value : -1);
}

int CPosition::GetLevelNumber()
{
    return GetMultiRecordGroup();
}

bool CPosition::GetLinkedSubChart(XPtr<XChSubChart> *out)
{
    XPtr<XChSubChart> found;
    if (!GetBranchSubChart(&found, nullptr) || !found)
        return false;
    if (out)
        *out = found;
    return true;
}

bool CPosition::MakeLinkedSubChart(XPtr<XChSubChart> *out)
{
    if (GetLinkedSubChart(out))
        return true;
    // The upkeep makes again a link the box had, whatever it shows now: the quick check.
    XPtr<XChSubChart> made;
    if (!CreateSubChart(&made, true) || !made)
        return false;
    if (out)
        *out = made;
    return true;
}

bool CPosition::GetLinkedPosition(XPtr<XChPosition> *out)
{
    if (!(m_flags & pfClone) || !Partner())
        return false;
    return position_queries::handOut(Partner(), out) != -1;
}

bool CPosition::GetRecord(XPtr<XChRecord> *out)
{
    if (out)
        *out = XPtr<XChRecord>(m_record ? static_cast<XChRecord *>(m_record.Get()) : nullptr);
    return m_record.Get() != nullptr;
}

bool CPosition::GetClonePartner(XPtr<XChPosition> *out)
{
    return position_queries::handOut(Partner(), out) != -1;
}

bool CPosition::GetTwin(XObj *chart, XPtr<XChPosition> *out)
{
    return position_queries::handOut(FindTwin(chart ? chart->AsDataUnknown() : nullptr), out) != -1;
}

bool CPosition::GetChart(XPtr<XChart> *out)
{
    // Asked on every field look: the engine's own chart is found without a run-time cast.
    XChart *chart = box_chart_view::ViewOf(m_chart);
    if (out)
        *out = XPtr<XChart>(chart);
    return chart != nullptr;
}

CPosition *CPosition::FindTwin(CDataUnknown *chart)
{
    if (!chart || chart == m_chart)
        return IsClone() ? Partner() : this;
    if (chart->GetHolder() != HierarchyOf())
        return nullptr; // a chart of another hierarchy draws other records
    if (m_kind == pkSubChartTop) {
        XPtr<XChart> typed;
        XPtr<XChSubChart> subChart;
        XPtr<XChPosition> top;
        if (QueryFrom(static_cast<XDataUnknown *>(chart), &typed) && typed &&
            typed->GetChartSubChart(&subChart) && subChart && subChart->GetTopPosition(&top))
            return Of(top.Get());
        return nullptr;
    }
    if (m_kind == pkGroupBox) {
        CPosition *parent = ParentBox();
        CPosition *parentTwin = parent ? parent->FindTwin(chart) : nullptr;
        if (!parentTwin)
            return nullptr;
        for (const XPtr<CPosition> &child : parentTwin->m_children) {
            if (child->GetId() == GetId())
                return child.Get();
        }
        return nullptr;
    }
    return position_queries::recordBoxIn(m_record.Get(), chart, pfClone);
}

CPosition *CPosition::FindTwinOrSubChartTop(CDataUnknown *chart)
{
    if (!chart || m_kind == pkSubChartTop || m_kind == pkGroupBox)
        return FindTwin(chart);
    if (chart->GetHolder() != HierarchyOf())
        return nullptr;
    return position_queries::recordBoxIn(m_record.Get(), chart, pfOwnSubChart);
}

bool CPosition::GetDottedTarget(XPtr<XChPosition> *target, XPtr<XChPosition> *targetPartner)
{
    XPtr<XChPosition> local;
    XPtr<XChPosition> &found = target ? *target : local;
    found.Release();
    if (targetPartner)
        targetPartner->Release();
    XChart *chart = (m_flags & pfDottedRing) ? ChartView() : nullptr;
    XChPosition *next = chart ? chart->NextInDottedRing(this) : nullptr;
    if (!next)
        return false;
    found = XPtr<XChPosition>(next);
    if (targetPartner) {
        CPosition *box = Of(next);
        *targetPartner = XPtr<XChPosition>(box ? box->Partner() : nullptr);
    }
    return true;
}

void ResetRuleCacheOf(XObj *box)
{
    if (CPosition *own = CPosition::Of(box))
        own->ResetRuleCache();
}

} // namespace kvx
