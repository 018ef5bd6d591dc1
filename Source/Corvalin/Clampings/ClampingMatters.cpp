#include "Corvalin/Clampings/ClampingMatters.h"

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldPropIds.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <algorithm>

namespace kvx {

namespace clamping_matters {

constexpr int pictureType = 5;
constexpr int textType = 257;
/// The field type a profile's first rules read as text.
constexpr int nameTextType = 3077;
constexpr int conditionalBit = 0x40000;

CDataFactory *factoryOf(CDataUnknown *object)
{
    return object ? object->GetDataFactory() : nullptr;
}

CDataUnknown *projectOf(CDataUnknown *object)
{
    CDataHolder *holder = object ? object->GetFactory() : nullptr;
    return holder ? holder->GetRoot() : nullptr;
}

CDataUnknown *aboveOfClass(CDataUnknown *object, int classId)
{
    for (CDataUnknown *up = object ? object->GetHolder() : nullptr; up; up = up->GetHolder()) {
        if (up->GetClassId() == classId)
            return up;
    }
    return nullptr;
}

XChFieldDef *fieldDefOf(CDataUnknown *anywhere, int id)
{
    CDataUnknown *project = projectOf(anywhere);
    XPtr<XObj> found;
    if (!project || !project->FindChild(ciFieldDef, id, &found) || !found)
        return nullptr;
    return found->AsFieldDef();
}

/// The type word of field definition `id`; `fallback` when the project has no such field.
int fieldTypeOf(CDataUnknown *anywhere, int id, int fallback)
{
    XChFieldDef *def = fieldDefOf(anywhere, id);
    return def ? def->TypeWord() : fallback;
}

std::vector<int> fieldPropIds(int type)
{
    const int *ids = nullptr;
    const int count = XGetFieldPropIds(&ids, type & 0xff);
    return ids ? std::vector<int>(ids, ids + count) : std::vector<int>{};
}

CDesignList *listOf(CDataUnknown *design, int key)
{
    CBoxDesign *map = design ? design->AsBoxDesign() : nullptr;
    XPtr<CDesignList> list;
    if (!map || !map->CDesignMap::FindList(key, &list))
        return nullptr;
    return list.Get();
}

/// Makes sure `list` holds an entry for each of `ids` (with presence mask `mask`); an id the
/// list already holds is left as it is.
void ensureEntries(CDesignList *list, const std::vector<int> &ids, std::int32_t mask = 0)
{
    CDataFactory *factory = factoryOf(list);
    if (!list || !factory || list->IsDeleted())
        return;
    for (int id : ids) {
        if (list->FindItem(id, nullptr))
            continue;
        XPtr<CDataUnknown> made;
        if (!CDataHolder::CreateByClass(list, list->ItemClass(), id, &made) || !made ||
            !factory->InsertObject(made.Get()))
            continue;
        const std::int32_t kind = id;
        made->SetFieldValue(CDesignItem::kindTag, &kind, 0);
        if (mask)
            made->SetFieldValue(CDesignItem::membersTag, &mask, 0);
    }
}

/// Makes the item's look of class `classId` (held by the item, with `id`); null when refused.
CDataUnknown *makeDesign(CClampingItem &item, int classId, int id)
{
    CDataFactory *factory = factoryOf(&item);
    XPtr<CDataUnknown> made;
    if (!factory || !CDataHolder::CreateByClass(&item, classId, id, &made) || !made ||
        !factory->InsertObject(made.Get()))
        return nullptr;
    return item.Design() == made.Get() ? made.Get() : nullptr;
}

class BaseItemMatter : public IItemMatter
{
public:
    explicit BaseItemMatter(CClampingItem &item)
        : m_item(item)
    {}
    void OnObjectAdded(XObj *) override {}
    void OnFieldTypeChanged(XObj *) override {}

protected:
    /// Ensures the ids the matter gives for the list keyed `key` in that list.
    void ensureKey(int key) { ensureEntries(listOf(m_item.Design(), key), GetPropIds(key)); }

    CClampingItem &m_item;
};

class ItemChartRules final : public BaseItemMatter
{
public:
    using BaseItemMatter::BaseItemMatter;
    std::vector<int> GetPropIds(int) override { return {25, 17}; }
    bool Init() override
    {
        // Design lists have no class creator: the rule makes its list itself.
        CDataFactory *factory = factoryOf(&m_item);
        XPtr<CDesignList> list(new CDesignList(&m_item, CDesignList::defaultListId));
        if (!factory || !factory->InsertObject(list.Get()) || m_item.Design() != list.Get())
            return false;
        ensureEntries(list.Get(), {25}, 7);
        return true;
    }
};

class ItemBoxDesign final : public BaseItemMatter
{
public:
    using BaseItemMatter::BaseItemMatter;
    std::vector<int> GetPropIds(int key) override
    {
        if (key < 0)
            return {16, 17, 2, 3, 18, 51, 0, 1, 60};
        return fieldPropIds(fieldTypeOf(&m_item, key, textType));
    }
    bool Init() override
    {
        CDataUnknown *design = makeDesign(m_item, ciBoxDesign, m_item.GetId());
        if (!design)
            return false;
        ensureEntries(listOf(design, -1), {0, 1, 2, 51, 18});
        CDataUnknown *project = projectOf(&m_item);
        XPtr<XIterator> fields;
        if (project)
            project->GetChildren(ciFieldDef, &fields);
        if (fields) {
            fields->xiRestart();
            for (XPtr<XObj> field; fields->Next(field);) {
                if (XChFieldDef *def = field->AsFieldDef())
                    ensureKey(static_cast<int>(def->GetId()));
            }
        }
        return true;
    }
    void OnObjectAdded(XObj *object) override { OnFieldTypeChanged(object); }
    void OnFieldTypeChanged(XObj *object) override
    {
        if (XChFieldDef *def = object ? object->AsFieldDef() : nullptr)
            ensureKey(static_cast<int>(def->GetId()));
    }
};

class ItemProfile final : public BaseItemMatter
{
public:
    ItemProfile(CClampingItem &item, CDataUnknown *profile)
        : BaseItemMatter(item)
        , m_profile(profile)
    {}
    std::vector<int> GetPropIds(int key) override
    {
        if (key < 0)
            return {30, 0, 4, 1};
        int type = fieldTypeOf(&m_item, key, textType);
        CDataUnknown *clamping = m_item.Clamping();
        if (type == nameTextType && ((clamping && clamping->GetId() == 0) || m_item.GetId() == -1))
            type = textType;
        if ((type & 0xff) == pictureType)
            return {29, 28, 6, 55};
        return {29, 28, 4, 5};
    }
    bool Init() override
    {
        if (!m_profile)
            return false;
        CDataUnknown *design = makeDesign(m_item, ciBoxDesign, m_item.GetId());
        if (!design)
            return false;
        ensureEntries(listOf(design, -1), {0, 1, 30});
        XPtr<XIterator> items;
        m_profile->GetChildren(ciProfileItem, &items);
        if (items) {
            items->xiRestart();
            for (XPtr<XObj> entry; items->Next(entry);) {
                if (CDataUnknown *profileItem = entry->AsDataUnknown())
                    ensureKey(profileItem->GetId());
            }
        }
        return true;
    }
    void OnObjectAdded(XObj *object) override
    {
        CDataUnknown *added = object ? object->AsDataUnknown() : nullptr;
        if (added && added->GetClassId() == ciProfileItem)
            ensureKey(added->GetId());
    }
    void OnFieldTypeChanged(XObj *object) override
    {
        if (XChFieldDef *def = object ? object->AsFieldDef() : nullptr)
            ensureKey(static_cast<int>(def->GetId()));
    }

private:
    CDataUnknown *m_profile;
};

class ItemFieldDef final : public BaseItemMatter
{
public:
    ItemFieldDef(CClampingItem &item, bool enabled)
        : BaseItemMatter(item)
        , m_enabled(enabled)
    {}
    std::vector<int> GetPropIds(int key) override
    {
        if (!m_enabled)
            return {};
        if (key == -1)
            return {5, 4, 0, 14, 50};
        if (key == -2)
            return {6, 55};
        if (key >= 1 && key <= 4)
            return {0};
        return {};
    }
    bool Init() override
    {
        if (!makeDesign(m_item, ciBoxDesign, m_item.GetId()))
            return false;
        for (int key : {-1, -2, 1, 2, 3, 4})
            ensureKey(key);
        return true;
    }

private:
    bool m_enabled;
};

} // namespace clamping_matters

std::unique_ptr<IItemMatter> ChooseItemMatter(CClampingItem &item)
{
    namespace cm = clamping_matters;
    CDataUnknown *profile = cm::aboveOfClass(&item, ciProfile);
    CDataUnknown *chart = cm::aboveOfClass(&item, ciChart);
    CDataUnknown *holder = item.GetHolder();
    CDataUnknown *rules = cm::aboveOfClass(&item, ciClamping);
    CClamping *clamping = rules ? rules->AsClamping() : nullptr;
    const bool projectHeld = holder && holder->GetClassId() == ciProject;
    const bool global = projectHeld || (clamping && clamping->IsFieldDefClamping());
    if (!chart && !profile && !global)
        return std::make_unique<cm::ItemChartRules>(item);
    if (chart)
        return std::make_unique<cm::ItemBoxDesign>(item);
    if (profile)
        return std::make_unique<cm::ItemProfile>(item, profile);
    const int fieldId = clamping ? clamping->GetId() : -1;
    XChFieldDef *def = cm::fieldDefOf(&item, fieldId);
    const bool enabled =
        (def && (def->TypeWord() & cm::conditionalBit)) || (projectHeld && item.GetId() == -1);
    return std::make_unique<cm::ItemFieldDef>(item, enabled);
}

} // namespace kvx
