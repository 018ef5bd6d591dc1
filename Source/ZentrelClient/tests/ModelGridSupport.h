#pragma once
// A generated organisation whose boxes show version-6 grid layouts of fields, made as the box
// layout editor makes them (a layout's own edits, then the layout written to the box through
// the chart model), and the chart that draws its first sub-chart, laid out.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "ModelChangeSupport.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

#include <memory>
#include <vector>

namespace kvx::test::modelgrid {

class CGridOrg
{
public:
    explicit CGridOrg(CModelTestApp &app, int boxes = 30)
        : org(app, boxes)
    {}

    /// A new layout of `rows` by `columns` cells, each (row, column) showing the field of
    /// `fields[row * columns + column]` (an index into the organisation's fields; -1 a label).
    XPtr<CL6Root> NewLayout(int rows, int columns, const std::vector<int> &fields)
    {
        XPtr<CDataUnknown> made;
        if (!CDataHolder::CreateByClass(org.project, ciBoxLayout6,
                                        org.project->GetCache()->NextIdOf(ciBoxLayout6), &made))
            return {};
        XPtr<CL6Root> layout(CL6Root::Of(made.Get()));
        if (!layout)
            return layout;
        XPropAuto<CL6BoxLayoutStyleProp> shape(0xF0);
        shape.m_rowCount = rows;
        shape.m_columnCount = columns;
        layout->SetProp(&shape);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const std::size_t at = std::size_t(row * columns + column);
                if (at >= fields.size())
                    continue;
                const int key = fields[at] < 0
                                    ? CL6Root::labelKey
                                    : int(org.generator->Fields().Fields()[fields[at]]->GetId());
                XPtr<kvxl6::ILSItem> templ, placed;
                CL6Cell *cell = layout->CellAt(row, column);
                if (!layout->GetItemByKey(key, &templ) || !cell ||
                    !cell->InsertItem(cell->IsFree() ? 0 : cell->GetItemCount(), templ.Get(),
                                      &placed))
                    return {};
            }
        }
        return layout;
    }
    /// `layout` made the layout of `box` through the chart model, as the editor writes it.
    bool GiveLayout(CPosition *box, kvxl6::ILSBoxLayout *layout)
    {
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        style.m_boxLayout = layout;
        return org.Model().ApplyObject(box, &style, 6, nullptr);
    }
    /// The chart of the organisation's first sub-chart, built and laid out anew. (The layout
    /// may keep the root's new place as a step of its own.)
    CTessarin &Chart()
    {
        chart = std::make_unique<CTessarin>(org.FirstSubChart().Get());
        chart->Init();
        return *chart;
    }
    CZTBox *BoxOf(CPosition *position)
    {
        CZTGroupBox *node = chart ? chart->Finder().FindBox(position, 0) : nullptr;
        return node ? node->AsBox() : nullptr;
    }
    /// The elements of the grid items `box` shows, in item order.
    std::vector<CZTBoxElement *> ItemsOf(CZTBox *box)
    {
        std::vector<CZTBoxElement *> items;
        CZTBoxLayoutInfo *info = box ? box->GetBoxLayoutInfo() : nullptr;
        if (!info)
            return items;
        for (CZTBoxElement *element : info->GetElementList())
            if (element && element->GetLSItem6())
                items.push_back(element);
        return items;
    }
    /// The element of the item at (row, column) of what `box` shows; null for none.
    CZTBoxElement *ItemAt(CZTBox *box, int row, int column)
    {
        for (CZTBoxElement *element : ItemsOf(box)) {
            auto *cell = dynamic_cast<kvxl6::ILSCell *>(element->GetLSItem6()->GetParent());
            int atRow = -1, atColumn = -1;
            if (cell && cell->GetPosition(&atRow, &atColumn) && atRow == row && atColumn == column)
                return element;
        }
        return nullptr;
    }
    /// The layout `box` has now, as the model keeps it.
    XPtr<kvxl6::ILSBoxLayout> LayoutOf(CPosition *box)
    {
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        box->GetProp(&style, false);
        return style.m_boxLayout;
    }
    /// The border of `edge` of the first item of the cell (row, column) of `layout`.
    static CBoxStyle Border(kvxl6::ILSBoxLayout *layout, int row, int column, int edge)
    {
        CBoxStyle border(CBoxStyle::AllMembers);
        border.m_borderStyle = -1;
        kvxl6::ILSCell *cell = nullptr;
        if (!layout || !layout->GetCell(row, column, &cell) || !cell)
            return border;
        kvxl6::ILSItem *item = nullptr;
        if (cell->GetItem(0, &item) && item) {
            item->GetBorder(edge, border);
            item->Release();
        }
        cell->Release();
        return border;
    }

    COrgModel org;
    std::unique_ptr<CTessarin> chart;
};

} // namespace kvx::test::modelgrid
