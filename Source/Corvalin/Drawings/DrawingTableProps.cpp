// How a drawing table answers and applies its grid lines and its counts and sizes.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"

#include <iterator>

namespace kvx {

namespace drawing_table_props {

constexpr int tableKinds[] = {xpDrawingTableStyle, xpLineStyle};
constexpr std::int32_t tableLineMembers = 0x0F;
/// Of the line members a table takes pattern, colour and width: the direction comes from its
/// current line format.
constexpr std::int32_t tableSettableLineMembers = 0x0D;
constexpr std::int32_t tableArrowMembers = CLineStyle::mStartArrow | CLineStyle::mEndArrow;

XVariant tableSizes(const std::vector<double> &sizes)
{
    XVariant value;
    value.SetNumbers(static_cast<std::uint32_t>(sizes.size()), sizes.data());
    return value;
}

} // namespace drawing_table_props

using namespace drawing_table_props;

int CDrawingTable::GetPropIds(const int **ids)
{
    if (ids)
        *ids = tableKinds;
    return static_cast<int>(std::size(tableKinds));
}

bool CDrawingTable::GetProp(XProperty *property, bool /*mode*/)
{
    if (!property)
        return false;
    std::int32_t requested = property->GetMembers();
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    if (auto *line = ExactCast<CLineStyle>(property);
        line && property->GetPropId() == xpLineStyle) {
        if (requested == 0)
            requested = CLineStyle::AllMembers;
        std::int32_t filled = drawing_formats::FillMembersFrom(m_lineFormat.Get(), property,
                                                               requested & tableLineMembers);
        if (requested & tableArrowMembers) {
            // The grid draws no arrows.
            line->m_startArrow = CArrowSpec{};
            line->m_endArrow = CArrowSpec{};
            filled |= requested & tableArrowMembers;
        }
        property->SetMembers(filled);
        property->SetApplicableMembers(tableLineMembers);
        return true;
    }
    auto *style = ExactCast<CDrawingTableStyle>(property);
    if (!style || property->GetPropId() != xpDrawingTableStyle)
        return false;
    if (requested == 0)
        requested = CDrawingTableStyle::AllMembers;
    requested &= CDrawingTableStyle::AllMembers;
    if (requested & CDrawingTableStyle::mColumnCount)
        style->m_columnCount = m_columns;
    if (requested & CDrawingTableStyle::mFirstValue)
        style->m_firstValue = tableSizes(m_widths);
    if (requested & CDrawingTableStyle::mRowCount)
        style->m_rowCount = m_rows;
    if (requested & CDrawingTableStyle::mSecondValue)
        style->m_secondValue = tableSizes(m_heights);
    if (requested & CDrawingTableStyle::mTableFlag)
        style->m_tableFlag = m_flags & 0x1;
    property->SetMembers(requested);
    return true;
}

void CDrawingTable::SetProp(XProperty *property)
{
    if (!property)
        return;
    const std::int32_t members = property->GetMembers();
    if (property->GetPropId() == xpLineStyle) {
        if (const std::int32_t settable = members & tableSettableLineMembers) {
            property->SetMembers(settable);
            ApplyFormatProp(property, m_lineFormat.Get(), tagLineFormat, fciLineFmt,
                            tableLineMembers);
            property->SetMembers(members);
        }
        return;
    }
    auto *style = ExactCast<CDrawingTableStyle>(property);
    if (!style || property->GetPropId() != xpDrawingTableStyle)
        return;
    // The counts first, so that the given sizes replace those of new rows and columns.
    if (members & CDrawingTableStyle::mColumnCount)
        SetFieldValue(tagColumns, &style->m_columnCount, 0);
    if ((members & CDrawingTableStyle::mFirstValue) && style->m_firstValue.GetKind() == xvNumbers)
        SetFieldValue(tagWidths, style->m_firstValue.GetNumbers(),
                      static_cast<int>(style->m_firstValue.GetNumbersCount()));
    if (members & CDrawingTableStyle::mRowCount)
        SetFieldValue(tagRows, &style->m_rowCount, 0);
    if ((members & CDrawingTableStyle::mSecondValue) && style->m_secondValue.GetKind() == xvNumbers)
        SetFieldValue(tagHeights, style->m_secondValue.GetNumbers(),
                      static_cast<int>(style->m_secondValue.GetNumbersCount()));
    if (members & CDrawingTableStyle::mTableFlag) {
        const std::uint8_t flags =
            static_cast<std::uint8_t>(style->m_tableFlag ? (m_flags | 0x1) : (m_flags & ~0x1));
        SetFieldValue(tagFlags, &flags, 0);
    }
}

bool CDrawingTable::GetStyle(CDrawingTableStyle &style)
{
    return annot::FillTypedStyle<CDrawingTableStyleProp>(*this, style);
}

bool CDrawingTable::GetLineStyle(CLineStyle &style)
{
    return annot::FillTypedStyle<CLineStyleProp>(*this, style);
}

} // namespace kvx
