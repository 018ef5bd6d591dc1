#include "Corvalin/Designs/FieldCtgDefaults.h"

#include "Corvalin/Defaults/DesignDefaults.h"
#include "Corvalin/Designs/DesignFill.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"

#include <iterator>

namespace kvx {

namespace field_ctg_defaults_impl {

// The kinds of each category's list, as the property sheets list them.
constexpr int projectKinds[] = {23, 26, 14, 31, 30, 29, 39, 34, 28,
                                56, 35, 36, 37, 38, 43, 42, 57, 58};
constexpr int textKinds[] = {10, 53, 4, 5};
constexpr int nameKinds[] = {10, 53, 15, 4, 5};
constexpr int dateKinds[] = {10, 53, 11, 4, 5};
constexpr int numberKinds[] = {10, 53, 12, 4, 5, 61};
constexpr int moneyKinds[] = {10, 53, 13, 4, 5};
constexpr int pictureKinds[] = {10, 53, 6, 55};

/// The type word of a new field by category (index: category - 1).
constexpr std::int32_t categoryCodes[] = {0x101, 0x201, 0x301, 0x401, 0x501,   0x601, 0x702,
                                          0x806, 0x904, 0xA03, 0x20B03, 0xC05, 0xD01};
constexpr int valueTypeCategory = 14;
constexpr std::int32_t valueTypeFlag = 0x10000;
constexpr std::int32_t plainTextCode = 0x20101;
/// Category 6 fields belong to the second owner.
constexpr int secondOwnerCategory = 6;
constexpr std::int16_t percentNegativeFormat = 5;
constexpr std::int16_t percentPositiveFormat = 1;
/// A category's field-definition style: every member may change but the key-field mark.
constexpr std::int32_t fieldDefChangeable = 0xFFFB;
/// A percentage keeps its positive format and its "%".
constexpr std::int32_t percentFixed = CMoneyStyle::mPositiveFormat | CMoneyStyle::mCurrencySymbol;

template <std::size_t N> int answer(const int **ids, const int (&list)[N])
{
    if (ids)
        *ids = list;
    return static_cast<int>(N);
}

class CCategoryAdjuster final : public design_fill::IItemAdjuster
{
public:
    explicit CCategoryAdjuster(CProjectServices *project)
        : m_project(project)
    {}

    void Adjust(int category, XProperty &property) override
    {
        if (category < 1)
            return;
        if (auto *style = dynamic_cast<CFieldDefStyle *>(&property);
            style && property.GetPropId() == xpFieldDefStyle) {
            style->m_schema = CFieldCtgDefaults::CategoryCode(category);
            style->m_owner = category == secondOwnerCategory ? 2 : 1;
            style->m_members |= CFieldDefStyle::mSchema | CFieldDefStyle::mOwner;
            property.SetApplicableMembers(fieldDefChangeable & CFieldDefStyle::AllMembers);
        } else if (auto *money = dynamic_cast<CMoneyStyle *>(&property);
                   money && category == CFieldCtgDefaults::percentCategory) {
            makePercent(*money);
            property.SetApplicableMembers(property.GetApplicableMembers() & ~percentFixed);
        }
    }

private:
    /// A percentage shows as an amount with "%" after it.
    void makePercent(CMoneyStyle &money)
    {
        XPtr<CAmountStyleProp> held(new CAmountStyleProp());
        CAmountStyleProp &amount = *held;
        CDesignDefaults::Apply(held.Get(), m_project);
        money.m_grouping = amount.m_grouping;
        money.m_thousandsSeparator = amount.m_thousandsSeparator;
        money.m_decimals = amount.m_decimals;
        money.m_decimalSeparator = amount.m_decimalSeparator;
        money.m_leadingDigits = amount.m_leadingDigits;
        money.m_trailingZeros = amount.m_trailingZeros;
        money.m_negativeFormat = percentNegativeFormat;
        money.m_positiveFormat = percentPositiveFormat;
        money.m_currencySymbol.fill(u'\0');
        money.m_currencySymbol[0] = u'%';
        money.m_members |= CMoneyStyle::AllMembers;
    }

    CProjectServices *m_project;
};

} // namespace field_ctg_defaults_impl

CFieldCtgDefaults::CFieldCtgDefaults(CDataUnknown *holder)
    : CFilledDesignMap(holder, ciProject)
{}

int CFieldCtgDefaults::PropIdsOf(const int **ids, int category)
{
    using namespace field_ctg_defaults_impl;
    switch (category) {
    case -1:
        return answer(ids, projectKinds);
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 13:
        return answer(ids, textKinds);
    case 7:
        return answer(ids, nameKinds);
    case 8:
        return answer(ids, dateKinds);
    case 9:
        return answer(ids, numberKinds);
    case 10:
    case 11:
        return answer(ids, moneyKinds);
    case 12:
        return answer(ids, pictureKinds);
    default:
        if (ids)
            *ids = nullptr;
        return 0;
    }
}

std::int32_t CFieldCtgDefaults::CategoryCode(int category, std::int32_t valueType)
{
    using namespace field_ctg_defaults_impl;
    if (category >= 1 && category <= static_cast<int>(std::size(categoryCodes)))
        return categoryCodes[category - 1];
    if (category == valueTypeCategory)
        return valueType | valueTypeFlag;
    return plainTextCode;
}

bool CFieldCtgDefaults::fill()
{
    CDataHolder *factory = GetFactory();
    field_ctg_defaults_impl::CCategoryAdjuster adjuster(factory ? factory->ProjectServices()
                                                                : nullptr);
    bool complete = true;
    for (int i = static_cast<int>(std::size(listIds)) - 1; i >= 0; --i) {
        const int *kinds = nullptr;
        const int count = PropIdsOf(&kinds, listIds[i]);
        complete = design_fill::FillList(*this, listIds[i], kinds, count, &adjuster) && complete;
    }
    return complete;
}

} // namespace kvx
