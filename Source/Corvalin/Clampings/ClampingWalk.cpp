#include "Corvalin/Clampings/ClampingWalk.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/BoxLayouts/LayoutItemWalker.h"
#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <vector>

namespace kvx::clamping_walk {

namespace {

std::vector<CDataUnknown *> childrenOfWalk(CDataUnknown *holder, int classId)
{
    std::vector<CDataUnknown *> found;
    XPtr<XIterator> children;
    if (holder)
        holder->GetChildren(classId, &children);
    if (!children)
        return found;
    children->xiRestart();
    for (XPtr<XObj> child; children->Next(child);) {
        if (CDataUnknown *data = child->AsDataUnknown(); data && data->GetClassId() == classId)
            found.push_back(data);
    }
    return found;
}

XPtr<XChClamping> clampingOfWalk(CDataUnknown *holder, int id)
{
    XPtr<XObj> found;
    if (!holder || !holder->FindChild(ciClamping, id, &found) || !found)
        return {};
    return XPtr<XChClamping>(dynamic_cast<XChClamping *>(found.Get()));
}

CDataUnknown *projectObjectOfWalk(XProject *project)
{
    return project ? project->AsDataUnknown() : nullptr;
}

} // namespace

void ForEachChart(CDataUnknown *project, const std::function<void(CDataUnknown *)> &visit)
{
    for (CDataUnknown *scenario : childrenOfWalk(project, ciScenario)) {
        for (CDataUnknown *hierarchy : childrenOfWalk(scenario, ciHierarchy)) {
            for (CDataUnknown *chart : childrenOfWalk(hierarchy, ciChart))
                visit(chart);
        }
    }
}

} // namespace kvx::clamping_walk

namespace kvxUtils::Clamp {

void GetAllPossibleClampings(kvx::XProject *project, ClampingList &out)
{
    using kvx::CDataUnknown;
    namespace walk = kvx::clamping_walk;
    CDataUnknown *root = walk::projectObjectOfWalk(project);
    if (!root)
        return;
    auto add = [&out](EClampingTarget target, kvx::XPtr<kvx::XChClamping> clamping) {
        if (clamping)
            out.emplace_back(target, std::move(clamping));
    };
    for (CDataUnknown *scenario : walk::childrenOfWalk(root, kvx::ciScenario)) {
        for (CDataUnknown *hierarchy : walk::childrenOfWalk(scenario, kvx::ciHierarchy)) {
            add(ctHierarchy, walk::clampingOfWalk(hierarchy, hierarchy->GetId()));
            for (CDataUnknown *chart : walk::childrenOfWalk(hierarchy, kvx::ciChart))
                add(ctChart, walk::clampingOfWalk(chart, chart->GetId()));
        }
    }
    for (CDataUnknown *profile : walk::childrenOfWalk(root, kvx::ciProfile)) {
        add(ctProfileSecond, walk::clampingOfWalk(profile, 1));
        add(ctProfileFirst, walk::clampingOfWalk(profile, 0));
    }
    for (CDataUnknown *field : walk::childrenOfWalk(root, kvx::ciFieldDef)) {
        kvx::XChFieldDef *def =
            static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(field))->AsFieldDef();
        if (def && (def->TypeWord() & 0x40000))
            add(ctFieldDef, walk::clampingOfWalk(root, field->GetId()));
    }
}

bool GetAllActiveClampingItemsByCritera(kvx::XProject *project, kvx::XChCriteria *criteria,
                                        std::list<kvx::XChClampingItem *> &out)
{
    if (!project || !criteria)
        return false;
    ClampingList clampings;
    GetAllPossibleClampings(project, clampings);
    for (const auto &entry : clampings) {
        kvx::CClamping *clamping = kvx::CClamping::Of(entry.second.Get());
        if (!clamping)
            continue;
        for (const kvx::XPtr<kvx::CClampingItem> &item : clamping->Items()) {
            kvx::XPtr<kvx::XChCriteria> named;
            if (!item->ExpGroup() || !item->ExpGroup()->GetCriteria(&named) || !named)
                continue;
            if (item->IsOn() && named.Get() == criteria)
                out.push_back(item.Get());
        }
    }
    return !out.empty();
}

bool GetBoxLayoutCriterias(kvx::XProject *project, std::list<kvx::XChCriteria *> &out)
{
    const std::size_t before = out.size();
    auto *holder = dynamic_cast<kvx::CDataHolder *>(project ? project->AsDataUnknown() : nullptr);
    kvx::CDataCacher *cache = holder ? holder->GetCache() : nullptr;
    if (!cache)
        return false;
    // Held while walked: reading an item's style must not let a layout go.
    std::vector<kvx::XPtr<kvx::XObj>> layouts;
    for (kvx::CDataCached *root : cache->ObjectsOf(kvx::ciBoxLayout6))
        layouts.emplace_back(static_cast<kvx::XObj *>(static_cast<kvx::XObject *>(root)));
    for (const kvx::XPtr<kvx::XObj> &root : layouts) {
        auto *layout = dynamic_cast<kvxl6::ILSBoxLayout *>(root.Get());
        kvxutils::CLayoutItemWalker walker(layout);
        while (kvxl6::ILSItem *item = walker.Next()) {
            kvx::XPropAuto<kvx::CL6ItemStyleProp> style(kvx::CL6ItemStyle::mCriteria);
            if (!item->GetStyle(&style) || !(style.GetMembers() & kvx::CL6ItemStyle::mCriteria))
                continue;
            auto *criteria = dynamic_cast<kvx::XChCriteria *>(style.m_criteria.Get());
            if (criteria && std::find(out.begin(), out.end(), criteria) == out.end())
                out.push_back(criteria);
        }
    }
    return out.size() > before;
}

} // namespace kvxUtils::Clamp
