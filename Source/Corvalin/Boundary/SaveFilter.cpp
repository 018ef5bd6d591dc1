#include "Corvalin/Boundary/SaveFilter.h"

#include "Corvalin/Boundary/CollectFDAction.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/SaveSubChartSelection.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/Copy/ChartToProjectCopy.h"
#include "Corvalin/Copy/CopySelection.h"
#include "Corvalin/Copy/XSelection.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Project/Actions/EmbedPictureAction.h"
#include "Corvalin/Project/Actions/ProjectActions.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/ChangeRecorder.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XSaveChoice.h"
#include "Smorvale/Model/XVersion.h"

#include <QtCore/QString>

#include <map>
#include <set>
#include <vector>

namespace kvx {

namespace {

CProject *saveFilterProjectOf(XObj *object)
{
    return ProjectObject(object ? XGetProject(object) : nullptr);
}

int saveFilterClassOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->GetClassId() : 0;
}

bool saveFilterAutoRecalcClear(CProject &project)
{
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mAutoRecalc);
    project.GetProjectStyle(style);
    return (style.m_members & CProjectStyle::mAutoRecalc) == 0 || style.m_autoRecalc == 0;
}

void saveFilterSetAutoRecalc(CProject &project, bool on)
{
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mAutoRecalc);
    style.m_autoRecalc = on ? 1 : 0;
    project.ExecuteCommand(XCommand(static_cast<XChProject *>(&project), &style));
}

} // namespace

CSaveFilter::CSaveFilter(XSaveChoice *choice, XSaveBytes *sink)
    : m_sink(sink)
{
    try {
        prepare(choice);
    } catch (...) {
        dropPrepared();
    }
    if (m_prepared)
        m_preparedChoice = static_cast<XSaveChoice *>(m_prepared.Get());
}

CSaveFilter::~CSaveFilter()
{
    dropPrepared();
}

void CSaveFilter::dropPrepared()
{
    // A project made for the save is taken apart with the filter (history first); the user's
    // own project is only let go.
    XPtr<CProject> prepared = std::move(m_prepared);
    m_preparedChoice = nullptr;
    if (!prepared || prepared.Get() == m_source.Get())
        return;
    try {
        prepared->ClearHistory(true, true);
        prepared->Detach();
    } catch (...) {
        // nothing more can be done for a copy that cannot be taken apart
    }
}

void CSaveFilter::prepare(XSaveChoice *choice)
{
    XObj *object = choice ? choice->getTopChoice() : nullptr;
    if (!object)
        return;
    int options = 0;
    if (!choice->enumFlags(&options))
        options = 0;
    bool autoRecalcWasClear = false;

    XSelection *selection = dynamic_cast<XSelection *>(object);
    if (!selection && saveFilterClassOf(object) == ciSubChart) {
        m_subChartSelection = new CSaveSubChartSelection(choice);
        selection = m_subChartSelection.Get();
    }
    if (selection) {
        XChSubChart *root = selection->GetSubChart();
        m_source = saveFilterProjectOf(root);
        if (!m_source)
            return;
        if (options & soDropFormulas)
            autoRecalcWasClear = saveFilterAutoRecalcClear(*m_source);
        XPtr<CCopySelection> copier(new CCopySelection(root, selection, nullptr));
        XObj *listed = selection->GetItems();
        XPtr<XIterator> items(listed ? listed->AsIterator() : nullptr);
        for (const XPtr<XObj> &item : IteratedObjects(items.Get()))
            copier->Add(item.Get());
        if (!copyInto(*copier, choice))
            return;
    } else if (saveFilterClassOf(object) == ciProject) {
        m_source = saveFilterProjectOf(object);
        if (!m_source)
            return;
        if (options & soFullCopy) {
            XProject *copy = nullptr;
            const int copied = XCopyProject(&copy, static_cast<XChProject *>(m_source.Get()));
            if (copy) {
                m_prepared = ProjectObject(copy);
                copy->Release();
            }
            if (!IsResultSuccess(copied))
                dropPrepared();
        } else {
            m_prepared = m_source;
        }
        if (!m_prepared)
            return;
        if (options & soDropFormulas) {
            // The definitions are converted with automatic recalculation on; it ends as it was.
            autoRecalcWasClear = saveFilterAutoRecalcClear(*m_prepared);
            saveFilterSetAutoRecalc(*m_prepared, true);
        }
    } else if (saveFilterClassOf(object) == ciChart) {
        m_source = saveFilterProjectOf(object);
        if (!m_source)
            return;
        if (options & soDropFormulas)
            autoRecalcWasClear = saveFilterAutoRecalcClear(*m_source);
        XPtr<CChartToProjectCopy> copier(
            new CChartToProjectCopy(static_cast<XChProject *>(m_source.Get())));
        copier->Add(object);
        if (!copyInto(*copier, choice))
            return;
    } else {
        return; // a position, or any other object: nothing to prepare
    }

    applyOptions(options, autoRecalcWasClear);
    copyPathFromSource();
}

void CSaveFilter::markClassList(CCopyStorage &copier, XSaveChoice *choice, int classId)
{
    XPtr<XIterator> listed;
    if (!choice->enumChoices(classId, &listed))
        return;
    if (!listed)
        m_source->EnumTopLevel(classId, &listed);
    for (const XPtr<XObj> &object : IteratedObjects(listed.Get()))
        copier.Add(object.Get());
}

bool CSaveFilter::copyInto(CCopyStorage &copier, XSaveChoice *choice)
{
    for (int classId : {ciConstant, ciRefGroup, ciProfile, ciReport})
        markClassList(copier, choice, classId);
    // The built-in directories: the second, the third, then the first.
    for (int which : {2, 3, 1}) {
        XPtr<XChIndex> index;
        if (m_source->Document().BuiltInIndex(which, &index, true))
            copier.Add(index.Get());
    }
    for (int classId : {ciIndex, ciSummary})
        markClassList(copier, choice, classId);
    XPtr<XIterator> extra;
    if (choice->enumExtraChoices(&extra)) {
        for (const XPtr<XObj> &object : IteratedObjects(extra.Get()))
            copier.Add(object.Get());
    }

    XPtr<XProject> copy;
    const int copied = copier.Finish(&copy);
    m_prepared = ProjectObject(copy.Get());
    if (!IsResultSuccess(copied) || !m_prepared) {
        dropPrepared();
        return false;
    }
    keepListedFieldDefs(choice);
    if (!choice->acceptPrepared(static_cast<XChProject *>(m_prepared.Get()))) {
        dropPrepared();
        return false;
    }
    return true;
}

void CSaveFilter::keepListedFieldDefs(XSaveChoice *choice)
{
    XPtr<XIterator> listed;
    choice->enumChoices(ciFieldDef, &listed); // the answer itself does not matter here
    const std::vector<XPtr<XObj>> kept = IteratedObjects(listed.Get());
    if (kept.empty())
        return;
    std::map<long, XPtr<XObj>> byId;
    XPtr<XIterator> all;
    m_prepared->GetFieldDefs(&all);
    for (const XPtr<XObj> &object : IteratedObjects(all.Get())) {
        if (XChFieldDef *fieldDef = object->AsFieldDef())
            byId[fieldDef->GetId()] = object;
    }
    for (const XPtr<XObj> &object : kept) {
        if (XChFieldDef *fieldDef = object->AsFieldDef())
            byId.erase(fieldDef->GetId());
    }
    for (auto &entry : byId)
        m_prepared->ExecuteCommand(XCommand(entry.second.Get()));
}

void CSaveFilter::applyOptions(int options, bool autoRecalcWasClear)
{
    if (options == 0)
        return;
    CProject &project = *m_prepared;
    // The option actions run as steps of their own: the caller's open steps and batches are
    // closed for them and opened again afterwards. On the user's own project they stay
    // undoable as the caller's step was.
    CProjectMode &mode = project.Steps().Mode();
    const int batches = mode.BatchDepth();
    const int steps = project.GetStepDepth();
    const bool ownProject = m_prepared.Get() == m_source.Get();
    const bool undoable = ownProject && (steps == 0 || mode.Has(EProjectMode::Undoable));
    for (int i = 0; i < batches; ++i)
        mode.LeaveBatch();
    for (int i = 0; i < steps; ++i)
        project.CloseStep(0, false);

    if (options & soSettingsCleanUp) {
        project.OpenStep(0, 0, undoable);
        static_cast<XProject &>(project).ClearSavedFileInfo();
        project.CloseStep(0, false);
    }
    if (options & soDropFormulas)
        dropFormulas(autoRecalcWasClear, undoable);
    ChangedObjects changed;
    if (options & soTidyFieldDefs)
        tidyFieldDefs(undoable, changed);
    if (options & soEmbedPictures) {
        project.OpenStep(0, 0, undoable);
        EmbedAllPictures(project, CEmbedSettings());
        project.CloseStep(0, false);
    }
    if (options & soDropKind7Drawings) {
        project.OpenStep(0, 0, undoable);
        DeleteDrawingsOfType7(project);
        rememberDeleted(ciDrawing, ufDeleted, changed);
        project.CloseStep(0, false);
    }

    for (int i = 0; i < steps; ++i)
        project.OpenStep(0, 0, undoable);
    for (int i = 0; i < batches; ++i)
        mode.EnterBatch();
    if (changed.empty())
        return;
    // Announced in the caller's step; without one, in a step of their own, so that observers
    // hear of them when it ends rather than with some later step.
    const bool ownStep = project.GetStepDepth() == 0;
    if (ownStep)
        project.OpenStep(0, 0, false);
    for (const auto &[object, key] : changed) {
        if (CDataUnknown *data = object->AsDataUnknown())
            project.RecordObjectChange(data, key);
    }
    if (ownStep)
        project.CloseStep(0, false);
}

void CSaveFilter::rememberDeleted(int classId, int key, ChangedObjects &changed)
{
    CChangeRecorder *recorder = m_prepared->Steps().ChangeRecorder();
    XPtr<XIterator> deleted;
    if (!recorder || !recorder->GetChangedObjects(ufDeleted, classId, &deleted))
        return;
    for (XPtr<XObj> &object : IteratedObjects(deleted.Get()))
        changed.emplace_back(std::move(object), key);
}

void CSaveFilter::tidyFieldDefs(bool undoable, ChangedObjects &changed)
{
    CProject &project = *m_prepared;
    XPtr<XChTracking> tracking;
    project.Steps().GetTracking(&tracking);
    if (tracking && !tracking->IsEmpty())
        return; // tracked changes may still need the definitions
    project.OpenStep(0, 0, undoable);
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    for (const XPtr<XObj> &each : IteratedObjects(scenarios.Get())) {
        auto *scenario = dynamic_cast<XChScenario *>(each.Get());
        XPtr<XIterator> charts;
        if (scenario)
            scenario->GetCharts(&charts);
        for (const XPtr<XObj> &element : IteratedObjects(charts.Get())) {
            auto *chart = dynamic_cast<XChart *>(element.Get());
            XPtr<XChSubChart> own;
            if (chart && chart->GetChartSubChart(&own) && own)
                kvxutils::SetBoxDesigns(own.Get(), nullptr, nullptr, false);
        }
    }
    project.CloseStep(0, false);
    project.OpenStep(0, 0, undoable);
    CCollectFDAction(project).DeleteCandidates();
    rememberDeleted(ciFieldDef, ciFieldDef, changed);
    project.CloseStep(0, false);
}

void CSaveFilter::dropFormulas(bool autoRecalcWasClear, bool undoable)
{
    CProject &project = *m_prepared;
    project.OpenStep(0, 0, undoable);
    XPtr<XIterator> all;
    project.GetFieldDefs(&all);
    for (const XPtr<XObj> &object : IteratedObjects(all.Get())) {
        XChFieldDef *fieldDef = object->AsFieldDef();
        if (!fieldDef || fieldDef->GetKind() != 3)
            continue;
        XPropAuto<CFieldDefStyleProp> plain(CFieldDefStyle::mOwner);
        plain.m_owner = 1;
        project.ExecuteCommand(XCommand(object.Get(), &plain));
    }
    if (autoRecalcWasClear)
        saveFilterSetAutoRecalc(project, false);
    project.CloseStep(0, false);
}

void CSaveFilter::copyPathFromSource()
{
    if (!m_source || !m_prepared || m_source.Get() == m_prepared.Get())
        return;
    QString path;
    m_source->GetVersion()->GetVersionText1(path);
    m_prepared->GetVersion()->SetVersionText1(path);
}

bool CSaveFilter::GetClassList(int classId, XPtr<XIterator> *out)
{
    if (!m_preparedChoice) {
        if (out)
            *out = nullptr;
        return false;
    }
    return m_preparedChoice->enumChoices(classId, out);
}

XObj *CSaveFilter::GetRootObject()
{
    return m_preparedChoice ? m_preparedChoice->getTopChoice() : nullptr;
}

long CSaveFilter::Write(const void *data, long count)
{
    if (count == 0)
        return 0;
    if (!m_sink || count < 0 || !data)
        return -1;
    return m_sink->Write(count, data) ? count : -1;
}

} // namespace kvx
