// Field definitions: a new field's defaults, names cleaned of control characters, owners and
// flags by their rules, increments with undo, the stored form by file version read back, and
// value-map entries refused when cut or forged. The formula bookkeeping is in
// FieldDefFormulaTest.cpp.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldDefs/ValueMapEntry.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldDefSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace kvx::test::FieldDefTest {

using namespace FieldDefSupport;

TEST(FieldDefBasics, ANewFieldIsGeneralTextStoredByRecordsWithClassIdMinus18)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *field = NewField(*project);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetClassId(), ciFieldDef);
    EXPECT_EQ(field->TypeWord(), 0x20101);
    EXPECT_EQ(field->FieldType(), 1);
    EXPECT_EQ(field->GetKind(), 1);
    EXPECT_EQ(static_cast<XObj *>(field)->AsFieldDef(), static_cast<XChFieldDef *>(field));
    EXPECT_FALSE(field->IsReferencedByFormulas());
}

TEST(FieldDefBasics, ASchemaChangeTakesTheNewCategorysFormatsAndUndoBringsTheOldOnesBack)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *field = NewField(*project);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->FormatObject(), nullptr);
    SetInStep<std::int32_t>(*project, *field, CFieldDef::tagSchema, 0x904);
    ASSERT_NE(field->FormatObject(), nullptr);
    EXPECT_EQ(field->FormatObject()->GetClassId(), fciAmountFmt);
    SetInStep<std::int32_t>(*project, *field, CFieldDef::tagSchema, 0xA03);
    ASSERT_NE(field->FormatObject(), nullptr);
    CDataUnknown *money = field->FormatObject();
    EXPECT_EQ(money->GetClassId(), fciMoneyFmt);
    SetInStep<std::int32_t>(*project, *field, CFieldDef::tagSchema, 0x101);
    EXPECT_EQ(field->FormatObject(), nullptr);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(field->TypeWord(), 0xA03);
    EXPECT_EQ(field->FormatObject(), money);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(field->TypeWord(), 0x20101);
    EXPECT_EQ(field->FormatObject(), nullptr);
}

TEST(FieldDefBasics, NamesGivenWithALengthLoseTheirControlCharacters)
{
    struct Case
    {
        std::u16string given;
        QString stored;
    };
    const Case cases[] = {
        {u"A\r\nB", QStringLiteral("A B")},
        {u"\t\nName", QStringLiteral("Name")},
        {u"A \nB", QStringLiteral("A B")},
        {u"Plain", QStringLiteral("Plain")},
    };
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *field = NewField(*project);
    ASSERT_NE(field, nullptr);
    for (const Case &c : cases) {
        CDoingScope step(project.Get());
        field->SetFieldValue(CDataTNamed::nameTag, c.given.data(),
                             static_cast<int>(c.given.size()));
        EXPECT_EQ(field->NameText(), c.stored);
    }
}

TEST(FieldDefOwner, StoredFieldsAreOwner1OutsideReadingAndKind10CannotMakeAFormula)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *field = NewField(*project);
    ASSERT_NE(field, nullptr);
    XPtr<CFieldDefStyleProp> style;
    style.Assign(new CFieldDefStyleProp());
    style->m_members = CFieldDefStyle::mOwner;
    style->m_owner = 2;
    {
        CDoingScope step(project.Get());
        field->SetProp(style.Get());
    }
    EXPECT_EQ(field->Owner(), 1);
    style->m_owner = 3;
    {
        CDoingScope step(project.Get());
        field->SetProp(style.Get());
    }
    EXPECT_EQ(field->Owner(), 1);
    {
        CDataHolder::ReadingScope reading(*project);
        const std::int16_t stored = 2;
        field->SetFieldValue(CFieldDef::tagOwner, &stored, 0);
    }
    EXPECT_EQ(field->Owner(), 2);
}

TEST(FieldDefOwner, ASchemaWithTheFormulaBitReadFromAFileMakesAFormulaField)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *field = NewField(*project);
    ASSERT_NE(field, nullptr);
    {
        CDataHolder::ReadingScope reading(*project);
        const std::int32_t schema = 0x10904;
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
    EXPECT_TRUE(field->IsFormulaField());
    EXPECT_EQ(field->TypeWord(), 0x10904);
}

TEST(FieldDefFlags, TheUniqueFlagStaysOnExactlyOneField)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *fields[] = {NewField(*project), NewField(*project), NewField(*project)};
    for (CFieldDef *field : fields)
        ASSERT_NE(field, nullptr);
    for (CFieldDef *chosen : fields) {
        SetInStep<std::int16_t>(*project, *chosen, CFieldDef::tagLowFlags, 0x20);
        for (CFieldDef *field : fields)
            EXPECT_EQ((field->Flags() & 0x20) != 0, field == chosen);
    }
}

TEST(FieldDefFlags, TheMailOptionReadFromAFileStaysOnlyOnAMailField)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *phone = NewField(*project);
    CFieldDef *mail = NewField(*project);
    ASSERT_TRUE(phone && mail);
    SetInStep<std::int32_t>(*project, *phone, CFieldDef::tagSchema, 0x401);
    SetInStep<std::int32_t>(*project, *mail, CFieldDef::tagSchema, 0xD01);
    CDataHolder::ReadingScope reading(*project);
    const std::int16_t high = 0x40;
    phone->SetFieldValue(CFieldDef::tagHighFlags, &high, 0);
    mail->SetFieldValue(CFieldDef::tagHighFlags, &high, 0);
    EXPECT_EQ(phone->Flags() & 0x40, 0);
    EXPECT_EQ(mail->Flags() & 0x40, 0x40);
}

TEST(FieldDefIncrement, ValuesFillOnlyTheMembersAskedForAndUndoRestoresThem)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *field = NewField(*project);
    ASSERT_NE(field, nullptr);
    SetInStep<std::int32_t>(*project, *field, CFieldDef::tagIncrement1, 5);
    SetInStep<std::int32_t>(*project, *field, CFieldDef::tagIncrement2, 7);
    SetInStep<std::int32_t>(*project, *field, CFieldDef::tagIncrement2, 9);
    EXPECT_EQ(field->IncrementValue(1), 9);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(field->IncrementValue(1), 7);

    CIncrementStyle style(CIncrementStyle::mSecondValue);
    ASSERT_TRUE(field->GetIncrementStyle(style));
    EXPECT_EQ(style.m_members, CIncrementStyle::mSecondValue);
    EXPECT_EQ(style.m_secondValue, 7);

    SetInStep<std::int16_t>(*project, *field, CFieldDef::tagIncrementFlags, 3);
    SetInStep<std::int16_t>(*project, *field, CFieldDef::tagIncrementFlags, 0);
    EXPECT_EQ(field->IncrementFlags(), 0);
}

TEST(FieldDefStorage, AnOlderTargetGetsNoHighFlagsAndAPlainTextSchemaForMail)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *mail = NewField(*project);
    ASSERT_NE(mail, nullptr);
    SetInStep<std::int32_t>(*project, *mail, CFieldDef::tagSchema, 0xD01);
    struct Case
    {
        int version;
        std::int32_t schema;
        bool highFlags;
    };
    for (const Case &c : {Case{0x700F1, 0x101, false}, Case{0xB00F2, 0xD01, true}}) {
        const auto records = AnnotationRecords(*mail, c.version);
        const auto tags = AnnotationTags(records);
        ASSERT_FALSE(records.empty());
        std::int32_t schema = 0;
        std::memcpy(&schema, records.front().data.data(), sizeof schema);
        EXPECT_EQ(schema, c.schema) << c.version;
        EXPECT_EQ(std::count(tags.begin(), tags.end(), CFieldDef::tagHighFlags),
                  c.highFlags ? 1 : 0);
    }
}

TEST(FieldDefStorage, AFieldReadBackFromItsRecordsEqualsTheOriginal)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *original = NewField(*project);
    CFieldDef *copy = NewField(*project);
    ASSERT_TRUE(original && copy);
    SetInStep<std::int32_t>(*project, *original, CFieldDef::tagSchema, 0x904);
    SetInStep<std::int16_t>(*project, *original, CFieldDef::tagLowFlags, 0x9);
    SetInStep<std::int16_t>(*project, *original, CFieldDef::tagHighFlags, 0x180);
    SetInStep<std::int32_t>(*project, *original, CFieldDef::tagIncrement3, -4);
    const std::u16string name = u"Budget";
    {
        CDoingScope step(project.Get());
        original->SetFieldValue(CDataTNamed::nameTag, name.data(), static_cast<int>(name.size()));
    }
    ApplyAnnotationRecords(*project, *copy, AnnotationRecords(*original));
    EXPECT_EQ(copy->TypeWord(), 0x904);
    EXPECT_EQ(copy->Flags(), 0x189);
    EXPECT_EQ(copy->IncrementValue(2), -4);
    EXPECT_EQ(copy->NameText(), QStringLiteral("Budget"));
    EXPECT_EQ(AnnotationRecords(*copy), AnnotationRecords(*original));
}

TEST(FieldDefStorage, ACopyKeepsNoReferenceIntoTheSourceProject)
{
    XPtr<CProject> source = AnnotationProject();
    CFieldDef *field = NewField(*source);
    ASSERT_NE(field, nullptr);
    SetInStep<std::int32_t>(*source, *field, CFieldDef::tagSchema, 0xA03);
    ASSERT_NE(field->FormatObject(), nullptr);
    XPtr<CProject> target = AnnotationProject();
    CFieldDef *other = NewField(*target);
    ASSERT_NE(other, nullptr);
    SetInStep<std::int32_t>(*target, *other, CFieldDef::tagSchema, 0xA03);
    CDataUnknown *targetMoney = other->FormatObject();
    ASSERT_NE(targetMoney, nullptr);
    // The map knows only the money format; every other reference has no copy.
    CRecacheMap copies(CRecacheMap::EUnknown::drop);
    copies.Add(field->FormatObject(), targetMoney);
    field->RemapRefs(copies);
    EXPECT_EQ(field->FormatObject(), targetMoney);
    for (int which = 0; which < 3; ++which) {
        CDataUnknown *held = field->FormatReference(which);
        EXPECT_TRUE(held == nullptr || held->GetFactory() == target.Get()) << which;
    }
    // Within one project an unknown reference stays; after a copy it is dropped, never kept.
    CRecacheMap merge(CRecacheMap::EUnknown::keep);
    field->RemapRefs(merge);
    EXPECT_EQ(field->FormatObject(), targetMoney);
    CRecacheMap empty(CRecacheMap::EUnknown::drop);
    field->RemapRefs(empty);
    EXPECT_EQ(field->FormatObject(), nullptr);
}

TEST(FieldDefStyles, Kind10GivesSchemaOwnerAndTheFlagsAsMembers)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *field = NewField(*project);
    ASSERT_NE(field, nullptr);
    SetInStep<std::int16_t>(*project, *field, CFieldDef::tagLowFlags, 0x28);
    CFieldDefStyle style(CFieldDefStyle::mSchema | CFieldDefStyle::mLink);
    ASSERT_TRUE(field->GetFieldDefStyle(style));
    EXPECT_EQ(style.m_members, CFieldDefStyle::mSchema | CFieldDefStyle::mLink);
    EXPECT_EQ(style.m_schema, 0x20101);
    EXPECT_EQ(style.m_flags & 0x28, 0x28);

    CFieldDefStyle none(0);
    ASSERT_TRUE(field->GetFieldDefStyle(none));
    EXPECT_EQ(none.m_owner, 1);
}

// ---- value-map entries ----

QByteArray TextMoneyEntry(const QString &text, std::int64_t money)
{
    CValueMapEntry entry;
    entry.isDefault = true;
    entry.key.SetText(text);
    entry.value.SetMoney(money);
    return entry.Encode();
}

TEST(FieldDefValueMap, AnEntryOfTextAndMoneyHasTheDocumentedSizeAndReadsBack)
{
    const QByteArray block = TextMoneyEntry(QStringLiteral("North"), 123456789012LL);
    EXPECT_EQ(block.size(), 1 + (8 + 2 * 5) + 12);
    CValueMapEntry read;
    ASSERT_EQ(
        CValueMapEntry::Decode(block.constData(), static_cast<int>(block.size()), nullptr, read),
        CValueMapEntry::EDecode::Read);
    EXPECT_TRUE(read.isDefault);
    EXPECT_EQ(read.key.GetText(), QStringLiteral("North"));
    EXPECT_EQ(read.value.GetMoney(), 123456789012LL);
}

TEST(FieldDefValueMap, CutOverlongAndForgedBlocksAreRefusedWhole)
{
    const QByteArray good = TextMoneyEntry(QStringLiteral("Key"), 5);
    QByteArray forgedCount = good;
    const std::uint32_t huge = 0x7fffffff;
    std::memcpy(forgedCount.data() + 1 + 4, &huge, sizeof huge);
    struct Case
    {
        const char *what;
        QByteArray block;
        CValueMapEntry::EDecode expected;
    };
    const Case cases[] = {
        {"empty", QByteArray(), CValueMapEntry::EDecode::Truncated},
        {"flag only", good.left(1), CValueMapEntry::EDecode::Truncated},
        {"cut in the key text", good.left(10), CValueMapEntry::EDecode::Truncated},
        {"cut in the money", good.left(good.size() - 1), CValueMapEntry::EDecode::Truncated},
        {"a text count past the end", forgedCount, CValueMapEntry::EDecode::Truncated},
        {"bytes after the value", good + QByteArray(3, 'x'), CValueMapEntry::EDecode::TrailingData},
    };
    for (const Case &c : cases) {
        CValueMapEntry read;
        read.key.SetInt(77);
        EXPECT_EQ(CValueMapEntry::Decode(c.block.constData(), static_cast<int>(c.block.size()),
                                         nullptr, read),
                  c.expected)
            << c.what;
        EXPECT_EQ(read.key.GetInt(), 77) << c.what << ": nothing taken from a refused block";
    }
}

TEST(FieldDefValueMap, AFormulaFieldKeepsOnlyWholeEntries)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *field = NewField(*project);
    ASSERT_NE(field, nullptr);
    SetInStep<std::int16_t>(*project, *field, CFieldDef::tagOwner, 3);
    const QByteArray good = TextMoneyEntry(QStringLiteral("A"), 1);
    {
        CDataHolder::ReadingScope reading(*project);
        field->SetFieldValue(CFieldDef::tagMapEntry, good.constData(),
                             static_cast<int>(good.size()));
    }
    EXPECT_EQ(field->ValueMap(), nullptr) << "an entry without a map is dropped";

    XPtr<CMapsTo6> moneyValues(new CMapsTo6(project.Get()));
    ASSERT_TRUE(moneyValues->SetValType(0x103, nullptr, nullptr));
    {
        CDoingScope step(project.Get());
        const XMapsTo6 *handed = moneyValues.Get();
        field->SetFieldValue(CFieldDef::tagValueMap, handed, 0);
    }
    ASSERT_NE(field->ValueMap(), nullptr);
    CDataHolder::ReadingScope reading(*project);
    field->SetFieldValue(CFieldDef::tagMapEntry, good.constData(), static_cast<int>(good.size()));
    field->SetFieldValue(CFieldDef::tagMapEntry, good.constData(), 5);
    ASSERT_EQ(field->ValueMap()->Count(), 1);
    XVariant key;
    key.SetText(QStringLiteral("A"));
    XVariant value;
    EXPECT_TRUE(field->ValueMap()->GetAt(key, value, false));
    EXPECT_EQ(value.GetMoney(), 1);
}

} // namespace kvx::test::FieldDefTest
