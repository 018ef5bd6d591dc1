#include "Panovex/Staging/SAContent.h"

#include "Corvalin/Copy/FieldValInheritor.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Staging/StagingWrites.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

namespace kvx::SAWrap {
namespace {

/// The new-box kind the target is asked for; -1 for an unknown placement.
int relationOf(EStagingPosInsert placement)
{
    switch (placement) {
    case spSubordinate:
        return CPosition::awSubordinate;
    case spCoWorker:
        return CPosition::awLeftCoWorker;
    case spCoWorkerOther:
        return CPosition::awRightCoWorker;
    default:
        return -1;
    }
}

XChRecord *recordOf(XChPosition *box)
{
    CPosition *own = CPosition::Of(box);
    return own ? static_cast<XChRecord *>(own->Record()) : nullptr;
}

void inheritFrom(XChPosition *target, XChPosition *made)
{
    kvxutils::Field::FieldValInheritor inherit(target, kvxutils::Field::npPasted, made,
                                               kvxutils::Field::fdfOnMove);
    inherit.DoCopy(false);
}

} // namespace

XChPosition *BaseContent::CreatePosition(XChPosition *target, EStagingPosInsert placement)
{
    CPosition *own = CPosition::Of(target);
    const int relation = relationOf(placement);
    if (!own || relation < 0 || !own->IsKindFrom2To4())
        return nullptr;
    // The new box gets no person of its own: the entry's person goes into it.
    XProject *project = Utils::ProjectOf(static_cast<XObj *>(target));
    auto *app = project ? dynamic_cast<XChartApp *>(project->GetHolder()) : nullptr;
    const bool automatic = app && app->GetAppAutoCreatePerson();
    if (automatic)
        app->SetAppAutoCreatePerson(false);
    XPtr<XChPosition> made;
    const bool added = own->AddBox(relation, &made) && made;
    if (automatic)
        app->SetAppAutoCreatePerson(true);
    if (!added)
        return nullptr;
    // The chart keeps the new box; the caller gets it without a reference.
    return made.Get();
}

void BaseContent::MoveToPosition(XChPosition *made, XChPosition *target)
{
    XChRecord *record = recordOf(made);
    XPtr<XChPerson> person;
    XProject *project = GetProject();
    if (!record || !GetPerson(&person) || !person || !project)
        return;
    // The box names the person first, so that the person is never without a place.
    Utils::Execute(project, XCommand(static_cast<XObj *>(record), Utils::PersonAsValue(person.Get())));
    ReleasePerson();
    inheritFrom(target, made);
}

void BaseContent::CopyToPosition(XChPosition *made, XChPosition *target)
{
    XChRecord *record = recordOf(made);
    XPtr<XChPerson> person;
    XProject *project = GetProject();
    if (!record || !GetPerson(&person) || !person || !project)
        return;
    XPtr<XChScenario> scenario;
    XPtr<XChPerson> copy;
    if (record->GetScenario(&scenario) && scenario && Utils::NewPerson(scenario.Get(), &copy)) {
        XPtr<XIterator> definitions;
        if (auto *chartProject = dynamic_cast<XChProject *>(project))
            chartProject->GetFieldDefs(&definitions);
        XPtr<XObj> element;
        while (definitions && definitions->Next(element)) {
            auto *definition = element ? dynamic_cast<XChFieldDef *>(element.Get()) : nullptr;
            XVariant value;
            if (definition &&
                Utils::PersonValue(person.Get(), int(definition->GetId()), value))
                Utils::SetPersonValue(project, copy.Get(), int(definition->GetId()), value);
        }
    }
    Utils::Execute(project, XCommand(static_cast<XObj *>(record), Utils::PersonAsValue(copy.Get())));
    inheritFrom(target, made);
}

} // namespace kvx::SAWrap
