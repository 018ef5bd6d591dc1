// Feeds arbitrary stored records to a version 6 layout of a fresh project (with two field
// definitions, ids the records may name), as a chart reader would: the records go to the
// layout root, then to each of a bounded choice of its cells (the first and the last ones, so
// that a grid up to the layout's cap still runs quickly), then to each item of those cells.
// A damaged record is answered with the object's class and leaves the object as it was. It
// checks that grid counts the layout cannot hold are refused with nothing built, that every
// key within the counts has exactly one cell and none lies outside them, that no merged range
// reaches past the grid, and that what the layout writes reads into a twin that writes the
// same again (for a grid of up to 4 Ki cells: copying the largest ones takes seconds). The input is a list of records, each a 16-bit tag, a 16-bit count and a 16-bit
// length followed by that many bytes.

#include "../tests/L6RecordTree.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Records.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "StoredRecordReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

kvx::XPtr<kvx::CL6Root> layoutFuzzRoot(kvx::CProject &project)
{
    kvx::XPtr<kvx::CDataUnknown> made;
    kvx::CDataHolder::CreateByClass(&project, kvx::ciBoxLayout6,
                                    std::max(project.NextId(kvx::ciBoxLayout6), 1), &made);
    return kvx::XPtr<kvx::CL6Root>(dynamic_cast<kvx::CL6Root *>(made.Get()));
}

// Whether a grid-count record asks for a grid the layout can hold.
bool layoutFuzzCountsFit(const kvx::fuzz_support::InputRecord &record)
{
    if (record.count < 4 || record.data.size() < 16)
        return false;
    std::int32_t counts[4];
    std::memcpy(counts, record.data.constData(), sizeof counts);
    for (std::int32_t count : counts) {
        if (count < 0 || count > kvx::l6records::maxGridCount)
            return false;
    }
    return 2 * (std::int64_t(counts[0]) + counts[1]) + std::int64_t(counts[2]) * counts[3] <=
           kvx::l6records::maxGridCells;
}

// The cells the records go to: all of a small grid, the first and the last of a large one
// (the records copied into every cell of a grid of 64 Ki cells would take minutes).
constexpr std::size_t layoutFuzzCellsFed = 32;

kvx::CL6Root::CellList layoutFuzzCellsToFeed(const kvx::CL6Root::CellList &cells)
{
    if (cells.size() <= layoutFuzzCellsFed)
        return cells;
    kvx::CL6Root::CellList chosen(cells.begin(), cells.begin() + layoutFuzzCellsFed / 2);
    chosen.insert(chosen.end(), cells.end() - layoutFuzzCellsFed / 2, cells.end());
    return chosen;
}

// The largest grid whose records the harness copies into a twin and back.
constexpr std::size_t layoutFuzzTwinCells = 4096;

// Whether the grid has a place under `key`: two columns beside each row above and below it,
// and the rows and columns of its body.
bool layoutFuzzHasPlace(const kvx::CL6Root &root, int key)
{
    const int row = kvxl6::RowOfKey(key);
    const int column = kvxl6::ColumnOfKey(key);
    if (key != kvxl6::CellKey(row, column) || row < 0)
        return false;
    if (column == -4 || column == -3)
        return row < root.AboveRowCount();
    if (column == -2 || column == -1)
        return row < root.BelowRowCount();
    return column >= 0 && row < root.RowCount() && column < root.ColumnCount();
}

void layoutFuzzCheckCells(kvx::CL6Root &root)
{
    const std::int64_t places = 2 * (std::int64_t(root.AboveRowCount()) + root.BelowRowCount()) +
                                std::int64_t(root.RowCount()) * root.ColumnCount();
    // One cell for each place, in ascending keys (the order the lookups rely on).
    if (std::int64_t(root.Cells().size()) != places)
        std::abort();
    const auto *previous = static_cast<const std::pair<int, kvx::XPtr<kvx::CL6Cell>> *>(nullptr);
    for (const auto &entry : root.Cells()) {
        if (!entry.second || entry.second->GetId() != entry.first ||
            !layoutFuzzHasPlace(root, entry.first) || (previous && previous->first >= entry.first))
            std::abort();
        previous = &entry;
    }
    // Every merged range covers cells that exist, so row and column work finds them.
    for (const kvx::L6Range &range : root.MergedRanges()) {
        for (int row = range.top; row < range.bottom; ++row) {
            for (int column = range.left; column < range.right; ++column) {
                if (!layoutFuzzHasPlace(root, kvxl6::CellKey(row, column)))
                    std::abort();
            }
        }
    }
}

// Feeds the records as a reader does; a damaged record is answered with the object's class and
// leaves it writing what it wrote before.
void layoutFuzzApply(kvx::CProject &project, kvx::CDataUnknown &object,
                     const std::vector<kvx::fuzz_support::InputRecord> &records)
{
    const auto before = kvx::fuzz_support::WrittenRecords(object);
    const auto refused = kvx::fuzz_support::ApplyRecords(project, object, records);
    if (!refused)
        return;
    if (refused->classId != object.GetClassId() || refused->reason == kvx::ERecordFault::None ||
        !(kvx::fuzz_support::WrittenRecords(object) == before))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    if (!project->Attach())
        return 0;
    for (int i = 0; i < 2; ++i) {
        kvx::XPtr<kvx::XChFieldDef> made;
        project->NewFieldDef(&made, -1);
    }
    {
        const std::vector<kvx::fuzz_support::InputRecord> records =
            kvx::fuzz_support::ReadInputRecords(data, size);
        kvx::XPtr<kvx::CL6Root> root = layoutFuzzRoot(*project);
        kvx::XPtr<kvx::CL6Root> twin = layoutFuzzRoot(*project);
        if (root && twin) {
            layoutFuzzApply(*project, *root, records);
            bool anyFits = false;
            for (const auto &record : records) {
                if (record.tag == kvx::l6records::tagCounts && layoutFuzzCountsFit(record))
                    anyFits = true;
            }
            if (!anyFits && !root->Cells().empty())
                std::abort();
            for (const auto &[key, cell] : layoutFuzzCellsToFeed(root->Cells())) {
                layoutFuzzApply(*project, *cell, records);
                for (const auto &item : cell->Items().Copy()) {
                    if (auto *own = dynamic_cast<kvx::CL6Item *>(item.Get()))
                        layoutFuzzApply(*project, *own, records);
                }
            }
            layoutFuzzCheckCells(*root);
            if (root->Cells().size() <= layoutFuzzTwinCells) {
                const kvx::test::L6RecordNode written = kvx::test::WriteL6Tree(*root);
                kvx::test::ReadL6Tree(*project, *twin, written);
                layoutFuzzCheckCells(*twin);
                kvx::test::L6RecordNode again = kvx::test::WriteL6Tree(*twin);
                again.id = written.id;
                if (!(again == written))
                    std::abort();
            }
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
    return 0;
}
