#include "Corvalin/Position/ScenarioNotices.h"

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/PerBoxFieldsMemo.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/FieldOwnerChanges.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <optional>

namespace kvx {

namespace scenario_notices {

/// Whose values a field keeps: its persons' or each box's own.
enum EFieldOwner {
    foPersons = 1,
    foBoxes = 3,
};

/// The field definition `object` is; null for anything else.
CDataUnknown *fieldDefOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data && data->GetClassId() == ciFieldDef ? data : nullptr;
}

int ownerOf(CDataUnknown *fieldDef)
{
    XPtr<XChFieldDef> typed;
    QueryFrom(static_cast<XObj *>(fieldDef), &typed);
    return typed ? typed->GetKind() : 0;
}

/// The box's own value of the field; null when it holds none.
CDataUnknown *heldValueOf(CPosition &box, int fieldDefId)
{
    XPtr<XObj> found;
    return box.FindChild(ciFieldVal, fieldDefId, &found) && found ? found->AsDataUnknown()
                                                                  : nullptr;
}

/// The person's value of the field, made when the person has none yet; null without a person.
CDataUnknown *personValueOf(CPosition &box, int fieldDefId, CDataFactory &factory, bool make)
{
    XPtr<XChPerson> person;
    CRecord *record = box.Record();
    if (!record || !record->GetPerson(&person) || !person)
        return nullptr;
    CDataUnknown *personData = person->AsDataUnknown();
    XPtr<XObj> found;
    if (personData && personData->FindChild(ciFieldVal, fieldDefId, &found) && found)
        return found->AsDataUnknown();
    if (!make || !personData)
        return nullptr;
    XPtr<CDataUnknown> made = factory.CreateObject(personData, ciFieldVal, fieldDefId, nullptr);
    return made.Get();
}

/// Whether the box's person keeps a value of the field; asked without making its object.
bool personKeepsValue(CPosition &box, int fieldDefId)
{
    XPtr<XChPerson> person;
    CRecord *record = box.Record();
    if (!record || !record->GetPerson(&person) || !person)
        return false;
    CDataUnknown *personData = person->AsDataUnknown();
    CPerson *own = personData ? personData->AsPerson() : nullptr;
    return own && own->KeepsValueOf(fieldDefId);
}

/// Whether the box is drawn in the first chart of its scenario.
bool inFirstChart(CPosition &box)
{
    XPtr<XChScenario> scenario;
    XPtr<XIterator> charts;
    XPtr<XObj> first;
    if (!box.GetScenario(&scenario) || !scenario)
        return false;
    scenario->GetCharts(&charts);
    return charts && charts->Next(first) && first && first->AsDataUnknown() == box.ChartObject();
}

/// The factory the box's values are made and deleted through, outside the replay of undo and
/// redo (which bring values back and take them away by their own records); null otherwise.
CDataFactory *workingFactory(CPosition &box)
{
    if (!box.IsRecordBox() || model_services::IsReplayingHistory(&box))
        return nullptr;
    return model_services::FactoryOf(&box);
}

// Every box made asks these two of the project and each of its field definitions: each object
// is asked its class, without a run-time cast.

/// The field definition `object` is; null for anything else.
CFieldDef *fieldDefOfNotice(XObj *object)
{
    return CFieldDef::Of(object);
}

/// Whether some field definition of `project` keeps its values per box. Asked for every new
/// box, mostly of projects that have no such field: no iterator and no references.
bool anyFieldKeptPerBox(IProjectFields &fields)
{
    for (const XPtr<CDataUnknown> &object : fields.FieldDefsInOrder()) {
        CFieldDef *fieldDef = object->AsFieldDefinition();
        if (fieldDef && fieldDef->GetKind() == foBoxes)
            return true;
    }
    return false;
}

/// anyFieldKeptPerBox, answered from the memo a maker of many boxes holds installed.
bool anyFieldKeptPerBoxOf(CProjectServices &project)
{
    CPerBoxFieldsMemo *memo = project.PerBoxFieldsMemo();
    if (memo && memo->Known())
        return memo->Any();
    const bool any = anyFieldKeptPerBox(project.Fields());
    if (memo)
        memo->Remember(any);
    return any;
}

/// The box's own value of the field, made when the box holds none; null when none was made.
XPtr<CDataUnknown> makeOwnValue(CPosition &box, CDataFactory &factory, CDataUnknown *fieldDef)
{
    if (heldValueOf(box, fieldDef->GetId()))
        return {};
    return factory.CreateObject(&box, ciFieldVal, fieldDef->GetId(), nullptr);
}

/// Undo and redo of an empty value entered in a box's table for a field that came to be kept
/// per box: undo takes the box's value of the field out again (from the table, or the object
/// a reader made of it since), redo enters the empty value anew.
std::intptr_t replayEmptyTableValue(int code, CDataUnknown *object, std::int32_t fieldDefId,
                                    std::intptr_t data)
{
    CPosition *box = object ? object->AsBox() : nullptr;
    if (!box)
        return data;
    if (code == 1)
        box->DropOwnValueQuiet(fieldDefId);
    else if (code == 2)
        box->AddEmptyValue(fieldDefId);
    return data;
}

/// A box with neither a value of its own nor a person's value of the field keeps its empty
/// value in its table, as a new box does (no object, one undo record), unless new values take
/// a link from the design or the box is a clone. False, nothing done, otherwise.
bool enterEmptyTableValue(CPosition &box, CDataFactory &factory, CDataUnknown *fieldDef)
{
    const int id = fieldDef->GetId();
    if (box.Partner() || CFieldVal::DesignGivesLink(&factory) || personKeepsValue(box, id) ||
        !box.AddEmptyValue(id))
        return false;
    factory.RecordCallbackFront(&box, id, &replayEmptyTableValue, 0);
    return true;
}

void copyValue(CDataUnknown *from, CDataUnknown *into)
{
    if (!from || !into)
        return;
    CFullCopy copy(static_cast<XObj *>(into));
    copy.CopyFrom(static_cast<XObj *>(from));
}

} // namespace scenario_notices

void CScenarioNotices::BoxAttached(CPosition &box)
{
    namespace sn = scenario_notices;
    CDataFactory *factory = sn::workingFactory(box);
    CProjectServices *own = ProjectOf(&box);
    XChProject *project = factory && own ? &own->Project() : nullptr;
    if (!project || factory->IsReadingRecords())
        return;
    if (own && !sn::anyFieldKeptPerBoxOf(*own))
        return;
    XPtr<XIterator> fields;
    project->GetFieldDefs(&fields);
    XPtr<XObj> next;
    // A box keeps its values in its table, empty or, for a clone, its partner's, unless new
    // values take a link from the design; the box's own records bring them back. Asked once a
    // box, and only when the project has such a field.
    std::optional<bool> inTable;
    while (fields && fields->Next(next)) {
        CFieldDef *def = sn::fieldDefOfNotice(next.Get());
        if (!def || def->GetKind() != sn::foBoxes)
            continue;
        if (!inTable)
            inTable = !CFieldVal::DesignGivesLink(factory);
        if (*inTable && !box.Partner()) {
            box.AddEmptyValue(def->GetId());
            continue;
        }
        if (*inTable && box.AddValueLike(def->GetId(), *box.Partner()))
            continue;
        XPtr<CDataUnknown> made = sn::makeOwnValue(box, *factory, def);
        // A clone shows its partner's record: it starts with the partner's value.
        if (made && box.Partner())
            sn::copyValue(sn::heldValueOf(*box.Partner(), def->GetId()), made.Get());
    }
}

void CScenarioNotices::FieldCreated(CPosition &box, CDataUnknown *fieldDef)
{
    namespace sn = scenario_notices;
    CDataFactory *factory = sn::workingFactory(box);
    if (factory && fieldDef && fieldDef->GetClassId() == ciFieldDef &&
        sn::ownerOf(fieldDef) == sn::foBoxes)
        sn::makeOwnValue(box, *factory, fieldDef);
}

void CScenarioNotices::FieldDeleted(CPosition &box, CDataUnknown *fieldDef)
{
    namespace sn = scenario_notices;
    CDataFactory *factory = sn::workingFactory(box);
    if (!factory || !fieldDef || fieldDef->GetClassId() != ciFieldDef)
        return;
    for (int classId : {int(ciFieldFmt), int(ciFieldVal)}) {
        XPtr<XObj> found;
        if (box.FindChild(classId, fieldDef->GetId(), &found) && found)
            factory->DeleteObject(found->AsDataUnknown());
    }
}

void CScenarioNotices::FieldOwnerChanging(CPosition &box, XObj *fieldDef, int newOwner)
{
    namespace sn = scenario_notices;
    CDataUnknown *def = sn::fieldDefOf(fieldDef);
    if (newOwner == sn::foBoxes && def && sn::workingFactory(box))
        FieldOwnerChangingFrom(box, fieldDef, newOwner, sn::ownerOf(def));
}

void CScenarioNotices::FieldOwnerChangingFrom(CPosition &box, XObj *fieldDef, int newOwner,
                                              int oldOwner)
{
    namespace sn = scenario_notices;
    CDataFactory *factory = sn::workingFactory(box);
    CDataUnknown *def = sn::fieldDefOf(fieldDef);
    if (newOwner != sn::foBoxes || !factory || !def)
        return;
    if (oldOwner == sn::foPersons && sn::enterEmptyTableValue(box, *factory, def))
        return;
    XPtr<CDataUnknown> made = sn::makeOwnValue(box, *factory, def);
    // The field kept its persons' values: the box starts with its person's.
    if (made && oldOwner == sn::foPersons)
        sn::copyValue(sn::personValueOf(box, def->GetId(), *factory, false), made.Get());
}

void CScenarioNotices::FieldOwnersChangingFrom(CPosition &box, CFieldOwnerChanges &changes)
{
    namespace sn = scenario_notices;
    const std::vector<CFieldOwnerChange> &all = changes.Changes();
    CDataFactory *factory = sn::workingFactory(box);
    if (!factory || all.empty())
        return; // each change would find no factory
    // What enterEmptyTableValue asks of every field, asked once: the box's partner, the
    // design's link, the box's person.
    std::optional<bool> &designLink = changes.DesignLink();
    if (!designLink)
        designLink = CFieldVal::DesignGivesLink(factory);
    bool together = changes.Distinct() && !box.Partner() && !*designLink;
    XPtr<XChPerson> person;
    CRecord *record = together ? box.Record() : nullptr;
    if (record)
        record->GetPerson(&person);
    CDataUnknown *personData = person ? person->AsDataUnknown() : nullptr;
    CPerson *own = personData ? personData->AsPerson() : nullptr;
    if (person && !own)
        together = false; // a person of another kind: asked field by field
    // A person that keeps no value of a field made after its values is asked nothing more.
    const bool personAsked = own && own->KeepsValueFrom(changes.LowestId());
    for (std::size_t at = 0; together && at < all.size(); ++at) {
        const CFieldOwnerChange &change = all[at];
        together = change.newOwner == sn::foBoxes && change.oldOwner == sn::foPersons &&
                   change.isFieldDef && !(personAsked && own->KeepsValueOf(change.fieldDefId));
    }
    std::size_t done = 0;
    if (together) {
        std::vector<int> entered;
        entered.reserve(all.size());
        box.ReserveOwnValues(all.size()); // one block for the new entries, not one per four
        for (; done < all.size() && box.AddEmptyValue(all[done].fieldDefId); ++done)
            entered.push_back(all[done].fieldDefId);
        if (!entered.empty()) {
            const std::intptr_t list = changes.Hold(entered);
            if (list) {
                factory->RecordCallbackFront(&box, entered.front(), &CFieldOwnerChanges::Replay,
                                             list);
                CFieldOwnerChanges::Let(list);
            } else {
                for (int id : entered)
                    factory->RecordCallbackFront(&box, id, &sn::replayEmptyTableValue, 0);
            }
        }
    }
    // The rest, each as on its own (all of them unless the box took every field together).
    for (; done < all.size(); ++done)
        FieldOwnerChangingFrom(box, all[done].fieldDef, all[done].newOwner, all[done].oldOwner);
}

void CScenarioNotices::FieldOwnerChanged(CPosition &box, XObj *fieldDef, int oldOwner)
{
    namespace sn = scenario_notices;
    CDataFactory *factory = sn::workingFactory(box);
    CDataUnknown *def = sn::fieldDefOf(fieldDef);
    CDataUnknown *own =
        oldOwner == sn::foBoxes && def && factory ? sn::heldValueOf(box, def->GetId()) : nullptr;
    if (!own)
        return;
    XPtr<CDataUnknown> keep(own);
    // One chart speaks for the record, so that the person takes one box's value.
    if (sn::ownerOf(def) == sn::foPersons && sn::inFirstChart(box))
        sn::copyValue(own, sn::personValueOf(box, def->GetId(), *factory, true));
    factory->DeleteObject(own);
}

} // namespace kvx
