#include "Corvalin/Model/ModelServices.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Project/DoingScope.h"
#include "Corvalin/Project/Project.h"

namespace kvx::model_services {

CDataFactory *FactoryOf(CDataUnknown *object)
{
    return object ? dynamic_cast<CDataFactory *>(object->GetFactory()) : nullptr;
}

bool IsReplayingHistory(CDataUnknown *object)
{
    auto *project = dynamic_cast<CProject *>(FactoryOf(object));
    return project && project->IsInUndoRedo();
}

int NextSerialNumber(CDataUnknown *object)
{
    auto *project = dynamic_cast<CProject *>(FactoryOf(object));
    return project ? project->NextKeyNumber() : 0;
}

void NoteChange(CDataUnknown *object, int mask)
{
    if (CDataFactory *factory = object ? FactoryOf(object) : nullptr)
        factory->RecordObjectChange(object, mask);
}

XPtr<CDataUnknown> CreateChildInStep(CDataUnknown *holder, int classId)
{
    CDataFactory *factory = FactoryOf(holder);
    if (!factory)
        return {};
    CDoingScope step(dynamic_cast<XChProject *>(factory->GetProject()));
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
