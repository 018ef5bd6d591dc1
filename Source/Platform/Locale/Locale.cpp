#include "Platform/Locale/Locale.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>

#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>
#include <unicode/unum.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

namespace zt::platform {

namespace {

constexpr LCID EnglishUnitedStates = 1033;

// CLDR keeps no negative form in the decimal patterns of these locales, while the
// Windows locale data puts the minus sign after the number ("1.1-", order 3) for the
// Arabic locales. Keyed by primary language id (low 10 bits of the LCID), so every
// Arabic country locale follows. Everything else is derived from CLDR.
struct NegativeNumberOverride
{
    uint16_t primaryLanguage;
    int order;
};
constexpr NegativeNumberOverride NegativeNumberOverrides[] = {
    {0x01, 3}, // Arabic
};

// The Windows default ANSI code page by language; CLDR has no such notion. Languages
// not listed are Western (1252) unless they are written only in Unicode scripts, for
// which Windows answers 0.
struct CodePageByLanguage
{
    const char *language;
    int codePage;
};
constexpr CodePageByLanguage CodePages[] = {
    {"pl", 1250}, {"cs", 1250}, {"sk", 1250}, {"hu", 1250}, {"hr", 1250}, {"sl", 1250},
    {"ro", 1250}, {"sq", 1250}, {"bs", 1250}, {"sr", 1250}, {"ru", 1251}, {"uk", 1251},
    {"be", 1251}, {"bg", 1251}, {"mk", 1251}, {"kk", 1251}, {"ky", 1251}, {"mn", 1251},
    {"tt", 1251}, {"ba", 1251}, {"tg", 1251}, {"el", 1253}, {"tr", 1254}, {"az", 1254},
    {"uz", 1254}, {"he", 1255}, {"yi", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256},
    {"ps", 1256}, {"et", 1257}, {"lv", 1257}, {"lt", 1257}, {"vi", 1258}, {"th", 874},
    {"ja", 932},  {"zh", 936},  {"ko", 949},  {"hi", 0},    {"bn", 0},    {"ta", 0},
    {"te", 0},    {"kn", 0},    {"ml", 0},    {"mr", 0},    {"gu", 0},    {"pa", 0},
    {"or", 0},    {"as", 0},    {"ne", 0},    {"si", 0},    {"km", 0},    {"lo", 0},
    {"my", 0},    {"ka", 0},    {"hy", 0},    {"am", 0},
};

std::atomic<LCID> g_userOverride{0};

std::mutex g_cacheMutex;
QHash<quint64, QString> &cache()
{
    static QHash<quint64, QString> answers;
    return answers;
}

struct NumberFormatCloser
{
    void operator()(UNumberFormat *f) const { unum_close(f); }
};
using NumberFormatPtr = std::unique_ptr<UNumberFormat, NumberFormatCloser>;

struct DateFormatCloser
{
    void operator()(UDateFormat *f) const { udat_close(f); }
};
using DateFormatPtr = std::unique_ptr<UDateFormat, DateFormatCloser>;

NumberFormatPtr openNumberFormat(UNumberFormatStyle style, const QByteArray &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat *f = unum_open(style, nullptr, 0, locale.constData(), nullptr, &status);
    if (U_FAILURE(status)) {
        if (f)
            unum_close(f);
        return nullptr;
    }
    return NumberFormatPtr(f);
}

QString fromUChars(const UChar *text, int32_t length)
{
    return QString(reinterpret_cast<const QChar *>(text), length);
}

QString symbol(const UNumberFormat *f, UNumberFormatSymbol which)
{
    UChar buffer[64];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = unum_getSymbol(f, which, buffer, 64, &status);
    return U_FAILURE(status) ? QString() : fromUChars(buffer, n);
}

QString textAttribute(const UNumberFormat *f, UNumberFormatTextAttribute which)
{
    UChar buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = unum_getTextAttribute(f, which, buffer, 128, &status);
    return U_FAILURE(status) ? QString() : fromUChars(buffer, n);
}

QString datePattern(UDateFormatStyle dateStyle, UDateFormatStyle timeStyle,
                    const QByteArray &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    DateFormatPtr f(
        udat_open(timeStyle, dateStyle, locale.constData(), nullptr, -1, nullptr, -1, &status));
    if (U_FAILURE(status) || !f)
        return QString();
    UChar buffer[256];
    const int32_t n = udat_toPattern(f.get(), false, buffer, 256, &status);
    return U_FAILURE(status) ? QString() : fromUChars(buffer, n);
}

bool isBidiMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C;
}

QString withoutBidiMarks(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (!isBidiMark(c))
            out += c;
    return out;
}

bool isBlank(QChar c)
{
    return c == u' ' || c.unicode() == 0x00A0 || c.unicode() == 0x202F;
}

// Reduces an affix to tokens: 'C' for the currency symbol, '-' for the minus sign,
// ' ' for a run of blanks, '(' and ')'. Bidi marks are dropped. Empty optional result
// for an affix holding anything else.
bool affixTokens(const QString &affix, const QString &currency, const QString &minus,
                 QString &tokens)
{
    const QString text = withoutBidiMarks(affix);
    const QString cur = withoutBidiMarks(currency);
    const QString neg = withoutBidiMarks(minus);
    for (qsizetype i = 0; i < text.size();) {
        if (!cur.isEmpty() && QStringView(text).mid(i).startsWith(cur)) {
            tokens += u'C';
            i += cur.size();
        } else if (!neg.isEmpty() && QStringView(text).mid(i).startsWith(neg)) {
            tokens += u'-';
            i += neg.size();
        } else if (text[i] == u'-' || text[i].unicode() == 0x2212) {
            tokens += u'-';
            ++i;
        } else if (isBlank(text[i])) {
            if (!tokens.endsWith(u' '))
                tokens += u' ';
            ++i;
        } else if (text[i] == u'(' || text[i] == u')') {
            tokens += text[i];
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// The Windows negative number orders, written with '-' for the sign and '1' for the
// number.
int negativeNumberOrder(const QString &shape)
{
    static const char16_t *const forms[] = {u"(1)", u"-1", u"- 1", u"1-", u"1 -"};
    for (int i = 0; i < 5; ++i)
        if (shape == QStringView(forms[i]))
            return i;
    return -1;
}

// The Windows positive and negative currency orders, with 'C' for the symbol.
int positiveCurrencyOrder(const QString &shape)
{
    static const char16_t *const forms[] = {u"C1", u"1C", u"C 1", u"1 C"};
    for (int i = 0; i < 4; ++i)
        if (shape == QStringView(forms[i]))
            return i;
    return -1;
}

int negativeCurrencyOrder(const QString &shape)
{
    static const char16_t *const forms[] = {u"(C1)", u"-C1",  u"C-1",   u"C1-",  u"(1C)", u"-1C",
                                            u"1-C",  u"1C-",  u"-1 C",  u"-C 1", u"1 C-", u"C 1-",
                                            u"C -1", u"1- C", u"(C 1)", u"(1 C)"};
    for (int i = 0; i < 16; ++i)
        if (shape == QStringView(forms[i]))
            return i;
    return -1;
}

QString grouping(const UNumberFormat *f)
{
    if (!unum_getAttribute(f, UNUM_GROUPING_USED))
        return QStringLiteral("0");
    const int32_t primary = unum_getAttribute(f, UNUM_GROUPING_SIZE);
    const int32_t secondary = unum_getAttribute(f, UNUM_SECONDARY_GROUPING_SIZE);
    if (primary <= 0)
        return QStringLiteral("0");
    if (secondary > 0 && secondary != primary)
        return QStringLiteral("%1;%2;0").arg(primary).arg(secondary);
    return QStringLiteral("%1;0").arg(primary);
}

// The separator between the first two fields of a date or time pattern.
QString fieldSeparator(const QString &pattern, const QString &fieldLetters)
{
    qsizetype i = 0;
    while (i < pattern.size() && !fieldLetters.contains(pattern[i]))
        ++i;
    while (i < pattern.size() && fieldLetters.contains(pattern[i]))
        ++i;
    QString separator;
    bool quoted = false;
    for (; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && fieldLetters.contains(c))
            break;
        if (!isBidiMark(c))
            separator += c;
    }
    return separator;
}

// ICU date pattern to the Windows picture form: years "yyyy" or "yy", days of the week
// "ddd"/"dddd", AM/PM "tt", era "gg"; literals kept in single quotes.
QString windowsDatePicture(const QString &pattern)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end + 1;
            out += pattern.mid(i, stop - i);
            i = stop;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == u'y')
            out += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if (c == u'E' || c == u'c')
            out += run >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd");
        else if (c == u'a')
            out += QStringLiteral("tt");
        else if (c == u'G')
            out += QStringLiteral("gg");
        else if (!isBidiMark(c))
            out += QString(run, c);
        i += run;
    }
    return out;
}

int dateOrder(const QString &pattern)
{
    const qsizetype y = pattern.indexOf(u'y');
    const qsizetype m = pattern.indexOf(u'M');
    const qsizetype d = pattern.indexOf(u'd');
    if (y >= 0 && (m < 0 || y < m) && (d < 0 || y < d))
        return 2;
    if (d >= 0 && m >= 0 && d < m)
        return 1;
    return 0;
}

// What the Windows time items say of a time pattern: the clock (ITIME), two-digit hours
// (ITLZERO) and where the AM/PM designator stands (ITIMEMARKPOSN). Quoted literals are not
// fields.
QString timePatternItem(const QString &pattern, uint32_t item)
{
    QString fields;
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'h' || c == u'H' || c == u'k' || c == u'K' || c == u'a'))
            fields += c;
    }
    qsizetype hour = 0;
    while (hour < fields.size() && fields[hour] == u'a')
        ++hour;
    if (hour == fields.size())
        hour = -1;
    switch (item) {
    case LOCALE_ITIME:
        return QString::number(fields.contains(u'H') || fields.contains(u'k') ? 1 : 0);
    case LOCALE_ITLZERO:
        return QString::number(hour >= 0 && hour + 1 < fields.size() &&
                                       fields[hour + 1] == fields[hour]
                                   ? 1
                                   : 0);
    default: {
        const qsizetype mark = fields.indexOf(u'a');
        return QString::number(mark >= 0 && hour >= 0 && mark < hour ? 1 : 0);
    }
    }
}

QString defaultAnsiCodePage(const QByteArray &locale)
{
    char language[16] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLanguage(locale.constData(), language, sizeof language - 1, &status);
    const QByteArray lang(language);
    if (lang == "zh") {
        char country[8] = {};
        uloc_getCountry(locale.constData(), country, sizeof country - 1, &status);
        const QByteArray c(country);
        if (c == "TW" || c == "HK" || c == "MO")
            return QStringLiteral("950");
    }
    for (const CodePageByLanguage &entry : CodePages)
        if (lang == entry.language)
            return QString::number(entry.codePage);
    return QStringLiteral("1252");
}

// ICU locale id for an LCID, the default ones resolved; empty when unknown.
QByteArray icuLocale(LCID lcid)
{
    if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == 0)
        lcid = userDefaultLCID();
    char buffer[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = uloc_getLocaleForLCID(lcid, buffer, sizeof buffer - 1, &status);
    if (U_FAILURE(status) || n <= 0)
        return QByteArray();
    const QByteArray name(buffer, n);
    if (name == "root")
        return QByteArray();
    return name;
}

// The Windows negative number order (0..4) of a number format, -1 when its negative
// affixes have a shape Windows has no order for.
int numberOrderOf(const UNumberFormat *f)
{
    const QString minus = symbol(f, UNUM_MINUS_SIGN_SYMBOL);
    QString prefix;
    QString suffix;
    if (!affixTokens(textAttribute(f, UNUM_NEGATIVE_PREFIX), QString(), minus, prefix) ||
        !affixTokens(textAttribute(f, UNUM_NEGATIVE_SUFFIX), QString(), minus, suffix))
        return -1;
    return negativeNumberOrder(prefix + u'1' + suffix);
}

// The Windows positive (0..3) or negative (0..15) currency order of a currency format,
// -1 when its affixes have a shape Windows has no order for.
int currencyOrderOf(const UNumberFormat *f, bool negative)
{
    const QString minus = symbol(f, UNUM_MINUS_SIGN_SYMBOL);
    const QString currencySymbol = symbol(f, UNUM_CURRENCY_SYMBOL);
    QString prefix;
    QString suffix;
    if (!affixTokens(textAttribute(f, negative ? UNUM_NEGATIVE_PREFIX : UNUM_POSITIVE_PREFIX),
                     currencySymbol, minus, prefix) ||
        !affixTokens(textAttribute(f, negative ? UNUM_NEGATIVE_SUFFIX : UNUM_POSITIVE_SUFFIX),
                     currencySymbol, minus, suffix))
        return -1;
    const QString shape = prefix + u'1' + suffix;
    return negative ? negativeCurrencyOrder(shape) : positiveCurrencyOrder(shape);
}

NumberFormatPtr openPattern(const QString &pattern, const QByteArray &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat *f =
        unum_open(UNUM_PATTERN_DECIMAL, reinterpret_cast<const UChar *>(pattern.utf16()),
                  int32_t(pattern.size()), locale.constData(), nullptr, &status);
    if (U_FAILURE(status)) {
        if (f)
            unum_close(f);
        return nullptr;
    }
    return NumberFormatPtr(f);
}

std::optional<QString> computeItem(LCID lcid, const QByteArray &locale, uint32_t item)
{
    switch (item) {
    case LOCALE_SISO639LANGNAME:
    case LOCALE_SISO3166CTRYNAME: {
        char buffer[32] = {};
        UErrorCode status = U_ZERO_ERROR;
        if (item == LOCALE_SISO639LANGNAME)
            uloc_getLanguage(locale.constData(), buffer, sizeof buffer - 1, &status);
        else
            uloc_getCountry(locale.constData(), buffer, sizeof buffer - 1, &status);
        if (U_FAILURE(status))
            return std::nullopt;
        return QString::fromLatin1(buffer);
    }
    case LOCALE_IMEASURE: {
        // Windows knows two systems: the U.S. one and metric (the U.K. counts as metric).
        UErrorCode status = U_ZERO_ERROR;
        const UMeasurementSystem system =
            ulocdata_getMeasurementSystem(locale.constData(), &status);
        if (U_FAILURE(status))
            return std::nullopt;
        return QString::number(system == UMS_US ? 1 : 0);
    }
    case LOCALE_IDEFAULTANSICODEPAGE:
        return defaultAnsiCodePage(locale);
    case LOCALE_SDATE:
        return fieldSeparator(datePattern(UDAT_SHORT, UDAT_NONE, locale), QStringLiteral("yMdLG"));
    case LOCALE_STIME:
        return fieldSeparator(datePattern(UDAT_NONE, UDAT_SHORT, locale), QStringLiteral("hHkKms"));
    case LOCALE_SSHORTDATE:
        return windowsDatePicture(datePattern(UDAT_SHORT, UDAT_NONE, locale));
    case LOCALE_SLONGDATE:
        return windowsDatePicture(datePattern(UDAT_FULL, UDAT_NONE, locale));
    case LOCALE_IDATE:
        return QString::number(dateOrder(datePattern(UDAT_SHORT, UDAT_NONE, locale)));
    case LOCALE_IDAYLZERO:
    case LOCALE_IMONLZERO: {
        const QString picture = windowsDatePicture(datePattern(UDAT_SHORT, UDAT_NONE, locale));
        const char *twoDigits = item == LOCALE_IDAYLZERO ? "dd" : "MM";
        return QString::number(picture.contains(QLatin1String(twoDigits)) ? 1 : 0);
    }
    case LOCALE_STIMEFORMAT:
        return windowsDatePicture(datePattern(UDAT_NONE, UDAT_MEDIUM, locale));
    case LOCALE_ITIME:
    case LOCALE_ITLZERO:
    case LOCALE_ITIMEMARKPOSN:
        return timePatternItem(datePattern(UDAT_NONE, UDAT_MEDIUM, locale), item);
    case LOCALE_S1159:
    case LOCALE_S2359: {
        UErrorCode status = U_ZERO_ERROR;
        DateFormatPtr f(udat_open(UDAT_SHORT, UDAT_NONE, locale.constData(), nullptr, -1, nullptr,
                                  -1, &status));
        if (U_FAILURE(status) || !f)
            return std::nullopt;
        UChar buffer[64];
        const int32_t n = udat_getSymbols(f.get(), UDAT_AM_PMS, item == LOCALE_S1159 ? 0 : 1,
                                          buffer, 64, &status);
        if (U_FAILURE(status))
            return std::nullopt;
        return fromUChars(buffer, n);
    }
    default:
        break;
    }

    const NumberFormatPtr number = openNumberFormat(UNUM_DECIMAL, locale);
    const NumberFormatPtr currency = openNumberFormat(UNUM_CURRENCY, locale);
    if (!number || !currency)
        return std::nullopt;
    const QString minus = symbol(number.get(), UNUM_MINUS_SIGN_SYMBOL);

    switch (item) {
    case LOCALE_SDECIMAL:
        return symbol(number.get(), UNUM_DECIMAL_SEPARATOR_SYMBOL);
    case LOCALE_STHOUSAND:
        return symbol(number.get(), UNUM_GROUPING_SEPARATOR_SYMBOL);
    case LOCALE_SLIST:
        // CLDR keeps no list separator; where the decimal separator is a comma a list
        // needs another one, and the semicolon is the one in use there.
        return withoutBidiMarks(symbol(number.get(), UNUM_DECIMAL_SEPARATOR_SYMBOL)) ==
                       QStringLiteral(",")
                   ? QStringLiteral(";")
                   : QStringLiteral(",");
    case LOCALE_SGROUPING:
        return grouping(number.get());
    case LOCALE_IDIGITS:
        // CLDR's decimal patterns show up to three fraction digits on demand and fix
        // none; the fixed count callers use for numbers is two, as in the locale data of
        // every Windows locale.
        return QStringLiteral("2");
    case LOCALE_ILZERO:
        return QString::number(unum_getAttribute(number.get(), UNUM_MIN_INTEGER_DIGITS) > 0 ? 1
                                                                                            : 0);
    case LOCALE_SCURRENCY:
        return symbol(currency.get(), UNUM_CURRENCY_SYMBOL);
    case LOCALE_SINTLSYMBOL:
        return symbol(currency.get(), UNUM_INTL_CURRENCY_SYMBOL);
    case LOCALE_SMONDECIMALSEP:
        return symbol(currency.get(), UNUM_MONETARY_SEPARATOR_SYMBOL);
    case LOCALE_SMONTHOUSANDSEP:
        return symbol(currency.get(), UNUM_MONETARY_GROUPING_SEPARATOR_SYMBOL);
    case LOCALE_SMONGROUPING:
        return grouping(currency.get());
    case LOCALE_ICURRDIGITS:
        return QString::number(unum_getAttribute(currency.get(), UNUM_MAX_FRACTION_DIGITS));
    case LOCALE_SPOSITIVESIGN:
        return symbol(number.get(), UNUM_PLUS_SIGN_SYMBOL);
    case LOCALE_SNEGATIVESIGN:
        return minus;
    case LOCALE_INEGNUMBER: {
        for (const NegativeNumberOverride &o : NegativeNumberOverrides)
            if ((lcid & 0x3FF) == o.primaryLanguage)
                return QString::number(o.order);
        const int order = numberOrderOf(number.get());
        return QString::number(order < 0 ? 1 : order);
    }
    case LOCALE_ICURRENCY:
    case LOCALE_INEGCURR: {
        const bool negative = item == LOCALE_INEGCURR;
        const int order = currencyOrderOf(currency.get(), negative);
        // Shapes Windows has no order for fall back to its most common ones.
        return QString::number(order >= 0 ? order : (negative ? 1 : 0));
    }
    default:
        return std::nullopt;
    }
}

QByteArray localeFromEnvironment()
{
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char *value = std::getenv(variable);
        if (!value || !*value)
            continue;
        // "de_DE.UTF-8@euro" -> "de_DE"
        QByteArray name(value);
        const qsizetype cut = name.indexOf('.');
        if (cut >= 0)
            name.truncate(cut);
        const qsizetype at = name.indexOf('@');
        if (at >= 0)
            name.truncate(at);
        return name;
    }
    return QByteArray();
}

} // namespace

bool getLocaleInfo(LCID lcid, uint32_t item, QString &out)
{
    if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == 0)
        lcid = userDefaultLCID();
    const quint64 key = (quint64(lcid) << 32) | item;
    {
        std::lock_guard lock(g_cacheMutex);
        const auto found = cache().constFind(key);
        if (found != cache().constEnd()) {
            out = *found;
            return true;
        }
    }
    const QByteArray locale = icuLocale(lcid);
    if (locale.isEmpty())
        return false;
    const std::optional<QString> answer = computeItem(lcid, locale, item);
    if (!answer)
        return false;
    {
        std::lock_guard lock(g_cacheMutex);
        cache().insert(key, *answer);
    }
    out = *answer;
    return true;
}

QString localeInfo(LCID lcid, uint32_t item)
{
    QString out;
    getLocaleInfo(lcid, item, out);
    return out;
}

namespace {

/// The locale the environment names, read at the first call and again only when asked
/// (`rereadLocaleEnvironment`), as the C library's setlocale(LC_ALL, "") reads it once: a
/// value formatted in the user's locale then costs no look-up of the environment.
std::atomic<LCID> g_environmentLcid{0};

LCID environmentLCID()
{
    const QByteArray name = localeFromEnvironment();
    if (name.isEmpty())
        return EnglishUnitedStates;
    const LCID lcid = lcidForLocaleName(QString::fromLatin1(name));
    return lcid == 0 ? EnglishUnitedStates : lcid;
}

} // namespace

LCID userDefaultLCID()
{
    if (const LCID set = g_userOverride.load(std::memory_order_relaxed))
        return set;
    if (const LCID known = g_environmentLcid.load(std::memory_order_relaxed))
        return known;
    const LCID read = environmentLCID();
    g_environmentLcid.store(read, std::memory_order_relaxed);
    return read;
}

void rereadLocaleEnvironment()
{
    g_environmentLcid.store(environmentLCID(), std::memory_order_relaxed);
}

void setUserDefaultLCID(LCID lcid)
{
    g_userOverride.store(lcid);
}

QString localeNameForLCID(LCID lcid)
{
    return QString::fromLatin1(icuLocale(lcid));
}

int negativeNumberOrderOfPattern(const QString &pattern, LCID lcid)
{
    const QByteArray locale = icuLocale(lcid);
    if (locale.isEmpty() || pattern.isEmpty())
        return -1;
    const NumberFormatPtr f = openPattern(pattern, locale);
    return f ? numberOrderOf(f.get()) : -1;
}

bool currencyOrdersOfPattern(const QString &pattern, LCID lcid, int &positive, int &negative)
{
    const QByteArray locale = icuLocale(lcid);
    if (locale.isEmpty() || pattern.isEmpty())
        return false;
    const NumberFormatPtr f = openPattern(pattern, locale);
    if (!f)
        return false;
    const int p = currencyOrderOf(f.get(), false);
    const int n = currencyOrderOf(f.get(), true);
    if (p < 0 || n < 0)
        return false;
    positive = p;
    negative = n;
    return true;
}

LCID lcidForLocaleName(const QString &name)
{
    const QByteArray latin = name.toLatin1().replace('-', '_');
    if (latin.isEmpty() || latin == "C" || latin == "POSIX")
        return 0;
    char canonical[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_canonicalize(latin.constData(), canonical, sizeof canonical - 1, &status);
    if (U_FAILURE(status))
        return 0;
    return uloc_getLCID(canonical);
}

} // namespace zt::platform
