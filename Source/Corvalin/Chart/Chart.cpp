#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartFilter.h"

#include "Corvalin/Chart/ChartOrder.h"
#include "Corvalin/Chart/ChartTreeDottedLines.h"
#include "Corvalin/Chart/Chart_p.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChDesign.h"

#include <algorithm>
#include <memory>

namespace kvx {

namespace {
const TClassCreator<CChart> g_chartCreator(ciChart, "CChart");
} // namespace

CChart::CChart(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{
    m_extraData.SetBytes(0, nullptr);
    m_splitValue.SetInt(defaultSplitNumber);
    if (CProjectServices *owner = project())
        m_chartNumber = owner->Notices().NextKeyNumber();
    m_report = XPtr<CDataUnknown>(firstOfProject(ciReport, nullptr));
    m_index = XPtr<CDataUnknown>(firstOfProject(ciIndex, nullptr));
    m_profile = XPtr<CDataUnknown>(firstUsableProfile(nullptr));
    // A chart starts with the default name, whether it is made while stored records are
    // applied (a name record then replaces it) or by an edit (as part of the step that makes
    // it), so that what a save writes opens under the same name.
    if (CDataHolder *own = GetFactory(); own) {
        const QString name = QString::fromUtf16(firstChartName);
        if (own->IsRecordingOff())
            CDataTNamed::ExchAttr(nameTag, name.utf16(), static_cast<int>(name.size()));
        else
            GiveFirstName(name);
    }
}

CChart::~CChart()
{
    // Children are released by Finalize; what is left here are plain references.
    for (auto *list : {&m_auxLines, &m_boundDrawings, &m_freeDrawings}) {
        for (CDataUnknown *element : *list)
            element->Release();
        list->clear();
    }
    for (auto *map : {&m_subChartsById, &m_boxDesigns}) {
        for (auto &entry : *map)
            entry.second->Release();
        map->clear();
    }
}

void CChart::Finalize()
{
    if (m_dottedLines)
        m_dottedLines->Forget();
    m_mainSubCharts.clear();
    m_viewSubCharts.clear();
    m_mainRoot = m_viewRoot = nullptr;
    for (auto *list : {&m_auxLines, &m_boundDrawings, &m_freeDrawings}) {
        std::vector<CDataUnknown *> taken;
        taken.swap(*list);
        for (CDataUnknown *element : taken)
            element->Release();
    }
    for (auto *map : {&m_subChartsById, &m_boxDesigns}) {
        std::map<int, CDataUnknown *> taken;
        taken.swap(*map);
        for (auto &entry : taken)
            entry.second->Release();
    }
    for (XPtr<CDataUnknown> *member :
         {&m_spareSubChart1, &m_spareSubChart2, &m_rules, &m_ruleItem, &m_subChartDesign,
          &m_groupExpr, &m_profile, &m_report, &m_index, &m_summary, &m_styleField1, &m_styleField2,
          &m_textFont, &m_textFormat, &m_titleFont, &m_titleFormat, &m_shadow, &m_splitObject,
          &m_splitField})
        member->Release();
    m_rulesView = nullptr;
    m_replacedRules.clear();
    m_splitFormula.Release();
    CDataTNamed::Finalize();
}

int CChart::GetClassId()
{
    return ciChart;
}

std::int64_t CChart::GetKey64()
{
    return (std::int64_t(projectKeyFamily) << 32) | std::uint32_t(m_chartNumber);
}

void CChart::SetKeyNumber(int number)
{
    CDataHolder *own = GetFactory();
    const bool registered = own && (GetState() & dsAttached) && !(GetState() & dsDeleted);
    if (registered)
        own->UnregisterKey(this);
    m_chartNumber = number;
    if (registered)
        own->RegisterKey(this);
}

// ---- helpers -----------------------------------------------------------------------------

CDataFactory *CChart::factory() const
{
    return GetDataFactory();
}

CProjectServices *CChart::project() const
{
    return ProjectOf(this);
}

bool CChart::isReplaying() const
{
    CProjectServices *owner = project();
    return owner && owner->Steps().IsInUndoRedo();
}

int CChart::giveRef(CDataUnknown *object, XPtr<XObj> *out)
{
    if (out)
        *out = XPtr<XObj>(chartcore::objOf(object));
    return object ? object->GetId() : -1;
}

CDataUnknown *CChart::firstOfProject(int classId, CDataUnknown *except,
                                     bool (*usable)(XObj *)) const
{
    CDataHolder *own = GetFactory();
    CDataUnknown *root = own ? own->GetRoot() : nullptr;
    if (!root)
        return nullptr;
    XPtr<XIterator> list;
    root->GetChildren(classId, &list);
    if (!list)
        return nullptr;
    list->Reset();
    XPtr<XObj> element;
    while (list->Next(element)) {
        CDataUnknown *data = element ? element->AsDataUnknown() : nullptr;
        if (data && data != except && !data->IsDeleted() && (!usable || usable(element.Get())))
            return data;
    }
    return nullptr;
}

CDataUnknown *CChart::firstUsableProfile(CDataUnknown *except) const
{
    // A profile withdrawn from charts may not be a chart's current profile.
    return firstOfProject(ciProfile, except, [](XObj *object) {
        CProfileStyle style(CProfileStyle::mExcludeFromSelector);
        auto *profile = dynamic_cast<XChProfile *>(object);
        return !(profile && profile->GetStyle(style) && (style.m_options & poExcludeFromSelector));
    });
}

// ---- XChart ------------------------------------------------------------------------------

int CChart::GetHierarchy(XPtr<XChHierarchy> *out)
{
    return chartcore::idIfCast(GetHolder(), out);
}

int CChart::GetScenario(XPtr<XChScenario> *out)
{
    CDataUnknown *holder = GetHolder();
    return chartcore::idIfCast(holder ? holder->GetHolder() : nullptr, out);
}

int CChart::AddSubChart(XPtr<XChSubChart> *out)
{
    CDataFactory *own = factory();
    if (out)
        out->Release();
    if (!own || !CDataHolder::FindCreator(ciSubChart))
        return -1;
    // Sub-charts other than the chart's own are named after boxes, whose ids the chart's id
    // group hands out.
    const int id = m_subChartsById.count(GetId()) ? own->NextId(ciChart) : GetId();
    XPtr<CDataUnknown> made = own->CreateObject(this, ciSubChart, id, nullptr);
    if (!made)
        return -1;
    own->NoteId(ciChart, id);
    chartcore::castInto(chartcore::objOf(made.Get()), out);
    return made->GetId();
}

bool CChart::GetOwnGroupExpr(XPtr<XObj> *out)
{
    return giveRef(m_groupExpr.Get(), out) != -1;
}

int CChart::GetGroupExpr(XPtr<XObj> *out)
{
    if (m_groupExpr)
        return giveRef(m_groupExpr.Get(), out);
    // The chart without one of its own shows the project's first grouping expression.
    giveRef(firstOfProject(ciRefGroup, nullptr), out);
    return 0;
}

int CChart::GetClamping(XPtr<XObj> *out)
{
    return giveRef(m_rules.Get(), out);
}

bool CChart::GetBoxDesign(int level, XPtr<XChBoxDesign> *out)
{
    if (out)
        out->Release();
    if (level < -1)
        return false;
    level = std::min(level, 15);
    auto found = m_boxDesigns.find(level);
    if (found == m_boxDesigns.end()) {
        CDataFactory *own = factory();
        if (!own || !CDataHolder::FindCreator(ciBoxDesign))
            return false;
        // Each level derives from the one above it, down from the design for all levels.
        if (level != -1) {
            const int base = level == 0 ? 1 : (level == 1 ? -1 : level - 1);
            if (!GetBoxDesign(base, nullptr))
                return false;
        }
        // Made where it is first asked for, by any reader: the changes it makes are counted
        // as made on a read (the design above counted its own).
        const std::uint64_t before = own->ChangeSerial();
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(this, ciBoxDesign, level, &made);
        const bool inserted = made && own->InsertObject(made.Get());
        own->NoteReadMadeChangesSince(before);
        if (!inserted)
            return false;
        found = m_boxDesigns.find(level);
        if (found == m_boxDesigns.end())
            return false;
    }
    if (out)
        chartcore::castInto(chartcore::objOf(found->second), out);
    return true;
}

bool CChart::GetChartSubChart(XPtr<XChSubChart> *out)
{
    auto found = m_subChartsById.find(GetId());
    CDataUnknown *own = found == m_subChartsById.end() ? nullptr : found->second;
    XPtr<XChSubChart> local;
    return chartcore::castInto(chartcore::objOf(own), out ? out : &local);
}

void CChart::giveSubCharts(const std::vector<CDataUnknown *> &list, XPtr<XIterator> *out)
{
    if (!out)
        return;
    if (list.empty() || (m_flags & cfMultiSubChart)) {
        giveList(list, out);
        return;
    }
    auto *first = new CStdListIterator;
    first->append(chartcore::objOf(list.front()));
    out->Assign(first);
}

void CChart::GetSubCharts(XPtr<XIterator> *out)
{
    giveSubCharts(m_mainSubCharts, out);
}

void CChart::GetSubCharts2(XPtr<XIterator> *out)
{
    giveSubCharts(m_viewSubCharts, out);
}

bool CChart::giveSubChart(const std::vector<CDataUnknown *> &list, int id, XPtr<XChSubChart> *out)
{
    if (out)
        out->Release();
    if (!(m_flags & cfMultiSubChart) && id != GetId())
        return false;
    for (CDataUnknown *subChart : list) {
        if (subChart->GetId() == id) {
            XPtr<XChSubChart> local;
            return chartcore::castInto(chartcore::objOf(subChart), out ? out : &local);
        }
    }
    return false;
}

bool CChart::FindSubChart(int id, XPtr<XChSubChart> *out)
{
    return giveSubChart(m_mainSubCharts, id, out);
}

bool CChart::FindSubChart2(int id, XPtr<XChSubChart> *out)
{
    return giveSubChart(m_viewSubCharts, id, out);
}

void CChart::RemoveExtraSubCharts()
{
    CDataFactory *own = factory();
    while (own && m_mainSubCharts.size() >= 2) {
        const std::size_t before = m_mainSubCharts.size();
        own->DeleteObject(m_mainSubCharts.back());
        if (m_mainSubCharts.size() == before)
            break; // a sub-chart that does not leave would hold the loop forever
    }
}

bool CChart::giveList(const std::vector<CDataUnknown *> &list, XPtr<XIterator> *out)
{
    if (!out)
        return false;
    out->Assign(new CListIterator<CDataUnknown>(chartcore::objOf(this), list));
    return true;
}

bool CChart::GetFreeDrawings(XPtr<XIterator> *out)
{
    return giveList(m_freeDrawings, out);
}

bool CChart::GetBoundDrawings(XPtr<XIterator> *out)
{
    return giveList(m_boundDrawings, out);
}

bool CChart::GetAuxLines(XPtr<XIterator> *out)
{
    return giveList(m_auxLines, out);
}

bool CChart::IsPlainView()
{
    CDataHolder *own = GetFactory();
    return (own && own->IsRecordingOff()) || m_groupViewState < 2;
}

bool CChart::TakeNewlyCreated()
{
    const bool was = m_newlyCreated != 0;
    m_newlyCreated = 0;
    return was;
}

bool CChart::SetMultiSubChart(bool on)
{
    const bool previous = (m_flags & cfMultiSubChart) != 0;
    if (previous != on)
        m_flags ^= cfMultiSubChart;
    return previous;
}

void CChart::UpdateProfileChoice(CDataUnknown *profile, bool withdrawn)
{
    if (!profile)
        return;
    if (withdrawn && m_profile.Get() == profile) {
        CDataUnknown *next = firstUsableProfile(profile);
        const std::int32_t id = next ? next->GetId() : -1;
        SetFieldValue(58, &id, 0);
    } else if (!withdrawn && !m_profile) {
        const std::int32_t id = profile->GetId();
        SetFieldValue(58, &id, 0);
    }
}

// ---- life cycle --------------------------------------------------------------------------

void CChart::makeOwnChildren()
{
    CDataFactory *own = factory();
    if (!own)
        return;
    // Classes the engine cannot make yet are left out rather than failing the step.
    auto make = [&](int classId, int id, bool insert) {
        if (!CDataHolder::FindCreator(classId))
            return;
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(this, classId, id, &made);
        if (!made)
            return;
        if (insert)
            own->InsertObject(made.Get());
        else
            made->Attach();
    };
    make(chartcore::subChartDesignClassId, ciSubChart, true);
    make(ciClamping, GetId(), true);
    make(ciSubChart, GetId(), true);
    make(ciSubChart, -1, false);
    make(ciSubChart, -1, false);
}

IChartOrder *CChart::scenarioChartOrder() const
{
    CDataUnknown *hierarchy = GetHolder();
    CDataUnknown *scenario = hierarchy ? hierarchy->GetHolder() : nullptr;
    XPtr<XObj> cache;
    if (!scenario || !scenario->FindChild(ciChartCache, 0, &cache) || !cache)
        return nullptr;
    return dynamic_cast<IChartOrder *>(cache->AsDataUnknown());
}

bool CChart::Attach()
{
    XPtr<CDataUnknown> keep(this);
    if (!isReplaying()) {
        makeOwnDefaults();
        makeOwnChildren();
    }
    if (!CDataTNamed::Attach())
        return false;
    // Undo and redo bring charts back through here too: the order lists every attached chart.
    if (IChartOrder *order = scenarioChartOrder())
        order->AppendChart(this);
    return true;
}

void CChart::emptyBeforeDetach()
{
    const std::int32_t none = -1;
    for (int tag : {426, 410}) {
        if (StyleField(tag == 410 ? 0 : 1))
            SetFieldValue(tag, &none, 0);
    }
    if (m_splitKind != skNumber || m_splitValue.GetInt() != defaultSplitNumber) {
        const std::int32_t kind = skNumber;
        SetFieldValue(228, &kind, 0);
    }
    if (m_splitField)
        SetFieldValue(266, &none, 0);
    if (m_index)
        SetFieldValue(90, &none, 0);
    if (m_report)
        SetFieldValue(74, &none, 0);
    if (m_profile)
        SetFieldValue(58, &none, 0);
    if (m_summary)
        SetFieldValue(554, &none, 0);
    if (m_groupExpr)
        SetFieldValue(26, &none, 0);
    CDataFactory *own = factory();
    if (!own)
        return;
    auto deleteAll = [own](const std::vector<CDataUnknown *> &list) {
        // Held while the walk goes: deleting one may delete another of the list with it (a
        // line drawing its label), which is then passed over.
        const std::vector<XPtr<CDataUnknown>> copy(list.begin(), list.end());
        for (const XPtr<CDataUnknown> &element : copy)
            if (element && !element->IsDeleted())
                own->DeleteObject(element.Get());
    };
    deleteAll(m_auxLines);
    deleteAll(m_boundDrawings);
    deleteAll(m_freeDrawings);
    std::vector<CDataUnknown *> designs;
    for (auto &entry : m_boxDesigns)
        designs.push_back(entry.second);
    deleteAll(designs);
    RemoveExtraSubCharts();
}

void CChart::deleteOwnChildren()
{
    CDataFactory *own = factory();
    if (!own)
        return;
    for (XPtr<CDataUnknown> *spare : {&m_spareSubChart1, &m_spareSubChart2}) {
        if (*spare)
            own->DeleteObject(XPtr<CDataUnknown>(*spare).Get());
    }
    if (auto found = m_subChartsById.find(GetId()); found != m_subChartsById.end())
        own->DeleteObject(found->second);
    while (!m_subChartsById.empty()) {
        const std::size_t before = m_subChartsById.size();
        own->DeleteObject(m_subChartsById.begin()->second);
        if (m_subChartsById.size() == before)
            break;
    }
    if (m_rules)
        own->DeleteObject(XPtr<CDataUnknown>(m_rules).Get());
    if (m_subChartDesign)
        own->DeleteObject(XPtr<CDataUnknown>(m_subChartDesign).Get());
}

void CChart::Detach()
{
    XPtr<CDataUnknown> keep(this);
    const bool replaying = isReplaying();
    if (!replaying)
        emptyBeforeDetach();
    if (!replaying)
        deleteOwnChildren();
    // The order keeps the chart's place, so that undoing the deletion brings it back there.
    if (IChartOrder *order = scenarioChartOrder())
        order->RemoveChart(this);
    CDataTNamed::Detach();
}

} // namespace kvx
