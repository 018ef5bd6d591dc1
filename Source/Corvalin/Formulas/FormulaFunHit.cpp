#include "Corvalin/Formulas/FormulaFunHit.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ConstantStyles.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace kvxutils::formula {

namespace formula_fun_hit {

namespace fn = formula_numbers;

std::int32_t StateOf(const kvx::XVariant &value)
{
    return value.GetComputedStatus();
}

/// A result that is no number: the error marker, the floating-point status cleared.
kvx::XVariant NotFinite()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    kvx::XVariant out;
    out.SetDouble(fn::errorMarker, kvx::xvAmount);
    return out;
}

} // namespace formula_fun_hit

// --- CFunHit -------------------------------------------------------------------------------

CFunHit::CFunHit(const CFunSetup &setup)
    : CFun(setup)
{
    // The field's own storage type gives the kind of result: money stays money.
    const int type = setup.field.FieldType();
    m_resultKind = type == 3 ? kvx::xvMoney : kvx::CFieldDef::ValueKindOf(type);
}

bool CFunHit::GetInitialValue(kvx::XVariant &out)
{
    out = formula_numbers::Counted(0, StartValue());
    return true;
}

void CFunHit::Reset(kvx::CPosition *box)
{
    m_current = formula_numbers::Counted(0, StartValue());
    if (box)
        Accumulate(*box);
}

void CFunHit::Accumulate(kvx::CPosition &box)
{
    if (!EvaluateOperands(box))
        return;
    kvx::XVariant converted;
    Convert(m_lastOperand, converted);
    Merge(converted);
}

void CFunHit::Merge(const kvx::XVariant &value)
{
    if (formula_fun_hit::StateOf(m_current) < 0)
        return;
    if (formula_fun_hit::StateOf(value) < 0) {
        m_current = value;
        return;
    }
    Add(value);
}

void CFunHit::Store(kvx::CPosition &box)
{
    const kvx::XVariant saved = m_current;
    Finish(&box);
    CFun::Store(box);
    m_current = saved;
}

void CFunHit::Finish(kvx::CPosition *)
{
    m_current = formula_numbers::FinishCounted(m_current, m_resultKind);
}

void CFunHit::FinishAsNumber()
{
    m_current = formula_numbers::FinishCounted(m_current, kvx::xvAmount);
}

// --- Total, Average, Fraction of Total, Variance ----------------------------------------------

CFunSum::CFunSum(const CFunSetup &setup)
    : CFunHit(setup)
{
    m_skipEmpty = true;
}

void CFunSum::Add(const kvx::XVariant &value)
{
    m_current.SetComputed(m_current.GetComputedStatus() + value.GetComputedStatus(),
                          m_current.GetComputedValue() + value.GetComputedValue(),
                          m_current.GetComputedAuxiliary());
}

CFunAvg::CFunAvg(const CFunSetup &setup)
    : CFunSum(setup)
{
    // Empty values count as 0 unless the formula leaves them out.
    m_skipEmpty = setup.formula.m_option4 != 0 || setup.formula.m_option5 != 0;
}

void CFunAvg::Finish(kvx::CPosition *box)
{
    const std::int32_t state = m_current.GetComputedStatus();
    if (state > 0)
        m_current.SetComputed(state, m_current.GetComputedValue() / state);
    CFunHit::Finish(box);
}

CFunFot::CFunFot(const CFunSetup &setup)
    : CFunSum(setup)
{}

void CFunFot::Finish(kvx::CPosition *box)
{
    namespace ffh = formula_fun_hit;
    const kvx::XVariant total = m_current;
    Reset(box);
    const std::int32_t own = ffh::StateOf(m_current);
    const std::int32_t whole = ffh::StateOf(total);
    if (own < 0 || whole < 0) {
        m_current.SetDouble(formula_numbers::errorMarker, kvx::xvAmount);
        return;
    }
    if (own == 0 || whole == 0) {
        m_current.Clear();
        return;
    }
    const double fraction = m_current.GetComputedValue() / total.GetComputedValue();
    if (!std::isfinite(fraction)) {
        m_current = ffh::NotFinite();
        return;
    }
    m_current = formula_numbers::Counted(1, fraction);
    FinishAsNumber();
}

CFunVar::CFunVar(const CFunSetup &setup, bool isStd)
    : CFunSum(setup)
    , m_isStd(isStd)
{
    // As for an average, empty values count as 0 unless the formula leaves them out.
    m_skipEmpty = setup.formula.m_option4 != 0 || setup.formula.m_option5 != 0;
}

void CFunVar::Add(const kvx::XVariant &value)
{
    const double v = value.GetComputedValue();
    m_current.SetComputed(m_current.GetComputedStatus() + value.GetComputedStatus(),
                          m_current.GetComputedValue() + v,
                          m_current.GetComputedAuxiliary() + v * v);
}

void CFunVar::Combine(const kvx::XVariant &value)
{
    namespace ffh = formula_fun_hit;
    if (ffh::StateOf(m_current) < 0)
        return;
    if (ffh::StateOf(value) < 0) {
        m_current = value;
        return;
    }
    m_current.SetComputed(m_current.GetComputedStatus() + value.GetComputedStatus(),
                          m_current.GetComputedValue() + value.GetComputedValue(),
                          m_current.GetComputedAuxiliary() + value.GetComputedAuxiliary());
}

void CFunVar::Finish(kvx::CPosition *)
{
    const std::int32_t n = m_current.GetComputedStatus();
    if (n < 0) {
        m_current.SetDouble(formula_numbers::errorMarker, kvx::xvAmount);
        return;
    }
    if (n < 2) {
        m_current.Clear();
        return;
    }
    const double sum = m_current.GetComputedValue();
    const double squares = m_current.GetComputedAuxiliary();
    double result = (n * squares - sum * sum) / ((n - 1.0) * n);
    if (m_isStd && std::isfinite(result))
        result = std::sqrt(std::max(result, 0.0));
    if (!std::isfinite(result)) {
        m_current = formula_fun_hit::NotFinite();
        return;
    }
    m_current = formula_numbers::Counted(1, result);
    FinishAsNumber();
}

// --- Non-zero Count, Maximum, Minimum, Product -------------------------------------------------

CFunCmp::CFunCmp(const CFunSetup &setup)
    : CFunHit(setup)
{
    m_skipZero = false;
}

void CFunCmp::Convert(const kvx::XVariant &value, kvx::XVariant &out)
{
    const std::int32_t state = value.GetComputedStatus();
    const bool counts = state < 0 || (state > 0 && std::fabs(value.GetComputedValue()) >=
                                                       formula_numbers::zeroMagnitude);
    out = formula_numbers::Counted(counts ? 1 : 0, 0);
}

void CFunCmp::Add(const kvx::XVariant &value)
{
    m_current.SetComputed(m_current.GetComputedStatus() + value.GetComputedStatus(), 0);
}

void CFunCmp::Finish(kvx::CPosition *)
{
    m_current.SetDouble(std::max(m_current.GetComputedStatus(), 0), kvx::xvAmount);
}

CFunMax::CFunMax(const CFunSetup &setup, bool isMin)
    : CFunHit(setup)
    , m_isMin(isMin)
{
    m_skipEmpty = true;
}

double CFunMax::StartValue() const
{
    return m_isMin ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
}

void CFunMax::Add(const kvx::XVariant &value)
{
    if (m_current.GetComputedStatus() == 0 && value.GetComputedStatus() == 0)
        return;
    const double a = m_current.GetComputedValue();
    const double b = value.GetComputedValue();
    m_current.SetComputed(1, m_isMin ? std::min(a, b) : std::max(a, b));
}

CFunPrd::CFunPrd(const CFunSetup &setup)
    : CFunHit(setup)
{
    m_skipEmpty = true;
}

void CFunPrd::Add(const kvx::XVariant &value)
{
    m_current.SetComputed(m_current.GetComputedStatus() + value.GetComputedStatus(),
                          m_current.GetComputedValue() * value.GetComputedValue());
}

void CFunPrd::Finish(kvx::CPosition *)
{
    FinishAsNumber();
}

} // namespace kvxutils::formula
