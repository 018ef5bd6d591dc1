#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kvx::test::FieldValueTextTest {

struct DateTextCase
{
    double day;
    const char *text; ///< the invariant text; empty for none
};

TEST(FieldValueText, AStoredDateIsWrittenAsItsDayOrAsNoTextOutsideTheCalendar)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const DateTextCase cases[] = {
        {45290.75, "2023-12-30"},     {0.0, "1899-12-30"},
        {-693593.0, "0001-01-01"},    {2958465.99, "9999-12-31"},
        {-693593.5, ""},              {2958466.0, ""},
        {nan, ""},                    {infinity, ""},
        {-infinity, ""},              {1e300, ""},
    };
    const CFieldValueText writer(nullptr);
    for (const DateTextCase &c : cases) {
        XVariant value;
        value.SetDate(c.day);
        const QString text = writer.Format(value);
        EXPECT_EQ(text.toStdString(), c.text) << c.day;
        double back = 0;
        if (*c.text) {
            ASSERT_TRUE(writer.ParseDate(text, back)) << c.text;
            EXPECT_EQ(back, std::floor(c.day));
        }
    }
}

TEST(FieldValueText, AnAmountIsWrittenInFifteenDigitsAndTheLargestInDigitsThatReadBack)
{
    const double largest = std::numeric_limits<double>::max();
    struct Case
    {
        double amount;
        const char *text; ///< the invariant text; null: not checked
    } cases[] = {
        {largest, "1.7976931348623157e+308"},
        {-largest, "-1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), nullptr},
        {std::numeric_limits<double>::denorm_min(), nullptr},
        {0.1 + 0.2, "0.3"}, // shown as amounts are shown, no float noise
        {1.0 / 3.0, nullptr},
        {123456789012345678.0, nullptr},
        {0.5, "0.5"},
        {1250.0, "1250"},
        {1e20, "1e+20"},
        {-0.0, nullptr},
    };
    const CFieldValueText writer(nullptr);
    for (const Case &c : cases) {
        XVariant value;
        value.SetAmount(c.amount);
        const QString text = writer.Format(value);
        if (c.text) {
            EXPECT_EQ(text.toStdString(), c.text);
        }
        double back = 0;
        ASSERT_TRUE(writer.ParseAmount(text, back)) << text.toStdString();
        EXPECT_LE(std::fabs(back - c.amount), 1e-14 * std::fabs(c.amount)) << text.toStdString();
    }
}

struct PictureTextCase
{
    const char *typed;
    const char *reference; ///< nullptr: no picture
};

TEST(FieldValueText, APictureReferenceReadsBackAsItself)
{
    const PictureTextCase cases[] = {
        {" /tmp/a/../b//c.png ", "/tmp/b/c.png"},
        {"/pictures /", "/pictures"},
        {"/ /", "/"},
        {" / // /", "/"},
        {"/a /b / /", "/a /b"},
        {" HTTPS://example.com/p.png", "HTTPS://example.com/p.png"},
        {"relative/p.png", nullptr},
        {":/ /", nullptr},
        {":/res/Picwell/PNG/1", nullptr},
        {"   ", nullptr},
    };
    const CFieldValueText reader(nullptr);
    for (const PictureTextCase &c : cases) {
        XVariant typed;
        typed.SetText(QString::fromUtf8(c.typed));
        XVariant reference;
        reader.ConvertText(typed, CFieldValueText::ftPicture, 0, reference);
        if (!c.reference) {
            EXPECT_TRUE(reference.IsEmpty()) << c.typed;
            continue;
        }
        ASSERT_EQ(reference.GetText().toStdString(), c.reference) << c.typed;
        XVariant again;
        reader.ConvertText(reference, CFieldValueText::ftPicture, 0, again);
        EXPECT_EQ(again.GetText(), reference.GetText()) << c.typed;
    }
}

} // namespace kvx::test::FieldValueTextTest
