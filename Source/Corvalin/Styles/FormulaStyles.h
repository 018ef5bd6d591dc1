#pragma once

// The two records that hold an expression tree of the formula engine beside plain values:
//
//   CFormulaStyle (kind 27)   the formula of a field in its earlier form: options, an
//                             expression, an aggregate function over a set of positions and a
//                             numeric range; converted into the version-6 formula (kind 53);
//   CExpGroupStyle (kind 31)  an expression group: the condition that selects its boxes, how
//                             the chart shows the boxes outside it, and a one-byte flag.
//
// Copying a record copies its expression deeply, so two records never share a tree; comparing
// asks only whether both hold the very same tree object (or both none).

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

class CExpression;

namespace kvx {

/// A function or scope code of three lower-case letters: the first in bits 16 to 23, the
/// second in bits 8 to 15, the third in bits 0 to 7 ("cnt" is 6516340).
constexpr std::int32_t ThreeLetterCode(const char (&letters)[4])
{
    return (std::int32_t(std::uint8_t(letters[0])) << 16) |
           (std::int32_t(std::uint8_t(letters[1])) << 8) | std::int32_t(std::uint8_t(letters[2]));
}

/// Two bounds of a formula's range are equal when they differ by less than 2^-23 (the
/// difference in double precision, no scaling); a NaN equals nothing.
inline bool FormulaBoundsEqual(double a, double b)
{
    const double difference = a - b;
    return (difference < 0 ? -difference : difference) < 1.1920928955078125e-07;
}

/// A new tree equal to `source` (none for none): what records hold after copying.
XPtr<CExpression> CopyExpression(const XPtr<CExpression> &source);

/// What both forms of a field's formula share: the defined-members word, five options and the
/// record operations over them. Each form names the bits of its options in its own word and
/// compares and copies its other members itself.
class CFormulaRecord : public virtual CStyle
{
public:
    std::int32_t m_members;
    std::int32_t m_option1 = 0;
    std::int32_t m_option2 = 0;
    std::uint8_t m_option3 = 0;
    std::uint8_t m_option4 = 0;
    std::uint8_t m_option5 = 0;

protected:
    /// Where the five options stand in a form's word.
    struct OptionBits
    {
        std::int32_t option1, option2, option3, option4, option5;
    };

    explicit CFormulaRecord(std::int32_t members)
        : m_members(members)
    {}
    CFormulaRecord(const CFormulaRecord &) = delete;
    CFormulaRecord &operator=(const CFormulaRecord &) = delete;
    ~CFormulaRecord() override;

    // The record operations of both forms; `other` is always a record of the same form.
    // Assigning takes the other's word whole, bits above the mask included.
    void intersectRecord(const CFormulaRecord &other);
    void assignRecord(const CFormulaRecord &other);
    void completeRecord(const CFormulaRecord &other);
    bool equalRecord(const CFormulaRecord &other) const;
    void copyRecordValues(const CFormulaRecord &other, std::int32_t mask);

    virtual const OptionBits &optionBits() const = 0;
    /// The bits of `mask` whose members other than the options differ from the other's.
    virtual std::int32_t differingOwnMembers(const CFormulaRecord &other,
                                             std::int32_t mask) const = 0;
    /// Copies the members other than the options that `mask` names.
    virtual void copyOwnMembers(const CFormulaRecord &other, std::int32_t mask) = 0;

private:
    std::int32_t differingMembers(const CFormulaRecord &other, std::int32_t mask) const;
};

class CFormulaStyle : public CFormulaRecord
{
public:
    static constexpr std::int32_t AllMembers = 0xff;
    // The bits follow the version-6 formula, not the order of the members.
    enum : std::int32_t {
        mFunction = 0x01, ///< function code, scope code and field together
        mOption4 = 0x02,
        mOption5 = 0x04,
        mExpression = 0x08,
        mRange = 0x10, ///< argument kind, argument value and both bounds together
        mOption3 = 0x20,
        mOption1 = 0x40,
        mOption2 = 0x80,
    };

    /// Only the word is set; the expression and the field start empty.
    explicit CFormulaStyle(std::int32_t members);
    CFormulaStyle(const CFormulaStyle &other);
    CFormulaStyle &operator=(const CFormulaStyle &other);
    ~CFormulaStyle() override;

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CFormulaStyle &other) { intersectRecord(other); }
    /// The expression is copied deeply, the field shared.
    void AssignMembers(const CFormulaStyle &other) { assignRecord(other); }
    void CompleteMembers(const CFormulaStyle &other) { completeRecord(other); }
    bool EqualMembers(const CFormulaStyle &other) const { return equalRecord(other); }
    void CopyMemberValues(const CFormulaStyle &other, std::int32_t mask)
    {
        copyRecordValues(other, mask);
    }

    XPtr<CExpression> m_expression;
    std::int32_t m_function = 0; ///< a three-letter code; 0 for none
    std::int32_t m_scope = 0;    ///< a three-letter code
    XPtr<XObj> m_field;          ///< the field definition the function aggregates, if any
    std::int32_t m_argKind = 0;  ///< kind of a second argument of the function; 0 for none
    double m_argValue = 0.0;
    double m_lower = 0.0; ///< lowest value taken into account
    double m_upper = 0.0; ///< highest value taken into account

protected:
    const OptionBits &optionBits() const override;
    std::int32_t differingOwnMembers(const CFormulaRecord &other,
                                     std::int32_t mask) const override;
    void copyOwnMembers(const CFormulaRecord &other, std::int32_t mask) override;
};

/// Bits of an expression group's display options (the group value).
enum EExpGroupDisplay : std::int32_t {
    egHideContent = 0x1, ///< content of boxes outside the group hidden (clear: greyed)
    egHideOutside = 0x2, ///< boxes outside the group hidden, the hierarchy kept intact
    egOutsideMask = 0x6, ///< 0 greyed, egHideOutside hidden
};

class CExpGroupStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x7;
    enum : std::int32_t {
        mExpression = 0x1,
        mGroupValue = 0x2,
        mGroupFlag = 0x4,
    };

    /// Only the word is set; the expression starts empty.
    explicit CExpGroupStyle(std::int32_t members);
    CExpGroupStyle(const CExpGroupStyle &other);
    CExpGroupStyle &operator=(const CExpGroupStyle &other);
    ~CExpGroupStyle() override;

    int GetAllMembers() const override { return AllMembers; }

    /// A multiple selection of expression groups has nothing in common: the word becomes 0.
    void IntersectMembers(const CExpGroupStyle &other);
    void AssignMembers(const CExpGroupStyle &other);
    /// Only a record that defines nothing takes anything: then the whole other record.
    void CompleteMembers(const CExpGroupStyle &other);
    bool EqualMembers(const CExpGroupStyle &other) const;
    void CopyMemberValues(const CExpGroupStyle &other, std::int32_t mask);
    /// Completing with a mask: the masked bits are cleared; when nothing is left defined the
    /// whole other record is copied and the word becomes the mask.
    void CompleteMasked(const CExpGroupStyle &other, std::int32_t mask);

    std::int32_t m_members;
    XPtr<CExpression> m_expression; ///< the condition that selects the group's boxes
    std::int32_t m_groupValue = 0;  ///< EExpGroupDisplay bits; other values are kept as they are
    std::uint8_t m_groupFlag = 0;   ///< a new group gets this member alone, with 1
};

using CFormulaStyleProp = CPropT<CFormulaStyle, xpFormulaStyle>;
using CExpGroupStyleProp = CPropT<CExpGroupStyle, xpExpGroupStyle>;

} // namespace kvx
