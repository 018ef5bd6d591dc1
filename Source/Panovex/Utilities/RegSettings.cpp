#include "Panovex/Utilities/RegSettings.h"

#include "Platform/Archive/Archive.h"
#include "Platform/Locale/Locale.h"

#include <algorithm>
#include <tuple>

namespace kvx {
namespace {

/// The decimal text-to-integer conversion of the locale's number items: blanks, a sign and
/// digits; 0 when the text holds no number. Too many digits keep the last value that fits.
std::int32_t regSettingsNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const std::int64_t next = value * 10 + (text[i].unicode() - u'0');
        if (next > std::int64_t(INT32_MAX) + 1)
            break;
        value = next;
    }
    value = negative ? -value : value;
    return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

void readLocaleItem(std::uint32_t item, QString &text)
{
    text = zt::platform::localeInfo(zt::platform::LOCALE_USER_DEFAULT, item);
}

void readLocaleItem(std::uint32_t item, std::int32_t &number)
{
    number = regSettingsNumber(zt::platform::localeInfo(zt::platform::LOCALE_USER_DEFAULT, item));
}

/// The locale item of each field, in the stored order.
constexpr std::uint32_t kRegSettingsItems[22] = {
    zt::platform::LOCALE_SDECIMAL,        zt::platform::LOCALE_STHOUSAND,
    zt::platform::LOCALE_IDIGITS,         zt::platform::LOCALE_ILZERO,
    zt::platform::LOCALE_SCURRENCY,       zt::platform::LOCALE_ICURRDIGITS,
    zt::platform::LOCALE_ICURRENCY,       zt::platform::LOCALE_INEGCURR,
    zt::platform::LOCALE_SDATE,           zt::platform::LOCALE_STIME,
    zt::platform::LOCALE_SSHORTDATE,      zt::platform::LOCALE_SLONGDATE,
    zt::platform::LOCALE_IDATE,           zt::platform::LOCALE_ITIME,
    zt::platform::LOCALE_ITLZERO,         zt::platform::LOCALE_S1159,
    zt::platform::LOCALE_S2359,           zt::platform::LOCALE_STIMEFORMAT,
    zt::platform::LOCALE_ITIMEMARKPOSN,   zt::platform::LOCALE_SMONDECIMALSEP,
    zt::platform::LOCALE_SMONTHOUSANDSEP, zt::platform::LOCALE_SLIST,
};

} // namespace

template <typename Self> auto CRegSettings::fieldsOf(Self &self)
{
    return std::tie(self.m_decimalSeparator, self.m_thousandSeparator, self.m_decimalDigits,
                    self.m_leadingZero, self.m_currencySymbol, self.m_currencyDigits,
                    self.m_positiveCurrencyFormat, self.m_negativeCurrencyFormat,
                    self.m_dateSeparator, self.m_timeSeparator, self.m_shortDateFormat,
                    self.m_longDateFormat, self.m_dateOrder, self.m_twentyFourHourTime,
                    self.m_timeLeadingZero, self.m_morningDesignator, self.m_afternoonDesignator,
                    self.m_timeFormat, self.m_timeMarkerPosition, self.m_monetaryDecimalSeparator,
                    self.m_monetaryThousandSeparator, self.m_listSeparator);
}

CRegSettings::CRegSettings()
{
    Update();
}

CRegSettings::~CRegSettings() = default;

bool CRegSettings::operator==(const CRegSettings &other) const
{
    return fieldsOf(*this) == fieldsOf(other);
}

void CRegSettings::Update()
{
    std::apply(
        [](auto &...field) {
            std::size_t index = 0;
            (readLocaleItem(kRegSettingsItems[index++], field), ...);
        },
        fieldsOf(*this));
}

void CRegSettings::Serialize(zt::platform::Archive &archive)
{
    if (archive.isStoring())
        std::apply([&](const auto &...field) { (archive << ... << field); }, fieldsOf(*this));
    else
        std::apply([&](auto &...field) { (archive >> ... >> field); }, fieldsOf(*this));
    // The object base stores nothing of its own.
}

CRegSettings &CRegSettings::GetSingletonRegSettings()
{
    static CRSSingleton shared;
    return shared;
}

} // namespace kvx
