#include "Widgora/ValueMaps/MapRowLess.h"

#include "Corvalin/Styles/ValueFormatStyles.h"
#include "TessarinEdit/Validators/ZTMoneyValidator.h"
#include "Platform/Locale/Locale.h"
#include "Widgora/FieldDefs/CmnMapRow.h"

#include <cwchar>
#include <optional>

namespace kvx {
namespace {

template <std::size_t N> void mapRowFill(std::array<char16_t, N> &target, const QString &text)
{
    target.fill(0);
    for (qsizetype at = 0; at < text.size() && std::size_t(at) + 1 < N; ++at)
        target[std::size_t(at)] = text[at].unicode();
}

std::optional<std::int64_t> mapRowMoney(const QString &text, const CMoneyStyle &format)
{
    std::int64_t amount = 0;
    if (!CZTMoneyValidator::ParseMoney(text, format, amount))
        return std::nullopt;
    return amount;
}

/// The standard wide-string conversion: the number the text starts with, 0 for none.
double mapRowNumber(const QString &text)
{
    const std::wstring wide = text.toStdWString();
    return std::wcstod(wide.c_str(), nullptr);
}

} // namespace

CMapRowLess::CMapRowLess(int keyType, bool matchCase, const CMoneyStyle *moneyFormat)
    : m_keyType(keyType)
    , m_matchCase(matchCase)
    , m_money(0)
{
    // The separators and the currency symbol the format leaves to the user's locale are the
    // locale's, as the keys were written with them.
    if (moneyFormat)
        m_money = *moneyFormat;
    const struct
    {
        std::int32_t member;
        std::uint32_t kind;
    } parts[] = {{CMoneyStyle::mDecimalSeparator, zt::platform::LOCALE_SMONDECIMALSEP},
                 {CMoneyStyle::mThousandsSeparator, zt::platform::LOCALE_SMONTHOUSANDSEP},
                 {CMoneyStyle::mCurrencySymbol, zt::platform::LOCALE_SCURRENCY}};
    for (const auto &part : parts) {
        if (m_money.m_members & part.member)
            continue;
        QString text;
        zt::platform::getLocaleInfo(zt::platform::LOCALE_USER_DEFAULT, part.kind, text);
        if (part.member == CMoneyStyle::mDecimalSeparator)
            mapRowFill(m_money.m_decimalSeparator, text);
        else if (part.member == CMoneyStyle::mThousandsSeparator)
            mapRowFill(m_money.m_thousandsSeparator, text);
        else
            mapRowFill(m_money.m_currencySymbol, text);
        m_money.m_members |= part.member;
    }
}

bool CMapRowLess::operator()(const CCmnFieldDef::CMapRow *a, const CCmnFieldDef::CMapRow *b) const
{
    if (!a || !b)
        return false;
    const QString &left = a->getKey(false);
    const QString &right = b->getKey(false);
    switch (m_keyType) {
    case 3: {
        const auto x = mapRowMoney(left, m_money);
        const auto y = mapRowMoney(right, m_money);
        if (x && y)
            return *x < *y;
        if (x != y)
            return x.has_value(); // the amounts first
        return left.compare(right, Qt::CaseSensitive) < 0;
    }
    case 4:
        return mapRowNumber(left) < mapRowNumber(right);
    default:
        return left.compare(right, m_matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) < 0;
    }
}

} // namespace kvx
