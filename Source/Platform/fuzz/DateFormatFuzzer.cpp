// Feeds arbitrary date formats and dates to the formatting of stored dates in a locale. Input:
// a byte choosing the locale, the automation date (8 bytes, a double as a file stores it), then
// the format in UTF-8. Checks what the chart texts rely on: a date outside the calendar gives
// nothing; otherwise the text of a format is the texts of its pieces one after another (split
// between two conversions), text without a "%" stands as it is, "%%" is one percent sign, the
// numeric conversions give the parts of the date, an empty format is the short date, and the
// date part and the time part of a format joined by a line feed give their texts joined by one
// space.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Platform/DateTime/LocaleDateFormat.h"
#include "Platform/DateTime/OleDate.h"
#include "Platform/Locale/Locale.h"

#include <QtCore/QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr std::array<zt::platform::LCID, 6> kDateFormatLocales = {0x0409, 0x0407, 0x040C,
                                                                  0x0411, 0x0419, 0x7777};

/// The places where a conversion ends, so that the format may be split there: after a
/// character that is no "%", after "%%" or "%<c>" or "%#<c>".
std::vector<qsizetype> dateFormatBoundaries(const QString &format)
{
    std::vector<qsizetype> boundaries{0};
    qsizetype at = 0;
    while (at < format.size()) {
        if (format[at] != u'%') {
            ++at;
        } else if (at + 1 < format.size() && format[at + 1] == u'#' && at + 2 < format.size()) {
            at += 3;
        } else {
            at = std::min(at + 2, format.size());
        }
        boundaries.push_back(at);
    }
    return boundaries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 9)
        return 0;
    const zt::platform::LCID lcid = kDateFormatLocales[data[0] % kDateFormatLocales.size()];
    double date = 0;
    std::memcpy(&date, data + 1, sizeof date);
    const QString format =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 9), qsizetype(size - 9));
    const std::optional<zt::platform::OleDateParts> parts = zt::platform::splitOleDate(date);
    if (!parts) {
        ZT_FUZZ_REQUIRE(zt::platform::formatOleDate(date, format, lcid).isEmpty());
        return 0;
    }
    const QString whole = zt::platform::formatStrftime(format, *parts, lcid);
    // Split between two conversions, the pieces give the same text.
    const std::vector<qsizetype> boundaries = dateFormatBoundaries(format);
    const qsizetype split = boundaries[data[0] % boundaries.size()];
    ZT_FUZZ_REQUIRE(zt::platform::formatStrftime(format.left(split), *parts, lcid) +
                        zt::platform::formatStrftime(format.mid(split), *parts, lcid) ==
                    whole);
    if (!format.contains(u'%'))
        ZT_FUZZ_REQUIRE(whole == format);
    const auto number = [&](const char *conversion) {
        return zt::platform::formatStrftime(QString::fromLatin1(conversion), *parts, lcid);
    };
    ZT_FUZZ_REQUIRE(number("%%") == QStringLiteral("%"));
    ZT_FUZZ_REQUIRE(zt::platform::formatOleDate(date, QString(), lcid) == number("%x"));
    ZT_FUZZ_REQUIRE(number("%Y") == QString::number(parts->year));
    ZT_FUZZ_REQUIRE(number("%#m") == QString::number(parts->month));
    ZT_FUZZ_REQUIRE(number("%#d") == QString::number(parts->day));
    ZT_FUZZ_REQUIRE(number("%#H") == QString::number(parts->hour));
    ZT_FUZZ_REQUIRE(number("%#M") == QString::number(parts->minute));
    ZT_FUZZ_REQUIRE(number("%#S") == QString::number(parts->second));
    // A date part and a time part.
    if (!format.contains(u'\n')) {
        const QString timePart = format.mid(split);
        const QString datePart = format.left(split);
        const QString joined =
            zt::platform::formatOleDate(date, datePart + u'\n' + timePart, lcid);
        const QString first = zt::platform::formatStrftime(datePart, *parts, lcid);
        const QString second = zt::platform::formatStrftime(timePart, *parts, lcid);
        const QString expected =
            first.isEmpty() || second.isEmpty() ? first + second : first + u' ' + second;
        ZT_FUZZ_REQUIRE(joined == expected);
    }
    return 0;
}
