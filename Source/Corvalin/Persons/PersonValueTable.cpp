// A person's values kept without objects: its table, the objects made from it when asked for,
// the values read in place (its name among them), and the folding back of objects nobody else
// holds.

#include "Corvalin/FieldValues/FieldConditions.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/ValueFolds.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <utility>
#include <vector>

namespace kvx {

namespace person_value_table {

constexpr int personNameField = 1; ///< the project's designated person-name field

bool isLive(const CDataUnknown &object)
{
    return (object.GetState() & dsAttached) && !(object.GetState() & dsDeleted);
}

} // namespace person_value_table

CDataUnknown *CPerson::materialiseValue(int fieldDefId)
{
    XVariant value;
    if (!person_value_table::isLive(*this) || !m_table.Read(fieldDefId, value))
        return nullptr;
    // The entries put off are recorded before one of them becomes an object.
    settleTableRecords();
    XPtr<CDataUnknown> made;
    if (!CDataHolder::CreateByClass(this, ciFieldVal, fieldDefId, &made))
        return nullptr;
    CFieldVal *object = made ? made->AsFieldVal() : nullptr;
    if (!object)
        return nullptr;
    // Making the object changes nothing in the model: no record, no notice.
    object->TakeTableValue(value, true, IsMarked());
    object->TakeMarkOf(*this); // a value made during a stamped pass is marked as its person is
    m_table.Remove(fieldDefId);
    CProjectServices *project = m_values.empty() ? ProjectOf(this) : nullptr;
    m_values.Set(fieldDefId, object, project ? project->Fields().FieldDefsInOrder().size() : 0);
    noteValuesForFold();
    return object;
}

void CPerson::materialiseAllValues()
{
    if (!person_value_table::isLive(*this))
        return;
    while (!m_table.Empty()) {
        if (!materialiseValue(m_table.IdAt(0)))
            return;
    }
}

XPtr<CDataUnknown> CPerson::writingValue(std::size_t at)
{
    XVariant value;
    m_table.ValueAt(at, value);
    XPtr<CDataUnknown> held;
    if (!CDataHolder::CreateByClass(this, ciFieldVal, m_table.IdAt(at), &held))
        return {};
    CFieldVal *object = held ? held->AsFieldVal() : nullptr;
    if (!object)
        return {};
    object->TakeTableValue(value, false, false);
    return held;
}

void CPerson::WriteObjectLinks(XAction &action)
{
    writeHeaderAndChildren(action);
    if (IsLiveObjectWalk(action) || m_table.Empty())
        return;
    // A value kept in the table reaches the walk as a passing object, which the walks that
    // follow objects (the mark pass of a copy) do not enter, as it is not attached: the field
    // definition its object's header would name is named here.
    CProjectServices *project = ProjectOf(this);
    if (!project)
        return;
    for (std::size_t at = 0; at < m_table.Size(); ++at) {
        if (CDataUnknown *fieldDef = project->Fields().FieldDefOf(m_table.IdAt(at)))
            action.OnReference(static_cast<XObj *>(static_cast<XDataUnknown *>(fieldDef)));
    }
}

const XVariant *CPerson::StoredValueForReading(int fieldDefId, XVariant &scratch)
{
    if (GetState() & dsChildrenNotLoaded)
        notifyAccess(dsChildrenNotLoaded);
    if (CDataUnknown *held = m_values.ValueOf(fieldDefId);
        CFieldVal *object = held ? held->AsFieldVal() : nullptr)
        return &object->StoredValue();
    if (m_table.Read(fieldDefId, scratch))
        return &scratch;
    CDataUnknown *read = ValueForReading(fieldDefId);
    CFieldVal *standIn = read ? read->AsFieldVal() : nullptr;
    return standIn ? &standIn->StoredValue() : nullptr;
}

const XVariant *CPerson::KeptValueForReading(int fieldDefId, XVariant &scratch)
{
    if (GetState() & dsChildrenNotLoaded)
        notifyAccess(dsChildrenNotLoaded);
    if (CDataUnknown *held = m_values.ValueOf(fieldDefId);
        CFieldVal *object = held ? held->AsFieldVal() : nullptr)
        return &object->StoredValue();
    if (m_table.Read(fieldDefId, scratch))
        return &scratch;
    CDataUnknown *kept = m_values.StandInOf(fieldDefId);
    CFieldVal *standIn = kept ? kept->AsFieldVal() : nullptr;
    return standIn ? &standIn->StoredValue() : nullptr;
}

bool CPerson::NoteKeptValues(const std::vector<int> &ids, const std::vector<std::uint8_t> &marks,
                             std::vector<std::uint8_t> &seen) const
{
    if (GetState() & dsChildrenNotLoaded)
        return false;
    auto marked = [&marks](int id) {
        return id >= 0 && static_cast<std::size_t>(id) < marks.size() && marks[std::size_t(id)];
    };
    auto note = [&seen](int id, CDataUnknown *held) {
        CFieldVal *object = held ? held->AsFieldVal() : nullptr;
        if (!object || object->StoredValue().GetKind() != xvEmpty)
            seen[std::size_t(id)] = 1;
    };
    for (std::size_t at = 0; at < m_values.size(); ++at) {
        if (const int id = m_values.IdAt(at); marked(id))
            note(id, m_values.ValueAt(at));
    }
    for (std::size_t at = 0; at < m_table.Size(); ++at) {
        const int id = m_table.IdAt(at);
        if (marked(id) && m_table.KindAt(at) != xvEmpty)
            seen[std::size_t(id)] = 1;
    }
    if (m_values.HasStandIns()) {
        for (int id : ids) {
            if (CDataUnknown *standIn = marked(id) ? m_values.StandInOf(id) : nullptr)
                note(id, standIn);
        }
    }
    return true;
}

void CPerson::noteValuesForFold()
{
    CValueFolds::NoteOnce<CPerson, &CPerson::m_foldNoted>(*this);
}

bool CPerson::FoldValue(CDataUnknown &value, int otherHolders)
{
    CFieldVal *object = value.AsFieldVal();
    if (!object || !person_value_table::isLive(*this) ||
        m_values.ValueOf(value.GetId()) != &value || value.GetRefCount() > 1 + otherHolders ||
        !object->FitsTable())
        return false;
    settleTableRecords();
    if (!m_table.Put(value.GetId(), object->StoredValue()))
        return false;
    XPtr<CDataUnknown> held = m_values.Take(value.GetId());
    return true;
}

int CPerson::FoldValues(XUpdator *stepChanges, bool *heldBack)
{
    m_foldNoted = false;
    if (heldBack)
        *heldBack = false;
    if (!person_value_table::isLive(*this))
        return 0;
    // Chosen first: a fold takes the value out of the values being walked.
    std::vector<std::pair<CFieldVal *, int>> foldable;
    for (std::size_t at = 0; at < m_values.size(); ++at) {
        // The person's own reference is the only one: no undo record, no caller holds it.
        CDataUnknown *held = m_values.ValueAt(at);
        CFieldVal *value = held ? held->AsFieldVal() : nullptr;
        if (!value || !value->FitsTable())
            continue;
        // The step's changes are asked only about a value one other reference holds: after a
        // build every value is held by its undo record as well, and most by more.
        const auto references = value->GetRefCount();
        auto *asReported = static_cast<XDataUnknown *>(value);
        const int reported =
            references == 2 && stepChanges && stepChanges->GetObjectFlags(asReported) ? 1 : 0;
        if (references <= 1 + reported)
            foldable.emplace_back(value, reported);
        else if (heldBack)
            *heldBack = true;
    }
    int folded = 0;
    for (const auto &[value, reported] : foldable)
        folded += FoldValue(*value, reported) ? 1 : 0; // the last reference: the object goes
    return folded;
}

bool CPerson::nameText(QString &out)
{
    CProjectServices *project = ProjectOf(this);
    CDataUnknown *nameField =
        project ? project->Fields().DesignatedField(person_value_table::personNameField) : nullptr;
    if (!nameField)
        return false;
    const int id = nameField->GetId();
    CDataUnknown *value = m_values.ValueOf(id);
    if (!value) {
        // A name kept in the table, or an empty one, reads as kept unless the field's own
        // rules compute one: only then is an object asked (naming a person must not make an
        // object for every one).
        XFieldConditions *conditions = FieldConditions();
        XPtr<XObj> rules;
        if (!conditions || !conditions->GetFieldRules(&project->Root(), id, &rules) || !rules) {
            XVariant kept;
            if (!m_table.Read(id, kept) || kept.GetKind() != xvText)
                return false;
            out = kept.GetText();
            return true;
        }
        value = ValueForReading(id);
    }
    XVariant text;
    if (!value || !value->GetValue(text) || text.GetKind() != xvText)
        return false;
    out = text.GetText();
    return true;
}

bool CPerson::HasName()
{
    QString text;
    return nameText(text) && !text.isEmpty();
}

void CPerson::GetDisplayName(XVariant &out)
{
    out.Clear();
    out.SetText(u"");
    if (QString text; nameText(text))
        out.SetText(OneLineName(text));
}

} // namespace kvx
