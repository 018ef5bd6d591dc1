// Items across an edge of a version-6 box layout and their shared borders, walked through the
// layout's own faces (cells by row and column, their spans and items; nothing is counted).

#include "Tessarin/Boxes/ZTAdjacentEdges.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Smorvale/Model/XBoxLayouts.h"

namespace kvx {

namespace {

/// A cell of the grid with its place and spans.
struct CEdgeCell
{
    kvxl6::ILSCell *cell = nullptr;
    int row = 0;
    int column = 0;
    int columnSpan = 0;
    int rowSpan = 0;
};

/// The layout's grid: its inner rows and columns and its cells.
class CEdgeGrid
{
public:
    explicit CEdgeGrid(kvxl6::ILSBoxLayout *layout)
        : m_form(layout)
    {
        if (m_form) {
            m_rows = m_form->GetCount(0, true);
            m_columns = m_form->GetCount(0, false);
        }
    }

    bool Inside(int row, int column) const
    {
        return m_form && row >= 0 && column >= 0 && row < m_rows && column < m_columns;
    }
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }

    /// The cell at (row, column); no cell outside the grid.
    CEdgeCell At(int row, int column) const
    {
        CEdgeCell out;
        out.row = row;
        out.column = column;
        if (!Inside(row, column))
            return out;
        nsLayoutBox::ICell *face = m_form->GetCell(row, column);
        out.cell = face ? face->GetLSCell() : nullptr;
        if (out.cell)
            out.cell->GetSpans(&out.columnSpan, &out.rowSpan);
        return out;
    }

    /// The cell that owns a covered one: left while the column span is 0, up while the row
    /// span is 0, never beyond the first column or row.
    CEdgeCell Owner(CEdgeCell cell) const
    {
        while (cell.cell && (cell.columnSpan == 0 || cell.rowSpan == 0)) {
            if (cell.columnSpan == 0 && cell.column > 0)
                cell = At(cell.row, cell.column - 1);
            else if (cell.rowSpan == 0 && cell.row > 0)
                cell = At(cell.row - 1, cell.column);
            else
                break; // a covered cell at the grid's edge has no owner to find
        }
        return cell;
    }

private:
    nsLayoutBox::IForm *m_form;
    int m_rows = 0;
    int m_columns = 0;
};

/// The items a cell holds (none for an empty one).
std::vector<kvxl6::ILSItem *> edgeItemsOf(kvxl6::ILSCell *cell)
{
    std::vector<kvxl6::ILSItem *> out;
    if (!cell || cell->IsFree())
        return out;
    const int count = cell->GetItemCount();
    for (int i = 0; i < count; ++i) {
        nsLayoutBox::ITerm *term = cell->GetTermAt(i);
        if (kvxl6::ILSItem *item = term ? term->GetLSItem() : nullptr)
            out.push_back(item);
    }
    return out;
}

int edgeOpposite(int edge)
{
    return edge <= beTop ? edge + 2 : edge - 2;
}

} // namespace

int GetItemsByEdge(kvxl6::ILSItem *item, int edge, std::vector<kvxl6::ILSItem *> *items)
{
    if (!item || !items)
        return eiNone;
    int result = eiSearched;
    auto *cell = dynamic_cast<kvxl6::ILSCell *>(item->GetParent());
    if (!cell || edge < beLeft || edge > beBottom)
        return result;
    int row = 0, column = 0;
    CEdgeGrid grid(cell->GetPosition(&row, &column));
    const bool across = edge == beLeft || edge == beRight;

    if (across) {
        const std::vector<kvxl6::ILSItem *> own = edgeItemsOf(cell);
        const int index = item->GetIndexInCell() + (edge == beLeft ? -1 : 1);
        if (item->GetIndexInCell() >= 0 && index >= 0 && index < static_cast<int>(own.size())) {
            items->push_back(own[static_cast<std::size_t>(index)]);
            return result | eiAppended;
        }
    }

    const CEdgeCell owner = grid.Owner(grid.At(row, column));
    if (!owner.cell)
        return result;
    // The touching line: beyond the run of covered cells after the owner, or before it.
    int touching = 0;
    if (edge == beRight || edge == beBottom) {
        int last = across ? owner.column : owner.row;
        while (true) {
            const CEdgeCell next = across ? grid.At(owner.row, last + 1) : grid.At(last + 1, owner.column);
            if (!next.cell || (across ? next.columnSpan : next.rowSpan) != 0)
                break;
            ++last;
        }
        touching = last + 1;
    } else {
        touching = (across ? owner.column : owner.row) - 1;
    }
    if (across ? !grid.Inside(owner.row, touching) : !grid.Inside(touching, owner.column))
        return result;

    // Along the owner's area: its rows for the side edges, its columns above and below.
    const int limit = across ? grid.Rows() : grid.Columns();
    for (int along = across ? owner.row : owner.column; along < limit; ++along) {
        if (along != (across ? owner.row : owner.column)) {
            const CEdgeCell inArea = across ? grid.At(along, owner.column) : grid.At(owner.row, along);
            if ((across ? inArea.rowSpan : inArea.columnSpan) != 0)
                break;
        }
        const CEdgeCell other =
            grid.Owner(across ? grid.At(along, touching) : grid.At(touching, along));
        const std::vector<kvxl6::ILSItem *> found = edgeItemsOf(other.cell);
        if (found.empty()) {
            result |= eiEmptyCell;
            continue;
        }
        if (!across)
            items->insert(items->end(), found.begin(), found.end());
        else
            items->push_back(edge == beLeft ? found.back() : found.front());
        result |= eiAppended;
    }
    return result;
}

bool setAdjacentEdge(kvxl6::ILSItem *item, int edge)
{
    if (!item)
        return false;
    CBoxStyle border(0);
    item->GetBorder(edge, border);
    if (edge == beTop || edge == beBottom) {
        // Items within a cell lie side by side: above and below, only what they all share.
        if (auto *cell = dynamic_cast<kvxl6::ILSCell *>(item->GetParent())) {
            for (kvxl6::ILSItem *peer : edgeItemsOf(cell)) {
                if (peer == item)
                    continue;
                CBoxStyle theirs(0);
                peer->GetBorder(edge, theirs);
                border.IntersectMembers(theirs);
            }
        }
    }
    std::vector<kvxl6::ILSItem *> touching;
    if (GetItemsByEdge(item, edge, &touching) == eiNone)
        return false;
    const int opposite = edgeOpposite(edge);
    for (kvxl6::ILSItem *other : touching) {
        CBoxStyle theirs(0);
        other->GetBorder(opposite, theirs);
        if (!(theirs.m_members & CBoxStyle::mBorderStyle) || theirs.m_borderStyle == 0)
            continue;
        int columns = 0, rows = 0;
        if (auto *cell = dynamic_cast<kvxl6::ILSCell *>(other->GetParent()))
            cell->GetSpans(&columns, &rows);
        if (columns == 1 && rows == 1) {
            other->SetBorder(opposite, border);
        } else if (!theirs.EqualMembers(border)) {
            CBoxStyle noLine(CBoxStyle::mBorderStyle);
            noLine.m_borderStyle = 0;
            other->SetBorder(opposite, noLine);
        }
    }
    return true;
}

} // namespace kvx
