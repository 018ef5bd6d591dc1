#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"

#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContentBox.h"

#include <numeric>

namespace kvx {

namespace {

void storeAt(std::vector<double> &values, int index, double value)
{
    if (index >= 0 && static_cast<std::size_t>(index) < values.size())
        values[static_cast<std::size_t>(index)] = value;
}

double readAt(const std::vector<double> &values, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < values.size()
               ? values[static_cast<std::size_t>(index)]
               : 0.0;
}

CZTLabel *labelOf(CZTBoxElement *element)
{
    return CachedCast<CZTLabel>(element);
}

} // namespace

CZTBoxLayoutInfo::CZTBoxLayoutInfo(CZTContentBox *box)
    : m_box(box)
{}

CZTBoxLayoutInfo::~CZTBoxLayoutInfo()
{
    // A layout its maker keeps may outlive its box: no box is told of its elements' end.
    m_box = nullptr;
    Clear(true);
}

void CZTBoxLayoutInfo::SetColumnWidth(int column, double width)
{
    storeAt(m_columnWidths, column, width);
}

double CZTBoxLayoutInfo::GetColumnWidth(int column)
{
    return readAt(m_columnWidths, column);
}

void CZTBoxLayoutInfo::SetRowHeight(int row, double height)
{
    storeAt(m_rowHeights, row, height);
}

double CZTBoxLayoutInfo::GetRowHeight(int row)
{
    return readAt(m_rowHeights, row);
}

void CZTBoxLayoutInfo::SetExtraRowHeight(int row, bool above, double height)
{
    storeAt(above ? m_aboveRowHeights : m_belowRowHeights, row, height);
}

double CZTBoxLayoutInfo::GetExtraRowHeight(int row, bool above)
{
    return readAt(above ? m_aboveRowHeights : m_belowRowHeights, row);
}

void CZTBoxLayoutInfo::SetAboveBelowInfo(double above, double below, double *aboveEdges,
                                         double *belowEdges)
{
    m_aboveHeight = above;
    m_belowHeight = below;
    m_zoneEdges[0] = belowEdges ? belowEdges[0] : 0.0;
    m_zoneEdges[1] = belowEdges ? belowEdges[1] : 0.0;
    m_zoneEdges[2] = aboveEdges ? aboveEdges[0] : 0.0;
    m_zoneEdges[3] = aboveEdges ? aboveEdges[1] : 0.0;
}

double CZTBoxLayoutInfo::GetAddInsideWidth()
{
    return std::accumulate(m_vGridlineWidths.begin(), m_vGridlineWidths.end(), 0.0);
}

double CZTBoxLayoutInfo::GetAddInsideHeight()
{
    return std::accumulate(m_hGridlineHeights.begin(), m_hGridlineHeights.end(), 0.0);
}

double CZTBoxLayoutInfo::GetHGridlineHeight(int row)
{
    return readAt(m_hGridlineHeights, row);
}

double CZTBoxLayoutInfo::GetVGridlineWidth(int column)
{
    return readAt(m_vGridlineWidths, column);
}

double CZTBoxLayoutInfo::GetPeerColWidth(int column)
{
    return column >= 0 && static_cast<std::size_t>(column) < m_peerColWidths.size()
               ? m_peerColWidths[static_cast<std::size_t>(column)]
               : -1.0;
}

bool CZTBoxLayoutInfo::IsNormalOrientation()
{
    IElementHost *chart = m_box ? m_box->GetChart() : nullptr;
    if (!chart)
        return true;
    const int orientation = chart->RunState().GetChartOrientation();
    return orientation == 0 || orientation == 3;
}

CDSize CZTBoxLayoutInfo::GetDottedLineAreaSize()
{
    return m_box ? m_box->GetDottedLineAreaSize() : CDSize();
}

int CZTBoxLayoutInfo::GetVertAlignment()
{
    if (m_layout) {
        XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::mVerticalAlign);
        if (m_layout->GetStyle(&style) && (style.m_members & CL6BoxLayoutStyle::mVerticalAlign))
            return style.m_verticalAlign;
    }
    return CL6BoxLayoutStyle::defaultVerticalAlign;
}

bool CZTBoxLayoutInfo::IsMergeFields()
{
    IElementHost *chart = m_box ? m_box->GetChart() : nullptr;
    return chart && chart->Settings().IsMergeFields();
}

int CZTBoxLayoutInfo::GetAlignment(nsLayoutBox::ITerm *term)
{
    kvxl6::ILSItem *item = term ? term->GetLSItem() : nullptr;
    if (!item)
        return 0;
    const int kind = item->GetType();
    CZTBoxElement *element = FindElement(item);
    // Pictures and picture labels align by their picture style.
    if (kind == -3 || (kind == -1 && IsPictureItem(item))) {
        CZtImageStyle style(CZtImageStyle::mAlignment);
        return item->GetImageStyle(style) && (style.m_members & CZtImageStyle::mAlignment)
                   ? style.m_alignment
                   : 0;
    }
    if (kind == 0) {
        auto *field = CachedCast<CZTField>(element);
        if (!field)
            return 0;
        if (field->GetFieldType() == 5) {
            XChField *model = field->GetXField();
            IElementHost *chart = m_box ? m_box->GetChart() : nullptr;
            CZtImageStyle style(CZtImageStyle::mAlignment);
            return model &&
                           model->GetPictureStyle(style, !chart || chart->Flags().IsCondFormInUse())
                       ? style.m_alignment
                       : 0;
        }
        CTextStyle style(0);
        field->GetTextStyle(style);
        return (style.m_members & CTextStyle::mAlignment) ? style.m_alignment : 0;
    }
    CZTLabel *label = labelOf(element);
    if (!label)
        return 0;
    CTextStyle style(0);
    label->GetTextStyle(style);
    return (style.m_members & CTextStyle::mAlignment) ? style.m_alignment : 0;
}

CDSize CZTBoxLayoutInfo::GetItemSize(kvxl6::ILSItem *item, bool &wrapped, double width,
                                     ILayoutInfo *request)
{
    wrapped = false;
    CZTBoxElement *element = FindElement(item);
    if (!element)
        return {};
    const CDSize size = element->GetItemSize(wrapped, width, request);
    // A wrapped text is measured again when the layouter settles its width.
    element->SetNeedRecalc(wrapped);
    return size;
}

double CZTBoxLayoutInfo::GetItemWidth(kvxl6::ILSItem *item)
{
    CZTBoxElement *element = FindElement(item);
    return element ? element->GetSize().cx : 0.0;
}

double CZTBoxLayoutInfo::GetItemHeight(kvxl6::ILSItem *item)
{
    CZTBoxElement *element = FindElement(item);
    return element ? element->GetSize().cy : 0.0;
}

void CZTBoxLayoutInfo::SetItemWidth(kvxl6::ILSItem *item, double width, const CDPoint &origin,
                                    ILayoutInfo *request)
{
    CZTBoxElement *element = FindElement(item);
    if (!element)
        return;
    if (element->IsNeedRecalc()) {
        bool wrapped = false;
        const CDSize size = element->GetItemSize(wrapped, width, request);
        element->SetItemRect(CDRect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy));
        element->SetNeedRecalc(wrapped);
        return;
    }
    const double height = element->GetSize().cy;
    element->SetItemRect(CDRect(origin.x, origin.y, origin.x + width, origin.y + height));
}

void CZTBoxLayoutInfo::SetItemHeight(kvxl6::ILSItem *item, double height)
{
    if (CZTBoxElement *element = FindElement(item))
        element->SetItemHeight(height);
}

bool CZTBoxLayoutInfo::IsPicture(kvxl6::ILSItem *item)
{
    // A box picture is one whatever its item's style says.
    CZTLabel *label = labelOf(FindElement(item));
    return (label && label->IsPicture()) || IsPictureItem(item);
}

void CZTBoxLayoutInfo::SetItemRect(kvxl6::ILSItem *item, const CDRect &rect)
{
    if (CZTBoxElement *element = FindElement(item))
        element->SetItemRect(rect);
}

void CZTBoxLayoutInfo::SizeFromLayout(kvxl6::ILSBoxLayout *layout, const CDSize &requested,
                                      double lineSpace)
{
    Clear(true);
    m_layout = layout;
    m_requestedSize = requested;
    m_rows = layout ? std::max(layout->GetCount(0, true), 0) : 0;
    m_columns = layout ? std::max(layout->GetCount(0, false), 0) : 0;
    m_aboveRows = layout ? std::max(layout->GetCount(-4, true), 0) : 0;
    m_belowRows = layout ? std::max(layout->GetCount(-2, true), 0) : 0;
    m_columnWidths.assign(static_cast<std::size_t>(m_columns), 0.0);
    m_rowHeights.assign(static_cast<std::size_t>(m_rows), 0.0);
    m_aboveRowHeights.assign(static_cast<std::size_t>(m_aboveRows), 0.0);
    m_belowRowHeights.assign(static_cast<std::size_t>(m_belowRows), 0.0);
    m_vGridlineWidths.assign(static_cast<std::size_t>(std::max(m_columns - 1, 0)), lineSpace);
    m_hGridlineHeights.assign(static_cast<std::size_t>(std::max(m_rows - 1, 0)), lineSpace);
    m_aboveHeight = 0.0;
    m_belowHeight = 0.0;
    m_innerExtraHeight = 0.0;
    std::fill(std::begin(m_zoneEdges), std::end(m_zoneEdges), 0.0);
    m_boxSize = CDSize(-1.0, -1.0);
    m_hasMergedCells = false;
    for (int row = 0; row < m_rows && !m_hasMergedCells; ++row) {
        for (int column = 0; column < m_columns && !m_hasMergedCells; ++column) {
            nsLayoutBox::ICell *cell = layout->GetCell(row, column);
            int columnSpan = 1;
            int rowSpan = 1;
            if (cell)
                cell->GetSpans(&columnSpan, &rowSpan);
            m_hasMergedCells = columnSpan > 1 || rowSpan > 1;
        }
    }
    if (!IsSubBoxLayoutInfo())
        m_labelOrder = 0;
    m_initialized = true;
}

void CZTBoxLayoutInfo::AddElement(CZTBoxElement *element)
{
    if (!element)
        return;
    noteElementsChanged(m_box);
    m_elements.AddTail(element);
}

void CZTBoxLayoutInfo::noteElementsChanged(CZTContentBox *box)
{
    if (box)
        box->NoteContentElementsChanged();
}

CZTBoxElement *CZTBoxLayoutInfo::FindElement(const kvxl6::ILSItem *item) const
{
    if (!item)
        return nullptr;
    for (CZTBoxElement *element : m_elements) {
        if (element && element->GetLSItem6() == item)
            return element;
    }
    return nullptr;
}

void CZTBoxLayoutInfo::Clear(bool deleteElements)
{
    m_columnWidths.clear();
    m_rowHeights.clear();
    m_aboveRowHeights.clear();
    m_belowRowHeights.clear();
    m_vGridlineWidths.clear();
    m_hGridlineHeights.clear();
    if (deleteElements) {
        noteElementsChanged(m_box);
        m_elements.Clear();
    }
    m_bordersRun = 0;
    m_bordersOfElements = false;
    m_initialized = false;
}

short CZTBoxLayoutInfo::TakeLabelOrder()
{
    return m_labelOrder++;
}

void CZTBoxLayoutInfo::SetEditItem(kvxl6::ILSItem *item)
{
    m_editItem = item;
}

void CZTBoxLayoutInfo::ReleaseXBoxLayout()
{
    m_layout.Release();
}

} // namespace kvx
