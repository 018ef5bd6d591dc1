// The profiles, directories and search definition of a template taken into the project a
// template is applied to. Each copy is one undoable step of the project; every field a row or
// a column shows is the chart's field the template's was paired with, and a row or column
// whose field found no partner is left out.

#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <vector>

namespace kvx {

namespace {

/// The name a user sees of a profile, directory or report.
QString applyListName(XObj *object)
{
    auto *named = dynamic_cast<XObject *>(object);
    XVariant name;
    if (named)
        named->GetDisplayName(name);
    return name.GetText();
}

/// The elements of `list`, in order, as `T`.
template <class T> std::vector<XPtr<T>> applyListOf(XIterator *list)
{
    std::vector<XPtr<T>> out;
    XPtr<XObj> each;
    while (list && list->Next(each)) {
        if (auto *typed = dynamic_cast<T *>(each.Get()))
            out.emplace_back(typed);
    }
    return out;
}

/// The first of `targets` named `name` (case-sensitive); null for none.
template <class T> T *applyListNamed(const std::vector<XPtr<T>> &targets, const QString &name)
{
    for (const XPtr<T> &target : targets) {
        if (applyListName(static_cast<XObj *>(target.Get())) == name)
            return target.Get();
    }
    return nullptr;
}

/// Deletes every element of `items` in one command of `project`.
void applyListClear(XProject *project, XIterator *items)
{
    if (project && items)
        project->ExecuteCommand(XCommand(static_cast<XObj *>(items)));
}

} // namespace

long CApplyTemplateFile::TargetFieldOf(long templateField) const
{
    XChFieldDef *found = nullptr;
    if (!m_template || !m_template->GetFieldDef(templateField, &found) || !found)
        return kNoTemplateField;
    found->Release();
    // Without pairs no field of the template is known to the chart.
    const long target = m_assigner ? m_assigner->GetAssoc(templateField) : -1;
    XChFieldDef *there = nullptr;
    if (target < 0 || !m_project || !m_project->GetFieldDef(target, &there) || !there)
        return -1;
    there->Release();
    return target;
}

bool CApplyTemplateFile::CopyProfiles()
{
    m_copiedProfiles = 0;
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    auto *source = dynamic_cast<XChProject *>(m_template.Get());
    if (!target || !source)
        return false;
    XPtr<XIterator> list;
    source->GetProfiles(&list);
    const std::vector<XPtr<XChProfile>> from = applyListOf<XChProfile>(list.Get());
    list.Release();
    target->GetProfiles(&list);
    const std::vector<XPtr<XChProfile>> present = applyListOf<XChProfile>(list.Get());
    CDoingScope step(target);
    // The profiles a composite names are there before the composite is copied.
    for (const bool composites : {false, true}) {
        for (const XPtr<XChProfile> &profile : from) {
            if ((profile->GetProfileKind() == 3) != composites)
                continue;
            XChProfile *into = applyListNamed(present, applyListName(profile.Get()));
            XPtr<XChProfile> made;
            if (into && !m_overwrite)
                continue;
            if (!into) {
                if (target->NewProfile(&made) < 0 || !made)
                    continue;
                into = made.Get();
            }
            copyProfile(profile.Get(), into);
            ++m_copiedProfiles;
        }
    }
    return true;
}

void CApplyTemplateFile::copyProfile(XChProfile *from, XChProfile *into)
{
    XProject *target = m_project.Get();
    XObj *intoObject = static_cast<XObj *>(into);
    // An overwritten profile loses its rows and its members first.
    XPtr<XIterator> items;
    into->GetItems(&items);
    applyListClear(target, items.Get());
    for (const bool second : {false, true}) {
        XPtr<XIterator> members;
        into->GetCompositeProfiles(second, &members, nullptr);
        for (const XPtr<XChProfile> &member : applyListOf<XChProfile>(members.Get()))
            target->ExecuteCommand(
                XCommand(ckAddLinkOther, static_cast<XObj *>(member.Get()), intoObject));
    }
    CPropCopier().fullcpy(intoObject, static_cast<XObj *>(from));
    // The profile's own conditional formats (ApplyTemplateRules.cpp).
    copyProfileRules(from, into);
    const int kind = from->GetProfileKind();
    if (kind == 1)
        return;
    if (kind == 3) {
        // A composite's members are the chart's profiles of the same names; the last of a
        // name wins, an HTML or composite profile is never a member.
        XPtr<XIterator> list;
        static_cast<XChProject *>(target)->GetProfiles(&list);
        const std::vector<XPtr<XChProfile>> present = applyListOf<XChProfile>(list.Get());
        for (const bool second : {false, true}) {
            XPtr<XIterator> members;
            from->GetCompositeProfiles(second, &members, nullptr);
            for (const XPtr<XChProfile> &member : applyListOf<XChProfile>(members.Get())) {
                const QString name = applyListName(member.Get());
                XChProfile *match = nullptr;
                for (const XPtr<XChProfile> &each : present) {
                    const int eachKind = each->GetProfileKind();
                    if (eachKind != 1 && eachKind != 3 && applyListName(each.Get()) == name)
                        match = each.Get();
                }
                if (match)
                    into->AddCompositeProfile(second, static_cast<XObj *>(match));
            }
        }
        return;
    }
    XPtr<XIterator> rows;
    from->GetItems(&rows);
    for (const XPtr<XChProfileItem> &row : applyListOf<XChProfileItem>(rows.Get())) {
        long field = TargetFieldOf(row->GetId());
        if (field == -1)
            continue;
        if (field == kNoTemplateField)
            field = -1; // a row that shows no field stays one
        XPtr<XChProfileItem> made;
        if (into->AddItem(&made, int(field), nullptr) && made)
            CPropCopier().fullcpy(static_cast<XObj *>(made.Get()), static_cast<XObj *>(row.Get()));
    }
}

bool CApplyTemplateFile::CopyIndexes()
{
    m_copiedIndexes = 0;
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    auto *source = dynamic_cast<XChProject *>(m_template.Get());
    if (!target || !source)
        return false;
    XPtr<XIterator> list;
    source->GetIndexes(&list);
    const std::vector<XPtr<XChIndex>> from = applyListOf<XChIndex>(list.Get());
    list.Release();
    target->GetIndexes(&list);
    const std::vector<XPtr<XChIndex>> present = applyListOf<XChIndex>(list.Get());
    CDoingScope step(target);
    for (const XPtr<XChIndex> &index : from) {
        XChIndex *into = applyListNamed(present, applyListName(index.Get()));
        if (into && !m_overwrite)
            continue;
        XPtr<XChIndex> made;
        if (!into) {
            if (target->NewIndex(&made) < 0 || !made)
                continue;
            into = made.Get();
        }
        copyIndex(index.Get(), into);
        ++m_copiedIndexes;
    }
    return true;
}

void CApplyTemplateFile::copyIndex(XChIndex *from, XChIndex *into)
{
    XPtr<XIterator> columns;
    into->GetItems(&columns);
    applyListClear(m_project.Get(), columns.Get());
    CPropCopier().fullcpy(static_cast<XObj *>(into), static_cast<XObj *>(from));
    columns.Release();
    from->GetItems(&columns);
    for (const XPtr<XChIndexItem> &column : applyListOf<XChIndexItem>(columns.Get())) {
        // A directory shows fields only: a column without a partner is left out.
        const long field = TargetFieldOf(column->GetId());
        XPtr<XChIndexItem> made;
        if (field >= 0 && into->AddField(&made, int(field), nullptr) && made)
            CPropCopier().fullcpy(static_cast<XObj *>(made.Get()),
                                  static_cast<XObj *>(column.Get()));
    }
}

bool CApplyTemplateFile::CopySearch()
{
    m_copiedSearch = false;
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    auto *source = dynamic_cast<XChProject *>(m_template.Get());
    if (!target || !source)
        return false;
    XPtr<XChIndex> from;
    XPtr<XChIndex> into;
    if (!source->GetIndex(CIndex::searchIndexId, &from) || !from || from->GetItemCount() == 0 ||
        !target->GetIndex(CIndex::searchIndexId, &into) || !into)
        return true;
    // A search the chart defines is kept unless duplicates are overwritten.
    if (into->GetItemCount() > 0 && !m_overwrite)
        return true;
    CDoingScope step(target);
    copyIndex(from.Get(), into.Get());
    m_copiedSearch = true;
    return true;
}

} // namespace kvx
