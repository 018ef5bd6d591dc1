#include "Widgora/FieldMapping/ElementFieldScan.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <functional>

namespace kvx {

namespace {

/// The last level a chart keeps a box design of.
constexpr int kLastLevel = 15;

/// The fields an iterator of field definitions hands out.
void eachField(XIterator *fields, const std::function<void(XChFieldDef *)> &take)
{
    XPtr<XObj> each;
    while (fields && fields->Next(each))
        if (XChFieldDef *field = each ? each->AsFieldDef() : nullptr)
            take(field);
}

} // namespace

CElementFieldScan::CElementFieldScan(XProject *src, XProject *dst, XChart *dstChart)
    : m_src(src)
    , m_dst(dst)
    , m_dstChart(dstChart)
{}

CElementFieldScan::~CElementFieldScan() = default;

CElementFieldScan::CElements CElementFieldScan::ElementsOf(XProject *project, int classId)
{
    CElements out;
    CDataUnknown *root = project ? project->AsDataUnknown() : nullptr;
    if (!root)
        return out;
    for (const XPtr<CDataUnknown> &child : ChildObjectsOf(root, classId)) {
        if (!child)
            continue;
        XVariant name;
        child->GetValue(name);
        out.push_back({child.Get(), child->GetId(), name.GetText()});
    }
    return out;
}

int CElementFieldScan::MatchByName(const CElements &src, const CElements &dst,
                                   std::map<CDataUnknown *, CDataUnknown *> &out,
                                   bool recordMatches, bool includeAll)
{
    std::map<QString, CDataUnknown *> names;
    QString excludedName;
    bool anyExcluded = false;
    for (const SElement &element : dst) {
        if (includeAll || element.id != 0) {
            names[element.name] = element.object;
        } else {
            excludedName = element.name;
            anyExcluded = true;
        }
    }
    int matched = 0;
    for (const SElement &element : src) {
        if (!includeAll && (element.id == 0 || (anyExcluded && element.name == excludedName)))
            continue;
        const auto found = names.find(element.name);
        if (found == names.end()) {
            out[element.object] = nullptr;
        } else if (recordMatches) {
            out[element.object] = found->second;
            ++matched;
        }
    }
    return matched;
}

void CElementFieldScan::addField(long id, std::vector<XChFieldDef *> &out,
                                 std::set<XChFieldDef *> &seen) const
{
    XChFieldDef *field = nullptr;
    if (!m_src || !m_src->GetFieldDef(id, &field) || !field)
        return;
    field->Release(); // the project keeps it
    if (seen.insert(field).second)
        out.push_back(field);
}

void CElementFieldScan::addItems(CDataUnknown *element, int itemClass,
                                 std::vector<XChFieldDef *> &out,
                                 std::set<XChFieldDef *> &seen) const
{
    for (const XPtr<CDataUnknown> &item : ChildObjectsOf(element, itemClass))
        if (item)
            addField(item->GetId(), out, seen);
}

void CElementFieldScan::addLayoutFields(CL6PosStyle &position, bool second,
                                        std::vector<XChFieldDef *> &out,
                                        std::set<XChFieldDef *> &seen) const
{
    kvxl6::ILSBoxLayout *layout =
        second ? position.m_secondBoxLayout.Get() : position.m_boxLayout.Get();
    // The fields placed in the layout's cells, by the field id each item shows.
    CL6Root *root = layout ? CL6Root::Of(layout) : nullptr;
    if (!root)
        return;
    for (const auto &[key, cell] : root->Cells()) {
        for (int at = 0; cell && at < cell->GetItemCount(); ++at) {
            XPtr<kvxl6::ILSItem> entry;
            if (cell->GetItem(at, &entry) && entry)
                addField(entry->GetFieldDef(nullptr), out, seen);
        }
    }
}

void CElementFieldScan::addRuleFields(bool chartRules, std::vector<XChFieldDef *> &out,
                                      std::set<XChFieldDef *> &seen) const
{
    const XPtr<XChart> chart = FirstChartOf(m_src.Get());
    CClamping *from = CApplyTemplateFile::RuleSetOf(chart.Get(), chartRules);
    CClamping *into = CApplyTemplateFile::RuleSetOf(m_dstChart.Get(), chartRules);
    if (!from || !into)
        return;
    const auto elements = [](CClamping *rules) {
        CElements list;
        for (const XPtr<CClampingItem> &item : rules->Items()) {
            XVariant name;
            static_cast<XObject *>(item.Get())->GetDisplayName(name);
            list.push_back({item.Get(), item->GetId(), name.GetText()});
        }
        return list;
    };
    std::map<CDataUnknown *, CDataUnknown *> entries;
    const CElements src = elements(from);
    MatchByName(src, elements(into), entries, true, true);
    CDataUnknown *root = m_src->AsDataUnknown();
    for (const SElement &element : src) {
        if (!entries.contains(element.object))
            continue;
        // The condition: the fields of its criteria's expression.
        auto *rule = static_cast<CClampingItem *>(element.object);
        XPtr<XObj> group;
        CRefGroup *refGroup = rule->ExpGroup();
        if (!refGroup && root && root->FindChild(ciRefGroup, element.id, &group))
            refGroup = dynamic_cast<CRefGroup *>(group.Get());
        XIterator *fields = nullptr;
        if (refGroup)
            refGroup->GetFieldDefs(&fields);
        XPtr<XIterator> held;
        held.Attach(fields);
        eachField(held.Get(), [&](XChFieldDef *field) {
            if (seen.insert(field).second)
                out.push_back(field);
        });
        // A conditional format's look: the fields its box design's layout places.
        auto *design = chartRules ? nullptr
                                  : dynamic_cast<CBoxDesign *>(
                                        rule->Design());
        XPtr<CDesignList> whole;
        XPtr<CDesignItem> item;
        XPropAuto<CL6PosStyleProp> position(CL6PosStyle::AllMembers);
        if (design && design->CDesignMap::FindList(CDesignList::defaultListId, &whole) && whole &&
            whole->FindItem(xpL6PosStyle, &item) && item && item->GetProp(&position, false))
            addLayoutFields(position, false, out, seen);
    }
}

std::vector<XChFieldDef *> CElementFieldScan::Scan(unsigned flags, bool byName) const
{
    std::vector<XChFieldDef *> out;
    std::set<XChFieldDef *> seen;
    if (!m_src || !m_dst)
        return out;
    auto scanned = [&](int classId, bool recordMatches, bool includeAll, CElements src) {
        std::map<CDataUnknown *, CDataUnknown *> entries;
        MatchByName(src, ElementsOf(m_dst.Get(), classId), entries, recordMatches, includeAll);
        std::vector<CDataUnknown *> kept;
        for (const SElement &element : src)
            if (entries.contains(element.object))
                kept.push_back(element.object);
        return kept;
    };
    if (flags & efProfiles)
        for (CDataUnknown *profile : scanned(ciProfile, byName, true, ElementsOf(m_src.Get(), ciProfile)))
            addItems(profile, ciProfileItem, out, seen);
    if (flags & efDirectories)
        for (CDataUnknown *index : scanned(ciIndex, byName, true, ElementsOf(m_src.Get(), ciIndex)))
            addItems(index, ciIndexItem, out, seen);
    if (flags & efReports) {
        CElements reports;
        for (const SElement &element : ElementsOf(m_src.Get(), ciReport)) {
            auto *report = dynamic_cast<CReport *>(element.object);
            if (report && !report->IsPredefined())
                reports.push_back(element);
        }
        for (CDataUnknown *report : scanned(ciReport, byName, true, reports))
            for (const int itemClass : {int(ciRepGroupItem), int(ciRepSortItem), int(ciRepSelItem)})
                for (const XPtr<CDataUnknown> &item :
                     static_cast<CReport *>(report)->Items(itemClass))
                    if (item)
                        addField(item->GetId(), out, seen);
    }
    if (flags & efGroups) {
        for (CDataUnknown *group : scanned(ciRefGroup, true, false, ElementsOf(m_src.Get(), ciRefGroup))) {
            auto *refGroup = dynamic_cast<CRefGroup *>(group);
            XIterator *fields = nullptr;
            if (!refGroup || !refGroup->GetFieldDefs(&fields))
                continue;
            XPtr<XIterator> held;
            held.Attach(fields);
            eachField(held.Get(), [&](XChFieldDef *field) {
                if (seen.insert(field).second)
                    out.push_back(field);
            });
        }
    }
    // The chart's rules only against a destination chart's.
    if (m_dstChart && (flags & efConditionalFormats))
        addRuleFields(false, out, seen);
    if (m_dstChart && (flags & efChartRules))
        addRuleFields(true, out, seen);
    if (flags & efSearch) {
        // The search the template defines: the columns of the Search panel's directory.
        XPtr<XChIndex> search;
        if (auto *own = dynamic_cast<XChProject *>(m_src.Get());
            own && own->GetIndex(CIndex::searchIndexId, &search) && search)
            addItems(search->AsDataUnknown(), ciIndexItem, out, seen);
    }
    if (flags & efBoxLayouts) {
        // The box designs of the source's chart (the whole chart's and each level's), each by
        // its whole-box list's position style.
        const XPtr<XChart> chart = FirstChartOf(m_src.Get());
        for (int level = -1; chart && level <= kLastLevel; ++level) {
            XPtr<XChBoxDesign> boxDesign;
            XPtr<XObj> list;
            if (!chart->GetBoxDesign(level, &boxDesign) || !boxDesign ||
                !boxDesign->FindList(CDesignList::defaultListId, &list) || !list)
                continue;
            CDesignList *whole = list->AsDataUnknown() ? list->AsDataUnknown()->AsDesignList()
                                                       : nullptr;
            XPtr<CDesignItem> item;
            XPropAuto<CL6PosStyleProp> position(CL6PosStyle::AllMembers);
            if (!whole || !whole->FindItem(xpL6PosStyle, &item) || !item ||
                !item->GetProp(&position, false))
                continue;
            for (const bool second : {false, true})
                if (!second || (flags & efConditionalFormats))
                    addLayoutFields(position, second, out, seen);
        }
    }
    return out;
}

} // namespace kvx
