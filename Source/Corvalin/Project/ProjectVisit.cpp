// The project's visit: its header records (ProjectRecords.cpp), the end mark, then its children in the order of the
// records of a chart file, which depends on the file version the visitor writes.

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/FileVersion.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>

namespace kvx {

namespace {

// A version is the major version times 65536 plus the build number.
constexpr std::int32_t version(int major, int build)
{
    return major * 0x10000 + build;
}

// The cached-format classes in the order their objects are written.
constexpr int formatClassOrder[] = {-32, -31, -30, -29, -26, -25, -28,
                                    -27, -24, -23, -22, -20, -21};

// The profile kind that files before 7.242 cannot hold.
constexpr int profileKindNew = 3;

int profileKindOf(CDataUnknown *profile)
{
    auto *asProfile = dynamic_cast<XChProfile *>(profile);
    return asProfile ? asProfile->GetProfileKind() : 0;
}

// Whether an expression group's expression uses a formula field (kind 3).
bool groupUsesFormulaFields(const CTopLevelCollections &collections, CDataUnknown *group)
{
    auto *expGroup = dynamic_cast<XChExpGroup *>(group);
    if (!expGroup)
        return false;
    auto isFormula = [](XObj *object) {
        const XChFieldDef *fieldDef = object ? object->AsFieldDef() : nullptr;
        return fieldDef && fieldDef->GetKind() == 3;
    };
    XIterator *used = nullptr;
    const bool anyField = expGroup->GetFieldDefs(&used);
    XPtr<XIterator> usedHeld;
    usedHeld.Attach(used);
    if (anyField) {
        // An expression over any field uses every field definition of the project.
        return std::any_of(collections.FieldOrder().begin(), collections.FieldOrder().end(),
                           [&](const auto &entry) { return isFormula(entry.Get()); });
    }
    if (!usedHeld)
        return false;
    usedHeld->xiRestart();
    XPtr<XObj> element;
    while (usedHeld->Next(element)) {
        if (isFormula(element.Get()))
            return true;
    }
    return false;
}

} // namespace

void CProject::WriteFields(XAction &action)
{
    const std::int32_t *requested = action.GetVersion();
    const std::int32_t target = requested ? *requested : currentFileVersion;

    writeOwnRecords(action);
    action.OnField(endOfAttributesTag, nullptr, 0);

    // Collected first: a visitor may change the collections while it is handed the children.
    std::vector<XPtr<CDataUnknown>> children;
    auto add = [&children](const XPtr<CDataUnknown> &object) {
        if (object)
            children.push_back(object);
    };
    auto addList = [this, &add](int classId) {
        if (const auto *it = m_impl->collections.FindList(classId))
            std::for_each(it->begin(), it->end(), add);
    };
    auto addMap = [this, &add](int classId) {
        if (const auto *it = m_impl->collections.FindMap(classId)) {
            for (auto &entry : *it)
                add(entry.second);
        }
    };
    auto addCached = [this, &add, &addMap](int classId) {
        if (CDataCacher *cache = GetCache()) {
            for (CDataCached *object : cache->ObjectsOf(classId))
                add(XPtr<CDataUnknown>(static_cast<CDataUnknown *>(object)));
        }
        addMap(classId);
    };

    addList(ciAuthor);
    if (!m_impl->steps.IsMarkedCopyMode()) {
        for (int classId : formatClassOrder)
            addCached(classId);
    }
    if (target >= version(6, 242))
        addMap(ciConstant);
    std::for_each(m_impl->collections.FieldOrder().begin(), m_impl->collections.FieldOrder().end(),
                  add);
    if (target >= version(7, 242)) {
        addMap(ciCriteria);
        addList(ciRefGroup);
    } else if (const auto *groups = m_impl->collections.FindList(ciRefGroup)) {
        // Older files cannot hold groups built on formula fields.
        for (auto &group : *groups) {
            if (!groupUsesFormulaFields(m_impl->collections, group.Get()))
                add(group);
        }
    }
    if (const auto *profiles = m_impl->collections.FindList(ciProfile)) {
        for (auto &profile : *profiles) {
            if (profileKindOf(profile.Get()) != profileKindNew)
                add(profile);
        }
        if (target >= version(7, 242)) {
            for (auto &profile : *profiles) {
                if (profileKindOf(profile.Get()) == profileKindNew)
                    add(profile);
            }
        }
    }
    addList(ciReport);
    if (target >= version(7, 242))
        add(m_impl->collections.Slot(CTopLevelCollections::slotIndex2));
    if (target >= version(6, 242))
        add(m_impl->collections.Slot(CTopLevelCollections::slotIndex1));
    if (target >= version(8, 242))
        addList(ciSummary);
    if (target >= version(10, 242))
        add(m_impl->collections.Slot(CTopLevelCollections::slotIndex3));
    addList(ciIndex);
    if (!m_impl->steps.IsMarkedCopyMode()) {
        addCached(ciBoxLayout5);
        if (target >= version(6, 242))
            addCached(ciBoxLayout6);
    }
    add(m_impl->collections.Slot(CTopLevelCollections::slotFieldCtgDefaults));
    add(m_impl->collections.Slot(CTopLevelCollections::slotDrawingDefaults));
    addList(ciEasyDesign);
    addList(ciBoxDesign);
    addList(ciScenario);
    if (target >= version(8, 242))
        add(m_impl->collections.Slot(CTopLevelCollections::slotTracking));
    if (target >= version(9, 242))
        addMap(ciClamping);
    for (const XPtr<CDataUnknown> &parameter : m_impl->parameters.All())
        add(parameter);

    for (auto &child : children)
        action.OnChild(child.Get());
}

} // namespace kvx
