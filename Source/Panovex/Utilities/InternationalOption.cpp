#include "Panovex/Utilities/InternationalOption.h"

#include "Common/UtilityLib/RegistryUtils.h"
#include "Platform/Locale/Locale.h"

namespace kvx {
namespace {

/// A regional value name, the locale item that answers it and the default when neither the
/// locale nor the registry has it.
struct RegionalOption
{
    const char16_t *name;
    std::uint32_t item;
    const char16_t *fallback;
};

constexpr RegionalOption kRegionalOptions[] = {
    {u"sDecimal", zt::platform::LOCALE_SDECIMAL, u"."},
    {u"sThousand", zt::platform::LOCALE_STHOUSAND, u","},
    {u"iDigits", zt::platform::LOCALE_IDIGITS, u"2"},
    {u"iLZero", zt::platform::LOCALE_ILZERO, u"1"},
    {u"sCurrency", zt::platform::LOCALE_SCURRENCY, u"$"},
    {u"iCurrDigits", zt::platform::LOCALE_ICURRDIGITS, u"2"},
    {u"iCurrency", zt::platform::LOCALE_ICURRENCY, u"1"},
    {u"iNegCurr", zt::platform::LOCALE_INEGCURR, u"5"},
    {u"sDate", zt::platform::LOCALE_SDATE, u"-"},
    {u"sTime", zt::platform::LOCALE_STIME, u":"},
    {u"sShortDate", zt::platform::LOCALE_SSHORTDATE, u"dd-MM-yy"},
    {u"sLongDate", zt::platform::LOCALE_SLONGDATE, u"dd MMMM, yyyy"},
    {u"iDate", zt::platform::LOCALE_IDATE, u"1"},
    {u"iTime", zt::platform::LOCALE_ITIME, u"1"},
    {u"iTLZero", zt::platform::LOCALE_ITLZERO, u"1"},
    {u"s1159", zt::platform::LOCALE_S1159, u"AM"},
    {u"s2359", zt::platform::LOCALE_S2359, u"PM"},
    {u"sTimeFormat", zt::platform::LOCALE_STIMEFORMAT, u"HH:mm:ss"},
    {u"iTimePrefix", zt::platform::LOCALE_ITIMEMARKPOSN, u"0"},
    {u"sMonDecimalSep", zt::platform::LOCALE_SMONDECIMALSEP, u","},
    {u"sMonThousandSep", zt::platform::LOCALE_SMONTHOUSANDSEP, u"\u00A0"},
    {u"sList", zt::platform::LOCALE_SLIST, u","},
    {u"iMeasure", zt::platform::LOCALE_IMEASURE, u""},
};

/// The registry's answer is read into a buffer of this many characters with its terminator.
constexpr qsizetype kRegionalValueCharacters = 128;

const RegionalOption *regionalOption(const QString &name)
{
    for (const RegionalOption &option : kRegionalOptions)
        if (name == QStringView(option.name))
            return &option;
    return nullptr;
}

} // namespace

QString InternationalOption(const QString &valueName)
{
    const RegionalOption *option = regionalOption(valueName);
    QString answer;
    if (option &&
        zt::platform::getLocaleInfo(zt::platform::LOCALE_USER_DEFAULT, option->item, answer))
        return answer;
    if (zt::GetRegString(zt::platform::HKEY_CURRENT_USER,
                         QStringLiteral("Control Panel\\International"), valueName, answer))
        return answer.left(kRegionalValueCharacters - 1);
    return option ? QString::fromUtf16(option->fallback) : QString();
}

QString ReadRegString(zt::platform::RegRoot root, const QString &subKey, const QString &valueName)
{
    QString text;
    if (!zt::GetRegString(root, subKey, valueName, text))
        return {};
    return text;
}

} // namespace kvx
