#pragma once
// The value forms every section of an XML chart document shares, both ways: integers, reals
// and doubles as text whatever the locale ("." always, floats in their shortest exact form),
// booleans, colours, and the two element text filters, "A85" (Ascii85 of a byte string in a
// CDATA section that can never hold its own end marker) and "tab" (escaped whitespace).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace ZTML {

class CValueForms
{
public:
    static QString FormatInteger(std::int32_t value);
    /// The number at the start of `text` as the C "%i" conversion takes it (decimal, "0x"
    /// hexadecimal, leading-zero octal); false, `value` unchanged, when there is none.
    static bool ParseInteger(const QString &text, std::int32_t &value);

    /// The shortest text that reads back as the same single-precision value.
    static QString FormatReal(float value);
    static QString FormatDouble(double value);
    /// The number at the start of `text` ("." as the decimal separator); false, `value`
    /// unchanged, when there is none.
    static bool ParseReal(const QString &text, float &value);
    static bool ParseDouble(const QString &text, double &value);

    /// A money value (a count of ten-thousandths) as a decimal text: its sign, its whole
    /// units and, when it has any, up to four digits of its fraction without trailing zeros.
    static QString FormatMoney(std::int64_t tenThousandths);
    /// The decimal text at the start of `text` (blanks before it skipped, a sign, digits, "."
    /// and digits, no exponent) read exactly into ten-thousandths, whatever the locale: digits
    /// past the fourth of the fraction are rounded half away from zero. False, `value`
    /// unchanged, when there is no number; `overflow` tells a number past the money range
    /// (`value` is then unchanged too).
    static bool ParseMoney(const QString &text, std::int64_t &value, bool &overflow);

    static QString FormatBoolean(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    /// Exactly "true" is true.
    static bool ParseBoolean(const QString &text) { return text == QLatin1String("true"); }

    /// At least six upper-case hexadecimal digits.
    static QString FormatColor(std::uint32_t colour);
    /// A colorref text: empty or no number gives 0; other than 0xFF000000 keeps 24 bits.
    static std::uint32_t ParseColorRef(const QString &text);

    /// The Ascii85 text of `bytes` with every "]]" written as "] ] ".
    static QByteArray EncodeA85(const QByteArray &bytes);
    /// Undoes EncodeA85 (white space ignored); the decoded bytes.
    static QByteArray DecodeA85(const QByteArray &text);
    /// DecodeA85 of a zero-terminated text that holds no white space.
    static QByteArray DecodeCleanA85(const char *text);

    /// The "tab" form of `text`: every backslash doubled; a line feed, carriage return, tab or
    /// space written as a backslash and "n", "r", "t" or "s". Every text has one. `escaped`
    /// tells whether anything was replaced.
    static QString EscapeTab(const QString &text, bool &escaped);
    /// Undoes EscapeTab in one pass from the left (whitespace of the element ignored); a
    /// backslash before another character stays.
    static QString UnescapeTab(const QString &text);
};

} // namespace ZTML
