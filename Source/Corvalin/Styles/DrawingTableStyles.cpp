#include "Corvalin/Styles/DrawingTableStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

namespace {

constexpr StyleMember<CDrawingTableStyle> kDrawingTableMembers[] = {
    member<&CDrawingTableStyle::m_columnCount>(CDrawingTableStyle::mColumnCount),
    member<&CDrawingTableStyle::m_firstValue>(CDrawingTableStyle::mFirstValue),
    member<&CDrawingTableStyle::m_rowCount>(CDrawingTableStyle::mRowCount),
    member<&CDrawingTableStyle::m_secondValue>(CDrawingTableStyle::mSecondValue),
    member<&CDrawingTableStyle::m_tableFlag>(CDrawingTableStyle::mTableFlag),
};

constexpr StyleMember<CDrawingTableItemStyle> kDrawingTableItemMembers[] = {
    member<&CDrawingTableItemStyle::m_itemValue>(CDrawingTableItemStyle::mItemValue),
    member<&CDrawingTableItemStyle::m_itemContent>(CDrawingTableItemStyle::mItemContent),
    member<&CDrawingTableItemStyle::m_itemReference>(CDrawingTableItemStyle::mItemReference),
    member<&CDrawingTableItemStyle::m_itemBackground>(CDrawingTableItemStyle::mItemBackground,
                                                      ECompare::Own),
};

constexpr StyleMember<CDrawingLegendItemStyle> kDrawingLegendItemMembers[] = {
    member<&CDrawingLegendItemStyle::m_flags>(CDrawingLegendItemStyle::mFlags),
    member<&CDrawingLegendItemStyle::m_reference>(CDrawingLegendItemStyle::mReference),
};

} // namespace

// Assigning takes the other's word whole, bits above the mask included.
ZT_STYLE_RECORD_OPERATIONS_ASSIGNING(CDrawingTableStyle, kDrawingTableMembers,
                                     AssignRecordWholeWord)
ZT_STYLE_RECORD_OPERATIONS_ASSIGNING(CDrawingTableItemStyle, kDrawingTableItemMembers,
                                     AssignRecordWholeWord)
ZT_STYLE_RECORD_OPERATIONS_ASSIGNING(CDrawingLegendItemStyle, kDrawingLegendItemMembers,
                                     AssignRecordWholeWord)

} // namespace kvx
