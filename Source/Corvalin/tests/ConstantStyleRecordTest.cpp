// The chart constant's record (kind 44) as a property: its value compared by content, its type
// word exactly, and the general record operations over both.

#include "Corvalin/Styles/ConstantStyles.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ConstantStyleRecordTest {

namespace {

XVariant textValue(const char16_t *text)
{
    XVariant value;
    value.SetText(text);
    return value;
}

} // namespace

TEST(ConstantStyleRecord, NewPropertyAnswersItsMaskWithNothingDefined)
{
    XPtr<XProperty> made;
    ASSERT_TRUE(XCreateProp(&made, xpConstantStyle));
    EXPECT_EQ(made->GetAllMembers(), 0x3);
    EXPECT_EQ(made->GetMembers(), 0);
    const auto *record = dynamic_cast<const CConstantStyle *>(made.Get());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->m_name.IsEmpty());
}

TEST(ConstantStyleRecord, MembersTable)
{
    CConstantStyle base(CConstantStyle::AllMembers);
    base.m_name = textValue(u"Budget");
    base.m_kindWord = xvText;
    using Row = MemberRow<CConstantStyle>;
    runMemberTable(base,
                   std::vector<Row>{
                       {"an equal text in another value",
                        [](CConstantStyle &s) { s.m_name = textValue(u"Budget"); }, 0, true},
                       {"another text", [](CConstantStyle &s) { s.m_name = textValue(u"budget"); },
                        CConstantStyle::maskName, false},
                       {"a number", [](CConstantStyle &s) { s.m_name.SetInt(3); },
                        CConstantStyle::maskName, false},
                       {"another type", [](CConstantStyle &s) { s.m_kindWord = xvInt; },
                        CConstantStyle::maskKind, false},
                       {"a flag above the type", [](CConstantStyle &s) { s.m_kindWord |= 0x10; },
                        CConstantStyle::maskKind, false},
                   });
}

TEST(ConstantStyleRecord, TheTypeIsTheLowFourBits)
{
    CConstantStyle record(CConstantStyle::maskKind);
    record.m_kindWord = 0x10 | xvAmount;
    EXPECT_EQ(record.ValueKind(), xvAmount);
}

TEST(ConstantStyleRecord, CompletionAndCopyFollowTheGeneralRules)
{
    XPropAuto<CPropT<CConstantStyle, xpConstantStyle>> source(CConstantStyle::AllMembers);
    source.m_name = textValue(u"Rate");
    source.m_kindWord = xvAmount;

    XPropAuto<CPropT<CConstantStyle, xpConstantStyle>> own(CConstantStyle::maskKind);
    own.m_kindWord = xvInt;
    ASSERT_TRUE(own.CompleteFrom(source, 0));
    EXPECT_EQ(own.GetMembers(), 0x3);
    EXPECT_EQ(own.m_kindWord, xvInt);
    EXPECT_EQ(own.m_name.GetText(), QStringLiteral("Rate"));

    XPropAuto<CPropT<CConstantStyle, xpConstantStyle>> copy(0);
    ASSERT_TRUE(copy.CopyFrom(source));
    EXPECT_TRUE(copy.IsEqual(source));
    copy.m_name = textValue(u"Changed");
    EXPECT_EQ(source.m_name.GetText(), QStringLiteral("Rate"));
}

} // namespace kvx::test::ConstantStyleRecordTest
