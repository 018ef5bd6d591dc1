// CZTBoxLayoutInfo: the elements of a box's content made from the layout prepared for the box,
// in cell order; the room the cell borders need (gaps between cells, border widths of the
// elements, the box's margins); and the measuring of the content for a requested size.

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"

#include "Corvalin/LayoutPrep/BoxLayoutPrep.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/BoxContentRun.h"
#include "Tessarin/BoxContent/BoxLayouter.h"
#include "Tessarin/BoxContent/ZTBoxPicture.h"
#include "Tessarin/BoxContent/ZTExtField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <algorithm>

namespace kvx {

namespace {

/// Item kinds of a version-6 layout as the content sees them.
constexpr int kInitFieldKind = 0;
constexpr int kInitLabelKind = -1;
constexpr int kInitSubBoxKind = -2;
constexpr int kInitPictureKind = -3;
/// The value type of a field that shows a picture.
constexpr int kInitPictureFieldType = 5;
/// The source kind of a picture reference that stands for no picture of its own.
constexpr int kInitNoPictureSource = 3;
/// A border widens a gap only when it needs more than this (inches).
constexpr double kInitGapTolerance = 1e-6;
/// The room a cell border keeps from the neighbouring cell: beside it in a row, below it.
constexpr double kInitColumnRoom = 4.0 / 72.0;
constexpr double kInitRowRoom = 2.0 / 72.0;
/// The width a grid line of a drawn line style takes.
constexpr double kInitGridLineWidth = 1.0 / 72.0;
/// The line style that draws no line.
constexpr int kInitNoLine = 5;

/// The members of the item's style that the caller reads (`members`: the options word comes
/// with any of them); the picture, hot spot and criteria references only when asked.
CL6ItemStyle initItemStyleOf(kvxl6::ILSItem *item, std::int32_t members)
{
    XPropAuto<CL6ItemStyleProp> style(members);
    if (item && item->GetStyle(&style))
        return style;
    return CL6ItemStyle(0);
}

bool initIsPictureLabel(kvxl6::ILSItem *item)
{
    const CL6ItemStyle style = initItemStyleOf(item, CL6ItemStyle::mOption2);
    return (style.m_members & CL6ItemStyle::mOption2) && style.Option2();
}

/// Column and row span of a cell, each at least 1.
void initSpansOf(nsLayoutBox::ICell *cell, int &columns, int &rows)
{
    columns = 1;
    rows = 1;
    if (cell)
        cell->GetSpans(&columns, &rows);
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
}

/// The model field of definition `defId` of the box's position, one reference in `out`.
XChField *initModelField(CZTContentBox *box, int defId, XPtr<XObj> &out)
{
    auto *position = box ? ExactCast<CPosition>(box->GetRecord()) : nullptr;
    if (!position || defId < 0 || !position->FindField(defId, &out) || !out)
        return nullptr;
    return CachedCast<XChField>(out.Get());
}

/// Whether the box's position holds a text for the field definition.
bool initHasText(CZTContentBox *box, int defId)
{
    auto *position = box ? ExactCast<CPosition>(box->GetRecord()) : nullptr;
    XVariant value;
    return position && position->ReadOwnValue(defId, value) && !value.IsEmpty() &&
           !value.GetText().isEmpty();
}

/// Raises `gap` to `need` when it needs more by over the tolerance.
void initWiden(std::vector<double> &gaps, int index, double need)
{
    if (index < 0 || static_cast<std::size_t>(index) >= gaps.size())
        return;
    double &gap = gaps[static_cast<std::size_t>(index)];
    if (need > gap + kInitGapTolerance)
        gap = need;
}

} // namespace

double CZTBoxLayoutInfo::GetLineSpace(int lineStyle, bool horizontal)
{
    const double room = horizontal ? kInitRowRoom : kInitColumnRoom;
    return lineStyle == kInitNoLine ? room : kInitGridLineWidth + room;
}

bool CZTBoxLayoutInfo::IsPictureItem(kvxl6::ILSItem *item) const
{
    if (!item)
        return false;
    const int kind = item->GetType();
    if (kind == kInitPictureKind)
        return true;
    if (kind == kInitFieldKind) {
        if (auto *field = CachedCast<CZTField>(FindElement(item)))
            return field->GetFieldType() == kInitPictureFieldType;
        XPtr<XObj> held;
        XChField *model = initModelField(m_box, item->GetFieldDef(nullptr), held);
        return model && model->GetValueKind() != 0 && model->GetType() == kInitPictureFieldType;
    }
    return initIsPictureLabel(item);
}

CZTSubBox *CZTBoxLayoutInfo::GetSubBox() const
{
    for (CZTBoxElement *element : m_elements)
        if (auto *subBox = dynamic_cast<CZTSubBox *>(element))
            return subBox;
    return nullptr;
}

void CZTBoxLayoutInfo::Init6(ILayoutInfo *request, CZTContentBox *box, kvxl6::ILSBoxLayout *layout,
                             CDSize &size)
{
    if (!IsSubBoxLayoutInfo())
        m_labelOrder = 0;
    // Made again or measured again, the elements may show other pictures.
    noteElementsChanged(m_box);
    if (box != m_box)
        noteElementsChanged(box);
    IElementHost *chart = box ? box->GetChart() : nullptr;
    // Elements kept through a step of values are measured again as they stand.
    const bool kept =
        m_keepElements && m_layout && layout == m_layout.Get() && box == m_box && m_initialized;
    const bool rebuild = !kept && (!request || request->IsClearBoxElements() || !m_layout);
    const bool condForm = chart && chart->Flags().IsCondFormInUse();

    if (rebuild) {
        Clear(true);
        m_layout.Release();
        XPtr<kvxl6::ILSBoxLayout> prepared;
        if (!layout || !box || !kvxutils::PrepareBoxLayout(&prepared, layout, box->GetRecord()) ||
            !prepared)
            prepared = layout;
        m_box = box;
        // Sizes the arrays from the layout's grid; the label order starts again there.
        const short order = m_labelOrder;
        SizeFromLayout(prepared.Get(), size, 0.0);
        m_labelOrder = order;
        XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::AllMembers);
        const bool styled = m_layout && m_layout->GetStyle(&style);
        if (styled) {
            auto count = [&](std::int32_t member, std::int32_t value, int fallback) {
                return (style.m_members & member) ? std::max(value, 0) : fallback;
            };
            m_rows = count(CL6BoxLayoutStyle::mRowCount, style.m_rowCount, m_rows);
            m_columns = count(CL6BoxLayoutStyle::mColumnCount, style.m_columnCount, m_columns);
            m_aboveRows =
                count(CL6BoxLayoutStyle::mFirstExtraRows, style.m_firstExtraRows, m_aboveRows);
            m_belowRows =
                count(CL6BoxLayoutStyle::mSecondExtraRows, style.m_secondExtraRows, m_belowRows);
        }
        m_mrbColumns = styled && (style.m_members & CL6BoxLayoutStyle::mRecordColumns)
                           ? style.m_recordColumns
                           : 1;
        if (m_elements.IsEmpty() && m_layout) {
            if (m_box)
                m_box->SetEmpty(true);
            makeElements(request, sizesItself());
        }
    }

    if (kept)
        noteKeptValues();
    if (m_box && m_box->IsEmpty())
        size.cx = std::max(size.cx, m_box->GetMinSize(condForm).cx);
    resetGrid();
    itemBordersForRun(chart ? chart->RunState().LayoutRun() : 0, kept);
    m_boxSize = CDSize(-1.0, -1.0);
    m_innerExtraHeight = 0.0;
    m_extraTop = 0.0;

    CBoxLayouter layouter(m_layout.Get(), this, request);
    if (m_box && request && m_isPeerColWidth && request->GetLayoutStage() == 0)
        size.cx = m_box->GetMinSize(condForm).cx;
    m_requestedSize = size;
    double width = size.cx;
    if (m_box) {
        for (const int symbol : {0, 1})
            width = std::max(width, 1.5 * m_box->GetSymbolRectSize(symbol).cx);
    }
    layouter.calcBoxWidth(width);
    layouter.calcBoxHeight(size.cy);
    m_initialized = true;
}

bool CZTBoxLayoutInfo::sizesItself() const
{
    // The layout sizes its columns itself unless it uses a stored width for one of them.
    if (!m_layout || m_columns <= 0)
        return true;
    // The form writes one width per column it has: room for its count and for ours.
    const int count = std::max(m_columns, m_layout->GetCount(0, false));
    std::vector<double> widths(static_cast<std::size_t>(count), -1.0);
    bool peer = false;
    if (!m_layout->GetColumnWidths(widths.data(), &peer))
        return true;
    return std::none_of(widths.begin(), widths.end(), [](double width) { return width >= 0.0; });
}

void CZTBoxLayoutInfo::resetGrid()
{
    m_columnWidths.assign(static_cast<std::size_t>(m_columns), 0.0);
    m_rowHeights.assign(static_cast<std::size_t>(m_rows), 0.0);
    m_aboveRowHeights.assign(static_cast<std::size_t>(m_aboveRows), 0.0);
    m_belowRowHeights.assign(static_cast<std::size_t>(m_belowRows), 0.0);
    m_vGridlineWidths.assign(static_cast<std::size_t>(std::max(m_columns - 1, 0)),
                             GetLineSpace(kInitNoLine, false));
    m_hGridlineHeights.assign(static_cast<std::size_t>(std::max(m_rows - 1, 0)),
                              GetLineSpace(kInitNoLine, true));
    m_aboveHeight = 0.0;
    m_belowHeight = 0.0;
}

void CZTBoxLayoutInfo::makeElements(ILayoutInfo *request, bool autoSize)
{
    IElementHost *chart = m_box ? m_box->GetChart() : nullptr;
    const bool extFields = request && request->IsExtFields();
    bool fixedSize = false;
    if (m_box)
        fixedSize = m_box->IsContentFixedSize();

    auto scanPicture = [&](kvxl6::ILSItem *item) {
        if (!chart || chart->Flags().HasPictureFields())
            return;
        const CL6ItemStyle style = initItemStyleOf(item, CL6ItemStyle::mPicture);
        if ((style.m_members & CL6ItemStyle::mPicture) && style.m_picture &&
            style.m_picture->GetSourceKind() != kInitNoPictureSource)
            chart->Flags().SetHasPictureFields();
    };

    auto makeCell = [&](int row, int column) {
        nsLayoutBox::ICell *cell = m_layout->GetCell(row, column);
        if (!cell || cell->IsFree())
            return;
        int columnSpan = 1, rowSpan = 1;
        initSpansOf(cell, columnSpan, rowSpan);
        const bool merge = columnSpan > 1 || rowSpan > 1;
        const int count = cell->GetItemCount();
        for (int index = 0; index < count; ++index) {
            nsLayoutBox::ITerm *term = cell->GetTermAt(index);
            kvxl6::ILSItem *item = term ? term->GetLSItem() : nullptr;
            if (!item)
                continue;
            const bool first = index == 0;
            const bool last = index == count - 1;
            CZTBoxElement *element = nullptr;
            switch (item->GetType()) {
            case kInitFieldKind: {
                auto *fieldItem = CachedCast<kvxl6::ILSField>(item);
                if (!fieldItem)
                    break;
                XPtr<XObj> held;
                const int defId = item->GetFieldDef(nullptr);
                XChField *model = initModelField(m_box, defId, held);
                CZTField *field = extFields ? new CZTExtField(m_box, fieldItem, this, model)
                                            : new CZTField(m_box, fieldItem, this, model);
                if (field->GetFieldType() == kInitPictureFieldType)
                    scanPicture(item);
                const CL6ItemStyle style = initItemStyleOf(item, CL6ItemStyle::mOption4);
                if ((style.m_members & CL6ItemStyle::mOption4) && style.Option4() &&
                    (fixedSize || !autoSize))
                    field->SetTruncate(true);
                if (m_box && m_box->IsEmpty() && model && initHasText(m_box, defId))
                    m_box->SetEmpty(false);
                field->SetEdges(column == 0 && first, last && column == m_columns - 1);
                element = field;
                break;
            }
            case kInitPictureKind:
                scanPicture(item);
                element = new CZTBoxPicture(m_box, item, this);
                break;
            case kInitSubBoxKind:
                element = new CZTSubBox(m_box, item, this);
                break;
            case kInitLabelKind: {
                CZTLabel *label = nullptr;
                if (initIsPictureLabel(item)) {
                    scanPicture(item);
                    label = new CZTBoxPicture(m_box, item, this);
                } else {
                    label = new CZTLabel(m_box, item, this);
                }
                label->SetHotSpotID(item->GetProfile(nullptr));
                element = label;
                break;
            }
            default: break;
            }
            if (!element)
                continue;
            element->SetCellPlace(row, column, merge, first, last);
            AddElement(element);
        }
    };

    for (const int zone : {-4, -3})
        for (int row = 0; row < m_aboveRows; ++row)
            makeCell(row, zone);
    for (const int zone : {-2, -1})
        for (int row = 0; row < m_belowRows; ++row)
            makeCell(row, zone);
    for (int column = 0; column < m_columns; ++column)
        for (int row = 0; row < m_rows; ++row)
            makeCell(row, column);
}

void CZTBoxLayoutInfo::itemBordersForRun(std::uint32_t run, bool keptElements)
{
    bool editing = m_editItem.Get() != nullptr;
    for (CZTBoxElement *element : m_elements)
        editing = editing || (element && element->GetEditMode());
    if (((run != 0 && run == m_bordersRun) || (keptElements && m_bordersOfElements)) && !editing &&
        m_bordersVGridlines.size() == m_vGridlineWidths.size() &&
        m_bordersHGridlines.size() == m_hGridlineHeights.size()) {
        m_vGridlineWidths = m_bordersVGridlines;
        m_hGridlineHeights = m_bordersHGridlines;
        if (m_box) {
            if (m_bordersCellBorder)
                m_box->SetCellBorder(true);
            for (const auto &[side, width] : m_bordersMargins)
                m_box->CorrectMargin(side, width);
        }
        return;
    }
    GetItemBorders();
    m_bordersRun = editing ? 0 : run;
    m_bordersOfElements = !editing;
    m_bordersVGridlines = m_vGridlineWidths;
    m_bordersHGridlines = m_hGridlineHeights;
}

void CZTBoxLayoutInfo::GetItemBorders()
{
    m_bordersMargins.clear();
    m_bordersCellBorder = false;
    for (CZTBoxElement *element : m_elements) {
        if (!element)
            continue;
        kvxl6::ILSItem *item = element->GetEditMode() ? element->GetEditElemLSItem() : nullptr;
        // An item under edit changes without the project knowing: it is read afresh; the
        // others are read once a layout run.
        const CBoxContentRun::SItemLooks looks =
            item ? CBoxContentRun::ReadItemLooks(item)
                 : CBoxContentRun::ItemLooksOf(item = element->GetLSItem6());
        if (!item)
            continue;
        const bool background = looks.background;
        element->SetIgnoreMargins(looks.ignoreMargins);

        const int row = element->GetGridRow();
        const int column = element->GetGridCol();
        int lastColumn = column;
        int lastRow = row;
        if (column >= 0 && element->IsMerge() && m_layout) {
            int columnSpan = 1, rowSpan = 1;
            initSpansOf(m_layout->GetCell(row, column), columnSpan, rowSpan);
            lastColumn = column + columnSpan - 1;
            lastRow = row + rowSpan - 1;
        }

        double widths[4] = {0.0, 0.0, 0.0, 0.0};
        bool bordered = false;
        for (int side = 1; side <= 4; ++side) {
            const std::int32_t borderStyle = looks.borders[static_cast<std::size_t>(side - 1)];
            if (borderStyle == brNone)
                continue;
            bordered = true;
            m_bordersCellBorder = true;
            if (m_box)
                m_box->SetCellBorder(true);
            const double ext = CZTBoxStyle::GetExtBorderWidth(borderStyle);
            const double whole = CZTBoxStyle::GetBorderWidth(borderStyle);
            auto correct = [&](int margin) {
                m_bordersMargins.emplace_back(margin, whole);
                if (m_box)
                    m_box->CorrectMargin(margin, whole);
            };
            if (column < 0) {
                // Above and below the grid a border takes its width in the cell alone: the
                // gaps and margins are the grid's.
                widths[side - 1] = ext;
                continue;
            }
            switch (side) {
            case 1:
                if (column == 0) {
                    widths[0] = ext;
                    correct(0);
                } else if (element->IsLeftCellField()) {
                    initWiden(m_vGridlineWidths, column - 1, ext + kInitColumnRoom);
                } else {
                    widths[0] = ext + kInitRowRoom;
                }
                break;
            case 2:
                if (row == 0) {
                    widths[1] = ext;
                    correct(1);
                } else {
                    initWiden(m_hGridlineHeights, row - 1, ext + kInitRowRoom);
                }
                break;
            case 3:
                if (lastColumn + 1 < m_columns) {
                    if (element->IsRightCellField())
                        initWiden(m_vGridlineWidths, lastColumn, ext + kInitColumnRoom);
                    else
                        widths[2] = ext + kInitRowRoom;
                } else {
                    // The last column, or a cell reaching past the grid: the box's edge.
                    widths[2] = ext;
                    correct(2);
                }
                break;
            default:
                if (lastRow + 1 < m_rows) {
                    initWiden(m_hGridlineHeights, lastRow, ext + kInitRowRoom);
                } else {
                    widths[3] = ext;
                    correct(3);
                }
                break;
            }
        }
        element->SetCellBorders(float(widths[0]), float(widths[1]), float(widths[2]),
                                float(widths[3]), bordered, background);
    }
}

} // namespace kvx
