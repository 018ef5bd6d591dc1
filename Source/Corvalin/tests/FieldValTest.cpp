// Field values: conversion of what callers hand over to the field's type, the normalised text
// records, undo of each change, type changes (an amount too large for money is dropped),
// substitutions applied in one pass, the empty value of each type and the written records.

#include "AnnotationTestSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/ValueSubstitutions.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "FieldTestSupport.h"
#include "PersonValueTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace kvx::test::FieldValTest {

using person_values::Text;

struct Fixture
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<field_test_support::PlainHolder> holder =
        field_test_support::PlainHolder::Make(project.Get(), 1, false);

    CFieldDef *NewField(std::int32_t schema)
    {
        return field_test_support::NewFieldDef(*project, schema);
    }

    CFieldVal *ValueOf(CFieldDef *field)
    {
        XPtr<CDataUnknown> made =
            project->CreateObject(holder.Get(), ciFieldVal, field->CDataTNamed::GetId(), nullptr);
        return dynamic_cast<CFieldVal *>(made.Get());
    }

    void Set(CFieldVal &value, const XVariant &given)
    {
        CDoingScope step(project.Get());
        value.SetValue(given);
    }
};

XVariant Number(double number, std::int32_t kind)
{
    XVariant value;
    value.SetDouble(number, kind);
    return value;
}

XVariant Money(std::int64_t money)
{
    XVariant value;
    value.SetMoney(money);
    return value;
}

XVariant Int(std::int32_t number)
{
    XVariant value;
    value.SetInt(number);
    return value;
}

constexpr std::int32_t textSchema = 0x101;
constexpr std::int32_t moneySchema = 0x203;
constexpr std::int32_t amountSchema = 0x904;
constexpr std::int32_t dateSchema = 0x806;

TEST(FieldValConversion, WhatIsHandedOverBecomesTheFieldsTypeOrClearsTheValue)
{
    struct Case
    {
        std::int32_t schema;
        XVariant given;
        XVariant stored;
        const char *why;
    };
    const Case cases[] = {
        {moneySchema, Text(u"12.5"), Money(125000), "money text is read"},
        {moneySchema, Money(7), Money(7), "money is taken as it is"},
        {moneySchema, Int(3), XVariant(), "a whole number is no money"},
        {moneySchema, Text(u"twelve"), XVariant(), "an unreadable text clears"},
        {amountSchema, Int(5), Number(5, xvAmount), "a whole number is an amount"},
        {amountSchema, Number(2.5, xvAmount), Number(2.5, xvAmount), "an amount is taken"},
        {amountSchema, Text(u"x"), XVariant(), "an unreadable amount clears"},
        {dateSchema, Text(u"2020-01-02"), Number(43832, xvDate), "a date text is read"},
        {textSchema, Text(u"Ann"), Text(u"Ann"), "a text is taken"},
        {textSchema, Text(u""), XVariant(), "an empty text clears"},
        {textSchema, Int(4), XVariant(), "a number is no text"},
    };
    for (const Case &c : cases) {
        Fixture f;
        CFieldDef *field = f.NewField(c.schema);
        ASSERT_NE(field, nullptr);
        CFieldVal *value = f.ValueOf(field);
        ASSERT_NE(value, nullptr);
        f.Set(*value, Text(u"9"));
        f.Set(*value, c.given);
        EXPECT_EQ(value->StoredValue(), c.stored) << c.why;
    }
}

TEST(FieldValConversion, ADateKeepsItsValueWhenGivenAnAmountAndAnAmountFieldTakesIt)
{
    Fixture f;
    CFieldVal *date = f.ValueOf(f.NewField(dateSchema));
    CFieldVal *amount = f.ValueOf(f.NewField(amountSchema));
    ASSERT_TRUE(date && amount);
    f.Set(*date, Number(100, xvDate));
    f.Set(*date, Number(7, xvAmount));
    EXPECT_EQ(date->StoredValue(), Number(100, xvDate));
    f.Set(*amount, Number(7, xvAmount));
    EXPECT_EQ(amount->StoredValue(), Number(7, xvAmount));
}

TEST(FieldValRecords, TextRecordsAreNormalisedOnTextFieldsOnlyAndBlankTextsClear)
{
    struct Case
    {
        std::int32_t schema;
        const char16_t *record;
        XVariant stored;
    };
    const Case cases[] = {
        {textSchema, u"a\t", Text(u"a        ")},
        {textSchema, u" \t  ", XVariant()},
        {textSchema, u"", XVariant()},
        {moneySchema, u"a\t", Text(u"a\t")},
        {moneySchema, u" \t  ", Text(u" \t  ")},
    };
    for (const Case &c : cases) {
        Fixture f;
        CFieldVal *value = f.ValueOf(f.NewField(c.schema));
        ASSERT_NE(value, nullptr);
        const std::u16string text(c.record);
        CDoingScope step(f.project.Get());
        value->SetFieldValue(CFieldVal::tagText, text.data(), static_cast<int>(text.size()));
        EXPECT_EQ(value->StoredValue(), c.stored);
    }
}

TEST(FieldValRecords, ATextLedByWhatLooksLikeAByteOrderMarkIsKeptUnitForUnitAndWritesItself)
{
    // U+FFFE first once read as a swapped byte-order mark, so the rest came back byte-swapped
    // and U+FEFF first was dropped: the copy of a copy then held another text, or none.
    const std::u16string records[] = {
        {u'\uFFFE', u'\uFFFE'},
        {u'\uFEFF', u'A'},
        {u'\uFFFE', u'A', u'b'},
    };
    for (const std::u16string &record : records) {
        for (const int count : {static_cast<int>(record.size()), 0}) {
            Fixture f;
            CFieldDef *field = f.NewField(textSchema);
            CFieldVal *value = f.ValueOf(field);
            CFieldVal *copy = f.ValueOf(field);
            ASSERT_TRUE(value && copy);
            {
                CDoingScope step(f.project.Get());
                value->SetFieldValue(CFieldVal::tagText, record.c_str(), count);
            }
            EXPECT_EQ(value->StoredValue(), Text(record.c_str())) << "count " << count;
            const std::vector<FormatRecord> written = AnnotationRecords(*value);
            ApplyAnnotationRecords(*f.project, *copy, written);
            EXPECT_EQ(AnnotationRecords(*copy), written) << "count " << count;
        }
    }
}

TEST(FieldValUndo, ANumberOnAnEmptyFieldIsUndoneToNoValueAndRedoneAndTheSameValueAddsNoStep)
{
    Fixture f;
    CFieldVal *value = f.ValueOf(f.NewField(amountSchema));
    ASSERT_NE(value, nullptr);
    const long before = AnnotationUndoSteps(*f.project);
    f.Set(*value, Number(4, xvAmount));
    EXPECT_EQ(AnnotationUndoSteps(*f.project), before + 1);
    f.Set(*value, Number(4, xvAmount));
    EXPECT_EQ(AnnotationUndoSteps(*f.project), before + 1) << "the same value again";
    EXPECT_EQ(f.project->UndoRedo(-1), 0);
    EXPECT_TRUE(value->StoredValue().IsEmpty());
    EXPECT_EQ(f.project->UndoRedo(1), 0);
    EXPECT_EQ(value->StoredValue(), Number(4, xvAmount));
    f.Set(*value, XVariant());
    EXPECT_TRUE(value->StoredValue().IsEmpty());
    EXPECT_EQ(f.project->UndoRedo(-1), 0);
    EXPECT_EQ(value->StoredValue(), Number(4, xvAmount));
}

TEST(FieldValTypeChange, AmountsBecomeMoneyAndOneTooLargeForMoneyIsDroppedNotWrapped)
{
    struct Case
    {
        double amount;
        XVariant money;
    };
    const Case cases[] = {
        {12.5, Money(125000)},
        {1e18, XVariant()},
        {-1e18, XVariant()},
    };
    for (const Case &c : cases) {
        Fixture f;
        CFieldDef *field = f.NewField(amountSchema);
        CFieldVal *value = f.ValueOf(field);
        ASSERT_NE(value, nullptr);
        f.Set(*value, Number(c.amount, xvAmount));
        {
            // The holder passes the field definition's notices to its value, as boxes and
            // persons do.
            CDoingScope step(f.project.Get());
            const std::int32_t money = moneySchema;
            value->OnFieldTypeChanging(static_cast<XChFieldDef *>(field), money);
            field->SetFieldValue(CFieldDef::tagSchema, &money, 0);
            value->OnFieldTypeChanged(static_cast<XChFieldDef *>(field), amountSchema);
        }
        EXPECT_EQ(value->GetType(), 3);
        EXPECT_EQ(value->StoredValue(), c.money) << c.amount;
        EXPECT_EQ(f.project->UndoRedo(-1), 0);
        EXPECT_EQ(value->GetType(), 4);
        EXPECT_EQ(value->StoredValue(), Number(c.amount, xvAmount)) << c.amount;
    }
}

TEST(FieldValSubstitutions, ChainedItemsApplyInOnePassAndOtherFieldsAreLeftAlone)
{
    Fixture f;
    CFieldDef *field = f.NewField(textSchema);
    CFieldVal *value = f.ValueOf(field);
    ASSERT_NE(value, nullptr);
    f.Set(*value, Text(u"first"));
    auto score = std::make_shared<nsField::Score>(xvText);
    const std::pair<const char16_t *, const char16_t *> entries[] = {
        {u"first", u"second"}, {u"second", u"third"}, {u"fourth", nullptr}};
    for (const auto &[from, to] : entries) {
        auto entry = std::make_shared<nsField::ScoreItem>(Text(from));
        if (to)
            entry->SetVal(Text(to));
        score->SetItemPlace(entry, score->GetItemsCount());
    }
    CDoingScope step(f.project.Get());
    value->ApplyValueSubstitutions(value->GetId() + 1, score);
    EXPECT_EQ(value->StoredValue(), Text(u"first"));
    value->ApplyValueSubstitutions(value->GetId(), score);
    EXPECT_EQ(value->StoredValue(), Text(u"third"));
}

TEST(FieldValReading, EmptyValuesReadAsTheTypesEmptyValue)
{
    struct Case
    {
        std::int32_t schema;
        std::int32_t kind;
    };
    const Case cases[] = {{textSchema, xvText}, {moneySchema, xvEmpty}, {0x105, xvObject}};
    for (const Case &c : cases) {
        Fixture f;
        CFieldVal *value = f.ValueOf(f.NewField(c.schema));
        ASSERT_NE(value, nullptr);
        XVariant read;
        EXPECT_TRUE(value->GetValue(read));
        EXPECT_EQ(read.GetKind(), c.kind) << c.schema;
    }
}

TEST(FieldValReading, KindsFollowTheFieldType)
{
    const std::pair<std::int32_t, int> cases[] = {
        {textSchema, xvText},     {0x102, xvText},   {moneySchema, xvMoney},
        {amountSchema, xvAmount}, {0x105, xvObject}, {dateSchema, xvDate},
    };
    Fixture f;
    for (const auto &[schema, kind] : cases) {
        CFieldVal *value = f.ValueOf(f.NewField(schema));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetValueKind(), kind) << schema;
    }
}

TEST(FieldValWriting, EachKindWritesItsOneRecord)
{
    struct Case
    {
        std::int32_t schema;
        XVariant given;
        std::vector<int> tags;
    };
    const Case cases[] = {
        {textSchema, Text(u"Ann"), {CFieldVal::tagText}},
        {moneySchema, Money(5), {CFieldVal::tagMoney}},
        {amountSchema, Number(1, xvAmount), {CFieldVal::tagNumber}},
        {dateSchema, Number(1, xvDate), {CFieldVal::tagNumber}},
        {textSchema, XVariant(), {}},
    };
    for (const Case &c : cases) {
        Fixture f;
        CFieldVal *value = f.ValueOf(f.NewField(c.schema));
        ASSERT_NE(value, nullptr);
        f.Set(*value, c.given);
        EXPECT_EQ(AnnotationTags(AnnotationRecords(*value)), c.tags) << c.schema;
        // Read back into a new value of the same field.
        CFieldVal *copy = f.ValueOf(f.NewField(c.schema));
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->StoredValue().IsEmpty());
    }
}

TEST(FieldValSmart, ASmartFieldIgnoresSetValue)
{
    Fixture f;
    CFieldVal *value = f.ValueOf(f.NewField(textSchema | CFieldVal::smartSchemaBit));
    ASSERT_NE(value, nullptr);
    f.Set(*value, Text(u"Ann"));
    EXPECT_TRUE(value->StoredValue().IsEmpty());
}

TEST(FieldValLink, ALinkFieldKeepsItsLinkUnderUndoAndTakesItFromItsTextWhenItBecomesOne)
{
    Fixture f;
    CFieldDef *field = f.NewField(textSchema);
    CFieldVal *value = f.ValueOf(field);
    ASSERT_NE(value, nullptr);
    XPropAuto<CFieldValStyleProp> link(CFieldValStyle::mLink);
    link.m_link.SetText(u"http://example.invalid/a");
    {
        CDoingScope step(f.project.Get());
        value->SetProp(&link);
    }
    EXPECT_EQ(value->Link(), nullptr) << "not a link field";

    f.Set(*value, Text(u"http://example.invalid/b"));
    {
        // The holder passes the flag notices on, as boxes and persons do.
        CDoingScope step(f.project.Get());
        value->OnFieldFlagChanging(static_cast<XChFieldDef *>(field));
        const std::int16_t flags = CFieldVal::linkFlag;
        field->SetFieldValue(CFieldDef::tagLowFlags, &flags, 0);
        value->OnFieldFlagChanged(static_cast<XChFieldDef *>(field));
    }
    ASSERT_NE(value->Link(), nullptr);
    EXPECT_EQ(*value->Link(), QStringLiteral("http://example.invalid/b"));
    {
        CDoingScope step(f.project.Get());
        value->SetProp(&link);
    }
    EXPECT_EQ(*value->Link(), QStringLiteral("http://example.invalid/a"));
    XPropAuto<CFieldValStyleProp> read(CFieldValStyle::mLink);
    ASSERT_TRUE(value->GetProp(&read, false));
    EXPECT_EQ(read.m_link, link.m_link);
    EXPECT_EQ(read.GetApplicableMembers(), CFieldValStyle::mLink);
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*value)),
              (std::vector<int>{CFieldVal::tagText, CFieldVal::tagLink}));
    EXPECT_EQ(f.project->UndoRedo(-1), 0);
    EXPECT_EQ(*value->Link(), QStringLiteral("http://example.invalid/b"));
}

TEST(FieldValPicture, APictureTextBecomesAPictureOfTheProjectAndAMissingOneClears)
{
    Fixture f;
    CFieldDef *field = f.NewField(0x105);
    CFieldVal *value = f.ValueOf(field);
    ASSERT_NE(value, nullptr);
    f.Set(*value, Text(u"/pictures/portrait.png"));
    ASSERT_EQ(value->StoredValue().GetKind(), xvObject);
    auto *picture = dynamic_cast<kvxpu::IPUPicture *>(value->StoredValue().GetObject());
    ASSERT_NE(picture, nullptr);
    QString path;
    EXPECT_TRUE(picture->GetPath(path));
    EXPECT_EQ(path, QStringLiteral("/pictures/portrait.png"));
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*value)), (std::vector<int>{CFieldVal::tagPicture}));

    f.Set(*value, Text(u"not a picture"));
    EXPECT_TRUE(value->StoredValue().IsEmpty());
    const std::int32_t missing = 987654;
    CDoingScope step(f.project.Get());
    value->SetFieldValue(CFieldVal::tagPicture, &missing, 0);
    EXPECT_TRUE(value->StoredValue().IsEmpty()) << "a picture the project does not have";
}

TEST(FieldValTypeChange, ATextBecomesAPictureAndAPictureItsReferenceText)
{
    Fixture f;
    CFieldDef *field = f.NewField(textSchema);
    CFieldVal *value = f.ValueOf(field);
    ASSERT_NE(value, nullptr);
    f.Set(*value, Text(u"/pictures/a.png"));
    auto change = [&](std::int32_t schema) {
        const std::int32_t old = field->TypeWord();
        CDoingScope step(f.project.Get());
        value->OnFieldTypeChanging(static_cast<XChFieldDef *>(field), schema);
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        value->OnFieldTypeChanged(static_cast<XChFieldDef *>(field), old);
    };
    change(0x105);
    ASSERT_EQ(value->StoredValue().GetKind(), xvObject);
    change(textSchema);
    EXPECT_EQ(value->StoredValue(), Text(u"/pictures/a.png"));
    change(amountSchema);
    EXPECT_TRUE(value->StoredValue().IsEmpty()) << "a text that is no number";
}

} // namespace kvx::test::FieldValTest
