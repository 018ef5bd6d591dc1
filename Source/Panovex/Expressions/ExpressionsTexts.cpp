#include "Panovex/Expressions/ExpressionsTexts.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

using T = ExpressionsTexts;

const zt::platform::StringTableRegistration expressionsTexts(
    "Panovex",
    {{T::kItemName, "Item name"},
     {T::kGroup, "Group \"%s\""},
     {T::kReport, "Report \"%s\""},
     {T::kFormattingGroup, "Conditional formatting group \"%s\""},
     {T::kChartRule, "Chart rule \"%s\""},
     {T::kSubcharting, "Conditional sub-charting"},
     {T::kFormulaField, "formula field \"%s\""},
     {T::kWillBeDeleted, "(will be deleted)"},
     {T::kWillBeDeletedFrom, "%s will be deleted from %s"},
     {T::kConstantNameEmpty, "Constant name is empty."},
     {T::kUnnamedConstant, "UnnamedConstant"},
     {T::kNameColumn, "Name"},
     {T::kTypeColumn, "Type"},
     {T::kValueColumn, "Value"},
     {T::kInvalidNumber, "Invalid numeric format."},
     {T::kInvalidDate, "Invalid date format."},
     {T::kDeleteConstant, "Do you want to permanently delete this constant?"},
     {T::kUniqueName, "Please enter a unique constant name."},
     {T::kCorrectName, "Please enter correct constant name."},
     {T::kWarningCaption, "Warning"},
     {T::kInfluenced, "The following items will be influenced by the changes:"},
     {T::kContinue, "Are you sure you want to continue?"},
     {T::kDefineConstants, "Define Constants"},
     {T::kAdd, "&Add"},
     {T::kDelete, "&Delete"},
     {T::kTextType, "Text"},
     {T::kDateType, "Date"},
     {T::kNumberType, "Number"},
     {T::kPercentageType, "Percentage"},
     {T::kConstantsStep, "Constants"}});

} // namespace

QString ExpressionsTexts::Text(std::uint32_t id)
{
    return panovexString(id);
}

} // namespace kvx
