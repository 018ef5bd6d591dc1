// The project style (kind 23) and the chart-constant record (kind 44): member operations, the
// values of a new project and the kinds' properties.

#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx {

namespace {

CProjectStyle fullProjectStyle()
{
    CProjectStyle style(CProjectStyle::AllMembers);
    style.m_showSymbols = 1;
    style.m_setting2 = 0;
    style.m_showHiddenBoxes = 1;
    style.m_showHiddenLines = 0;
    style.m_showPageLines = 1;
    style.m_showHiddenFields = 0;
    style.m_autoRecalc = 1;
    style.m_plainEmbedded = 0;
    style.m_setting9 = 1;
    style.m_setting10 = 0;
    style.m_showRuler = 1;
    style.m_showGrid = 0;
    style.m_showComments = 1;
    style.m_fieldDefsLocked = 0;
    style.m_embeddedDrawingMode = 2;
    style.m_text1.SetText(u"one");
    style.m_reportTitle.SetText(u"Quarterly");
    style.m_text3.SetText(u"a rather longer third text");
    style.m_text4.SetText(u"");
    style.m_text5.SetText(u"five");
    const unsigned char fields[] = {1, 0, 0, 0, 7, 0, 0, 0};
    style.m_identifyingFields.SetBytes(sizeof fields, fields);
    style.m_text7.SetText(u"Sales;Staff");
    return style;
}

using ProjectRow = test::MemberRow<CProjectStyle>;

// One row per byte member: flipping it loses exactly its bit.
std::vector<ProjectRow> byteRows()
{
    std::vector<ProjectRow> rows;
    for (std::int32_t bit = 1; bit <= CProjectStyle::AllMembers; bit <<= 1) {
        if (!(bit & CProjectStyle::byteMembers))
            continue;
        rows.push_back(
            {"a yes/no byte", [bit](CProjectStyle &s) { *s.ByteOf(bit) ^= 1; }, bit, false});
    }
    return rows;
}

} // namespace

TEST(ProjectStyle, MembersTable)
{
    std::vector<ProjectRow> rows = byteRows();
    ASSERT_EQ(rows.size(), 14u);
    const std::vector<ProjectRow> others = {
        {"drawing mode", [](CProjectStyle &s) { s.m_embeddedDrawingMode = -1; },
         CProjectStyle::mEmbeddedDrawingMode, false},
        {"text 1", [](CProjectStyle &s) { s.m_text1.SetText(u"One"); }, CProjectStyle::mText1,
         false},
        {"report title", [](CProjectStyle &s) { s.m_reportTitle.SetText(u"Quarterly "); },
         CProjectStyle::mReportTitle, false},
        {"text 3", [](CProjectStyle &s) { s.m_text3.SetInt(3); }, CProjectStyle::mText3, false},
        {"text 4: empty text against no value", [](CProjectStyle &s) { s.m_text4.Clear(); },
         CProjectStyle::mText4, false},
        {"text 5", [](CProjectStyle &s) { s.m_text5.SetText(u"fivE"); }, CProjectStyle::mText5,
         false},
        {"identifying fields", [](CProjectStyle &s) { s.m_identifyingFields.GetBytes()[4] = 8; },
         CProjectStyle::mIdentifyingFields, false},
        {"text 7", [](CProjectStyle &s) { s.m_text7.SetText(u"Sales"); }, CProjectStyle::mText7,
         false},
        {"the same text held again", [](CProjectStyle &s) { s.m_text1.SetText(u"one"); }, 0, true},
    };
    rows.insert(rows.end(), others.begin(), others.end());
    test::runMemberTable(fullProjectStyle(), rows);
}

TEST(ProjectStyle, ConstructorMasksAndEmptiesTheValues)
{
    CProjectStyle style(-1);
    EXPECT_EQ(style.m_members, 0x3fffff);
    EXPECT_EQ(style.GetAllMembers(), 0x3fffff);
    EXPECT_EQ(style.GetActiveMembers(), 0x3fffff);
    EXPECT_EQ(style.m_showSymbols, 0);
    EXPECT_EQ(style.m_embeddedDrawingMode, 0);
    for (std::int32_t bit = 1; bit <= CProjectStyle::AllMembers; bit <<= 1) {
        SCOPED_TRACE(bit);
        EXPECT_EQ(style.ByteOf(bit) != nullptr, (bit & CProjectStyle::byteMembers) != 0);
        EXPECT_EQ(style.ValueOf(bit) != nullptr, (bit & CProjectStyle::valueMembers) != 0);
        if (const XVariant *value = style.ValueOf(bit)) {
            EXPECT_TRUE(value->IsEmpty());
        }
    }
}

TEST(ProjectStyle, EmptyTextAndEmptyValueDiffer)
{
    CProjectStyle a(CProjectStyle::mReportTitle);
    CProjectStyle b(CProjectStyle::mReportTitle);
    a.m_reportTitle.SetText(u"");
    EXPECT_FALSE(a.EqualMembers(b));
    EXPECT_FALSE(b.EqualMembers(a));
    b.m_reportTitle.SetText(u"");
    EXPECT_TRUE(a.EqualMembers(b));
    // Values of members that are not defined are not compared.
    a.m_text1.SetText(u"only here");
    EXPECT_TRUE(a.EqualMembers(b));
}

TEST(ProjectStyle, IntersectLosesOnlyTheShowGridBit)
{
    CProjectStyle a = fullProjectStyle();
    CProjectStyle b = fullProjectStyle();
    b.m_showGrid = 1;
    a.IntersectMembers(b);
    EXPECT_EQ(a.m_members, 0x3fffff & ~0x20000);
    EXPECT_EQ(a.m_showGrid, 0) << "no value changes";
}

TEST(ProjectStyle, CompleteFillsEverythingButTheOwnShowSymbols)
{
    CProjectStyle own(CProjectStyle::mShowSymbols);
    own.m_showSymbols = 0;
    const CProjectStyle full = fullProjectStyle();
    own.CompleteMembers(full);
    EXPECT_EQ(own.m_members, 0x3fffff);
    EXPECT_EQ(own.m_showSymbols, 0);
    CProjectStyle expected = full;
    expected.m_showSymbols = 0;
    EXPECT_TRUE(own.EqualMembers(expected));
    EXPECT_EQ(own.m_text3.GetText(), "a rather longer third text");
}

TEST(ProjectStyle, CopiesOwnTheirValues)
{
    CProjectStyle source = fullProjectStyle();
    CProjectStyle copy(source);
    EXPECT_TRUE(copy.EqualMembers(source));
    source.m_identifyingFields.GetBytes()[0] = 9;
    source.m_text3.SetText(u"changed");
    EXPECT_EQ(copy.m_identifyingFields.GetBytes()[0], 1);
    EXPECT_EQ(copy.m_text3.GetText(), "a rather longer third text");
    EXPECT_FALSE(copy.EqualMembers(source));
}

TEST(ProjectStyle, NewProjectValues)
{
    CProjectStyle style(0);
    style.m_text1.SetInt(5);
    style.SetNewProjectValues();
    EXPECT_EQ(style.m_members, 0x3fffff);
    const std::int32_t on = 0x1 | 0x2 | 0x4000 | 0x40000;
    for (std::int32_t bit = 1; bit <= CProjectStyle::AllMembers; bit <<= 1) {
        SCOPED_TRACE(bit);
        if (const std::uint8_t *byte = style.ByteOf(bit)) {
            EXPECT_EQ(*byte, (bit & on) ? 1 : 0);
        }
        if (const XVariant *value = style.ValueOf(bit)) {
            const std::int32_t kind = bit == CProjectStyle::mIdentifyingFields ? xvBytes : xvText;
            EXPECT_EQ(value->GetKind(), kind);
            EXPECT_EQ(kind == xvText ? value->GetTextLength() : value->GetBytesLength(), 0u);
        }
    }
    EXPECT_EQ(style.m_embeddedDrawingMode, -1);
}

TEST(ProjectStyle, PropertyReadsASingleMemberByItsBit)
{
    XPtr<XProperty> made;
    ASSERT_TRUE(XCreateProp(&made, xpProjectStyle));
    auto &stored = dynamic_cast<CProjectStyle &>(*made);
    stored = fullProjectStyle();
    stored.m_fieldDefsLocked = 1;

    // A reader asking for one member gets a word that holds at most that bit.
    XPropAuto<CProjectStyleProp> asked(CProjectStyle::mFieldDefsLocked);
    ASSERT_TRUE(asked.CompleteFrom(*made, asked.GetMembers()));
    EXPECT_EQ(asked.GetMembers(), CProjectStyle::mFieldDefsLocked);
    EXPECT_EQ(asked.m_fieldDefsLocked, 1);

    XPtr<XProperty> copy;
    ASSERT_TRUE(made->Duplicate(&copy));
    EXPECT_TRUE(copy->IsEqual(*made));
    EXPECT_EQ(dynamic_cast<CProjectStyle &>(*copy).m_text7.GetText(), "Sales;Staff");
}

// Chart constants ---------------------------------------------------------------------------

TEST(ConstantStyle, MembersTable)
{
    CConstantStyle base(CConstantStyle::AllMembers);
    base.m_name.SetText(u"Rate");
    base.m_kindWord = 0x37;
    test::runMemberTable<CConstantStyle>(
        base, {
                  {"name", [](CConstantStyle &s) { s.m_name.SetText(u"rate"); },
                   CConstantStyle::maskName, false},
                  {"name of another kind", [](CConstantStyle &s) { s.m_name.SetInt(1); },
                   CConstantStyle::maskName, false},
                  {"flag byte above the kind", [](CConstantStyle &s) { s.m_kindWord = 0x47; },
                   CConstantStyle::maskKind, false},
                  {"value kind", [](CConstantStyle &s) { s.m_kindWord = 0x35; },
                   CConstantStyle::maskKind, false},
              });
}

TEST(ConstantStyle, RequestRecordAndPropertyAreTheSameClass)
{
    // The formula engine asks for one member with a record on its stack.
    CConstantStyle request(CConstantStyle::maskKind);
    EXPECT_EQ(request.m_members, CConstantStyle::maskKind);
    request.m_kindWord = 0x35;
    EXPECT_EQ(request.ValueKind(), 5);
    EXPECT_EQ(CConstantStyle(0xff).m_members, 0x3);

    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, xpConstantStyle));
    EXPECT_EQ(property->GetAllMembers(), 0x3);
    auto &record = dynamic_cast<CConstantStyle &>(*property);
    EXPECT_EQ(record.m_members, 0);
    record.m_name.SetText(u"Budget");
    record.m_kindWord = 7;
    XPropAuto<CConstantStyleProp> filled(CConstantStyle::maskName);
    ASSERT_TRUE(filled.CompleteFrom(*property, CConstantStyle::maskName));
    EXPECT_EQ(filled.GetMembers(), CConstantStyle::maskName);
    EXPECT_EQ(filled.m_name.GetText(), "Budget");
    EXPECT_EQ(filled.m_kindWord, 0) << "a member that was not asked for is not taken";
}

} // namespace kvx
