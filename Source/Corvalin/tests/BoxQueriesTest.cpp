// What a box answers about its neighbours and looks: the next box of its dotted-line ring, the
// drawings bound to it, its twin or the top of its sub-chart in a chart, its styles by kind, and
// the reset of its rule cache. The state comes from the engine's own edits.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::BoxQueriesTest {

class BoxQueries : public ChartContentFixture
{
protected:
    /// A(B(D,E),C(F)).
    void SetUp() override
    {
        ChartContentFixture::SetUp();
        a = Top();
        b = Add(a);
        c = Add(a);
        d = Add(b);
        e = Add(b);
        f = Add(c);
        ASSERT_NE(f, -1);
    }
    /// Links the box of `id` behind the box of `behind` in the dotted-line ring, as one step.
    void LinkBehind(int id, int behind)
    {
        Step([&] {
            Box(id)->SetFieldValue(CPositionFields::tagLink, static_cast<CDataUnknown *>(Box(behind)),
                                   0);
        });
    }
    /// The record id of the box GetDottedTarget gives for the box of `id`; -1 for none.
    int DottedTarget(int id, CPosition **partner = nullptr)
    {
        XPtr<XChPosition> target, targetPartner;
        const bool found = Box(id)->GetDottedTarget(&target, &targetPartner);
        EXPECT_EQ(found, target != nullptr);
        if (partner)
            *partner = targetPartner ? ExactCast<CPosition>(targetPartner.Get()) : nullptr;
        else
            EXPECT_TRUE(found || !targetPartner) << "no partner without a target";
        return found ? target->AsDataUnknown()->GetId() : -1;
    }
    std::vector<CDataUnknown *> BoundDrawings(int id)
    {
        std::vector<CDataUnknown *> drawings;
        XPtr<XIterator> list;
        Box(id)->GetDrawings(&list);
        XPtr<XObj> next;
        while (list && list->Next(next))
            drawings.push_back(next->AsDataUnknown());
        return drawings;
    }

    int a = -1, b = -1, c = -1, d = -1, e = -1, f = -1;
};

TEST_F(BoxQueries, TheDottedTargetIsTheNextBoxOfTheRingAndItsPartner)
{
    EXPECT_EQ(DottedTarget(c), -1) << "a box in no ring";
    LinkBehind(c, d);
    LinkBehind(f, c);
    struct Row
    {
        int box, target;
    };
    for (const Row &row : {Row{d, c}, Row{c, f}, Row{f, d}, Row{e, -1}})
        EXPECT_EQ(DottedTarget(row.box), row.target) << "box " << row.box;

    CPosition *partner = nullptr;
    EXPECT_EQ(DottedTarget(d, &partner), c);
    EXPECT_EQ(partner, nullptr) << "c is no clone pair";
    ASSERT_NE(CreateSubChart(c), nullptr);
    EXPECT_EQ(DottedTarget(d, &partner), c);
    EXPECT_EQ(partner, Box(c)->Partner()) << "the clone heading c's sub-chart";
    EXPECT_NE(partner, nullptr);

    EXPECT_EQ(UndoRedo(-3), 0);
    EXPECT_EQ(DottedTarget(d), -1) << "undo took the boxes out of the ring";
}

TEST_F(BoxQueries, TheBoxListsTheDrawingsBoundToItUntilUndoTakesThemAway)
{
    EXPECT_TRUE(BoundDrawings(b).empty());
    XPtr<CDrawing> first, second;
    ASSERT_NE(Chart().AddDrawing({&first, static_cast<XChBox *>(Box(b)), CDrawing::childNone}), -1);
    ASSERT_NE(Chart().AddDrawing({&second, static_cast<XChBox *>(Box(b)), CDrawing::childNone}),
              -1);
    EXPECT_EQ(BoundDrawings(b), (std::vector<CDataUnknown *>{first.Get(), second.Get()}));
    EXPECT_TRUE(BoundDrawings(c).empty()) << "only the box bound to";
    EXPECT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(BoundDrawings(b), (std::vector<CDataUnknown *>{first.Get()}));
    // A list handed out before the box's last drawing goes answers nothing after it.
    XPtr<XIterator> heldList;
    Box(b)->GetDrawings(&heldList);
    EXPECT_EQ(UndoRedo(-1), 0);
    EXPECT_TRUE(BoundDrawings(b).empty());
    XPtr<XObj> next;
    EXPECT_FALSE(heldList && heldList->Next(next));
    EXPECT_EQ(UndoRedo(1), 0);
    EXPECT_EQ(UndoRedo(1), 0);
    EXPECT_EQ(BoundDrawings(b), (std::vector<CDataUnknown *>{first.Get(), second.Get()}));
}

TEST_F(BoxQueries, FindingTheTwinOrTheTopOfItsSubChart)
{
    ASSERT_NE(CreateSubChart(b), nullptr);
    CPosition *clone = Box(b)->Partner();
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->IsClone());
    CChart *own = &Chart(0), *other = &Chart(1);
    struct Row
    {
        const char *what;
        CPosition *box;
        CDataUnknown *chart;
        CPosition *twin, *twinOrTop;
    };
    const Row rows[] = {
        {"a box with its own sub-chart, its chart", Box(b), own, Box(b), clone},
        {"the clone heading it, its chart", clone, own, Box(b), clone},
        {"a box with its own sub-chart, another chart", Box(b), other, Box(b, 1), Box(b, 1)},
        {"a plain box, its chart", Box(c), own, Box(c), Box(c)},
        {"a plain box, another chart", Box(c), other, Box(c, 1), Box(c, 1)},
        {"the box in the other chart, the chart with the sub-chart", Box(b, 1), own, Box(b),
         clone},
        {"no chart", Box(b), nullptr, Box(b), Box(b)},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.box->FindTwin(row.chart), row.twin) << row.what;
        EXPECT_EQ(row.box->FindTwinOrSubChartTop(row.chart), row.twinOrTop) << row.what;
    }
}

template <class Prop, class Style> bool SameAsProp(CPosition &box, Style &typed, bool rules)
{
    XPropAuto<Prop> property(Style::AllMembers);
    const bool answered = box.GetProp(&property, rules);
    return answered && typed.EqualMembers(static_cast<const Style &>(property));
}

TEST_F(BoxQueries, TypedStylesAnswerTheBoxsOwnLooks)
{
    CPosition &box = *Box(b);
    XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
    look.m_borderColor = 0x123456;
    XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_color = 0x654321;
    Step([&] {
        box.SetProp(&look);
        box.SetProp(&shadow);
    });
    for (bool rules : {false, true}) {
        CBoxStyle boxStyle(CBoxStyle::AllMembers);
        ASSERT_TRUE(Box(b)->GetBoxStyle(boxStyle, rules));
        EXPECT_EQ(boxStyle.m_borderColor, 0x123456u);
        CShadowStyle shadowStyle(CShadowStyle::AllMembers);
        ASSERT_TRUE(Box(b)->GetShadowStyle(shadowStyle, rules));
        EXPECT_EQ(shadowStyle.m_color, 0x654321u) << "the box's shadow, not another kind";

        CSpacingStyle spacing(CSpacingStyle::AllMembers);
        CPosLayout layout(CPosLayout::AllMembers);
        CL6PosStyle l6(CL6PosStyle::AllMembers);
        if (box.GetSpacingStyle(spacing, rules)) {
            EXPECT_TRUE((SameAsProp<CSpacingStyleProp>(box, spacing, rules)));
        }
        if (box.GetPosLayout(layout, rules)) {
            EXPECT_TRUE((SameAsProp<CPosLayoutProp>(box, layout, rules)));
        }
        if (box.GetL6PosStyle(l6, rules)) {
            EXPECT_TRUE((SameAsProp<CL6PosStyleProp>(box, l6, rules)));
        }
    }
    CBranchLayout branch(CBranchLayout::AllMembers);
    ASSERT_TRUE(box.GetBranchLayout(branch));
    EXPECT_TRUE((SameAsProp<CBranchLayoutProp>(box, branch, false)));

    EXPECT_EQ(UndoRedo(-1), 0);
    CBoxStyle undone(CBoxStyle::mBorderColor);
    Box(b)->GetBoxStyle(undone, false);
    EXPECT_NE(undone.m_borderColor, 0x123456u);
}

TEST_F(BoxQueries, ResettingTheRuleCacheOfABoxAndOfOtherObjects)
{
    CBoxStyle style(CBoxStyle::AllMembers);
    Box(c)->GetBoxStyle(style, true);
    ASSERT_NE(Box(c)->RuleLayoutState(), -1) << "reading with rules fills the cache";
    ResetRuleCacheOf(static_cast<XChBox *>(Box(c)));
    EXPECT_EQ(Box(c)->RuleLayoutState(), -1);
    ResetRuleCacheOf(static_cast<XChart *>(&Chart()));
    ResetRuleCacheOf(nullptr);
}

} // namespace kvx::test::BoxQueriesTest
