#include "Panovex/Expressions/CriteriaTexts.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

using T = CriteriaTexts;

const zt::platform::StringTableRegistration criteriaTexts(
    "Panovex",
    {{T::kEqualTo, "equal to"},
     {T::kNotEqualTo, "not equal to"},
     {T::kGreaterThan, "greater than"},
     {T::kGreaterOrEqual, "greater than or equal to"},
     {T::kLessOrEqual, "less than or equal to"},
     {T::kLessThan, "less than"},
     {T::kLike, "like"},
     {T::kNotLike, "not like"},
     {T::kContains, "contains"},
     {T::kIsHidden, "is hidden"},
     {T::kIsNotHidden, "is not hidden"},
     {T::kIsEmpty, "is empty"},
     {T::kIsNotEmpty, "is not empty"},
     {T::kAnyField, "Any Field"},
     {T::kOr, "or"},
     {T::kAnd, "and"},
     {T::kChart, "chart"},
     {T::kSubChart, "sub-chart"},
     {T::kTranslate, "Your expression is not standard and needs to be translated. Would you "
                     "like to proceed with the translation?"},
     {T::kTextFieldOnly, "Please select a field with text value for this operation"},
     {T::kEnterNumber, "Please enter a number"},
     {T::kEnterDate, "Please enter a valid date"},
     {T::kEnterLevels, "Please enter valid level(s)"},
     {T::kInternalError, "Internal error. Please select another field."},
     {T::kSelectExistingField, "Please select one of the existing fields."},
     {T::kMatchCase, "M&atch Case"},
     {T::kMatchWholeWord, "Match Who&le Word"},
     {T::kByWizard, "Edit Criteria by &wizard"},
     {T::kManually, "Edit Criteria &manually"},
     {T::kCriteriaLabel, "&Criteria:"},
     {T::kLimitTo, "&Limit to"},
     {T::kLevelLabel, "Le&vel:"},
     {T::kLevelHint, "Enter level numbers separated by commas or level range using numerical "
                     "operators >,<,>=,<="},
     {T::kConstants, "Co&nstants..."},
     {T::kAndOrLabel, "&And/OR:"},
     {T::kFieldLabel, "&Field Name:"},
     {T::kComparisonLabel, "C&omparison:"},
     {T::kContentsLabel, "Con&tents:"},
     {T::kCaption, "Criteria"}});

} // namespace

QString CriteriaTexts::Text(std::uint32_t id)
{
    return panovexString(id);
}

} // namespace kvx
