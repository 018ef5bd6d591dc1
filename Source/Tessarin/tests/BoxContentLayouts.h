#pragma once

// Version-6 box layouts for the tests of a box's content, made with the layout's own edits in
// a project: the grid's counts, labels placed from the palette's template, merged cells,
// cell borders and fills set on the items as the layout editor sets them.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"

#include <QString>

#include <utility>
#include <vector>

namespace kvx::test::boxcontent {

class CContentLayout
{
public:
    /// A new top-level layout of `project` (which keeps the format records it refers to).
    explicit CContentLayout(CProject *project)
    {
        XPtr<CDataUnknown> made;
        if (project && CDataHolder::CreateByClass(project, ciBoxLayout6,
                                                  project->GetCache()->NextIdOf(ciBoxLayout6),
                                                  &made))
            root = XPtr<CL6Root>(CL6Root::Of(made.Get()));
    }

    /// The nested layout of a sub-box placed in a layout's cell.
    explicit CContentLayout(XPtr<CL6Root> nested)
        : root(std::move(nested))
    {}

    /// A sub-box at the end of cell (row, column): its nested layout; none when it cannot be
    /// placed.
    XPtr<CL6Root> PlaceSubBox(int row, int column)
    {
        XPtr<kvxl6::ILSItem> templ, placed;
        CL6Cell *cell = root->CellAt(row, column);
        if (!cell || !root->GetItemByKey(CL6Root::subBoxKey, &templ) ||
            !cell->InsertItem(cell->IsFree() ? 0 : cell->GetItemCount(), templ.Get(), &placed) ||
            !placed)
            return {};
        items.push_back(placed);
        return XPtr<CL6Root>(CL6Root::Of(static_cast<XObj *>(placed.Get())));
    }

    /// Turns the label `item` into a picture label showing its picture style.
    static bool MakePicture(kvxl6::ILSItem *item)
    {
        XPropAuto<CL6ItemStyleProp> style(CL6ItemStyle::mOption2);
        style.SetOption2(true);
        return item && item->SetStyle(&style);
    }

    /// The grid's rows and columns, the rows above and below it and the record columns.
    void SetGrid(int rows, int columns, int above = 0, int below = 0, int recordColumns = 1)
    {
        XPropAuto<CL6BoxLayoutStyleProp> style(0xF0 | CL6BoxLayoutStyle::mRecordColumns);
        style.m_firstExtraRows = above;
        style.m_secondExtraRows = below;
        style.m_rowCount = rows;
        style.m_columnCount = columns;
        style.m_recordColumns = recordColumns;
        root->SetProp(&style);
    }

    /// A label with `text` at the end of cell (row, column); none when the cell is missing.
    kvxl6::ILSItem *Place(int row, int column, const QString &text)
    {
        XPtr<kvxl6::ILSItem> templ, placed;
        CL6Cell *cell = root->CellAt(row, column);
        if (!cell || !root->GetItemByKey(CL6Root::labelKey, &templ) ||
            !cell->InsertItem(cell->IsFree() ? 0 : cell->GetItemCount(), templ.Get(), &placed) || !placed)
            return nullptr;
        if (auto *item = CL6Item::Of(static_cast<XObj *>(placed.Get())))
            item->SetLabelText(text);
        XPropAuto<CTextStyleProp> style(CTextStyle::mWordWrap);
        style.m_wordWrap = 0;
        placed->SetStyle(&style);
        items.push_back(placed);
        return placed.Get();
    }

    /// A field item of the field definition `defId` at the end of cell (row, column).
    kvxl6::ILSItem *PlaceField(int row, int column, int defId)
    {
        XPtr<kvxl6::ILSItem> templ, placed;
        CL6Cell *cell = root->CellAt(row, column);
        if (!cell || !root->GetItemByKey(defId, &templ) || !templ ||
            !cell->InsertItem(cell->IsFree() ? 0 : cell->GetItemCount(), templ.Get(), &placed) ||
            !placed)
            return nullptr;
        items.push_back(placed);
        return placed.Get();
    }

    /// Merges the cell at (row, column) over `columns` by `rows` cells.
    void Span(int row, int column, int columns, int rows)
    {
        XPropAuto<CL6CellStyleProp> spans(CL6CellStyle::mRowSpan | CL6CellStyle::mColumnSpan);
        spans.m_columnSpan = columns;
        spans.m_rowSpan = rows;
        if (CL6Cell *cell = root->CellAt(row, column))
            cell->SetProp(&spans);
    }

    /// A border of `style` on `edge` (1 left, 2 top, 3 right, 4 bottom) of `item`.
    static bool Border(kvxl6::ILSItem *item, int edge, std::int32_t style,
                       std::uint32_t color = 0x202020)
    {
        CBoxStyle border(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor |
                         CBoxStyle::mBorderPattern);
        border.m_borderStyle = style;
        border.m_borderColor = color;
        border.m_borderPattern = lsSolid;
        return item && item->SetBorder(edge, border);
    }

    /// A plain fill of `color` behind `item`.
    static bool Fill(kvxl6::ILSItem *item, std::uint32_t color)
    {
        XPropAuto<CBoxStyleProp> fill(CBoxStyle::AllMembers);
        fill.m_background.SetType(bkSimple);
        fill.m_background.m_color = color;
        return item && item->SetFill(fill);
    }

    XPtr<CL6Root> root;
    std::vector<XPtr<kvxl6::ILSItem>> items;
};

} // namespace kvx::test::boxcontent
