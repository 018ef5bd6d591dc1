// A box's properties: the kinds each box kind carries, reading back what was applied and
// undoing it, the answers of co-manager and group boxes, and the looks the chart's rules give.

#include "AnnotationTestSupport.h"
#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "HolderDoubles.h"
#include "OperationDoubles.h"
#include "PositionBoard.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XChCriteria.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::PositionPropsTest {

using position_board::Board;

// A rule set of criteria and looks: every rule whose criteria holds for the box gives its look.
class CriteriaRules final : public CObj, public XChClamping
{
public:
    struct Rule
    {
        XPtr<CCriteria> criteria;
        XPtr<XProperty> look;
    };

    bool HoldsNoRules() override { return rules.empty(); }
    int ApplyConditions(XProperty *property, XChPosition *box, long, EConditionMode mode) override
    {
        ++asked;
        if (mode == cmFill)
            property->SetMembers(0);
        for (const Rule &rule : rules) {
            if (rule.look->GetPropId() != property->GetPropId())
                continue;
            if (kvxutils::TestPosition(box, rule.criteria->Expression(), nullptr))
                property->CompleteFrom(*rule.look, rule.look->GetMembers());
        }
        return 1;
    }

    std::vector<Rule> rules;
    int asked = 0;
};

// A layout object as the layout cache would hand it out.
class PlainLayout final : public CObj, public kvxl6::ILSBoxLayout
{};

template <class Prop> XPtr<Prop> MakeProp(std::int32_t members)
{
    XPtr<Prop> made(new Prop());
    made->SetMembers(members);
    return made;
}

class PositionPropsTest : public ::testing::Test
{
protected:
    ~PositionPropsTest() override { project->history.ClearHistory(true, true); }

    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board{*project};
    CPosition *manager = board.Add(board.top);
    CPosition *box = board.Add(manager);

    /// A rule set on the chart, its criteria made in a project of their own.
    CriteriaRules &giveRules()
    {
        XPtr<CriteriaRules> made(new CriteriaRules());
        board.chart->rules =
            XPtr<XObj>(static_cast<XObj *>(static_cast<XChClamping *>(made.Get())));
        m_rules = made;
        return *made;
    }
    XPtr<CCriteria> criteria(bool holds)
    {
        XPtr<XChCriteria> made;
        m_criteriaProject->NewCriteria(&made, -1);
        XPtr<CCriteria> typed(static_cast<XObj *>(made.Get()));
        CDoingScope step(m_criteriaProject.Get());
        XVariant value;
        value.SetObject(CExpression::New(holds).Get());
        typed->SetValue(value);
        return typed;
    }

private:
    XPtr<CProject> m_criteriaProject = AnnotationProject();
    XPtr<CriteriaRules> m_rules;
};

TEST_F(PositionPropsTest, EachBoxKindCarriesItsKinds)
{
    const std::vector<int> boxKinds = {16, 17, 2, 3, 18, 51, 0, 1, 60};
    const std::vector<int> groupKinds = {16, 17, 2, 3};
    struct Row
    {
        int kind;
        std::vector<int> expected;
    } rows[] = {{1, boxKinds},   {2, boxKinds},  {3, boxKinds}, {4, boxKinds}, {5, boxKinds},
                {6, groupKinds}, {10, boxKinds}, {0, {}},       {7, {}},       {-1, {}}};
    for (const Row &row : rows) {
        const int *ids = nullptr;
        const int count = XGetPositionPropIds(&ids, row.kind);
        EXPECT_EQ(std::vector<int>(ids, ids + count), row.expected) << "kind " << row.kind;
    }
    CPosition *group = board.AddGroup(manager, 0, CPosition::pfDemoteGroup);
    const int *ids = nullptr;
    EXPECT_EQ(group->GetPropIds(&ids), 4);
    EXPECT_EQ(box->GetPropIds(&ids), 9);
}

TEST_F(PositionPropsTest, AppliedPropertiesReadBackAndUndo)
{
    CPosition *group = board.AddGroup(manager, 0, CPosition::pfDemoteGroup);
    CPosition *coManager = board.Add(board.Add(board.top), true);
    enum EOn { onBox, onGroup, onCoManager };
    struct Row
    {
        const char *why;
        std::function<XPtr<XProperty>()> make;
        EOn on = onBox;
    } rows[] = {
        {"box style",
         [] {
             auto style = MakeProp<CBoxStyleProp>(CBoxStyle::AllMembers);
             style->m_shape = bsRoundRect;
             style->m_background.SetType(bkSimple);
             style->m_background.m_flags = 128;
             style->m_background.m_color = 0x00ff00;
             style->m_borderStyle = brDouble;
             style->m_borderColor = 0x112233;
             style->m_borderPattern = lsDashed;
             return XPtr<XProperty>(style.Get());
         }},
        {"box shadow",
         [] {
             auto shadow = MakeProp<CBoxShadowProp>(CShadowStyle::AllMembers);
             shadow->m_style = ssDrop;
             shadow->m_offsetX = 0.05;
             shadow->m_offsetY = 0.07;
             shadow->m_color = 0x202020;
             shadow->m_highlight = CShadow::defaultHighlight; // what a drop shadow keeps
             return XPtr<XProperty>(shadow.Get());
         }},
        {"line with its arrows",
         [] {
             auto line = MakeProp<CLineStyleProp>(0x3d);
             line->m_pattern = lsDotted;
             line->m_color = 0x0000ff;
             line->m_width = 0.03;
             line->m_startArrow.m_kind = CArrowSpec::akArrow;
             line->m_startArrow.m_height = 0.1;
             line->m_startArrow.m_length = 0.2;
             return XPtr<XProperty>(line.Get());
         }},
        {"line shadow",
         [] {
             auto shadow = MakeProp<CLineShadowProp>(CShadowStyle::AllMembers);
             shadow->m_style = ssCont;
             shadow->m_offsetX = 0.02;
             shadow->m_highlight = CShadow::defaultHighlight;
             return XPtr<XProperty>(shadow.Get());
         }},
        {"branch layout",
         [] {
             auto branch = MakeProp<CBranchLayoutProp>(CBranchLayout::AllMembers);
             branch->m_assistantStyle = bsAssistTwoColumns;
             branch->m_branchStyle = bsStaggerLeft;
             branch->m_displacement = {0.0, 0.25};
             return XPtr<XProperty>(branch.Get());
         }},
        {"spacing",
         [] {
             auto spacing = MakeProp<CSpacingStyleProp>(0xf);
             spacing->m_top = 0.1;
             spacing->m_bottom = 0.2;
             spacing->m_horizontal = 0.3;
             spacing->m_vertical = 0.4;
             return XPtr<XProperty>(spacing.Get());
         }},
        {"position layout",
         [] {
             auto layout = MakeProp<CPosLayoutProp>(CPosLayout::mHidden | CPosLayout::mAutoWidth |
                                                    CPosLayout::mBoxSize | CPosLayout::mOffset);
             layout->m_options = poHidden | poAutoWidth;
             layout->m_boxSize = {1.5, 0.75};
             layout->m_maxWidth = 3.0;
             layout->m_offset = {0.5, -0.5};
             return XPtr<XProperty>(layout.Get());
         }},
        {"a group's line shadow",
         [] {
             auto shadow = MakeProp<CLineShadowProp>(CShadowStyle::AllMembers);
             shadow->m_style = ssDrop;
             shadow->m_offsetY = 0.04;
             shadow->m_highlight = CShadow::defaultHighlight;
             return XPtr<XProperty>(shadow.Get());
         },
         onGroup},
        {"a group's branch offset",
         [] {
             auto branch = MakeProp<CBranchLayoutProp>(CBranchLayout::mDisplacement);
             branch->m_displacement = {0.0, 0.5};
             return XPtr<XProperty>(branch.Get());
         },
         onGroup},
        {"a co-manager's branch layout",
         [] {
             auto branch = MakeProp<CBranchLayoutProp>(CBranchLayout::AllMembers);
             branch->m_assistantStyle = bsAssistBox;
             branch->m_branchStyle = bsOneColumn;
             branch->m_displacement = {0.0, 0.125};
             return XPtr<XProperty>(branch.Get());
         },
         onCoManager},
        {"a co-manager collapsed",
         [] {
             auto layout = MakeProp<CPosLayoutProp>(CPosLayout::mCollapsed);
             layout->m_options = poCollapsed;
             return XPtr<XProperty>(layout.Get());
         },
         onCoManager},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CPosition *box = row.on == onBox ? this->box : row.on == onGroup ? group : coManager;
        XPtr<XProperty> applied = row.make();
        XPtr<XProperty> before;
        applied->Duplicate(&before);
        ASSERT_TRUE(box->GetProp(before.Get(), false));

        project->history.OpenStep(0, true);
        box->SetProp(applied.Get());
        project->history.CloseStep(0);
        XPtr<XProperty> after;
        applied->Duplicate(&after);
        ASSERT_TRUE(box->GetProp(after.Get(), false));
        EXPECT_TRUE(after->IsEqual(*applied));
        EXPECT_FALSE(after->IsEqual(*before)) << "the row changes something";

        project->history.UndoRedo(-1);
        XPtr<XProperty> undone;
        applied->Duplicate(&undone);
        ASSERT_TRUE(box->GetProp(undone.Get(), false));
        EXPECT_TRUE(undone->IsEqual(*before));
    }
}

TEST_F(PositionPropsTest, CoManagerBoxesAndGroupBoxesAnswerTheirOwnWay)
{
    CPosition *coManager = board.Add(manager, true);
    ASSERT_EQ(coManager->GetKind(), CPosition::pkCoManager);
    auto style = MakeProp<CBoxStyleProp>(0);
    ASSERT_TRUE(coManager->GetProp(style.Get(), false));
    EXPECT_EQ(style->m_shape, bsRectangle);
    EXPECT_EQ(style->m_borderStyle, brNone);
    EXPECT_EQ(style->m_borderPattern, lsSolid);
    EXPECT_EQ(style->GetApplicableMembers(), 0) << "nothing of it may be changed";
    auto shadow = MakeProp<CBoxShadowProp>(0);
    ASSERT_TRUE(coManager->GetProp(shadow.Get(), false));
    EXPECT_EQ(shadow->m_highlight, 0xffffffu);

    CPosition *group = board.AddGroup(manager, 0, CPosition::pfDemoteGroup);
    EXPECT_FALSE(group->GetProp(MakeProp<CBoxStyleProp>(0).Get(), false));
    EXPECT_FALSE(board.top->GetProp(MakeProp<CBoxShadowProp>(0).Get(), false));

    // A group's line is as wide as its manager's, and takes no width of its own.
    auto wide = MakeProp<CLineStyleProp>(0xd);
    wide->m_pattern = lsSolid;
    wide->m_width = 0.05;
    manager->SetProp(wide.Get());
    auto groupLine = MakeProp<CLineStyleProp>(CLineStyle::mWidth);
    ASSERT_TRUE(group->GetProp(groupLine.Get(), false));
    EXPECT_DOUBLE_EQ(groupLine->m_width, 0.05);
    auto narrow = MakeProp<CLineStyleProp>(0xd);
    narrow->m_width = 0.01;
    group->SetProp(narrow.Get());
    ASSERT_TRUE(group->GetProp(groupLine.Get(), false));
    EXPECT_DOUBLE_EQ(groupLine->m_width, 0.05);
}

TEST_F(PositionPropsTest, BranchStyleOfABoxWithGroupsIsTheirs)
{
    board.AddGroup(manager, 0, CPosition::pfDemoteGroup);
    auto branch = MakeProp<CBranchLayoutProp>(CBranchLayout::mBranchStyle);
    ASSERT_TRUE(manager->GetProp(branch.Get(), false));
    EXPECT_EQ(branch->m_branchStyle, 256);
    // 256 names no style: applying it changes nothing.
    manager->SetProp(branch.Get());
    EXPECT_EQ(manager->BranchStyle(), 0);
}

TEST_F(PositionPropsTest, FreeFormCollapsesTheBoxAndForgetsItsOffset)
{
    auto offset = MakeProp<CPosLayoutProp>(CPosLayout::mOffset);
    offset->m_offset = {1.0, 2.0};
    box->SetProp(offset.Get());
    ASSERT_EQ(box->OffsetA(), (std::array<double, 2>{1.0, 2.0}));

    auto freeForm = MakeProp<CPosLayoutProp>(CPosLayout::mFreeForm);
    freeForm->m_options = poFreeForm;
    box->SetProp(freeForm.Get());
    EXPECT_TRUE(box->Flags() & CPosition::pfFreeForm);
    EXPECT_TRUE(box->Flags() & CPosition::pfCollapsed);
    EXPECT_EQ(box->OffsetA(), (std::array<double, 2>{0.0, 0.0}));

    // The same setting again changes nothing: the box stays where it was put since.
    box->SetProp(offset.Get());
    box->SetProp(freeForm.Get());
    EXPECT_EQ(box->OffsetA(), (std::array<double, 2>{1.0, 2.0}));
}

TEST_F(PositionPropsTest, GroupSidesAndLevelsComeFromTheGroupLayout)
{
    CPosition *group = board.AddGroup(manager, 0, CPosition::pfDemoteGroup);
    struct Row
    {
        std::int32_t side;
        std::uint32_t bits;
    } rows[] = {{1, 0x20000}, {2, 0x10000}, {3, 0x24000}, {4, 0x14000}, {7, 0}};
    for (const Row &row : rows) {
        auto layout = MakeProp<CPropT<CGroupLayout, xpGroupLayout>>(CGroupLayout::mGroupAction);
        layout->m_groupAction = row.side;
        group->SetProp(layout.Get());
        EXPECT_EQ(group->Flags() & CPosition::groupFlagMask, row.bits) << "side " << row.side;
    }
    auto level = MakeProp<CPropT<CGroupLayout, xpGroupLayout>>(CGroupLayout::mDemoteLevels |
                                                               CGroupLayout::mGroupAction);
    level->m_groupAction = 3;
    level->m_demoteLevels = 2;
    group->SetProp(level.Get());
    EXPECT_EQ(group->RowOrLevel(), 2);
    box->SetProp(level.Get());
    EXPECT_EQ(box->Flags() & CPosition::groupFlagMask, 0u) << "only groups take it";
}

TEST_F(PositionPropsTest, CoManagedBoxesCollapseThroughTheirCoManager)
{
    CPosition *coManager = board.Add(manager, true);
    CPosition *first = board.Add(manager);
    CPosition *second = board.Add(manager);
    ASSERT_EQ(first->GetKind(), CPosition::pkCoManaged);
    auto collapse = MakeProp<CPosLayoutProp>(CPosLayout::mCollapsed);
    collapse->m_options = poCollapsed;
    first->SetProp(collapse.Get());
    EXPECT_TRUE(coManager->Flags() & CPosition::pfCollapsed);
    EXPECT_TRUE(second->Flags() & CPosition::pfCollapsed) << "every co-managed box follows";
}

TEST_F(PositionPropsTest, RuleCacheStartsEmptyAndLearnsThatNoRuleGivesALayout)
{
    EXPECT_TRUE(kvxutils::IsL6CondForm(box));
    EXPECT_FALSE(kvxutils::IsL6CondForm(nullptr));
    auto style = MakeProp<CL6PosStyleProp>(0);
    ASSERT_TRUE(box->GetProp(style.Get(), true));
    EXPECT_FALSE(kvxutils::IsL6CondForm(box));
    box->ResetRuleCache();
    EXPECT_TRUE(kvxutils::IsL6CondForm(box));

    // The grouped view's marks empty it too; other bits set straight do not.
    box->GetProp(style.Get(), true);
    box->SetFlagBits(CPosition::pfHasGroups, true);
    EXPECT_FALSE(kvxutils::IsL6CondForm(box));
    box->SetFlagBits(0x40, true);
    EXPECT_TRUE(kvxutils::IsL6CondForm(box));
}

TEST_F(PositionPropsTest, RulesThatHoldGiveTheirLookOnTopOfTheBoxs)
{
    auto own = MakeProp<CBoxStyleProp>(CBoxStyle::AllMembers);
    own->m_shape = bsOctagon;
    own->m_borderColor = 0x111111;
    own->m_background.SetType(bkSimple);
    box->SetProp(own.Get());

    CriteriaRules &rules = giveRules();
    auto red = MakeProp<CBoxStyleProp>(CBoxStyle::mBorderColor);
    red->m_borderColor = 0x0000ff;
    auto circle = MakeProp<CBoxStyleProp>(CBoxStyle::mShape);
    circle->m_shape = bsCircle;
    rules.rules.push_back({criteria(true), XPtr<XProperty>(red.Get())});
    rules.rules.push_back({criteria(false), XPtr<XProperty>(circle.Get())});

    auto withRules = MakeProp<CBoxStyleProp>(0);
    ASSERT_TRUE(box->GetProp(withRules.Get(), true));
    EXPECT_EQ(withRules->m_borderColor, 0x0000ffu) << "the rule that holds";
    EXPECT_EQ(withRules->m_shape, bsOctagon) << "the rule that does not hold gives nothing";
    auto plain = MakeProp<CBoxStyleProp>(0);
    ASSERT_TRUE(box->GetProp(plain.Get(), false));
    EXPECT_EQ(plain->m_borderColor, 0x111111u);

    // The result is kept until the box's format changes.
    const int asked = rules.asked;
    box->GetProp(MakeProp<CBoxStyleProp>(CBoxStyle::mBorderColor).Get(), true);
    EXPECT_EQ(rules.asked, asked);
    own->m_borderColor = 0x222222;
    box->SetProp(own.Get());
    box->GetProp(withRules.Get(), true);
    EXPECT_EQ(rules.asked, asked + 1);

    // Rules are off for the boxes between records and for a chart that switches them off.
    board.chart->flags = CPositionProps::chartRulesOffFlag;
    auto off = MakeProp<CBoxStyleProp>(0);
    ASSERT_TRUE(box->GetProp(off.Get(), true));
    EXPECT_EQ(off->m_borderColor, 0x222222u);
}

TEST_F(PositionPropsTest, RuleFlagsSizesAndLayoutsComeFromTheRuleCache)
{
    CriteriaRules &rules = giveRules();
    auto hide = MakeProp<CPosLayoutProp>(CPosLayout::mHidden | CPosLayout::mBoxSize);
    hide->m_options = poHidden;
    hide->m_boxSize = {2.0, 1.0};
    hide->m_maxWidth = 4.0;
    XPtr<PlainLayout> layout(new PlainLayout());
    auto ruleLayout = MakeProp<CL6PosStyleProp>(CL6PosStyle::mBoxLayout);
    ruleLayout->m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout.Get());
    rules.rules.push_back({criteria(true), XPtr<XProperty>(hide.Get())});
    rules.rules.push_back({criteria(true), XPtr<XProperty>(ruleLayout.Get())});

    auto read = MakeProp<CPosLayoutProp>(CPosLayout::mHidden | CPosLayout::mBoxSize);
    ASSERT_TRUE(box->GetProp(read.Get(), true));
    EXPECT_TRUE(read->HasOption(poHidden));
    EXPECT_DOUBLE_EQ(read->m_maxWidth, 4.0);
    EXPECT_TRUE(kvxutils::IsL6CondForm(box)) << "a rule gives the layout";
    auto style = MakeProp<CL6PosStyleProp>(CL6PosStyle::mBoxLayout);
    ASSERT_TRUE(box->GetProp(style.Get(), true));
    EXPECT_EQ(style->m_boxLayout.Get(), static_cast<kvxl6::ILSBoxLayout *>(layout.Get()));

    ASSERT_TRUE(box->GetProp(read.Get(), false));
    EXPECT_FALSE(read->HasOption(poHidden)) << "the box's own word is unchanged";
    EXPECT_FALSE(box->Flags() & CPosition::pfHidden);

    // A rule set without rules answers what the box answers itself.
    rules.rules.clear();
    box->ResetRuleCache();
    ASSERT_TRUE(box->GetProp(read.Get(), true));
    EXPECT_FALSE(read->HasOption(poHidden));
    EXPECT_FALSE(kvxutils::IsL6CondForm(box));
}

// A box of a chart whose rule set holds no rules learns so without keeping a cache of its own
// answers; a cache made meanwhile for another purpose (a field's design look) holds none of
// the rules' answers, so the rules that come later are read, after the reset that comes with
// them, whichever way the box's cache came to be.
TEST_F(PositionPropsTest, ABoxThatLearntItHasNoRulesReadsTheRulesThatComeLater)
{
    struct Case
    {
        const char *why;
        bool stampBetween;
    };
    const Case cases[] = {
        {"nothing asked between", false},
        {"a design look stamped between", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CriteriaRules &rules = giveRules();
        box->ResetRuleCache();
        auto read = MakeProp<CPosLayoutProp>(CPosLayout::mHidden | CPosLayout::mBoxSize);
        ASSERT_TRUE(box->GetProp(read.Get(), true));
        EXPECT_FALSE(read->HasOption(poHidden));
        EXPECT_DOUBLE_EQ(read->m_maxWidth, box->MaxWidth()) << "the box's own width";
        EXPECT_FALSE(kvxutils::IsL6CondForm(box)) << "learnt: no rule gives the layout";
        if (c.stampBetween)
            box->DesignLookStamp(1, {}, 7);

        auto hide = MakeProp<CPosLayoutProp>(CPosLayout::mHidden | CPosLayout::mBoxSize);
        hide->m_options = poHidden;
        hide->m_boxSize = {2.0, 1.0};
        hide->m_maxWidth = 4.0;
        rules.rules.push_back({criteria(true), XPtr<XProperty>(hide.Get())});
        box->ResetRuleCache();
        ASSERT_TRUE(box->GetProp(read.Get(), true));
        EXPECT_TRUE(read->HasOption(poHidden));
        EXPECT_DOUBLE_EQ(read->m_maxWidth, 4.0);
        ASSERT_TRUE(box->GetProp(read.Get(), false));
        EXPECT_FALSE(read->HasOption(poHidden)) << "without rules the box's own";
    }
}

TEST_F(PositionPropsTest, TheChartsDesignsGiveGroupDistanceAndInnerLayouts)
{
    // Designs held by a chart, as the chart makes them: one for all levels, one for the box's.
    XPtr<ChartNode> holder = AddNode(project.Get(), ciChart, 50);
    ASSERT_TRUE(holder);
    const auto design = [&](int id) {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(holder.Get(), ciBoxDesign, id, &made);
        EXPECT_TRUE(made && project->InsertObject(made.Get()));
        XPtr<XChBoxDesign> typed(static_cast<XObj *>(static_cast<XDataUnknown *>(made.Get())));
        board.chart->designs[id] = typed;
        return typed;
    };
    design(-1);
    XPtr<XChBoxDesign> level = design(box->GetLevel());

    auto distance =
        MakeProp<CSpacingStyleProp>(CSpacingStyle::mGroupDistance | CSpacingStyle::mTop);
    distance->m_groupDistance = 0.75;
    distance->m_top = 0.25;
    box->SetProp(distance.Get());
    auto read = MakeProp<CSpacingStyleProp>(CSpacingStyle::mGroupDistance);
    ASSERT_TRUE(manager->GetProp(read.Get(), false));
    EXPECT_EQ(read->GetMembers(), CSpacingStyle::mGroupDistance) << "one for the whole chart";
    EXPECT_DOUBLE_EQ(read->m_groupDistance, 0.75);

    // Designs keep only the project's layout roots.
    XPtr<BoxLayoutNode> inner(new BoxLayoutNode(project.Get(), 7, ciBoxLayout6));
    ASSERT_TRUE(project->InsertObject(inner.Get()));
    XPtr<CDataUnknown> item = CPositionProps::DesignDefaultItem(level.Get(), xpL6PosStyle, true);
    ASSERT_TRUE(item);
    const std::int32_t every = CL6PosStyle::AllMembers;
    item->SetFieldValue(CDesignItem::membersTag, &every, 0);
    auto style = MakeProp<CL6PosStyleProp>(CL6PosStyle::mSecondBoxLayout);
    style->m_secondBoxLayout = XPtr<kvxl6::ILSBoxLayout>(inner.Get());
    item->SetProp(style.Get());
    auto asked = MakeProp<CL6PosStyleProp>(CL6PosStyle::mSecondBoxLayout);
    ASSERT_TRUE(box->GetProp(asked.Get(), false));
    EXPECT_EQ(asked->m_secondBoxLayout.Get(), static_cast<kvxl6::ILSBoxLayout *>(inner.Get()));
    asked->SetMembers(CL6PosStyle::mSecondBoxLayout);
    ASSERT_TRUE(manager->GetProp(asked.Get(), false));
    EXPECT_EQ(asked->GetMembers(), 0) << "another level, another design";
}

TEST_F(PositionPropsTest, IntermediateBoxesTakeRulesOnlyForSpacing)
{
    CriteriaRules &rules = giveRules();
    auto hide = MakeProp<CPosLayoutProp>(CPosLayout::mHidden);
    hide->m_options = poHidden;
    rules.rules.push_back({criteria(true), XPtr<XProperty>(hide.Get())});
    box->SetFlagBits(CPositionProps::intermediateFlag, true);
    auto read = MakeProp<CPosLayoutProp>(CPosLayout::mHidden);
    ASSERT_TRUE(box->GetProp(read.Get(), true));
    EXPECT_FALSE(read->HasOption(poHidden));

    // Spacing still follows the rule of a box that holds assistants: no gap above.
    CPosition *assistants = board.AddGroup(manager, bsAssistOneColumn);
    assistants->SetFlagBits(CPositionProps::intermediateFlag, true);
    auto spacing = MakeProp<CSpacingStyleProp>(CSpacingStyle::mTop);
    ASSERT_TRUE(assistants->GetProp(spacing.Get(), true));
    EXPECT_EQ(spacing->GetMembers(), CSpacingStyle::mTop);
    EXPECT_DOUBLE_EQ(spacing->m_top, 0.0);
}

TEST_F(PositionPropsTest, RuleLineStyleKeepsOnlyPatternAndArrows)
{
    CLineStyle out(CLineStyle::AllMembers);
    EXPECT_TRUE(box->GetRuleLineStyle(out));
    EXPECT_EQ(out.m_members, 0) << "no rule set";

    CriteriaRules &rules = giveRules();
    auto line =
        MakeProp<CLineStyleProp>(CLineStyle::mPattern | CLineStyle::mColor | CLineStyle::mEndArrow);
    line->m_pattern = lsDashed;
    line->m_color = 0x00ff00;
    line->m_endArrow.m_kind = CArrowSpec::akSquare;
    rules.rules.push_back({criteria(true), XPtr<XProperty>(line.Get())});
    EXPECT_TRUE(box->GetRuleLineStyle(out));
    EXPECT_EQ(out.m_members, CLineStyle::mPattern | CLineStyle::mEndArrow);
    EXPECT_EQ(out.m_pattern, lsDashed);
    EXPECT_EQ(out.m_endArrow.m_kind, CArrowSpec::akSquare);
    EXPECT_TRUE(board.top->GetRuleLineStyle(out));
    EXPECT_EQ(out.m_members, 0) << "the top of a sub-chart has no line of its own";
}

} // namespace kvx::test::PositionPropsTest
