#include "Widgora/ValueMaps/MapRowLess.h"

#include "Corvalin/Styles/ValueFormatStyles.h"
#include "TessarinEdit/Validators/ZTMoneyValidator.h"
#include "Widgora/FieldDefs/CmnMapRow.h"

#include <cwchar>
#include <optional>

namespace kvx {
namespace {

std::optional<std::int64_t> mapRowMoney(const QString &text, const CMoneyStyle *format)
{
    std::int64_t amount = 0;
    if (!format || !CZTMoneyValidator::ParseMoney(text, *format, amount))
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
