#include "Corvalin/Model/ModelServices.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Project/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectMode.h"

#include <typeinfo>

namespace kvx::model_services {

namespace {

// An object's factory is nearly always the project itself: recognised by its exact class
// before the run-time cast that would find it too, as these services run for every object a
// step makes or changes.

CProject *projectOfServicesFactory(CDataHolder *factory)
{
    return ExactCast<CProject>(factory);
}

} // namespace

CDataFactory *FactoryOf(CDataUnknown *object)
{
    CDataHolder *factory = object ? object->GetFactory() : nullptr;
    if (factory && typeid(*factory) == typeid(CProject))
        return static_cast<CProject *>(factory);
    return dynamic_cast<CDataFactory *>(factory);
}

bool IsReplayingHistory(CDataUnknown *object)
{
    CProject *project = projectOfServicesFactory(object ? object->GetFactory() : nullptr);
    return project && (project->IsInUndoRedo() || project->Mode().Has(EProjectMode::TrackReplay));
}

int NextSerialNumber(CDataUnknown *object)
{
    CProject *project = projectOfServicesFactory(object ? object->GetFactory() : nullptr);
    return project ? project->NextKeyNumber() : 0;
}

void NoteChange(CDataUnknown *object, int mask)
{
    if (CDataFactory *factory = object ? FactoryOf(object) : nullptr)
        factory->RecordObjectChange(object, mask);
}

bool ReplaceReference(CDataUnknown *owner, int tag, XPtr<CDataUnknown> &field, CDataUnknown *now)
{
    if (field.Get() == now)
        return false;
    if (CDataFactory *factory = FactoryOf(owner))
        factory->RecordChangeShort(owner, tag, field.Get(), now);
    field = XPtr<CDataUnknown>(now);
    return true;
}

XPtr<CDataUnknown> CreateChildInStep(CDataUnknown *holder, int classId)
{
    CDataFactory *factory = FactoryOf(holder);
    if (!factory)
        return {};
    XProject *project = factory->GetProject();
    CDoingScope step(project && typeid(*project) == typeid(CProject)
                         ? static_cast<CProject *>(project)
                         : dynamic_cast<XChProject *>(project));
    return factory->CreateObject(holder, classId, factory->NextId(classId), nullptr);
}

void DeleteEachChild(CDataUnknown *holder, const std::function<CDataUnknown *()> &first)
{
    CDataFactory *factory = FactoryOf(holder);
    while (factory) {
        XPtr<CDataUnknown> child(first());
        if (!child)
            return;
        factory->DeleteObject(child.Get());
        if (first() == child.Get())
            return;
    }
}

} // namespace kvx::model_services
