#pragma once
// The function groups of the formulas sheet: which functions take no arguments, which are
// numeric, date, text and position functions, which take one line only.

#include "Corvalin/Styles/ConstantStyles.h"

#include <cstdint>

namespace kvx::nmFormulaGroups {

template <typename... Names> constexpr bool among(std::int32_t function, const Names &...names)
{
    return ((ThreeLetterCode(names) == function) || ...);
}

/// The functions of the function list, in its order.
inline constexpr char kFunctions[][4] = {"alc", "avg", "cnt", "day", "eqs", "fot", "slt",
                                         "len", "ulv", "lwr", "max", "smd", "min", "mon",
                                         "cmp", "ocr", "prd", "ref", "srt", "std", "slv",
                                         "sum", "trm", "upr", "var", "yer"};
/// The ranges, in the range list's order.
inline constexpr char kRanges[][4] = {"ame", "ami", "brn", "bre", "sib", "mgr",
                                      "sub", "sui", "all", "lvl", "top", "slf"};

constexpr bool withoutArguments(std::int32_t f)
{
    return among(f, "cnt", "ulv", "slv", "ocr", "alc");
}
/// Numeric whatever line 1 gives (Equals aside).
constexpr bool numeric(std::int32_t f)
{
    return among(f, "avg", "cmp", "fot", "max", "min", "prd", "std", "sum", "var");
}
/// Date whatever line 1 gives (Equals aside).
constexpr bool dateFunction(std::int32_t f) { return among(f, "day", "mon", "yer"); }
constexpr bool textFunction(std::int32_t f)
{
    return among(f, "len", "lwr", "slt", "smd", "srt", "trm", "upr");
}
constexpr bool position(std::int32_t f) { return among(f, "slt", "smd", "srt"); }
constexpr bool oneLine(std::int32_t f)
{
    return among(f, "len", "upr", "lwr", "trm", "srt", "slt", "smd", "ref") || withoutArguments(f);
}

} // namespace kvx::nmFormulaGroups
