#include "ModelTestObjects.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace XVariantTest {

using namespace kvx;
using namespace kvx::test;

namespace {

bool heldInside(const XVariant &value, const void *pointer)
{
    auto *begin = reinterpret_cast<const char *>(&value);
    auto *at = static_cast<const char *>(pointer);
    return at >= begin && at < begin + sizeof(XVariant);
}

XVariant text(const char16_t *chars)
{
    XVariant value;
    EXPECT_TRUE(value.SetText(chars));
    return value;
}

XVariant integer(std::int32_t number)
{
    XVariant value;
    value.SetInt(number);
    return value;
}

XVariant computed(std::int32_t status, double number, double auxiliary = 0.0)
{
    XVariant value;
    value.SetComputed(status, number, auxiliary);
    return value;
}

XVariant bytes(const std::string &content)
{
    XVariant value;
    EXPECT_TRUE(value.SetBytes(std::uint32_t(content.size()), content.data()));
    return value;
}

XVariant numbers(std::vector<double> content)
{
    XVariant value;
    EXPECT_TRUE(value.SetNumbers(std::uint32_t(content.size()), content.data()));
    return value;
}

XVariant real(double number, std::int32_t kind)
{
    XVariant value;
    EXPECT_TRUE(value.SetDouble(number, kind));
    return value;
}

XVariant span(std::uint8_t selector, std::int32_t count, double from = 0.0)
{
    XVariant value;
    EXPECT_TRUE(value.SetDateSpan(selector, count, from));
    return value;
}

XVariant object(XObj *target, std::int32_t tag = -1)
{
    XVariant value;
    if (tag < 0)
        value.SetObject(target);
    else
        value.SetTaggedObject(target, tag);
    return value;
}

XVariant of(const std::function<void(XVariant &)> &set)
{
    XVariant value;
    set(value);
    return value;
}

TEST(XVariantTest, FixedFootprintAndEmptyStart)
{
    EXPECT_EQ(sizeof(XVariant), 24u);
    XVariant value;
    EXPECT_EQ(value.GetKind(), xvEmpty);
    EXPECT_TRUE(value.IsEmpty());
}

TEST(XVariantTest, ShortTextsLiveInsideTheValueLongerOnTheHeap)
{
    struct Row
    {
        QString text;
        bool inside;
    };
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const std::vector<Row> rows = {
        {QString(), true},
        {QStringLiteral("A"), true},
        {QStringLiteral("Seven77"), true},
        {QStringLiteral("Eight888"), false},
        {face + face + face, true},         // 6 units
        {face + face + face + face, false}, // 8 units
        {QString(300, QLatin1Char('x')), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        XVariant value;
        ASSERT_TRUE(value.SetText(row.text));
        EXPECT_EQ(value.GetKind(), xvText);
        EXPECT_EQ(value.GetTextLength(), std::uint32_t(row.text.size()));
        EXPECT_EQ(value.IsTextInline(), row.inside);
        EXPECT_EQ(heldInside(value, value.GetTextData()), row.inside);
        EXPECT_EQ(value.GetTextData()[value.GetTextLength()], u'\0');
        EXPECT_EQ(value.GetText(), row.text);

        // Copies and moves keep the rule and copy deeply.
        XVariant copy(value);
        EXPECT_EQ(copy, value);
        EXPECT_NE(copy.GetTextData(), value.GetTextData());
        EXPECT_EQ(heldInside(copy, copy.GetTextData()), row.inside);
        XVariant moved(std::move(copy));
        EXPECT_TRUE(copy.IsEmpty());
        EXPECT_EQ(moved.GetText(), row.text);
        EXPECT_EQ(heldInside(moved, moved.GetTextData()), row.inside);
        value.Clear();
        EXPECT_TRUE(value.IsEmpty());
    }
}

TEST(XVariantTest, NullTextIsTheEmptyText)
{
    XVariant fromNull;
    ASSERT_TRUE(fromNull.SetText(nullptr));
    EXPECT_EQ(fromNull.GetKind(), xvText);
    EXPECT_EQ(fromNull.GetTextLength(), 0u);
    EXPECT_EQ(fromNull, text(u""));
    XVariant cleared;
    cleared.Clear(xvText);
    EXPECT_EQ(cleared, text(u""));
    EXPECT_STREQ(reinterpret_cast<const char *>(cleared.GetTextData()), "");
}

TEST(XVariantTest, TextFromItsOwnBuffer)
{
    for (const char16_t *chars : {u"short", u"a text longer than seven units"}) {
        XVariant value = text(chars);
        ASSERT_TRUE(value.SetText(value.GetTextData()));
        EXPECT_EQ(value, text(chars));
        ASSERT_TRUE(value.SetText(value.GetTextData() + 1, value.GetTextLength() - 1));
        EXPECT_EQ(value, text(chars + 1));
    }
}

TEST(XVariantTest, ATextLedByWhatLooksLikeAByteOrderMarkIsGivenBackAsSet)
{
    for (const std::u16string &text :
         {std::u16string(u"\uFEFFJob"), std::u16string(u"\uFFFEJob"),
          std::u16string(u"\uFEFF\uFEFFa longer text")}) {
        const QString set(reinterpret_cast<const QChar *>(text.data()),
                          static_cast<qsizetype>(text.size()));
        XVariant value;
        value.SetText(set);
        EXPECT_EQ(value.GetText(), set);
        EXPECT_EQ(value.GetText().size(), set.size());
    }
}

TEST(XVariantTest, RefusedSizesLeaveTheValueAsItWas)
{
    XVariant value = text(u"keep me, I am long");
    const char16_t tiny[] = u"x";
    // Refused before the source is read: the sizes do not fit a 32-bit byte count.
    EXPECT_FALSE(value.SetText(tiny, XVariant::maxTextLength + 1));
    EXPECT_EQ(value, text(u"keep me, I am long"));
    EXPECT_FALSE(value.SetNumbers(536870912u, nullptr));
    EXPECT_FALSE(value.SetNumbers(0xFFFFFFFFu, nullptr));
    EXPECT_EQ(value, text(u"keep me, I am long"));
    EXPECT_FALSE(value.SetDouble(1.0, xvInt));
    EXPECT_EQ(value.GetKind(), xvText);
}

TEST(XVariantTest, SettersAndGettersOfEveryPlainKind)
{
    XVariant value;
    value.SetInt64(-(std::int64_t(1) << 40));
    EXPECT_EQ(value.GetKind(), xvInt64);
    EXPECT_EQ(value.GetInt64(), -(std::int64_t(1) << 40));
    EXPECT_EQ(value.GetInt(), 0); // another kind's getter answers 0

    value.SetBool(true);
    EXPECT_EQ(value.GetKind(), xvBool);
    EXPECT_TRUE(value.GetBool());
    EXPECT_EQ(value.GetInt64(), 0);

    value.SetMoney(123456789); // 12345.6789
    EXPECT_EQ(value.GetKind(), xvMoney);
    EXPECT_EQ(value.GetMoney(), 123456789);

    value.SetDate(45000.75);
    EXPECT_EQ(value.GetKind(), xvDate);
    EXPECT_EQ(value.GetDouble(), 45000.75);

    value.SetComputed(csOutOfRange, 2.5, 7.0);
    EXPECT_EQ(value.GetKind(), xvComputed);
    EXPECT_EQ(value.GetComputedStatus(), csOutOfRange);
    EXPECT_EQ(value.GetComputedValue(), 2.5);
    EXPECT_EQ(value.GetComputedAuxiliary(), 7.0);
    EXPECT_EQ(value.GetDouble(), 0.0);
}

TEST(XVariantTest, IntegerAndAmountSettersKeepOrChangeTheKind)
{
    XVariant value = text(u"a long text on the heap");
    value.SetInt(4);
    EXPECT_EQ(value.GetKind(), xvInt);
    EXPECT_EQ(value.GetInt(), 4);
    value.SetInt(-9);
    EXPECT_EQ(value.GetInt(), -9);

    value.SetAmount(1.5); // not an amount or date: becomes an amount
    EXPECT_EQ(value.GetKind(), xvAmount);
    EXPECT_EQ(value.GetDouble(), 1.5);

    value.SetDate(100.25);
    value.SetAmount(200.5); // a date stays a date
    EXPECT_EQ(value.GetKind(), xvDate);
    EXPECT_EQ(value.GetDouble(), 200.5);

    value.SetMoney(5);
    value.SetMoney(-7);
    EXPECT_EQ(value.GetKind(), xvMoney);
    EXPECT_EQ(value.GetMoney(), -7);
}

TEST(XVariantTest, DateSpansKeepTheCountTheirSelectorNames)
{
    struct Row
    {
        std::uint8_t selector;
        std::int32_t count;
        double from;
        bool accepted;
    };
    const std::vector<Row> rows = {
        {dsDaysFrom, 400000, 36526.0, true}, {dsCount16, -32768, 0, true},
        {dsCount16, 32767, 0, true},         {dsCount16, 40000, 0, false},
        {dsCount8, -128, 0, true},           {dsCount8, 200, 0, false},
        {dsCount32, -2000000000, 0, true},   {4, 1, 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.selector) << " " << row.count);
        XVariant value;
        value.SetInt(77);
        EXPECT_EQ(value.SetDateSpan(row.selector, row.count, row.from), row.accepted);
        if (!row.accepted) {
            EXPECT_EQ(value, integer(77));
            continue;
        }
        EXPECT_EQ(value.GetKind(), xvDateSpan);
        EXPECT_EQ(value.GetDateSpanSelector(), row.selector);
        EXPECT_EQ(value.GetDateSpanCount(), row.count);
        EXPECT_EQ(value.GetDateSpanFrom(), row.selector == dsDaysFrom ? row.from : 0.0);
    }
    // The date is kept for selector 0 only.
    EXPECT_EQ(span(dsCount32, 5, 99.0).GetDateSpanFrom(), 0.0);
}

TEST(XVariantTest, ObjectsAreCountedAndSettingTheSameObjectKeepsItAlive)
{
    DestructionLog log;
    auto *person = new CTestPerson(1, &log);
    {
        XVariant value;
        value.SetObject(person);
        EXPECT_EQ(person->refCount(), 1);
        value.SetObject(value.GetObject()); // the only reference is the value's own
        EXPECT_EQ(log.destroyed, 0);
        EXPECT_EQ(person->refCount(), 1);

        value.SetTaggedObject(person, 2);
        EXPECT_EQ(value.GetKind(), xvTaggedObject);
        EXPECT_EQ(value.GetTag(), 2);
        EXPECT_EQ(log.destroyed, 0);

        XVariant copy(value);
        EXPECT_EQ(person->refCount(), 2);
        EXPECT_EQ(copy.GetObject(), static_cast<XObj *>(person));
        EXPECT_EQ(copy.GetTag(), 2);
        copy.SetInt(1);
        EXPECT_EQ(person->refCount(), 1);
    }
    EXPECT_EQ(log.destroyed, 1);

    XVariant none;
    none.SetObject(nullptr);
    EXPECT_EQ(none.GetKind(), xvObject);
    EXPECT_EQ(none.GetObject(), nullptr);
    XVariant copy(none);
    EXPECT_EQ(copy, none);
}

TEST(XVariantTest, BlocksAndArraysAreCopiedDeeply)
{
    XVariant block = bytes(std::string("\x01\x00\x02\xFF", 4));
    XVariant blockCopy;
    blockCopy = block;
    ASSERT_NE(blockCopy.GetBytes(), block.GetBytes());
    block.GetBytes()[1] = 9;
    EXPECT_EQ(blockCopy.GetBytes()[1], 0);
    EXPECT_NE(blockCopy, block);

    XVariant array = numbers({1.0, 2.0, 3.0});
    XVariant arrayCopy(array);
    ASSERT_NE(arrayCopy.GetNumbers(), array.GetNumbers());
    array.GetNumbers()[2] = 4.0;
    EXPECT_EQ(arrayCopy.GetNumbers()[2], 3.0);
    EXPECT_EQ(arrayCopy.GetNumbersCount(), 3u);

    XVariant zeros;
    ASSERT_TRUE(zeros.SetBytes(3, nullptr));
    EXPECT_EQ(zeros, bytes(std::string(3, '\0')));
    ASSERT_TRUE(zeros.SetNumbers(2, nullptr));
    EXPECT_EQ(zeros, numbers({0.0, 0.0}));
}

TEST(XVariantTest, EmptyBlockCopiesAsAnEmptyBlock)
{
    XVariant empty;
    ASSERT_TRUE(empty.SetBytes(0, "ignored"));
    XVariant copy(empty);
    EXPECT_EQ(copy.GetKind(), xvBytes);
    EXPECT_EQ(copy.GetBytesLength(), 0u);
    EXPECT_EQ(copy.GetBytes(), nullptr);
    EXPECT_EQ(copy, empty);

    XVariant cleared;
    cleared.Clear(xvNumbers);
    EXPECT_EQ(cleared.GetNumbersCount(), 0u);
    EXPECT_EQ(cleared.GetNumbers(), nullptr);
    EXPECT_EQ(XVariant(cleared), numbers({}));
}

TEST(XVariantTest, SelfAssignmentLeavesEveryKindUnchanged)
{
    XPtr<CTestPerson> person(new CTestPerson(1));
    std::vector<XVariant> samples;
    samples.emplace_back();
    samples.push_back(object(person.Get()));
    samples.push_back(of([](XVariant &v) { v.SetInt64(1ll << 33); }));
    samples.push_back(text(u"inline"));
    samples.push_back(text(u"on the heap, being long"));
    samples.push_back(of([](XVariant &v) { v.SetBool(true); }));
    samples.push_back(integer(-3));
    samples.push_back(of([](XVariant &v) { v.SetMoney(42); }));
    samples.push_back(real(3.25, xvAmount));
    samples.push_back(real(40000.5, xvDate));
    samples.push_back(object(person.Get(), 2));
    samples.push_back(computed(csValid, 1.5, 0.5));
    samples.push_back(bytes("abc"));
    samples.push_back(numbers({1.0, -1.0}));
    samples.push_back(span(dsDaysFrom, 12, 40000.0));
    ASSERT_EQ(samples.size(), 15u);
    const long references = person->refCount();

    for (XVariant &sample : samples) {
        SCOPED_TRACE(sample.GetKind());
        const XVariant before(sample);
        XVariant &alias = sample;
        sample = alias;
        EXPECT_EQ(sample, before);
        EXPECT_EQ(sample.GetKind(), before.GetKind());
        sample = std::move(alias);
        EXPECT_EQ(sample, before);
    }
    EXPECT_EQ(person->refCount(), references);
    samples.clear();
    EXPECT_EQ(person->refCount(), 1);
}

TEST(XVariantTest, AssignmentReplacesEveryKindByEveryKind)
{
    XPtr<CTestPerson> person(new CTestPerson(1));
    const std::vector<XVariant> samples = {
        XVariant(),
        object(person.Get()),
        text(u"inline"),
        text(u"a long text on the heap"),
        bytes("xyz"),
        numbers({2.0}),
        object(person.Get(), 0),
        computed(csValid, 1.0),
        span(dsCount8, 3),
    };
    for (const XVariant &from : samples) {
        for (const XVariant &to : samples) {
            XVariant target(to);
            target = from;
            EXPECT_EQ(target, from);
        }
    }
    EXPECT_EQ(person->refCount(), 1 + 2); // the two object samples
}

TEST(XVariantTest, EqualityTable)
{
    XPtr<CTestPerson> a(new CTestPerson(1));
    XPtr<CTestPerson> b(new CTestPerson(2));
    XVariant unknown;
    unknown.Clear(99);
    struct Row
    {
        XVariant left;
        XVariant right;
        bool equal;
        const char *why;
    };
    const std::vector<Row> rows = {
        {XVariant(), XVariant(), true, "two empty values"},
        {XVariant(), integer(0), false, "empty is not the integer 0"},
        {integer(5), integer(5), true, "same integer"},
        {integer(5), integer(6), false, "different integer"},
        {integer(5), of([](XVariant &v) { v.SetInt64(5); }), false, "kinds differ"},
        {of([](XVariant &v) { v.SetInt64(1ll << 32); }), of([](XVariant &v) { v.SetInt64(0); }),
         false, "high word differs"},
        {of([](XVariant &v) { v.SetMoney(10000); }), of([](XVariant &v) { v.SetMoney(10000); }),
         true, "same money"},
        {text(u"Abc"), text(u"Abc"), true, "same text"},
        {text(u"Abc"), text(u"abc"), false, "case matters"},
        {text(u"Abc"), text(u"Abc "), false, "lengths differ"},
        {text(u"abcdefgh and more"), text(u"abcdefgh and more"), true, "same heap text"},
        {text(u"abcdefgh"), text(u"abcdefgi"), false, "last unit differs"},
        {of([](XVariant &v) { v.SetBool(true); }), of([](XVariant &v) { v.SetBool(true); }), true,
         "same switch"},
        {of([](XVariant &v) { v.SetBool(true); }), of([](XVariant &v) { v.SetBool(false); }), false,
         "different switch"},
        {real(1.0, xvAmount), real(1.0, xvAmount), true, "same amount"},
        {real(1.0, xvAmount), real(1.0 + 1e-10, xvAmount), false, "amounts compare exactly"},
        {real(1.0, xvAmount), real(1.0, xvDate), false, "amount is not a date"},
        {real(45000.5, xvDate), real(45000.5, xvDate), true, "same date"},
        {computed(csValid, 1.0), computed(csValid, 1.0 + 1e-10), true, "computed within 1e-9"},
        {computed(csValid, 1.0), computed(csValid, 1.0 + 1e-8), false, "computed beyond 1e-9"},
        {computed(csValid, 1.0, 2.0), computed(csValid, 1.0, 2.0 - 1e-10), true,
         "auxiliary within 1e-9"},
        {computed(csValid, 1.0, 2.0), computed(csValid, 1.0, 2.1), false, "auxiliary differs"},
        {computed(csValid, 1.0), computed(csInitial, 1.0), false, "status differs"},
        {object(a.Get()), object(a.Get()), true, "same object"},
        {object(a.Get()), object(b.Get()), false, "different object"},
        {object(nullptr), object(nullptr), true, "both null objects"},
        {object(a.Get(), 2), object(a.Get(), 2), true, "same object and tag"},
        {object(a.Get(), 2), object(a.Get(), 0), false, "tags differ"},
        {object(a.Get()), object(a.Get(), 0), false, "tagged is another kind"},
        {bytes("abc"), bytes("abc"), true, "same bytes"},
        {bytes("abc"), bytes("abd"), false, "bytes differ"},
        {bytes("abc"), bytes("ab"), false, "lengths differ"},
        {bytes(""), bytes(""), true, "empty blocks"},
        {numbers({1.0, 2.0}), numbers({1.0 + 1e-10, 2.0 - 1e-10}), true, "arrays within 1e-9"},
        {numbers({1.0, 2.0}), numbers({1.0, 2.0 + 1e-8}), false, "array element beyond 1e-9"},
        {numbers({1.0, 2.0}), numbers({1.0}), false, "counts differ"},
        {numbers({}), numbers({}), true, "empty arrays"},
        {span(dsCount16, 3), span(dsCount16, 3), true, "same interval"},
        {span(dsCount16, 3), span(dsCount8, 3), false, "selectors differ"},
        {span(dsCount32, 3), span(dsCount32, 4), false, "counts differ"},
        {span(dsDaysFrom, 3, 100.0), span(dsDaysFrom, 3, 100.0), true, "same days and date"},
        {span(dsDaysFrom, 3, 100.0), span(dsDaysFrom, 3, 101.0), false, "dates differ"},
        {unknown, unknown, false, "an unknown kind equals nothing"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.left == row.right, row.equal) << row.why;
        EXPECT_EQ(row.right == row.left, row.equal) << row.why << " (reversed)";
        EXPECT_EQ(row.left != row.right, !row.equal) << row.why;
    }
}

} // namespace

} // namespace XVariantTest
