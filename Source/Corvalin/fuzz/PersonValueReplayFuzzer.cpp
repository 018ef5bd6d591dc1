// Feeds arbitrary bytes to a person as the undo record of its value table, the form a stored
// tracked change hands back when it is rejected: one value (the first byte even) or the whole
// table of a new person (odd; its bit 1 says a designated field is among the entries). The
// person lives in a small project with a text, an amount and a date field, made anew for each
// input so that an input that breaks it breaks it alone. Besides the sanitizers it checks what
// undo relies on: each entry the record holds sets its field's value outright (an entry of no
// value takes the field's value away; of a field's entries in a table the last one holds), a
// malformed record sets none, and a record replayed once more changes nothing more.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Project/Project.h"
#include "FuzzProject.h"
#include "FuzzScenarioChart.h"
#include "StoredRecordWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace {

/// A project with three person fields (text, amount, date) and its stage.
struct PersonReplayStage
{
    kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    kvx::fuzz_support::ScenarioChart stage;

    PersonReplayStage()
    {
        ZT_FUZZ_REQUIRE(kvx::fuzz_support::NewScenarioChart(*project, stage));
        for (std::int32_t schema : {0x101, 0x102, 0x104}) {
            kvx::XPtr<kvx::XChFieldDef> made;
            project->NewFieldDef(&made, -1);
            auto *field = dynamic_cast<kvx::CFieldDef *>(made.Get());
            ZT_FUZZ_REQUIRE(field);
            kvx::CDoingScope step(project.Get());
            field->SetFieldValue(kvx::CFieldDef::tagSchema, &schema, 0);
        }
        project->ClearHistory(true, true);
    }
    ~PersonReplayStage()
    {
        stage = {};
        project->ClearHistory(true, true);
        project->Detach();
    }
    PersonReplayStage(const PersonReplayStage &) = delete;
    PersonReplayStage &operator=(const PersonReplayStage &) = delete;

    kvx::CPerson *NewPerson(kvx::XPtr<kvx::XChPerson> &held)
    {
        stage.scenario->CreatePerson(&held);
        return held ? dynamic_cast<kvx::CPerson *>(held->AsDataUnknown()) : nullptr;
    }
};

/// What a record says a field holds after its replay: a value, or none.
struct ReplayedEntry
{
    int fieldDefId = -1;
    bool present = false;
    kvx::XVariant value;
};

template <typename T> bool replayTake(const std::uint8_t *&at, const std::uint8_t *end, T &out)
{
    if (static_cast<std::size_t>(end - at) < sizeof(T))
        return false;
    std::memcpy(&out, at, sizeof(T));
    at += sizeof(T);
    return true;
}

/// The value of `kind` read from the bytes `[at, end)`, which it must fill exactly when `exact`
/// (a text of one value runs to the end; a table's text leads with its length in units).
bool replayValue(int kind, const std::uint8_t *&at, const std::uint8_t *end, bool exact,
                 kvx::XVariant &value)
{
    switch (kind) {
    case kvx::xvEmpty:
        return !exact || at == end;
    case kvx::xvText: {
        std::uint32_t length = 0;
        if (exact) {
            if ((end - at) % 2 != 0)
                return false;
            length = static_cast<std::uint32_t>((end - at) / 2);
        } else if (!replayTake(at, end, length) || static_cast<std::size_t>(end - at) / 2 < length) {
            return false;
        }
        std::vector<char16_t> units(length);
        if (length)
            std::memcpy(units.data(), at, length * 2);
        at += length * 2;
        value.SetText(units.data(), length);
        return true;
    }
    case kvx::xvMoney: {
        std::int64_t money = 0;
        if (!replayTake(at, end, money) || (exact && at != end))
            return false;
        value.SetMoney(money);
        return true;
    }
    case kvx::xvAmount:
    case kvx::xvDate: {
        double number = 0;
        if (!replayTake(at, end, number) || (exact && at != end))
            return false;
        value.SetDouble(number, kind);
        return true;
    }
    default:
        return false;
    }
}

/// The one entry of a value's record: the field id, a kind byte (0xff: no value), the value's
/// bytes. Nothing for bytes that are no such record.
std::optional<ReplayedEntry> replayOneEntry(const std::uint8_t *at, const std::uint8_t *end)
{
    ReplayedEntry entry;
    std::int32_t id = 0;
    std::uint8_t kind = 0;
    if (!replayTake(at, end, id) || !replayTake(at, end, kind))
        return std::nullopt;
    entry.fieldDefId = id;
    entry.present = kind != 0xff;
    if (entry.present ? !replayValue(kind, at, end, true, entry.value) : at != end)
        return std::nullopt;
    return entry;
}

/// The entries of a table's record: each the field id, a 16-bit kind (0xffff: no value), the
/// value's bytes. Nothing for bytes that are no such record.
std::optional<std::vector<ReplayedEntry>> replayTableEntries(const std::uint8_t *at,
                                                             const std::uint8_t *end)
{
    std::vector<ReplayedEntry> entries;
    while (at < end) {
        ReplayedEntry entry;
        std::int32_t id = 0;
        std::uint16_t kind = 0;
        if (!replayTake(at, end, id) || !replayTake(at, end, kind))
            return std::nullopt;
        entry.fieldDefId = id;
        entry.present = kind != 0xffff;
        if (entry.present && !replayValue(kind, at, end, false, entry.value))
            return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return entries;
}

/// Whether the two values are the same, bit for bit (a number that is no number among them).
bool replaySameValue(const kvx::XVariant &a, const kvx::XVariant &b)
{
    if (a.GetKind() != b.GetKind())
        return false;
    switch (a.GetKind()) {
    case kvx::xvText:
        return a.GetTextLength() == b.GetTextLength() &&
               std::equal(a.GetTextData(), a.GetTextData() + a.GetTextLength(), b.GetTextData());
    case kvx::xvMoney:
        return a.GetMoney() == b.GetMoney();
    case kvx::xvAmount:
    case kvx::xvDate: {
        const double x = a.GetDouble(), y = b.GetDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
        return true;
    }
}

/// The person holds what the entries say, the last one of each field deciding; entries whose
/// value no table keeps are passed by.
void replayRequireHeld(kvx::CPerson &person, const std::vector<ReplayedEntry> &entries)
{
    std::map<int, const ReplayedEntry *> last;
    for (const ReplayedEntry &entry : entries) {
        if (!entry.present || kvx::CBoxValueTable::CanKeep(entry.value))
            last[entry.fieldDefId] = &entry;
    }
    for (const auto &[id, entry] : last) {
        if (!entry->present) {
            ZT_FUZZ_REQUIRE(!person.KeepsValueOf(id));
            continue;
        }
        kvx::XVariant held;
        ZT_FUZZ_REQUIRE(person.ValueTable().Read(id, held));
        ZT_FUZZ_REQUIRE(replaySameValue(held, entry->value));
    }
    // No other field took a value.
    ZT_FUZZ_REQUIRE(person.ValueTable().Size() <=
                    static_cast<std::size_t>(std::count_if(
                        last.begin(), last.end(), [](const auto &e) { return e.second->present; })));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    PersonReplayStage board;
    const int tag = (data[0] & 1) == 0 ? kvx::CPerson::tableEntryTag
                    : (data[0] & 2)    ? kvx::CPerson::tableFoldDesignatedTag
                                       : kvx::CPerson::tableFoldTag;
    // The record's bytes, aligned as the undo buffer hands them over.
    std::vector<std::uint64_t> aligned((size - 1 + sizeof(std::uint64_t) - 1) /
                                       sizeof(std::uint64_t));
    if (size > 1)
        std::memcpy(aligned.data(), data + 1, size - 1);
    const int count = static_cast<int>(size - 1);

    kvx::XPtr<kvx::XChPerson> held;
    kvx::CPerson *person = board.NewPerson(held);
    ZT_FUZZ_REQUIRE(person);
    person->ExchAttr(tag, aligned.data(), count);
    // What the record says, read by the harness's own reading of the two forms.
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(aligned.data());
    if (tag == kvx::CPerson::tableEntryTag) {
        const auto entry = replayOneEntry(bytes, bytes + count);
        replayRequireHeld(*person, entry ? std::vector<ReplayedEntry>{*entry}
                                         : std::vector<ReplayedEntry>());
    } else {
        // A side after that is empty, or the mark of the whole table, finds nothing to bring
        // back or set aside in a new person.
        const auto entries = replayTableEntries(bytes, bytes + count);
        replayRequireHeld(*person, entries ? *entries : std::vector<ReplayedEntry>());
    }
    const auto once = kvx::fuzz_support::WrittenRecords(*person);
    person->ExchAttr(tag, aligned.data(), count);
    ZT_FUZZ_REQUIRE(kvx::fuzz_support::WrittenRecords(*person) == once);

    board.project->DeleteObject(person);
    board.project->ClearHistory(true, true);
    return 0;
}
