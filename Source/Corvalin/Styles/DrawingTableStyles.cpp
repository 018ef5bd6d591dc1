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

/// Assigning a drawing record takes the other's word whole, bits above the mask included.
template <class Style>
void assignDrawingRecord(TableOf<Style> table, Style &own, const Style &other)
{
    if (&own == &other)
        return;
    CopyRecordValues(table, own, other, Style::AllMembers);
    own.m_members = other.m_members;
}

} // namespace

// The operations other than assigning are the general ones.
#define ZT_DRAWING_RECORD_OPERATIONS(Style, table)                                                 \
    void Style::IntersectMembers(const Style &other)                                               \
    {                                                                                              \
        IntersectRecord(table, *this, other);                                                      \
    }                                                                                              \
    void Style::AssignMembers(const Style &other)                                                  \
    {                                                                                              \
        assignDrawingRecord(table, *this, other);                                                  \
    }                                                                                              \
    void Style::CompleteMembers(const Style &other)                                                \
    {                                                                                              \
        CompleteRecord(table, *this, other);                                                       \
    }                                                                                              \
    bool Style::EqualMembers(const Style &other) const                                             \
    {                                                                                              \
        return EqualRecords(table, *this, other);                                                  \
    }                                                                                              \
    void Style::CopyMemberValues(const Style &other, std::int32_t mask)                            \
    {                                                                                              \
        CopyRecordValues(table, *this, other, mask);                                               \
    }

ZT_DRAWING_RECORD_OPERATIONS(CDrawingTableStyle, kDrawingTableMembers)
ZT_DRAWING_RECORD_OPERATIONS(CDrawingTableItemStyle, kDrawingTableItemMembers)
ZT_DRAWING_RECORD_OPERATIONS(CDrawingLegendItemStyle, kDrawingLegendItemMembers)

#undef ZT_DRAWING_RECORD_OPERATIONS

} // namespace kvx
