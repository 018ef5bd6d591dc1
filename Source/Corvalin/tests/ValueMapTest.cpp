// Value maps: keys compared by their text with and without case, the default entry, type
// conversions of keys and values, copies, the walk over entries, and a field's map changed
// under undo, stored and read back, and moved after a copy.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldDefs/ValueMapPair.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldDefFormulaSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ValueMapTest {

using namespace field_def_formula_support;

XVariant Text(const char *text)
{
    XVariant value;
    value.SetText(QString::fromUtf8(text));
    return value;
}

XVariant Amount(double number)
{
    XVariant value;
    value.SetAmount(number);
    return value;
}

XPtr<CMapsTo6> NewMap(CProject &project)
{
    return XPtr<CMapsTo6>(new CMapsTo6(&project));
}

QString Lookup(const CMapsTo6 &map, const char *key, bool useDefault = false)
{
    XVariant value;
    map.GetAt(Text(key), value, useDefault);
    return value.GetText();
}

TEST(ValueMap, KeysDifferingOnlyInCaseAreOneKeyWithoutMatchCase)
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<CMapsTo6> map = NewMap(*project);
    ASSERT_TRUE(map->SetAt(Text("ABC"), Text("first"), false));
    ASSERT_TRUE(map->SetAt(Text("abc"), Text("second"), false));
    ASSERT_EQ(map->Count(), 1);
    CMapsTo6Pair pair(map.Get());
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair.KeyStr(), QStringLiteral("abc"));
    EXPECT_EQ(Lookup(*map, "aBc"), QStringLiteral("second"));
    EXPECT_FALSE(map->SetMatchCase(true)) << "only an empty map changes its case setting";

    XPtr<CMapsTo6> exact = NewMap(*project);
    ASSERT_TRUE(exact->SetMatchCase(true));
    ASSERT_TRUE(exact->SetAt(Text("ABC"), Text("upper"), false));
    ASSERT_TRUE(exact->SetAt(Text("abc"), Text("lower"), false));
    EXPECT_EQ(exact->Count(), 2);
    EXPECT_EQ(Lookup(*exact, "aBc"), QString());
}

TEST(ValueMap, TheDefaultEntryAnswersMissingKeysOnlyWhenAskedFor)
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<CMapsTo6> map = NewMap(*project);
    ASSERT_TRUE(map->SetAt(Text("North"), Text("N"), false));
    ASSERT_TRUE(map->SetAt(Text("Other"), Text("?"), true));
    XVariant value = Text("stale");
    EXPECT_FALSE(map->GetAt(Text("South"), value, false));
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_TRUE(map->GetAt(Text("South"), value, true));
    EXPECT_EQ(value.GetText(), QStringLiteral("?"));
    EXPECT_TRUE(map->IsDefaultKey(Text("OTHER")));
    EXPECT_FALSE(map->IsDefaultKey(Text("North")));
}

TEST(ValueMap, RefusedEntriesLeaveTheMapAsItWas)
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<CProject> other = AnnotationProject();
    XPtr<CMapsTo6> map = NewMap(*project);
    XPtr<XObj> foreignPicture;
    CFieldDef *foreign = NewField(*other);
    ASSERT_TRUE(foreign && foreign->FindCachedObject(fciPictureUrl, 0, &foreignPicture));
    XPtr<CMapsTo6> pictures = NewMap(*project);
    ASSERT_TRUE(pictures->SetValType(0x105, nullptr, nullptr));
    XVariant picture;
    picture.SetObject(foreignPicture.Get());
    struct Case
    {
        const char *what;
        CMapsTo6 *map;
        XVariant key;
        XVariant value;
    };
    const Case cases[] = {
        {"an empty key text", map.Get(), Text(""), Text("v")},
        {"a number key for text keys", map.Get(), Amount(3), Text("v")},
        {"a number value for text values", map.Get(), Text("k"), Amount(3)},
        {"a picture of another project", pictures.Get(), Text("k"), picture},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(c.map->SetAt(c.key, c.value, true)) << c.what;
        EXPECT_TRUE(c.map->Empty()) << c.what;
        EXPECT_TRUE(c.map->DefaultKey().isEmpty()) << c.what;
    }
}

TEST(ValueMap, KeysTurnedIntoNumbersKeepOnlyTheNumbers)
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<CMapsTo6> map = NewMap(*project);
    for (const char *key : {"12", "x", "3.5"})
        ASSERT_TRUE(map->SetAt(Text(key), Text(key), QString::fromUtf8(key) == "x"));
    ASSERT_TRUE(map->SetKeyType(0x904, nullptr));
    EXPECT_EQ(map->Count(), 2);
    EXPECT_TRUE(map->DefaultKey().isEmpty()) << "the default went with its entry";
    XVariant value;
    EXPECT_TRUE(map->GetAt(Amount(12), value, false));
    EXPECT_EQ(value.GetText(), QStringLiteral("12"));
    EXPECT_TRUE(map->GetAt(Amount(3.5), value, false));
    std::vector<double> keys;
    for (CMapsTo6Pair pair(map.Get()); pair; ++pair) {
        ASSERT_EQ(pair.Key().GetKind(), xvAmount);
        keys.push_back(pair.Key().GetDouble());
    }
    EXPECT_EQ(keys, (std::vector<double>{12, 3.5})) << "in key text order";
    EXPECT_FALSE(map->SetKeyType(0x0B, nullptr)) << "no key type";
    EXPECT_EQ(map->GetKeySchema(), 0x904);
}

TEST(ValueMap, ValuesConvertBetweenDatesNumbersAndMoney)
{
    XPtr<CProject> project = AnnotationProject();
    struct Case
    {
        const char *what;
        std::int32_t from;
        XVariant value;
        std::int32_t to;
        int kind;
        double expected;
    };
    XVariant firstOfJanuary1900;
    firstOfJanuary1900.SetDate(2);
    XVariant money;
    money.SetMoney(25000);
    const Case cases[] = {
        {"a date to money: its day number", 0x806, firstOfJanuary1900, 0x103, xvMoney, 1},
        {"a number to a date: that many days after 31 December 1899", 0x904, Amount(1), 0x806,
         xvDate, 2},
        {"money to a number", 0x103, money, 0x904, xvAmount, 2.5},
        {"a date to a number", 0x806, firstOfJanuary1900, 0x904, xvAmount, 1},
        {"a number text to a number", 0x101, Text("7.25"), 0x904, xvAmount, 7.25},
        {"a text that is no number", 0x101, Text("seven"), 0x904, xvEmpty, 0},
    };
    for (const Case &c : cases) {
        XPtr<CMapsTo6> map = NewMap(*project);
        ASSERT_TRUE(map->SetValType(c.from, nullptr, nullptr)) << c.what;
        ASSERT_TRUE(map->SetAt(Text("k"), c.value, false)) << c.what;
        ASSERT_TRUE(map->SetValType(c.to, nullptr, nullptr)) << c.what;
        XVariant value;
        map->GetAt(Text("k"), value, false);
        ASSERT_EQ(value.GetKind(), c.kind) << c.what;
        if (c.kind == xvMoney) {
            EXPECT_EQ(value.GetMoney(), static_cast<std::int64_t>(c.expected * 10000)) << c.what;
        } else if (c.kind != xvEmpty) {
            EXPECT_DOUBLE_EQ(value.GetDouble(), c.expected) << c.what;
        }
    }
}

TEST(ValueMap, ACopyOwnsItsEntries)
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<CMapsTo6> map = NewMap(*project);
    ASSERT_TRUE(map->SetAt(Text("a"), Text("1"), true));
    XPtr<CMapsTo6> empty = map->CopyEx(false);
    EXPECT_TRUE(empty->Empty());
    EXPECT_EQ(empty->DefaultKey(), QStringLiteral("a"));
    XPtr<CMapsTo6> full = map->CopyEx(true);
    ASSERT_TRUE(full->Equals(*map));
    ASSERT_TRUE(full->SetAt(Text("b"), Text("2"), false));
    EXPECT_EQ(map->Count(), 1);
    EXPECT_FALSE(full->Equals(*map));
}

TEST(ValueMap, PictureKeysAreHeldAndMovedToTheCopiesPictures)
{
    XPtr<CProject> source = AnnotationProject();
    XPtr<CProject> target = AnnotationProject();
    CFieldDef *sourceField = NewField(*source);
    CFieldDef *targetField = NewField(*target);
    XPtr<XObj> sourcePicture;
    XPtr<XObj> targetPicture;
    ASSERT_TRUE(sourceField->FindCachedObject(fciPictureUrl, 0, &sourcePicture));
    ASSERT_TRUE(targetField->FindCachedObject(fciPictureUrl, 0, &targetPicture));
    XPtr<CMapsTo6> map = NewMap(*source);
    ASSERT_TRUE(map->SetKeyType(0x105, nullptr));
    XVariant key;
    key.SetObject(sourcePicture.Get());
    ASSERT_TRUE(map->SetAt(key, Text("empty picture"), true));
    {
        CMapsTo6Pair pair(map.Get());
        ASSERT_TRUE(pair);
        EXPECT_EQ(pair.Key().GetObject(), sourcePicture.Get());
        EXPECT_TRUE(pair.IsDefault());
    }

    CRecacheMap copies(CRecacheMap::EUnknown::drop);
    copies.Add(sourcePicture->AsDataUnknown(), targetPicture->AsDataUnknown());
    map->RemapRefs(copies, target.Get());
    EXPECT_EQ(map->Project(), target.Get());
    XVariant targetKey;
    targetKey.SetObject(targetPicture.Get());
    XVariant value;
    EXPECT_TRUE(map->GetAt(targetKey, value, false));
    EXPECT_EQ(value.GetText(), QStringLiteral("empty picture"));
    EXPECT_TRUE(map->IsDefaultKey(targetKey));
    EXPECT_FALSE(map->GetAt(key, value, false)) << "nothing of the source is left";
}

// ---- the map of a formula field ----

/// A map formula reading a text field, with two entries.
struct MapFieldFixture
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    CFieldDef *read = NewField(*project, 0x101);

    bool Make()
    {
        if (!formula || !read)
            return false;
        SetFunction(*project, *formula, "map", {FieldArgument(*read)});
        if (!formula->ValueMap())
            return false;
        XPtr<CMapsTo6> map = formula->ValueMap()->CopyEx(true);
        map->SetAt(Text("North"), Text("N"), false);
        map->SetAt(Text("South"), Text("S"), true);
        SetMap(*map);
        return formula->ValueMap()->Count() == 2;
    }

    void SetMap(const CMapsTo6 &map)
    {
        XPropAuto<CFormula6Prop> record(CFormula6::mValueMap);
        record.m_valueMap = map.CopyEx(true).Get();
        CDoingScope step(project.Get());
        formula->SetProp(&record);
    }
};

TEST(ValueMapField, AMapChangedThroughTheFormulaIsUndoneAndRedoneWhole)
{
    MapFieldFixture fixture;
    ASSERT_TRUE(fixture.Make());
    CFieldDef &formula = *fixture.formula;
    EXPECT_EQ(formula.ValueMap()->GetKeySchema(), 0x101);

    XPropAuto<CFormula6Prop> asked(CFormula6::mValueMap);
    ASSERT_TRUE(formula.GetProp(&asked, false));
    ASSERT_TRUE(asked.m_members & CFormula6::mValueMap);
    auto *given = dynamic_cast<CMapsTo6 *>(asked.m_valueMap.Get());
    ASSERT_NE(given, nullptr);
    ASSERT_NE(given, formula.ValueMap()) << "the caller gets a copy";
    ASSERT_TRUE(given->SetAt(Text("north"), Text("n"), false));
    fixture.SetMap(*given);
    EXPECT_EQ(Lookup(*formula.ValueMap(), "NORTH"), QStringLiteral("n"));
    EXPECT_EQ(fixture.project->UndoRedo(-1), 0);
    EXPECT_EQ(Lookup(*formula.ValueMap(), "NORTH"), QStringLiteral("N"));
    EXPECT_EQ(fixture.project->UndoRedo(1), 0);
    EXPECT_EQ(Lookup(*formula.ValueMap(), "NORTH"), QStringLiteral("n"));
    EXPECT_EQ(Lookup(*formula.ValueMap(), "West", true), QStringLiteral("S"));
}

TEST(ValueMapField, AStoredMapReadsBackEqual)
{
    MapFieldFixture fixture;
    ASSERT_TRUE(fixture.Make());
    CFieldDef *copy = NewField(*fixture.project);
    ASSERT_NE(copy, nullptr);
    ApplyAnnotationRecords(*fixture.project, *copy, AnnotationRecords(*fixture.formula));
    ASSERT_NE(copy->ValueMap(), nullptr);
    EXPECT_TRUE(copy->ValueMap()->Equals(*fixture.formula->ValueMap()));
}

TEST(ValueMapField, ValuesFollowTheFieldsNewTypeAndComeBackOnUndo)
{
    MapFieldFixture fixture;
    ASSERT_TRUE(fixture.Make());
    XPtr<CMapsTo6> numbers = fixture.formula->ValueMap()->CopyEx(true);
    numbers->SetAt(Text("East"), Text("4.5"), false);
    fixture.SetMap(*numbers);
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
    style.m_schema = 0x904;
    {
        CDoingScope step(fixture.project.Get());
        fixture.formula->SetProp(&style);
    }
    const CMapsTo6 *map = fixture.formula->ValueMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetValSchema() & 0xffff, 0x904);
    XVariant value;
    ASSERT_TRUE(map->GetAt(Text("East"), value, false));
    EXPECT_DOUBLE_EQ(value.GetDouble(), 4.5);
    ASSERT_TRUE(map->GetAt(Text("North"), value, false));
    EXPECT_TRUE(value.IsEmpty()) << "N is no number";
    EXPECT_EQ(fixture.project->UndoRedo(-1), 0);
    EXPECT_EQ(Lookup(*fixture.formula->ValueMap(), "North"), QStringLiteral("N"));
    EXPECT_EQ(Lookup(*fixture.formula->ValueMap(), "East"), QStringLiteral("4.5"));
}

TEST(ValueMapField, AMapIsTakenFromMemoryOnlyNeverFromStoredBytes)
{
    MapFieldFixture fixture;
    ASSERT_TRUE(fixture.Make());
    XPtr<CMapsTo6> before = fixture.formula->ValueMap()->CopyEx(true);
    XPtr<CMapsTo6> other = before->CopyEx(false);
    const XMapsTo6 *handed = other.Get();
    const char stored[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    {
        CDataHolder::ReadingScope reading(*fixture.project);
        fixture.formula->SetFieldValue(CFieldDef::tagValueMap, handed, 0);
        fixture.formula->SetFieldValue(CFieldDef::tagValueMap, stored, 8);
    }
    {
        CDoingScope step(fixture.project.Get());
        fixture.formula->SetFieldValue(CFieldDef::tagValueMap, stored, 8);
    }
    EXPECT_TRUE(fixture.formula->ValueMap()->Equals(*before));
}

} // namespace kvx::test::ValueMapTest
