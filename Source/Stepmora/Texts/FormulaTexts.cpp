#include "Stepmora/Texts/FormulaTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Stepmora/Texts/SheetTexts.h"

namespace kvx::nmFormulaText {
namespace {

const zt::platform::StringTableRegistration formulaTexts(nmSheetText::kLibrary, {
    {kCaption, "Formula Properties"},
    {kFormulaPage, "Formula"},
    {kCriteriaPage, "Criteria"},
    {kConstants, "&Constants..."},
    {kMaxBelowMin, "The Maximum must be greater than the Minimum."},
    {kBadDate, "Incorrect date format"},
    {kEqualsDates,
     "The Date(Days), Date(Months) and Date(Years) types must be used with a valid Date Field "
     "or Date Constant when used with the Equals Function.  If you want to calculate the number "
     "of days, months or years, you will need to select the appropriate function in the "
     "Function drop down menu.  Are you trying to calculate the number days?"},
    {kTypeField, "Field"},
    {kTypeField + 1, "Text"},
    {kTypeField + 2, "Number"},
    {kTypeField + 3, "Date"},
    {kTypeField + 4, "Date (Years)"},
    {kTypeField + 5, "Date (Months)"},
    {kTypeField + 6, "Date (Days)"},
    {kTypeField + 7, "Constant"},
    {kRoundUp, "Up"},
    {kRoundDown, "Down"},
    {kMidCountHelp,
     "Specify the number of characters \nto return from the start position of the text string."},
    {kStartHelp, "Specify the starting position of\ncharacters to return from the\ntext string."},
    {kOptionsPage, "Options"},
    {kFunctionLabel, "&Function:"},
    {kTypeLabel, "&Type:"},
    {kArgumentLabel, "&Argument:"},
    {kRangeLabel, "&Range:"},
    {kStartLabel, "&Start Position:"},
    {kCountLabel, "Number of C&haracters:"},
    {kLeftCountHelp,
     "Specify the number of characters \nto return from the start of the text string."},
    {kRightCountHelp,
     "Specify the number of characters \nto return from the end of the text string."},
    {kDefineCriteria, "&Define Criteria"},
    {kDefineFilter, "D&efine Filter"},
    {kMin, "Mi&n:"},
    {kMax, "M&ax:"},
    {kRound, "&Round:"},
    {kDigits, "Digit&s:"},
    {kHideZero, "&Hide zero values"},
    {kIgnoreGroup, "Ignore selected &group"},
    {kExcludeZero, "Exclude &zero values"},
    {kExcludeEmpty, "&Exclude empty fields"},
    {kAssistants, "Assistants:"},
    {kInclude, "&Include"},
    {kExclude, "Exclu&de"},
    {kOnly, "&Only"},
    {kDuplicates, "Duplicates"},
    {kDupInclude, "Incl&ude"},
    {kDupExclude, "E&xclude"},
    {kAllocate, "A&llocate"},
});

} // namespace

QString formulaString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(nmSheetText::kLibrary), id);
}

} // namespace kvx::nmFormulaText
