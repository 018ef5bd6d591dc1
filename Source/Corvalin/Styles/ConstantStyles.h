#pragma once

// The records of values that formulas use: a chart constant (kind 44, the record the formula
// engine already reads, Smorvale/Model/ConstantStyle.h) and the formula of a field in its
// version-6 form (kind 53): options, an expression, a function with its scope and an ordered
// list of arguments, a range of values taken into account, a value map and an extra pair.

#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XMapsTo6.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <vector>

namespace kvx {

/// One argument of a version-6 formula's function.
struct CFormulaArg
{
    std::int32_t key = 0;
    XVariant value; ///< a field definition, a constant, a number or a text
};

class CFormula6 : public CFormulaRecord
{
public:
    static constexpr std::int32_t AllMembers = 0x3ff;
    enum : std::int32_t {
        mOption1 = 0x1,
        mOption2 = 0x2,
        mOption3 = 0x4,
        mOption4 = 0x8,
        mOption5 = 0x10,
        mExpression = 0x20, ///< the has-expression flag and the expression
        mFunction = 0x40,   ///< function code, scope code and arguments
        mRange = 0x80,      ///< lower and upper bound
        mExtra = 0x100,     ///< extra selector and extra value
        mValueMap = 0x200,
    };
    /// The function code of a value-map formula ("map").
    static constexpr std::int32_t mapFunction = ThreeLetterCode("map");

    /// Only the word is set; the expression, the value map and the arguments start empty.
    explicit CFormula6(std::int32_t members);
    CFormula6(const CFormula6 &other);
    CFormula6 &operator=(const CFormula6 &other);
    ~CFormula6() override;

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CFormula6 &other) { intersectRecord(other); }
    /// The expression, the value map and the argument values are copied, never shared.
    void AssignMembers(const CFormula6 &other) { assignRecord(other); }
    void CompleteMembers(const CFormula6 &other) { completeRecord(other); }
    bool EqualMembers(const CFormula6 &other) const { return equalRecord(other); }
    void CopyMemberValues(const CFormula6 &other, std::int32_t mask)
    {
        copyRecordValues(other, mask);
    }

    std::uint8_t m_hasExpression = 0; ///< 1 when the formula holds an expression
    XPtr<CExpression> m_expression;
    std::int32_t m_function = 0; ///< a three-letter code; 0 for none
    std::int32_t m_scope = 0;    ///< a three-letter code
    std::vector<CFormulaArg> m_arguments;
    XPtr<XMapsTo6> m_valueMap;
    double m_lower = 0.0;
    double m_upper = 0.0;
    std::int32_t m_extraSelector = 0; ///< 0: the extra value does not count
    std::int32_t m_extraValue = 0;

protected:
    const OptionBits &optionBits() const override;
    std::int32_t differingOwnMembers(const CFormulaRecord &other,
                                     std::int32_t mask) const override;
    void copyOwnMembers(const CFormulaRecord &other, std::int32_t mask) override;
};

using CConstantStyleProp = CPropT<CConstantStyle, xpConstantStyle>;
using CFormula6Prop = CPropT<CFormula6, xpFormula6>;

} // namespace kvx
