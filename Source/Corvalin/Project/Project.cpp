#include "Corvalin/Project/Project.h"

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/FieldValues/ValueFolds.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/TrackingLog.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Persons/PersonValueReports.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Smorvale/AccessFilter/AccessFilter.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIFHolder.h"

#include <algorithm>
#include <iterator>

namespace kvx {

// Sets the "new" bit of every object it is applied to: an object deleted with that bit keeps
// no list of its holders.
class CFinalMark final : public XDataAction
{
public:
    void Apply(CDataUnknown *object) override
    {
        if (object)
            object->setStateBits(dsNew);
    }
};

namespace {

/// Whether the object is a profile made of other profiles.
bool isCompositeProfile(const XPtr<CDataUnknown> &object)
{
    if (!object || object->GetClassId() != ciProfile)
        return false;
    auto *profile = dynamic_cast<XChProfile *>(object.Get());
    return profile && profile->GetProfileKind() == 3;
}

} // namespace

XPtr<CProject> CProject::MakeProject()
{
    return MakeProject(nullptr);
}

XPtr<CProject> CProject::MakeProject(XIFHolder *holder)
{
    XPtr<CProject> project;
    project.Assign(new CProject(holder));
    return project;
}

CProject *ProjectObject(XObj *object)
{
    return object ? ExactCast<CProject>(object->AsDataUnknown()) : nullptr;
}

CProjectImpl::CProjectImpl(CProject &project, XIFHolder *holder)
    : steps(&project, *this)
    , stepEnd(project, *valueFolds, *personReports)
    , parameters(project)
    , pictures(project)
    , versionFront(project, version)
    , defaults(project, collections)
    , fields(project, *this)
    , document(project, *this)
    , creation(project, *this)
    , keys(*this)
    , fileInfo(project, *this)
    , walks(project)
    , holderServices(project, *this)
    , services(project, project, project,
               {steps, stepEnd, defaults, version, pictures, fields, parameters, document})
    , holder(holder)
{}

CProject::CProject(XIFHolder *holder)
    : m_impl(std::make_unique<CProjectImpl>(*this, holder))
{
    SetProjectServices(&m_impl->services);
    m_impl->version.StartDates(m_impl->holderServices.Now());
    // Hosts without the full application start their projects in document mode 1.
    if (const XBacking *backing = m_impl->holderServices.GetBacking();
        backing && backing->GetHostKind() != 0)
        m_impl->documentMode = 1;
}

CProject::~CProject() = default;

int CProject::GetClassId()
{
    return ciProject;
}

bool CProject::IsAttached() const
{
    return (GetState() & dsAttached) != 0;
}

// ---- life cycle ----

bool CProject::Attach()
{
    XPtr<CDataUnknown> hold(this);
    BeginBatch();
    // The shared default formats come first; when one cannot be made the project is unusable.
    if (!CUndoHistory::IsFailure(GetResult()) && !AttachFactory()) {
        EndBatch();
        SetResult(prFailed, true); // the batch's end must not cover the failure
        return false;
    }
    // Only the first attach makes the built-in objects.
    if (!IsAttached() && !CUndoHistory::IsFailure(GetResult()) && !makeBuiltIns(true)) {
        // A project without its built-in objects is unusable: what was made goes again.
        SetResult(prFailed, false);
        emptyCollections(false);
    }
    if (!CUndoHistory::IsFailure(GetResult())) {
        StartDownloadNotices();
        m_impl->version.Identity(); // made once, kept ever after
        clearStateBits(dsDeleted | dsNew);
        setStateBits(dsAttached | dsUnmarked);
    }
    EndBatch();
    return !CUndoHistory::IsFailure(GetResult());
}

bool CProject::makeBuiltIns(bool withShared)
{
    // Built-in objects of classes the registry does not know are left out. A class whose
    // creator makes nothing, or whose object the project does not take, stops the chain.
    bool complete = true;
    auto make = [this, &complete](int classId, int id) -> XPtr<CDataUnknown> {
        if (!complete || !FindCreator(classId))
            return {};
        XPtr<CDataUnknown> made;
        if (CreateByClass(this, classId, id, &made) && made && made->Attach())
            return made;
        complete = false;
        return {};
    };
    make(ciConstant, 100);
    make(ciDesignMap, ciProject);
    make(ciDesignMap, ciDrawing);
    if (withShared) {
        m_impl->collections.BuiltInCriteria() = make(ciCriteria, 0);
        m_impl->collections.BuiltInExpGroup() = make(ciRefGroup, 0);
    }
    make(ciIndex, -1);
    make(ciIndex, -2);
    make(ciIndex, -3);
    make(ciTracking, 0);
    return complete;
}

void CProject::emptyCollections(bool keepShared)
{
    // Everything is taken out of the collections first, so that the RemoveChild calls the
    // deletions make find nothing left to change.
    for (auto &designated : m_impl->designated)
        designated.Release();
    m_impl->ownSubChart.Release();
    m_impl->recordMap.Clear();
    std::vector<XPtr<CDataUnknown>> taken = m_impl->collections.TakeAll();
    for (auto &parameter : m_impl->parameters.TakeAll())
        taken.push_back(std::move(parameter));

    // Composite profiles go first: they list other profiles.
    std::stable_partition(taken.begin(), taken.end(), [](const XPtr<CDataUnknown> &object) {
        return isCompositeProfile(object);
    });
    CTopLevelCollections &collections = m_impl->collections;
    for (auto &object : taken) {
        const bool shared =
            object == collections.BuiltInCriteria() || object == collections.BuiltInExpGroup();
        if (keepShared && shared)
            continue;
        if (!object->IsDeleted())
            Delete(object.Get());
    }
    if (keepShared) {
        // The built-in criteria and expression group go back, unchanged.
        if (collections.BuiltInCriteria())
            collections.Map(ciCriteria)[0] = collections.BuiltInCriteria();
        if (collections.BuiltInExpGroup())
            collections.List(ciRefGroup).push_back(collections.BuiltInExpGroup());
    } else {
        collections.BuiltInCriteria().Release();
        collections.BuiltInExpGroup().Release();
    }
    m_impl->keys.Forget(keepShared);
}

void CProject::Detach()
{
    if (!IsAttached())
        return;
    // Nothing may bring an object back once the project is taken apart, and objects deleted
    // from now on keep no holders alive: deleted children and their holders would otherwise
    // keep each other.
    m_impl->valueFolds->Forget();
    m_impl->personReports->Forget();
    ClearHistory(true, true);
    {
        // Every object is marked new, so that deleting it keeps no ancestor list.
        CFinalMark mark;
        forAllData(mark);
    }
    {
        // The tracking records nothing of the emptying; it is held until it is told to resume,
        // although it is deleted with the rest.
        XPtr<CDataUnknown> tracking = m_impl->collections.Slot(CTopLevelCollections::slotTracking);
        auto *tracker = dynamic_cast<XChTracking *>(tracking.Get());
        if (tracker)
            tracker->SuspendTracking();
        emptyCollections(false);
        if (tracker)
            tracker->ResumeTracking();
    }
    // What the emptying deleted is gone for good and may already be freed: no step may report
    // it afterwards.
    m_impl->steps.Update().Discard();
    StopDownloadNotices();
    GetCache()->DetachDefaults();
    clearStateBits(dsAttached);
}

void CProject::Finalize()
{
    m_impl->steps.Mode().Set(EProjectMode::Finalising, true);
    XPtr<CDataUnknown> hold(this);
    BeginBatch();
    Detach();
    EndBatch();
    m_impl->steps.History().ClearHistory(true, true);
    m_impl->steps.Update().Discard();
    CDataFactory::Finalize();
}

void CProject::Clear()
{
    const bool ownBatch = !m_impl->steps.IsInBatch();
    if (ownBatch)
        BeginBatch();
    emptyCollections(true);
    m_impl->fileInfo.RecallSavedFile(); // no hierarchy of the emptied project was forgotten
    {
        // The shared formats go, except the defaults, which are filed again under id 0.
        QuietScope quiet(*this);
        GetCache()->RestoreDefaults();
    }
    if (!makeBuiltIns(false))
        SetResult(prFailed, false);
    if (ownBatch)
        EndBatch();
}

// ---- collections ----

bool CProject::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    if (CDataFactory::AcceptChild(child))
        return true; // a shared format, filed by the cache
    if (IsParameterClassId(child->GetClassId())) {
        m_impl->parameters.Accept(child);
        return true;
    }
    if (!m_impl->collections.Accept(child))
        return false;
    auto &pending = m_impl->pendingPlaces;
    const auto place = std::find_if(pending.begin(), pending.end(), [child](const auto &entry) {
        return entry.object.Get() == child;
    });
    if (place != pending.end()) {
        const CProjectImpl::PendingPlace taken = *place;
        pending.erase(place);
        m_impl->PlaceInList(*this, m_impl->collections.List(child->GetClassId()), taken.tag, child,
                            taken.partner.Get());
    }
    return true;
}

void CProject::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    XPtr<CDataUnknown> kept(child);
    CDataFactory::RemoveChild(child);
    const int classId = child->GetClassId();
    bool found = false;
    if (IsParameterClassId(classId)) {
        found = m_impl->parameters.Take(child);
    } else {
        if (classId == ciFieldDef && m_impl->collections.Find(ciFieldDef, child->GetId()) == child)
            m_impl->fields.DropDesignation(child);
        found = m_impl->collections.Take(child);
    }
    if (found)
        Delete(child); // finishes the deletion; the object keeps its holders
}

bool CProject::FindChild(int classId, int id, XPtr<XObj> *out)
{
    if (!out)
        return false;
    CDataUnknown *found = nullptr;
    if (classId == ciProject)
        found = id == 0 ? this : nullptr;
    else if (IsParameterClassId(classId))
        found = m_impl->parameters.Find(classId, id);
    else
        found = m_impl->collections.Find(classId, id);
    if (!found && CDataFactory::FindChild(classId, id, out))
        return true;
    if (!found && GetCache()) // the shared formats are filed by the cache
        found = GetCache()->Find(classId, id);
    if (!found) {
        out->Release();
        return false;
    }
    *out = XPtr<XObj>(static_cast<XObject *>(found));
    return true;
}

void CProject::GetChildren(int classId, XPtr<XIterator> *out)
{
    if (!out)
        return;
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    const std::vector<XPtr<CDataUnknown>> children = IsParameterClassId(classId)
                                                         ? m_impl->parameters.Children(classId)
                                                         : m_impl->collections.Children(classId);
    for (const XPtr<CDataUnknown> &child : children)
        list->append(static_cast<XObject *>(child.Get()));
    list->xiRestart();
    *out = XPtr<XIterator>(list.Get());
}

XVersion *CProject::GetVersion()
{
    return &m_impl->versionFront;
}

std::size_t CProject::ChildCount() const
{
    return m_impl->collections.Count() + m_impl->parameters.Count();
}

bool CProject::GetFieldDef(long id, XChFieldDef **out)
{
    if (out)
        *out = nullptr;
    if (!out)
        return false;
    CDataUnknown *found = m_impl->collections.Find(ciFieldDef, static_cast<int>(id));
    XChFieldDef *fieldDef = found ? found->AsFieldDef() : nullptr;
    if (!fieldDef)
        return false;
    fieldDef->AddRef();
    *out = fieldDef;
    return true;
}

// ---- what the collaborators keep ----

XIFHolder *CProject::GetHolder()
{
    return m_impl->holder;
}

double CProject::CurrentDate()
{
    return m_impl->holderServices.Now();
}

bool CProject::IsQuiet()
{
    if (CDataFactory::IsQuiet() || m_impl->steps.IsInBatch())
        return true;
    const XBacking *backing = m_impl->holderServices.GetBacking();
    return backing && !backing->IsAutoCreatePerson();
}

bool CProject::IsRecordingOff()
{
    return CDataFactory::IsRecordingOff() || m_impl->steps.IsInBatch();
}

void CProject::RegisterKey(XObject *object)
{
    m_impl->keys.RegisterKey(object);
}

void CProject::UnregisterKey(XObject *object)
{
    m_impl->keys.UnregisterKey(object);
}

CStepEndWorker &CProject::StepEndWorker()
{
    return m_impl->stepEnd;
}

CProjectServices &CProject::Services()
{
    return m_impl->services;
}

CProjectPictures &CProject::Pictures()
{
    return m_impl->pictures;
}

bool CProject::MakePicture(XPtr<kvxpu::IPUPicture> &out, const QString &name, int sourceKind)
{
    return m_impl->pictures.GetPictureForFile(&out, name, sourceKind);
}

bool CProject::MakePictureFromData(XPtr<kvxpu::IPUPicture> &out, int format,
                                   std::uint32_t length, const void *data, const QString &name)
{
    return m_impl->pictures.GetPictureForData(&out, format, length, data, name);
}

CProjectParameters &CProject::Parameters()
{
    return m_impl->parameters;
}

CProjectVersionInfo &CProject::VersionInfo()
{
    return m_impl->version;
}

CDefaultsStore &CProject::Defaults()
{
    return m_impl->defaults;
}

CDocumentState &CProject::Document()
{
    return m_impl->document;
}

CProjectFields &CProject::Fields()
{
    return m_impl->fields;
}

CProjectCreation &CProject::Creation()
{
    return m_impl->creation;
}

CProjectKeys &CProject::Keys()
{
    return m_impl->keys;
}

CFileInfoSource &CProject::FileInfo()
{
    return m_impl->fileInfo;
}

CProjectWalks &CProject::Walks()
{
    return m_impl->walks;
}

CHolderServices &CProject::HolderServices()
{
    return m_impl->holderServices;
}

} // namespace kvx
