#include "Panovex/Find/ComboInit.h"

#include "Panovex/Find/FindTexts.h"

#include <iterator>

namespace nsFind {

namespace {

constexpr ECondition kNumeric[] = {
    eCondContains,  eCondEqual,          eCondNotEqual,   eCondGreater,
    eCondLess,      eCondGreaterOrEqual, eCondLessOrEqual, eCondIsEmpty,
    eCondIsNotEmpty, eCondIsHidden,      eCondCalcExcluded, eCondCountExcluded};
constexpr ECondition kText[] = {eCondContains, eCondIsEmpty,      eCondIsNotEmpty,
                                eCondIsHidden, eCondCalcExcluded, eCondCountExcluded};
constexpr ECondition kPicture[] = {eCondIsEmpty, eCondIsNotEmpty, eCondIsHidden,
                                   eCondCalcExcluded, eCondCountExcluded};

/// The string of each comparison, by value.
constexpr std::uint32_t kTextIds[] = {
    FindTexts::kContains,    FindTexts::kEqualTo,        FindTexts::kNotEqualTo,
    FindTexts::kGreaterThan, FindTexts::kLessThan,       FindTexts::kGreaterOrEqual,
    FindTexts::kLessOrEqual, FindTexts::kIsEmpty,        FindTexts::kIsNotEmpty,
    FindTexts::kIsHidden,    FindTexts::kCalcExcluded,   FindTexts::kCountExcluded};

} // namespace

bool IComboInit::Offers(ECondition value) const
{
    const ECondition *values = nullptr;
    const int count = GetValues(&values);
    for (int at = 0; at < count; ++at)
        if (values[at] == value)
            return true;
    return false;
}

ECondition IComboInit::First() const
{
    const ECondition *values = nullptr;
    return GetValues(&values) > 0 ? values[0] : eCondNone;
}

void BaseComboInit::GetText(ECondition value, QString &text) const
{
    text = value >= 0 && value < static_cast<int>(std::size(kTextIds))
               ? FindTexts::Text(kTextIds[value])
               : QString();
}

int NumericComboInit::GetValues(const ECondition **values) const
{
    if (values)
        *values = kNumeric;
    return static_cast<int>(std::size(kNumeric));
}

int TextComboInit::GetValues(const ECondition **values) const
{
    if (values)
        *values = kText;
    return static_cast<int>(std::size(kText));
}

int PictureComboInit::GetValues(const ECondition **values) const
{
    if (values)
        *values = kPicture;
    return static_cast<int>(std::size(kPicture));
}

} // namespace nsFind
