// A person made in a recorded step keeps the values set by name in its table with no record
// each: when the step is sealed it writes one record of its whole table (no entry before, the
// entries after), which undo and redo replay as they replay the record of one value, and
// report once. Anything else that changes its values or its table within the step (an object
// made from an entry or joining the person, a value folded back or read in, the person
// leaving) first writes that record where the change stands, and the values that follow are
// recorded one by one again. A copy into such a person files the values it copies the same way
// (TakesCopiedValueIntoTable, FileCopiedValue).
//
// The record holds no copy of the values and names no field: when undo replays it, what the
// person holds is exactly what the record was written with (every later change was undone
// first, and the person started its step with nothing), so the person sets its whole table
// aside as it takes it out, and the redo brings it back. A build of persons then holds a few
// bytes of history a person instead of all its values again. A step that change tracking may
// take (tracking on at the seal) names every field, with no entry before and its value after,
// as the tracking's stored records need them.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/ValueFolds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/IProjectNotices.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XVariant.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace kvx {

namespace person_table_fold {

/// The kind of an entry that says the field had none.
constexpr std::uint16_t noEntry = 0xffff;
/// The whole side before of a record whose side after is empty: no entry for each field the
/// table holds when undo replays it (see replayTableFold).
constexpr std::uint16_t wholeTableMark = 0xfffe;

// An entry: the field id (32 bits), the kind (16 bits), then for a text its length in units
// (32 bits) and its UTF-16 units, for money its 64 bits, for an amount or a date its double;
// nothing for an empty value or no entry. Every entry's size is even, so that a text's units
// keep the alignment of the side they are in (a replay hands the side over aligned).

template <typename T> unsigned char *put(unsigned char *at, const T &value)
{
    std::memcpy(at, &value, sizeof(T));
    return at + sizeof(T);
}

/// The units of a text entry's view (a view may hand a zero-terminated text with no length).
std::uint32_t textLength(const CBoxValueTable::View &view)
{
    std::uint32_t length = view.length;
    if (length == 0 && view.units) {
        while (view.units[length])
            ++length;
    }
    return length;
}

/// The bytes of the entry of `view` (null: no entry).
std::size_t entrySize(const CBoxValueTable::View *view)
{
    constexpr std::size_t head = sizeof(std::int32_t) + sizeof(std::uint16_t);
    if (!view)
        return head;
    switch (view->kind) {
    case xvText:
        return head + sizeof(std::uint32_t) + textLength(*view) * sizeof(char16_t);
    case xvMoney:
        return head + sizeof(std::int64_t);
    case xvAmount:
    case xvDate:
        return head + sizeof(double);
    default:
        return head;
    }
}

/// Writes the entry of `view` (null: no entry) at `at`, which has room for entrySize(view)
/// bytes; the end of what it wrote.
unsigned char *putEntry(unsigned char *at, int fieldDefId, const CBoxValueTable::View *view)
{
    at = put<std::int32_t>(at, fieldDefId);
    at = put<std::uint16_t>(at, view ? static_cast<std::uint16_t>(view->kind) : noEntry);
    if (!view)
        return at;
    switch (view->kind) {
    case xvText: {
        const std::uint32_t length = textLength(*view);
        at = put<std::uint32_t>(at, length);
        if (length)
            std::memcpy(at, view->units, length * sizeof(char16_t));
        return at + length * sizeof(char16_t);
    }
    case xvMoney:
        return put<std::int64_t>(at, view->money);
    case xvAmount:
    case xvDate:
        return put<double>(at, view->number);
    default:
        return at;
    }
}

template <typename T> bool take(const unsigned char *&at, const unsigned char *end, T &out)
{
    if (static_cast<std::size_t>(end - at) < sizeof(T))
        return false;
    std::memcpy(&out, at, sizeof(T));
    at += sizeof(T);
    return true;
}

/// Reads the entry at `at` and moves past it; into `value` unless it is null (a check of the
/// side's form only). False for bytes that are no entry.
bool takeEntry(const unsigned char *&at, const unsigned char *end, int &fieldDefId, bool &present,
               XVariant *value)
{
    std::int32_t id = 0;
    std::uint16_t kind = 0;
    if (!take(at, end, id) || !take(at, end, kind))
        return false;
    fieldDefId = id;
    present = kind != noEntry;
    if (value)
        value->Clear();
    switch (kind) {
    case noEntry:
    case xvEmpty:
        return true;
    case xvText: {
        std::uint32_t length = 0;
        if (!take(at, end, length) ||
            static_cast<std::size_t>(end - at) / sizeof(char16_t) < length)
            return false;
        // The side is aligned and every entry's size even: the units are aligned as well.
        if (value)
            value->SetText(reinterpret_cast<const char16_t *>(at), length);
        at += length * sizeof(char16_t);
        return true;
    }
    case xvMoney: {
        std::int64_t money = 0;
        if (!take(at, end, money))
            return false;
        if (value)
            value->SetMoney(money);
        return true;
    }
    case xvAmount:
    case xvDate: {
        double number = 0;
        if (!take(at, end, number))
            return false;
        if (value)
            value->SetDouble(number, kind);
        return true;
    }
    default:
        return false;
    }
}

/// Whether `data` is one side of a fold record, entry after entry; `entries` counts the
/// fields that have one.
bool isSide(const void *data, int count, std::size_t &entries)
{
    entries = 0;
    if (!data || count <= 0 || reinterpret_cast<std::uintptr_t>(data) % alignof(char16_t) != 0)
        return false;
    const auto *at = static_cast<const unsigned char *>(data);
    const unsigned char *end = at + count;
    int fieldDefId = -1;
    bool present = false;
    while (at < end) {
        if (!takeEntry(at, end, fieldDefId, present, nullptr))
            return false;
        entries += present ? 1 : 0;
    }
    return true;
}

} // namespace person_table_fold

void CPerson::putOffTableRecords(CDataFactory *factory)
{
    // Only a person that starts the step with nothing: the record's side before is no entry
    // for each of the fields it ends with.
    if (m_tableRecordsPutOff || !factory || factory->IsRecordingOff() || !m_table.Empty() ||
        !m_values.empty())
        return;
    if (CTracking *tracking = CTracking::Of(this); tracking && tracking->IsOn())
        return;
    CDoing *doing = factory->DeferringDoing();
    if (!doing)
        return;
    m_tableRecordsPutOff = true;
    doing->Defer(this, &CPerson::writeTableFoldOf);
}

void CPerson::settleTableRecords()
{
    if (!m_tableRecordsPutOff)
        return;
    // While the records are put off the step's doing records (it writes them when sealed).
    CDataFactory *factory = model_services::FactoryOf(this);
    writeTableFold(factory ? factory->DeferringDoing() : nullptr);
}

bool CPerson::TakesCopiedValueIntoTable(int fieldDefId, XVariant &current)
{
    if (!m_tableRecordsPutOff)
        return ReadsValueIntoTable(fieldDefId, current);
    // What SetValueOf asks before it puts a value into the table of a person made in the step.
    if (!(GetState() & dsAttached) || (GetState() & dsDeleted) ||
        model_services::IsReplayingHistory(this) || CFieldVal::DesignGivesLink(GetFactory()))
        return false;
    if (CTracking *tracking = CTracking::Of(this); tracking && tracking->IsOn())
        return false;
    return ReadsFieldIntoTable(fieldDefId, current);
}

bool CPerson::FileCopiedValue(int fieldDefId, const XVariant &value)
{
    if (!m_tableRecordsPutOff)
        return FileReadValue(fieldDefId, value);
    if (!CBoxValueTable::CanKeep(value) || !(GetState() & dsAttached) || (GetState() & dsDeleted) ||
        m_values.ValueOf(fieldDefId))
        return false;
    CProjectServices *project = ProjectOf(this);
    // The first value's block has room for every field: a person's fields come one by one.
    if (m_table.Empty() && project)
        m_table.Reserve(project->Fields().FieldDefsInOrder().size());
    if (!m_table.Put(fieldDefId, value))
        return false;
    closeReadFiling(fieldDefId);
    // The entry is part of the record of the whole table written at the seal.
    const CFieldDef *fieldDef = project ? project->Fields().FieldDefById(fieldDefId) : nullptr;
    const bool designated = isDesignated(fieldDef);
    noteFormulaInput(fieldDef);
    m_tableFoldDesignated = m_tableFoldDesignated || designated;
    noteTableChange(project, designated);
    return true;
}

void CPerson::writeTableFoldOf(CDataUnknown *object, CDoing *doing)
{
    // The doing holds a person it was asked to: the class is known.
    static_cast<CPerson *>(object)->writeTableFold(doing);
}

void CPerson::writeTableFold(CDoing *doing)
{
    namespace ptf = person_table_fold;
    if (!m_tableRecordsPutOff)
        return;
    m_tableRecordsPutOff = false;
    const bool designated = std::exchange(m_tableFoldDesignated, false);
    if (!doing || m_table.Empty())
        return;
    CTracking *tracking = CTracking::Of(this);
    const int tag = designated ? tableFoldDesignatedTag : tableFoldTag;
    if (!tracking || !tracking->IsOn()) {
        // The side before a mark, the side after empty (still a side, its data not null, so
        // that the redo replays it).
        const std::uint16_t mark = ptf::wholeTableMark;
        doing->RecordValue(this, tag, &mark, static_cast<int>(sizeof mark), &mark, 0);
        return;
    }
    // Both sides in one block, measured first so that it is allocated once and written in
    // place.
    const std::size_t entries = m_table.Size();
    const std::size_t beforeSize = entries * ptf::entrySize(nullptr);
    std::size_t afterSize = 0;
    for (std::size_t at = 0; at < entries; ++at) {
        CBoxValueTable::View view;
        m_table.StoredAt(at, view);
        afterSize += ptf::entrySize(&view);
    }
    std::vector<unsigned char> sides(beforeSize + afterSize);
    unsigned char *before = sides.data();
    unsigned char *after = before + beforeSize;
    for (std::size_t at = 0; at < entries; ++at) {
        CBoxValueTable::View view;
        m_table.StoredAt(at, view);
        before = ptf::putEntry(before, m_table.IdAt(at), nullptr);
        after = ptf::putEntry(after, m_table.IdAt(at), &view);
    }
    doing->RecordValue(this, tag, sides.data(), static_cast<int>(beforeSize),
                       sides.data() + beforeSize, static_cast<int>(afterSize));
}

void CPerson::replayTableFold(const void *data, int count, bool designated)
{
    namespace ptf = person_table_fold;
    CProjectServices *project = ProjectOf(this);
    CDataFactory *factory = model_services::FactoryOf(this);
    CValueFolds *folds = project ? &project->Notices().ValueFolds() : nullptr;
    if (count == 0) {
        // The empty side after: what undo set aside comes back.
        if (bringBackTable(factory, folds))
            noteTableChange(project, designated);
        return;
    }
    if (std::uint16_t mark = 0; count == static_cast<int>(sizeof mark) && data) {
        std::memcpy(&mark, data, sizeof mark);
        if (mark == ptf::wholeTableMark) {
            // Its side before: every value the person holds goes aside.
            if (setTableAside(factory, folds))
                noteTableChange(project, designated);
        }
        return;
    }
    // The side is checked whole first: a malformed one changes nothing.
    std::size_t entries = 0;
    if (!ptf::isSide(data, count, entries))
        return;
    // A side of entries (the form change tracking may take) says what each field holds.
    m_tableAside.Clear();
    // A redo into a person with nothing yet makes its table's block once, of the size it takes.
    if (entries && m_table.Empty() && m_values.empty())
        m_table.Reserve(entries);
    bool replayed = false;
    const auto *at = static_cast<const unsigned char *>(data);
    const unsigned char *end = at + count;
    int fieldDefId = -1;
    bool present = false;
    XVariant value;
    while (at < end && ptf::takeEntry(at, end, fieldDefId, present, &value)) {
        if (!CBoxValueTable::CanKeep(value))
            continue;
        replayEntry(factory, folds, fieldDefId, present, value);
        replayed = true;
    }
    // One report for the whole table, as for the values of one step.
    if (replayed)
        noteTableChange(project, designated);
}

bool CPerson::setTableAside(CDataFactory *factory, CValueFolds *folds)
{
    m_tableAside.Clear();
    if (m_table.Empty() && m_values.empty())
        return false;
    // The table's block changes hands whole; a value object made from an entry since sets its
    // value aside and goes as undo takes a value away (kept for the redo, see replayEntry).
    m_table.Swap(m_tableAside);
    if (m_values.empty())
        return true;
    std::vector<int> objectIds;
    objectIds.reserve(m_values.size());
    for (std::size_t at = 0; at < m_values.size(); ++at)
        objectIds.push_back(m_values.IdAt(at));
    for (const int fieldDefId : objectIds) {
        CDataUnknown *object = m_values.ValueOf(fieldDefId);
        CFieldVal *valueObject = object ? object->AsFieldVal() : nullptr;
        if (valueObject && CBoxValueTable::CanKeep(valueObject->StoredValue()))
            m_tableAside.Put(fieldDefId, valueObject->StoredValue());
        replayEntry(factory, folds, fieldDefId, false, XVariant());
    }
    return true;
}

bool CPerson::bringBackTable(CDataFactory *factory, CValueFolds *folds)
{
    if (m_tableAside.Empty())
        return false;
    if (m_table.Empty() && m_values.empty() && !m_values.HasStandIns() &&
        !(folds && folds->HasRetired())) {
        m_table.Swap(m_tableAside);
        m_tableAside.Clear(); // the empty block the table had room in
        return true;
    }
    if (m_table.Empty() && m_values.empty())
        m_table.Reserve(m_tableAside.Size());
    XVariant value;
    for (std::size_t at = 0; at < m_tableAside.Size(); ++at) {
        m_tableAside.ValueAt(at, value);
        replayEntry(factory, folds, m_tableAside.IdAt(at), true, value);
    }
    m_tableAside.Clear();
    return true;
}

} // namespace kvx
