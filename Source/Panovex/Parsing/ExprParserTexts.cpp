#include "Panovex/Parsing/ExprParserTexts.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration exprParserTexts(
    "Panovex",
    {{ExprParserTexts::kExpectedFieldName, "Expected field name"},
     {ExprParserTexts::kExpectedExpression, "Expected expression"},
     {ExprParserTexts::kFieldNotFound, "Could not find a field with the given name"},
     {ExprParserTexts::kExpectedClosingBracket, "Expected a closing bracket"},
     {ExprParserTexts::kUnexpectedSymbol, "Unexpected symbol"},
     {ExprParserTexts::kAnyFieldMisused,
      "The AnyField operator can be used only in sub-expressions like \"AnyField LIKE \"120 "
      "%\" and can not be used with mathematical operators."},
     {ExprParserTexts::kTypeMismatch, "Type mismatch"},
     {ExprParserTexts::kWrongExpression, "Wrong expression"},
     {ExprParserTexts::kFormulaFieldForGroups, "Can not use this formula field for groups"},
     {ExprParserTexts::kWrongDateFormat, "Wrong date format"},
     {ExprParserTexts::kContentValueMissing,
      "Criteria content value is missing. Please add criteria content value in quotes."},
     {ExprParserTexts::kComparisonValueMissing, "Criteria comparison value is missing."},
     {ExprParserTexts::kFieldNameMissing, "Criteria field name value is missing or incorrect."}});

} // namespace

QString ExprParserTexts::Text(std::uint32_t id)
{
    return panovexString(id);
}

QString ExprParserTexts::Message(int code)
{
    static constexpr std::uint32_t ids[] = {
        kExpectedFieldName, kExpectedExpression,    kFieldNotFound,
        kExpectedClosingBracket, kUnexpectedSymbol, 0,
        kAnyFieldMisused,   kTypeMismatch,          kFormulaFieldForGroups,
        kWrongDateFormat,   kContentValueMissing,   kComparisonValueMissing,
        kFieldNameMissing};
    if (code < 0 || code >= static_cast<int>(std::size(ids)) || ids[code] == 0)
        return QString();
    return Text(ids[code]);
}

} // namespace kvx
