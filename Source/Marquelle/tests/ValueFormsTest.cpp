// The value forms of the chart documents: numbers whatever the locale, colours, the Ascii85
// filter and the escaped-whitespace filter, each written and read back.

#include "Marquelle/Values/ValueForms.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace ZTML::test::ValueFormsTest {

TEST(ValueForms, IntegersReadAsTheCConversionTakesThem)
{
    struct Case
    {
        const char *text;
        bool read;
        std::int32_t value;
    } cases[] = {{"0x10", true, 16}, {"010", true, 8}, {"-42", true, -42}, {"12abc", true, 12},
                 {"abc", false, 7}, {"", false, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t value = 7;
        EXPECT_EQ(CValueForms::ParseInteger(QString::fromLatin1(c.text), value), c.read);
        EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(CValueForms::FormatInteger(-2147483647 - 1), QStringLiteral("-2147483648"));
}

TEST(ValueForms, FloatsKeepAPointAndTheirShortestExactFormUnderAnyLocale)
{
    const char *former = std::setlocale(LC_NUMERIC, nullptr);
    const std::string kept = former ? former : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const float reals[] = {0.1f, 1.5f, -3.25e-7f, 123456.79f, std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min()};
    for (float real : reals) {
        const QString text = CValueForms::FormatReal(real);
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains(QLatin1Char(',')));
        float back = 0;
        ASSERT_TRUE(CValueForms::ParseReal(text, back));
        EXPECT_EQ(back, real);
    }
    EXPECT_EQ(CValueForms::FormatReal(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(CValueForms::FormatDouble(2.5), QStringLiteral("2.5"));
    double value = 0;
    ASSERT_TRUE(CValueForms::ParseDouble(QStringLiteral("1.25"), value));
    EXPECT_EQ(value, 1.25);
    float untouched = 9;
    EXPECT_FALSE(CValueForms::ParseReal(QStringLiteral("x"), untouched));
    EXPECT_EQ(untouched, 9);
    std::setlocale(LC_NUMERIC, kept.c_str());
}

TEST(ValueForms, ColoursAndBooleans)
{
    EXPECT_EQ(CValueForms::FormatColor(0x0000FF), QStringLiteral("0000FF"));
    EXPECT_EQ(CValueForms::FormatColor(0xFF000000u), QStringLiteral("FF000000"));
    EXPECT_EQ(CValueForms::ParseColorRef(QStringLiteral("FF000000")), 0xFF000000u);
    EXPECT_EQ(CValueForms::ParseColorRef(QStringLiteral("FF0000FF")), 0x0000FFu);
    EXPECT_EQ(CValueForms::ParseColorRef(QString()), 0u);
    EXPECT_EQ(CValueForms::ParseColorRef(QStringLiteral("zz")), 0u);
    EXPECT_TRUE(CValueForms::ParseBoolean(QStringLiteral("true")));
    for (const char *text : {"TRUE", "1", "", "false"})
        EXPECT_FALSE(CValueForms::ParseBoolean(QString::fromLatin1(text))) << text;
}

TEST(ValueForms, Ascii85TextsRoundTripAndNeverCloseTheirSection)
{
    EXPECT_EQ(CValueForms::EncodeA85(QByteArray(4, '\0')), QByteArray("z"));
    EXPECT_EQ(CValueForms::EncodeA85(QByteArray("\x01", 1)), QByteArray("!\""));
    EXPECT_EQ(CValueForms::EncodeA85(QByteArray("abc")), QByteArray("+B>H"));
    EXPECT_EQ(CValueForms::DecodeA85("z!!"), QByteArray(5, '\0'));
    QByteArray all;
    for (int i = 0; i < 4096; ++i)
        all.append(char((i * 37 + i / 7) & 0xFF));
    for (int length : {0, 1, 2, 3, 4, 5, 255, 4096}) {
        SCOPED_TRACE(length);
        const QByteArray bytes = all.left(length);
        const QByteArray text = CValueForms::EncodeA85(bytes);
        EXPECT_FALSE(text.contains("]]"));
        EXPECT_EQ(CValueForms::DecodeA85(text), bytes);
        QByteArray spaced = text;
        for (qsizetype i = spaced.size() - 1; i > 0; i -= 7)
            spaced.insert(i, "\r\n\t ");
        EXPECT_EQ(CValueForms::DecodeA85(spaced), bytes);
    }
}

TEST(ValueForms, TabTextsEscapeWhitespaceAndBackslashes)
{
    bool escaped = false;
    QString out = CValueForms::EscapeTab(QStringLiteral("a b\tc\r\nd\\e"), escaped);
    EXPECT_TRUE(escaped);
    EXPECT_EQ(out, QStringLiteral("a\\sb\\tc\\r\\nd\\\\e"));
    EXPECT_EQ(CValueForms::UnescapeTab(out), QStringLiteral("a b\tc\r\nd\\e"));
    out = CValueForms::EscapeTab(QStringLiteral("plain"), escaped);
    EXPECT_FALSE(escaped);
    EXPECT_EQ(out, QStringLiteral("plain"));
    EXPECT_EQ(CValueForms::UnescapeTab(QStringLiteral("one\\ntwo \n  ")),
              QStringLiteral("one\ntwo"));
}

TEST(ValueForms, TabTextsHoldingEscapeLettersComeBackWhole)
{
    // A text that already holds a backslash before an escape letter (a profile item named
    // "C:\new\tables") is escaped like any other and reads back unchanged.
    const QString texts[] = {
        QStringLiteral("x\\ny"),          QStringLiteral("C:\\new\\tables"),
        QStringLiteral("\\s\\t\\r\\n\\\\"), QStringLiteral("end\\"),
        QStringLiteral("\\\\s"),          QStringLiteral("a \\ b"),
        QStringLiteral("\\\\\\n\n"),
    };
    for (const QString &text : texts) {
        bool escaped = false;
        const QString out = CValueForms::EscapeTab(text, escaped);
        EXPECT_TRUE(escaped) << text.toStdString();
        EXPECT_EQ(CValueForms::UnescapeTab(out), text) << out.toStdString();
    }
}

TEST(ValueForms, TabTextsDecodeEachEscapeOnceFromTheLeft)
{
    // Every escape decoded once from the left, which gives the texts documents already hold
    // back as they were written; a backslash before any other letter kept.
    const struct
    {
        const char *stored;
        const char *text;
    } cases[] = {
        {"a\\\\b", "a\\b"},        {"\\\\\\s", "\\ "},      {"12\\n7\\n", "12\n7\n"},
        {"5\\sPhone\\n", "5 Phone\n"}, {"a\\xb", "a\\xb"},  {"tail\\", "tail\\"},
        {"\\\\n", "\\n"},          {"\\\\\\\\s", "\\\\s"},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(CValueForms::UnescapeTab(QString::fromLatin1(entry.stored)),
                  QString::fromLatin1(entry.text))
            << entry.stored;
}

} // namespace ZTML::test::ValueFormsTest
