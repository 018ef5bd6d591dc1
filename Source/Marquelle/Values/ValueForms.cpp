#include "Marquelle/Values/ValueForms.h"

#include "Corvalin/Boundary/Ascii85.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace ZTML {

namespace {

template <class T> QString valueFormsShortest(T value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return QString();
    return QString::fromLatin1(buffer, int(end - buffer));
}

template <class T> bool valueFormsParse(const QString &text, T &value)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    if (begin != end && *begin == '+')
        ++begin;
    T parsed{};
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    if (error != std::errc() || stop == begin)
        return false;
    value = parsed;
    return true;
}

/// The text without carriage returns, line feeds, tabs and spaces.
QByteArray valueFormsWithoutSpace(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\t' && c != ' ')
            out.append(c);
    return out;
}

} // namespace

QString CValueForms::FormatInteger(std::int32_t value)
{
    return QString::number(value);
}

bool CValueForms::ParseInteger(const QString &text, std::int32_t &value)
{
    const QByteArray bytes = text.toLatin1();
    const char *begin = bytes.constData();
    char *stop = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(begin, &stop, 0);
    if (stop == begin)
        return false;
    value = std::int32_t(parsed);
    return true;
}

QString CValueForms::FormatReal(float value)
{
    return valueFormsShortest(value);
}

QString CValueForms::FormatDouble(double value)
{
    return valueFormsShortest(value);
}

bool CValueForms::ParseReal(const QString &text, float &value)
{
    return valueFormsParse(text, value);
}

bool CValueForms::ParseDouble(const QString &text, double &value)
{
    return valueFormsParse(text, value);
}

QString CValueForms::FormatMoney(std::int64_t tenThousandths)
{
    // The magnitude as unsigned: the smallest value has no positive counterpart.
    const bool negative = tenThousandths < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - std::uint64_t(tenThousandths) : std::uint64_t(tenThousandths);
    QString text = QString::number(magnitude / 10000u);
    std::uint64_t fraction = magnitude % 10000u;
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10u == 0) {
            fraction /= 10u;
            --digits;
        }
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, digits, 10, QLatin1Char('0'));
    }
    return negative ? QLatin1Char('-') + text : text;
}

bool CValueForms::ParseMoney(const QString &text, std::int64_t &value, bool &overflow)
{
    overflow = false;
    qsizetype at = 0;
    while (at < text.size() && (text[at] == QLatin1Char(' ') || text[at] == QLatin1Char('\t')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+')))
        negative = text[at++] == QLatin1Char('-');
    // Whole units and four fraction digits, accumulated in ten-thousandths: the limit is that
    // of the smallest value's magnitude, 2^63.
    constexpr std::uint64_t limit = std::uint64_t(1) << 63;
    std::uint64_t units = 0;
    bool digits = false;
    bool tooLarge = false;
    for (; at < text.size() && text[at].isDigit() && text[at].unicode() < 128; ++at) {
        digits = true;
        const unsigned digit = unsigned(text[at].unicode() - '0');
        if (units > (limit / 10000u - digit) / 10u)
            tooLarge = true;
        else
            units = units * 10u + digit;
    }
    std::uint64_t fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (at < text.size() && text[at] == QLatin1Char('.')) {
        for (++at; at < text.size() && text[at].isDigit() && text[at].unicode() < 128; ++at) {
            digits = true;
            const unsigned digit = unsigned(text[at].unicode() - '0');
            if (fractionDigits < 4) {
                fraction = fraction * 10u + digit;
                ++fractionDigits;
            } else if (fractionDigits == 4) {
                roundUp = digit >= 5;
                ++fractionDigits;
            }
        }
    }
    if (!digits)
        return false;
    for (; fractionDigits < 4; ++fractionDigits)
        fraction *= 10u;
    if (tooLarge || units > limit / 10000u) {
        overflow = true;
        return false;
    }
    const std::uint64_t magnitude = units * 10000u + fraction + (roundUp ? 1u : 0u);
    if (magnitude > limit || (magnitude == limit && !negative)) {
        overflow = true;
        return false;
    }
    value = negative ? std::int64_t(std::uint64_t(0) - magnitude) : std::int64_t(magnitude);
    return true;
}

QString CValueForms::FormatColor(std::uint32_t colour)
{
    return QStringLiteral("%1").arg(colour, 6, 16, QLatin1Char('0')).toUpper();
}

std::uint32_t CValueForms::ParseColorRef(const QString &text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty())
        return 0;
    const char *begin = bytes.constData();
    char *stop = nullptr;
    const unsigned long long parsed = std::strtoull(begin, &stop, 16);
    if (stop == begin)
        return 0;
    const std::uint32_t colour = std::uint32_t(parsed);
    return colour == 0xFF000000u ? colour : (colour & 0xFFFFFFu);
}

QByteArray CValueForms::EncodeA85(const QByteArray &bytes)
{
    QByteArray text;
    nsPID::Ascii85Encode(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                         long(bytes.size()), text);
    return text.replace("]]", "] ] ");
}

QByteArray CValueForms::DecodeA85(const QByteArray &text)
{
    QByteArray cleaned = text;
    cleaned.replace("] ] ", "]]");
    cleaned = valueFormsWithoutSpace(cleaned);
    return DecodeCleanA85(cleaned.constData());
}

QByteArray CValueForms::DecodeCleanA85(const char *text)
{
    if (!text || !*text)
        return QByteArray();
    const long length = nsPID::Ascii85Decode(text, 0, nullptr);
    if (length <= 0)
        return QByteArray();
    QByteArray bytes(length, '\0');
    const long stored =
        nsPID::Ascii85Decode(text, length, reinterpret_cast<std::uint8_t *>(bytes.data()));
    bytes.truncate(stored);
    return bytes;
}

QString CValueForms::EscapeTab(const QString &text, bool &escaped)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u' ':
            out += QLatin1String("\\s");
            break;
        default:
            out += c;
        }
    }
    escaped = out.size() != text.size();
    return out;
}

QString CValueForms::UnescapeTab(const QString &text)
{
    // Whitespace in the element is layout; the escapes are decoded in one pass from the left,
    // so a doubled backslash never joins the letter after it into another escape. A backslash
    // before any other character, or at the end, stays as it is.
    QString out;
    out.reserve(text.size());
    bool pending = false;
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') ||
            c == QLatin1Char(' '))
            continue;
        if (!pending) {
            if (c == QLatin1Char('\\'))
                pending = true;
            else
                out += c;
            continue;
        }
        pending = false;
        switch (c.unicode()) {
        case u's':
            out += QLatin1Char(' ');
            break;
        case u't':
            out += QLatin1Char('\t');
            break;
        case u'r':
            out += QLatin1Char('\r');
            break;
        case u'n':
            out += QLatin1Char('\n');
            break;
        case u'\\':
            out += QLatin1Char('\\');
            break;
        default:
            out += QLatin1Char('\\');
            out += c;
        }
    }
    if (pending)
        out += QLatin1Char('\\');
    return out;
}

} // namespace ZTML
