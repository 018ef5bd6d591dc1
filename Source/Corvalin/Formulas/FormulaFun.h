#pragma once

// The function object of one formula field's calculation. A range walker (FormulaRanges.h)
// feeds it boxes; the function evaluates the formula's arguments for a box, merges values,
// keeps the values a walk saves on its stack or per level, and writes its current value into
// boxes. CFun holds what every function shares; CFunNof is the formula without a function,
// CFunCnt the counts and per-box numbers (Count, Level, Sub-levels, Occurrences, Allocation),
// CFunRef the per-box values (references, maps, texts, parts of dates); the numeric
// aggregates derive from CFunHit (FormulaFunHit.h).

#include "Corvalin/Formulas/FormulaNumbers.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CExpression;

namespace kvx {
class XObj;
class CChart;
class CFieldDef;
class CFormula6;
class CPosition;
class XProject;
} // namespace kvx

namespace kvxutils {

class CPosCountContext;

namespace formula {

/// What every function of one formula field's calculation works on.
struct CFunSetup
{
    kvx::XProject &project;
    kvx::CChart &chart;
    kvx::CFieldDef &field;
    kvx::CFormula6 &formula; ///< the calculation's private copy
};

/// The flag bit that marks, for one calculation, the boxes meeting the formula's condition.
inline constexpr std::uint32_t conditionMark = 0x2;

class CFun
{
public:
    explicit CFun(const CFunSetup &setup);
    virtual ~CFun();
    CFun(const CFun &) = delete;
    CFun &operator=(const CFun &) = delete;

    virtual std::int32_t GetCode() const { return 0; }
    /// The value an empty argument counts as; false when the function has none.
    virtual bool GetInitialValue(kvx::XVariant &out);
    virtual void Normalise(kvx::XVariant &value);
    /// Finishes the current value and writes it into the box's value of the formula field.
    virtual void Store(kvx::CPosition &box);
    /// Whether, with no box and no person holding a value of any field the formula reads,
    /// every box would be given no value (each box's value is then either the empty start or
    /// the arguments' value without values, and neither writes anything). False unless a
    /// function knows its boxes' values come from the arguments alone.
    virtual bool StoresNothingWithoutValues() { return false; }
    /// Evaluates the arguments for the box into the last operand value; false when the box
    /// does not take part.
    virtual bool EvaluateOperands(kvx::CPosition &box);
    virtual void ToCounted(kvx::XVariant &) {}
    /// Starts again: empty (null) or with the box alone.
    virtual void Reset(kvx::CPosition *box) = 0;
    void Restart() { Reset(nullptr); }
    virtual void Merge(const kvx::XVariant &value) = 0;
    virtual void Accumulate(kvx::CPosition &box) = 0;
    /// Merges a value the walk saved.
    virtual void Combine(const kvx::XVariant &value) { Merge(value); }

    void PushValue();
    /// Merges the last saved value into the current one (reset first when asked) and drops it.
    void PopValue(bool reset);
    /// Accumulates the box into the value of its level, the current value left as it was.
    void AccumulateAtLevel(kvx::CPosition &box, std::size_t level);
    void LoadLevel(std::size_t level);

    /// Runs the formula over the chart below `top` (the top itself is no box of it).
    void Calculate(kvx::CPosition &top);

    std::int32_t RangeCode() const;
    bool HasCondition() const { return m_condition.Get() != nullptr; }
    /// Whether the range is the box's own or its manager's value (ranges "slf" and "mgr")
    /// without a condition: such functions can share one walk of the chart
    /// (ApplyBoxByBoxTogether), each fed as its own walk would feed it.
    bool WalksBoxByBox() const;
    /// Calculate's start and end around a walk shared with other functions.
    void BeginBoxes(kvx::CPosition &top)
    {
        m_top = &top;
        Restart();
    }
    void EndBoxes() { m_top = nullptr; }
    const kvx::XVariant &Current() const { return m_current; }
    /// The formula the function calculates (its private copy), and its field's id.
    const kvx::CFormula6 &Formula() const { return *m_formula; }
    std::int32_t FieldId() const { return m_fieldId; }

protected:
    /// The box to take and its divisor, after the assistants and duplicates options; null
    /// when the box does not take part.
    kvx::CPosition *ResolvePosition(kvx::CPosition *box, double &divisor);
    /// Whether the box is left in by the exclusion mask and the condition.
    bool Admits(const kvx::CPosition &box) const;
    /// How many boxes of the box's ring of duplicates are admitted (each ring walked once).
    int AdmittedInRing(kvx::CPosition &box);
    /// Turns a value into a counted number taken `divisor` times (allocation).
    void ToNumber(kvx::XVariant &value, double divisor);
    void ApplyOperand(kvx::XVariant &running, std::int32_t op, const kvx::XVariant &operand,
                      std::int32_t kind, double divisor);
    void MarkConditions(kvx::CPosition &top, bool on);
    /// Evaluates the arguments for `resolved` (null: as if no field held a value) into the
    /// last operand value; false when the box's own format leaves a value out.
    bool EvaluateArguments(kvx::CPosition *resolved, double divisor, bool mapping);
    /// Turns a value into what Store writes (the function's own turn, then the rounding).
    virtual void Finish(kvx::XVariant &value) { Normalise(value); }
    /// Whether writing `value` (finished) gives a box no value.
    static bool WritesNothing(const kvx::XVariant &value);

    CFunSetup m_setup;
    std::int32_t m_fieldId;
    kvx::XVariant m_default;
    kvx::XVariant m_current;
    bool m_skipEmpty;
    bool m_skipZero;
    kvx::XPtr<CExpression> m_condition;
    std::vector<kvx::XVariant> m_stack;
    std::vector<kvx::XVariant> m_levels;
    std::uint32_t m_exclusionMask;
    std::int32_t m_duplicatesMode;
    std::int32_t m_assistantsMode;
    kvx::CFormula6 *m_formula;
    kvx::CPosition *m_top = nullptr; ///< the chart's top while Calculate runs
    bool m_evaluated = false;
    kvx::XVariant m_lastOperand;
    double m_divisor = 1.0;

private:
    bool calculateExcluded(kvx::CPosition &box, kvx::XObj *field);

    formula_numbers::CRounding m_rounding;
    kvx::XPtr<CPosCountContext> m_context;
    std::unordered_map<kvx::CPosition *, int> m_ringAdmitted;
};

/// No function: every box gets the empty value.
class CFunNof : public CFun
{
public:
    explicit CFunNof(const CFunSetup &setup);
    void Reset(kvx::CPosition *box) override;
    void Merge(const kvx::XVariant &) override {}
    void Accumulate(kvx::CPosition &) override {}
};

/// Counts, and the numbers one box gives (Level, Sub-levels, Occurrences, Allocation).
class CFunCnt : public CFun
{
public:
    CFunCnt(const CFunSetup &setup, std::int32_t code);
    std::int32_t GetCode() const override { return m_code; }
    void Store(kvx::CPosition &box) override;
    void Reset(kvx::CPosition *box) override;
    void Merge(const kvx::XVariant &value) override;
    void Accumulate(kvx::CPosition &box) override;

private:
    /// Whether the box is counted, with its divisor; sets `evaluated`.
    bool passes(kvx::CPosition &box, double &divisor);
    /// Relative levels of the chart's boxes and the deepest level of each branch, found once.
    void findLevels();

    std::int32_t m_code;
    bool m_levelsFound = false;
    int m_chartLevels = 0;
    std::unordered_map<kvx::CPosition *, int> m_level;
    std::unordered_map<kvx::CPosition *, int> m_deepest;
};

/// The value of one box, turned per box when it is stored (ReportsTo, Equals of dates, Map
/// Field for, Upper, Lower, Trim, Len, Left, Right, Mid, Day, Month, Year).
class CFunRef : public CFun
{
public:
    CFunRef(const CFunSetup &setup, std::int32_t code);
    std::int32_t GetCode() const override { return m_code; }
    bool StoresNothingWithoutValues() override;
    void Reset(kvx::CPosition *box) override;
    void Merge(const kvx::XVariant &value) override;
    void Accumulate(kvx::CPosition &box) override;

protected:
    void Finish(kvx::XVariant &value) override;

private:
    void transform(kvx::XVariant &value) const;

    std::int32_t m_code;
    double m_today;
};

} // namespace formula
} // namespace kvxutils
