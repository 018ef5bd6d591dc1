// Feeds arbitrary texts to the reader that decides which cells of a table export go into the
// workbook as numbers (CTableWorkbook::ReadNumber). The first byte picks the user's decimal
// separator (".", ",", none, the Arabic decimal separator, a space, "''"); the rest is the
// cell's text (UTF-8). Checks it against a model of its own: the C form of a number (a sign,
// digits with at most one ".", at least one digit, an exponent with digits) read exactly, as
// std::from_chars reads it. The reader takes a text exactly when the model takes it whole, or,
// when the text has no ".", the model takes it with the user's separator made "."; the value is
// the model's; a text with white space at either end is never a number; a number taken is
// finite (a spreadsheet cell holds no infinity and no NaN); and its shortest text reads back as
// the same value (a negative zero as zero).

#include "Common/FuzzSupport/FuzzCheck.h"
#include "OfficeHelpers/Sheetrin/TableWorkbook.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

/// The value of `text` when all of it is a number in the C form; none otherwise, and for a
/// number whose magnitude is out of a double's range (too large or too small).
std::optional<double> sheetNumberModel(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto digitAt = [&](qsizetype at) {
        return at < n && text[at] >= u'0' && text[at] <= u'9';
    };
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    while (digitAt(i))
        ++i, ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        while (digitAt(i))
            ++i, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (!digitAt(i))
            return std::nullopt;
        while (digitAt(i))
            ++i;
    }
    if (i != n)
        return std::nullopt;
    // from_chars takes no "+" in front.
    QByteArray latin = text.toLatin1();
    if (latin.startsWith('+'))
        latin.remove(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(latin.constData(), latin.constData() + latin.size(),
                                              value, std::chars_format::general);
    // A magnitude too large or too small for a double is no number a cell holds exactly.
    if (error != std::errc() || end != latin.constData() + latin.size())
        return std::nullopt;
    return value;
}

bool sheetNumberSame(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    static const QString separators[] = {QStringLiteral("."), QStringLiteral(","), QString(),
                                         QString(QChar(0x066B)), QStringLiteral(" "),
                                         QStringLiteral("''")};
    const QString &decimal = separators[data[0] % 6];
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    double read = 12345.678;
    const bool taken = kvx::CTableWorkbook::ReadNumber(text, decimal, read);

    std::optional<double> expected = sheetNumberModel(text);
    if (!expected && !decimal.isEmpty() && decimal != QStringLiteral(".") &&
        !text.contains(QLatin1Char('.')) && text.trimmed().size() == text.size()) {
        QString dotted = text;
        dotted.replace(decimal, QStringLiteral("."));
        expected = sheetNumberModel(dotted);
    }
    ZT_FUZZ_REQUIRE(taken == expected.has_value());
    if (!taken)
        return 0;
    ZT_FUZZ_REQUIRE(sheetNumberSame(read, *expected));
    ZT_FUZZ_REQUIRE(std::isfinite(read));
    ZT_FUZZ_REQUIRE(text.trimmed().size() == text.size());
    // The shortest text of the value reads back as the value, whatever the separator (a
    // negative zero may come back as zero: a cell does not tell them apart).
    double again = 0;
    const QString shortest = QString::number(read, 'g', 17);
    ZT_FUZZ_REQUIRE(kvx::CTableWorkbook::ReadNumber(shortest, decimal, again));
    ZT_FUZZ_REQUIRE(again == read);
    return 0;
}
