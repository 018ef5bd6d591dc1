// Feeds arbitrary texts to the amount, money and percent parsers. Input: a selector byte (the
// parser kind, its set-up, strict or loose reading, grouping), eight bytes of an integer and a
// byte of decimals for the round trip, then the text in UTF-16LE. Checks what callers rely on:
// a failure leaves the output untouched and answers a failure code, a success answers only
// success bits and a finite value (money within the currency range), the currency form agrees
// with the plain one, a copy parses as its source, and a number written in the parser's own
// form reads back as exactly that number with the right grouping and fraction bits.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Common/UtilityLib/ZTParser.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr double kUntouchedValue = -12345.678;
constexpr int64_t kUntouchedCy = -987654321;

struct SeparatorPair
{
    const char16_t *decimal;
    const char16_t *grouping;
};

// Distinct separators that are neither digits nor signs.
constexpr std::array<SeparatorPair, 5> kSeparatorPairs = {{
    {u".", u","},
    {u",", u"."},
    {u",", u" "},
    {u".", u"'"},
    {u",", u"\u00a0"},
}};

constexpr std::array<zt::platform::LCID, 4> kLocales = {1033, 1031, 1036, 1041};

enum class NumberParserKind { Amount, Money, Percent };

std::unique_ptr<zt::CZTParser> makeNumberParser(NumberParserKind kind, int setup,
                                                const SeparatorPair *&separators)
{
    separators = nullptr;
    if (setup < int(kLocales.size())) {
        std::unique_ptr<zt::CZTParser> parser;
        switch (kind) {
        case NumberParserKind::Amount:
            parser = std::make_unique<zt::CZTAmountParser>();
            break;
        case NumberParserKind::Money:
            parser = std::make_unique<zt::CZTMoneyParser>();
            break;
        case NumberParserKind::Percent:
            parser = std::make_unique<zt::CZTPercentParser>();
            break;
        }
        parser->Init(kLocales[setup]);
        return parser;
    }
    separators = &kSeparatorPairs[(setup - kLocales.size()) % kSeparatorPairs.size()];
    const QStringView decimal(separators->decimal);
    const QStringView grouping(separators->grouping);
    // Negative orders with a leading "-"; positive money and percent with a leading symbol.
    switch (kind) {
    case NumberParserKind::Amount: {
        auto parser = std::make_unique<zt::CZTAmountParser>();
        parser->SetFormat(decimal, grouping, u"-", 1);
        return parser;
    }
    case NumberParserKind::Money: {
        auto parser = std::make_unique<zt::CZTMoneyParser>();
        parser->SetFormat(decimal, grouping, u"-", 1, 0, u"$");
        return parser;
    }
    case NumberParserKind::Percent: {
        auto parser = std::make_unique<zt::CZTPercentParser>();
        parser->SetFormat(decimal, grouping, u"-", 1, 0);
        return parser;
    }
    }
    return nullptr;
}

int parseNumberWith(const zt::CZTParser &parser, bool loose, QStringView text, double &value)
{
    return loose ? parser.ParseLoose(text, value) : parser.Parse(text, value);
}

int parseCyWith(const zt::CZTParser &parser, bool loose, QStringView text, int64_t &cy)
{
    return loose ? parser.ParseLooseCy(text, cy) : parser.ParseCy(text, cy);
}

void checkArbitraryNumberText(const zt::CZTParser &parser, NumberParserKind kind, bool loose,
                              QStringView text)
{
    double value = kUntouchedValue;
    const int result = parseNumberWith(parser, loose, text, value);
    if (!zt::isParseSuccess(result)) {
        ZT_FUZZ_REQUIRE(result == zt::ParseNotANumber || result == zt::ParseOutOfRange);
        ZT_FUZZ_REQUIRE(std::memcmp(&value, &kUntouchedValue, sizeof value) == 0);
    } else {
        ZT_FUZZ_REQUIRE((result & ~zt::ParseSuccessMask) == 0);
        ZT_FUZZ_REQUIRE(std::isfinite(value));
        if (kind == NumberParserKind::Money)
            ZT_FUZZ_REQUIRE(std::fabs(value) <= zt::MaxCurrencyValue);
    }

    int64_t cy = kUntouchedCy;
    const int cyResult = parseCyWith(parser, loose, text, cy);
    if (!zt::isParseSuccess(result) || cyResult == zt::ParseOutOfRange) {
        ZT_FUZZ_REQUIRE(cyResult == result || zt::isParseSuccess(result));
        ZT_FUZZ_REQUIRE(cy == kUntouchedCy);
    } else {
        ZT_FUZZ_REQUIRE(cyResult == result);
        ZT_FUZZ_REQUIRE(double(cy) == std::trunc(value * 10000.0));
    }

    // A parser holds its settings by value: a copy reads exactly as its source.
    double copied = kUntouchedValue;
    int copiedResult = zt::ParseNotSetUp;
    switch (kind) {
    case NumberParserKind::Amount: {
        const zt::CZTAmountParser copy(static_cast<const zt::CZTAmountParser &>(parser));
        copiedResult = parseNumberWith(copy, loose, text, copied);
        break;
    }
    case NumberParserKind::Money: {
        const zt::CZTMoneyParser copy(static_cast<const zt::CZTMoneyParser &>(parser));
        copiedResult = parseNumberWith(copy, loose, text, copied);
        break;
    }
    case NumberParserKind::Percent: {
        const zt::CZTPercentParser copy(static_cast<const zt::CZTPercentParser &>(parser));
        copiedResult = parseNumberWith(copy, loose, text, copied);
        break;
    }
    }
    ZT_FUZZ_REQUIRE(copiedResult == result);
    ZT_FUZZ_REQUIRE(std::memcmp(&copied, &value, sizeof value) == 0);
}

// Writes magnitude / 10^decimals as the parser's own form would and reads it back.
void checkNumberRoundTrip(const zt::CZTParser &parser, NumberParserKind kind, bool loose,
                          const SeparatorPair &separators, bool grouped, uint64_t magnitude,
                          int decimals, bool negative)
{
    QString digits = QString::number(magnitude);
    if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), u'0') + digits;
    QString integerPart = digits.left(digits.size() - decimals);
    const QString fraction = digits.right(decimals);
    const bool groupingWritten = grouped && integerPart.size() > 3;
    if (groupingWritten) {
        for (qsizetype at = integerPart.size() - 3; at > 0; at -= 3)
            integerPart.insert(at, QStringView(separators.grouping));
    }
    QString text = integerPart;
    if (decimals > 0)
        text += QString::fromUtf16(separators.decimal) + fraction;
    if (kind == NumberParserKind::Money)
        text.prepend(u'$');
    else if (kind == NumberParserKind::Percent)
        text.prepend(u'%');
    if (negative)
        text.prepend(u'-');

    double value = kUntouchedValue;
    const int result = parseNumberWith(parser, loose, text, value);
    double expected = double(magnitude);
    if (decimals > 0)
        expected /= std::pow(10.0, decimals);
    if (negative)
        expected = -expected;
    ZT_FUZZ_REQUIRE(zt::isParseSuccess(result));
    ZT_FUZZ_REQUIRE(value == expected);
    ZT_FUZZ_REQUIRE(((result & zt::ParseGrouped) != 0) == groupingWritten);
    const bool fractionZero = fraction.count(u'0') == fraction.size();
    ZT_FUZZ_REQUIRE(((result & zt::ParseNoFraction) != 0) == fractionZero);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 10)
        return 0;
    const std::uint8_t selector = data[0];
    const auto kind = static_cast<NumberParserKind>((selector & 3) % 3);
    const bool loose = (selector & 4) != 0;
    const bool grouped = (selector & 8) != 0;
    const int setup = selector >> 4;
    uint64_t raw = 0;
    std::memcpy(&raw, data + 1, sizeof raw);
    const int decimals = data[9] % 5;

    const SeparatorPair *separators = nullptr;
    const std::unique_ptr<zt::CZTParser> parser = makeNumberParser(kind, setup, separators);

    const std::size_t units = (size - 10) / 2;
    QString text(qsizetype(units), Qt::Uninitialized);
    for (std::size_t i = 0; i < units; ++i)
        text[qsizetype(i)] = QChar(char16_t(data[10 + 2 * i] | (data[11 + 2 * i] << 8)));
    checkArbitraryNumberText(*parser, kind, loose, text);

    if (separators) {
        // Below the currency range, so every kind reads it.
        const uint64_t magnitude = (raw >> 1) & ((uint64_t(1) << 49) - 1);
        checkNumberRoundTrip(*parser, kind, loose, *separators, grouped, magnitude, decimals,
                             (raw & 1) != 0);
    }
    return 0;
}
