// Feeds arbitrary texts and stored values to the field values' reading and writing of text in
// the invariant form (a project without a host: tools, tests, files converted without the
// application). The first byte picks the case: a text (UTF-8) converted into a field of each
// type, or a stored value (a kind byte: money, amount or date, then 8 bytes) written as text.
// Checks what the converters rely on: a conversion gives a value of the field's kind or none,
// a picture's reference reads again as the same reference, and a value written as text reads
// back as the same value (money to the cent, amounts to 15 digits, the largest ones too, dates
// to the day), a date outside the calendar being written as no text.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using kvx::CFieldValueText;

void fieldTextConversions(const CFieldValueText &reader, const QString &text)
{
    kvx::XVariant source;
    source.SetText(text);
    struct Conversion
    {
        int type;
        std::int32_t schema;
        std::int32_t kind; // of the value made, or xvEmpty
    };
    const Conversion conversions[] = {
        {CFieldValueText::ftMoney, 0, kvx::xvMoney},
        {CFieldValueText::ftMoney, CFieldValueText::percentSchema, kvx::xvMoney},
        {CFieldValueText::ftAmount, 0, kvx::xvAmount},
        {CFieldValueText::ftDate, 0, kvx::xvDate},
        {CFieldValueText::ftPicture, 0, kvx::xvText},
        {CFieldValueText::ftText, 0, kvx::xvText},
    };
    for (const Conversion &c : conversions) {
        kvx::XVariant target;
        target.SetText(QStringLiteral("before"));
        reader.ConvertText(source, c.type, c.schema, target);
        ZT_FUZZ_REQUIRE(target.GetKind() == c.kind || target.IsEmpty());
        if (c.type == CFieldValueText::ftText)
            ZT_FUZZ_REQUIRE(text.isEmpty() ? target.IsEmpty() : target.GetText() == text);
        if (c.type == CFieldValueText::ftPicture && !target.IsEmpty()) {
            QString again;
            const int kind = reader.ParsePicture(target.GetText(), again);
            ZT_FUZZ_REQUIRE((kind == 1 || kind == 2) && again == target.GetText());
        }
    }
}

void fieldTextStoredValue(const CFieldValueText &reader, int kind, const std::uint8_t *bytes)
{
    kvx::XVariant value;
    if (kind == kvx::xvMoney) {
        std::int64_t money = 0;
        std::memcpy(&money, bytes, sizeof money);
        value.SetMoney(money);
        const QString text = reader.Format(value);
        std::int64_t back = 0;
        // Within the doubles' 15 digits the text gives the money back to the cent.
        if (std::llabs(money) < 100000000000000LL) {
            ZT_FUZZ_REQUIRE(reader.ParseMoney(text, back, nullptr));
            ZT_FUZZ_REQUIRE(std::llabs(back - money) <= 50);
        }
        return;
    }
    double number = 0;
    std::memcpy(&number, bytes, sizeof number);
    if (!value.SetDouble(number, kind))
        return;
    const QString text = reader.Format(value);
    if (kind == kvx::xvAmount) {
        double back = 0;
        if (!std::isfinite(number)) {
            ZT_FUZZ_REQUIRE(!reader.ParseAmount(text, back));
            return;
        }
        ZT_FUZZ_REQUIRE(reader.ParseAmount(text, back));
        ZT_FUZZ_REQUIRE(std::fabs(back - number) <= 1e-14 * std::fabs(number));
        return;
    }
    // A date: its day, when it has one in the years 1 to 9999.
    double back = 0;
    const bool inCalendar =
        std::isfinite(number) && std::floor(number) >= -693593.0 && std::floor(number) <= 2958465.0;
    if (!inCalendar) {
        ZT_FUZZ_REQUIRE(text.isEmpty());
        return;
    }
    ZT_FUZZ_REQUIRE(reader.ParseDate(text, back));
    ZT_FUZZ_REQUIRE(back == std::floor(number));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const CFieldValueText reader(nullptr);
    if (data[0] % 2 == 0) {
        fieldTextConversions(
            reader, QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
        return 0;
    }
    if (size < 10)
        return 0;
    const int kinds[] = {kvx::xvMoney, kvx::xvAmount, kvx::xvDate};
    fieldTextStoredValue(reader, kinds[data[1] % 3], data + 2);
    return 0;
}
