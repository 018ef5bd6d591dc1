#include "Corvalin/Model/ModelServices.h"

#include "Corvalin/Factory/ObjectFactory.h"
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

} // namespace kvx::model_services
