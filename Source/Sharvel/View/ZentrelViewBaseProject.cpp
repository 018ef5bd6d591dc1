// CZentrelViewBase's new projects made of part of the shown chart: from a list of positions, or
// from the selection, each selected box with or without what goes with it.

#include "Sharvel/View/ZentrelViewBase.h"

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Panovex/ChartView/Selection.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/View/BoxesOnDelete.h"
#include "Sharvel/View/PersonToDeleteList.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <cstdint>
#include <map>
#include <set>

namespace kvx {

namespace {

/// The chart shown in its plain tree (the grouped view switched off) for the guard's life.
class CViewBasePlainTree
{
public:
    explicit CViewBasePlainTree(XChart *chart)
        : m_chart(chart)
        , m_saved(chart ? chart->SwapGroupViewState(0) : 0)
    {}
    ~CViewBasePlainTree()
    {
        if (m_chart)
            m_chart->SwapGroupViewState(m_saved);
    }
    CViewBasePlainTree(const CViewBasePlainTree &) = delete;
    CViewBasePlainTree &operator=(const CViewBasePlainTree &) = delete;

private:
    XChart *m_chart;
    std::int32_t m_saved;
};

void viewBaseAppend(nmZTUI::View::CXObjList &to, const nmZTUI::View::CXObjList &from)
{
    for (XObj *object : from.Objects())
        to.AddTail(object);
}

/// The boxes that continue the branches of the listed boxes on sub-charts (a sub-chart break
/// below a box shows the box's subordinates there, where the walk of the dependants stops)
/// added to the lists with their own dependants, so that a copy loses none of them.
void viewBaseAddSubChartBranches(const CZTSelection *selection, const SBoxesOnDelete &lists)
{
    std::set<XObj *> expanded;
    // The walk appends to the list it reads: by index.
    for (std::size_t at = 0; at < lists.boxes.Objects().size(); ++at) {
        auto *box = dynamic_cast<CPosition *>(lists.boxes.Objects()[at]);
        if (!box || !box->HasBranchSubChart2() || !expanded.insert(box).second)
            continue;
        for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(box))
            if (child)
                AddBoxesOnDelete(selection, child.Get(), lists, true, false);
    }
}

/// The auxiliary lines of `chart` between two of `boxes` one of which lies from `firstAdded` on
/// (a box that continues a listed box's branch on a sub-chart, where the user sees its lines
/// and cannot select them with the box) added to `to`, so that a copy keeps them.
void viewBaseAddSubChartLines(XChart *chart, const nmZTUI::View::CXObjList &boxes,
                              std::size_t firstAdded, nmZTUI::View::CXObjList &to)
{
    const std::vector<XObj *> &listed = boxes.Objects();
    CChart *own = chart ? CChart::Of(static_cast<XObj *>(chart)) : nullptr;
    if (!own || firstAdded >= listed.size())
        return;
    // Each record the boxes show, marked when the expansion added its box.
    std::map<XObj *, bool> records;
    for (std::size_t at = 0; at < listed.size(); ++at) {
        auto *box = dynamic_cast<CPosition *>(listed[at]);
        if (CRecord *record = box ? box->Record() : nullptr) {
            bool &added = records[static_cast<XObj *>(static_cast<XChAuxBox *>(record))];
            added = added || at >= firstAdded;
        }
    }
    XPtr<XIterator> lines;
    own->GetAuxLines(&lines);
    XPtr<XObj> line;
    while (lines && lines->Next(line)) {
        CDataUnknown *data = line ? line->AsDataUnknown() : nullptr;
        XPropAuto<CAuxLineStyleProp> ends(CAuxLineStyle::mFirstPosition |
                                          CAuxLineStyle::mSecondPosition);
        if (!data || !data->GetProp(&ends, false))
            continue;
        const auto first = records.find(ends.m_firstPosition.Get());
        const auto second = records.find(ends.m_secondPosition.Get());
        if (first != records.end() && second != records.end() &&
            (first->second || second->second))
            to.AddTail(line.Get());
    }
}

} // namespace

bool CZentrelViewBase::CopyObjectsToProject(XPtr<XProject> *out, XIterator *objects, bool recalc,
                                            XObj *linkedSubCharts)
{
    CSelection adapter(this, objects, recalc);
    XObj *made = nullptr;
    const int result = linkedSubCharts ? XCopySelection2(&made, &adapter, linkedSubCharts)
                                       : XCopySelection(&made, &adapter);
    CDataUnknown *data = made ? made->AsDataUnknown() : nullptr;
    CProject *project = data ? dynamic_cast<CProject *>(data) : nullptr;
    if (result < 0 || result > 9) {
        if (made)
            made->Release();
        return false;
    }
    if (!project && made)
        made->Release();
    out->Attach(project);
    return true;
}

bool CZentrelViewBase::CreateProjectByPosition(XPtr<XProject> *out, CXPositionList *positions)
{
    if (!out || !positions)
        return false;
    nmZTUI::View::CXObjList objects;
    for (auto at = positions->GetHeadPosition(); at;)
        objects.AddTail(positions->GetNext(at));
    CViewBasePlainTree plain(GetXChart());
    return CopyObjectsToProject(out, &objects, false, nullptr);
}

bool CZentrelViewBase::CreateProjectBySelection(XPtr<XProject> *out, CZTSelection *selection,
                                                bool recalc, bool withDependants,
                                                bool sameLevelOnly)
{
    if (!selection)
        selection = GetSelection();
    XChart *chart = GetXChart();
    CDataUnknown *chartData = chart ? chart->AsDataUnknown() : nullptr;
    if (!out || !chartData || !selection || !chartData->GetProject())
        return false;
    nmZTUI::View::CXObjList result, boxes, others, comments, linkedSubCharts, persons;
    CPersonToDeleteList personList(persons);
    CVisitedPositions visited;
    const SBoxesOnDelete lists{boxes, linkedSubCharts, personList, comments, visited};
    for (CZTElement *element : selection->GetSelectionList()) {
        if (!element || element->GetType() == zteComment)
            continue;
        auto *box = element->GetType() == zteBox ? dynamic_cast<CZTBox *>(element) : nullptr;
        if (box && box->HasComment())
            if (CZTComment *comment = box->GetComment(); comment && comment->GetXObj())
                comments.AddTail(comment->GetXObj());
        if (!withDependants) {
            result.AddTail(element->GetXObj());
            continue;
        }
        if (auto *group = dynamic_cast<CZTGroupBox *>(element)) {
            if (XChPosition *record = group->GetRecord())
                AddBoxesOnDelete(selection, record, lists, false, sameLevelOnly);
            continue;
        }
        others.AddTail(element->GetXObj());
    }
    if (withDependants) {
        const std::size_t listed = boxes.Objects().size();
        viewBaseAddSubChartBranches(selection, lists);
        viewBaseAddSubChartLines(chart, boxes, listed, others);
    }
    viewBaseAppend(result, boxes);
    viewBaseAppend(result, others);
    viewBaseAppend(result, comments);
    const bool withLinked = withDependants && !linkedSubCharts.IsEmpty();
    return CopyObjectsToProject(out, &result, recalc, withLinked ? &linkedSubCharts : nullptr);
}

} // namespace kvx
