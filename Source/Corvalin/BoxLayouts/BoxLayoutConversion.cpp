#include "Corvalin/BoxLayouts/BoxLayoutConversion.h"

#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XLayout5.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <vector>

namespace kvx::box_layout_conversion {

namespace {

// Version-5 cells around the box: row -2 the text above it, row -1 the text below it, each
// with column 0 (left) and column 1 (right).
constexpr int v5HeaderRow = -2;
constexpr int v5FooterRow = -1;
// Version-6 areas around the box, addressed by negative columns.
constexpr int v6HeaderLeft = -4;
constexpr int v6HeaderRight = -3;
constexpr int v6FooterLeft = -2;
constexpr int v6FooterRight = -1;

constexpr int v5ItemsRowKind = 1;
constexpr int v5FieldKind = 0;
constexpr int v5LabelKind = 1;
constexpr int v6FieldType = 0;
constexpr int v6NestedType = -2;
constexpr int pictureFieldType = 5;
constexpr int noLinePattern = 5;
constexpr int leftEdge = 1;
constexpr int rightEdge = 3;

// The item options both generations share, and the picture options of a version-5 item.
constexpr std::uint32_t sharedItemOptions = 0x7000;
constexpr std::uint32_t v5PictureOptions = 0x7FF;

XObj *asObj(kvxls::ILSInfo *object)
{
    return static_cast<XObj *>(object);
}

XObj *asObj(kvxl6::ILSInfo *object)
{
    return static_cast<XObj *>(object);
}

XPtr<kvxls::ILSCell> cell5At(kvxls::ILSBoxLayout &layout, int row, int column)
{
    XPtr<kvxls::ILSCell> cell;
    layout.GetCell(row, column, &cell);
    return cell;
}

XPtr<kvxl6::ILSCell> cell6At(kvxl6::ILSBoxLayout &layout, int row, int column)
{
    XPtr<kvxl6::ILSCell> cell;
    layout.GetCell(row, column, &cell);
    return cell;
}

/// The items rows of a version-5 cell in order; separators and an empty cell's stand-in row
/// give none.
std::vector<XPtr<kvxls::ILSItemsRow>> itemsRowsOf(kvxls::ILSCell *cell)
{
    std::vector<XPtr<kvxls::ILSItemsRow>> rows;
    if (!cell || cell->IsEmpty())
        return rows;
    for (int i = 0, count = cell->GetRowCount(); i < count; ++i) {
        XPtr<kvxls::ILSRow> row;
        if (!cell->GetRow(i, &row) || !row || row->GetRowKind() != v5ItemsRowKind)
            continue;
        if (auto *items = dynamic_cast<kvxls::ILSItemsRow *>(row.Get()))
            rows.emplace_back(items);
    }
    return rows;
}

int CountItemRows(kvxls::ILSCell *cell)
{
    return static_cast<int>(itemsRowsOf(cell).size());
}

/// The number of items of a version-6 cell, as its cell style counts them.
int itemCountOf(kvxl6::ILSCell *cell)
{
    XPropAuto<CL6CellStyleProp> style(CL6CellStyle::mCellSetting);
    return cell && cell->GetStyle(&style) ? style.m_cellSetting : 0;
}

/// The outermost version-6 layout above `object` (following each object's parent).
kvxl6::ILSBoxLayout *GetRootBoxLayout(kvxl6::ILSInfo *object)
{
    kvxl6::ILSBoxLayout *root = nullptr;
    for (kvxl6::ILSInfo *at = object; at; at = at->GetParent()) {
        if (auto *layout = dynamic_cast<kvxl6::ILSBoxLayout *>(at))
            root = layout;
    }
    return root;
}

/// The border a line of a version-5 layout becomes: a single line of one unit, no colour
/// given, solid.
XPropAuto<CBoxStyleProp> lineBorder()
{
    XPropAuto<CBoxStyleProp> border(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor |
                                    CBoxStyle::mBorderPattern | CBoxStyle::mOuterFigure);
    border.m_borderStyle = brSingle;
    border.m_borderColor = noColor;
    border.m_borderPattern = lsSolid;
    return border;
}

void giveBorder(kvxl6::ILSItem &item, int edge)
{
    XPropAuto<CL6ItemStyleProp> own(CL6ItemStyle::mOption5);
    own.SetOption5(true);
    item.SetStyle(&own);
    item.SetBorder(edge, lineBorder());
}

/// Has the project of `target` set the text style and the shadow of `source` on it.
void copyTextLooks(XProject &project, XObj *source, XObj *target)
{
    CDataUnknown *from = source ? source->AsDataUnknown() : nullptr;
    for (EXProperty kind : {xpTextStyle, xpTextShadow}) {
        XPtr<XProperty> look = CL6Item::NewProperty(kind);
        if (!look)
            continue;
        if (from)
            from->GetProp(look.Get(), false);
        project.ExecuteCommand(XCommand::ForValue(target, look.Get()));
    }
}

void ConvertItem5to6(kvxls::ILSItem &item, kvxl6::ILSCell &cell, bool &linePending)
{
    XProject *project = XGetProject(asObj(&cell));
    if (!project)
        return;
    int id = -1;
    const bool field = item.GetItemKind() == v5FieldKind;
    if (field) {
        auto *shown = dynamic_cast<kvxls::ILSField *>(&item);
        XPtr<XChFieldDef> def;
        id = shown ? shown->GetFieldDef(&def) : -1;
    }
    kvxl6::ILSBoxLayout *root = GetRootBoxLayout(&cell);
    XPtr<kvxl6::ILSItem> template6;
    if (!root || !root->GetItemByKey(id, &template6) || !template6)
        return;
    XPtr<kvxl6::ILSItem> made;
    if (!cell.InsertItem(itemCountOf(&cell), template6.Get(), &made) || !made)
        return;

    XPropAuto<CLSItemStyleProp> style5(CLSItemStyle::AllMembers);
    item.GetItemStyle(style5);
    XPropAuto<CL6ItemStyleProp> style6(CL6ItemStyle::AllMembers);
    style6.m_options = style5.m_options & sharedItemOptions;
    if (XObj *picture = style5.m_data.GetKind() == xvObject ? style5.m_data.GetObject() : nullptr)
        style6.m_picture = XPtr<kvxpu::IPUPicture>(picture);
    made->SetStyle(&style6);

    XPropAuto<CPictureStyleProp> picture(CPictureStyle::AllMembers);
    picture.m_picture = style5.m_options & v5PictureOptions;
    picture.m_sizeX = style5.m_size.cx;
    picture.m_sizeY = style5.m_size.cy;
    XPropAuto<CImageStyleProp> image;
    ImageStyleFromPicture(picture, image);
    made->SetImageStyle(image);

    if (linePending) {
        giveBorder(*made, leftEdge);
        linePending = false;
    }
    XPropAuto<CLSVertLineProp> line(CLineStyle::mPattern | CLineStyle::mColor | CLineStyle::mWidth);
    if (item.GetSecondLineStyle(line) && (line.m_members & CLineStyle::mPattern) &&
        line.m_pattern != noLinePattern) {
        giveBorder(*made, rightEdge);
        linePending = true;
    }

    if (!field) {
        XVariant text;
        if (CDataUnknown *own = asObj(&item)->AsDataUnknown())
            own->GetValue(text);
        project->ExecuteCommand(XCommand::ForVariant(asObj(made.Get()), text));
        copyTextLooks(*project, asObj(&item), asObj(made.Get()));
    }
}

void ConvertCellRows5to6(kvxls::ILSCell *cell, kvxl6::ILSBoxLayout &target, int row, int column)
{
    for (const XPtr<kvxls::ILSItemsRow> &items : itemsRowsOf(cell)) {
        XPtr<kvxl6::ILSCell> to = cell6At(target, row++, column);
        if (!to)
            continue;
        bool linePending = false;
        // An empty row of a layout open to changes offers a stand-in item: none to convert.
        for (int i = 0, count = items->IsEmpty() ? 0 : items->GetItemCount(); i < count; ++i) {
            XPtr<kvxls::ILSItem> item;
            if (items->GetItem(i, &item) && item)
                ConvertItem5to6(*item, *to, linePending);
        }
    }
}

/// Whether the version-6 cell holds one item only and that item shows a picture field.
bool holdsPictureFieldAlone(kvxl6::ILSCell *cell)
{
    if (itemCountOf(cell) != 1)
        return false;
    XPtr<kvxl6::ILSItem> item;
    if (!cell->GetItem(0, &item) || !item || item->GetType() != v6FieldType)
        return false;
    XPtr<XChFieldDef> def;
    item->GetFieldDef(&def);
    return def && def->FieldType() == pictureFieldType;
}

/// A picture field alone in its cell grows down over the empty cells below it in its column.
void spanPictures(kvxl6::ILSBoxLayout &target, int bodyRows, int columns)
{
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < bodyRows; ++row) {
            XPtr<kvxl6::ILSCell> cell = cell6At(target, row, column);
            if (!cell || !holdsPictureFieldAlone(cell.Get()))
                continue;
            int below = row + 1;
            while (below < bodyRows) {
                XPtr<kvxl6::ILSCell> next = cell6At(target, below, column);
                if (next && itemCountOf(next.Get()) != 0)
                    break;
                ++below;
            }
            if (below <= row + 1)
                continue;
            XPropAuto<CL6CellStyleProp> span(CL6CellStyle::mRowSpan | CL6CellStyle::mColumnSpan);
            span.m_columnSpan = 1;
            span.m_rowSpan = below - row;
            cell->SetStyle(&span);
        }
    }
}

void ConvertItem6to5(kvxl6::ILSItem &item, kvxls::ILSItemsRow &row)
{
    XProject *project = XGetProject(asObj(&row));
    const int type = item.GetType();
    if (!project || type == v6NestedType)
        return;
    XPtr<kvxls::ILSItem> made;
    if (!row.InsertItem(row.GetItemCount(), type == v6FieldType ? v5FieldKind : v5LabelKind,
                        &made) ||
        !made)
        return;
    XObj *target = asObj(made.Get());

    XPropAuto<CL6ItemStyleProp> style6(CL6ItemStyle::AllMembers);
    item.GetStyle(&style6);
    std::uint32_t options = style6.m_options & (lioOptionB | lioOptionC | lioOptionD);
    if (options & lioOptionC)
        options = (options & ~lioOptionC) | lioOptionD;
    XPropAuto<CLSItemStyleProp> style5(CLSItemStyle::mOptionB | CLSItemStyle::mOptionC |
                                       CLSItemStyle::mOptionD);
    style5.m_options = options;
    project->ExecuteCommand(XCommand::ForValue(target, &style5));

    XVariant value;
    if (CDataUnknown *own = asObj(&item)->AsDataUnknown())
        own->GetValue(value);
    project->ExecuteCommand(XCommand::ForVariant(target, value));

    if (type != v6FieldType) {
        QString text;
        item.GetCaption(text);
        project->ExecuteCommand(XCommand::ForText(target, text));
        copyTextLooks(*project, asObj(&item), target);
    }
}

void ConvertCell6to5(kvxl6::ILSCell *cell, kvxls::ILSCell &to)
{
    const int count = itemCountOf(cell);
    if (count == 0)
        return;
    XPtr<kvxls::ILSRow> row;
    // An empty cell of a layout open to changes offers a stand-in row: it holds none.
    const int rows = to.IsEmpty() ? 0 : to.GetRowCount();
    bool reuse = false;
    if (rows == 1 && to.GetRow(0, &row) && row && row->GetRowKind() == v5ItemsRowKind) {
        auto *items = dynamic_cast<kvxls::ILSItemsRow *>(row.Get());
        reuse = items && items->IsEmpty();
    }
    if (!reuse && !to.InsertRow(rows, v5ItemsRowKind, &row))
        return;
    auto *items = row ? dynamic_cast<kvxls::ILSItemsRow *>(row.Get()) : nullptr;
    if (!items)
        return;
    for (int i = 0; i < count; ++i) {
        XPtr<kvxl6::ILSItem> item;
        if (cell->GetItem(i, &item) && item)
            ConvertItem6to5(*item, *items);
    }
}

int GetAreaRowCount(const CL6BoxLayoutStyle &style, int column)
{
    if (column == v6HeaderLeft || column == v6HeaderRight)
        return style.m_firstExtraRows;
    if (column == v6FooterLeft || column == v6FooterRight)
        return style.m_secondExtraRows;
    return style.m_rowCount;
}

void ConvertArea6to5(kvxl6::ILSBoxLayout &source, const CL6BoxLayoutStyle &style,
                     kvxls::ILSBoxLayout &target, int column, int row5, int column5)
{
    XPtr<kvxls::ILSCell> to = cell5At(target, row5, column5);
    if (!to)
        return;
    for (int row = 0, rows = GetAreaRowCount(style, column); row < rows; ++row) {
        XPtr<kvxl6::ILSCell> cell = cell6At(source, row, column);
        ConvertCell6to5(cell.Get(), *to);
    }
}

} // namespace

void Convert5to6(kvxls::ILSBoxLayout &source, kvxl6::ILSBoxLayout &target)
{
    XPropAuto<CLSBoxLayoutStyleProp> style5(CLSBoxLayoutStyle::AllMembers);
    source.GetStyle(style5);
    const int rows = std::max(0, style5.m_rows);
    const int columns = std::max(0, style5.m_columns);

    std::vector<int> heights(static_cast<std::size_t>(rows), 1);
    int bodyRows = 0;
    for (int row = 0; row < rows; ++row) {
        int tallest = 0;
        for (int column = 0; column < columns; ++column)
            tallest = std::max(tallest, CountItemRows(cell5At(source, row, column).Get()));
        heights[static_cast<std::size_t>(row)] = std::max(tallest, 1);
        bodyRows += heights[static_cast<std::size_t>(row)];
    }
    const XPtr<kvxls::ILSCell> headerLeft = cell5At(source, v5HeaderRow, 0);
    const XPtr<kvxls::ILSCell> headerRight = cell5At(source, v5HeaderRow, 1);
    const XPtr<kvxls::ILSCell> footerLeft = cell5At(source, v5FooterRow, 0);
    const XPtr<kvxls::ILSCell> footerRight = cell5At(source, v5FooterRow, 1);
    const int headerLeftRows = CountItemRows(headerLeft.Get());
    const int headerRightRows = CountItemRows(headerRight.Get());
    const int headerRows = std::max(headerLeftRows, headerRightRows);
    const int footerRows =
        std::max(CountItemRows(footerLeft.Get()), CountItemRows(footerRight.Get()));

    XPropAuto<CL6BoxLayoutStyleProp> style6(
        CL6BoxLayoutStyle::mLeftMargin | CL6BoxLayoutStyle::mTopMargin |
        CL6BoxLayoutStyle::mRightMargin | CL6BoxLayoutStyle::mBottomMargin |
        CL6BoxLayoutStyle::mFirstExtraRows | CL6BoxLayoutStyle::mSecondExtraRows |
        CL6BoxLayoutStyle::mRowCount | CL6BoxLayoutStyle::mColumnCount);
    style6.m_margins = CL6Margins{style5.m_margins.left, style5.m_margins.top,
                                  style5.m_margins.right, style5.m_margins.bottom};
    style6.m_firstExtraRows = headerRows;
    style6.m_secondExtraRows = footerRows;
    style6.m_rowCount = bodyRows;
    style6.m_columnCount = columns;
    target.SetStyle(&style6);

    // The text above the box ends on the row next to it; the text below starts there.
    ConvertCellRows5to6(headerLeft.Get(), target, headerRows - headerLeftRows, v6HeaderLeft);
    ConvertCellRows5to6(headerRight.Get(), target, headerRows - headerRightRows, v6HeaderRight);
    ConvertCellRows5to6(footerLeft.Get(), target, 0, v6FooterLeft);
    ConvertCellRows5to6(footerRight.Get(), target, 0, v6FooterRight);

    int first = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            ConvertCellRows5to6(cell5At(source, row, column).Get(), target, first, column);
        first += heights[static_cast<std::size_t>(row)];
    }
    spanPictures(target, bodyRows, columns);
}

void Convert6to5(kvxl6::ILSBoxLayout &source, kvxls::ILSBoxLayout &target)
{
    XProject *project = XGetProject(asObj(&target));
    if (!project)
        return;
    XPropAuto<CL6BoxLayoutStyleProp> style6(CL6BoxLayoutStyle::AllMembers);
    source.GetStyle(&style6);
    XPropAuto<CLSBoxLayoutStyleProp> style5(
        CLSBoxLayoutStyle::mTopMargin | CLSBoxLayoutStyle::mLeftMargin |
        CLSBoxLayoutStyle::mRightMargin | CLSBoxLayoutStyle::mBottomMargin |
        CLSBoxLayoutStyle::mRows | CLSBoxLayoutStyle::mColumns | CLSBoxLayoutStyle::mSetting3);
    style5.m_margins = CDRect{style6.m_margins.left, style6.m_margins.top, style6.m_margins.right,
                              style6.m_margins.bottom};
    style5.m_rows = style6.m_rowCount;
    style5.m_columns = style6.m_columnCount;
    style5.m_setting3 = 0;
    project->ExecuteCommand(XCommand::ForValue(asObj(&target), &style5));

    ConvertArea6to5(source, style6, target, v6HeaderLeft, v5HeaderRow, 0);
    ConvertArea6to5(source, style6, target, v6HeaderRight, v5HeaderRow, 1);
    ConvertArea6to5(source, style6, target, v6FooterLeft, v5FooterRow, 0);
    ConvertArea6to5(source, style6, target, v6FooterRight, v5FooterRow, 1);
    for (int row = 0; row < style6.m_rowCount; ++row) {
        for (int column = 0; column < style6.m_columnCount; ++column) {
            XPtr<kvxls::ILSCell> to = cell5At(target, row, column);
            if (to)
                ConvertCell6to5(cell6At(source, row, column).Get(), *to);
        }
    }
}

} // namespace kvx::box_layout_conversion

void ConvertLayout5to6(kvxls::ILSBoxLayout *source, kvxl6::ILSBoxLayout *target)
{
    if (source && target)
        kvx::box_layout_conversion::Convert5to6(*source, *target);
}

void ConvertLayout6to5(kvxl6::ILSBoxLayout *source, kvxls::ILSBoxLayout *target)
{
    if (source && target)
        kvx::box_layout_conversion::Convert6to5(*source, *target);
}
