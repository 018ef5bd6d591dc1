// The field items of a version 5 layout: placing and removing the items of a field
// definition, the definition shown above a cell, and the field-definition list.

#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5Field.h"
#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <algorithm>

namespace kvx {

using namespace l5records;

namespace {

int l5FieldsIdOf(XObj *def)
{
    CDataUnknown *data = def ? def->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

} // namespace

std::vector<CRowsCell *> CBoxLayout::cellsFromLast() const
{
    std::vector<CRowsCell *> cells;
    cells.reserve(m_cells.size() + 4);
    for (int row = m_rowCount - 1; row >= headerRow; --row) {
        const int columns = row < 0 ? 2 : m_columnCount;
        for (int column = columns - 1; column >= 0; --column) {
            if (CRowsCell *cell = CellAt(row, column))
                cells.push_back(cell);
        }
    }
    return cells;
}

bool CBoxLayout::RemoveFieldDef(XChFieldDef *def)
{
    const int id = l5FieldsIdOf(def);
    bool removed = false;
    for (CRowsCell *cell : cellsFromLast()) {
        for (int index = static_cast<int>(cell->Rows().size()) - 1; index >= 0; --index) {
            CItemsRow *row = CItemsRow::Of(cell->Rows()[static_cast<std::size_t>(index)].Get());
            if (!row)
                continue;
            for (int item = static_cast<int>(row->Items().size()) - 1; item >= 0; --item) {
                auto *field = CItemField::Of(row->Items()[static_cast<std::size_t>(item)].Get());
                if (field && field->Def() && field->DefId() == id) {
                    row->RemoveItem(item);
                    removed = true;
                }
            }
            if (row->Items().empty())
                cell->RemoveRow(index);
        }
        // A separator at the bottom of a cell, or right above another, goes.
        bool dropSeparator = true;
        for (int index = static_cast<int>(cell->Rows().size()) - 1; index >= 0; --index) {
            CDataUnknown *row = cell->Rows()[static_cast<std::size_t>(index)].Get();
            if (row->GetClassId() == ciItemsRow)
                dropSeparator = false;
            else if (dropSeparator)
                cell->RemoveRow(index);
            else
                dropSeparator = true;
        }
    }
    if (removed) {
        for (int row = 0; row < m_rowCount;) {
            if (m_rowCount > 1 && rowIsEmpty(row))
                DeleteRow(row);
            else
                ++row;
        }
    }
    return removed;
}

int CBoxLayout::AddField(XChFieldDef *def)
{
    RemoveFieldDef(def);
    XPtr<kvxls::ILSField> field;
    CreateField(&field, def);
    const int lastRow = m_rowCount - 1;
    int target = m_columnCount;
    for (int column = m_columnCount - 1; column >= 0; --column) {
        CRowsCell *cell = CellAt(lastRow, column);
        if (!cell || !cell->IsEmpty())
            break;
        target = column;
    }
    int row = lastRow;
    if (target == m_columnCount) {
        InsertRow(m_rowCount);
        row = m_rowCount - 1;
        target = 0;
    }
    CRowsCell *cell = CellAt(row, target);
    if (!cell)
        return -1;
    XPtr<kvxls::ILSRow> made;
    auto *items = cell->InsertRow(0, 1, &made) ? dynamic_cast<kvxls::ILSItemsRow *>(made.Get())
                                               : nullptr;
    XPtr<kvxls::ILSItem> placed;
    if (items && items->InsertItem(0, 0, &placed) && placed && field)
        placed->CopyFrom(field.Get());
    return cell->GetId();
}

int CBoxLayout::FindFieldAbove(int cellKey)
{
    const int row = kvxls::RowOfKey5(cellKey);
    const int column = kvxls::ColumnOfKey5(cellKey);
    int result = -1;
    for (int above = std::min(row, m_rowCount) - 1; above >= 0; --above) {
        CRowsCell *cell = CellAt(above, column);
        if (!cell || cell->Rows().empty())
            continue;
        CItemsRow *first = CItemsRow::Of(cell->Rows().front().Get());
        if (!first || first->Items().empty())
            continue;
        auto *field = CItemField::Of(first->Items().front().Get());
        if (!field)
            continue;
        result = field->DefId();
        XChFieldDef *def = field->Def() ? field->Def()->AsFieldDef() : nullptr;
        // A picture field does not stop the walk.
        if (def && def->FieldType() != 5)
            break;
    }
    return result;
}

void CBoxLayout::Seal()
{
    m_sealed = true;
    m_fieldDefs.clear();
    for (CRowsCell *cell : cellsFromLast()) {
        for (std::size_t index = cell->Rows().size(); index-- > 0;) {
            CItemsRow *row = CItemsRow::Of(cell->Rows()[index].Get());
            if (!row)
                continue;
            for (std::size_t item = row->Items().size(); item-- > 0;) {
                auto *field = CItemField::Of(row->Items()[item].Get());
                if (field && field->Def())
                    m_fieldDefs.emplace_back(field->Def());
            }
        }
    }
}

void CBoxLayout::ListFieldDef(XObj *oldDef, XObj *newDef)
{
    for (XObj *def : {oldDef, newDef}) {
        if (def)
            std::erase_if(m_fieldDefs, [def](const XPtr<XObj> &entry) { return entry.Get() == def; });
    }
    if (newDef) {
        // One block for the fields of a usual layout instead of a growth step each.
        if (m_fieldDefs.capacity() == 0)
            m_fieldDefs.reserve(8);
        m_fieldDefs.emplace_back(newDef);
    }
}

} // namespace kvx
