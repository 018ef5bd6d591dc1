#include "Corvalin/BoxLayouts/BoxLayoutVersions.h"

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChLayoutRoot.h"
#include "Smorvale/Model/XIFHolder.h"

#include <vector>

namespace kvx::box_layout_versions {

namespace {

XBacking *backingOfLayoutProject(CDataHolder &project)
{
    CProjectServices *own = project.ProjectServices();
    return own ? own->Document().Backing() : nullptr;
}

/// A new, empty layout of `classId` for the project's cache, not attached yet, so that the
/// host's conversion can fill it (a layout the project holds takes no changes); null when none
/// can be made. A class this program cannot make is no failure of the running step.
XPtr<CDataUnknown> newLayoutOfClass(CDataHolder &project, int classId)
{
    CDataCacher *cache = project.GetCache();
    XPtr<CDataUnknown> made;
    if (!CDataHolder::FindCreator(classId) || !cache ||
        !cache->CreateCachedById(classId, -1, &made))
        return {};
    return made;
}

/// Enters a layout the host filled in the project; false, and the layout gone, when the project
/// does not take it.
bool attachFilled(CDataHolder &project, CDataUnknown &layout)
{
    XPtr<CDataUnknown> held(&layout);
    if (project.CreateObject(&project, layout.GetClassId(), layout.GetId(), &layout))
        return true;
    CDataUnknown::Delete(&layout);
    return false;
}

} // namespace

bool WritesVersion5Layouts(XAction &writer)
{
    const int *version = writer.GetVersion();
    return version && *version < firstVersion6Layouts;
}

XPtr<CDataUnknown> Version5LayoutFor(CDataHolder &project, XAction &writer,
                                     kvxl6::ILSBoxLayout *layout)
{
    XConvertedLayouts *converted = writer.GetConvertedLayouts();
    CDataUnknown *root = layout ? layout->AsDataUnknown() : nullptr;
    if (!converted || !root)
        return {};
    XPtr<XObj> found;
    if (auto known = converted->find(root->GetId()); known != converted->end()) {
        if (project.FindChild(ciBoxLayout5, known->second, &found) && found)
            return XPtr<CDataUnknown>(found->AsDataUnknown());
        converted->erase(known); // gone since: convert it again
    }
    XBacking *backing = backingOfLayoutProject(project);
    if (!backing)
        return {};
    XPtr<CDataUnknown> made = newLayoutOfClass(project, ciBoxLayout5);
    auto *layout5 = made ? dynamic_cast<kvxls::ILSBoxLayout *>(
                               static_cast<XObj *>(static_cast<XObject *>(made.Get())))
                         : nullptr;
    if (!layout5) {
        if (made)
            CDataUnknown::Delete(made.Get());
        return {};
    }
    backing->ConvertBoxLayout(layout5, layout, false);
    if (!attachFilled(project, *made))
        return {};
    (*converted)[root->GetId()] = made->GetId();
    return made;
}

std::int32_t Version5IdOf(XAction &writer, kvxl6::ILSBoxLayout *layout, std::int32_t missing)
{
    XConvertedLayouts *converted = writer.GetConvertedLayouts();
    CDataUnknown *root = layout ? layout->AsDataUnknown() : nullptr;
    if (!converted || !root)
        return missing;
    auto known = converted->find(root->GetId());
    return known == converted->end() ? missing : known->second;
}

XPtr<kvxl6::ILSBoxLayout> Version6LayoutFrom(CDataHolder &project, std::int32_t id)
{
    XPtr<XObj> found;
    auto *layout5 = project.FindChild(ciBoxLayout5, id, &found) && found
                        ? dynamic_cast<kvxls::ILSBoxLayout *>(found.Get())
                        : nullptr;
    XBacking *backing = backingOfLayoutProject(project);
    if (!layout5 || !backing)
        return {};
    XPtr<CDataUnknown> made = newLayoutOfClass(project, ciBoxLayout6);
    XPtr<kvxl6::ILSBoxLayout> root(made ? static_cast<XObj *>(static_cast<XObject *>(made.Get()))
                                        : nullptr);
    if (!root) {
        if (made)
            CDataUnknown::Delete(made.Get());
        return {};
    }
    backing->ConvertBoxLayout(layout5, root.Get(), true);
    if (!attachFilled(project, *made))
        return {};
    return root;
}

void ConvertToVersion6(XBacking &backing, kvxls::ILSBoxLayout *layout5,
                       kvxl6::ILSBoxLayout *layout6)
{
    auto *root = layout6 ? dynamic_cast<XChLayoutRoot *>(static_cast<XObj *>(layout6)) : nullptr;
    if (root)
        root->PrepareForCopy(true);
    backing.ConvertBoxLayout(layout5, layout6, true);
    if (root)
        root->PrepareForCopy(false);
}

XPtr<kvxl6::ILSBoxLayout> DefaultVersion6Layout(CDataHolder &project)
{
    CDataCacher *cache = project.GetCache();
    CDataUnknown *defaultOld = cache ? cache->DefaultOf(ciBoxLayout5) : nullptr;
    if (!defaultOld)
        return {};
    XPtr<kvxl6::ILSBoxLayout> made = Version6LayoutFrom(project, defaultOld->GetId());
    if (!made)
        return {};
    // Kept by reference: deleting the new root below must not pull the list from under us.
    std::vector<XPtr<XObj>> held;
    for (CDataCached *root : cache->ObjectsOf(ciBoxLayout6))
        held.emplace_back(static_cast<XObj *>(static_cast<XObject *>(root)));
    for (const XPtr<XObj> &root : held) {
        XPtr<kvxl6::ILSBoxLayout> other(root.Get());
        if (other && other.Get() != made.Get() && other->IsEqual(made.Get())) {
            CDataUnknown::Delete(made->AsDataUnknown());
            return other;
        }
    }
    return made;
}

} // namespace kvx::box_layout_versions
