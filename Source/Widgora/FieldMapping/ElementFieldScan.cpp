#include "Widgora/FieldMapping/ElementFieldScan.h"

#include "Corvalin/Annotations/RefGroup.h"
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
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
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
            for (const bool second : {false, true}) {
                if (second && !(flags & efConditionalFormats))
                    continue;
                kvxl6::ILSBoxLayout *layout =
                    second ? position.m_secondBoxLayout.Get() : position.m_boxLayout.Get();
                // The fields placed in the layout's cells, by the field id each item shows.
                CL6Root *root = layout ? CL6Root::Of(layout) : nullptr;
                if (!root)
                    continue;
                for (const auto &[key, cell] : root->Cells()) {
                    for (int at = 0; cell && at < cell->GetItemCount(); ++at) {
                        XPtr<kvxl6::ILSItem> entry;
                        if (cell->GetItem(at, &entry) && entry)
                            addField(entry->GetFieldDef(nullptr), out, seen);
                    }
                }
            }
        }
    }
    return out;
}

} // namespace kvx
