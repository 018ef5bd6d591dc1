// What an earlier template left in the project, removed before another template is applied:
// the report definitions (the predefined ones stay), the constants (the built-in "TODAY"
// stays), the profiles, the user's directories, the stored search's columns and every
// criteria but the built-in "All Boxes". Smart fields keep working: before the criteria go,
// each active rule of a smart field gets a fresh copy of its criteria, with the rule's name,
// state and look, and those copies stay. Every deletion is a delete command of the project,
// all of it in the step the caller has open (one step of its own otherwise).

#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace kvx {

namespace {

/// The elements `list` gives, held, that `keep` lets through.
std::vector<XPtr<XObj>> clearListOf(XIterator *list, const std::function<bool(XObj *)> &keep)
{
    std::vector<XPtr<XObj>> out;
    XPtr<XObj> each;
    while (list && list->Next(each)) {
        if (each && keep(each.Get()))
            out.push_back(each);
    }
    return out;
}

/// Deletes each of `objects` by a delete command of `project`, one by one in order; one an
/// earlier deletion took with it is passed over.
void clearDelete(XProject *project, const std::vector<XPtr<XObj>> &objects)
{
    for (const XPtr<XObj> &object : objects) {
        CDataUnknown *data = object->AsDataUnknown();
        if (data && data->IsDeleted())
            continue;
        project->ExecuteCommand(XCommand(ckDelete, nullptr, object.Get()));
    }
}

/// The box design's design lists.
std::vector<CDesignList *> clearListsOf(CBoxDesign *design)
{
    std::vector<CDesignList *> out;
    if (!design)
        return out;
    for (const XPtr<CDataUnknown> &list : ChildObjectsOf(design, ciDesignList)) {
        if (CDesignList *typed = list ? list->AsDesignList() : nullptr)
            out.push_back(typed);
    }
    return out;
}

/// `from`'s look copied onto `into`'s, list by list: each design list of `from` onto `into`'s
/// list of the same id, each look of it onto that list's look of the same kind.
void clearCopyLook(CClampingItem *from, CClampingItem *into)
{
    XPtr<XChBoxDesign> fromMade;
    XPtr<XChBoxDesign> intoMade;
    auto *fromDesign =
        from->GetBoxDesign(&fromMade) ? dynamic_cast<CBoxDesign *>(fromMade.Get()) : nullptr;
    auto *intoDesign =
        into->GetBoxDesign(&intoMade) ? dynamic_cast<CBoxDesign *>(intoMade.Get()) : nullptr;
    if (!fromDesign || !intoDesign)
        return;
    for (CDesignList *list : clearListsOf(fromDesign)) {
        // The new rule's design holds a list for every key its set's field shows; one it
        // lacks is made, so that no part of the look is lost with the old criteria.
        XPtr<CDesignList> target = intoDesign->EnsureList(list->GetId());
        if (!target)
            continue;
        for (const int kind : list->AllowedKinds()) {
            XPtr<CDesignItem> item;
            XPtr<XProperty> look;
            if (!list->FindItem(kind, &item) || !item ||
                !XCreateProp(&look, static_cast<EXProperty>(kind)) || !look)
                continue;
            look->SetMembers(0);
            if (!item->GetProp(look.Get(), false) || look->GetMembers() == 0)
                continue;
            XPtr<CDesignItem> made;
            if (!target->SetItem(&made, static_cast<EXProperty>(kind), look->GetMembers()) ||
                !made)
                continue;
            made->SetProp(look.Get());
        }
    }
}

} // namespace

void CApplyTemplateFile::ClearPreviousTemplate()
{
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    if (!target)
        return;
    CDoingScope step(target);
    XPtr<XIterator> list;
    target->GetReports(&list);
    clearDelete(target, clearListOf(list.Get(), [](XObj *object) {
                    auto *report = dynamic_cast<CReport *>(object);
                    return report && !report->IsPredefined();
                }));
    list.Release();
    target->GetConstants(&list);
    clearDelete(target, clearListOf(list.Get(), [](XObj *object) {
                    CDataUnknown *data = object->AsDataUnknown();
                    // "TODAY" every project has of its own.
                    return data && data->GetId() != CConstant::todayId;
                }));
    list.Release();
    target->GetProfiles(&list);
    clearDelete(target, clearListOf(list.Get(), [](XObj *) { return true; }));
    list.Release();
    // The user's directories; the built-in ones are not listed.
    target->GetIndexes(&list);
    clearDelete(target, clearListOf(list.Get(), [](XObj *) { return true; }));
    list.Release();
    // The stored search is the columns of the search directory; without any nothing changes.
    XPtr<XChIndex> search;
    if (target->GetIndex(CIndex::searchIndexId, &search) && search && search->GetItemCount() > 0) {
        search->GetItems(&list);
        clearDelete(target, clearListOf(list.Get(), [](XObj *) { return true; }));
        list.Release();
    }
    std::vector<int> kept;
    RecreateSmartCriterias(kept);
    target->GetCriterias(&list);
    clearDelete(target, clearListOf(list.Get(), [&kept](XObj *object) {
                    CDataUnknown *data = object->AsDataUnknown();
                    const int id = data ? data->GetId() : CRefGroup::allBoxesId;
                    return id != CRefGroup::allBoxesId &&
                           std::find(kept.begin(), kept.end(), id) == kept.end();
                }));
}

void CApplyTemplateFile::RecreateSmartCriterias(std::vector<int> &created)
{
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    if (!target)
        return;
    // The active rules of every smart field, set by set, collected before anything is made:
    // each new criteria gives every set a rule more.
    std::vector<std::pair<CClamping *, std::vector<XPtr<CClampingItem>>>> sets;
    std::vector<XPtr<XChClamping>> held;
    XPtr<XIterator> fields;
    target->GetFieldDefs(&fields);
    XPtr<XObj> each;
    while (fields && fields->Next(each)) {
        auto *field = dynamic_cast<CFieldDef *>(each.Get());
        XPtr<XChClamping> rules;
        if (!field || !(field->TypeWord() & CFieldDef::smartSchemaBit) || !field->GetSmartRule(&rules))
            continue;
        CClamping *set = rules ? CClamping::Of(static_cast<XObj *>(rules.Get())) : nullptr;
        if (!set)
            continue;
        held.push_back(rules);
        std::vector<XPtr<CClampingItem>> active;
        for (const XPtr<CClampingItem> &item : set->Items()) {
            if (item && item->IsOn())
                active.push_back(item);
        }
        sets.emplace_back(set, std::move(active));
    }
    std::map<int, int> copies;
    for (auto &[set, active] : sets) {
        for (const XPtr<CClampingItem> &item : active) {
            CRefGroup *group = item->ExpGroup();
            XPtr<XChCriteria> criteria;
            // A rule whose criteria cannot be reached is passed over.
            if (!group || !target->GetCriteria(group->GetId(), &criteria) || !criteria)
                continue;
            const int oldId = group->GetId();
            auto copy = copies.find(oldId);
            if (copy == copies.end()) {
                XPtr<XChCriteria> made;
                const int madeId = target->NewCriteria(&made, -1);
                if (madeId < 0 || !made)
                    continue;
                CPropCopier().fullcpy(static_cast<XObj *>(made.Get()),
                                      static_cast<XObj *>(criteria.Get()));
                copy = copies.emplace(oldId, madeId).first;
                created.push_back(madeId);
            }
            XPtr<CClampingItem> twin;
            if (!set->GetItem(copy->second, &twin) || !twin)
                continue;
            XObj *twinObject = static_cast<XObject *>(twin.Get());
            XVariant name;
            static_cast<XObject *>(item.Get())->GetDisplayName(name);
            target->ExecuteCommand(XCommand::ForText(twinObject, name.GetText()));
            XVariant flags;
            flags.SetInt(item->Flags());
            target->ExecuteCommand(XCommand::ForVariant(twinObject, flags));
            clearCopyLook(item.Get(), twin.Get());
        }
    }
}

} // namespace kvx
