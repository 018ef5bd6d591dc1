#include "Corvalin/HierarchyEdits/CoActionStd.h"

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx {

CoActionStd::CoActionStd(CPosition *box)
    : m_box(box)
{}

CoActionStd::~CoActionStd() = default;

CPosition *CoActionStd::GetManager()
{
    return CHierarchyEdit::SharedOwnerOf(m_box.Get());
}

bool CoActionStd::CanRun()
{
    return GetManager() != nullptr;
}

CPosition *CoActionStd::GetPartner()
{
    return GetManager();
}

void CoActionStd::Apply(CPosition *partner)
{
    CHierarchy *hierarchy = partner ? partner->OwnHierarchy() : nullptr;
    if (hierarchy && CHierarchyEdit::SharedGroupOwnerOf(m_box.Get()) == partner)
        CHierarchyEdit(*hierarchy).TakeOutOfGroup(m_box.Get(), partner);
}

bool CoActionStd::leftEverywhere(CPosition *partner) const
{
    CHierarchy *hierarchy = partner->OwnHierarchy();
    XPtr<XIterator> charts;
    if (hierarchy)
        hierarchy->GetCharts(&charts);
    if (!charts || !charts->xiRestart())
        return true;
    for (XPtr<XObj> chart; charts->Next(chart);) {
        CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
        CPosition *twin = data ? m_box->FindTwin(data) : nullptr;
        CPosition *partnerTwin = data ? partner->FindTwin(data) : nullptr;
        if (twin && !twin->IsDeleted() && partnerTwin && CHierarchyEdit::OwnerOf(twin) == partnerTwin)
            return false;
    }
    return true;
}

void CoActionStd::Settle(CPosition *partner)
{
    // A replay takes the box away chart by chart (one doing each): the groups go once it has
    // left in every chart, so that no chart's boxes move before their own records play.
    CHierarchy *hierarchy = partner ? partner->OwnHierarchy() : nullptr;
    if (hierarchy && leftEverywhere(partner))
        CHierarchyEdit(*hierarchy).CollapseGroupOf(CChartTree::PrimaryOf(partner));
}

} // namespace kvx
