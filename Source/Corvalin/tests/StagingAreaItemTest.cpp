// Staging-area items: their person, their two values, their child lists (moves, re-parenting,
// deletion) under undo and redo, and their stored form.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Scenarios/StagingAreaItem.h"
#include "Corvalin/Styles/StagingAreaItemStyle.h"
#include "ProjectTestSupport.h"
#include "ScenarioFixture.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "StoredTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::StagingAreaItemTest {

namespace {

class StagingFixture : public ScenarioProjectFixture
{
protected:
    void SetUp() override
    {
        ScenarioProjectFixture::SetUp();
        hierarchy = XPtr<CHierarchy>(NewHierarchy());
        ASSERT_TRUE(hierarchy);
    }
    void TearDown() override
    {
        hierarchy.Release();
        ScenarioProjectFixture::TearDown();
    }

    /// A top item of `owner` (the fixture's hierarchy by default).
    CStagingAreaItem *TopItem(CHierarchy *owner = nullptr)
    {
        XPtr<XObj> made;
        (owner ? owner : hierarchy.Get())->CreateStagingItem(&made);
        return dynamic_cast<CStagingAreaItem *>(made ? made->AsDataUnknown() : nullptr);
    }
    static CStagingAreaItem *ChildItem(CStagingAreaItem &parent)
    {
        XPtr<XChStagingAreaItem> made;
        parent.CreateItem(&made);
        return dynamic_cast<CStagingAreaItem *>(
            made ? static_cast<XObj *>(made.Get())->AsDataUnknown() : nullptr);
    }
    std::vector<CDataUnknown *> TopItems()
    {
        XPtr<XIterator> items;
        hierarchy->GetStagingItems(&items);
        return ListOf(items.Get());
    }
    static std::vector<CDataUnknown *> ChildrenOf(CStagingAreaItem &item)
    {
        XPtr<XIterator> items;
        item.GetItems(&items);
        return ListOf(items.Get());
    }
    void SetPerson(CStagingAreaItem &item, CPerson *person)
    {
        CDoingScope step(&Project());
        XVariant value;
        if (person)
            value.SetObject(static_cast<XChPerson *>(person));
        item.SetValue(value);
    }
    static CDataUnknown *PersonOf(CStagingAreaItem &item)
    {
        XPtr<XChPerson> person;
        return item.GetPerson(&person) ? static_cast<XObj *>(person.Get())->AsDataUnknown()
                                       : nullptr;
    }

    XPtr<CHierarchy> hierarchy;
};

using Items = std::vector<CDataUnknown *>;

} // namespace

TEST_F(StagingFixture, ANewItemIsEmptyAndShowsNoName)
{
    CStagingAreaItem *item = TopItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(PersonOf(*item), nullptr);
    EXPECT_EQ(item->FirstValue(), 0);
    EXPECT_EQ(item->SecondValue(), 0);
    XPtr<XIterator> children;
    item->GetItems(&children);
    ASSERT_TRUE(children) << "never null";
    EXPECT_EQ(children->Count(), 0);
    XPtr<XChHierarchy> owner;
    EXPECT_TRUE(item->GetHierarchy(&owner));
    EXPECT_EQ(owner.Get(), static_cast<XChHierarchy *>(hierarchy.Get()));
    XPtr<XChStagingAreaItem> parent;
    EXPECT_FALSE(item->GetParentItem(&parent)) << "a top item";

    const QString name = QStringLiteral("kept");
    item->SetFieldValue(CDataTNamed::nameTag, name.utf16(), static_cast<int>(name.size()));
    EXPECT_FALSE(item->HasName());
    XVariant shown;
    shown.SetText(u"untouched");
    item->GetDisplayName(shown);
    EXPECT_EQ(shown.GetText(), QStringLiteral("untouched"));
}

TEST_F(StagingFixture, ValuesAreReadAndSetAsPropertiesMemberByMember)
{
    CStagingAreaItem *item = TopItem();
    ASSERT_TRUE(item);
    {
        CDoingScope step(&Project());
        const std::int32_t first = 7;
        const std::int32_t second = 9;
        item->SetFieldValue(CStagingAreaItem::firstValueTag, &first, 0);
        item->SetFieldValue(CStagingAreaItem::secondValueTag, &second, 0);
    }
    XPropAuto<CStagingAreaItemStyleProp> read;
    ASSERT_TRUE(item->GetProp(&read, false));
    EXPECT_EQ(read.m_members, CStagingAreaItemStyle::AllMembers) << "0 asks for all";
    EXPECT_EQ(read.m_firstValue, 7);
    EXPECT_EQ(read.m_secondValue, 9);

    XPropAuto<CStagingAreaItemStyleProp> onlySecond(CStagingAreaItemStyle::mSecondValue);
    onlySecond.m_firstValue = 100;
    onlySecond.m_secondValue = 200;
    const long steps = UndoSteps(Project());
    {
        CDoingScope step(&Project());
        item->SetProp(&onlySecond);
    }
    EXPECT_EQ(item->FirstValue(), 7);
    EXPECT_EQ(item->SecondValue(), 200);
    EXPECT_EQ(UndoSteps(Project()), steps + 1);
    Project().UndoRedo(-1);
    EXPECT_EQ(item->SecondValue(), 9);
    Project().UndoRedo(1);
    EXPECT_EQ(item->SecondValue(), 200);
}

TEST_F(StagingFixture, APersonIsTakenAsOneUndoItemAndTheSamePersonRecordsNothing)
{
    CStagingAreaItem *item = TopItem();
    CPerson *first = NewPerson();
    CPerson *second = NewPerson();
    ASSERT_TRUE(item && first && second);
    SetPerson(*item, first);
    EXPECT_EQ(PersonOf(*item), first);
    EXPECT_TRUE(first->IsInStagingArea(nullptr));

    long steps = UndoSteps(Project());
    SetPerson(*item, first);
    EXPECT_EQ(UndoSteps(Project()), steps) << "the same person again records nothing";

    SetPerson(*item, second);
    EXPECT_EQ(PersonOf(*item), second);
    EXPECT_FALSE(first->IsInStagingArea(nullptr));
    EXPECT_EQ(UndoSteps(Project()), steps + 1);
    Project().UndoRedo(-1);
    EXPECT_EQ(PersonOf(*item), first);
    EXPECT_TRUE(first->IsInStagingArea(nullptr));
    Project().UndoRedo(1);
    EXPECT_EQ(PersonOf(*item), second);

    steps = UndoSteps(Project());
    {
        CDoingScope step(&Project());
        XVariant notAPerson;
        notAPerson.SetInt(3);
        item->SetValue(notAPerson);
    }
    EXPECT_EQ(PersonOf(*item), second) << "a value of another kind changes nothing";
    SetPerson(*item, nullptr);
    EXPECT_EQ(PersonOf(*item), nullptr);
}

TEST_F(StagingFixture, ItemsMoveWithinTheirListAndAMoveThatChangesNothingRecordsNothing)
{
    CStagingAreaItem *parent = TopItem();
    ASSERT_TRUE(parent);
    CStagingAreaItem *a = ChildItem(*parent);
    CStagingAreaItem *b = ChildItem(*parent);
    CStagingAreaItem *c = ChildItem(*parent);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(ChildrenOf(*parent), (Items{a, b, c}));

    struct Row
    {
        CStagingAreaItem *item;
        CStagingAreaItem *sibling;
        bool recorded;
        Items expected;
        const char *why;
    };
    const Row rows[] = {
        {a, b, false, {a, b, c}, "already directly before its sibling"},
        {c, a, true, {c, a, b}, "before the first"},
        {a, c, true, {a, c, b}, "back before the first"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const Items before = ChildrenOf(*parent);
        const long steps = UndoSteps(Project());
        {
            CDoingScope step(&Project());
            EXPECT_TRUE(row.item->MoveBefore(static_cast<XChStagingAreaItem *>(row.sibling)));
        }
        EXPECT_EQ(ChildrenOf(*parent), row.expected);
        EXPECT_EQ(UndoSteps(Project()), steps + (row.recorded ? 1 : 0));
        if (!row.recorded)
            continue;
        Project().UndoRedo(-1);
        EXPECT_EQ(ChildrenOf(*parent), before);
        Project().UndoRedo(1);
        EXPECT_EQ(ChildrenOf(*parent), row.expected);
    }
    CStagingAreaItem *elsewhere = TopItem();
    EXPECT_FALSE(a->MoveBefore(static_cast<XChStagingAreaItem *>(elsewhere)))
        << "a sibling of another holder";

    // The top items of the hierarchy move the same way.
    EXPECT_EQ(TopItems(), (Items{parent, elsewhere}));
    {
        CDoingScope step(&Project());
        EXPECT_TRUE(elsewhere->MoveBefore(static_cast<XChStagingAreaItem *>(parent)));
    }
    EXPECT_EQ(TopItems(), (Items{elsewhere, parent}));
    Project().UndoRedo(-1);
    EXPECT_EQ(TopItems(), (Items{parent, elsewhere}));
}

TEST_F(StagingFixture, ReParentedItemsStayAliveAndUndoTakesThemBack)
{
    CStagingAreaItem *top = TopItem();
    CStagingAreaItem *other = TopItem();
    ASSERT_TRUE(top && other);
    CStagingAreaItem *child = ChildItem(*top);
    ASSERT_TRUE(child);
    XPtr<CDataUnknown> kept(child);

    {
        CDoingScope step(&Project());
        EXPECT_TRUE(child->MoveUnder(static_cast<XChStagingAreaItem *>(other)));
    }
    EXPECT_EQ(ChildrenOf(*top), Items{});
    EXPECT_EQ(ChildrenOf(*other), Items{child});
    EXPECT_FALSE(child->IsDeleted()) << "a re-parented item is not lost";
    XPtr<XChStagingAreaItem> parent;
    ASSERT_TRUE(child->GetParentItem(&parent));
    EXPECT_EQ(parent.Get(), static_cast<XChStagingAreaItem *>(other));

    {
        CDoingScope step(&Project());
        EXPECT_TRUE(child->MoveUnder(nullptr)) << "null: a top item of its hierarchy";
    }
    EXPECT_EQ(TopItems(), (Items{top, other, child}));
    EXPECT_FALSE(child->GetParentItem(&parent));

    Project().UndoRedo(-1);
    EXPECT_EQ(ChildrenOf(*other), Items{child});
    Project().UndoRedo(-1);
    EXPECT_EQ(ChildrenOf(*top), Items{child});
    EXPECT_FALSE(child->IsDeleted());
    Project().UndoRedo(2);
    EXPECT_EQ(TopItems(), (Items{top, other, child}));
}

TEST_F(StagingFixture, AnItemRefusesHoldersItCannotLiveUnder)
{
    CStagingAreaItem *top = TopItem();
    ASSERT_TRUE(top);
    CStagingAreaItem *child = ChildItem(*top);
    ASSERT_TRUE(child);
    CStagingAreaItem *grandChild = ChildItem(*child);
    CPerson *person = NewPerson();
    ASSERT_TRUE(grandChild && person);
    XPtr<CDataUnknown> kept(top);

    const long steps = UndoSteps(Project());
    EXPECT_FALSE(top->MoveUnder(static_cast<XChStagingAreaItem *>(grandChild)))
        << "below its own descendant";
    EXPECT_FALSE(top->MoveUnder(static_cast<XChStagingAreaItem *>(top)));
    EXPECT_FALSE(child->MoveUnder(static_cast<XChPerson *>(person))) << "a person holds no items";
    EXPECT_FALSE(child->MoveUnder(static_cast<XChScenario *>(scenario.Get())));
    EXPECT_EQ(UndoSteps(Project()), steps);
    EXPECT_EQ(ChildrenOf(*top), Items{child});
    EXPECT_EQ(ChildrenOf(*child), Items{grandChild});
    EXPECT_FALSE(child->IsDeleted());

    // The message itself, as undo or a stored record would send it, is refused the same way.
    {
        CDoingScope step(&Project());
        child->SetFieldValue(CStagingAreaItem::newHolderTag, person, 0);
    }
    EXPECT_EQ(ChildrenOf(*top), Items{child});
    EXPECT_FALSE(child->IsDeleted());
}

TEST_F(StagingFixture, AnItemMovedToAnotherHierarchyBelongsToIt)
{
    XPtr<CHierarchy> second(NewHierarchy());
    ASSERT_TRUE(second);
    CStagingAreaItem *target = TopItem(second.Get());
    CStagingAreaItem *item = TopItem();
    ASSERT_TRUE(target && item);
    {
        CDoingScope step(&Project());
        EXPECT_TRUE(item->MoveUnder(static_cast<XChStagingAreaItem *>(target)));
    }
    EXPECT_EQ(item->Hierarchy(), second.Get()) << "the hierarchy follows the holder";
    {
        CDoingScope step(&Project());
        EXPECT_TRUE(item->MoveUnder(nullptr));
    }
    XPtr<XIterator> tops;
    second->GetStagingItems(&tops);
    EXPECT_EQ(ListOf(tops.Get()), (Items{target, item})) << "a top item of its new hierarchy";
    Project().UndoRedo(-2);
    EXPECT_EQ(item->Hierarchy(), hierarchy.Get());
    EXPECT_EQ(TopItems(), Items{item});
}

TEST_F(StagingFixture, DeletingAnItemTakesItsPersonAndChildrenAlongAndUndoBringsAllBack)
{
    CStagingAreaItem *first = TopItem();
    CStagingAreaItem *item = TopItem();
    CStagingAreaItem *last = TopItem();
    CPerson *person = NewPerson();
    ASSERT_TRUE(first && item && last && person);
    CStagingAreaItem *a = ChildItem(*item);
    CStagingAreaItem *b = ChildItem(*item);
    ASSERT_TRUE(a && b);
    SetPerson(*item, person);
    XPtr<CDataUnknown> keptItem(item);
    XPtr<CDataUnknown> keptA(a);

    {
        CDoingScope step(&Project());
        Project().DeleteObject(item);
    }
    EXPECT_TRUE(item->IsDeleted());
    EXPECT_TRUE(a->IsDeleted());
    EXPECT_EQ(TopItems(), (Items{first, last}));
    EXPECT_FALSE(person->IsInStagingArea(nullptr)) << "the person is released";

    Project().UndoRedo(-1);
    EXPECT_EQ(TopItems(), (Items{first, item, last})) << "back in its place";
    EXPECT_EQ(ChildrenOf(*item), (Items{a, b}));
    EXPECT_EQ(PersonOf(*item), person);
    EXPECT_TRUE(person->IsInStagingArea(nullptr));
    Project().UndoRedo(1);
    EXPECT_EQ(TopItems(), (Items{first, last}));
}

TEST_F(StagingFixture, StoredFormIsWrittenAndReadBack)
{
    CStagingAreaItem *item = TopItem();
    CPerson *person = NewPerson();
    ASSERT_TRUE(item && person);
    CStagingAreaItem *child = ChildItem(*item);
    ASSERT_TRUE(child);
    SetPerson(*item, person);
    {
        CDoingScope step(&Project());
        const std::int32_t value = -5;
        item->SetFieldValue(CStagingAreaItem::secondValueTag, &value, 0);
    }
    const StoredTreeNode stored = WriteStoredTree(*item);
    EXPECT_EQ(StoredTags(stored),
              (std::vector<int>{CStagingAreaItem::personTag, CStagingAreaItem::firstValueTag,
                                CStagingAreaItem::secondValueTag}));
    EXPECT_EQ(StoredChildClasses(stored), std::vector<int>{ciStagingAreaItem});

    CStagingAreaItem *copy = TopItem();
    ASSERT_TRUE(copy);
    Project().BeginBatch();
    ReadStoredTree(Project(), *copy, stored);
    Project().EndBatch();
    EXPECT_EQ(PersonOf(*copy), person);
    EXPECT_EQ(copy->SecondValue(), -5);
    ASSERT_EQ(ChildrenOf(*copy).size(), 1u);
    EXPECT_EQ(WriteStoredTree(*copy),
              (StoredTreeNode{ciStagingAreaItem, copy->GetId(), stored.records, stored.children}));
}

} // namespace kvx::test::StagingAreaItemTest
