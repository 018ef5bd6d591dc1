// Feeds arbitrary stored records to a version 5 layout of a fresh project (with two field
// definitions, ids the records may name), as a chart reader would: the records go to the
// layout, then to each of its cells, rows, items and grid lines (of a large grid the first
// cells and lines only, so that a grid up to the layout's cap still runs quickly). The layout
// starts with both fields placed, a label and a separator, so that every element class meets
// the records. It checks that the grid never holds more cells than its cap, that every cell
// and grid line sits at the place its key names, that rows and items carry their index as id
// and a proportional row one weight per item, and that what the layout writes reads into a
// twin that equals it and writes the same again (for a grid of up to 4 Ki cells: copying the
// largest ones takes seconds). The input is a list of records, each a 16-bit
// tag, a 16-bit count and a 16-bit length followed by that many bytes.

#include "../tests/L5RecordTree.h"
#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5GridLine.h"
#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "StoredRecordReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

kvx::XPtr<kvx::CBoxLayout> layout5FuzzLayout(kvx::CProject &project)
{
    kvx::XPtr<kvx::CDataUnknown> made;
    kvx::CDataHolder::CreateByClass(&project, kvx::ciBoxLayout5,
                                    std::max(project.NextId(kvx::ciBoxLayout5), 1), &made);
    return kvx::XPtr<kvx::CBoxLayout>(kvx::CBoxLayout::Of(made.Get()));
}

// The cells, and the lines of each direction, that the records go to: the records copied into
// every cell of a grid of 64 Ki cells would take minutes.
constexpr int layout5FuzzFedPerClass = 24;

// The largest grid whose records the harness copies into a twin and back.
constexpr long long layout5FuzzTwinCells = 4096;

// The elements below the layout the records go to, parents before their children: the first
// cells (the header's among them) with their rows and items, and the first grid lines.
std::vector<kvx::XPtr<kvx::CDataUnknown>> layout5FuzzElements(kvx::CBoxLayout &layout)
{
    std::vector<kvx::XPtr<kvx::CDataUnknown>> elements;
    int cells = 0;
    for (int row = kvx::l5records::headerRow;
         row < layout.RowCount() && cells < layout5FuzzFedPerClass; ++row) {
        const int columns = row < 0 ? 2 : layout.ColumnCount();
        for (int column = 0; column < columns && cells < layout5FuzzFedPerClass; ++column) {
            kvx::CRowsCell *cell = layout.CellAt(row, column);
            if (!cell)
                continue;
            ++cells;
            elements.emplace_back(cell);
            for (const auto &line : cell->Rows()) {
                elements.push_back(line);
                if (kvx::CItemsRow *items = kvx::CItemsRow::Of(line.Get())) {
                    for (const auto &item : items->Items())
                        elements.push_back(item);
                }
            }
        }
    }
    for (int n = 0; n < std::min(layout.HorzLineCount(), layout5FuzzFedPerClass); ++n)
        elements.emplace_back(layout.HorzLine(n));
    for (int n = 0; n < std::min(layout.VertLineCount(), layout5FuzzFedPerClass); ++n)
        elements.emplace_back(layout.VertLine(n));
    return elements;
}

void layout5FuzzCheck(kvx::CBoxLayout &layout)
{
    const long long cells = static_cast<long long>(layout.RowCount()) * layout.ColumnCount();
    if (layout.RowCount() < 1 || layout.ColumnCount() < 1 ||
        cells > kvx::l5records::maxL5GridCells ||
        layout.HorzLineCount() != layout.RowCount() - 1 ||
        layout.VertLineCount() != layout.ColumnCount() - 1)
        std::abort();
    for (int row = kvx::l5records::headerRow; row < layout.RowCount(); ++row) {
        const int columns = row < 0 ? 2 : layout.ColumnCount();
        for (int column = 0; column < columns; ++column) {
            kvx::CRowsCell *cell = layout.CellAt(row, column);
            if (!cell || cell->GetId() != kvxls::Key5(row, column))
                std::abort();
            for (std::size_t index = 0; index < cell->Rows().size(); ++index) {
                kvx::CDataUnknown *line = cell->Rows()[index].Get();
                if (!line || line->GetId() != static_cast<int>(index))
                    std::abort();
                kvx::CItemsRow *items = kvx::CItemsRow::Of(line);
                if (!items)
                    continue;
                if (items->IsProportional() ? items->Weights().size() != items->Items().size()
                                            : !items->Weights().empty())
                    std::abort();
                for (std::size_t item = 0; item < items->Items().size(); ++item) {
                    if (items->Items()[item]->GetId() != static_cast<int>(item))
                        std::abort();
                }
            }
        }
    }
    for (int n = 0; n < layout.HorzLineCount(); ++n) {
        if (!layout.HorzLine(n) || layout.HorzLine(n)->GetId() != kvxls::Key5(n + 1, 0))
            std::abort();
    }
    for (int n = 0; n < layout.VertLineCount(); ++n) {
        if (!layout.VertLine(n) || layout.VertLine(n)->GetId() != kvxls::Key5(0, n + 1))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    if (!project->Attach())
        return 0;
    std::vector<kvx::XPtr<kvx::XChFieldDef>> defs(2);
    for (auto &def : defs)
        project->NewFieldDef(&def, -1);
    {
        const std::vector<kvx::fuzz_support::InputRecord> records =
            kvx::fuzz_support::ReadInputRecords(data, size);
        kvx::XPtr<kvx::CBoxLayout> layout = layout5FuzzLayout(*project);
        kvx::XPtr<kvx::CBoxLayout> twin = layout5FuzzLayout(*project);
        if (layout && twin) {
            for (auto &def : defs)
                layout->AddField(def.Get());
            kvx::XPtr<kvxls::ILSRow> row;
            if (kvx::CRowsCell *head = layout->CellAt(kvx::l5records::headerRow, 0)) {
                head->InsertRow(0, 0, &row);
                head->InsertRow(0, 1, &row);
                if (auto *items = dynamic_cast<kvxls::ILSItemsRow *>(row.Get())) {
                    kvx::XPtr<kvxls::ILSItem> label;
                    items->InsertItem(0, 1, &label);
                }
            }
            kvx::fuzz_support::ApplyRecords(*project, *layout, records);
            layout5FuzzCheck(*layout);
            for (const auto &element : layout5FuzzElements(*layout))
                kvx::fuzz_support::ApplyRecords(*project, *element, records);
            layout5FuzzCheck(*layout);
            if (static_cast<long long>(layout->RowCount()) * layout->ColumnCount() <=
                layout5FuzzTwinCells) {
                const kvx::test::L5RecordNode written = kvx::test::WriteL5Tree(*layout);
                kvx::test::ReadL5Tree(*project, *twin, written);
                layout5FuzzCheck(*twin);
                if (!twin->IsEqual(static_cast<kvxls::ILSBoxLayout *>(layout.Get())))
                    std::abort();
                kvx::test::L5RecordNode again = kvx::test::WriteL5Tree(*twin);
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
