#pragma once

// The small value types of the formula engine: node kinds, priorities, operators, value types
// and the options of text comparison. The numbers are stored in chart files and compared, so
// they never change.

#include <cstdint>

namespace expression {

/// The kind of a node, written as the tag of its stored record.
enum EType : std::int32_t {
    etNone = 0,
    etLog = 2,
    etNot = 3,
    etBinary = 4,
    etValue = 5,
    etConst = 6,
    etIsHidden = 7,
    etVar = 8,
    etDot = 9,
    etAnyField = 10,
    etLevel = 11,
    etToText = 12,
    etIsCountExcluded = 13,
    etIsCalculateExcluded = 14,
};

/// How tightly a node binds in the text form: a smaller number binds tighter.
enum EPriority : std::int32_t {
    epToText = 0,
    epOperand = 1, ///< constants, variables, values, any field, level
    epDot = 2,
    epMultiply = 3,
    epAdd = 4,
    epCompare = 5, ///< comparisons and the field tests
    epNot = 6,
    epAnd = 7,
    epOr = 8,
    epOutermost = 9, ///< outside every node; also the priority of an unknown operator
};

enum EBinaryOper : std::int32_t {
    boEqual = 0,
    boNotEqual = 1,
    boLessOrEqual = 2,
    boLess = 3,
    boGreaterOrEqual = 4,
    boGreater = 5,
    boLike = 6,
    boNotLike = 7,
    boContains = 8,
    boAdd = 9,
    boSubtract = 10,
    boMultiply = 11,
    boDivide = 12,
};

enum EOrAndOper : std::int32_t {
    oaOr = 0,
    oaAnd = 1,
};

/// The type of a node's value.
enum ERetValueType : std::int32_t {
    rvNone = 0,
    rvLogical = 1,
    rvText = 2,
    rvNumber = 3,
    rvDate = 4,
    rvAnyField = 5,
    rvObject = 6,
    rvName = 7,
};

/// The options that govern text comparison while an expression is evaluated.
struct CountOptions
{
    bool caseSensitive = false;
    /// CONTAINS matches only a whole word.
    bool wholeWord = false;

    bool operator==(const CountOptions &) const = default;
};

} // namespace expression
