// Feeds arbitrary bytes to a person as the undo record of its value table, the form a stored
// tracked change hands back when it is rejected: one value (the first byte even) or the whole
// table of a new person (odd; its bit 1 says a designated field is among the entries). The
// person lives in a small project with a text, an amount and a date field. Besides the
// sanitizers it checks what undo relies on: a record replayed once more changes nothing more
// (each entry sets its field's value outright, a malformed record sets none).

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Project/Project.h"
#include "FuzzProject.h"
#include "FuzzScenarioChart.h"
#include "StoredRecordWriter.h"

#include <cstdint>
#include <cstring>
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

    kvx::CPerson *NewPerson(kvx::XPtr<kvx::XChPerson> &held)
    {
        stage.scenario->CreatePerson(&held);
        return held ? dynamic_cast<kvx::CPerson *>(held->AsDataUnknown()) : nullptr;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static PersonReplayStage board;
    if (size < 1)
        return 0;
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
    const auto once = kvx::fuzz_support::WrittenRecords(*person);
    person->ExchAttr(tag, aligned.data(), count);
    ZT_FUZZ_REQUIRE(kvx::fuzz_support::WrittenRecords(*person) == once);

    board.project->DeleteObject(person);
    board.project->ClearHistory(true, true);
    return 0;
}
