// A pass that shares prepared layouts: every box gets a layout equal to the one prepared for it
// alone, boxes whose conditions give equal results get one read-only copy, and so it stays
// through edits of values, conditions and looks, their undo and their redo.

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/LayoutPrep/BoxLayoutPrep.h"
#include "Corvalin/LayoutPrep/PreparedLayoutShare.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "LayoutPrepBoard.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::PreparedLayoutShareTest {

using kvxutils::CPreparedLayoutShare;
using kvxutils::PrepareBoxLayout;
using kvxutils::PrepareBoxLayoutAlone;

class PreparedLayoutShareFixture : public LayoutPrepBoard
{
protected:
    void SetUp() override
    {
        LayoutPrepBoard::SetUp();
        smart = field_test_support::NewFieldDef(Project(), 0x101 | CFieldDef::smartSchemaBit);
        name = field_test_support::NewFieldDef(Project(), 0x101);
        money = BoxField(0xA03, true);
        ASSERT_TRUE(smart && name && money);
        // The smart field is filled on the boxes of level 2; the name is hidden on level 3;
        // the money field is hidden wherever it holds nothing.
        formatCondition = Criteria(RecordLevelIs(2));
        ASSERT_TRUE(formatCondition);
        XPtr<XChClamping> rules;
        ASSERT_TRUE(smart->GetSmartRule(&rules) && rules);
        auto *own = dynamic_cast<CClamping *>(rules.Get());
        ASSERT_TRUE(own && own->GetItem(formatCondition->GetId(), &rule) && rule);
        {
            CDoingScope step(&Project());
            XVariant on;
            on.SetBool(true);
            rule->SetValue(on);
        }
        GiveFill(0x00336699);
        root = NewRoot(0, 0, 3, 1);
        kvxl6::ILSItem *nameItem = Put(*root, 0, 0, name);
        ASSERT_TRUE(nameItem);
        ASSERT_TRUE(Put(*root, 1, 0, smart));
        ASSERT_TRUE(Put(*root, 2, 0, money));
        HideWhen(nameItem, Criteria(RecordLevelIs(3)));
        stored = Stored(*root);
        ASSERT_TRUE(stored);
        boxes = generator->Boxes();
    }
    void TearDown() override
    {
        stored.Release();
        root.Release();
        rule.Release();
        LayoutPrepBoard::TearDown();
    }

    /// Gives the rule's look a fill of `color` (the edit the format sheet makes).
    void GiveFill(std::uint32_t color)
    {
        XPtr<XChBoxDesign> design;
        ASSERT_TRUE(rule->GetBoxDesign(&design) && design);
        XPtr<CDesignList> list;
        auto *look = dynamic_cast<CBoxDesign *>(design.Get());
        ASSERT_TRUE(look && look->CDesignMap::FindList(CDesignList::defaultListId, &list) && list);
        XPtr<CDesignItem> entry = list->EnsureItem(xpBoxStyle);
        ASSERT_TRUE(entry);
        CDoingScope step(&Project());
        XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
        fill.m_background.m_type = bkSimple;
        fill.m_background.m_color = color;
        const std::int32_t mask = fill.GetMembers();
        entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
        entry->SetProp(&fill);
    }
    /// Sets the money value of `box` by a command, as one undo step.
    void SetMoney(CPosition *box, std::int64_t value)
    {
        CFieldVal *held = box_field_value::ValueOf(box, money);
        ASSERT_TRUE(held);
        XVariant amount;
        amount.SetMoney(value);
        ASSERT_EQ(Project().ExecuteCommand(XCommand(static_cast<XObj *>(held), amount)), 0);
    }
    int UndoRedo(int steps)
    {
        return Project().ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr));
    }

    /// Each box's layout prepared alone, then in a pass through `share` (installed): every
    /// box's layout equals its own preparation. Answers the layouts of the pass.
    std::vector<XPtr<kvxl6::ILSBoxLayout>> CheckedPass(CPreparedLayoutShare &share)
    {
        EXPECT_EQ(CPreparedLayoutShare::Installed(&Project()), &share);
        std::vector<XPtr<kvxl6::ILSBoxLayout>> alone(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_TRUE(PrepareBoxLayoutAlone(&alone[i], stored.Get(), boxes[i]));
        std::vector<XPtr<kvxl6::ILSBoxLayout>> shared(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_TRUE(PrepareBoxLayout(&shared[i], stored.Get(), boxes[i]));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(alone[i] && shared[i]);
            EXPECT_EQ(alone[i] == stored, shared[i] == stored);
            if (!alone[i] || !shared[i] || shared[i] == stored || alone[i] == stored)
                continue;
            EXPECT_NE(shared[i], alone[i]);
            EXPECT_FALSE(shared[i]->IsEditable()) << "a shared layout is read-only";
            auto *theirs = CL6Root::Of(static_cast<XObj *>(alone[i].Get()));
            auto *ours = CL6Root::Of(static_cast<XObj *>(shared[i].Get()));
            EXPECT_TRUE(theirs && ours);
            EXPECT_TRUE(ours && theirs && ours->IsEqual(static_cast<XObject *>(theirs)));
            EXPECT_EQ(Shown(shared[i].Get()), Shown(alone[i].Get()));
            EXPECT_EQ(FillOf(shared[i].Get()), FillOf(alone[i].Get()));
        }
        return shared;
    }
    /// The fill colour of the smart field's item in `layout`; 0 without one.
    std::uint32_t FillOf(kvxl6::ILSBoxLayout *layout) const
    {
        XPtr<kvxl6::ILSItem> item;
        XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
        if (!layout->GetItemByKey(static_cast<int>(smart->CDataTNamed::GetId()), &item) ||
            !item || !item->GetFill(fill) || !(fill.GetMembers() & CBoxStyle::mBackground))
            return 0;
        return fill.m_background.m_color;
    }
    /// The distinct copies among `layouts` (the source counts none).
    std::set<kvxl6::ILSBoxLayout *> Copies(const std::vector<XPtr<kvxl6::ILSBoxLayout>> &layouts)
    {
        std::set<kvxl6::ILSBoxLayout *> copies;
        for (const auto &layout : layouts) {
            if (layout && layout != stored)
                copies.insert(layout.Get());
        }
        return copies;
    }
    std::size_t CopiedBoxes(const std::vector<XPtr<kvxl6::ILSBoxLayout>> &layouts)
    {
        return static_cast<std::size_t>(std::count_if(
            layouts.begin(), layouts.end(), [&](const auto &at) { return at && at != stored; }));
    }

    CFieldDef *smart = nullptr;
    CFieldDef *name = nullptr;
    CFieldDef *money = nullptr;
    CCriteria *formatCondition = nullptr;
    XPtr<CClampingItem> rule;
    XPtr<CL6Root> root;
    XPtr<kvxl6::ILSBoxLayout> stored;
    std::vector<CPosition *> boxes;
};

TEST_F(PreparedLayoutShareFixture, BoxesWithEqualResultsShareOneCopyEqualToTheirOwn)
{
    // Some boxes hold money, so that their copies keep the field.
    for (std::size_t i = 0; i < boxes.size(); i += 3)
        SetMoney(boxes[i], 125000);
    CPreparedLayoutShare share(&Project());
    const std::vector<XPtr<kvxl6::ILSBoxLayout>> layouts = CheckedPass(share);
    const std::set<kvxl6::ILSBoxLayout *> copies = Copies(layouts);
    EXPECT_EQ(share.KeptCount(), copies.size());
    EXPECT_GE(copies.size(), 2u);
    EXPECT_LT(copies.size(), CopiedBoxes(layouts));
    // The copies are not all alike: boxes of other results get other layouts.
    std::set<std::pair<std::vector<CDataUnknown *>, std::uint32_t>> looks;
    for (kvxl6::ILSBoxLayout *copy : copies)
        looks.emplace(Shown(copy), FillOf(copy));
    EXPECT_GE(looks.size(), 3u);
}

TEST_F(PreparedLayoutShareFixture, EditsUndoAndRedoLeaveEveryBoxWithItsOwnPreparation)
{
    CPreparedLayoutShare share(&Project());
    const std::vector<XPtr<kvxl6::ILSBoxLayout>> first = CheckedPass(share);
    std::size_t changed = boxes.size();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (first[i] != stored && changed == boxes.size())
            changed = i;
    }
    ASSERT_LT(changed, boxes.size());
    const std::vector<CDataUnknown *> shownBefore = Shown(first[changed].Get());

    // A value changed by a command: that box's result changes, and it gets another copy.
    SetMoney(boxes[changed], 42);
    const std::vector<XPtr<kvxl6::ILSBoxLayout>> afterValue = CheckedPass(share);
    EXPECT_NE(afterValue[changed], first[changed]);
    EXPECT_EQ(Shown(first[changed].Get()), shownBefore) << "what the box had stays as it was";
    EXPECT_EQ(Shown(afterValue[changed].Get()).size(), shownBefore.size() + 1);

    // The condition of the format moved to level 3, then its look changed: no layout kept
    // from before either edit is handed out again.
    XVariant condition;
    XPtr<CExpression> level3 = RecordLevelCondition(3);
    ASSERT_TRUE(level3);
    condition.SetObject(level3.Get());
    ASSERT_EQ(Project().ExecuteCommand(
                  XCommand(static_cast<XObj *>(static_cast<XChCriteria *>(formatCondition)),
                           condition)),
              0);
    CheckedPass(share);
    GiveFill(0x00C0FFEE);
    const std::vector<XPtr<kvxl6::ILSBoxLayout>> afterLook = CheckedPass(share);
    std::set<std::uint32_t> fills;
    for (const auto &layout : afterLook)
        fills.insert(FillOf(layout.Get()));
    EXPECT_TRUE(fills.count(0x00C0FFEEu));
    EXPECT_FALSE(fills.count(0x00336699u));

    for (int step : {-1, -1, -1, 1, 1, 1}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(UndoRedo(step), 0);
        CheckedPass(share);
    }

    // The project shows all its fields, then no longer: the pass follows each change.
    std::size_t copied[2] = {};
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        SetAllFieldsMode(on);
        copied[on ? 1 : 0] = CopiedBoxes(CheckedPass(share));
    }
    EXPECT_GT(copied[1], copied[0]) << "all fields added to the boxes that show a layout";
}

TEST_F(PreparedLayoutShareFixture, ASharedCopyRefusesEditsAndAnEditableSourceIsNotShared)
{
    CPreparedLayoutShare share(&Project());
    const std::vector<XPtr<kvxl6::ILSBoxLayout>> layouts = CheckedPass(share);
    // Two boxes with one copy: nothing done through it changes it for the other.
    std::size_t one = boxes.size(), other = boxes.size();
    for (std::size_t i = 0; i < boxes.size() && other == boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (layouts[i] != stored && layouts[i] == layouts[j]) {
                one = i;
                other = j;
                break;
            }
        }
    }
    ASSERT_LT(other, boxes.size());
    kvxl6::ILSBoxLayout *copy = layouts[one].Get();
    const std::vector<CDataUnknown *> shown = Shown(copy);
    XPtr<kvxl6::ILSItem> item;
    ASSERT_TRUE(copy->GetItemByKey(static_cast<int>(smart->CDataTNamed::GetId()), &item) && item);
    XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
    fill.m_background.m_type = bkSimple;
    fill.m_background.m_color = 0x00FF0000;
    EXPECT_FALSE(item->SetFill(fill));
    EXPECT_FALSE(item->RemoveFromCell());
    copy->RemoveItem(item.Get()); // tells whether the field is named; takes nothing out
    EXPECT_FALSE(copy->InsertRow(0, 0));
    EXPECT_EQ(Shown(layouts[other].Get()), shown);
    XPropAuto<CBoxStyleProp> kept(CBoxStyle::mBackground);
    item->GetFill(kept);
    EXPECT_NE(kept.m_background.m_color, 0x00FF0000u);

    // A source in edit mode may change without the project hearing of it: never shared.
    XPtr<kvxl6::ILSBoxLayout> first;
    XPtr<kvxl6::ILSBoxLayout> second;
    ASSERT_TRUE(PrepareBoxLayout(&first, root.Get(), boxes[one]));
    ASSERT_TRUE(PrepareBoxLayout(&second, root.Get(), boxes[other]));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsEditable()) << "prepared alone, as without a share";
}

TEST_F(PreparedLayoutShareFixture, SharesNestAndLeaveTheProjectAsTheyFoundIt)
{
    EXPECT_EQ(CPreparedLayoutShare::Installed(&Project()), nullptr);
    EXPECT_EQ(CPreparedLayoutShare::Installed(nullptr), nullptr);
    std::vector<XPtr<kvxl6::ILSBoxLayout>> kept;
    {
        CPreparedLayoutShare outer(&Project());
        EXPECT_EQ(CPreparedLayoutShare::Installed(child), &outer);
        {
            CPreparedLayoutShare inner(&Project());
            EXPECT_EQ(CPreparedLayoutShare::Installed(&Project()), &inner);
            kept = CheckedPass(inner);
            EXPECT_GT(inner.KeptCount(), 0u);
            EXPECT_EQ(outer.KeptCount(), 0u);
        }
        EXPECT_EQ(CPreparedLayoutShare::Installed(&Project()), &outer);
    }
    EXPECT_EQ(CPreparedLayoutShare::Installed(&Project()), nullptr);
    // The boxes keep what they were given after the share went.
    for (const auto &layout : kept) {
        ASSERT_TRUE(layout);
        EXPECT_GE(References(layout.Get()), 1u);
    }
    CPreparedLayoutShare noProject(nullptr);
    EXPECT_EQ(CPreparedLayoutShare::Installed(&Project()), nullptr);
}

} // namespace kvx::test::PreparedLayoutShareTest
