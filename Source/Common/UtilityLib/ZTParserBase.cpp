#include "ZTParserBase.h"

#include "Platform/CodePage/CodePage.h"

#include <cmath>
#include <limits>

namespace zt {

namespace {

constexpr int MaxSignificantDigits = 19;
constexpr qsizetype MaxSeparatorLength = 3;
// 2^52: above it a double no longer holds every integer of the mantissa exactly enough
// for the division by a power of ten to stay within one rounding.
constexpr uint64_t MantissaLimit = uint64_t(1) << 52;
// Exponents beyond this already overflow or underflow every double.
constexpr double MaxExponentMagnitude = 100000.0;

/// 10 to an integer power by repeated squaring; a negative power gives the reciprocal.
double powerOfTen(int64_t exponent)
{
    const bool negative = exponent < 0;
    uint64_t remaining = negative ? uint64_t(0) - uint64_t(exponent) : uint64_t(exponent);
    double result = 1.0;
    double square = 10.0;
    while (remaining != 0) {
        if (remaining & 1u)
            result *= square;
        remaining >>= 1;
        if (remaining != 0)
            square *= square;
    }
    return negative ? 1.0 / result : result;
}

/// mantissa times 10^exponent with one rounding where the double range allows it. Below the
/// range of the powers of ten the division is split so that tiny values keep their digits.
double scaleByPowerOfTen(uint64_t mantissa, int64_t exponent)
{
    if (exponent == 0)
        return double(mantissa);
    if (exponent > 0)
        return double(mantissa) * powerOfTen(exponent);
    while (mantissa > MantissaLimit && exponent < 0) {
        mantissa /= 10;
        ++exponent;
    }
    double number = double(mantissa);
    // 10^308 is the largest power of ten a double holds.
    constexpr int64_t LargestPower = 308;
    while (exponent < -LargestPower && number != 0.0) {
        number /= powerOfTen(LargestPower);
        exponent += LargestPower;
    }
    return number / powerOfTen(-exponent);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool continuesWith(QStringView text, qsizetype at, qsizetype end, const QString &what)
{
    if (what.isEmpty() || end - at < what.size())
        return false;
    return text.sliced(at, what.size()) == what;
}

} // namespace

int CZTParser::OrderFromLocale(zt::platform::LCID lcid, uint32_t item)
{
    bool ok = false;
    const int order = zt::platform::localeInfo(lcid, item).trimmed().toInt(&ok);
    return ok ? order : 0;
}

void CZTParser::SetDecimalSeparator(QStringView separator)
{
    m_decimalSeparator = separator.left(MaxSeparatorLength).toString();
    if (m_decimalSeparator.contains(u'E', Qt::CaseInsensitive))
        m_exponentAllowed = false;
}

void CZTParser::SetGroupingSeparator(QStringView separator)
{
    m_groupingSeparator = separator.left(MaxSeparatorLength).toString();
    if (m_groupingSeparator.contains(u'E', Qt::CaseInsensitive))
        m_exponentAllowed = false;
}

bool CZTParser::MatchPattern(QStringView text, qsizetype &start, qsizetype &length,
                             const Pattern &pattern)
{
    if (!pattern.usable)
        return false;
    const qsizetype prefixLength = pattern.prefix.size();
    const qsizetype suffixLength = pattern.suffix.size();
    if (prefixLength + suffixLength > length)
        return false;
    if (text.sliced(start, prefixLength) != pattern.prefix)
        return false;
    if (text.sliced(start + length - suffixLength, suffixLength) != pattern.suffix)
        return false;
    start += prefixLength;
    length -= prefixLength + suffixLength;
    if (pattern.blankRule == 1 && length > 0 && text[start] == u' ') {
        ++start;
        --length;
    } else if (pattern.blankRule == 2 && length > 0 && text[start + length - 1] == u' ') {
        --length;
    }
    return true;
}

int CZTParser::ReadDigits(QStringView text, qsizetype start, qsizetype count, double &value) const
{
    if (text.isNull())
        return ParseNotANumber;
    qsizetype pos = start;
    qsizetype end = start + count;
    while (pos < end && text[pos] == u'0')
        ++pos;
    if (pos == end) {
        value = 0.0;
        return ParseNumber | ParseNoFraction;
    }

    int result = ParseNumber | ParseNoFraction;
    // Unsigned: nineteen nines do not fit a signed 64-bit integer.
    uint64_t mantissa = 0;
    int significantLeft = MaxSignificantDigits;
    int64_t decimalExponent = 0;
    bool integerEnded = false;

    // Integer part. The grouping separator is tested first, so a separator used for
    // both counts as grouping. Once every significant digit is taken, further integer
    // digits only scale the value.
    while (pos < end) {
        const QChar c = text[pos];
        if (isDigit(c)) {
            if (significantLeft > 0) {
                mantissa = mantissa * 10 + uint64_t(c.unicode() - u'0');
                --significantLeft;
            } else {
                ++decimalExponent;
            }
            ++pos;
        } else if (continuesWith(text, pos, end, m_groupingSeparator)) {
            result |= ParseGrouped;
            pos += m_groupingSeparator.size();
        } else if (continuesWith(text, pos, end, m_decimalSeparator)) {
            pos += m_decimalSeparator.size();
            integerEnded = true;
            break;
        } else {
            return ParseNotANumber;
        }
    }
    if (pos == end && decimalExponent == 0) {
        value = double(mantissa);
        return result;
    }

    if (integerEnded && mantissa == 0) {
        while (pos < end && text[pos] == u'0') {
            --decimalExponent;
            ++pos;
        }
        if (pos == end) {
            value = 0.0;
            return result;
        }
    }

    // Exponent part: "E" or "e" followed directly by a sign and a number.
    int64_t explicitExponent = 0;
    if (m_exponentAllowed) {
        qsizetype marker = -1;
        for (qsizetype i = pos; i < end; ++i) {
            if (text[i] == u'E' || text[i] == u'e') {
                if (marker >= 0)
                    return ParseNotANumber;
                marker = i;
            }
        }
        if (marker >= 0 && marker + 1 < end &&
            (text[marker + 1] == u'+' || text[marker + 1] == u'-')) {
            double exponentValue = 0.0;
            const int exponentResult =
                ReadDigits(text, marker + 2, end - (marker + 2), exponentValue);
            if (!isParseSuccess(exponentResult))
                return ParseNotANumber;
            // Clamped so that adding the digits' own exponent cannot overflow.
            const double clamped = std::fmin(MaxExponentMagnitude, exponentValue);
            explicitExponent = static_cast<int64_t>(clamped);
            if (text[marker + 1] == u'-')
                explicitExponent = -explicitExponent;
            end = marker;
        }
        // An "E" without a sign right after it stays in the span and fails below.
    }

    // Fraction part.
    for (; pos < end; ++pos) {
        const QChar c = text[pos];
        if (!isDigit(c))
            return ParseNotANumber;
        if (significantLeft > 0) {
            const unsigned digit = c.unicode() - u'0';
            mantissa = mantissa * 10 + digit;
            --decimalExponent;
            --significantLeft;
            if (digit > 0)
                result &= ~ParseNoFraction;
        }
        // Digits past the significant ones are dropped without rounding.
    }

    if (mantissa == 0) {
        value = 0.0;
        return result;
    }
    // The explicit exponent joins the digits' own before any scaling: scaling twice lets
    // an intermediate overflow to infinity or vanish to zero although the number fits.
    const double number = scaleByPowerOfTen(mantissa, decimalExponent + explicitExponent);
    if (!std::isfinite(number))
        return ParseNotANumber;
    value = number;
    return result;
}

QString CZTParser::FromAnsi(const char *text)
{
    return zt::platform::ansiToUnicode(QByteArrayView(text));
}

namespace {
/// Runs `parse` over a narrow text taken from the ANSI code page: a null pointer as a null
/// text, an empty text as an empty (not a null) one.
template <class Parse> int parseNarrow(const char *text, Parse parse)
{
    if (text == nullptr)
        return parse(QStringView());
    const QString converted = zt::platform::ansiToUnicode(QByteArrayView(text));
    return parse(converted.isEmpty() ? QStringView(u"") : QStringView(converted));
}

/// The currency form of a parse result: the value times 10,000, truncated toward zero.
int toCurrency(int result, double value, int64_t &cy)
{
    if (!isParseSuccess(result))
        return result;
    const double scaled = std::trunc(value * 10000.0);
    // 2^63 as a double; anything at or beyond it (or not a number) has no 64-bit form.
    constexpr double limit = 9223372036854775808.0;
    if (!(scaled > -limit && scaled < limit))
        return ParseOutOfRange;
    cy = static_cast<int64_t>(scaled);
    return result;
}
} // namespace

int CZTParser::Parse(const char *text, double &value) const
{
    return parseNarrow(text, [&](QStringView view) { return Parse(view, value); });
}

int CZTParser::ParseLoose(const char *text, double &value) const
{
    return parseNarrow(text, [&](QStringView view) { return ParseLoose(view, value); });
}

int CZTParser::ParseCy(QStringView text, int64_t &cy) const
{
    double value = 0.0;
    const int result = Parse(text, value);
    return toCurrency(result, value, cy);
}

int CZTParser::ParseLooseCy(QStringView text, int64_t &cy) const
{
    double value = 0.0;
    const int result = ParseLoose(text, value);
    return toCurrency(result, value, cy);
}

int CZTParser::ParseCy(const char *text, int64_t &cy) const
{
    return parseNarrow(text, [&](QStringView view) { return ParseCy(view, cy); });
}

int CZTParser::ParseLooseCy(const char *text, int64_t &cy) const
{
    return parseNarrow(text, [&](QStringView view) { return ParseLooseCy(view, cy); });
}

} // namespace zt
