#include "Corvalin/Model/ModelServices.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Model/ProjectServices.h"

namespace kvx::model_services {

XChProject *ChartProjectOf(CDataUnknown *object)
{
    if (CProjectServices *project = ProjectOf(object))
        return &project->Project();
    return object ? dynamic_cast<XChProject *>(object->GetProject()) : nullptr;
}

XChProject *ChartProjectOf(XObj *object)
{
    if (!object)
        return nullptr;
    if (CDataUnknown *data = object->AsDataUnknown())
        return ChartProjectOf(data);
    return dynamic_cast<XChProject *>(XGetProject(object));
}

CDataFactory *FactoryOf(CDataUnknown *object)
{
    // An object's factory is nearly always its project, whose services name it without a cast.
    if (CProjectServices *project = ProjectOf(object))
        return &project->Factory();
    return object ? object->GetDataFactory() : nullptr;
}

bool IsReplayingHistory(CDataUnknown *object)
{
    CProjectServices *project = ProjectOf(object);
    return project && (project->Steps().IsInUndoRedo() ||
                       project->Steps().Mode().Has(EProjectMode::TrackReplay));
}

int NextSerialNumber(CDataUnknown *object)
{
    CProjectServices *project = ProjectOf(object);
    return project ? project->Notices().NextKeyNumber() : 0;
}

void NoteChange(CDataUnknown *object, int mask)
{
    if (CDataFactory *factory = object ? FactoryOf(object) : nullptr)
        factory->RecordObjectChange(object, mask);
}

bool IsRecording(CDataUnknown *object)
{
    CDataFactory *factory = FactoryOf(object);
    return factory && !factory->IsRecordingOff();
}

void RecordChange(CDataUnknown *object, int tag, const void *oldData, const void *newData,
                  int oldCount, int newCount)
{
    if (CDataFactory *factory = FactoryOf(object))
        factory->RecordChange(object, tag, oldData, newData, oldCount, newCount);
}

void RecordCallback(CDataUnknown *object, std::int32_t context, UndoCallbackFn fn,
                    std::intptr_t data)
{
    if (CDataFactory *factory = FactoryOf(object))
        factory->RecordCallbackFront(object, context, fn, data);
}

void NoteAttached(CDataUnknown *object)
{
    if (CDataFactory *factory = FactoryOf(object))
        factory->NoteAttached(object);
}

void NoteDetaching(CDataUnknown *object)
{
    if (CDataFactory *factory = FactoryOf(object))
        factory->NoteDetaching(object);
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
    CProjectServices *project = ProjectOf(holder);
    CDoingScope step(project ? &project->Project() : nullptr);
    return factory->CreateObject(holder, classId, factory->NextId(classId), nullptr);
}

XPtr<CDataUnknown> CreateChildInStep(CDataUnknown *holder, int classId, int id)
{
    CDataFactory *factory = FactoryOf(holder);
    if (!factory)
        return {};
    CDoingScope step(ChartProjectOf(holder));
    return factory->CreateObject(holder, classId, id, nullptr);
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
