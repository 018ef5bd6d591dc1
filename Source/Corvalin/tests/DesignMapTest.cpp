// Design maps, their lists and the design items the lists hold.

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "DrawingDesignMapFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <gtest/gtest.h>

namespace kvx::test::DesignMapTest {

namespace {

class DesignMapFixture : public design_map::DrawingDesignMapFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DrawingDesignMapFixture::SetUp());
        // The map starts with the drawings' looks; the cases work on a map emptied by deletes.
        project->BeginBatch();
        XPtr<XIterator> lists;
        map->GetChildren(ciDesignList, &lists);
        std::vector<XPtr<XObj>> held;
        XPtr<XObj> each;
        while (lists && lists->Next(each) && each)
            held.push_back(each);
        for (const XPtr<XObj> &one : held)
            project->DeleteObject(one->AsDataUnknown());
        project->EndBatch();
        XPtr<XIterator> left;
        map->GetChildren(ciDesignList, &left);
        ASSERT_EQ(left ? left->Count() : 0, 0);
        list = map->EnsureList(CDesignList::defaultListId);
        ASSERT_TRUE(list);
    }

    XPtr<CDesignList> list;
};

} // namespace

TEST_F(DesignMapFixture, TheProjectsDefaultsAreUnnamedDesignMaps)
{
    XPtr<XObj> other;
    ASSERT_TRUE(project->FindChild(ciDesignMap, ciProject, &other));
    EXPECT_NE(dynamic_cast<CDesignMap *>(other->AsDataUnknown()), nullptr);
    EXPECT_FALSE(map->HasName());
    XVariant shown;
    map->GetDisplayName(shown);
    EXPECT_EQ(shown.GetText(), QStringLiteral("--unnamed object--"));
    XVariant value;
    value.SetText(u"kept");
    EXPECT_FALSE(map->GetValue(value));
    EXPECT_TRUE(value.GetText().isEmpty());
}

TEST_F(DesignMapFixture, AnItemTakesItsKindWithTheDesignDefaults)
{
    EXPECT_EQ(list->ItemClass(), ciDesignItem);
    EXPECT_EQ(list->GetKey64(), -1);
    XPtr<CDesignItem> item = list->EnsureItem(xpTextStyle);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetId(), xpTextStyle);
    EXPECT_EQ(item->HeldMembers(), CTextStyle::AllMembers);
    EXPECT_EQ(list->EnsureItem(xpTextStyle).Get(), item.Get()) << "one item per kind";

    XPtr<CDesignItemStyleProp> head(new CDesignItemStyleProp());
    head->SetMembers(0);
    ASSERT_TRUE(item->GetProp(head.Get(), false));
    EXPECT_EQ(head->m_propKind, xpTextStyle);
    EXPECT_EQ(head->m_memberMask, CTextStyle::AllMembers);
    EXPECT_EQ(head->GetMembers(), CDesignItemStyle::AllMembers);

    // The look-up the project's defaults store makes.
    XPtr<XChDesignEntry> entry;
    ASSERT_TRUE(map->FindEntry(CDesignList::defaultListId, &entry));
    XPtr<CDataUnknown> stored;
    ASSERT_TRUE(entry->FindProp(xpTextStyle, &stored));
    EXPECT_EQ(stored.Get(), static_cast<CDataUnknown *>(item.Get()));
    EXPECT_FALSE(entry->FindProp(xpBoxStyle, &stored));
    EXPECT_FALSE(stored);
}

TEST_F(DesignMapFixture, ValuesChangeOnlyInMembersTheItemSets)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpTextStyle);
    ASSERT_TRUE(item);
    XPtr<CTextStyleProp> change(new CTextStyleProp());
    change->m_color = 0x0000FF;
    change->SetMembers(CTextStyle::mColor);
    item->SetProp(change.Get());

    XPtr<CTextStyleProp> read(new CTextStyleProp());
    read->SetMembers(CTextStyle::mColor);
    ASSERT_TRUE(item->GetProp(read.Get(), false));
    EXPECT_EQ(read->m_color, 0x0000FFu);
    EXPECT_EQ(read->GetMembers(), CTextStyle::mColor);

    XPtr<CTextStyleProp> other(new CTextStyleProp());
    other->SetMembers(0);
    EXPECT_FALSE(list->EnsureItem(xpBoxStyle)->GetProp(other.Get(), false));
    EXPECT_EQ(other->GetMembers(), 0);
}

TEST_F(DesignMapFixture, KindsWithoutHandlingAreRefused)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpTextStyle);
    ASSERT_TRUE(item);
    for (std::int32_t kind : {40, 62, 63, -7}) {
        item->SetFieldValue(CDesignItem::kindTag, &kind, 0);
        EXPECT_EQ(item->HeldKind(), xpTextStyle) << kind;
        ASSERT_NE(item->HeldProp(), nullptr);
    }
    EXPECT_FALSE(list->EnsureItem(xpUnused40));
}

TEST_F(DesignMapFixture, ItemsOfPlainListsKeepEveryMemberDefined)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpTextStyle);
    ASSERT_TRUE(item);
    const std::int32_t narrow = CTextStyle::mColor;
    item->SetFieldValue(CDesignItem::membersTag, &narrow, 0);
    EXPECT_EQ(item->HeldMembers(), CTextStyle::AllMembers);
}

TEST_F(DesignMapFixture, ADuplicateKeyIsRefusedAndTheHeldChildStays)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpTextStyle);
    ASSERT_TRUE(item);
    XPtr<CDesignItem> twin(new CDesignItem(list.Get(), xpTextStyle));
    EXPECT_FALSE(twin->Attach());
    XPtr<CDesignItem> held;
    ASSERT_TRUE(list->FindItem(xpTextStyle, &held));
    EXPECT_EQ(held.Get(), item.Get());
    EXPECT_FALSE(item->IsDeleted());

    XPtr<CDesignList> twinList(new CDesignList(map.Get(), CDesignList::defaultListId));
    EXPECT_FALSE(twinList->Attach());
    XPtr<CDesignList> heldList;
    ASSERT_TRUE(map->FindList(CDesignList::defaultListId, &heldList));
    EXPECT_EQ(heldList.Get(), list.Get());
    EXPECT_FALSE(list->IsDeleted());
}

TEST_F(DesignMapFixture, ListsAreWalkedInKeyOrderAndDeletedWithTheirMap)
{
    XPtr<CDesignList> field = map->EnsureList(7);
    ASSERT_TRUE(field);
    XPtr<CDesignItem> item = list->EnsureItem(xpBoxStyle);
    XPtr<XIterator> walk;
    map->GetChildren(ciDesignList, &walk);
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->Count(), 2);
    XPtr<XObj> first;
    ASSERT_TRUE(walk->Next(first));
    EXPECT_EQ(first->AsDataUnknown()->GetId(), CDesignList::defaultListId);

    CDataUnknown::Delete(map.Get());
    EXPECT_TRUE(list->IsDeleted());
    EXPECT_TRUE(field->IsDeleted());
    EXPECT_TRUE(item->IsDeleted());
}

TEST_F(DesignMapFixture, KindAndMemberChangesAreUndone)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpTextStyle);
    ASSERT_TRUE(item);
    {
        CDoingScope step(project.Get());
        const std::int32_t kind = xpBoxStyle;
        item->SetFieldValue(CDesignItem::kindTag, &kind, 0);
    }
    EXPECT_EQ(item->HeldKind(), xpBoxStyle);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(item->HeldKind(), xpTextStyle);
    EXPECT_EQ(item->HeldMembers(), CTextStyle::AllMembers);
    EXPECT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(item->HeldKind(), xpBoxStyle);
}

TEST_F(DesignMapFixture, SetItemTakesOnlyTheKindsTheListMayHold)
{
    struct Case
    {
        int listId;
        EXProperty kind;
        bool taken;
    };
    // Default lists design a position; a field list without a definition designs a text field.
    const Case cases[] = {{CDesignList::defaultListId, xpBranchLayout, true},
                          {CDesignList::defaultListId, xpFieldValStyle, false},
                          {CDesignList::defaultListId, xpLineLabelStyle, true},
                          {4711, xpFieldValStyle, true},
                          {4711, xpTextShadow, true},
                          {4711, xpImageStyle, false}};
    for (const Case &c : cases) {
        XPtr<CDesignList> target = map->EnsureList(c.listId);
        ASSERT_TRUE(target);
        XPtr<CDesignItem> item;
        EXPECT_EQ(target->SetItem(&item, c.kind, 0), c.taken) << c.listId << " " << c.kind;
        EXPECT_EQ(bool(item), c.taken);
        EXPECT_EQ(target->FindItem(c.kind, nullptr), c.taken);
    }
}

TEST_F(DesignMapFixture, SetItemOnAHeldKindMakesNoSecondItem)
{
    XPtr<CDesignItem> first;
    ASSERT_TRUE(list->SetItem(&first, xpSpacingStyle, 0));
    XPtr<CDesignItem> again;
    ASSERT_TRUE(list->SetItem(&again, xpSpacingStyle, 0x1));
    EXPECT_EQ(again.Get(), first.Get());
    XPtr<XIterator> walk;
    list->GetChildren(ciDesignItem, &walk);
    EXPECT_EQ(walk->Count(), 1);
}

} // namespace kvx::test::DesignMapTest

namespace kvx::test::DesignMapTest {

// A design answers as a position: its looks from the default list, nothing about a place.
TEST_F(DesignMapFixture, ADesignAnswersAsAPositionFromItsDefaultList)
{
    XPtr<XChPosition> position(static_cast<XObj *>(static_cast<XChDesignMap *>(map.Get())));
    ASSERT_TRUE(position);
    EXPECT_EQ(position->GetID(), -1);
    EXPECT_EQ(position->GetKind(), CDesignMap::designPositionKind);
    EXPECT_EQ(position->GetFlags(false), 0u) << "no position layout yet";

    ASSERT_TRUE(list->EnsureItem(xpBoxStyle));
    ASSERT_TRUE(list->EnsureItem(xpBranchLayout));
    ASSERT_TRUE(map->EnsureList(5)->EnsureItem(xpSpacingStyle)) << "a field list is no look";
    struct Case
    {
        EXProperty kind;
        bool answered;
    };
    const Case cases[] = {{xpBranchLayout, true}, {xpBoxStyle, true},   {xpSpacingStyle, false},
                          {xpPosLayout, false},   {xpBoxShadow, false}, {xpL6PosStyle, false},
                          {xpLineStyle, false},   {xpTextStyle, false}};
    for (const Case &c : cases) {
        XProperty *made = nullptr;
        ASSERT_TRUE(XCreateProp(&made, c.kind));
        XPtr<XProperty> prop;
        prop.Attach(made);
        prop->SetMembers(0);
        if (c.kind == xpTextStyle) {
            ASSERT_TRUE(list->EnsureItem(xpTextStyle)) << "held, but no look of a position";
        }
        EXPECT_EQ(map->GetProp(prop.Get(), false), c.answered) << c.kind;
        EXPECT_EQ(prop->GetMembers() != 0, c.answered) << c.kind;
    }

    ASSERT_TRUE(list->EnsureItem(xpPosLayout));
    EXPECT_EQ(position->GetFlags(false), 0x1800u);

    XPtr<XChPosition> none;
    EXPECT_FALSE(position->GetParent(&none));
    EXPECT_FALSE(position->IsRemovable());
    EXPECT_FALSE(position->IsAttachable());
    XPtr<XIterator> children;
    ASSERT_TRUE(position->GetChildren(&children));
    ASSERT_TRUE(children);
    EXPECT_EQ(children->Count(), 0);
    XPtr<XObj> place;
    EXPECT_FALSE(position->GetSubChart(&place));
    EXPECT_FALSE(place);
}

} // namespace kvx::test::DesignMapTest

namespace kvx::test::DesignMapTest {

TEST_F(DesignMapFixture, AListsArrivalAndDepartureAreUndoneWithItsItems)
{
    {
        CDoingScope step(project.Get());
        XPtr<CDesignList> made = map->EnsureList(12);
        ASSERT_TRUE(made && made->EnsureItem(xpTextStyle));
    }
    EXPECT_TRUE(map->FindList(12, nullptr));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(map->FindList(12, nullptr));
    EXPECT_EQ(project->UndoRedo(1), 0);
    XPtr<CDesignList> field;
    ASSERT_TRUE(map->FindList(12, &field));
    EXPECT_TRUE(field->FindItem(xpTextStyle, nullptr));

    {
        CDoingScope step(project.Get());
        project->DeleteObject(field.Get());
    }
    EXPECT_FALSE(map->FindList(12, nullptr));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    XPtr<CDesignList> back;
    ASSERT_TRUE(map->FindList(12, &back));
    XPtr<CDesignItem> item;
    ASSERT_TRUE(back->FindItem(xpTextStyle, &item));
    EXPECT_EQ(item->HeldKind(), xpTextStyle);
    EXPECT_FALSE(item->IsDeleted());
}

} // namespace kvx::test::DesignMapTest
