#include "ClassifyDoubles.h"

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Smorvale/Model/StdListIterator.h"

#include <algorithm>
#include <cstring>

namespace kvx::test {

namespace {

ServiceCall callOf(CDataUnknown *object, const std::string &what)
{
    auto *project = dynamic_cast<CProject *>(object->GetFactory());
    ServiceCall call;
    call.what = what;
    call.depth = project ? project->GetStepDepth() : -1;
    call.internal = project && project->Steps().IsInUndoRedo();
    return call;
}

} // namespace

std::vector<std::string> ServiceLog::Names() const
{
    std::vector<std::string> names;
    for (const auto &call : calls)
        names.push_back(call.what);
    return names;
}

int ServiceLog::Count(const std::string &what) const
{
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [&](const ServiceCall &call) { return call.what == what; }));
}

const ServiceCall *ServiceLog::Find(const std::string &what) const
{
    auto it = std::find_if(calls.begin(), calls.end(),
                           [&](const ServiceCall &call) { return call.what == what; });
    return it == calls.end() ? nullptr : &*it;
}

bool Insert(CProject &project, CDataUnknown *made)
{
    return made && project.InsertObject(made);
}

// ---- holders ----

ClassifyHolder::ClassifyHolder(CDataUnknown *holder, int id, int classId, ServiceLog *log,
                               std::string name)
    : TestNode(holder, id)
    , log(log)
    , name(std::move(name))
{
    reportedClassId = classId;
}

void ClassifyHolder::GetChildren(int classId, XPtr<XIterator> *out)
{
    std::vector<XObj *> found;
    for (auto &child : children) {
        if (child->GetClassId() == classId)
            found.push_back(static_cast<XObject *>(child.Get()));
    }
    *out = ListOf(found);
}

void ClassifyHolder::OnFieldFlagChanged(XObj *fieldDef)
{
    CDataUnknown *object = fieldDef ? fieldDef->AsDataUnknown() : nullptr;
    if (log)
        log->calls.push_back(
            callOf(this, name + " OnFieldFlagChanged " +
                             (object ? std::to_string(object->GetId()) : std::string("?"))));
}

// ---- charts ----

ChartDouble::ChartDouble(CDataUnknown *holder, int id, ServiceLog *log, std::string name)
    : TestNode(holder, id)
    , log(log)
    , name(std::move(name))
{
    reportedClassId = ciChart;
}

void ChartDouble::note(const std::string &operation)
{
    if (log)
        log->calls.push_back(callOf(this, name + " " + operation));
}

int ChartDouble::GetHierarchy(XPtr<XChHierarchy> *out)
{
    if (out)
        out->Release();
    return -1;
}

int ChartDouble::AddSubChart(XPtr<XChSubChart> *out)
{
    if (out)
        out->Release();
    return -1;
}

bool ChartDouble::GetOwnGroupExpr(XPtr<XObj> *out)
{
    if (!groupExpr) {
        out->Release();
        return false;
    }
    out->Assign(static_cast<XObject *>(groupExpr.Get()));
    return true;
}

bool ChartDouble::RebuildGroupView()
{
    note("RebuildGroupView");
    if (onRebuild)
        onRebuild();
    return rebuildResult;
}

bool ChartDouble::RefreshGroupMarks(bool firstFlag)
{
    note(firstFlag ? "RefreshGroupMarks(true)" : "RefreshGroupMarks(false)");
    return refreshResult;
}

void ChartDouble::LinkBoxesByKey()
{
    note("LinkBoxesByKey");
    if (onLink)
        onLink();
}

void ChartDouble::RecalcAggregates()
{
    note("RecalcAggregates");
    if (onRecalc)
        onRecalc();
}

void ChartDouble::ForEachBox(BoxFn fn, void *data, bool subordinatesOnly, bool skipExcluded)
{
    note(std::string("ForEachBox(") + (subordinatesOnly ? "subordinates" : "all") +
         (skipExcluded ? ", not excluded)" : ")"));
    for (auto &box : boxes) {
        if (!subordinatesOnly || box->IsKindFrom2To4())
            fn(box.Get(), data);
    }
}

void ChartDouble::RebuildSubChartLists()
{
    note("RebuildSubChartLists");
}

void ChartDouble::GetSubCharts2(XPtr<XIterator> *out)
{
    std::vector<XObj *> found;
    for (auto &subChart : viewSubCharts)
        found.push_back(static_cast<XObject *>(subChart.Get()));
    *out = ListOf(found);
}

void ChartDouble::Finalize()
{
    groupExpr.Release();
    viewSubCharts.clear();
    boxes.clear();
    onRebuild = nullptr;
    onLink = nullptr;
    onRecalc = nullptr;
    TestNode::Finalize();
}

// ---- boxes ----

BoxDouble::BoxDouble(CDataUnknown *holder, int id, ServiceLog *log, std::string name)
    : TestNode(holder, id)
    , log(log)
    , name(std::move(name))
{
    reportedClassId = ciPosition;
}

void BoxDouble::note(const std::string &operation)
{
    if (log)
        log->calls.push_back(callOf(this, name + " " + operation));
    if (operation == "NormalizeEmployeeRows" && onUpdate)
        onUpdate();
}

bool BoxDouble::GetSubChart(XPtr<XObj> *out)
{
    if (!drawnIn)
        return none(out);
    out->Assign(static_cast<XObject *>(drawnIn));
    return true;
}

// ---- field definitions ----

OptionFieldDef::OptionFieldDef(CDataUnknown *holder, int id, int typeWord, int optionWord)
    : TestNode(holder, id)
    , typeWord(typeWord)
    , optionWord(optionWord)
{
    reportedClassId = ciFieldDef;
}

int OptionFieldDef::ExchAttr(int tag, const void *data, int count)
{
    if (tag != 370 || !data)
        return TestNode::ExchAttr(tag, data, count);
    std::uint16_t word = 0;
    std::memcpy(&word, data, sizeof word);
    writtenOptionWords.push_back(word);
    optionWord = word;
    return 0;
}

bool OptionFieldDef::GetProp(XProperty *property, bool mode)
{
    if (auto *style = dynamic_cast<CFieldDefStyle *>(property)) {
        style->m_members &= CFieldDefStyle::mLink;
        style->m_flags = linkOption ? CFieldDefStyle::flagOf(CFieldDefStyle::mLink) : 0;
        return true;
    }
    if (auto *formula = dynamic_cast<CFormula6 *>(property)) {
        if (formulaCode == 0) {
            formula->m_members = 0;
            return false;
        }
        formula->m_members &= CFormula6::mFunction;
        formula->m_function = formulaCode;
        return true;
    }
    return TestNode::GetProp(property, mode);
}

} // namespace kvx::test
