// Chart constants: the built-in "TODAY", value kinds and their resets with undo, values set only
// within their kind, the records written by file version and read back, kinds this engine
// holds no value of kept through a round trip, and the constant style.

#include "AnnotationTestSupport.h"
#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Smorvale/Model/XChConstant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test {

namespace {

CConstant *NewTestConstant(CProject &project, const QString &name)
{
    XPtr<XChConstant> made;
    project.Creation().NewConstant(&made, name);
    return dynamic_cast<CConstant *>(made.Get());
}

void SetKind(CProject &project, CConstant &constant, std::int32_t kind)
{
    CDoingScope step(&project);
    constant.SetFieldValue(CConstant::tagKind, &kind, 0);
}

void SetValueInStep(CProject &project, CConstant &constant, const XVariant &value)
{
    CDoingScope step(&project);
    constant.SetValue(value);
}

XVariant TextValue(const QString &text)
{
    XVariant value;
    value.SetText(text);
    return value;
}

XVariant AmountValue(double number)
{
    XVariant value;
    value.SetAmount(number);
    return value;
}

} // namespace

TEST(ConstantToday, IsBuiltInNamedTodayAndAnswersTheProjectsDateOnEveryRead)
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<XChConstant> found;
    ASSERT_TRUE(project->GetConstant(CConstant::todayId, &found));
    auto *today = dynamic_cast<CConstant *>(found.Get());
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->NameText(), QStringLiteral("TODAY"));

    const double number = 12.5;
    today->SetFieldValue(CConstant::tagNumber, &number, 0);
    today->SetValue(AmountValue(3.0));
    // The project's clock runs on between two readings, so the value lies between them.
    XVariant value;
    const double before = project->CurrentDate();
    EXPECT_TRUE(today->GetValue(value));
    const double after = project->CurrentDate();
    EXPECT_EQ(value.GetKind(), xvDate);
    EXPECT_GE(value.GetDouble(), before);
    EXPECT_LE(value.GetDouble(), after);
    EXPECT_TRUE(AnnotationTags(AnnotationRecords(*today)).empty());
}

TEST(ConstantKinds, ChangingTheKindResetsTheValueAndUndoBringsTheTextBack)
{
    XPtr<CProject> project = AnnotationProject();
    CConstant *constant = NewTestConstant(*project, QStringLiteral("Rate"));
    ASSERT_NE(constant, nullptr);
    SetKind(*project, *constant, xvText);
    SetValueInStep(*project, *constant, TextValue(QStringLiteral("high")));

    SetKind(*project, *constant, xvAmount);
    XVariant value;
    constant->GetValue(value);
    EXPECT_EQ(value.GetKind(), xvAmount);
    EXPECT_EQ(value.GetDouble(), 0.0);

    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(constant->ValueKind(), xvText);
    constant->GetValue(value);
    EXPECT_EQ(value.GetText(), QStringLiteral("high"));
}

TEST(ConstantKinds, EachKindGetsItsOwnFreshValue)
{
    struct Row
    {
        std::int32_t kind;
        std::int32_t valueKind;
        const char *why;
    };
    const Row rows[] = {
        {xvEmpty, xvEmpty, "no value"},
        {xvText, xvText, "an empty text"},
        {xvAmount, xvAmount, "the number 0"},
        {xvDate, xvDate, "today"},
    };
    for (const Row &row : rows) {
        XPtr<CProject> project = AnnotationProject();
        CConstant *constant = NewTestConstant(*project, QStringLiteral("C"));
        ASSERT_NE(constant, nullptr);
        // Start from another kind with a value, so that the change is a real one.
        if (row.kind == xvText) {
            SetKind(*project, *constant, xvAmount);
            SetValueInStep(*project, *constant, AmountValue(9.0));
        } else {
            SetKind(*project, *constant, xvText);
            SetValueInStep(*project, *constant, TextValue(QStringLiteral("x")));
        }
        // The clock runs on (in milliseconds) while the kind changes: "today" lies between.
        const double before = project->CurrentDate();
        SetKind(*project, *constant, row.kind);
        const double after = project->CurrentDate();
        XVariant value;
        EXPECT_EQ(constant->GetValue(value), row.kind != xvEmpty) << row.why;
        EXPECT_EQ(value.GetKind(), row.valueKind) << row.why;
        if (row.kind == xvDate) {
            EXPECT_GE(value.GetDouble(), before);
            EXPECT_LE(value.GetDouble(), after);
        }
        if (row.kind == xvText) {
            EXPECT_TRUE(value.GetText().isEmpty()) << row.why;
        }
    }
}

TEST(ConstantKinds, AnUnknownKindIsKeptThroughARoundTripWithItsValueUntouched)
{
    XPtr<CProject> project = AnnotationProject();
    CConstant *constant = NewTestConstant(*project, QStringLiteral("Odd"));
    ASSERT_NE(constant, nullptr);
    SetKind(*project, *constant, xvAmount);
    SetValueInStep(*project, *constant, AmountValue(4.0));
    SetKind(*project, *constant, 5);
    EXPECT_EQ(constant->ValueKind(), 5);
    XVariant value;
    constant->GetValue(value);
    EXPECT_EQ(value.GetDouble(), 4.0);

    CConstantStyle style(CConstantStyle::maskKind);
    constant->GetConstantStyle(style);
    EXPECT_EQ(style.ValueKind(), 5);

    const std::vector<FormatRecord> records = AnnotationRecords(*constant);
    CConstant *copy = NewTestConstant(*project, QStringLiteral("Copy"));
    ASSERT_NE(copy, nullptr);
    ApplyAnnotationRecords(*project, *copy, records);
    EXPECT_EQ(copy->ValueKind(), 5);
}

TEST(ConstantValues, AValueIsSetOnlyWithinItsKind)
{
    XPtr<CProject> project = AnnotationProject();
    CConstant *constant = NewTestConstant(*project, QStringLiteral("N"));
    ASSERT_NE(constant, nullptr);
    SetKind(*project, *constant, xvAmount);
    SetValueInStep(*project, *constant, AmountValue(2.5));
    SetValueInStep(*project, *constant, TextValue(QStringLiteral("no")));
    const char16_t text[] = u"late";
    constant->SetFieldValue(CConstant::tagText, text, 0);
    XVariant value;
    constant->GetValue(value);
    EXPECT_EQ(value.GetKind(), xvAmount);
    EXPECT_EQ(value.GetDouble(), 2.5);
}

TEST(ConstantValues, TextRecordsRunToTheirLengthOrTerminatorAndNoDataIsEmpty)
{
    struct Row
    {
        const char16_t *data;
        int count;
        const char *expected;
    };
    const char16_t longer[] = u"abcdef";
    const Row rows[] = {
        {longer, 3, "abc"},
        {longer, 0, "abcdef"},
        {nullptr, 0, ""},
    };
    for (const Row &row : rows) {
        XPtr<CProject> project = AnnotationProject();
        CConstant *constant = NewTestConstant(*project, QStringLiteral("T"));
        ASSERT_NE(constant, nullptr);
        SetKind(*project, *constant, xvText);
        SetValueInStep(*project, *constant, TextValue(QStringLiteral("before")));
        constant->SetFieldValue(CConstant::tagText, row.data, row.count);
        XVariant value;
        constant->GetValue(value);
        EXPECT_EQ(value.GetText(), QString::fromUtf8(row.expected)) << row.count;
    }
}

TEST(ConstantValues, SettingTheSameValueAgainRecordsNothing)
{
    XPtr<CProject> project = AnnotationProject();
    CConstant *constant = NewTestConstant(*project, QStringLiteral("S"));
    ASSERT_NE(constant, nullptr);
    SetKind(*project, *constant, xvText);
    SetValueInStep(*project, *constant, TextValue(QStringLiteral("same")));
    const long steps = AnnotationUndoSteps(*project);

    SetKind(*project, *constant, xvText);
    SetValueInStep(*project, *constant, TextValue(QStringLiteral("same")));
    {
        CDoingScope step(project.Get());
        const std::int8_t flag = 0;
        constant->SetFieldValue(CConstant::tagFlag, &flag, 0);
    }
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);
}

TEST(ConstantRecords, TheFlagIsWrittenOnlyForFilesThatKnowIt)
{
    XPtr<CProject> project = AnnotationProject();
    CConstant *constant = NewTestConstant(*project, QStringLiteral("Flagged"));
    ASSERT_NE(constant, nullptr);
    SetKind(*project, *constant, xvAmount);
    SetValueInStep(*project, *constant, AmountValue(7.0));
    {
        CDoingScope step(project.Get());
        const std::int8_t flag = 3;
        constant->SetFieldValue(CConstant::tagFlag, &flag, 0);
    }
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*constant)),
              (std::vector<int>{CConstant::tagKind, CConstant::tagNumber, CConstant::tagFlag,
                                CDataTNamed::nameTag}));
    const std::vector<FormatRecord> old = AnnotationRecords(*constant, 590065);
    EXPECT_EQ(AnnotationTags(old),
              (std::vector<int>{CConstant::tagKind, CConstant::tagNumber, CDataTNamed::nameTag}));

    CConstant *read = NewTestConstant(*project, QStringLiteral("Read"));
    ASSERT_NE(read, nullptr);
    ApplyAnnotationRecords(*project, *read, old);
    EXPECT_EQ(read->Flag(), 0);
    XVariant value;
    read->GetValue(value);
    EXPECT_EQ(value.GetDouble(), 7.0);
}

TEST(ConstantStyleOfAConstant, CarriesTheNameAndTheFlagAboveTheKind)
{
    XPtr<CProject> project = AnnotationProject();
    CConstant *constant = NewTestConstant(*project, QStringLiteral("Styled"));
    ASSERT_NE(constant, nullptr);
    XPtr<CConstantStyleProp> style;
    style.Assign(new CConstantStyleProp());
    style->m_members = CConstantStyle::AllMembers;
    style->m_name.SetText(QStringLiteral("Renamed"));
    style->m_kindWord = (2 << 4) | xvText;
    {
        CDoingScope step(project.Get());
        constant->SetProp(style.Get());
    }
    CConstantStyle read(0);
    ASSERT_TRUE(constant->GetStyle(read));
    EXPECT_EQ(read.m_members, CConstantStyle::AllMembers);
    EXPECT_EQ(read.m_name.GetText(), QStringLiteral("Renamed"));
    EXPECT_EQ(read.m_kindWord, (2 << 4) | xvText);
    EXPECT_EQ(constant->GetKey64(), (std::int64_t(-33) << 32) | constant->GetId());
}

TEST(ConstantLookup, TheProjectFindsAConstantByItsNameForTheFormulaEngine)
{
    XPtr<CProject> project = AnnotationProject();
    CConstant *constant = NewTestConstant(*project, QStringLiteral("Budget"));
    ASSERT_NE(constant, nullptr);
    SetKind(*project, *constant, xvAmount);
    SetValueInStep(*project, *constant, AmountValue(1250.0));

    XVariant value;
    XChConstant *found = nullptr;
    ASSERT_TRUE(project->FindConstant(QStringLiteral("Budget"), value, &found));
    XPtr<XChConstant> held;
    held.Attach(found);
    EXPECT_EQ(static_cast<XObj *>(found), static_cast<XObj *>(constant));
    EXPECT_EQ(value.GetDouble(), 1250.0);
    EXPECT_EQ(found->GetId(), constant->GetId());

    XVariant today;
    ASSERT_TRUE(project->FindConstant(QStringLiteral("TODAY"), today, nullptr));
    EXPECT_EQ(today.GetKind(), xvDate);
    EXPECT_FALSE(project->FindConstant(QStringLiteral("budget"), value, nullptr))
        << "names compare with their case";
}

} // namespace kvx::test
