// Setting a person's value by naming the field: a value nobody holds as an object goes
// straight into the person's table, and its undo record is one compact record of the person
// (the field, the entry before and the entry after) instead of a value object made, attached
// and recorded with its value; undo and redo replay that record onto the table, or onto the
// value object made from the entry since.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/ValueFolds.h"
#include "Corvalin/FieldValues/ValueHolders.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/IProjectNotices.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Persons/PersonValueReports.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kvx {

namespace person_value_setting {

constexpr int personFieldKind = 1;
/// The kind byte of a record side that says the field had no entry.
constexpr std::uint8_t noEntry = 0xff;
/// The field id and the kind byte lead every side.
constexpr std::size_t headSize = sizeof(std::int32_t) + 1;

/// One side of a table record: the field id, the kind (or noEntry), then the value's data (a
/// text's UTF-16 units, money's 64 bits, a number's double; nothing for an empty value).
class CEntryBytes
{
public:
    CEntryBytes(int fieldDefId, const XVariant *value)
    {
        const std::uint8_t kind = value ? static_cast<std::uint8_t>(value->GetKind()) : noEntry;
        std::size_t payload = 0;
        if (value && kind == xvText)
            payload = value->GetTextLength() * sizeof(char16_t);
        else if (value && (kind == xvMoney || kind == xvAmount || kind == xvDate))
            payload = sizeof(double);
        m_size = headSize + payload;
        if (m_size > sizeof m_small) {
            m_large.resize(m_size);
            m_bytes = m_large.data();
        }
        const std::int32_t id = fieldDefId;
        std::memcpy(m_bytes, &id, sizeof id);
        m_bytes[sizeof id] = kind;
        unsigned char *data = m_bytes + headSize;
        if (!payload)
            return;
        if (kind == xvText) {
            std::memcpy(data, value->GetTextData(), payload);
        } else if (kind == xvMoney) {
            const std::int64_t money = value->GetMoney();
            std::memcpy(data, &money, sizeof money);
        } else {
            const double number = value->GetDouble();
            std::memcpy(data, &number, sizeof number);
        }
    }
    CEntryBytes(const CEntryBytes &) = delete;
    CEntryBytes &operator=(const CEntryBytes &) = delete;

    const unsigned char *Data() const { return m_bytes; }
    int Size() const { return static_cast<int>(m_size); }

private:
    unsigned char m_small[64];
    std::vector<unsigned char> m_large;
    unsigned char *m_bytes = m_small;
    std::size_t m_size = 0;
};

/// What one side of a table record says; false for bytes that are no such side.
bool readEntry(const void *data, int count, int &fieldDefId, bool &present, XVariant &value)
{
    if (!data || count < static_cast<int>(headSize))
        return false;
    const auto *bytes = static_cast<const unsigned char *>(data);
    std::int32_t id = 0;
    std::memcpy(&id, bytes, sizeof id);
    const std::uint8_t kind = bytes[sizeof id];
    const auto payload = static_cast<std::size_t>(count) - headSize;
    const unsigned char *at = bytes + headSize;
    fieldDefId = id;
    present = kind != noEntry;
    value.Clear();
    switch (kind) {
    case noEntry:
    case xvEmpty:
        return payload == 0;
    case xvText: {
        if (payload % sizeof(char16_t) != 0)
            return false;
        std::vector<char16_t> units(payload / sizeof(char16_t));
        if (payload)
            std::memcpy(units.data(), at, payload);
        value.SetText(units.data(), static_cast<std::uint32_t>(units.size()));
        return true;
    }
    case xvMoney: {
        if (payload != sizeof(std::int64_t))
            return false;
        std::int64_t money = 0;
        std::memcpy(&money, at, sizeof money);
        value.SetMoney(money);
        return true;
    }
    case xvAmount:
    case xvDate: {
        if (payload != sizeof(double))
            return false;
        double number = 0;
        std::memcpy(&number, at, sizeof number);
        value.SetDouble(number, kind);
        return true;
    }
    default:
        return false;
    }
}

bool isLiveValueHolder(const CDataUnknown &object)
{
    return (object.GetState() & dsAttached) && !(object.GetState() & dsDeleted);
}

/// Records for undo that `person`'s table entry of `fieldDefId` went from `before` (none when
/// null) to `after`.
void recordEntryChange(CDataFactory &factory, CPerson *person, int fieldDefId,
                       const XVariant *before, const XVariant &after)
{
    const CEntryBytes was(fieldDefId, before);
    const CEntryBytes now(fieldDefId, &after);
    factory.RecordChange(person, CPerson::tableEntryTag, was.Data(), now.Data(), was.Size(),
                         now.Size());
}

} // namespace person_value_setting

CPerson::ESetValue CPerson::SetValueOf(int fieldDefId, const XVariant &value)
{
    namespace pvs = person_value_setting;
    if (GetState() & dsChildrenNotLoaded)
        notifyAccess(dsChildrenNotLoaded);
    CProjectServices *project = ProjectOf(this);
    auto *fieldDef = project ? project->Fields().FieldDefById(fieldDefId) : nullptr;
    if (!fieldDef || fieldDef->GetKind() != pvs::personFieldKind)
        return ESetValue::NoField;
    auto throughObject = [&] {
        // The value's object, or the stand-in handed out for the empty field (it joins the
        // person on its change, as an editor's change makes it join).
        XPtr<XObj> held;
        if (GetFieldValue(fieldDefId, &held) && held) {
            if (CDataUnknown *data = held->AsDataUnknown();
                CFieldVal *object = data ? data->AsFieldVal() : nullptr)
                object->SetValue(value);
        }
        return ESetValue::ThroughObject;
    };
    // An object someone was handed stays the value: it is set, never passed by.
    if (m_values.ValueOf(fieldDefId) || m_values.StandInOf(fieldDefId))
        return throughObject();
    CDataFactory *factory = model_services::FactoryOf(this);
    if (!tableTakesValues(factory))
        return throughObject();
    XVariant current;
    XVariant converted;
    bool designated = false;
    switch (putInTable(*factory, *fieldDef, fieldDefId, value, current, converted, designated)) {
    case ETablePut::NeedsObject:
        return throughObject();
    case ETablePut::Unchanged:
        return ESetValue::InTable;
    case ETablePut::Put:
        break;
    }
    noteTableChange(project, designated);
    return ESetValue::InTable;
}

bool CPerson::tableTakesValues(CDataFactory *factory)
{
    namespace pvs = person_value_setting;
    // Change tracking records value objects; a value the default design gives a link is no
    // table entry; a person on its way in or out takes its values as objects.
    CTracking *tracking = CTracking::Of(this);
    return factory && pvs::isLiveValueHolder(*this) && !model_services::IsReplayingHistory(this) &&
           !(tracking && tracking->IsOn()) && !CFieldVal::DesignGivesLink(GetFactory());
}

CPerson::ETablePut CPerson::putInTable(CDataFactory &factory, const CFieldDef &fieldDef,
                                       int fieldDefId, const XVariant &value, XVariant &current,
                                       XVariant &converted, bool &designated)
{
    const bool hadEntry = m_table.Read(fieldDefId, current);
    bool asGiven = false; // a text kept as given goes into the table without a copy between
    switch (CFieldVal::TableSettingFor(fieldDef, value, current, converted, &asGiven)) {
    case CFieldVal::ETableSetting::NeedsObject:
        return ETablePut::NeedsObject;
    case CFieldVal::ETableSetting::Unchanged:
        return ETablePut::Unchanged;
    case CFieldVal::ETableSetting::Put:
        break;
    }
    const XVariant &next = asGiven ? value : converted;
    if (!m_table.Put(fieldDefId, next))
        return ETablePut::NeedsObject;
    designated = isDesignated(&fieldDef);
    noteFormulaInput(&fieldDef);
    // A person made in this step records its whole table once, when the step is sealed.
    if (m_tableRecordsPutOff) {
        m_tableFoldDesignated = m_tableFoldDesignated || designated;
    } else {
        person_value_setting::recordEntryChange(factory, this, fieldDefId,
                                                hadEntry ? &current : nullptr, next);
    }
    return ETablePut::Put;
}

std::size_t CPerson::SetValuesOf(const NamedValue *values, std::size_t count)
{
    namespace pvs = person_value_setting;
    if (!values || count == 0)
        return 0;
    if (GetState() & dsChildrenNotLoaded)
        notifyAccess(dsChildrenNotLoaded);
    CProjectServices *project = ProjectOf(this);
    CDataFactory *factory = model_services::FactoryOf(this);
    // What SetValueOf asks of the person before its table takes a value, asked once: none of
    // the values can change it (a value set through an object is set as SetValueOf sets it).
    if (!project || !tableTakesValues(factory)) {
        std::size_t named = 0;
        for (std::size_t at = 0; at < count; ++at)
            named += SetValueOf(values[at].fieldDefId, *values[at].value) != ESetValue::NoField;
        return named;
    }
    if (m_table.Empty() && m_values.empty())
        ReserveValues(count);
    // The table's changes are noted once for a run of them, and before anything else is set.
    bool noted = false;
    bool designatedNoted = false;
    const auto note = [&] {
        if (noted)
            noteTableChange(project, designatedNoted);
        noted = designatedNoted = false;
    };
    std::size_t named = 0;
    XVariant current;
    XVariant converted;
    for (std::size_t at = 0; at < count; ++at) {
        const int fieldDefId = values[at].fieldDefId;
        const XVariant &value = *values[at].value;
        auto *fieldDef = project->Fields().FieldDefById(fieldDefId);
        if (!fieldDef || fieldDef->GetKind() != pvs::personFieldKind)
            continue;
        ++named;
        // An object someone was handed stays the value; a value only an object converts goes
        // through one, as SetValueOf sets it.
        const auto throughObject = [&] {
            note();
            SetValueOf(fieldDefId, value);
        };
        if (m_values.ValueOf(fieldDefId) || m_values.StandInOf(fieldDefId)) {
            throughObject();
            continue;
        }
        bool designated = false;
        const ETablePut put =
            putInTable(*factory, *fieldDef, fieldDefId, value, current, converted, designated);
        if (put == ETablePut::Unchanged)
            continue;
        if (put == ETablePut::NeedsObject) {
            throughObject();
            continue;
        }
        noted = true;
        designatedNoted = designatedNoted || designated;
    }
    note();
    return named;
}

void CPerson::ReserveValues(std::size_t count)
{
    // More than a project has fields is a caller's mistake, not a reason to take the memory.
    constexpr std::size_t mostReserved = 1024;
    m_table.Reserve(m_table.Size() + std::min(count, mostReserved));
}

bool CPerson::isDesignated(const CFieldDef *fieldDef)
{
    return fieldDef && (fieldDef->Flags() & CFieldVal::designatedFlag) != 0;
}

void CPerson::noteFormulaInput(const CFieldDef *fieldDef)
{
    if (fieldDef && fieldDef->IsReferencedByFormulas())
        value_holders::ReportFormulaInputOf(this, model_services::FactoryOf(this));
}

void CPerson::noteTableChange(CProjectServices *project, bool designated)
{
    // Rules read within the step see the new value; the report of the person and its boxes
    // is made once for all its values when the step closes.
    CFieldVal::ResetPersonRuleCaches(this);
    if (project) {
        project->Notices().PersonValueReports().Note(*this, designated);
    } else {
        CFieldVal::PersonReportMemo memo;
        CFieldVal::ReportPersonValueChange(this, designated, memo);
    }
}

void CPerson::replayTableEntry(const void *data, int count)
{
    namespace pvs = person_value_setting;
    int fieldDefId = -1;
    bool present = false;
    XVariant value;
    if (!pvs::readEntry(data, count, fieldDefId, present, value) || !CBoxValueTable::CanKeep(value))
        return;
    CProjectServices *project = ProjectOf(this);
    replayEntry(model_services::FactoryOf(this),
                project ? &project->Notices().ValueFolds() : nullptr, fieldDefId, present, value);
    const CFieldDef *fieldDef = project ? project->Fields().FieldDefById(fieldDefId) : nullptr;
    noteFormulaInput(fieldDef);
    noteTableChange(project, isDesignated(fieldDef));
}

void CPerson::replayEntry(CDataFactory *factory, CValueFolds *folds, int fieldDefId, bool present,
                          const XVariant &value)
{
    if (CDataUnknown *object = m_values.ValueOf(fieldDefId)) {
        // An object made from the entry since is the value now: it takes the entry's value,
        // or goes as undo takes a value away, kept aside so that a redo brings the same
        // object back.
        CFieldVal *valueObject = object->AsFieldVal();
        if (present && valueObject) {
            valueObject->TakeReplayedValue(value);
        } else if (!present) {
            XPtr<CDataUnknown> kept(object);
            if (factory)
                factory->DetachObject(object);
            else
                CDataUnknown::Delete(object);
            if (valueObject && object->IsDeleted() && !m_values.ValueOf(fieldDefId)) {
                valueObject->TakeReplayedValue(XVariant());
                if (folds)
                    folds->KeepRetired(this, fieldDefId, object);
            }
        }
    } else if (present) {
        XPtr<CDataUnknown> retired =
            folds ? folds->TakeRetired(this, fieldDefId) : XPtr<CDataUnknown>();
        CFieldVal *valueObject = retired ? retired->AsFieldVal() : nullptr;
        if (valueObject && valueObject->IsDeleted() && valueObject->GetHolder() == this &&
            factory && factory->AttachObject(valueObject) &&
            m_values.ValueOf(fieldDefId) == valueObject) {
            valueObject->TakeReplayedValue(value);
        } else {
            // A stand-in handed out for the empty field stands for nothing now (as when a
            // value object joins).
            releaseStandIn(fieldDefId, nullptr);
            m_table.Put(fieldDefId, value);
        }
    } else {
        m_table.Remove(fieldDefId);
    }
}

} // namespace kvx
