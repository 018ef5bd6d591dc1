// Value substitutions of a field: entries that keep the value from before their first change,
// placing, deleting and cloning entries, the stored form written and read back within its
// length, and the change of kind through a field definition's converter.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/ScoreItem.h"
#include "Corvalin/FieldValues/TypeFieldDefConverter.h"
#include "Corvalin/FieldValues/ValueSubstitutions.h"
#include "Corvalin/Project/Project.h"
#include "FieldTestSupport.h"
#include "PersonValueTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace kvx::test::ScoreTest {

using person_values::Text;

using nsField::Score;
using nsField::ScoreItem;

XVariant Int(std::int32_t number)
{
    XVariant value;
    value.SetInt(number);
    return value;
}

/// An entry of `value` that joins `score` at its end, changed to `changed` when given.
std::shared_ptr<ScoreItem> Append(Score &score, const XVariant &value,
                                  const XVariant *changed = nullptr)
{
    auto entry = std::make_shared<ScoreItem>(value);
    if (changed)
        entry->SetVal(*changed);
    score.SetItemPlace(entry, score.GetItemsCount());
    return entry;
}

std::vector<char> Written(const Score &score, bool full)
{
    std::vector<char> bytes(static_cast<std::size_t>(score.Serialize(nullptr, full)));
    EXPECT_EQ(score.Serialize(bytes.data(), full), static_cast<long>(bytes.size()));
    return bytes;
}

std::vector<char> WrittenEntry(const ScoreItem &entry, bool full)
{
    char *none = nullptr;
    std::vector<char> bytes(static_cast<std::size_t>(entry.Serialize(none, full)));
    char *pos = bytes.data();
    EXPECT_EQ(entry.Serialize(pos, full), static_cast<long>(bytes.size()));
    EXPECT_EQ(pos, bytes.data() + bytes.size());
    return bytes;
}

/// The current values of the entries, in order.
std::vector<XVariant> Values(const Score &score)
{
    std::vector<XVariant> values;
    for (int i = 0; i < score.GetItemsCount(); ++i)
        values.push_back(score.GetItem(i)->GetVal());
    return values;
}

TEST(ScoreItems, TheFirstChangeKeepsTheValueFromBeforeIt)
{
    ScoreItem entry(Text(u"Sales"));
    XVariant old = Int(7);
    EXPECT_FALSE(entry.GetOldVal(old));
    EXPECT_EQ(old, Int(7)) << "untouched without an old value";
    entry.SetVal(Text(u"Marketing"));
    entry.SetVal(Text(u"Markets"));
    ASSERT_TRUE(entry.GetOldVal(old));
    EXPECT_EQ(old, Text(u"Sales"));
    EXPECT_EQ(entry.GetVal(), Text(u"Markets"));

    const auto plain = entry.GetClone(false);
    const auto full = entry.GetClone(true);
    EXPECT_EQ(plain->GetVal(), Text(u"Markets"));
    EXPECT_FALSE(plain->GetOldVal(old));
    ASSERT_TRUE(full->GetOldVal(old));
    EXPECT_EQ(old, Text(u"Sales"));
    EXPECT_TRUE(*plain == entry) << "equal by their current values";
    plain->SetVal(Text(u"Research"));
    EXPECT_TRUE(*plain != entry);
}

TEST(ScoreLists, NewEntriesTakeTheZeroOfTheKindAtTheirClampedPlace)
{
    struct Case
    {
        int kind;
        XVariant zero;
    };
    XVariant money, amount, date;
    money.SetMoney(0);
    amount.SetDouble(0.0, xvAmount);
    date.Clear(xvDate);
    const Case cases[] = {{xvText, Text(u"")}, {xvInt, Int(0)}, {xvMoney, money},
                          {xvAmount, amount},  {xvDate, date},  {xvEmpty, XVariant()}};
    for (const Case &c : cases) {
        Score score(c.kind);
        const auto first = score.NewItem(5);
        ASSERT_EQ(score.GetItemsCount(), 1) << c.kind;
        EXPECT_EQ(score.GetItem(0), first) << "beyond the end of an empty list: index 0";
        EXPECT_EQ(first->GetVal().GetKind(), c.kind);
        EXPECT_EQ(first->GetVal(), c.zero) << c.kind;
        const auto second = score.NewItem(-3);
        EXPECT_EQ(score.GetItem(0), second) << "a negative place is the first";
        EXPECT_EQ(score.GetItem(1), first);
        EXPECT_EQ(score.GetItem(2), nullptr);
        EXPECT_EQ(score.GetItem(-1), nullptr);
    }
}

TEST(ScoreLists, AnEntryMovesToItsPlaceAndDeletedEntriesAreKept)
{
    Score score(xvText);
    const auto a = Append(score, Text(u"a"));
    const auto b = Append(score, Text(u"b"));
    const auto c = Append(score, Text(u"c"));
    score.SetItemPlace(a, 3);
    EXPECT_EQ(Values(score), (std::vector{Text(u"b"), Text(u"c"), Text(u"a")})) << "the end";
    score.SetItemPlace(a, 0);
    EXPECT_EQ(Values(score), (std::vector{Text(u"a"), Text(u"b"), Text(u"c")}));
    score.SetItemPlace(c, 1);
    EXPECT_EQ(Values(score), (std::vector{Text(u"a"), Text(u"c"), Text(u"b")}));
    score.SetItemPlace(a, 99);
    EXPECT_EQ(Values(score), (std::vector{Text(u"c"), Text(u"a"), Text(u"b")}))
        << "above the count: the last place, before the entry leaves its old one";

    score.DeleteItem(score.GetItemsCount());
    score.DeleteItem(-1);
    EXPECT_EQ(score.GetItemsCount(), 3) << "an index out of range changes nothing";
    EXPECT_EQ(score.GetDeletedCount(), 0);
    score.DeleteItem(1);
    EXPECT_EQ(Values(score), (std::vector{Text(u"c"), Text(u"b")}));
    ASSERT_EQ(score.GetDeletedCount(), 1);
    EXPECT_EQ(score.GetDeletedItem(0), a);

    const auto plain = score.GetClone(false);
    const auto full = score.GetClone(true);
    EXPECT_EQ(Values(*plain), Values(score));
    EXPECT_NE(plain->GetItem(0), score.GetItem(0)) << "new entries";
    EXPECT_EQ(plain->GetDeletedCount(), 0);
    ASSERT_EQ(full->GetDeletedCount(), 1);
    EXPECT_EQ(full->GetDeletedItem(0)->GetVal(), Text(u"a"));
    EXPECT_TRUE(score == score);
    EXPECT_TRUE(*full != score) << "distinct lists are never equal";
}

TEST(ScoreStoredForm, ValueRecordsHaveTheirSizes)
{
    EXPECT_EQ(WrittenEntry(ScoreItem(Text(u"abc")), false).size(), 12u)
        << "full byte, kind, length and 6 bytes of units";
    ScoreItem changed(Text(u"abc"));
    changed.SetVal(Text(u"xy"));
    EXPECT_EQ(WrittenEntry(changed, false).size(), 1u + 9u);
    EXPECT_EQ(WrittenEntry(changed, true).size(), 1u + 9u + 11u);
    EXPECT_EQ(WrittenEntry(ScoreItem(XVariant()), false).size(), 2u)
        << "an empty value record takes 1 byte";
    const std::vector<char> text = WrittenEntry(ScoreItem(Text(u"abc")), false);
    const char expected[] = {0, 3, 3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0};
    EXPECT_EQ(0, std::memcmp(text.data(), expected, sizeof expected));
}

TEST(ScoreStoredForm, NotInFullLeavesOldValuesAndDeletedEntriesOut)
{
    Score score(xvText);
    const XVariant to = Text(u"Markets");
    Append(score, Text(u"Sales"), &to);
    Append(score, Text(u"Research"), &to);
    score.DeleteItem(1);
    const std::vector<char> bytes = Written(score, false);
    // version 4, kind 1, count 4, one entry of 1 + 1 + 4 + 14, deleted count 4.
    ASSERT_EQ(bytes.size(), 9u + 20u + 4u);
    EXPECT_EQ(bytes[4], xvText);
    EXPECT_EQ(bytes[9], 0) << "the entry's full byte";
    EXPECT_EQ(std::vector<char>(bytes.end() - 4, bytes.end()), std::vector<char>(4, 0));
    const Score read(bytes.data(), bytes.size());
    ASSERT_EQ(read.GetItemsCount(), 1);
    XVariant old;
    EXPECT_FALSE(read.GetItem(0)->GetOldVal(old));
    EXPECT_EQ(read.GetDeletedCount(), 0);
}

TEST(ScoreStoredForm, AListWrittenInFullReadsBackAlike)
{
    Score score(xvInt);
    const XVariant twelve = Int(12);
    Append(score, Int(4), &twelve);
    Append(score, Int(-9));
    XVariant money, when;
    money.SetMoney(-1234567890123);
    when.SetDate(45000.75);
    Append(score, money, &when);
    XVariant flag;
    flag.SetBool(true);
    Append(score, flag);
    Append(score, Text(u"a text longer than seven units"));
    score.DeleteItem(1);
    const std::vector<char> bytes = Written(score, true);
    const Score read(bytes.data(), bytes.size());
    EXPECT_EQ(read.GetType(), xvInt);
    EXPECT_EQ(Values(read), Values(score));
    ASSERT_EQ(read.GetDeletedCount(), 1);
    EXPECT_EQ(read.GetDeletedItem(0)->GetVal(), Int(-9));
    XVariant old;
    ASSERT_TRUE(read.GetItem(0)->GetOldVal(old));
    EXPECT_EQ(old, Int(4));
    ASSERT_TRUE(read.GetItem(1)->GetOldVal(old));
    EXPECT_EQ(old, money);
    EXPECT_EQ(Written(read, true), bytes);
}

TEST(ScoreStoredForm, RefusedBytesGiveAnEmptyListNeverAPartOne)
{
    Score score(xvText);
    const XVariant to = Text(u"xy");
    Append(score, Text(u"abc"), &to);
    Append(score, Int(3));
    const std::vector<char> bytes = Written(score, true);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const Score cut(bytes.data(), length);
        EXPECT_EQ(cut.GetType(), xvEmpty) << length;
        EXPECT_EQ(cut.GetItemsCount(), 0) << length;
    }
    const Score none(nullptr, 100);
    EXPECT_EQ(none.GetType(), xvEmpty);
    EXPECT_EQ(none.GetItemsCount(), 0);

    // A count far beyond the bytes, and a text length beyond them.
    std::vector<char> counted = bytes;
    counted[8] = 0x7f;
    EXPECT_EQ(Score(counted.data(), counted.size()).GetItemsCount(), 0);
    std::vector<char> longText = bytes;
    longText[14] = 0x40; // the high byte of the current text's length
    EXPECT_EQ(Score(longText.data(), longText.size()).GetItemsCount(), 0);
}

TEST(ScoreStoredForm, ANegativeTextLengthReadsAsTheEmptyText)
{
    // One entry: full byte 0, kind 3, length -1, then an integer entry; no deleted entries.
    const char bytes[] = {0,  1,  0, 0, 3, 2, 0, 0, 0, 0, 3, -1, -1,
                          -1, -1, 0, 5, 9, 0, 0, 0, 0, 0, 0, 0};
    const Score read(bytes, sizeof bytes);
    ASSERT_EQ(read.GetItemsCount(), 2);
    EXPECT_EQ(read.GetItem(0)->GetVal(), Text(u""));
    EXPECT_EQ(read.GetItem(1)->GetVal(), Int(9)) << "the next entry follows the length";
}

TEST(ScoreConversion, TheConverterFollowsTheStorageTypeAndFormatsTheValues)
{
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    struct Case
    {
        std::int32_t schema;
        int kind;
    };
    const Case cases[] = {{0x101, xvText},   {0x702, xvText}, {0xA03, xvMoney}, {0x904, xvAmount},
                          {0xC05, xvObject}, {0x806, xvDate}, {0x107, xvEmpty}};
    for (const Case &c : cases) {
        CFieldDef *field = field_test_support::NewFieldDef(*project, c.schema);
        ASSERT_NE(field, nullptr);
        nsField::CTypeFieldDefConverter converter(field);
        EXPECT_EQ(converter.GetType(), c.kind) << c.schema;
    }
    nsField::CTypeFieldDefConverter none(nullptr);
    EXPECT_EQ(none.GetType(), xvEmpty);
    XVariant kept = Int(3);
    none.ConvertValue(kept);
    EXPECT_EQ(kept, Int(3));

    CFieldDef *moneyField = field_test_support::NewFieldDef(*project, 0xA03);
    Score score(xvMoney);
    XVariant money;
    money.SetMoney(125000);
    Append(score, money);
    XVariant display = money;
    ASSERT_TRUE(moneyField->FormatValue(display));
    ASSERT_EQ(display.GetKind(), xvText);
    ASSERT_GT(display.GetTextLength(), 0u);

    nsField::CTypeFieldDefConverter toText(field_test_support::NewFieldDef(*project, 0x101));
    // Through the money field: the entries take its display form and keep the money as old.
    nsField::CTypeFieldDefConverter asMoney(moneyField);
    score.SetType(&asMoney);
    EXPECT_EQ(score.GetType(), xvMoney);
    EXPECT_EQ(score.GetItem(0)->GetVal(), display);
    XVariant old;
    ASSERT_TRUE(score.GetItem(0)->GetOldVal(old));
    EXPECT_EQ(old, money);
    score.SetType(&toText);
    EXPECT_EQ(score.GetType(), xvText);
    EXPECT_EQ(score.GetItem(0)->GetVal(), display) << "a text stays the text";
    ASSERT_TRUE(score.GetItem(0)->GetOldVal(old));
    EXPECT_EQ(old, money) << "only the first change keeps its old value";
    project->Detach();
}

} // namespace kvx::test::ScoreTest
