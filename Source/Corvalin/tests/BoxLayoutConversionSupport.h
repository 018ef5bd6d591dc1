#pragma once

// A project whose host converts box layouts between their generations, and layouts of both
// generations built in it through the layouts' own operations and the project's commands,
// with a text describing what a layout shows (items and their borders or lines, cell by cell).

#include "ChartFileFixture.h"
#include "Corvalin/BoxLayouts/BoxLayoutConversion.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XLayout5.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace kvx::test::BoxLayoutConversionSupport {

/// Gives `host` the conversion of box layouts.
inline void convertLayouts(chart_file::Host &host)
{
    host.backing.convert = [](kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *layout6,
                              bool toVersion6) {
        if (toVersion6)
            ConvertLayout5to6(layout5, layout6);
        else
            ConvertLayout6to5(layout6, layout5);
    };
}

inline XObj *objOf(kvxls::ILSInfo *object)
{
    return static_cast<XObj *>(object);
}

inline XObj *objOf(kvxl6::ILSInfo *object)
{
    return static_cast<XObj *>(object);
}

/// A new version-5 layout of `project`, not attached and so open to changes, with `rows` x
/// `columns` body cells.
inline XPtr<CBoxLayout> newLayout5(CProject &project, int rows, int columns)
{
    XPtr<CDataUnknown> made;
    if (!CDataHolder::CreateByClass(&project, ciBoxLayout5,
                                    std::max(project.NextId(ciBoxLayout5), 1), &made))
        return {};
    XPtr<CBoxLayout> layout(CBoxLayout::Of(made.Get()));
    if (!layout)
        return {};
    XPropAuto<CLSBoxLayoutStyleProp> style(
        CLSBoxLayoutStyle::mRows | CLSBoxLayoutStyle::mColumns | CLSBoxLayoutStyle::mTopMargin |
        CLSBoxLayoutStyle::mLeftMargin | CLSBoxLayoutStyle::mRightMargin |
        CLSBoxLayoutStyle::mBottomMargin);
    style.m_rows = rows;
    style.m_columns = columns;
    style.m_margins = CDRect{0.05, 0.04, 0.03, 0.02};
    project.ExecuteCommand(XCommand::ForValue(objOf(layout.Get()), &style));
    return layout;
}

/// A new, empty version-6 layout of `project`, open to changes.
inline XPtr<kvxl6::ILSBoxLayout> newLayout6(CProject &project)
{
    XPtr<CDataUnknown> made;
    if (!CDataHolder::CreateByClass(&project, ciBoxLayout6,
                                    std::max(project.NextId(ciBoxLayout6), 1), &made))
        return {};
    return XPtr<kvxl6::ILSBoxLayout>(CL6Root::Of(made.Get()));
}

/// A new row of `kind` (1 items, 0 separator) at the end of cell (row, column).
inline XPtr<kvxls::ILSRow> addRow(kvxls::ILSBoxLayout &layout, int row, int column, int kind = 1)
{
    XPtr<kvxls::ILSCell> cell;
    XPtr<kvxls::ILSRow> made;
    if (layout.GetCell(row, column, &cell) && cell)
        cell->InsertRow(cell->IsEmpty() ? 0 : cell->GetRowCount(), kind, &made);
    return made;
}

inline kvxls::ILSItemsRow *itemsOf(const XPtr<kvxls::ILSRow> &row)
{
    return dynamic_cast<kvxls::ILSItemsRow *>(row.Get());
}

/// A label showing `text` at the end of `row`.
inline XPtr<kvxls::ILSItem> addLabel(CProject &project, kvxls::ILSItemsRow &row,
                                     const QString &text)
{
    XPtr<kvxls::ILSItem> item;
    if (row.InsertItem(row.GetItemCount(), 1, &item) && item)
        project.ExecuteCommand(XCommand::ForText(objOf(item.Get()), text));
    return item;
}

/// A field showing `def` at the end of `row`.
inline XPtr<kvxls::ILSItem> addField(CProject &project, kvxls::ILSItemsRow &row, XObj *def)
{
    XPtr<kvxls::ILSItem> item;
    if (row.InsertItem(row.GetItemCount(), 0, &item) && item) {
        XVariant value;
        value.SetObject(def);
        project.ExecuteCommand(XCommand::ForVariant(objOf(item.Get()), value));
    }
    return item;
}

/// Draws the line after `item` (solid) or none (pattern 5).
inline void lineAfter(CProject &project, kvxls::ILSItem &item, bool drawn = true)
{
    XPropAuto<CLSVertLineProp> line(CLineStyle::mPattern | CLineStyle::mColor | CLineStyle::mWidth);
    line.m_pattern = drawn ? 0 : 5;
    line.m_color = 0;
    line.m_width = 0.01;
    project.ExecuteCommand(XCommand::ForValue(objOf(&item), &line));
}

/// What an item of either generation shows: "F:" and the field's name, or "L:" and the text.
inline std::string shown5(kvxls::ILSItem &item)
{
    if (item.GetItemKind() == 0) {
        XPtr<XChFieldDef> def;
        auto *field = dynamic_cast<kvxls::ILSField *>(&item);
        if (field)
            field->GetFieldDef(&def);
        QString name;
        if (CDataUnknown *own = def ? def->AsDataUnknown() : nullptr) {
            XVariant text;
            own->GetDisplayName(text);
            name = text.GetText();
        }
        return "F:" + name.toStdString();
    }
    XVariant text;
    if (CDataUnknown *own = objOf(&item)->AsDataUnknown())
        own->GetValue(text);
    return "L:" + text.GetText().toStdString();
}

inline std::string shown6(kvxl6::ILSItem &item)
{
    QString caption;
    item.GetCaption(caption);
    if (item.GetType() == 0)
        return "F:" + caption.toStdString();
    if (item.GetType() == -2)
        return "S:";
    return "L:" + caption.toStdString();
}

/// The edges (1 to 4) of a version-6 item with a border of their own, as "<1234>".
inline std::string bordersOf(kvxl6::ILSItem &item)
{
    std::string out;
    for (int edge = 1; edge <= 4; ++edge) {
        XPropAuto<CBoxStyleProp> border(CBoxStyle::mBorderStyle);
        if (item.GetBorder(edge, border) && (border.m_members & CBoxStyle::mBorderStyle) &&
            border.m_borderStyle != brNone)
            out += char('0' + edge);
    }
    return out.empty() ? std::string() : "<" + out + ">";
}

inline int itemCount6(kvxl6::ILSCell &cell)
{
    XPropAuto<CL6CellStyleProp> style(CL6CellStyle::mCellSetting);
    return cell.GetStyle(&style) ? style.m_cellSetting : 0;
}

/// A version-6 cell's items with their borders, and its span when it is not 1 x 1.
inline std::string describeCell6(kvxl6::ILSBoxLayout &layout, int row, int column)
{
    XPtr<kvxl6::ILSCell> cell;
    if (!layout.GetCell(row, column, &cell) || !cell)
        return "-";
    std::string out = "[";
    for (int i = 0, count = itemCount6(*cell); i < count; ++i) {
        XPtr<kvxl6::ILSItem> item;
        if (cell->GetItem(i, &item) && item)
            out += (i ? " " : "") + shown6(*item) + bordersOf(*item);
    }
    out += "]";
    XPropAuto<CL6CellStyleProp> span(CL6CellStyle::mRowSpan | CL6CellStyle::mColumnSpan);
    if (cell->GetStyle(&span) && (span.m_rowSpan > 1 || span.m_columnSpan > 1))
        out += "x" + std::to_string(span.m_rowSpan) + "," + std::to_string(span.m_columnSpan);
    return out;
}

/// Every area of a version-6 layout, row by row: the header areas (columns -4, -3), the body
/// and the footer areas (-2, -1).
inline std::string describe6(kvxl6::ILSBoxLayout &layout)
{
    XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::AllMembers);
    layout.GetStyle(&style);
    std::ostringstream out;
    out << "header " << style.m_firstExtraRows << " footer " << style.m_secondExtraRows << " body "
        << style.m_rowCount << "x" << style.m_columnCount << "\n";
    for (int row = 0; row < style.m_firstExtraRows; ++row)
        out << "H" << row << " " << describeCell6(layout, row, -4) << " "
            << describeCell6(layout, row, -3) << "\n";
    for (int row = 0; row < style.m_rowCount; ++row) {
        out << "B" << row;
        for (int column = 0; column < style.m_columnCount; ++column)
            out << " " << describeCell6(layout, row, column);
        out << "\n";
    }
    for (int row = 0; row < style.m_secondExtraRows; ++row)
        out << "F" << row << " " << describeCell6(layout, row, -2) << " "
            << describeCell6(layout, row, -1) << "\n";
    return out.str();
}

/// A version-5 cell's rows: each items row its items (with "|" for a line after an item), a
/// separator as "--".
inline std::string describeCell5(kvxls::ILSBoxLayout &layout, int row, int column)
{
    XPtr<kvxls::ILSCell> cell;
    if (!layout.GetCell(row, column, &cell) || !cell)
        return "-";
    std::string out = "{";
    for (int i = 0, rows = cell->IsEmpty() ? 0 : cell->GetRowCount(); i < rows; ++i) {
        XPtr<kvxls::ILSRow> line;
        if (!cell->GetRow(i, &line) || !line)
            continue;
        out += i ? " / " : "";
        auto *items = dynamic_cast<kvxls::ILSItemsRow *>(line.Get());
        if (line->GetRowKind() != 1 || !items) {
            out += "--";
            continue;
        }
        for (int j = 0, count = items->IsEmpty() ? 0 : items->GetItemCount(); j < count; ++j) {
            XPtr<kvxls::ILSItem> item;
            if (!items->GetItem(j, &item) || !item)
                continue;
            out += (j ? " " : "") + shown5(*item);
            XPropAuto<CLSVertLineProp> after(CLineStyle::mPattern);
            if (item->GetSecondLineStyle(after) && after.m_pattern != 5)
                out += "|";
        }
    }
    return out + "}";
}

inline std::string describe5(kvxls::ILSBoxLayout &layout)
{
    XPropAuto<CLSBoxLayoutStyleProp> style(CLSBoxLayoutStyle::AllMembers);
    layout.GetStyle(style);
    std::ostringstream out;
    out << "body " << style.m_rows << "x" << style.m_columns << "\n";
    out << "H " << describeCell5(layout, -2, 0) << " " << describeCell5(layout, -2, 1) << "\n";
    for (int row = 0; row < style.m_rows; ++row) {
        out << "B" << row;
        for (int column = 0; column < style.m_columns; ++column)
            out << " " << describeCell5(layout, row, column);
        out << "\n";
    }
    out << "F " << describeCell5(layout, -1, 0) << " " << describeCell5(layout, -1, 1) << "\n";
    return out.str();
}

} // namespace kvx::test::BoxLayoutConversionSupport
