#include "TessarinEdit/Validators/ZTEditFormat.h"

#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Locale/Locale.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvx {

namespace {

constexpr double kEditFormatAmountLimit = 1e15;
constexpr int kEditFormatAmountDecimals = 9;
constexpr int kEditFormatMoneyDecimals = 4;

/// The decimals a format asks for: its own, else the user locale's.
int editFormatDecimals(bool present, int own, zt::platform::LocaleItem localeItem, int limit)
{
    int decimals = own;
    if (!present)
        decimals = zt::platform::localeInfo(zt::platform::LOCALE_USER_DEFAULT, localeItem).toInt();
    return std::clamp(decimals, 0, limit);
}

/// A value as a double: amounts and dates as they are, money in units, integers widened.
bool editFormatNumber(const XVariant &value, double &out)
{
    switch (value.GetKind()) {
    case xvAmount:
    case xvDate:
        out = value.GetDouble();
        return true;
    case xvMoney:
        out = double(value.GetMoney()) / 10000.0;
        return true;
    case xvInt:
        out = value.GetInt();
        return true;
    default:
        return false;
    }
}

struct SEditFormatHit
{
    int position;
    int kind;
};

} // namespace

namespace edit_format {

QString FixedText(const char16_t *data, int capacity)
{
    int length = 0;
    while (length < capacity && data[length] != 0)
        ++length;
    return QString::fromUtf16(data, length);
}

QString DropTrailingZeros(const QString &text, int keep, int shown)
{
    if (text.isEmpty() || keep >= shown)
        return text;
    const int last = int(text.size()) - 1;
    int n = 0;
    while (last - n >= 0 && !text.at(last - n).isDigit())
        ++n;
    int z = 0;
    while (last - n - z >= 0 && text.at(last - n - z) == u'0')
        ++z;
    if (z == 0)
        return text;
    z = std::min(z, shown - keep);
    if (z == shown) {
        // No decimal is left: the separator before them goes too, never the text's first
        // character.
        while (last - n - z > 0 && !text.at(last - n - z).isDigit())
            ++z;
    }
    const int head = last + 1 - z - n;
    return text.left(head) + text.right(n);
}

QString NormalisedNumberText(const QString &text, const QString &decimal,
                             const QString &thousands, const QString &currency)
{
    const QString localeDecimal =
        zt::platform::localeInfo(zt::platform::LOCALE_USER_DEFAULT, zt::platform::LOCALE_SDECIMAL)
            .left(4);
    // Search strings and replacements by kind: 0 the format's decimal separator (none when it
    // is the locale's), 1 its thousands separator, 2 the currency symbol.
    const QString search[3] = {decimal == localeDecimal ? QString() : decimal, thousands, currency};
    const QString replacement[3] = {localeDecimal, QString(), QString()};

    std::vector<SEditFormatHit> hits;
    auto record = [&](const QString &what, int kind) {
        if (what.isEmpty())
            return;
        for (qsizetype at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + 1))
            hits.push_back({int(at), kind});
    };
    if (decimal != thousands) {
        record(search[0], 0);
        record(search[1], 1);
    } else {
        record(thousands, 1);
        if (!hits.empty()) {
            if (search[0].isEmpty())
                hits.pop_back(); // stays in the text as the locale's decimal separator
            else
                hits.back().kind = 0;
        }
    }
    record(search[2], 2);
    std::sort(hits.begin(), hits.end(), [](const SEditFormatHit &a, const SEditFormatHit &b) {
        return a.position != b.position ? a.position < b.position : a.kind < b.kind;
    });
    QString t = text;
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
        const QString &what = search[hit->kind];
        const int at = std::min(hit->position, int(t.size()));
        const int length = std::min(int(what.size()), int(t.size()) - at);
        t = t.left(at) + replacement[hit->kind] + t.mid(at + length);
    }
    return t;
}

} // namespace edit_format

bool FormatEditAmount(const XVariant &value, const CAmountStyle &format, QString &text,
                      XIFHolder *host)
{
    text.clear();
    double number = 0;
    if (!editFormatNumber(value, number) || !std::isfinite(number) ||
        std::fabs(number) > kEditFormatAmountLimit)
        return true;
    CAmountStyle shown(format);
    const int keep = editFormatDecimals(shown.m_members & CAmountStyle::mDecimals,
                                        shown.m_decimals, zt::platform::LOCALE_IDIGITS,
                                        kEditFormatAmountDecimals);
    shown.m_members |=
        CAmountStyle::mDecimals | CAmountStyle::mTrailingZeros | CAmountStyle::mLeadingDigits;
    shown.m_decimals = kEditFormatAmountDecimals;
    shown.m_trailingZeros = CAmountStyle::tzKeep;
    shown.m_leadingDigits = 0;
    CZTEditFieldValidator::LocaleOf(host).FormatAmount(text, number, &shown);
    text = edit_format::DropTrailingZeros(text, keep, kEditFormatAmountDecimals);
    return true;
}

bool FormatEditMoney(const XVariant &value, const CMoneyStyle &format, QString &text,
                     XIFHolder *host)
{
    text.clear();
    std::int64_t money = 0;
    if (value.GetKind() == xvMoney) {
        money = value.GetMoney();
    } else {
        double number = 0;
        if (!editFormatNumber(value, number) || !CFieldValueText::MoneyFromDouble(number, money))
            return true;
    }
    if (money == edit_format::moneyOverflow)
        return true;
    CMoneyStyle shown(format);
    const int keep = editFormatDecimals(shown.m_members & CMoneyStyle::mDecimals,
                                        shown.m_decimals, zt::platform::LOCALE_ICURRDIGITS,
                                        kEditFormatMoneyDecimals);
    shown.m_members |=
        CMoneyStyle::mDecimals | CMoneyStyle::mTrailingZeros | CMoneyStyle::mLeadingDigits;
    shown.m_decimals = kEditFormatMoneyDecimals;
    shown.m_trailingZeros = CAmountStyle::tzKeep;
    shown.m_leadingDigits = 0;
    CZTEditFieldValidator::LocaleOf(host).FormatMoney(text, money, &shown);
    text = edit_format::DropTrailingZeros(text, keep, kEditFormatMoneyDecimals);
    return true;
}

} // namespace kvx
