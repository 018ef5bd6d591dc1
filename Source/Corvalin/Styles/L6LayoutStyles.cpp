#include "Corvalin/Styles/L6LayoutStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

#include <cmath>

namespace kvx {

// Box layout ----------------------------------------------------------------------------------

namespace {

/// A margin row: margins within a hundredth of a millimetre are the same.
template <double CL6Margins::*Side> constexpr StyleMember<CL6BoxLayoutStyle> l6MarginRow(int bit)
{
    return {bit, ECompare::Close, ECompare::Close,
            [](CL6BoxLayoutStyle &to, const CL6BoxLayoutStyle &from) {
                to.m_margins.*Side = from.m_margins.*Side;
            },
            [](const CL6BoxLayoutStyle &a, const CL6BoxLayoutStyle &b, ECompare) {
                return std::fabs(a.m_margins.*Side - b.m_margins.*Side) <=
                       CL6BoxLayoutStyle::marginTolerance;
            }};
}

constexpr StyleMember<CL6BoxLayoutStyle> kL6BoxLayoutMembers[] = {
    l6MarginRow<&CL6Margins::left>(CL6BoxLayoutStyle::mLeftMargin),
    l6MarginRow<&CL6Margins::top>(CL6BoxLayoutStyle::mTopMargin),
    l6MarginRow<&CL6Margins::right>(CL6BoxLayoutStyle::mRightMargin),
    l6MarginRow<&CL6Margins::bottom>(CL6BoxLayoutStyle::mBottomMargin),
    member<&CL6BoxLayoutStyle::m_firstExtraRows>(CL6BoxLayoutStyle::mFirstExtraRows),
    member<&CL6BoxLayoutStyle::m_secondExtraRows>(CL6BoxLayoutStyle::mSecondExtraRows),
    member<&CL6BoxLayoutStyle::m_rowCount>(CL6BoxLayoutStyle::mRowCount),
    member<&CL6BoxLayoutStyle::m_columnCount>(CL6BoxLayoutStyle::mColumnCount),
    member<&CL6BoxLayoutStyle::m_sizeCount>(CL6BoxLayoutStyle::mSizes),
    member<&CL6BoxLayoutStyle::m_sizes>(CL6BoxLayoutStyle::mSizes),
    member<&CL6BoxLayoutStyle::m_verticalAlign>(CL6BoxLayoutStyle::mVerticalAlign),
    member<&CL6BoxLayoutStyle::m_recordColumns>(CL6BoxLayoutStyle::mRecordColumns),
};

} // namespace

CL6BoxLayoutStyle::CL6BoxLayoutStyle(std::int32_t members)
    : m_members(members & AllMembers)
{
    m_sizes.SetNumbers(0, nullptr);
}

CL6BoxLayoutStyle::CL6BoxLayoutStyle(const CL6BoxLayoutStyle &other)
    : CStyle(other)
    , m_members(0)
{
    AssignMembers(other);
}

CL6BoxLayoutStyle &CL6BoxLayoutStyle::operator=(const CL6BoxLayoutStyle &other)
{
    AssignMembers(other);
    return *this;
}

std::int32_t CL6BoxLayoutStyle::RowsOfPart(std::int32_t row) const
{
    if (row >= 0)
        return m_rowCount;
    if (row >= -2)
        return m_secondExtraRows;
    return m_firstExtraRows;
}

ZT_STYLE_RECORD_OPERATIONS(CL6BoxLayoutStyle, kL6BoxLayoutMembers)

// Cell ----------------------------------------------------------------------------------------

namespace {

constexpr StyleMember<CL6CellStyle> kL6CellMembers[] = {
    member<&CL6CellStyle::m_cellSetting>(CL6CellStyle::mCellSetting),
    member<&CL6CellStyle::m_columnSpan>(CL6CellStyle::mColumnSpan),
    member<&CL6CellStyle::m_rowSpan>(CL6CellStyle::mRowSpan),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CL6CellStyle, kL6CellMembers)

// Item ----------------------------------------------------------------------------------------

namespace {

// An option compares and completes as its single bit: the same as its truth value, also for
// the inverted fifth option.
constexpr StyleMember<CL6ItemStyle> kL6ItemMembers[] = {
    bits<&CL6ItemStyle::m_options, CL6ItemStyle::option1Bit>(CL6ItemStyle::mOption1),
    bits<&CL6ItemStyle::m_options, CL6ItemStyle::option2Bit>(CL6ItemStyle::mOption2),
    bits<&CL6ItemStyle::m_options, CL6ItemStyle::option3Bit>(CL6ItemStyle::mOption3),
    member<&CL6ItemStyle::m_picture>(CL6ItemStyle::mPicture),
    member<&CL6ItemStyle::m_hotSpot>(CL6ItemStyle::mHotSpot),
    bits<&CL6ItemStyle::m_options, CL6ItemStyle::option4Bit>(CL6ItemStyle::mOption4),
    bits<&CL6ItemStyle::m_options, CL6ItemStyle::option5InvertedBit>(CL6ItemStyle::mOption5),
    member<&CL6ItemStyle::m_criteria>(CL6ItemStyle::mCriteria),
};

/// Assigning takes the whole option word, the bits outside the five options included.
void assignL6ItemRecord(TableOf<CL6ItemStyle> table, CL6ItemStyle &own, const CL6ItemStyle &other)
{
    AssignRecord(table, own, other);
    own.m_options = other.m_options;
}

} // namespace

ZT_STYLE_RECORD_OPERATIONS_ASSIGNING(CL6ItemStyle, kL6ItemMembers, assignL6ItemRecord)

// Position ------------------------------------------------------------------------------------

namespace {

/// A layout row: the same object for a selection (intersect), the same content for equality;
/// a defined but missing layout is equal to nothing.
template <XPtr<kvxl6::ILSBoxLayout> CL6PosStyle::*Layout>
constexpr StyleMember<CL6PosStyle> l6LayoutRow(int bit)
{
    return {bit, ECompare::Own, ECompare::Exact,
            [](CL6PosStyle &to, const CL6PosStyle &from) { to.*Layout = from.*Layout; },
            [](const CL6PosStyle &a, const CL6PosStyle &b, ECompare rule) {
                if (rule == ECompare::Exact)
                    return a.*Layout == b.*Layout;
                kvxl6::ILSBoxLayout *own = (a.*Layout).Get();
                kvxl6::ILSBoxLayout *theirs = (b.*Layout).Get();
                return own && own->IsEqual(theirs ? static_cast<XObj *>(theirs) : nullptr);
            }};
}

constexpr StyleMember<CL6PosStyle> kL6PosMembers[] = {
    l6LayoutRow<&CL6PosStyle::m_boxLayout>(CL6PosStyle::mBoxLayout),
    l6LayoutRow<&CL6PosStyle::m_secondBoxLayout>(CL6PosStyle::mSecondBoxLayout),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CL6PosStyle, kL6PosMembers)

} // namespace kvx
