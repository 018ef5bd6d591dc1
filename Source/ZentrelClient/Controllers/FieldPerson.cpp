#include "ZentrelClient/Controllers/FieldPerson.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {
namespace {

/// The kind of field definition whose values the box's person keeps.
constexpr int kPersonFieldKind = 1;

CRecord *recordOf(XChField *field)
{
    XPtr<XChPosition> box;
    if (!field || !field->GetPosition(&box) || !box)
        return nullptr;
    CPosition *position = CPosition::Of(box.Get());
    return position ? position->Record() : nullptr;
}

} // namespace

bool CFieldPerson::IsVacantPersonField(XChField *field)
{
    XPtr<XChFieldDef> definition;
    if (!field || !field->GetFieldDef(&definition) || !definition ||
        definition->GetKind() != kPersonFieldKind)
        return false;
    CRecord *record = recordOf(field);
    XPtr<XChPerson> person;
    return record && !(record->GetPerson(&person) && person);
}

bool CFieldPerson::MakesPersons(XProject *project)
{
    auto *app = project ? dynamic_cast<XChartApp *>(project->GetHolder()) : nullptr;
    return app && app->GetAppAutoCreatePerson();
}

bool CFieldPerson::CanEdit(XChField *field, XProject *project)
{
    return field && (!IsVacantPersonField(field) || MakesPersons(project));
}

bool CFieldPerson::GivePerson(CZTModel &model, XChField *field, XProject *project,
                              XPtr<XChPerson> *out)
{
    XPtr<XChPosition> box;
    CRecord *record = recordOf(field);
    XPtr<XChScenario> scenario;
    XPtr<XChPerson> person;
    if (!IsVacantPersonField(field) || !MakesPersons(project) || !record ||
        !field->GetPosition(&box) || !box || !record->GetScenario(&scenario) || !scenario ||
        !model.NewPerson(&person, scenario.Get(), nullptr) || !person ||
        !model.SetPositionPerson(person.Get(), box.Get()))
        return false;
    if (out)
        *out = person;
    return true;
}

} // namespace kvx
