// Rule sets and their rules over a real organisation: one rule per criteria in every set,
// moves that change nothing record nothing, the stored form by version, what a box gets from
// the rules that hold for it, and the project-wide queries.

#include "AnnotationTestSupport.h"
#include "ClampingFixture.h"
#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Clampings/ClampingWalk.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XVariant.h"
#include "StoredTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ClampingTest {

TEST_F(ClampingFixture, EveryRuleSetHoldsOneRulePerCriteriaInTheProjectsOrder)
{
    for (int id : {1, 2, 5})
        NewCriteria(id);
    NewCriteria(0);
    CClamping *chart = ChartRules();
    CClamping *hierarchy = RulesOf(generator->Hierarchy(), generator->Hierarchy()->GetId());
    ASSERT_TRUE(chart && hierarchy);
    EXPECT_EQ(IdsOf(*chart), (std::vector<int>{1, 2, 5})) << "criteria 0 gets no rule";
    EXPECT_EQ(IdsOf(*hierarchy), (std::vector<int>{1, 2, 5}));
    for (const XPtr<CClampingItem> &item : chart->Items())
        EXPECT_FALSE(item->IsOn());
    EXPECT_TRUE(chart->Items().front()->Design() &&
                chart->Items().front()->Design()->GetClassId() == ciBoxDesign);
    EXPECT_TRUE(hierarchy->Items().front()->Design() &&
                hierarchy->Items().front()->Design()->GetClassId() == ciDesignList)
        << "a hierarchy's rules give chart rules";

    CCriteria *fourth = NewCriteria(7);
    EXPECT_EQ(IdsOf(*chart), (std::vector<int>{1, 2, 5, 7}));
    EXPECT_EQ(IdsOf(*ChartRules(1)), (std::vector<int>{1, 2, 5, 7}));

    {
        CDoingScope step(&Project());
        Project().DetachObject(fourth);
    }
    EXPECT_EQ(IdsOf(*chart), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(IdsOf(*hierarchy), (std::vector<int>{1, 2, 5}));
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(IdsOf(*chart), (std::vector<int>{1, 2, 5, 7})) << "undo brings the rule back";
}

TEST_F(ClampingFixture, NewRulesGoWhereAskedAndMovesThatChangeNothingRecordNothing)
{
    for (int id : {1, 2, 3})
        NewCriteria(id);
    CClamping *rules = ChartRules();
    ASSERT_TRUE(rules);
    XPtr<CClampingItem> made;
    ASSERT_TRUE(rules->NewItem(&made, nullptr));
    EXPECT_EQ(IdsOf(*rules).back(), made->GetId());
    XPtr<CClampingItem> first;
    ASSERT_TRUE(rules->NewItem(&first, rules->Items().front().Get()));
    EXPECT_EQ(IdsOf(*rules).front(), first->GetId());

    const std::vector<int> order = IdsOf(*rules);
    CClampingItem *second = rules->Items()[1].Get();
    CClampingItem *third = rules->Items()[2].Get();
    struct Move
    {
        const char *what;
        int tag;
        CDataUnknown *item;
        CDataUnknown *anchor;
    };
    const Move moves[] = {
        {"before its own successor", CClamping::tagPlaceBefore, second, third},
        {"after its own predecessor", CClamping::tagPlaceAfter, third, second},
        {"relative to itself", CClamping::tagPlaceBefore, second, second},
        {"the last to the end", CClamping::tagPlaceBefore, rules->Items().back().Get(), nullptr},
    };
    for (const Move &move : moves) {
        SCOPED_TRACE(move.what);
        const long steps = AnnotationUndoSteps(Project());
        {
            CDoingScope step(&Project());
            CDataUnknown *pair[2] = {move.item, move.anchor};
            rules->SetFieldValue(move.tag, pair, ciClampingItem);
        }
        EXPECT_EQ(IdsOf(*rules), order);
        EXPECT_EQ(AnnotationUndoSteps(Project()), steps) << "nothing recorded";
    }
    {
        CDoingScope step(&Project());
        CDataUnknown *pair[2] = {third, nullptr};
        rules->SetFieldValue(CClamping::tagPlaceAfter, pair, ciClampingItem);
    }
    EXPECT_EQ(IdsOf(*rules).front(), third->GetId());
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(IdsOf(*rules), order) << "undo puts it back";
}

TEST_F(ClampingFixture, ASecondRuleOfTheSameCriteriaIsRefused)
{
    NewCriteria(4);
    CClamping *rules = ChartRules();
    ASSERT_TRUE(rules);
    XPtr<CDataUnknown> twin;
    ASSERT_TRUE(CDataHolder::CreateByClass(rules, ciClampingItem, 4, &twin) && twin);
    EXPECT_FALSE(rules->AcceptChild(twin.Get()));
    EXPECT_EQ(IdsOf(*rules), (std::vector<int>{4}));
}

TEST_F(ClampingFixture, StoredFormsByVersion)
{
    NewCriteria(1);
    NewCriteria(2);
    CClamping *chart = ChartRules();
    ASSERT_TRUE(chart);
    struct Row
    {
        int version;
        bool count;
    };
    for (const Row &row : {Row{0x6FFFF, true}, Row{0x700F2, false}, Row{0xB00F2, false}}) {
        SCOPED_TRACE(row.version);
        const StoredTreeNode written = WriteStoredTree(*chart, row.version);
        ASSERT_EQ(written.records.size(), row.count ? 1u : 0u);
        if (row.count) {
            EXPECT_EQ(written.records.front().tag, CClamping::tagItemCount);
            std::int32_t count = 0;
            std::memcpy(&count, written.records.front().data.constData(), sizeof count);
            EXPECT_EQ(count, 2);
        }
        EXPECT_EQ(StoredChildClasses(written), (std::vector<int>{ciClampingItem, ciClampingItem}));
    }
    // A chart rule's look is a design list: only the flags and the closing record.
    CClamping *hierarchy = RulesOf(generator->Hierarchy(), generator->Hierarchy()->GetId());
    ASSERT_TRUE(hierarchy);
    const StoredTreeNode rule = WriteStoredTree(*hierarchy->Items().front());
    EXPECT_EQ(StoredTags(rule),
              (std::vector<int>{CClampingItem::tagFlags, CClampingItem::tagMoveLast}));
    // Line-look records for a rule without a line look change nothing.
    const std::int32_t mask = 0x7;
    EXPECT_EQ(hierarchy->Items().front()->ExchAttr(CClampingItem::tagLineMask, &mask, 0), 0);
    EXPECT_EQ(WriteStoredTree(*hierarchy->Items().front()), rule);
}

TEST_F(ClampingFixture, LaterMatchingRulesWinAndOnlyMatchingRulesCount)
{
    CCriteria *topOnly = NewCriteria(1);
    CCriteria *everyBox = NewCriteria(2);
    CCriteria *never = NewCriteria(3);
    SetCondition(topOnly, AbsoluteLevelIs(1));
    SetCondition(never, CExpression::New(false)->ToBytes());
    (void)everyBox; // no condition: it holds for every box
    CClamping *rules = ChartRules();
    ASSERT_TRUE(rules);
    CPosition *top = generator->Boxes().front();
    CPosition *other = generator->Boxes().back();

    XPtr<CBoxStyleProp> look(new CBoxStyleProp());
    look->SetMembers(CBoxStyle::mBorderColor);
    look->m_borderColor = 0x123456;
    EXPECT_EQ(kvxconds::GetConditions(look.Get(), top, rules, -1), 0) << "no rule is on";
    EXPECT_EQ(look->GetMembers(), 0) << "and the property is left empty";

    XPtr<CClampingItem> first, second, third;
    ASSERT_TRUE(rules->GetItem(1, &first) && rules->GetItem(2, &second) &&
                rules->GetItem(3, &third));
    GiveBackground(first.Get(), 0x0000FF);
    GiveBackground(second.Get(), 0x00FF00);
    GiveBackground(third.Get(), 0xFF0000);
    for (CClampingItem *item : {first.Get(), second.Get(), third.Get()})
        SwitchOn(item, true);

    struct Row
    {
        const char *what;
        CPosition *box;
        std::uint32_t colour;
    };
    // Rule 2 stands after rule 1 and holds everywhere; rule 3 never holds.
    for (const Row &row :
         {Row{"the top box", top, 0x00FF00}, Row{"another box", other, 0x00FF00}}) {
        SCOPED_TRACE(row.what);
        XPtr<CBoxStyleProp> filled(new CBoxStyleProp());
        filled->SetMembers(CBoxStyle::mBorderColor);
        filled->m_borderColor = 0x123456;
        EXPECT_EQ(kvxconds::GetConditions(filled.Get(), row.box, rules, -1),
                  CBoxStyle::mBackground);
        EXPECT_EQ(filled->m_background.m_color, row.colour);
        EXPECT_EQ(filled->GetMembers(), CBoxStyle::mBackground) << "only what the rules set";
    }
    // Moving rule 1 last makes it win for the box it holds for, and only there.
    {
        CDoingScope step(&Project());
        CDataUnknown *pair[2] = {first.Get(), nullptr};
        rules->SetFieldValue(CClamping::tagPlaceBefore, pair, ciClampingItem);
    }
    for (const Row &row :
         {Row{"the top box", top, 0x0000FF}, Row{"another box", other, 0x00FF00}}) {
        SCOPED_TRACE(row.what);
        XPtr<CBoxStyleProp> overlaid(new CBoxStyleProp());
        overlaid->SetMembers(CBoxStyle::mBorderColor);
        overlaid->m_borderColor = 0x123456;
        EXPECT_EQ(kvxconds::DoConditions(overlaid.Get(), row.box, rules, -1),
                  CBoxStyle::mBackground)
            << "only the members the rules laid over";
        EXPECT_EQ(overlaid->m_background.m_color, row.colour);
        EXPECT_EQ(overlaid->m_borderColor, 0x123456u) << "what no rule gives stays";
        EXPECT_EQ(overlaid->GetMembers(), CBoxStyle::mBorderColor | CBoxStyle::mBackground);
    }
}

TEST_F(ClampingFixture, TheProjectListsItsRuleSetsInItsOrderAndFindsTheRulesInUse)
{
    XPtr<XChProfile> profile;
    ASSERT_NE(Project().NewProfile(&profile), -1);
    CFieldDef *conditional = generator->Fields().Fields().front();
    {
        CDoingScope step(&Project());
        const std::int32_t schema = conditional->TypeWord() | 0x40000;
        conditional->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
    kvxUtils::Clamp::ClampingList all;
    kvxUtils::Clamp::GetAllPossibleClampings(&Project(), all);
    std::vector<std::pair<int, XChClamping *>> got;
    for (const auto &[target, clamping] : all)
        got.emplace_back(target, clamping.Get());
    CDataUnknown *profileData = dynamic_cast<CDataUnknown *>(profile.Get());
    const std::vector<std::pair<int, XChClamping *>> expected = {
        {1, RulesOf(generator->Hierarchy(), generator->Hierarchy()->GetId())},
        {0, ChartRules(0)},
        {0, ChartRules(1)},
        {3, RulesOf(profileData, 1)},
        {4, RulesOf(profileData, 0)},
        {2, RulesOf(&Project(), conditional->GetId())},
    };
    EXPECT_EQ(got, expected);
    for (const auto &entry : expected)
        EXPECT_TRUE(entry.second);

    CCriteria *criteria = NewCriteria(3);
    std::list<XChClampingItem *> used;
    EXPECT_FALSE(kvxUtils::Clamp::GetAllActiveClampingItemsByCritera(&Project(), criteria, used));
    EXPECT_TRUE(used.empty());
    XPtr<CClampingItem> onChart;
    ASSERT_TRUE(ChartRules(1)->GetItem(3, &onChart));
    SwitchOn(onChart.Get(), true);
    EXPECT_TRUE(kvxUtils::Clamp::GetAllActiveClampingItemsByCritera(&Project(), criteria, used));
    EXPECT_EQ(used, (std::list<XChClampingItem *>{onChart.Get()}));
}

TEST_F(ClampingFixture, AConditionalFieldReadsWhatItsOwnRulesGive)
{
    CFieldDef *surname = generator->Fields().Fields()[COrgFields::surnameField];
    NewCriteria(1); // no condition: it holds for every box
    {
        CDoingScope step(&Project());
        const std::int32_t schema = surname->TypeWord() | 0x40000;
        surname->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
    CClamping *own = RulesOf(&Project(), surname->GetId());
    ASSERT_TRUE(own);
    XPtr<CClampingItem> rule;
    ASSERT_TRUE(own->GetItem(1, &rule));
    XPropAuto<CFieldValStyleProp> given(CFieldValStyle::mMode | CFieldValStyle::mSecondValue);
    given.m_mode = 0; // the operand, read as a value of the field
    given.m_secondValue.SetText(u"given");
    GiveLook(rule.Get(), given);
    CPosition *top = generator->Boxes().front();
    // Held: a value object made for reading from the person's table goes back at the end of
    // the step unless someone holds it.
    XPtr<CFieldVal> value(box_field_value::ValueOf(top, surname));
    ASSERT_TRUE(value);
    XVariant read;
    value->GetValue(read);
    EXPECT_EQ(read, value->StoredValue()) << "the rule is off";
    Project().OpenStep(1, 2, true);
    XVariant on;
    on.SetBool(true);
    rule->SetValue(on);
    XUpdator *update = Project().FinishStep();
    ASSERT_NE(update, nullptr);
    EXPECT_NE(update->GetClassFlags(ciChart) & 0x2000, 0) << "a field's rules reach every chart";
    value->GetValue(read);
    EXPECT_EQ(read.GetText(), QStringLiteral("given"));
}

TEST_F(ClampingFixture, ARuleIsSwitchedThroughItsValueAndTellsItsChart)
{
    NewCriteria(1);
    XPtr<CClampingItem> rule;
    ASSERT_TRUE(ChartRules()->GetItem(1, &rule));
    XVariant value;
    ASSERT_TRUE(rule->GetValue(value));
    EXPECT_EQ(value.GetKind(), xvInt);
    EXPECT_EQ(value.GetInt(), 0);

    Project().OpenStep(1, 2, true);
    XVariant on;
    on.SetBool(true);
    rule->SetValue(on);
    XUpdator *update = Project().FinishStep();
    ASSERT_NE(update, nullptr);
    EXPECT_NE(update->GetClassFlags(ciChart) & 0x2000, 0) << "the chart's looks changed";
    EXPECT_TRUE(rule->IsOn());

    {
        CDoingScope step(&Project());
        XVariant whole;
        whole.SetInt(0x80);
        rule->SetValue(whole);
    }
    EXPECT_EQ(rule->Flags(), 0x80) << "an integer replaces the whole byte";
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(rule->Flags(), CClampingItem::onFlag);

    {
        CDoingScope step(&Project());
        XVariant name;
        name.SetText(u"Managers");
        rule->SetValue(name);
    }
    XVariant shown;
    rule->GetDisplayName(shown);
    EXPECT_EQ(shown.GetText(), QStringLiteral("Managers")) << "a text renames the criteria";
}

TEST_F(ClampingFixture, TheRulesOfAFieldWithoutConditionsMayGiveNothing)
{
    NewCriteria(1);
    CFieldDef *plain = generator->Fields().Fields().front();
    ASSERT_FALSE(plain->TypeWord() & 0x40000);
    XPtr<CDataUnknown> made;
    ASSERT_TRUE(CDataHolder::CreateByClass(&Project(), ciClamping, plain->GetId(), &made));
    {
        CDoingScope step(&Project());
        ASSERT_TRUE(Project().InsertObject(made.Get()));
    }
    auto *rules = dynamic_cast<CClamping *>(made.Get());
    ASSERT_TRUE(rules && rules->IsFieldDefClamping());
    XPtr<CClampingItem> rule;
    ASSERT_TRUE(rules->GetItem(1, &rule));
    XPtr<CDesignList> whole = WholeBoxList(rule.Get());
    ASSERT_TRUE(whole);
    std::vector<int> ids;
    EXPECT_EQ(rule->GetPropIds(whole.Get(), ids), 0);
    for (int kind : {xpTextStyle, xpBoxStyle, xpFieldValStyle})
        EXPECT_FALSE(whole->FindItem(kind, nullptr)) << kind;
}

TEST_F(ClampingFixture, ARuleSetReadBackHoldsTheRulesItWrote)
{
    NewCriteria(1);
    NewCriteria(2);
    CClamping *rules = ChartRules();
    ASSERT_TRUE(rules);
    XPtr<CClampingItem> second;
    ASSERT_TRUE(rules->GetItem(2, &second));
    SwitchOn(second.Get(), true);
    {
        CDoingScope step(&Project());
        CDataUnknown *pair[2] = {second.Get(), nullptr};
        rules->SetFieldValue(CClamping::tagPlaceAfter, pair, ciClampingItem);
    }
    const StoredTreeNode written = WriteStoredTree(*rules);

    // A chart's rules read into a fresh chart, as a file reader makes them.
    CDataHolder::ReadingScope reading(Project());
    XPtr<CDataUnknown> chart;
    ASSERT_TRUE(CDataHolder::CreateByClass(&Project(), ciChart, 900, &chart) && chart);
    XPtr<CDataUnknown> fresh;
    ASSERT_TRUE(CDataHolder::CreateByClass(chart.Get(), ciClamping, 900, &fresh) && fresh);
    ASSERT_TRUE(fresh->Attach());
    auto *read = dynamic_cast<CClamping *>(fresh.Get());
    ASSERT_TRUE(read && read->IsEmpty()) << "no rules are made while a file is read";
    ReadStoredTree(Project(), *fresh, written);
    EXPECT_EQ(IdsOf(*read), (std::vector<int>{2, 1})) << "the order as written";
    EXPECT_TRUE(read->Items().front()->IsOn());
    EXPECT_FALSE(read->Items().back()->IsOn());
    EXPECT_TRUE(read->Items().front()->ExpGroup());
    XPtr<XChBoxDesign> design;
    EXPECT_TRUE(read->Items().front()->GetBoxDesign(&design) && design);
    XPtr<CDesignList> whole = WholeBoxList(read->Items().front().Get());
    ASSERT_TRUE(whole);
    std::vector<int> ids;
    EXPECT_GT(read->Items().front()->GetPropIds(whole.Get(), ids), 0)
        << "a rule read back knows what its looks may hold";
    fresh->Detach();
}

TEST_F(ClampingFixture, AFieldThatBecomesAPictureGetsPictureLooksInTheChartsRules)
{
    NewCriteria(1);
    CFieldDef *field = generator->Fields().Fields()[COrgFields::departmentField];
    XPtr<CClampingItem> rule;
    ASSERT_TRUE(ChartRules()->GetItem(1, &rule));
    XPtr<XChBoxDesign> design;
    ASSERT_TRUE(rule->GetBoxDesign(&design) && design);
    XPtr<CDesignList> list;
    ASSERT_TRUE(
        dynamic_cast<CBoxDesign *>(design.Get())->CDesignMap::FindList(field->GetId(), &list) &&
        list);
    EXPECT_TRUE(list->FindItem(xpTextStyle, nullptr));
    EXPECT_FALSE(list->FindItem(xpImageStyle, nullptr));
    {
        CDoingScope step(&Project());
        const std::int32_t picture = (field->TypeWord() & ~0xff) | 5;
        field->SetFieldValue(CFieldDef::tagSchema, &picture, 0);
    }
    EXPECT_TRUE(list->FindItem(xpImageStyle, nullptr));
    EXPECT_TRUE(list->FindItem(xpPictureShadow, nullptr));
}

TEST_F(ClampingFixture, AProfilesRulesLookAtTheProfileAndItsItems)
{
    NewCriteria(1);
    XPtr<XChProfile> profile;
    ASSERT_NE(Project().NewProfile(&profile), -1);
    CFieldDef *field = generator->Fields().Fields()[COrgFields::departmentField];
    XPtr<XChProfileItem> shown;
    ASSERT_TRUE(profile->AddItem(&shown, field->GetId(), nullptr));
    CDataUnknown *profileData = dynamic_cast<CDataUnknown *>(profile.Get());
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        CClamping *rules = RulesOf(profileData, id);
        ASSERT_TRUE(rules);
        XPtr<CClampingItem> rule;
        ASSERT_TRUE(rules->GetItem(1, &rule));
        XPtr<CDesignList> whole = WholeBoxList(rule.Get());
        ASSERT_TRUE(whole);
        EXPECT_TRUE(whole->FindItem(xpProfileStyle, nullptr));
        XPtr<XChBoxDesign> design;
        ASSERT_TRUE(rule->GetBoxDesign(&design) && design);
        XPtr<CDesignList> ofItem;
        ASSERT_TRUE(dynamic_cast<CBoxDesign *>(design.Get())
                        ->CDesignMap::FindList(field->GetId(), &ofItem) &&
                    ofItem)
            << "the profile item's own list";
        std::vector<int> ids;
        rule->GetPropIds(ofItem.Get(), ids);
        EXPECT_EQ(ids,
                  (std::vector<int>{xpProfileItemStyle, xpTextStyle2, xpTextStyle, xpTextShadow}));
        EXPECT_TRUE(ofItem->FindItem(xpProfileItemStyle, nullptr));
    }
}

// A rule on the box's level in its chart: a branch moved one level down takes it, after the
// move and after its undo and redo, to exactly the boxes that stand at that level then, though
// every box of the chart had its rule result cached before (the moved box's subordinate too,
// which the move itself does not touch).
TEST_F(ClampingFixture, ALevelRuleFollowsAMovedBranchThroughUndoAndRedo)
{
    CCriteria *thirdLevel = NewCriteria(1);
    {
        XVariant three;
        three.SetAmount(3);
        expression::IExprNodePtr level(new expression::CExprLevelNode());
        expression::IExprNodePtr number(new expression::CExprConstNode(three, false));
        expression::IExprNodePtr equal(
            new expression::CExprBinaryNode(level.Get(), number.Get(), expression::boEqual));
        SetCondition(thirdLevel,
                     XPtr<CExpression>(new CExpression(equal.Get(), nullptr))->ToBytes());
    }
    CClamping *rules = ChartRules();
    ASSERT_TRUE(rules);
    XPtr<CClampingItem> rule;
    ASSERT_TRUE(rules->GetItem(1, &rule));
    GiveBackground(rule.Get(), 0x0000FF);
    SwitchOn(rule.Get(), true);

    std::vector<CPosition *> boxes;
    for (CPosition *box : generator->Boxes()) {
        if (box->ChartObject() == generator->Charts().front())
            boxes.push_back(box);
    }
    auto depthOf = [](CPosition *box) {
        int depth = 0;
        for (CPosition *up = CHierarchyEdit::OwnerOf(box); up; up = CHierarchyEdit::OwnerOf(up))
            ++depth;
        return depth;
    };
    // Whether each box shows the rule's look, read through the box's cached rule results.
    auto shown = [&boxes] {
        std::vector<bool> marked;
        for (CPosition *box : boxes) {
            CBoxStyle style(CBoxStyle::mBackground);
            box->GetBoxStyle(style, true);
            marked.push_back(style.m_background.m_color == 0x0000FF);
        }
        return marked;
    };
    // The top box stands at level 1: the rule holds two levels below it.
    CPosition *top = boxes.front();
    auto expected = [&] {
        std::vector<bool> marked;
        for (CPosition *box : boxes)
            marked.push_back(depthOf(box) == depthOf(top) + 2);
        return marked;
    };
    std::vector<CPosition *> second;
    for (CPosition *box : boxes) {
        if (CHierarchyEdit::OwnerOf(box) == top)
            second.push_back(box);
    }
    ASSERT_GE(second.size(), 3u);
    auto move = [&](CPosition *box, CPosition *under) {
        CDoingScope step(&Project());
        return CHierarchyEdit(*generator->Hierarchy()).MoveBoxUnder(box, under, true);
    };
    // The branch to move: the second box under the first.
    ASSERT_EQ(move(second[1], second[0]), CHierarchyEdit::EMove::Moved);
    const std::vector<bool> before = shown();
    ASSERT_EQ(before, expected());
    ASSERT_TRUE(before[static_cast<std::size_t>(std::find(boxes.begin(), boxes.end(), second[1]) -
                                                boxes.begin())]);

    ASSERT_EQ(move(second[0], second[2]), CHierarchyEdit::EMove::Moved);
    ASSERT_EQ(depthOf(second[1]), depthOf(top) + 3);
    const std::vector<bool> after = shown();
    EXPECT_NE(after, before) << "the branch went a level down";
    EXPECT_EQ(after, expected()) << "moved";
    EXPECT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(shown(), before) << "undone";
    EXPECT_EQ(shown(), expected()) << "undone";
    EXPECT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(shown(), after) << "redone";
    EXPECT_EQ(shown(), expected()) << "redone";
}

} // namespace kvx::test::ClampingTest
