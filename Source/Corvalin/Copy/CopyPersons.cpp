#include "Corvalin/Copy/CopyPersons.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChHierarchyEdit.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {

namespace {

CDataUnknown *copyPersonsDataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

XObj *copyPersonsObjOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

CDataUnknown *copyPersonsChild(CDataUnknown *holder, int classId, int id)
{
    XPtr<XObj> found;
    if (!holder || !holder->FindChild(classId, id, &found))
        return nullptr;
    return copyPersonsDataOf(found.Get());
}

} // namespace

CCopyPersons::CCopyPersons(XObj *sourceProject)
    : CCopyStorage(sourceProject, true, nullptr)
{}

CCopyPersons::~CCopyPersons()
{
    if (CDataUnknown *destination = DestinationProject()) {
        // The copied field definitions take their places in the destination's lists.
        XPtr<XIterator> fields;
        destination->GetChildren(ciFieldDef, &fields);
        // An empty list would be a command without a value, and fail the destination's block.
        if (fields && fields->Count() > 0)
            DestinationServices()->Project().ExecuteCommand(
                XCommand(ckAddLink, fields.Get(), copyPersonsObjOf(destination)));
    }
}

void CCopyPersons::AddPerson(XChPerson *person)
{
    CDataUnknown *data = copyPersonsDataOf(person);
    if (!data || data->GetClassId() != ciPerson) {
        SetStatus(statusRefused);
        return;
    }
    CDataUnknown *scenario = data->GetHolder();
    if (!m_scenario) {
        m_scenario = scenario;
        MarkObject(copyPersonsObjOf(scenario));
        if (CDataUnknown *order = copyPersonsChild(scenario, ciChartCache, 0))
            MarkObject(copyPersonsObjOf(order));
    } else if (scenario != m_scenario) {
        SetStatus(statusRefused);
        return;
    }
    MarkObject(person);
}

bool CCopyPersons::BeginObject(int classId, int id, bool nested)
{
    if (!InCopyWalk()) {
        // What a scenario leads to stays behind (its hierarchies, charts, other persons).
        CDataUnknown *origin = Origin();
        return !(origin && origin->GetClassId() == ciScenario);
    }
    const bool begun = CCopyStorage::BeginObject(classId, id, nested);
    CDataUnknown *made = Cursor();
    if (!made || made->GetClassId() != classId || made->GetId() != id)
        return begun;
    if (classId == ciScenario && !m_pendingBox) {
        makeChartFor(made);
    } else if (classId == ciPerson && m_pendingBox) {
        XPtr<XChRecord> record;
        CDataUnknown *pending = copyPersonsDataOf(m_pendingBox.Get());
        CPosition *box = pending ? pending->AsBox() : nullptr;
        if (box && box->GetRecord(&record) && record) {
            XVariant value;
            value.SetObject(copyPersonsObjOf(made));
            DestinationServices()->Project().ExecuteCommand(
                XCommand(copyPersonsObjOf(copyPersonsDataOf(record.Get())), value));
        }
        m_pendingBox.Release();
    }
    return begun;
}

void CCopyPersons::makeChartFor(CDataUnknown *scenario)
{
    auto *owner = dynamic_cast<XChScenario *>(copyPersonsObjOf(scenario));
    XPtr<XChHierarchy> hierarchy;
    if (!owner || owner->AddHierarchy(&hierarchy) == -1 || !hierarchy)
        return;
    XPtr<XChart> chart;
    XPtr<XChSubChart> main;
    if (hierarchy->CreateChart(&chart) == -1 || !chart || !chart->GetChartSubChart(&main))
        return;
    CDataUnknown *mainData = copyPersonsDataOf(main.Get());
    CSubChart *subChart = mainData ? mainData->AsSubChart() : nullptr;
    CPosition *root = subChart ? subChart->Root() : nullptr;
    // The new chart's root box takes one subordinate, made in every chart of the hierarchy.
    auto *edit = dynamic_cast<XChHierarchyEdit *>(hierarchy.Get());
    if (root && edit)
        edit->AddBoxInCharts(root, CPosition::awSubordinate, -1, &m_pendingBox);
}

int CopyPersonsIntoNewProject(XIterator *persons, XPtr<XProject> *out)
{
    if (!out)
        return -2;
    out->Release();
    XPtr<XObj> first;
    if (!persons || (persons->Reset(), !persons->Next(first)) || !first)
        return 1;
    CDataUnknown *firstData = copyPersonsDataOf(first.Get());
    CCopyPersons copy(firstData ? copyPersonsObjOf(firstData) : nullptr);
    persons->Reset();
    XPtr<XObj> each;
    while (persons->Next(each))
        copy.AddPerson(dynamic_cast<XChPerson *>(each.Get()));
    return copy.Finish(out);
}

} // namespace kvx
