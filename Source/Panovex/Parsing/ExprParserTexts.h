#pragma once
// The messages of the criteria text parser, one per error code, in the library's string table.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

struct ExprParserTexts
{
    static constexpr std::uint32_t kExpectedFieldName = 12114;
    static constexpr std::uint32_t kExpectedExpression = 12115;
    static constexpr std::uint32_t kFieldNotFound = 12116;
    static constexpr std::uint32_t kExpectedClosingBracket = 12117;
    static constexpr std::uint32_t kUnexpectedSymbol = 12118;
    static constexpr std::uint32_t kAnyFieldMisused = 12148;
    static constexpr std::uint32_t kTypeMismatch = 12149;
    static constexpr std::uint32_t kWrongExpression = 12150;
    static constexpr std::uint32_t kFormulaFieldForGroups = 12215;
    static constexpr std::uint32_t kWrongDateFormat = 12226;
    // The three "missing" texts keep ids of their own: the table's 13061 to 13063 are taken
    // by other texts of the library.
    static constexpr std::uint32_t kContentValueMissing = 45500;
    static constexpr std::uint32_t kComparisonValueMissing = 45501;
    static constexpr std::uint32_t kFieldNameMissing = 45502;

    /// The message of a parser error code (0 to 12); empty for code 5 and unknown codes.
    static QString Message(int code);
    /// The text of `id`.
    static QString Text(std::uint32_t id);
};

} // namespace kvx
