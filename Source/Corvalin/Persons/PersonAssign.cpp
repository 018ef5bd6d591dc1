#include "Corvalin/Persons/PersonAssign.h"

#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvxutils {

void PersonToRecord(kvx::XChPerson *person, kvx::XChRecord *record, kvx::XProject *project)
{
    if (!record || !project)
        return;
    kvx::XVariant value;
    value.SetObject(person);
    // The record turns the reference into its person link; the project records the step.
    project->ExecuteCommand(kvx::XCommand(record, value));
}

void PersonToPosition(kvx::XChPerson *person, kvx::XChPosition *position, kvx::XProject *project)
{
    auto *box = dynamic_cast<kvx::XChRecordBox *>(position);
    if (!box)
        return;
    kvx::XPtr<kvx::XChRecord> record;
    if (!box->GetRecord(&record) || !record)
        return;
    PersonToRecord(person, record.Get(), project);
}

} // namespace kvxutils
