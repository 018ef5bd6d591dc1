#include "Platform/Locale/NumberFormat.h"

#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zt::platform {

namespace {

/// A number text taken apart: sign, integer digits and fraction digits (ASCII digits).
struct NumberDigits
{
    bool negative = false;
    QVarLengthArray<char16_t, 40> whole;
    QVarLengthArray<char16_t, 16> fraction;
};

bool splitNumberText(QStringView value, NumberDigits &parts)
{
    qsizetype at = 0;
    if (at < value.size() && value[at] == u'-') {
        parts.negative = true;
        ++at;
    }
    bool point = false;
    bool anyDigit = false;
    for (; at < value.size(); ++at) {
        const char16_t c = value[at].unicode();
        if (c >= u'0' && c <= u'9') {
            if (point)
                parts.fraction.append(c);
            else if (!parts.whole.isEmpty() || c != u'0') // leading zeros go
                parts.whole.append(c);
            anyDigit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return anyDigit;
}

/// Rounds the parts to `digits` fraction digits, half away from zero; a value that rounds to
/// zero carries no sign.
void roundParts(NumberDigits &parts, int digits)
{
    const bool roundUp = parts.fraction.size() > digits && parts.fraction[digits] >= u'5';
    const qsizetype given = parts.fraction.size();
    parts.fraction.resize(digits); // new elements are left unset: they become zeros
    for (qsizetype i = given; i < digits; ++i)
        parts.fraction[i] = u'0';
    if (roundUp) {
        qsizetype at = digits - 1;
        for (; at >= 0 && parts.fraction[at] == u'9'; --at)
            parts.fraction[at] = u'0';
        if (at >= 0) {
            ++parts.fraction[at];
        } else {
            qsizetype w = parts.whole.size() - 1;
            for (; w >= 0 && parts.whole[w] == u'9'; --w)
                parts.whole[w] = u'0';
            if (w >= 0)
                ++parts.whole[w];
            else
                parts.whole.insert(parts.whole.cbegin(), u'1');
        }
    }
    bool zero = parts.whole.isEmpty();
    for (char16_t c : parts.fraction)
        zero = zero && c == u'0';
    if (zero)
        parts.negative = false;
}

bool fieldsInRange(int digits, int leadingZero, int grouping, const QString &decimal,
                   const QString &thousand)
{
    return digits >= 0 && digits <= 9 && (leadingZero == 0 || leadingZero == 1) &&
           ((grouping >= 0 && grouping <= 9) || grouping == 32) &&
           decimal.size() <= MaxFormatSeparatorLength &&
           thousand.size() <= MaxFormatSeparatorLength;
}

/// Appends the rounded digits without sign: grouped, with the separator and the fraction.
void appendDigits(QString &out, const NumberDigits &parts, int digits, int leadingZero,
                  int grouping, const QString &decimal, const QString &thousand)
{
    const qsizetype count = parts.whole.size();
    if (count == 0) {
        if (leadingZero == 1 || digits == 0)
            out.append(u'0');
    } else {
        const int first = grouping == 32 ? 3 : grouping;
        const int rest = grouping == 32 ? 2 : grouping;
        // The positions (from the left) before which a separator stands, rightmost first:
        // the leftmost group takes what is left over.
        QVarLengthArray<qsizetype, 16> breaks;
        if (grouping > 0 && !thousand.isEmpty())
            for (qsizetype end = count - first; end > 0; end -= rest)
                breaks.append(end);
        qsizetype next = breaks.size() - 1;
        for (qsizetype i = 0; i < count; ++i) {
            if (next >= 0 && breaks[next] == i) {
                out.append(thousand);
                --next;
            }
            out.append(QChar(parts.whole[i]));
        }
    }
    if (digits > 0) {
        out.append(decimal);
        out.append(QStringView(parts.fraction.constData(), parts.fraction.size()));
    }
}

// The arrangements of sign, symbol and number: '1' the number, 'C' the symbol, '-' the
// negative sign, anything else as it stands.
constexpr const char16_t *negativeNumberForms[] = {u"(1)", u"-1", u"- 1", u"1-", u"1 -"};
constexpr const char16_t *positiveMoneyForms[] = {u"C1", u"1C", u"C 1", u"1 C"};
constexpr const char16_t *negativeMoneyForms[] = {
    u"(C1)", u"-C1", u"C-1", u"C1-", u"(1C)", u"-1C",  u"1-C",   u"1C-",
    u"-1 C", u"-C 1", u"1 C-", u"C 1-", u"C -1", u"1- C", u"(C 1)", u"(1 C)"};

void appendArranged(QString &out, const char16_t *form, const QString &number,
                    const QString &symbol, const QString &minus)
{
    for (const char16_t *c = form; *c; ++c) {
        switch (*c) {
        case u'1':
            out.append(number);
            break;
        case u'C':
            out.append(symbol);
            break;
        case u'-':
            out.append(minus);
            break;
        default:
            out.append(QChar(*c));
            break;
        }
    }
}

int intItem(LCID lcid, uint32_t item, bool &ok)
{
    QString text;
    if (!getLocaleInfo(lcid, item, text)) {
        ok = false;
        return 0;
    }
    bool read = false;
    const int value = text.toInt(&read);
    ok = ok && read;
    return value;
}

/// What a locale gives the formatter, read once per locale.
struct LocaleFormats
{
    bool numberKnown = false;
    bool currencyKnown = false;
    NumberFormat number;
    CurrencyFormat currency;
    QString minus;
};

LocaleFormats readLocaleFormats(LCID lcid)
{
    LocaleFormats f;
    bool ok = true;
    NumberFormat &n = f.number;
    n.digits = intItem(lcid, LOCALE_IDIGITS, ok);
    n.leadingZero = intItem(lcid, LOCALE_ILZERO, ok);
    n.negativeOrder = intItem(lcid, LOCALE_INEGNUMBER, ok);
    n.grouping = groupingOfLocaleText(localeInfo(lcid, LOCALE_SGROUPING));
    f.numberKnown = ok && getLocaleInfo(lcid, LOCALE_SDECIMAL, n.decimalSeparator) &&
                    getLocaleInfo(lcid, LOCALE_STHOUSAND, n.thousandSeparator) &&
                    n.grouping >= 0;
    ok = true;
    CurrencyFormat &c = f.currency;
    c.digits = intItem(lcid, LOCALE_ICURRDIGITS, ok);
    c.leadingZero = intItem(lcid, LOCALE_ILZERO, ok);
    c.negativeOrder = intItem(lcid, LOCALE_INEGCURR, ok);
    c.positiveOrder = intItem(lcid, LOCALE_ICURRENCY, ok);
    c.grouping = groupingOfLocaleText(localeInfo(lcid, LOCALE_SMONGROUPING));
    f.currencyKnown = ok && getLocaleInfo(lcid, LOCALE_SMONDECIMALSEP, c.decimalSeparator) &&
                      getLocaleInfo(lcid, LOCALE_SMONTHOUSANDSEP, c.thousandSeparator) &&
                      getLocaleInfo(lcid, LOCALE_SCURRENCY, c.currencySymbol) && c.grouping >= 0;
    if (!getLocaleInfo(lcid, LOCALE_SNEGATIVESIGN, f.minus) || f.minus.isEmpty())
        f.minus = QStringLiteral("-");
    return f;
}

/// The formats of a locale (the default ones resolved), read at the first call for it and
/// kept for the process (an entry never moves).
const LocaleFormats &localeFormats(LCID lcid)
{
    if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == 0)
        lcid = userDefaultLCID();
    // The last locale this thread asked for, without the lock: values are formatted in one
    // locale in long runs, and an entry never moves.
    thread_local LCID lastLcid = 0;
    thread_local const LocaleFormats *last = nullptr;
    if (last && lastLcid == lcid)
        return *last;
    static std::mutex mutex;
    static std::unordered_map<LCID, std::unique_ptr<const LocaleFormats>> known;
    {
        std::lock_guard lock(mutex);
        const auto found = known.find(lcid);
        if (found != known.end()) {
            lastLcid = lcid;
            last = found->second.get();
            return *last;
        }
    }
    auto read = std::make_unique<const LocaleFormats>(readLocaleFormats(lcid));
    std::lock_guard lock(mutex);
    const auto [at, inserted] = known.emplace(lcid, std::move(read));
    lastLcid = lcid;
    last = at->second.get();
    return *last;
}

} // namespace

int groupingOfLocaleText(const QString &text)
{
    const QStringList parts = text.split(u';');
    bool ok = false;
    const int first = parts.value(0).toInt(&ok);
    if (!ok || first < 0 || first > 9)
        return -1;
    if (parts.size() >= 3 && parts.value(1) != QLatin1String("0")) {
        const int second = parts.value(1).toInt(&ok);
        return ok && first == 3 && second == 2 ? 32 : (ok && second == first ? first : -1);
    }
    return first;
}

bool localeNumberFormat(LCID lcid, NumberFormat &out)
{
    const LocaleFormats &f = localeFormats(lcid);
    if (f.numberKnown)
        out = f.number;
    return f.numberKnown;
}

bool localeCurrencyFormat(LCID lcid, CurrencyFormat &out)
{
    const LocaleFormats &f = localeFormats(lcid);
    if (f.currencyKnown)
        out = f.currency;
    return f.currencyKnown;
}

bool formatNumber(LCID lcid, const QString &value, const NumberFormat *format, QString &out)
{
    const LocaleFormats &locale = localeFormats(lcid);
    if (!format && !locale.numberKnown)
        return false;
    const NumberFormat &f = format ? *format : locale.number;
    NumberDigits parts;
    if (!fieldsInRange(f.digits, f.leadingZero, f.grouping, f.decimalSeparator,
                       f.thousandSeparator) ||
        f.negativeOrder < 0 || f.negativeOrder > 4 || !splitNumberText(value, parts))
        return false;
    roundParts(parts, f.digits);
    QString digits;
    digits.reserve(parts.whole.size() * 2 + f.digits + 8);
    appendDigits(digits, parts, f.digits, f.leadingZero, f.grouping, f.decimalSeparator,
                 f.thousandSeparator);
    if (!parts.negative) {
        out = digits;
        return true;
    }
    QString text;
    text.reserve(digits.size() + 4);
    appendArranged(text, negativeNumberForms[f.negativeOrder], digits, QString(), locale.minus);
    out = text;
    return true;
}

bool formatCurrency(LCID lcid, const QString &value, const CurrencyFormat *format, QString &out)
{
    const LocaleFormats &locale = localeFormats(lcid);
    if (!format && !locale.currencyKnown)
        return false;
    const CurrencyFormat &f = format ? *format : locale.currency;
    NumberDigits parts;
    if (!fieldsInRange(f.digits, f.leadingZero, f.grouping, f.decimalSeparator,
                       f.thousandSeparator) ||
        f.negativeOrder < 0 || f.negativeOrder > 15 || f.positiveOrder < 0 ||
        f.positiveOrder > 3 || f.currencySymbol.size() > MaxCurrencySymbolLength ||
        !splitNumberText(value, parts))
        return false;
    roundParts(parts, f.digits);
    QString digits;
    digits.reserve(parts.whole.size() * 2 + f.digits + 8);
    appendDigits(digits, parts, f.digits, f.leadingZero, f.grouping, f.decimalSeparator,
                 f.thousandSeparator);
    QString text;
    text.reserve(digits.size() + f.currencySymbol.size() + 4);
    appendArranged(text,
                   parts.negative ? negativeMoneyForms[f.negativeOrder]
                                  : positiveMoneyForms[f.positiveOrder],
                   digits, f.currencySymbol, locale.minus);
    out = text;
    return true;
}

QString currencyValueText(qint64 tenThousandths)
{
    const bool negative = tenThousandths < 0;
    // The magnitude as unsigned, so that the smallest value has one too.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                       : static_cast<std::uint64_t>(tenThousandths);
    char16_t buffer[32];
    int at = 32;
    for (int i = 0; i < 4; ++i) {
        buffer[--at] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    buffer[--at] = u'.';
    do {
        buffer[--at] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (negative)
        buffer[--at] = u'-';
    return QString(reinterpret_cast<const QChar *>(buffer + at), 32 - at);
}

} // namespace zt::platform
