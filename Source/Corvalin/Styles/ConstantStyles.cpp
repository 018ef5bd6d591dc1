#include "Corvalin/Styles/ConstantStyles.h"

#include "Smorvale/Expression/Expression.h"

namespace kvx {

namespace {

bool sameArguments(const std::vector<CFormulaArg> &a, const std::vector<CFormulaArg> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || !(a[i].value == b[i].value))
            return false;
    return true;
}

XPtr<XMapsTo6> copyValueMap(const XPtr<XMapsTo6> &source)
{
    XPtr<XMapsTo6> copy;
    if (source && !source->CopyEx(true, &copy))
        copy = nullptr;
    return copy;
}

} // namespace

CFormula6::CFormula6(std::int32_t members)
    : CFormulaRecord(members & AllMembers)
{}

CFormula6::CFormula6(const CFormula6 &other)
    : CStyle(other)
    , CFormulaRecord(0)
{
    AssignMembers(other);
}

CFormula6 &CFormula6::operator=(const CFormula6 &other)
{
    AssignMembers(other);
    return *this;
}

CFormula6::~CFormula6() = default;

const CFormulaRecord::OptionBits &CFormula6::optionBits() const
{
    static constexpr OptionBits bits{mOption1, mOption2, mOption3, mOption4, mOption5};
    return bits;
}

std::int32_t CFormula6::differingOwnMembers(const CFormulaRecord &record, std::int32_t mask) const
{
    const auto &other = static_cast<const CFormula6 &>(record);
    std::int32_t differing = 0;
    if ((mask & mExpression) && (m_hasExpression != other.m_hasExpression ||
                                 m_expression.Get() != other.m_expression.Get()))
        differing |= mExpression;
    if ((mask & mFunction) && (m_function != other.m_function || m_scope != other.m_scope ||
                               !sameArguments(m_arguments, other.m_arguments)))
        differing |= mFunction;
    if ((mask & mRange) &&
        !(FormulaBoundsEqual(m_lower, other.m_lower) && FormulaBoundsEqual(m_upper, other.m_upper)))
        differing |= mRange;
    if (mask & mExtra) {
        const bool equal = m_extraSelector == other.m_extraSelector &&
                           (m_extraSelector == 0 || m_extraValue == other.m_extraValue);
        if (!equal)
            differing |= mExtra;
    }
    if ((mask & mValueMap) && m_valueMap.Get() != other.m_valueMap.Get())
        differing |= mValueMap;
    return differing;
}

void CFormula6::copyOwnMembers(const CFormulaRecord &record, std::int32_t mask)
{
    const auto &other = static_cast<const CFormula6 &>(record);
    if (mask & mExpression) {
        m_hasExpression = other.m_hasExpression;
        m_expression = nullptr;
        m_expression = CopyExpression(other.m_expression);
    }
    if (mask & mFunction) {
        m_function = other.m_function;
        m_scope = other.m_scope;
        m_arguments.clear();
        m_arguments.reserve(other.m_arguments.size());
        for (const CFormulaArg &argument : other.m_arguments)
            m_arguments.push_back(argument);
    }
    if (mask & mRange) {
        m_lower = other.m_lower;
        m_upper = other.m_upper;
    }
    if (mask & mExtra) {
        m_extraSelector = other.m_extraSelector;
        m_extraValue = other.m_extraValue;
    }
    if (mask & mValueMap) {
        m_valueMap = nullptr;
        m_valueMap = copyValueMap(other.m_valueMap);
    }
}

} // namespace kvx
