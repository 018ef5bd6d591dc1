// The chart's children: which classes it holds in which member, how sub-charts join the main
// and view lists, and the lists and look-ups it answers per class.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/Chart_p.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XChHierarchyEdit.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/StdListIterator.h"

#include <algorithm>
#include <memory>

namespace kvx {

// ---- children ----------------------------------------------------------------------------

bool CChart::acceptSubChart(CDataUnknown *subChart)
{
    const int id = subChart->GetId();
    if (id == -1) {
        for (XPtr<CDataUnknown> *spare : {&m_spareSubChart1, &m_spareSubChart2}) {
            if (!*spare) {
                *spare = XPtr<CDataUnknown>(subChart);
                return true;
            }
        }
        return false;
    }
    subChart->AddRef();
    if (auto found = m_subChartsById.find(id); found != m_subChartsById.end()) {
        CDataUnknown *replaced = found->second;
        chartcore::eraseFrom(m_mainSubCharts, replaced);
        chartcore::eraseFrom(m_viewSubCharts, replaced);
        found->second = subChart;
        replaced->Release();
    } else {
        m_subChartsById.emplace(id, subChart);
    }
    if (id == GetId())
        m_mainRoot = m_viewRoot = chartcore::topBoxOf(subChart);
    m_mainSubCharts.push_back(subChart);
    m_viewSubCharts.push_back(subChart);
    return true;
}

XObj *CChart::mainRoot()
{
    if (!m_mainRoot) {
        if (auto found = m_subChartsById.find(GetId()); found != m_subChartsById.end()) {
            m_mainRoot = chartcore::topBoxOf(found->second);
            if (!m_viewRoot)
                m_viewRoot = m_mainRoot;
        }
    }
    return m_mainRoot;
}

void CChart::removeSubChart(CDataUnknown *subChart)
{
    XPtr<CDataUnknown> held(subChart);
    for (XPtr<CDataUnknown> *spare : {&m_spareSubChart1, &m_spareSubChart2}) {
        if (spare->Get() == subChart) {
            spare->Release();
            Delete(subChart);
            return;
        }
    }
    auto found = m_subChartsById.find(subChart->GetId());
    if (found == m_subChartsById.end() || found->second != subChart)
        return;
    if (chartcore::eraseFrom(m_viewSubCharts, subChart) && m_viewSubCharts.empty()) {
        m_groupViewState = 0;
        m_viewRoot = nullptr;
    }
    if (chartcore::eraseFrom(m_mainSubCharts, subChart) && m_mainSubCharts.empty())
        m_mainRoot = nullptr;
    // The root boxes belong to the chart's own sub-chart: they must not outlive it here.
    if (subChart->GetId() == GetId())
        m_mainRoot = m_viewRoot = nullptr;
    m_subChartsById.erase(found);
    Delete(subChart);
    subChart->Release();
}

bool CChart::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    const int id = child->GetId();
    switch (child->GetClassId()) {
    case chartcore::subChartDesignClassId:
        if (id != ciSubChart)
            return false;
        m_subChartDesign = XPtr<CDataUnknown>(child);
        return true;
    case ciAuxLine:
        if (chartcore::holdsId(m_auxLines, id))
            return false;
        child->AddRef();
        m_auxLines.push_back(child);
        return true;
    case ciSubChart:
        return acceptSubChart(child);
    case ciDrawing:
        if (chartcore::holdsId(m_freeDrawings, id) || chartcore::holdsId(m_boundDrawings, id))
            return false;
        child->AddRef();
        m_freeDrawings.push_back(child);
        return true;
    case ciBoxDesign: {
        child->AddRef();
        auto [entry, added] = m_boxDesigns.emplace(id, child);
        if (!added) {
            CDataUnknown *replaced = entry->second;
            entry->second = child;
            replaced->Release();
        }
        return true;
    }
    case ciClamping:
        if (m_rules && m_rules.Get() != child)
            m_replacedRules.push_back(m_rules);
        std::erase(m_replacedRules, XPtr<CDataUnknown>(child));
        m_rules = XPtr<CDataUnknown>(child);
        m_rulesView = dynamic_cast<XChClamping *>(chartcore::objOf(child));
        return true;
    case ciClampingItem:
        m_ruleItem = XPtr<CDataUnknown>(child);
        return true;
    default:
        return false;
    }
}

void CChart::MoveDrawingBetweenLists(CDataUnknown *drawing, bool bound)
{
    std::vector<CDataUnknown *> &from = bound ? m_freeDrawings : m_boundDrawings;
    std::vector<CDataUnknown *> &to = bound ? m_boundDrawings : m_freeDrawings;
    if (chartcore::eraseFrom(from, drawing))
        to.push_back(drawing); // the list's reference moves with it
}

void CChart::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    XPtr<CDataUnknown> held(child);
    auto dropMember = [&](XPtr<CDataUnknown> &member) {
        if (member.Get() != child)
            return;
        member.Release();
        Delete(child);
    };
    auto dropFromList = [&](std::vector<CDataUnknown *> &list) {
        if (!chartcore::eraseFrom(list, child))
            return false;
        Delete(child);
        child->Release();
        return true;
    };
    switch (child->GetClassId()) {
    case chartcore::subChartDesignClassId:
        dropMember(m_subChartDesign);
        break;
    case ciAuxLine:
        dropFromList(m_auxLines);
        break;
    case ciSubChart:
        removeSubChart(child);
        break;
    case ciDrawing:
        if (!dropFromList(m_freeDrawings))
            dropFromList(m_boundDrawings);
        break;
    case ciBoxDesign:
        if (auto found = m_boxDesigns.find(child->GetId());
            found != m_boxDesigns.end() && found->second == child) {
            m_boxDesigns.erase(found);
            Delete(child);
            child->Release();
        }
        break;
    case ciClamping:
        if (m_rules.Get() != child) {
            // A replaced set leaving (its chart's deletion undone, say) is no longer one to
            // come back.
            std::erase(m_replacedRules, held);
            break;
        }
        m_rulesView = nullptr;
        dropMember(m_rules);
        // The set this one replaced takes its place again.
        while (!m_rules && !m_replacedRules.empty()) {
            XPtr<CDataUnknown> back = std::move(m_replacedRules.back());
            m_replacedRules.pop_back();
            if (back->GetHolder() == this && !(back->GetState() & dsDeleted)) {
                m_rules = back;
                m_rulesView = dynamic_cast<XChClamping *>(chartcore::objOf(back.Get()));
            }
        }
        break;
    case ciClampingItem:
        dropMember(m_ruleItem);
        break;
    default:
        break;
    }
}

void CChart::GetChildren(int classId, XPtr<XIterator> *out)
{
    if (!out)
        return;
    auto single = [&](CDataUnknown *only) {
        auto *list = new CStdListIterator;
        if (only)
            list->append(chartcore::objOf(only));
        out->Assign(list);
    };
    switch (classId) {
    case chartcore::subChartDesignClassId:
        single(m_subChartDesign.Get());
        return;
    case ciAuxLine:
        GetAuxLines(out);
        return;
    case ciSubChart: {
        CChartMultiModeScope multi(*this, true);
        GetSubCharts(out);
        return;
    }
    case ciDrawing: {
        // A copy, so that a walk survives drawings changing lists under it.
        auto *list = new CStdListIterator;
        for (const auto *drawings : {&m_freeDrawings, &m_boundDrawings})
            for (CDataUnknown *drawing : *drawings)
                list->append(chartcore::objOf(drawing));
        out->Assign(list);
        return;
    }
    case ciBoxDesign:
        out->Assign(new CMapIterator<int, CDataUnknown>(chartcore::objOf(this), m_boxDesigns));
        return;
    case ciClamping:
        single(m_rules.Get());
        return;
    default:
        single(nullptr);
        return;
    }
}

bool CChart::FindChild(int classId, int id, XPtr<XObj> *out)
{
    XPtr<XObj> local;
    if (!out)
        out = &local;
    out->Release();
    CDataUnknown *found = nullptr;
    auto inList = [id](const std::vector<CDataUnknown *> &list) -> CDataUnknown * {
        auto it = std::find_if(list.begin(), list.end(),
                               [id](CDataUnknown *element) { return element->GetId() == id; });
        return it == list.end() ? nullptr : *it;
    };
    switch (classId) {
    case chartcore::subChartDesignClassId:
        found = id == ciSubChart ? m_subChartDesign.Get() : nullptr;
        break;
    case ciAuxLine:
        found = inList(m_auxLines);
        break;
    case ciSubChart: {
        CChartMultiModeScope multi(*this, true);
        XPtr<XChSubChart> subChart;
        if (FindSubChart(id, &subChart))
            *out = XPtr<XObj>(subChart.Get());
        return !out->IsNull();
    }
    case ciDrawing:
        found = inList(m_freeDrawings);
        if (!found)
            found = inList(m_boundDrawings);
        break;
    case ciBoxDesign:
        if (auto it = m_boxDesigns.find(id); it != m_boxDesigns.end())
            found = it->second;
        break;
    case ciClamping:
        found = m_rules.Get();
        break;
    default:
        break;
    }
    *out = XPtr<XObj>(chartcore::objOf(found));
    return found != nullptr;
}

// ---- made on request ----------------------------------------------------------------------

bool CChart::NewAuxLine(XPtr<XObj> *out)
{
    XPtr<XObj> local;
    XPtr<XObj> &line = out ? *out : local;
    line.Release();
    auto *hierarchy = dynamic_cast<XChHierarchyEdit *>(chartcore::objOf(GetHolder()));
    const int id = hierarchy ? hierarchy->CreateAuxLine(-1) : -1;
    return id != -1 && FindChild(ciAuxLine, id, std::addressof(line)) && line;
}

bool CChart::CreateRuleItem(XPtr<XObj> *target, XPtr<XChBoxDesign> *design)
{
    XPtr<CDataUnknown> made = model_services::CreateChildInStep(this, ciClampingItem, 0);
    if (target)
        *target = XPtr<XObj>(chartcore::objOf(made.Get()));
    if (design) {
        design->Release();
        XPtr<XChClampingItem> item;
        if (chartcore::castInto(chartcore::objOf(made.Get()), std::addressof(item)))
            item->GetBoxDesign(design);
    }
    return made != nullptr;
}

} // namespace kvx
