// Colours to and from their names, and whole numbers read from fields with the system's
// messages.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/WindowUtils/ColorNames.h"
#include "Panovex/WindowUtils/CommonAtoI.h"

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ColorNamesTest {

TEST(ColorNames, TheTableHasFortyColoursEachWithItsOwnKeyNameAndColour)
{
    const auto table = namedColors();
    ASSERT_EQ(table.size(), 40u);
    std::set<QString> keys;
    std::set<QRgb> colours;
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].nameId, int(kFirstColorNameId + i));
        EXPECT_FALSE(panovexString(std::uint32_t(table[i].nameId)).isEmpty()) << table[i].key;
        keys.insert(QString::fromLatin1(table[i].key));
        colours.insert(qRgb(table[i].red, table[i].green, table[i].blue));
        // Every colour reads back from its key and from its shown name.
        QColor fromKey;
        QColor fromName;
        EXPECT_TRUE(StringToColor(QString::fromLatin1(table[i].key), fromKey, false));
        EXPECT_TRUE(StringToColor(panovexString(std::uint32_t(table[i].nameId)), fromName, false));
        EXPECT_EQ(fromKey, QColor(table[i].red, table[i].green, table[i].blue)) << table[i].key;
        EXPECT_EQ(fromName, fromKey) << table[i].key;
    }
    EXPECT_EQ(keys.size(), 40u);
    EXPECT_EQ(colours.size(), 40u);
    EXPECT_EQ(table.front().key, std::string_view("black"));
    EXPECT_EQ(table.back().key, std::string_view("white"));
}

struct ToStringCase
{
    QColor color;
    bool localised;
    QString text;
    bool named;
};

TEST(ColorNames, AColourGivesItsKeyItsShownNameOrItsHexadecimalDigits)
{
    const ToStringCase cases[] = {
        {QColor(255, 0, 0), false, QStringLiteral("red"), true},
        {QColor(255, 0, 0), true, panovexString(12361), true},
        {QColor(0, 64, 64), true, QStringLiteral("dark olive green"), true},
        {QColor(1, 2, 3), false, QStringLiteral("010203"), false},
        {QColor(171, 205, 239), true, QStringLiteral("ABCDEF"), false},
    };
    for (const ToStringCase &c : cases) {
        QString text = QStringLiteral("old");
        EXPECT_EQ(ColorToString(c.color, text, c.localised), c.named) << c.text.toStdString();
        EXPECT_EQ(text, c.text);
    }
}

struct FromStringCase
{
    const char *text;
    bool hexadecimal;
    bool read;
    QColor color;
};

TEST(ColorNames, ATextGivesItsColourByKeyNameOrDigits)
{
    const QColor untouched(9, 9, 9);
    const FromStringCase cases[] = {
        {"Dark Olive Green", false, true, QColor(0, 64, 64)},
        {"darkolivegreen", false, true, QColor(0, 64, 64)},
        {"dark olive green", false, true, QColor(0, 64, 64)},
        {"  RED ", false, true, QColor(255, 0, 0)},
        {"FF0000", false, false, untouched},
        {"FF0000", true, true, QColor(255, 0, 0)},
        {"ff 80 00", true, true, QColor(255, 128, 0)},
        {"FF000", true, false, untouched},
        {"FF00G0", true, false, untouched},
        {"+F0000", true, false, untouched},
        {"", true, false, untouched},
        {"mauve", true, false, untouched},
    };
    for (const FromStringCase &c : cases) {
        QColor color = untouched;
        EXPECT_EQ(StringToColor(QString::fromUtf8(c.text), color, c.hexadecimal), c.read) << c.text;
        EXPECT_EQ(color, c.color) << c.text;
    }
}

struct AtoICase
{
    const char *text;
    int minimum;
    int maximum;
    int result;
    int value;           ///< the value after the call (7 untouched)
    const char *message; ///< the message shown, or null
};

TEST(CommonAtoI, ReadsAWholeNumberAndShowsTheSystemsMessageWhenItCannot)
{
    const AtoICase cases[] = {
        {"123456", 1, 0, 1, 123456, nullptr},
        {" -42 ", 1, 0, 1, -42, nullptr},
        {"5", 1, 10, 1, 5, nullptr},
        {"10", 1, 10, 1, 10, nullptr},
        {"11", 1, 10, 0, 7, "The number must be between 1 and 10."},
        {"0", 1, 10, 0, 7, "The number must be between 1 and 10."},
        {"5x", 1, 10, 0, 7, "This is not a valid measurement."},
        {"", 1, 0, 0, 7, "This is not a valid measurement."},
        {"99999999999", 1, 0, 0, 7, "This is not a valid measurement."},
        {"4 2", 1, 0, 0, 7, "This is not a valid measurement."},
    };
    for (const AtoICase &c : cases) {
        zt::test::RecordingPrompter prompter;
        int value = 7;
        EXPECT_EQ(CommonAtoI(QString::fromUtf8(c.text), c.minimum, c.maximum, value, true),
                  c.result)
            << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        const auto prompts = prompter.Prompts();
        if (!c.message) {
            EXPECT_TRUE(prompts.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(prompts.size(), 1u) << c.text;
        EXPECT_EQ(prompts[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompts[0].buttons, zt::platform::MB_OK);
    }
}

TEST(CommonAtoI, WithoutTheErrorFlagNothingIsShown)
{
    zt::test::RecordingPrompter prompter;
    int value = 7;
    EXPECT_EQ(CommonAtoI(QStringLiteral("11"), 1, 10, value, false), 0);
    EXPECT_EQ(CommonAtoI(QStringLiteral("x"), 1, 10, value, false), 0);
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(prompter.Prompts().empty());
}

} // namespace kvx::test::ColorNamesTest
