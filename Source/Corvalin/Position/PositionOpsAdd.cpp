// Adding boxes next to a box: co-workers, subordinates, assistants, managers and groups. The
// box checks what may be added and opens the undo step; the hierarchy adds the box in every
// chart and gives it its formats.

#include "Corvalin/Hierarchy/BranchStyleCollector.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionOpsSupport.h"
#include "Smorvale/Model/XChRecord.h"

namespace kvx {

namespace position_ops_add {

/// Whether `box` is the top box of its chart's main tree.
bool isMainRootBox(CPosition &box)
{
    XChart *chart = position_ops::ChartOf(box);
    XPtr<XChSubChart> main;
    XPtr<XChPosition> top;
    return chart && chart->GetChartSubChart(&main) && main && main->GetTopPosition(&top) &&
           top.Get() == static_cast<XChPosition *>(&box);
}

/// Whether the hierarchy of `box` holds a record with `id`.
bool hierarchyHasRecord(const CPosition &box, int id)
{
    CDataUnknown *holder = box.HierarchyOf();
    auto *hierarchy =
        holder ? dynamic_cast<XChHierarchy *>(static_cast<XDataUnknown *>(holder)) : nullptr;
    XPtr<XChRecord> record;
    return hierarchy && hierarchy->GetRecord(id, &record) && record;
}

/// The box that groups and subordinates of `box` hang under: the box itself or the clone's
/// partner, and for a co-managed box the shared co-manager box.
CPosition *groupOwnerOf(CPosition &box)
{
    CPosition *source = box.FindTwin(nullptr);
    if (box.GetKind() == CPosition::pkCoManaged) {
        CPosition *parent = box.ParentBox();
        return parent ? parent->CoManagerBox() : nullptr;
    }
    return source;
}

} // namespace position_ops_add

XPtr<XChTracking> position_ops::TrackingOf(CPosition &box)
{
    CProjectServices *project = ProjectOf(&box);
    XPtr<XChTracking> tracking;
    if (project)
        project->Steps().GetTracking(&tracking);
    return tracking;
}

bool CPosition::CanAddBox(int what)
{
    if (!position_ops::IsPlainView(*this) || what < awRightCoWorker || what > awManager)
        return false;
    if (m_kind == pkCoManager || m_kind == pkGroupBox || m_kind == pkNone)
        return false;
    if (m_kind == pkSubChartTop && !position_ops_add::isMainRootBox(*this))
        return false;
    if (what == awSubordinate || what == awAssistant)
        return (m_flags & pfOwnSubChart) == 0;
    return !IsClone();
}

bool CPosition::AddBox(int what, XPtr<XChPosition> *out)
{
    XPtr<XChPosition> local;
    XPtr<XChPosition> &made = out ? *out : local;
    made.Release();
    XChHierarchyEdit *hierarchy = position_ops::HierarchyEditOf(*this);
    if (CanAddBox(what)) {
        if (!hierarchy)
            return false;
        XPtr<CPosition> kept(this);
        CDoingScope step(ProjectOf(this));
        hierarchy->AddBoxInCharts(this, what, -1, &made);
        // The formats of the level follow the new box; a hierarchy that has none to give
        // leaves the box as made, and the box was still added.
        if (made)
            hierarchy->ApplyDefaultFormat(made.Get(), nullptr);
        return made.Get() != nullptr;
    }
    if (what == awSubordinate && (m_flags & pfOwnSubChart)) {
        // The branch continues on its own sub-chart: the subordinate joins it there.
        XPtr<XChPosition> top;
        CPosition *topBox = GetBranchSubChart2(nullptr, &top) ? Of(top.Get()) : nullptr;
        if (topBox && topBox != this)
            return topBox->AddBox(awSubordinate, out);
    }
    return false;
}

bool CPosition::AddGroup(XPtr<XChPosition> *out, bool assistants)
{
    XPtr<XChPosition> local;
    XPtr<XChPosition> &made = out ? *out : local;
    made.Release();
    const bool allowed =
        m_kind == pkCoManager ? position_ops::IsPlainView(*this) : CanAddBox(awSubordinate);
    XChHierarchyEdit *hierarchy = position_ops::HierarchyEditOf(*this);
    CPosition *owner = position_ops_add::groupOwnerOf(*this);
    if (!allowed || !hierarchy || !owner)
        return false;
    if (assistants && owner->AssistantGroup()) {
        made = XPtr<XChPosition>(static_cast<XChPosition *>(owner->AssistantGroup()));
        return true;
    }
    XPtr<CPosition> kept(this);
    // The tracking takes the group and the boxes gathered into it as one change.
    CTrackingNesting tracked(position_ops::TrackingOf(*this).Get());
    CDoingScope step(ProjectOf(this));
    if (assistants)
        hierarchy->CreateSideGroup(owner, &made);
    else
        hierarchy->CreateGroup(owner, &made);
    if (made)
        hierarchy->ApplyParentFormats(made.Get(), nullptr);
    return made.Get() != nullptr;
}

bool CPosition::AddSubordinateWithId(XPtr<XChPosition> *out, int id, bool applyDefaults)
{
    XPtr<XChPosition> local;
    XPtr<XChPosition> &made = out ? *out : local;
    made.Release();
    const bool allowed =
        m_kind == pkGroupBox ? position_ops::IsPlainView(*this) : CanAddBox(awSubordinate);
    XChHierarchyEdit *hierarchy = position_ops::HierarchyEditOf(*this);
    if (!allowed || !hierarchy || (id != -1 && position_ops_add::hierarchyHasRecord(*this, id)))
        return false;
    XPtr<CPosition> kept(this);
    CDoingScope step(ProjectOf(this));
    hierarchy->AddBoxInCharts(this, XChHierarchyEdit::abSubordinate, id, &made);
    if (made && applyDefaults)
        hierarchy->ApplyDefaultFormat(made.Get(), nullptr);
    return made.Get() != nullptr;
}

void CPosition::ApplyDefaultFormat(bool allCharts)
{
    XChHierarchyEdit *hierarchy = position_ops::HierarchyEditOf(*this);
    if (!hierarchy)
        return;
    XObj *chart = allCharts || !m_chart ? nullptr : static_cast<XDataUnknown *>(m_chart);
    if (m_kind == pkSubChartTop || m_kind == pkGroupBox)
        hierarchy->ApplyParentFormats(this, chart);
    else
        hierarchy->ApplyDefaultFormat(this, chart);
}

} // namespace kvx
