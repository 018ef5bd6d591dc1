// The report style (kind 39): grouped bits, the paper size whose custom size counts only for
// the custom code, and an expression that copies deeply, compares by identity and is never
// kept by an intersection.

#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Smorvale/Expression/Expression.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ReportStyleTest {

namespace {

CReportStyle fullReport()
{
    CReportStyle style(CReportStyle::AllMembers & ~CReportStyle::mExpression);
    style.m_expand = 1;
    style.m_landscape = 1;
    style.m_showGrid = 1;
    style.m_oddBackground.SetType(bkSimple);
    style.m_oddBackground.m_color = 0xebebeb;
    style.m_paperSize = 9;
    style.m_totalWidth = 40;
    style.m_countWidth = 20;
    style.m_fieldWidth = 120;
    style.m_lowRange = 1;
    style.m_lowLevel = 2;
    style.m_highRange = 1;
    style.m_highLevel = 5;
    style.m_includePeers = 1;
    style.m_extraValue.SetInt(3);
    style.m_extraFlag = 1;
    return style;
}

} // namespace

TEST(ReportStyle, NewPropertyDefinesNothing)
{
    auto report = MakeStyleProp<CReportStyleProp>();
    EXPECT_EQ(report->GetAllMembers(), 0xfff);
    EXPECT_EQ(report->GetMembers(), 0);
    EXPECT_EQ(report->m_oddBackground.m_type, bkTransparent);
    EXPECT_EQ(report->m_evenBackground.m_color, noColor);
    EXPECT_EQ(report->m_customPaperWidth, 0.0);
    EXPECT_TRUE(report->m_extraValue.IsEmpty());
    EXPECT_EQ(CReportStyle(0xffff).m_members, 0xfff);
}

TEST(ReportStyle, MembersTable)
{
    using Row = MemberRow<CReportStyle>;
    runMemberTable<CReportStyle>(
        fullReport(),
        {
            Row{"expand", [](CReportStyle &s) { s.m_expand = 0; }, CReportStyle::mExpand, false},
            Row{"percentage", [](CReportStyle &s) { s.m_percentage = 1; },
                CReportStyle::mPercentage, false},
            Row{"landscape", [](CReportStyle &s) { s.m_landscape = 2; }, CReportStyle::mLandscape,
                false},
            Row{"show grid", [](CReportStyle &s) { s.m_showGrid = 0; }, CReportStyle::mPage, false},
            Row{"odd-row background", [](CReportStyle &s) { s.m_oddBackground.m_color = 0xff; },
                CReportStyle::mOddRows, false},
            Row{"count width takes the odd-row background with it",
                [](CReportStyle &s) { s.m_countWidth = 21; }, CReportStyle::mOddRows, false},
            Row{"even-row background",
                [](CReportStyle &s) { s.m_evenBackground.SetType(bkSimple); },
                CReportStyle::mEvenRows, false},
            Row{"field width", [](CReportStyle &s) { s.m_fieldWidth = 1; }, CReportStyle::mEvenRows,
                false},
            Row{"paper size", [](CReportStyle &s) { s.m_paperSize = 1; }, CReportStyle::mPage,
                false},
            Row{"custom size beside a paper code",
                [](CReportStyle &s) { s.m_customPaperWidth = 8; }, 0, true},
            Row{"total width", [](CReportStyle &s) { s.m_totalWidth = 41; }, CReportStyle::mTotals,
                false},
            Row{"include peers", [](CReportStyle &s) { s.m_includePeers = 0; },
                CReportStyle::mTotals, false},
            Row{"low range", [](CReportStyle &s) { s.m_lowRange = 0; }, CReportStyle::mLowBound,
                false},
            Row{"low level", [](CReportStyle &s) { s.m_lowLevel = 3; }, CReportStyle::mLowBound,
                false},
            Row{"high range", [](CReportStyle &s) { s.m_highRange = 0; }, CReportStyle::mHighBound,
                false},
            Row{"high level", [](CReportStyle &s) { s.m_highLevel = 6; }, CReportStyle::mHighBound,
                false},
            Row{"extra value", [](CReportStyle &s) { s.m_extraValue.SetInt(4); },
                CReportStyle::mExtraValue, false},
            Row{"extra flag", [](CReportStyle &s) { s.m_extraFlag = 0; }, CReportStyle::mExtraFlag,
                false},
        });
}

TEST(ReportStyle, CustomPaperSizeCountsOnlyForTheCustomCode)
{
    struct Case
    {
        const char *why;
        std::int32_t paper;
        double width;
        bool equal;
    } cases[] = {
        {"paper code 3: the custom size is not looked at", 3, 1.1, true},
        {"custom paper within NearlyEqual", 0, 1.0 + 1e-12, true},
        {"custom paper of another width", 0, 1.1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CReportStyle a(CReportStyle::mPage);
        CReportStyle b(CReportStyle::mPage);
        a.m_paperSize = b.m_paperSize = c.paper;
        a.m_customPaperWidth = 1.0;
        b.m_customPaperWidth = c.width;
        EXPECT_EQ(a.EqualMembers(b), c.equal);
    }
}

TEST(ReportStyle, IntersectionNeverKeepsTheExpression)
{
    auto a = MakeStyleProp<CReportStyleProp>();
    auto b = MakeStyleProp<CReportStyleProp>();
    const XPtr<CExpression> tree = CExpression::New(true);
    a->m_expression = tree;
    b->m_expression = tree;
    a->SetMembers(CReportStyle::mExpression | CReportStyle::mExpand);
    b->SetMembers(CReportStyle::mExpression | CReportStyle::mExpand);
    EXPECT_TRUE(a->IsEqual(*b)) << "the very same tree";
    ASSERT_TRUE(a->Intersect(*b));
    EXPECT_EQ(a->GetMembers(), CReportStyle::mExpand);
}

TEST(ReportStyle, DuplicateHoldsItsOwnExpression)
{
    auto report = MakeStyleProp<CReportStyleProp>();
    report->SetMembers(CReportStyle::mExpression);
    report->m_expression = CExpression::New(true);
    XPtr<XProperty> copy;
    ASSERT_TRUE(report->Duplicate(&copy));
    const auto &copied = dynamic_cast<const CReportStyle &>(*copy);
    ASSERT_TRUE(copied.m_expression);
    EXPECT_NE(copied.m_expression.Get(), report->m_expression.Get());
    EXPECT_FALSE(copy->IsEqual(*report));
    EXPECT_EQ(report->m_expression->refCount(), 1);
}

// Copying a report without a filter must not leave the target filtering by its old one.
TEST(ReportStyle, CopyingNoExpressionEmptiesTheTarget)
{
    auto source = MakeStyleProp<CReportStyleProp>();
    source->SetMembers(CReportStyle::mExpression | CReportStyle::mExpand);
    auto target = MakeStyleProp<CReportStyleProp>();
    target->SetMembers(CReportStyle::mExpression);
    target->m_expression = CExpression::New(true);
    ASSERT_TRUE(target->CopyFrom(*source));
    EXPECT_EQ(target->m_expression.Get(), nullptr);
    EXPECT_TRUE(target->IsEqual(*source));

    target->m_expression = CExpression::New(true);
    ASSERT_TRUE(target->CompleteFrom(*source, CReportStyle::mExpression));
    EXPECT_EQ(target->m_expression.Get(), nullptr);

    // A source with an expression gives the target a new tree of its own.
    source->m_expression = CExpression::New(true);
    ASSERT_TRUE(target->CopyFrom(*source));
    ASSERT_TRUE(target->m_expression);
    EXPECT_NE(target->m_expression.Get(), source->m_expression.Get());
}

TEST(ReportStyle, WholeWordsMustAgree)
{
    CReportStyle a = fullReport();
    CReportStyle b = fullReport();
    a.m_members = 0x7ff;
    b.m_members = 0xfff;
    EXPECT_FALSE(a.EqualMembers(b));
    a.m_members = 0xfff;
    b.m_expression = nullptr;
    EXPECT_TRUE(a.EqualMembers(b)) << "neither holds an expression";
}

} // namespace kvx::test::ReportStyleTest
