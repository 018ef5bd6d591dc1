// The looks a rule holds: the kinds its lists may take are those its place names, and its line
// look's shared formats stand ahead of the records that name them.

#include "ClampingFixture.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Smorvale/Model/XAction.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ClampingLooksTest {

namespace {

/// Collects what a writer is told, in order: references as (0, object), fields as (tag, null).
class ClampingLooksOrderWriter final : public XAction
{
public:
    struct Entry
    {
        int tag;
        XObj *reference;
    };
    void OnReference(XObj *object) override { entries.push_back({0, object}); }
    void OnField(int tag, const void *, int) override { entries.push_back({tag, nullptr}); }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

    std::vector<Entry> entries;
};

} // namespace

TEST_F(ClampingFixture, ARulesListsTakeTheKindsItsPlaceNames)
{
    NewCriteria(1);
    XPtr<CClampingItem> chartRule;
    ASSERT_TRUE(ChartRules()->GetItem(1, &chartRule));
    const int department =
        static_cast<int>(generator->Fields().Fields()[COrgFields::departmentField]->GetId());
    CClamping *hierarchyRules = RulesOf(generator->Hierarchy(), generator->Hierarchy()->GetId());
    ASSERT_TRUE(hierarchyRules && !hierarchyRules->IsEmpty());
    XPtr<XIterator> groupLists;
    XPtr<XObj> groupList;
    hierarchyRules->Items().front()->GetChildren(ciDesignList, &groupLists);
    ASSERT_TRUE(groupLists && groupLists->Next(groupList) && groupList);

    struct Case
    {
        const char *what;
        XPtr<CDesignList> list;
        std::vector<int> allowed;
    };
    const Case cases[] = {
        {"a chart rule's whole box",
         WholeBoxList(chartRule.Get()),
         {xpBranchLayout, xpSpacingStyle, xpLineStyle, xpLineShadow, xpPosLayout, xpL6PosStyle,
          xpBoxStyle, xpBoxShadow, xpLineLabelStyle}},
        {"a chart rule's text field",
         ListOf(chartRule.Get(), department),
         {xpFieldValStyle, xpTextStyle, xpTextShadow}},
        {"a hierarchy rule's group layout",
         XPtr<CDesignList>(dynamic_cast<CDesignList *>(groupList->AsDataUnknown())),
         {xpGroupLayout, xpSpacingStyle}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.list);
        EXPECT_EQ(c.list->AllowedKinds(), c.allowed);
    }

    // A kind the rule names but its look does not hold yet is made; one it does not name is not.
    XPtr<CDesignList> whole = WholeBoxList(chartRule.Get());
    ASSERT_FALSE(whole->FindItem(xpBranchLayout, nullptr));
    XPtr<CDesignItem> made;
    EXPECT_TRUE(whole->SetItem(&made, xpBranchLayout, 0));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetClassId(), ciEasyDesign);
    EXPECT_TRUE(whole->FindItem(xpBranchLayout, nullptr));
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_FALSE(whole->FindItem(xpBranchLayout, nullptr)) << "made in an undoable step";
    EXPECT_FALSE(whole->SetItem(&made, xpFieldValStyle, 0));
    EXPECT_FALSE(made);
    EXPECT_FALSE(whole->FindItem(xpFieldValStyle, nullptr));
}

TEST_F(ClampingFixture, ARulesLineFormatsAreNamedBeforeItsRecords)
{
    NewCriteria(1);
    XPtr<CClampingItem> rule;
    ASSERT_TRUE(ChartRules()->GetItem(1, &rule));
    XPtr<CDesignList> whole = WholeBoxList(rule.Get());
    XPtr<CDesignItem> line;
    ASSERT_TRUE(whole && whole->FindItem(xpLineStyle, &line) && line);
    std::vector<XObj *> formats;
    for (int index = 0; index < CDesignItem::refCount; ++index) {
        if (XObj *format = line->HeldRef(index))
            formats.push_back(format);
    }
    ASSERT_FALSE(formats.empty()) << "a line look refers to its shared formats";

    ClampingLooksOrderWriter writer;
    rule->WriteFields(writer);
    std::vector<XObj *> named;
    for (const ClampingLooksOrderWriter::Entry &entry : writer.entries) {
        if (entry.tag != 0)
            break; // the rule's own records begin
        named.push_back(entry.reference);
    }
    EXPECT_EQ(named, formats);
}

} // namespace kvx::test::ClampingLooksTest
