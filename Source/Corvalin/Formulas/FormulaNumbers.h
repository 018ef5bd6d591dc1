#pragma once

// The numbers formula fields aggregate: counted numbers (a state, a value and a second value:
// state 0 no value, -1 an error, n > 0 the count of values taken in), the markers an error
// or an overflow leaves in a stored result, money as a number and back, and the rounding and
// limits a formula applies to its result.

#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <limits>

namespace kvxutils::formula_numbers {

/// Magnitudes below this count as zero (2^-23).
inline constexpr double zeroMagnitude = 1.1920928955078125e-07;
/// Numbers of a larger magnitude are out of range.
inline constexpr double numberLimit = 1e15;
/// What a number result shows for an error or a value out of range.
inline constexpr double errorMarker = 1e16;
/// The largest money amount a result keeps as money.
inline constexpr double moneyLimit = 922337203685477.625;
/// What a money result shows for an error or a value out of range.
inline constexpr std::int64_t moneyMinimum = std::numeric_limits<std::int64_t>::min();

/// A counted number.
kvx::XVariant Counted(std::int32_t state, double value, double second = 0.0);

/// Money (ten-thousandths) as a number and back; the conversion back rounds to the nearest
/// ten-thousandth and gives the money minimum outside the money range.
double MoneyAsNumber(std::int64_t money);
std::int64_t NumberAsMoney(double number);

/// A counted number as the value a box shows: money (kind 6) or a number (any other kind),
/// with the markers for errors and values out of range; empty without a value.
kvx::XVariant FinishCounted(const kvx::XVariant &counted, std::int32_t resultKind);

/// The rounding and limits of a formula.
struct CRounding
{
    std::int32_t mode = 0; ///< 0 none, 1 up, 2 down (both away from or toward zero)
    std::int32_t digits = 0;
    double minimum = -std::numeric_limits<double>::max();
    double maximum = std::numeric_limits<double>::max();
};

/// `number` rounded to `digits` decimal places. A scaled value within 1e-9 of a whole number
/// is that number, so that binary fractions (1.23, 1.1) round as written.
double RoundNumber(double number, std::int32_t mode, std::int32_t digits);

/// Rounds and limits numbers and money; the money minimum and other kinds stay as they are.
void Normalise(kvx::XVariant &value, const CRounding &rounding);

} // namespace kvxutils::formula_numbers
