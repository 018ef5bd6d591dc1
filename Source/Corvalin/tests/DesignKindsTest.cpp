// How design items of each kind are made with their shared formats and edited through SetProp:
// handlers per kind, shared formats, kind changes, arrivals and departures, lines, arrows, money
// formats and plain value kinds, each undone and redone.

#include "DesignKindsFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::DesignKindsTest {

using namespace kvx::test::DesignKindsSupport;

TEST(DesignKinds, EveryKindThatMayReachAnItemHasHandlersAndNoOther)
{
    const std::vector<int> without = {19, 20, 21, 22, 24, 32, 40, 41, 44,
                                      45, 46, 47, 48, 49, 52, 59, 62};
    int handled = 0;
    for (int kind = -2; kind <= 64; ++kind) {
        const bool expected = kind >= 0 && kind <= 62 &&
                              std::find(without.begin(), without.end(), kind) == without.end();
        EXPECT_EQ(CDesignKinds::Find(static_cast<EXProperty>(kind)) != nullptr, expected) << kind;
        handled += expected ? 1 : 0;
    }
    EXPECT_EQ(CDesignKinds::Count(), 46);
    EXPECT_EQ(handled, 46);
}

TEST_F(DesignKindsFixture, KindsWithoutHandlersAreRefusedBeforeAnythingIsRecorded)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpTextStyle);
    ASSERT_TRUE(item);
    const long steps = UndoSteps(*project);
    inStep([&] {
        const std::int32_t kind = xpChartStyle; // a kind that can be made, but not designed
        item->SetFieldValue(CDesignItem::kindTag, &kind, 0);
    });
    EXPECT_EQ(item->HeldKind(), xpTextStyle);
    EXPECT_FALSE(list->EnsureItem(xpLSBoxLayoutStyle));
    EXPECT_EQ(UndoSteps(*project), steps);
}

// Kinds kept as shared formats: Init holds one format per reference, and writing names them.
TEST_F(DesignKindsFixture, SharedFormatKindsHoldTheirFormatsAndWriteTheirIds)
{
    struct Case
    {
        EXProperty kind;
        int refs;
    };
    const Case cases[] = {{xpBoxStyle, 2},      {xpBoxShadow, 1},       {xpLineStyle, 3},
                          {xpTextStyle, 2},     {xpReportText3, 2},     {xpImageStyle, 3},
                          {xpSubChartStyle, 1}, {xpAmountStyle, 1},     {xpMoneyStyle, 1},
                          {xpSpacingStyle, 1},  {xpProjectShadow, 1},   {xpReportStyle, 2},
                          {xpIndexStyle, 2},    {xpSummaryItemStyle, 2}};
    for (const Case &c : cases) {
        XPtr<CDesignItem> item = list->EnsureItem(c.kind);
        ASSERT_TRUE(item) << c.kind;
        for (int i = 0; i < CDesignItem::refCount; ++i)
            EXPECT_EQ(item->HeldRef(i) != nullptr, i < c.refs) << c.kind << " ref " << i;
        VersionWriter writer;
        item->WriteFields(writer);
        EXPECT_EQ(static_cast<int>(writer.references.size()), c.refs) << c.kind;
        const bool refsTravel =
            c.kind != xpReportStyle && c.kind != xpIndexStyle && c.kind != xpSummaryItemStyle;
        for (int i = 0; i < c.refs; ++i) {
            if (refsTravel)
                EXPECT_EQ(writer.Int(CDesignItem::refTags[i]),
                          item->HeldRef(i)->AsDataUnknown()->GetId())
                    << c.kind;
            else
                EXPECT_EQ(writer.Find(CDesignItem::refTags[i]), nullptr) << c.kind;
        }
    }
    EXPECT_EQ(project->GetResult(), 0) << "no format was refused";
}

TEST_F(DesignKindsFixture, ASharedFormatEditIsTakenUndoneAndRedone)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpBoxStyle);
    ASSERT_TRUE(item);
    XObj *before = item->HeldRef(1);
    const std::uint32_t oldColor = style<CBoxStyle>(*item)->m_borderColor;
    XPtr<XProperty> change = edit(*item, CBoxStyle::mBorderColor);
    dynamic_cast<CBoxStyle *>(change.Get())->m_borderColor = 0x123456;
    inStep([&] { item->SetProp(change.Get()); });

    EXPECT_EQ(style<CBoxStyle>(*item)->m_borderColor, 0x123456u);
    EXPECT_NE(item->HeldRef(1), before);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(style<CBoxStyle>(*item)->m_borderColor, oldColor);
    EXPECT_EQ(item->HeldRef(1), before);
    EXPECT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(style<CBoxStyle>(*item)->m_borderColor, 0x123456u);
}

// Changing an item's kind records what it held, so that undoing gives the values back.
TEST_F(DesignKindsFixture, AKindChangeIsUndoneWithTheValuesHeldBefore)
{
    XPtr<CDesignItem> text = list->EnsureItem(xpTextStyle);
    XPtr<CDesignItem> title = list->EnsureItem(xpSubTitleStyle);
    ASSERT_TRUE(text && title);
    style<CTextStyle>(*text)->m_color = 0x0000FF;
    text->Reinit(); // the references follow the property filled directly
    XPtr<XProperty> width = edit(*title, CSubTitleStyle::mWidth);
    dynamic_cast<CSubTitleStyle *>(width.Get())->m_width = 1.25;
    title->SetProp(width.Get());

    inStep([&] {
        const std::int32_t box = xpBoxStyle;
        const std::int32_t none = xpNone;
        text->SetFieldValue(CDesignItem::kindTag, &box, 0);
        title->SetFieldValue(CDesignItem::kindTag, &none, 0);
    });
    EXPECT_EQ(text->HeldKind(), xpBoxStyle);
    EXPECT_EQ(title->HeldKind(), xpNone);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    ASSERT_EQ(text->HeldKind(), xpTextStyle);
    EXPECT_EQ(style<CTextStyle>(*text)->m_color, 0x0000FFu);
    ASSERT_EQ(title->HeldKind(), xpSubTitleStyle);
    EXPECT_DOUBLE_EQ(style<CSubTitleStyle>(*title)->m_width, 1.25);
}

TEST_F(DesignKindsFixture, AnItemsArrivalAndDepartureAreUndone)
{
    inStep([&] { ASSERT_TRUE(list->EnsureItem(xpBranchLayout)); });
    EXPECT_TRUE(list->FindItem(xpBranchLayout, nullptr));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(list->FindItem(xpBranchLayout, nullptr));
    EXPECT_EQ(project->UndoRedo(1), 0);
    XPtr<CDesignItem> item;
    ASSERT_TRUE(list->FindItem(xpBranchLayout, &item));
    EXPECT_EQ(item->HeldKind(), xpBranchLayout);

    inStep([&] { project->DeleteObject(item.Get()); });
    EXPECT_FALSE(list->FindItem(xpBranchLayout, nullptr));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    XPtr<CDesignItem> back;
    ASSERT_TRUE(list->FindItem(xpBranchLayout, &back));
    EXPECT_EQ(back->HeldKind(), xpBranchLayout);
}

TEST_F(DesignKindsFixture, ALineDefinesEveryMemberAndCarriesItsSeventhAsAValue)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpLSHorzLine);
    EXPECT_FALSE(item) << "box-layout lines are not designed";
    item = list->EnsureItem(xpLineStyle);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->HeldMembers(), CLineStyle::AllMembers);
    XPtr<XProperty> change = edit(*item, CLineStyle::mConnectorCode | CLineStyle::mWidth);
    dynamic_cast<CLineStyle *>(change.Get())->m_connectorCode = 7;
    dynamic_cast<CLineStyle *>(change.Get())->m_width = 0.25;
    inStep([&] { item->SetProp(change.Get()); });
    EXPECT_EQ(style<CLineStyle>(*item)->m_connectorCode, 7);
    EXPECT_DOUBLE_EQ(style<CLineStyle>(*item)->m_width, 0.25);
    VersionWriter writer;
    item->WriteFields(writer);
    EXPECT_EQ(writer.Int(212), 7);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(style<CLineStyle>(*item)->m_connectorCode, 2);
    EXPECT_DOUBLE_EQ(style<CLineStyle>(*item)->m_width, 1.0 / 72);
}

// A line's arrow formats fill only the arrow its word defines.
TEST_F(DesignKindsFixture, AnArrowFillsTheLineOnlyWhereItsWordDefinesIt)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpLineStyle);
    ASSERT_TRUE(item);
    XPtr<CLineStyleProp> arrowed(new CLineStyleProp());
    arrowed->m_startArrow.m_kind = CArrowSpec::akSquare;
    arrowed->m_startArrow.m_height = 0.1;
    arrowed->m_startArrow.m_length = 0.1;
    arrowed->SetMembers(CLineStyle::mStartArrow);
    const std::int32_t id = InternFormatId(*project, *arrowed, fciArrowFmt);
    ASSERT_GE(id, 0);

    auto *line = style<CLineStyle>(*item);
    const std::int32_t narrowed = CLineStyle::AllMembers & ~CLineStyle::mStartArrow;
    item->OwnProp()->SetMembers(narrowed);
    item->SetFieldValue(58, &id, 0);
    EXPECT_EQ(item->HeldRef(0)->AsDataUnknown()->GetId(), id);
    EXPECT_EQ(line->m_startArrow.m_kind, CArrowSpec::akNone);
    EXPECT_EQ(item->HeldMembers(), narrowed);

    item->OwnProp()->SetMembers(CLineStyle::AllMembers);
    const std::int32_t none = -1;
    item->SetFieldValue(58, &none, 0);
    EXPECT_EQ(item->HeldRef(0), nullptr);
    item->SetFieldValue(58, &id, 0);
    EXPECT_EQ(line->m_startArrow.m_kind, CArrowSpec::akSquare);
    EXPECT_EQ(item->HeldMembers(), CLineStyle::AllMembers);
}

// A money style that does not offer its positive format gets the one that goes with its
// negative format, and keeps the negative format chosen.
TEST_F(DesignKindsFixture, MoneyFormatsArePairedOnlyWhenThePositiveOneIsNotOffered)
{
    struct Case
    {
        std::int16_t negative;
        bool offered;
        std::int16_t wantNegative;
        std::int16_t wantPositive;
    };
    const Case cases[] = {
        {8, false, 8, 3}, {1, false, 1, 0}, {-3, false, 5, 1}, {20, false, 5, 1}, {8, true, 8, 2}};
    for (const Case &c : cases) {
        XPtr<CDesignItem> item = list->EnsureItem(xpMoneyStyle);
        ASSERT_TRUE(item);
        if (!c.offered)
            item->OwnProp()->SetApplicableMembers(CMoneyStyle::AllMembers &
                                                  ~CMoneyStyle::mPositiveFormat);
        XPtr<XProperty> change =
            edit(*item, CMoneyStyle::mNegativeFormat | CMoneyStyle::mPositiveFormat);
        auto *money = dynamic_cast<CMoneyStyle *>(change.Get());
        money->m_negativeFormat = c.negative;
        money->m_positiveFormat = 2;
        item->SetProp(change.Get());
        EXPECT_EQ(style<CMoneyStyle>(*item)->m_negativeFormat, c.wantNegative) << c.negative;
        EXPECT_EQ(style<CMoneyStyle>(*item)->m_positiveFormat, c.wantPositive) << c.negative;
        CDataUnknown::Delete(item.Get());
    }
}

// Kinds whose members travel as plain records: each edit reaches the file and is undone.
TEST_F(DesignKindsFixture, PlainValueKindsAreEditedWrittenAndUndone)
{
    struct Case
    {
        const char *name;
        EXProperty kind;
        std::int32_t member;
        int tag;
        std::function<void(XProperty &)> change;
        std::function<bool(XProperty &)> changed;
    };
    const Case cases[] = {
        {"subtitle", xpSubTitleStyle, CSubTitleStyle::mWidth, 312,
         [](XProperty &p) { dynamic_cast<CSubTitleStyle &>(p).m_width = 2.5; },
         [](XProperty &p) { return dynamic_cast<CSubTitleStyle &>(p).m_width == 2.5; }},
        {"date", xpDateTimeStyle, CDateTimeStyle::mFormat, 195,
         [](XProperty &p) { dynamic_cast<CDateTimeStyle &>(p).m_format.SetText(u"%Y"); },
         [](XProperty &p) {
             return dynamic_cast<CDateTimeStyle &>(p).m_format.GetText() == u"%Y";
         }},
        {"name", xpNameStyle, CNameStyle::mNameFormat, 180,
         [](XProperty &p) { dynamic_cast<CNameStyle &>(p).m_nameFormat = 3; },
         [](XProperty &p) { return dynamic_cast<CNameStyle &>(p).m_nameFormat == 3; }},
        {"branch", xpBranchLayout, CBranchLayout::mBranchStyle, 244,
         [](XProperty &p) { dynamic_cast<CBranchLayout &>(p).m_branchStyle = 21; },
         [](XProperty &p) { return dynamic_cast<CBranchLayout &>(p).m_branchStyle == 21; }},
        {"group", xpGroupLayout, CGroupLayout::mDemoteLevels, 452,
         [](XProperty &p) { dynamic_cast<CGroupLayout &>(p).m_demoteLevels = 3; },
         [](XProperty &p) { return dynamic_cast<CGroupLayout &>(p).m_demoteLevels == 3; }},
        {"label", xpLineLabelStyle, CLineLabelStyle::mLabelText, 771,
         [](XProperty &p) { dynamic_cast<CLineLabelStyle &>(p).m_labelText = "ab"; },
         [](XProperty &p) { return dynamic_cast<CLineLabelStyle &>(p).m_labelText == "ab"; }},
        {"spacing", xpSpacingStyle, CSpacingStyle::mGroupDistance, 328,
         [](XProperty &p) { dynamic_cast<CSpacingStyle &>(p).m_groupDistance = 0.75; },
         [](XProperty &p) { return dynamic_cast<CSpacingStyle &>(p).m_groupDistance == 0.75; }},
        {"layout", xpPosLayout, CPosLayout::mBoxSize, 281,
         [](XProperty &p) {
             dynamic_cast<CPosLayout &>(p).m_boxSize = {1.5, 0.5};
         },
         [](XProperty &p) { return dynamic_cast<CPosLayout &>(p).m_boxSize.cx == 1.5; }},
        {"project", xpProjectStyle, CProjectStyle::mReportTitle, 355,
         [](XProperty &p) { dynamic_cast<CProjectStyle &>(p).m_reportTitle.SetText(u"T"); },
         [](XProperty &p) {
             return dynamic_cast<CProjectStyle &>(p).m_reportTitle.GetText() == u"T";
         }},
    };
    for (const Case &c : cases) {
        XPtr<CDesignItem> item = list->EnsureItem(c.kind);
        ASSERT_TRUE(item) << c.name;
        XPtr<XProperty> change = edit(*item, c.member);
        c.change(*change);
        inStep([&] { item->SetProp(change.Get()); });
        EXPECT_TRUE(c.changed(*item->OwnProp())) << c.name;
        VersionWriter writer;
        item->WriteFields(writer);
        EXPECT_NE(writer.Find(c.tag), nullptr) << c.name;

        // Written records applied to a fresh item give the same values.
        XPtr<CDesignItem> copy = other->EnsureItem(c.kind);
        ASSERT_TRUE(copy) << c.name;
        for (const Written &w : writer.records)
            copy->SetFieldValue(w.tag, w.data.isEmpty() ? nullptr : w.data.constData(), w.count);
        EXPECT_TRUE(c.changed(*copy->OwnProp())) << c.name;

        EXPECT_EQ(project->UndoRedo(-1), 0) << c.name;
        EXPECT_FALSE(c.changed(*item->OwnProp())) << c.name;
        EXPECT_EQ(project->UndoRedo(1), 0) << c.name;
        EXPECT_TRUE(c.changed(*item->OwnProp())) << c.name;
    }
}

} // namespace kvx::test::DesignKindsTest
