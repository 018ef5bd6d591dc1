#include "Corvalin/Styles/FormulaStyles.h"

#include "Corvalin/Styles/StyleMembers.h"
#include "Smorvale/Expression/Expression.h"

namespace kvx {

XPtr<CExpression> CopyExpression(const XPtr<CExpression> &source)
{
    return source ? source->Copy() : XPtr<CExpression>();
}

// What both forms of a formula share ----------------------------------------------------------

CFormulaRecord::~CFormulaRecord() = default;

std::int32_t CFormulaRecord::differingMembers(const CFormulaRecord &other, std::int32_t mask) const
{
    const OptionBits &bits = optionBits();
    std::int32_t differing = differingOwnMembers(other, mask);
    if ((mask & bits.option1) && m_option1 != other.m_option1)
        differing |= bits.option1;
    if ((mask & bits.option2) && m_option2 != other.m_option2)
        differing |= bits.option2;
    if ((mask & bits.option3) && m_option3 != other.m_option3)
        differing |= bits.option3;
    if ((mask & bits.option4) && m_option4 != other.m_option4)
        differing |= bits.option4;
    if ((mask & bits.option5) && m_option5 != other.m_option5)
        differing |= bits.option5;
    return differing;
}

void CFormulaRecord::intersectRecord(const CFormulaRecord &other)
{
    m_members &= other.m_members & GetAllMembers();
    m_members &= ~differingMembers(other, m_members);
}

void CFormulaRecord::assignRecord(const CFormulaRecord &other)
{
    if (this == &other)
        return;
    m_members = other.m_members;
    copyRecordValues(other, GetAllMembers());
}

void CFormulaRecord::completeRecord(const CFormulaRecord &other)
{
    const std::int32_t missing = other.m_members & ~m_members & GetAllMembers();
    copyRecordValues(other, missing);
    m_members |= missing;
}

bool CFormulaRecord::equalRecord(const CFormulaRecord &other) const
{
    return m_members == other.m_members && differingMembers(other, m_members) == 0;
}

void CFormulaRecord::copyRecordValues(const CFormulaRecord &other, std::int32_t mask)
{
    if (this == &other)
        return;
    const OptionBits &bits = optionBits();
    if (mask & bits.option1)
        m_option1 = other.m_option1;
    if (mask & bits.option2)
        m_option2 = other.m_option2;
    if (mask & bits.option3)
        m_option3 = other.m_option3;
    if (mask & bits.option4)
        m_option4 = other.m_option4;
    if (mask & bits.option5)
        m_option5 = other.m_option5;
    copyOwnMembers(other, mask);
}

// Formula in its earlier form ---------------------------------------------------------------

CFormulaStyle::CFormulaStyle(std::int32_t members)
    : CFormulaRecord(members & AllMembers)
{}

CFormulaStyle::CFormulaStyle(const CFormulaStyle &other)
    : CStyle(other)
    , CFormulaRecord(0)
{
    AssignMembers(other);
}

CFormulaStyle &CFormulaStyle::operator=(const CFormulaStyle &other)
{
    AssignMembers(other);
    return *this;
}

CFormulaStyle::~CFormulaStyle() = default;

const CFormulaRecord::OptionBits &CFormulaStyle::optionBits() const
{
    static constexpr OptionBits bits{mOption1, mOption2, mOption3, mOption4, mOption5};
    return bits;
}

std::int32_t CFormulaStyle::differingOwnMembers(const CFormulaRecord &record,
                                                std::int32_t mask) const
{
    const auto &other = static_cast<const CFormulaStyle &>(record);
    std::int32_t differing = 0;
    if ((mask & mFunction) && (m_function != other.m_function || m_scope != other.m_scope ||
                               m_field.Get() != other.m_field.Get()))
        differing |= mFunction;
    if ((mask & mExpression) && m_expression.Get() != other.m_expression.Get())
        differing |= mExpression;
    if ((mask & mRange) &&
        !(m_argKind == other.m_argKind && FormulaBoundsEqual(m_argValue, other.m_argValue) &&
          FormulaBoundsEqual(m_lower, other.m_lower) && FormulaBoundsEqual(m_upper, other.m_upper)))
        differing |= mRange;
    return differing;
}

void CFormulaStyle::copyOwnMembers(const CFormulaRecord &record, std::int32_t mask)
{
    const auto &other = static_cast<const CFormulaStyle &>(record);
    if (mask & mFunction) {
        m_function = other.m_function;
        m_scope = other.m_scope;
        m_field = other.m_field;
    }
    if (mask & mExpression) {
        m_expression = nullptr;
        m_expression = CopyExpression(other.m_expression);
    }
    if (mask & mRange) {
        m_argKind = other.m_argKind;
        m_argValue = other.m_argValue;
        m_lower = other.m_lower;
        m_upper = other.m_upper;
    }
}

// Expression group ----------------------------------------------------------------------------

CExpGroupStyle::CExpGroupStyle(std::int32_t members)
    : m_members(members & AllMembers)
{}

CExpGroupStyle::CExpGroupStyle(const CExpGroupStyle &other)
    : CStyle(other)
    , m_members(0)
{
    AssignMembers(other);
}

CExpGroupStyle &CExpGroupStyle::operator=(const CExpGroupStyle &other)
{
    AssignMembers(other);
    return *this;
}

CExpGroupStyle::~CExpGroupStyle() = default;

namespace {

// The expression is the very same object when two records are equal; a copy gets its own.
constexpr StyleMember<CExpGroupStyle> kExpGroupMembers[] = {
    {CExpGroupStyle::mExpression, ECompare::Exact, ECompare::Exact,
     [](CExpGroupStyle &to, const CExpGroupStyle &from) {
         to.m_expression = nullptr;
         to.m_expression = CopyExpression(from.m_expression);
     },
     [](const CExpGroupStyle &a, const CExpGroupStyle &b, ECompare) {
         return a.m_expression.Get() == b.m_expression.Get();
     }},
    member<&CExpGroupStyle::m_groupValue>(CExpGroupStyle::mGroupValue),
    member<&CExpGroupStyle::m_groupFlag>(CExpGroupStyle::mGroupFlag),
};

} // namespace

// A group is one whole: a selection of groups has nothing in common, and a record completes
// only while it defines nothing.
void CExpGroupStyle::IntersectMembers(const CExpGroupStyle &)
{
    m_members = 0;
}

void CExpGroupStyle::AssignMembers(const CExpGroupStyle &other)
{
    AssignRecord(kExpGroupMembers, *this, other);
}

void CExpGroupStyle::CompleteMembers(const CExpGroupStyle &other)
{
    if (m_members == 0)
        AssignMembers(other);
}

bool CExpGroupStyle::EqualMembers(const CExpGroupStyle &other) const
{
    return EqualRecords(kExpGroupMembers, *this, other);
}

void CExpGroupStyle::CopyMemberValues(const CExpGroupStyle &other, std::int32_t mask)
{
    CopyRecordValues(kExpGroupMembers, *this, other, mask);
}

void CExpGroupStyle::CompleteMasked(const CExpGroupStyle &other, std::int32_t mask)
{
    m_members &= ~mask;
    if (m_members != 0)
        return;
    CopyMemberValues(other, AllMembers);
    m_members = mask & AllMembers;
}

} // namespace kvx
