#pragma once
// Stands for the Windows NLS locale API: LCIDs, GetLocaleInfoW with the LOCALE_*
// items, GetUserDefaultLCID. Answers come from ICU (CLDR data), shaped as Windows
// answers them (for example LOCALE_INEGNUMBER as the text of a number 0 to 4).

#include <QtCore/QString>

#include <cstdint>

namespace zt::platform {

using LCID = uint32_t;

/// The Windows locale item codes the callers ask for.
enum LocaleItem : uint32_t {
    LOCALE_SLIST = 0x0000000C,
    LOCALE_IMEASURE = 0x0000000D, ///< the system of measurement: "0" metric, "1" U.S.
    LOCALE_SDECIMAL = 0x0000000E,
    LOCALE_STHOUSAND = 0x0000000F,
    LOCALE_SGROUPING = 0x00000010,
    LOCALE_IDIGITS = 0x00000011,
    LOCALE_ILZERO = 0x00000012,
    LOCALE_SCURRENCY = 0x00000014,
    LOCALE_SINTLSYMBOL = 0x00000015,
    LOCALE_SMONDECIMALSEP = 0x00000016,
    LOCALE_SMONTHOUSANDSEP = 0x00000017,
    LOCALE_SMONGROUPING = 0x00000018,
    LOCALE_ICURRDIGITS = 0x00000019,
    LOCALE_ICURRENCY = 0x0000001B,
    LOCALE_INEGCURR = 0x0000001C,
    LOCALE_SDATE = 0x0000001D,
    LOCALE_STIME = 0x0000001E,
    LOCALE_SSHORTDATE = 0x0000001F,
    LOCALE_SLONGDATE = 0x00000020,
    LOCALE_IDATE = 0x00000021,
    LOCALE_ITIME = 0x00000023, ///< "1" for a 24-hour clock, "0" for 12 hours with AM/PM
    LOCALE_ITLZERO = 0x00000025, ///< "1" when the hours are written with two digits
    LOCALE_IDAYLZERO = 0x00000026, ///< "1" when the short date writes the day with two digits
    LOCALE_IMONLZERO = 0x00000027, ///< "1" when the short date writes the month with two digits
    LOCALE_S1159 = 0x00000028, ///< the AM designator
    LOCALE_S2359 = 0x00000029, ///< the PM designator
    LOCALE_SPOSITIVESIGN = 0x00000050,
    LOCALE_SNEGATIVESIGN = 0x00000051,
    LOCALE_SISO639LANGNAME = 0x00000059,
    LOCALE_SISO3166CTRYNAME = 0x0000005A,
    LOCALE_STIMEFORMAT = 0x00001003, ///< time picture with seconds ("h:mm:ss tt")
    LOCALE_IDEFAULTANSICODEPAGE = 0x00001004,
    LOCALE_ITIMEMARKPOSN = 0x00001005, ///< "1" when AM/PM comes before the time, "0" after
    LOCALE_INEGNUMBER = 0x00001010,
};

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

/// GetLocaleInfoW: the text of one item for a locale id (LOCALE_USER_DEFAULT and
/// LOCALE_SYSTEM_DEFAULT resolve to the user's default locale). False, with the
/// output untouched, for an unknown locale or item.
bool getLocaleInfo(LCID lcid, uint32_t item, QString &out);

/// The same, answering an empty text on failure.
QString localeInfo(LCID lcid, uint32_t item);

/// GetUserDefaultLCID: the setting when one is made, else from LC_ALL / LC_NUMERIC /
/// LANG; en-US (1033) when the environment names no known locale. The environment is read
/// at the first call; a program that changes these variables afterwards calls
/// `rereadLocaleEnvironment`.
LCID userDefaultLCID();

/// Reads the locale variables of the environment again for `userDefaultLCID`.
void rereadLocaleEnvironment();

/// Overrides the user's default locale for this process; 0 returns to the environment.
void setUserDefaultLCID(LCID lcid);

/// ICU locale name ("de_DE") for an LCID, empty when unknown; and back (0 when unknown).
QString localeNameForLCID(LCID lcid);
LCID lcidForLocaleName(const QString &name);

/// The Windows negative number order (LOCALE_INEGNUMBER, 0 "(1.1)" to 4 "1.1 -") of an
/// ICU decimal pattern such as "#,##0.00;(#,##0.00)", with the locale's symbols; -1 for
/// a pattern ICU refuses or a negative shape with no Windows order.
int negativeNumberOrderOfPattern(const QString &pattern, LCID lcid = LOCALE_USER_DEFAULT);

/// The Windows currency orders (LOCALE_ICURRENCY 0..3, LOCALE_INEGCURR 0..15) of an ICU
/// currency pattern such as "¤ #,##0.00;¤ -#,##0.00"; false (outputs untouched) for a
/// pattern ICU refuses or a shape with no Windows order.
bool currencyOrdersOfPattern(const QString &pattern, LCID lcid, int &positive, int &negative);

} // namespace zt::platform
