#include "Corvalin/Formulas/FormulaNumbers.h"

#include <algorithm>
#include <cmath>

namespace kvxutils::formula_numbers {

namespace formula_numbers_detail {

/// Digits beyond these make the scale overflow or vanish.
constexpr std::int32_t mostDigits = 15;
/// A scaled value this close to a whole number is that number.
constexpr double wholeTolerance = 1e-9;

double Limited(double number, const CRounding &rounding)
{
    number = std::max(number, rounding.minimum);
    return std::min(number, rounding.maximum);
}

} // namespace formula_numbers_detail

kvx::XVariant Counted(std::int32_t state, double value, double second)
{
    kvx::XVariant counted;
    counted.SetComputed(state, value, second);
    return counted;
}

double MoneyAsNumber(std::int64_t money)
{
    return static_cast<double>(money) / 10000.0;
}

std::int64_t NumberAsMoney(double number)
{
    if (!std::isfinite(number) || std::fabs(number) > moneyLimit)
        return moneyMinimum;
    const double scaled = std::round(number * 10000.0);
    // The limit itself scales to 2^63, one past the largest integer.
    if (scaled >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (scaled <= -9223372036854775807.0)
        return moneyMinimum + 1;
    return static_cast<std::int64_t>(scaled);
}

kvx::XVariant FinishCounted(const kvx::XVariant &counted, std::int32_t resultKind)
{
    kvx::XVariant out;
    const std::int32_t state = counted.GetComputedStatus();
    const double value = counted.GetComputedValue();
    if (state == 0)
        return out;
    if (resultKind == kvx::xvMoney) {
        out.SetMoney(state < 0 ? moneyMinimum : NumberAsMoney(value));
        return out;
    }
    const bool inRange = state > 0 && std::isfinite(value) && std::fabs(value) <= numberLimit;
    out.SetDouble(inRange ? value : errorMarker, kvx::xvAmount);
    return out;
}

double RoundNumber(double number, std::int32_t mode, std::int32_t digits)
{
    namespace fnd = formula_numbers_detail;
    if ((mode != 1 && mode != 2) || !std::isfinite(number))
        return number;
    digits = std::clamp(digits, -fnd::mostDigits, fnd::mostDigits);
    const double scale = std::pow(10.0, digits);
    double magnitude = std::fabs(number) * scale;
    if (!std::isfinite(magnitude))
        return number;
    const double nearest = std::round(magnitude);
    if (std::fabs(magnitude - nearest) <= fnd::wholeTolerance)
        magnitude = nearest;
    else
        magnitude = mode == 1 ? std::ceil(magnitude) : std::floor(magnitude);
    const double rounded = magnitude / scale;
    return number < 0 ? -rounded : rounded;
}

void Normalise(kvx::XVariant &value, const CRounding &rounding)
{
    namespace fnd = formula_numbers_detail;
    switch (value.GetKind()) {
    case kvx::xvAmount:
        value.SetDouble(
            fnd::Limited(RoundNumber(value.GetDouble(), rounding.mode, rounding.digits), rounding),
            kvx::xvAmount);
        return;
    case kvx::xvMoney: {
        if (value.GetMoney() == moneyMinimum)
            return;
        const double number =
            RoundNumber(MoneyAsNumber(value.GetMoney()), rounding.mode, rounding.digits);
        value.SetMoney(NumberAsMoney(fnd::Limited(number, rounding)));
        return;
    }
    default:
        return;
    }
}

} // namespace kvxutils::formula_numbers
