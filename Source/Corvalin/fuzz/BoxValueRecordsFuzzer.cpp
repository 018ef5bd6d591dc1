// Feeds arbitrary stored records to the value of a real box whose field is kept per box, as a
// chart reader does, writes the box while the value is an object, then completes the value with
// nothing recorded so that it goes into the box's table. Besides the sanitizers it checks what
// readers and writers rely on: the box writes the very same value records from its table as it
// wrote from the object; the value read through the box is the object's value; the object the
// box makes when asked for it again writes those records too; and the table keeps all of it
// through a second fold. The first byte chooses the field: its type (low three bits, 0 to 6, 7
// counting as 0) and a link field (0x8). The rest is a list of records, each a 16-bit tag, a
// 16-bit count and a 16-bit length followed by that many bytes.

#include "../tests/FieldTestSupport.h"
#include "../tests/StoredTree.h"
#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "FuzzProject.h"
#include "Smorvale/Model/XVariant.h"
#include "StoredRecordReader.h"
#include "StoredRecordWriter.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

namespace bvf {

using kvx::test::StoredTreeNode;

constexpr std::int16_t keptPerBox = 3;

/// A project with one scenario, hierarchy and chart, a field of the chosen kind kept per box and
/// one record box under the chart's root, made after the field so that it keeps its value in its
/// table; the history is let go, so that nothing holds the box's values. The recalculation of
/// formula fields is held, so that what the reader gave stays.
struct ValueBoard
{
    kvx::XPtr<kvx::CProject> project;
    kvx::XPtr<kvx::CScenario> scenario;
    kvx::CFieldDef *field = nullptr;
    int fieldId = -1;
    kvx::XPtr<kvx::CPosition> box;

    bool Make(std::uint8_t choice)
    {
        project = kvx::fuzz_support::NewAttachedProject();
        kvx::XPtr<kvx::XChScenario> scenarioMade;
        project->Creation().NewScenario(&scenarioMade, nullptr);
        scenario = kvx::XPtr<kvx::CScenario>(dynamic_cast<kvx::CScenario *>(scenarioMade.Get()));
        kvx::XPtr<kvx::XChHierarchy> hierarchyMade;
        if (!scenario || scenario->CreateHierarchy(&hierarchyMade) == -1)
            return false;
        auto *hierarchy = dynamic_cast<kvx::CHierarchy *>(hierarchyMade.Get());
        kvx::XPtr<kvx::XChart> chart;
        kvx::XPtr<kvx::XChSubChart> main;
        if (!hierarchy || hierarchy->CreateChart(&chart) == -1 || !chart ||
            !chart->GetChartSubChart(&main) || !main)
            return false;
        auto *subChart = dynamic_cast<kvx::CSubChart *>(main.Get());
        kvx::CPosition *root = subChart ? subChart->Root() : nullptr;
        // A field kept per box is a formula field: the recalculation at the end of each step
        // would compute its values, and those of one without a function are empty.
        if (!root || !kvx::test::field_test_support::HoldFormulaRecalculation(*project))
            return false;
        {
            kvx::CDoingScope step(project.Get());
            kvx::XPtr<kvx::XChFieldDef> made;
            project->NewFieldDef(&made, -1);
            field = dynamic_cast<kvx::CFieldDef *>(made.Get());
            if (!field)
                return false;
            const int type = choice & 0x7;
            const std::int32_t schema = 0x100 | (type == 7 ? 0 : type);
            field->SetFieldValue(kvx::CFieldDef::tagSchema, &schema, 0);
            const std::int16_t flags = (choice & 0x8) ? kvx::CFieldVal::linkFlag : 0;
            field->SetFieldValue(kvx::CFieldDef::tagLowFlags, &flags, 0);
            field->SetFieldValue(kvx::CFieldDef::tagOwner, &keptPerBox, 0);
            fieldId = field->CDataTNamed::GetId();
        }
        {
            kvx::CDoingScope step(project.Get());
            kvx::CHierarchyEdit(*hierarchy).AddSubordinate(&box, root, -1);
        }
        if (!box || !box->IsRecordBox())
            return false;
        LetHistoryGo();
        return true;
    }
    /// The history lets its records go; the end of the next step folds what they held.
    void LetHistoryGo()
    {
        project->ClearHistory(true, true);
        kvx::CDoingScope step(project.Get());
    }
    bool InTable() const { return box->ValueTable().Has(fieldId); }
    /// What the box writes for the field's value: its records and children.
    std::optional<StoredTreeNode> WrittenValue() const
    {
        StoredTreeNode written = kvx::test::WriteStoredTree(*box);
        for (StoredTreeNode &child : written.children) {
            if (child.classId == kvx::ciFieldVal && child.id == fieldId)
                return std::move(child);
        }
        return std::nullopt;
    }
    void TakeApart()
    {
        box.Release();
        scenario.Release();
        if (project) {
            project->ClearHistory(true, true);
            project->Detach();
        }
    }
};

/// Two values are the same when they are of one kind and equal, a real's bits counting (a value
/// that is not a number equals itself).
bool sameValue(const kvx::XVariant &a, const kvx::XVariant &b)
{
    if (a.GetKind() != b.GetKind())
        return false;
    if (a == b)
        return true;
    const double x = a.GetDouble();
    const double y = b.GetDouble();
    return x != x && y != y && std::memcmp(&x, &y, sizeof x) == 0;
}

/// The records of the object the box makes for the field's value when asked for it.
std::optional<StoredTreeNode> valueAskedFor(ValueBoard &board)
{
    kvx::XPtr<kvx::XObj> held;
    if (!board.box->FindChild(kvx::ciFieldVal, board.fieldId, &held) || !held)
        return std::nullopt;
    kvx::CDataUnknown *object = held->AsDataUnknown();
    if (!object)
        return std::nullopt;
    return kvx::test::WriteStoredTree(*object);
}

void checkBoxValue(ValueBoard &board, const std::vector<kvx::fuzz_support::InputRecord> &records)
{
    kvx::CProject &project = *board.project;
    project.BeginBatch();
    std::optional<StoredTreeNode> asObject;
    bool folded = false;
    kvx::XVariant objectValue;
    {
        kvx::XPtr<kvx::CDataUnknown> made =
            project.CreateObject(board.box.Get(), kvx::ciFieldVal, board.fieldId, nullptr);
        ZT_FUZZ_REQUIRE(!made.IsNull());
        ZT_FUZZ_REQUIRE(!board.InTable());
        kvx::fuzz_support::ApplyRecords(project, *made, records);
        asObject = board.WrittenValue();
        ZT_FUZZ_REQUIRE(asObject.has_value());
        project.EndObjectCopy(made.Get());
        auto *value = dynamic_cast<kvx::CFieldVal *>(made.Get());
        ZT_FUZZ_REQUIRE(value);
        objectValue = value->StoredValue();
        folded = board.InTable();
        if (!folded) {
            // A value the table cannot keep stays an object the box writes as it is.
            ZT_FUZZ_REQUIRE(!value->FitsTable());
            project.EndBatch();
            return;
        }
    }
    const std::optional<StoredTreeNode> fromTable = board.WrittenValue();
    ZT_FUZZ_REQUIRE(fromTable && *fromTable == *asObject);
    kvx::XVariant read;
    ZT_FUZZ_REQUIRE(board.box->ReadOwnValue(board.fieldId, read) && sameValue(read, objectValue));
    project.EndBatch();

    // Asked for again, the value is an object that writes the same records.
    const std::optional<StoredTreeNode> again = valueAskedFor(board);
    ZT_FUZZ_REQUIRE(again && *again == *asObject);

    // Once the history lets go, the value folds back, unchanged.
    board.LetHistoryGo();
    ZT_FUZZ_REQUIRE(board.InTable());
    const std::optional<StoredTreeNode> refolded = board.WrittenValue();
    ZT_FUZZ_REQUIRE(refolded && *refolded == *asObject);
    ZT_FUZZ_REQUIRE(board.box->ReadOwnValue(board.fieldId, read) && sameValue(read, objectValue));
}

} // namespace bvf

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    bvf::ValueBoard board;
    ZT_FUZZ_REQUIRE(board.Make(data[0]));
    ZT_FUZZ_REQUIRE(board.InTable());
    bvf::checkBoxValue(board, kvx::fuzz_support::ReadInputRecords(data + 1, size - 1));
    board.TakeApart();
    return 0;
}
