#include "Panovex/Staging/StagingWrites.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditStep.h"

namespace kvx::SAWrap::Utils {

int Execute(XProject *project, const XCommand &command)
{
    if (!project)
        return -1;
    // Inside the caller's open step this joins it.
    CZTEditStep step(project, EZTEditAction::StagingArea);
    return step.Execute(command);
}

XProject *ProjectOf(XObj *object)
{
    auto *element = object ? dynamic_cast<XObject *>(object) : nullptr;
    return element ? element->GetProject() : nullptr;
}

int IdOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

bool IsLive(XObj *object)
{
    auto *element = object ? dynamic_cast<XObject *>(object) : nullptr;
    return element && !element->IsDeleted();
}

namespace {

CPerson *ownPerson(XChPerson *person)
{
    CDataUnknown *data = person ? static_cast<XObj *>(person)->AsDataUnknown() : nullptr;
    return data ? data->AsPerson() : nullptr;
}

} // namespace

bool PersonValue(XChPerson *person, int fieldDefId, XVariant &out)
{
    CPerson *own = ownPerson(person);
    XVariant scratch;
    const XVariant *stored = own ? own->StoredValueForReading(fieldDefId, scratch) : nullptr;
    if (!stored || stored->IsEmpty())
        return false;
    out = *stored;
    return true;
}

bool SetPersonValue(XProject *project, XChPerson *person, int fieldDefId, const XVariant &value)
{
    CPerson *own = ownPerson(person);
    XPtr<XObj> held;
    if (!own || !own->GetFieldValue(fieldDefId, &held) || !held)
        return false;
    return Execute(project, XCommand(held.Get(), value)) == 0;
}

bool NewPerson(XChScenario *scenario, XPtr<XChPerson> *out)
{
    out->Release();
    return scenario && scenario->CreatePerson(out) != -1 && *out;
}

XVariant PersonAsValue(XChPerson *person)
{
    XVariant value;
    if (person)
        value.SetObject(static_cast<XObj *>(person));
    return value;
}

} // namespace kvx::SAWrap::Utils
