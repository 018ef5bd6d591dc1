#include "Corvalin/Clampings/ClampingWalk.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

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
        auto *clamping = kvx::ExactCast<kvx::CClamping>(entry.second.Get());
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

} // namespace kvxUtils::Clamp
