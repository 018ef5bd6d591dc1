#include "Corvalin/Styles/FormulaStyles.h"

#include "Smorvale/Expression/Expression.h"

namespace kvx {

XPtr<CExpression> CopyExpression(const XPtr<CExpression> &source)
{
    return source ? source->Copy() : XPtr<CExpression>();
}

// Formula in its earlier form ---------------------------------------------------------------

CFormulaStyle::CFormulaStyle(std::int32_t members)
    : m_members(members & AllMembers)
{}

CFormulaStyle::CFormulaStyle(const CFormulaStyle &other)
    : CStyle(other)
    , m_members(0)
{
    AssignMembers(other);
}

CFormulaStyle &CFormulaStyle::operator=(const CFormulaStyle &other)
{
    AssignMembers(other);
    return *this;
}

CFormulaStyle::~CFormulaStyle() = default;

std::int32_t CFormulaStyle::differingMembers(const CFormulaStyle &other, std::int32_t mask) const
{
    std::int32_t differing = 0;
    if ((mask & mOption1) && m_option1 != other.m_option1)
        differing |= mOption1;
    if ((mask & mOption2) && m_option2 != other.m_option2)
        differing |= mOption2;
    if ((mask & mOption3) && m_option3 != other.m_option3)
        differing |= mOption3;
    if ((mask & mOption4) && m_option4 != other.m_option4)
        differing |= mOption4;
    if ((mask & mOption5) && m_option5 != other.m_option5)
        differing |= mOption5;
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

void CFormulaStyle::IntersectMembers(const CFormulaStyle &other)
{
    m_members &= other.m_members & AllMembers;
    m_members &= ~differingMembers(other, m_members);
}

void CFormulaStyle::AssignMembers(const CFormulaStyle &other)
{
    if (this == &other)
        return;
    m_members = other.m_members;
    CopyMemberValues(other, AllMembers);
}

void CFormulaStyle::CompleteMembers(const CFormulaStyle &other)
{
    const std::int32_t missing = other.m_members & ~m_members & AllMembers;
    CopyMemberValues(other, missing);
    m_members |= missing;
}

bool CFormulaStyle::EqualMembers(const CFormulaStyle &other) const
{
    return m_members == other.m_members && differingMembers(other, m_members) == 0;
}

void CFormulaStyle::CopyMemberValues(const CFormulaStyle &other, std::int32_t mask)
{
    if (this == &other)
        return;
    if (mask & mOption1)
        m_option1 = other.m_option1;
    if (mask & mOption2)
        m_option2 = other.m_option2;
    if (mask & mOption3)
        m_option3 = other.m_option3;
    if (mask & mOption4)
        m_option4 = other.m_option4;
    if (mask & mOption5)
        m_option5 = other.m_option5;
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

void CExpGroupStyle::IntersectMembers(const CExpGroupStyle &)
{
    m_members = 0;
}

void CExpGroupStyle::AssignMembers(const CExpGroupStyle &other)
{
    if (this == &other)
        return;
    m_members = other.m_members & AllMembers;
    CopyMemberValues(other, AllMembers);
}

void CExpGroupStyle::CompleteMembers(const CExpGroupStyle &other)
{
    if (m_members == 0)
        AssignMembers(other);
}

bool CExpGroupStyle::EqualMembers(const CExpGroupStyle &other) const
{
    if (m_members != other.m_members)
        return false;
    if ((m_members & mExpression) && m_expression.Get() != other.m_expression.Get())
        return false;
    if ((m_members & mGroupValue) && m_groupValue != other.m_groupValue)
        return false;
    return !(m_members & mGroupFlag) || m_groupFlag == other.m_groupFlag;
}

void CExpGroupStyle::CopyMemberValues(const CExpGroupStyle &other, std::int32_t mask)
{
    if (this == &other)
        return;
    if (mask & mExpression) {
        m_expression = nullptr;
        m_expression = CopyExpression(other.m_expression);
    }
    if (mask & mGroupValue)
        m_groupValue = other.m_groupValue;
    if (mask & mGroupFlag)
        m_groupFlag = other.m_groupFlag;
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
