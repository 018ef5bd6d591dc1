#pragma once
// CCmnPropFormulaFmt: the formula property of a field (kind 53) with what the formula editor
// adds while a field is edited: the field chosen in each operand line (-1 for none; three lines
// when made) and the two field choices of the condition page. These edit values take part in
// copying, comparing, completing and intersecting under the member bit mEditValues (a bit the
// formula record shares with one of its option flags). Another property kind makes each of
// those operations answer false and change nothing. A line position outside the list is never
// read or written: it reads as no field, and writing it does nothing.

#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/PropT.h"

#include <vector>

namespace kvx {

class CCmnPropFormulaFmt : public CPropT<CFormula6, xpFormula6>
{
public:
    /// The member bit that covers the operand lines and the condition choices.
    static constexpr std::int32_t mEditValues = CFormula6::mOption3;
    /// The operand lines of the formula editor.
    static constexpr int kLineCount = 3;

    CCmnPropFormulaFmt();
    CCmnPropFormulaFmt(const CCmnPropFormulaFmt &other);
    CCmnPropFormulaFmt &operator=(const CCmnPropFormulaFmt &other);

    /// The operand lines become a copy of `ids`.
    void copyList(const std::vector<long> &ids) { m_lineFdIds = ids; }
    /// Same length and equal ids in order.
    bool isEqualList(const std::vector<long> &ids) const { return m_lineFdIds == ids; }
    /// The field of operand line `line` (from 0); nothing for a line outside the list.
    void setLineFdId(long line, long id);
    /// The field of operand line `line`; -1 for a line outside the list.
    long getLineFdId(long line) const;
    const std::vector<long> &lineFdIds() const { return m_lineFdIds; }

    long condFdId1() const { return m_nCondFdId1; }
    long condFdId2() const { return m_nCondFdId2; }
    void setCondFdIds(long first, long second)
    {
        m_nCondFdId1 = first;
        m_nCondFdId2 = second;
    }

    // XProperty
    bool Duplicate(XProperty **out) const override;
    bool Intersect(const XProperty &other) override;
    bool CopyFrom(const XProperty &other) override;
    bool CompleteFrom(const XProperty &other, std::int32_t members) override;
    bool IsEqual(const XProperty &other) const override;

protected:
    ~CCmnPropFormulaFmt() override = default;

private:
    using Base = CPropT<CFormula6, xpFormula6>;
    void copyEditValues(const CCmnPropFormulaFmt &other);
    bool sameEditValues(const CCmnPropFormulaFmt &other) const;

    std::vector<long> m_lineFdIds;
    long m_nCondFdId1 = -1;
    long m_nCondFdId2 = -1;
};

} // namespace kvx
