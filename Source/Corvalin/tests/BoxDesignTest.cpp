// Box designs and easy designs: the lists a design gets where it is held, the design as its
// own sample box, lists that follow field definitions coming, going and changing type, and
// position styles that follow what they refer to.

#include "AnnotationTestSupport.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/BoxDesigns/ConditionalStyleUpdate.h"
#include "Corvalin/BoxDesigns/EasyDesign.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldPropIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "HolderDoubles.h"
#include "OperationDoubles.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::BoxDesignTest {

// Stands in for the layouts: every update gives the style a new layout, and names a field.
class RecordingUpdater final : public IConditionalStyleUpdater
{
public:
    RecordingUpdater() { m_previous = InstallConditionalStyleUpdater(this); }
    ~RecordingUpdater() { InstallConditionalStyleUpdater(m_previous); }
    RecordingUpdater(const RecordingUpdater &) = delete;
    RecordingUpdater &operator=(const RecordingUpdater &) = delete;

    int Update(XProperty &style, CDataUnknown *object, bool deleted, int *fieldId) override
    {
        updates.push_back({object->GetId(), deleted});
        auto *position = dynamic_cast<CL6PosStyle *>(&style);
        if (!position)
            return 0;
        position->m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout.Get());
        *fieldId = namedField;
        return CL6PosStyle::mBoxLayout;
    }
    int MapFieldId(const XProperty &, int fieldId) override
    {
        return fieldId == namedField ? mappedField : -1;
    }

    struct Call
    {
        int id;
        bool deleted;
        bool operator==(const Call &) const = default;
    };
    std::vector<Call> updates;
    /// The layout every update gives; a layout root of the project, as designs keep only those.
    XPtr<BoxLayoutNode> layout;
    int namedField = -1;
    int mappedField = -1;

private:
    IConditionalStyleUpdater *m_previous = nullptr;
};

class BoxDesignTest : public ::testing::Test
{
public:
    static std::vector<int> listIds(CBoxDesign &design)
    {
        std::vector<int> ids;
        XPtr<XIterator> lists;
        design.GetLists(&lists);
        XPtr<XObj> each;
        while (lists && lists->Next(each))
            ids.push_back(each->AsDataUnknown()->GetId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

protected:
    XPtr<CProject> project = AnnotationProject();

    int newField()
    {
        XPtr<XChFieldDef> made;
        return project->NewFieldDef(&made, -1);
    }
    /// The field definition, as the data of a pseudo-record and of a deletion.
    CDataUnknown *field(int id)
    {
        XPtr<XObj> found;
        project->FindChild(ciFieldDef, id, &found);
        return found ? found->AsDataUnknown() : nullptr;
    }
    XPtr<CBoxDesign> newDesign(CDataUnknown *holder, int id)
    {
        CDoingScope step(project.Get());
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(holder, ciBoxDesign, id, &made);
        XPtr<CBoxDesign> design(static_cast<XObj *>(static_cast<XDataUnknown *>(made.Get())));
        EXPECT_TRUE(design && project->InsertObject(design.Get()));
        return design;
    }
    static CDesignList *list(CBoxDesign &design, int id)
    {
        XPtr<CDesignList> found;
        design.FindList(id, &found);
        return found.Get();
    }
    /// A layout root of the project, the only layouts a position style in a design keeps.
    XPtr<BoxLayoutNode> newLayoutRoot(int id)
    {
        CDoingScope step(project.Get());
        XPtr<BoxLayoutNode> made(new BoxLayoutNode(project.Get(), id, ciBoxLayout6));
        EXPECT_TRUE(project->InsertObject(made.Get()));
        return made;
    }
    void remove(CDataUnknown *object)
    {
        CDoingScope step(project.Get());
        project->DeleteChecked(object);
    }
    /// An item of `kind` in `list`, of the class the list holds, defining `members`.
    XPtr<CDesignItem> addItem(CDesignList *list, EXProperty kind, std::int32_t members)
    {
        CDoingScope step(project.Get());
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(list, list->ItemClass(), kind, &made);
        auto *item = dynamic_cast<CDesignItem *>(made.Get());
        EXPECT_TRUE(item && project->InsertObject(item));
        const std::int32_t kindValue = kind;
        item->SetFieldValue(CDesignItem::kindTag, &kindValue, 0);
        item->SetFieldValue(CDesignItem::membersTag, &members, 0);
        return XPtr<CDesignItem>(static_cast<XObj *>(static_cast<XDataUnknown *>(item)));
    }
};

TEST_F(BoxDesignTest, ADesignGetsTheListsOfWhereItIsHeld)
{
    const int first = newField();
    const int second = newField();
    XPtr<CBoxDesign> plain = newDesign(project.Get(), 3);
    EXPECT_EQ(listIds(*plain), (std::vector<int>{-1, first, second}));
    EXPECT_EQ(plain->GetDesignId(), 3);
    EXPECT_EQ(plain->GetKey64(), -1);
    EXPECT_EQ(plain->GetClassId(), ciBoxDesign);
    // The design is its own sample box: a position of no chart, of the kind of designs.
    XPtr<XChPosition> sample;
    ASSERT_TRUE(plain->AsPosition(&sample));
    EXPECT_EQ(sample.Get(), static_cast<XChPosition *>(plain.Get()));
    EXPECT_EQ(sample->GetID(), -1);
    EXPECT_EQ(sample->GetKind(), CDesignMap::designPositionKind);
}

TEST(BoxDesignHolders, RulesAndProfilesGiveTheirOwnLists)
{
    XPtr<RecordingProject> project = RecordingProject::Make();
    const auto newDesign = [&](CDataUnknown *holder, int id) {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(holder, ciBoxDesign, id, &made);
        XPtr<CBoxDesign> design(static_cast<XObj *>(static_cast<XDataUnknown *>(made.Get())));
        EXPECT_TRUE(design && project->InsertObject(design.Get()));
        return design;
    };
    XPtr<ChartNode> rule = AddNode(project.Get(), ciClampingItem, 1);
    ASSERT_TRUE(rule);
    XPtr<CBoxDesign> ruled = newDesign(rule.Get(), 4);
    EXPECT_EQ(ruled->ListIdsForHolder(), (std::vector<int>{1, 2, 3, 4, -2, -1}));
    EXPECT_EQ(BoxDesignTest::listIds(*ruled), (std::vector<int>{-2, -1, 1, 2, 3, 4}));

    XPtr<ChartNode> profile = AddNode(project.Get(), ciProfile, 2);
    ASSERT_TRUE(profile);
    XPtr<CBoxDesign> empty = newDesign(profile.Get(), 5);
    EXPECT_EQ(BoxDesignTest::listIds(*empty), (std::vector<int>{-1})) << "no profile items";
    AddNode(profile.Get(), ciProfileItem, 8);
    XPtr<CBoxDesign> withItem = newDesign(profile.Get(), 6);
    EXPECT_EQ(withItem->ListIdsForHolder(), (std::vector<int>{8, -1}));
    EXPECT_EQ(BoxDesignTest::listIds(*withItem), (std::vector<int>{-1, 8}));

    // A rule held elsewhere than by the project designs the fields like any other design.
    XPtr<ChartNode> chart = AddNode(project.Get(), ciChart, 3);
    XPtr<ChartNode> chartRule = AddNode(chart.Get(), ciClampingItem, 1);
    XPtr<CBoxDesign> chartRuled = newDesign(chartRule.Get(), 7);
    EXPECT_EQ(chartRuled->ListIdsForHolder(), (std::vector<int>{-1}));
}

TEST_F(BoxDesignTest, ListsFollowFieldDefinitionsAndUndo)
{
    const int first = newField();
    XPtr<CBoxDesign> design = newDesign(project.Get(), 3);
    const int second = newField();
    EXPECT_EQ(listIds(*design), (std::vector<int>{-1, first, second}));

    remove(field(first));
    EXPECT_EQ(listIds(*design), (std::vector<int>{-1, second}));
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(listIds(*design), (std::vector<int>{-1, first, second})) << "once, not twice";
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(listIds(*design), (std::vector<int>{-1, second}));

    // Undoing the design's creation takes its lists along, redoing brings them back.
    ASSERT_EQ(project->UndoRedo(-1), 0);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_TRUE(design->IsDeleted());
    ASSERT_EQ(project->UndoRedo(1), 0);
    XPtr<XChBoxDesign> again;
    ASSERT_TRUE(project->GetBoxDesign(3, &again));
    auto *restored = dynamic_cast<CBoxDesign *>(again.Get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(listIds(*restored), (std::vector<int>{-1, first}));
}

TEST_F(BoxDesignTest, AChartsDesignsFollowTheFieldsThroughTheChart)
{
    const int first = newField();
    XPtr<ChartNode> scenario = AddNode(project.Get(), ciScenario, 1);
    ASSERT_TRUE(scenario);
    XPtr<ChartNode> hierarchy = AddNode(scenario.Get(), ciHierarchy, 2);
    ASSERT_TRUE(hierarchy);
    project->OpenStep(0, 0, true);
    XPtr<CDataUnknown> made = project->CreateObject(hierarchy.Get(), ciChart, 10, nullptr);
    auto *chart = dynamic_cast<CChart *>(made.Get());
    ASSERT_NE(chart, nullptr);
    XPtr<XChBoxDesign> forAll;
    ASSERT_TRUE(chart->GetBoxDesign(-1, &forAll));
    project->CloseStep(0, false);
    auto *design = dynamic_cast<CBoxDesign *>(forAll.Get());
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(listIds(*design), (std::vector<int>{-1, first}));

    CDoingScope step(project.Get());
    chart->OnObjectDeleted(field(first));
    EXPECT_EQ(listIds(*design), (std::vector<int>{-1}));
}

TEST_F(BoxDesignTest, ATypeChangeRemovesOnlyTheKindsTheNewTypeLacks)
{
    const int id = newField();
    XPtr<CBoxDesign> design = newDesign(project.Get(), 3);
    CDesignList *fieldList = list(*design, id);
    ASSERT_NE(fieldList, nullptr);
    for (EXProperty kind : {xpFieldValStyle, xpTextStyle, xpTextShadow})
        ASSERT_TRUE(addItem(fieldList, kind, 1)) << int(kind);
    const int *ids = nullptr;
    ASSERT_EQ(XGetFieldPropIds(&ids, 5), 3);
    EXPECT_EQ(std::vector<int>(ids, ids + 3), (std::vector<int>{14, 6, 55}));
    ASSERT_EQ(XGetFieldPropIds(&ids, 0x101), 3);
    EXPECT_EQ(std::vector<int>(ids, ids + 3), (std::vector<int>{14, 4, 5}));

    {
        CDoingScope step(project.Get());
        const std::int32_t picture = 0x20105;
        field(id)->SetFieldValue(CFieldDef::tagSchema, &picture, 0);
    }
    XPtr<CDesignItem> item;
    EXPECT_TRUE(fieldList->FindItem(xpFieldValStyle, &item)) << "both types carry it";
    EXPECT_FALSE(fieldList->FindItem(xpTextStyle, &item));
    EXPECT_FALSE(fieldList->FindItem(xpTextShadow, &item));
}

TEST_F(BoxDesignTest, PositionStylesFollowADeletedFieldDefinition)
{
    RecordingUpdater updater;
    updater.layout = newLayoutRoot(7);
    const int deleted = newField();
    XPtr<CBoxDesign> design = newDesign(project.Get(), 3);
    // An easy design of a position style, kept by the project beside one of another kind.
    XPtr<CDataUnknown> positionDesign;
    {
        CDoingScope step(project.Get());
        CDataHolder::CreateByClass(project.Get(), ciEasyDesign, 40, &positionDesign);
        ASSERT_TRUE(positionDesign && project->InsertObject(positionDesign.Get()));
        const std::int32_t kind = xpL6PosStyle;
        positionDesign->SetFieldValue(CDesignItem::kindTag, &kind, 0);
        const std::int32_t members = CL6PosStyle::AllMembers;
        positionDesign->SetFieldValue(CDesignItem::membersTag, &members, 0);
    }
    XPtr<CDataUnknown> boxDesign;
    ASSERT_NE(project->Creation().NewEasyDesign(&boxDesign, xpBoxStyle, -1), -1);
    ASSERT_TRUE(addItem(list(*design, -1), xpL6PosStyle, CL6PosStyle::AllMembers));

    remove(field(deleted));
    // The box design and the easy design of a position style hear of it; the other does not.
    EXPECT_EQ(updater.updates,
              (std::vector<RecordingUpdater::Call>{{deleted, true}, {deleted, true}}));
    XPtr<CDesignItem> item;
    ASSERT_TRUE(list(*design, -1)->FindItem(xpL6PosStyle, &item));
    auto *kept = dynamic_cast<const CL6PosStyle *>(item->HeldProp());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_boxLayout.Get(), static_cast<kvxl6::ILSBoxLayout *>(updater.layout.Get()));
    auto *easy = dynamic_cast<const CL6PosStyle *>(
        static_cast<CDesignItem *>(static_cast<CEasyDesign *>(positionDesign.Get()))->HeldProp());
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(easy->m_boxLayout.Get(), static_cast<kvxl6::ILSBoxLayout *>(updater.layout.Get()));

    // The pseudo-record is no stored record: an easy design of another kind ignores it.
    updater.updates.clear();
    const int other = newField();
    boxDesign->SetFieldValue(CBoxDesign::tagReferenceChanged, field(other), 0);
    EXPECT_TRUE(updater.updates.empty());
}

TEST_F(BoxDesignTest, AChangedFieldTakesTheLookOfTheFieldItIsLaidOutAs)
{
    RecordingUpdater updater;
    const int changed = newField();
    const int model = newField();
    updater.namedField = changed;
    updater.mappedField = model;
    XPtr<CBoxDesign> design = newDesign(project.Get(), 3);
    ASSERT_TRUE(addItem(list(*design, -1), xpL6PosStyle, CL6PosStyle::AllMembers));
    for (int id : {changed, model}) {
        ASSERT_TRUE(addItem(list(*design, id), xpTextStyle, CTextStyle::AllMembers));
        ASSERT_TRUE(addItem(list(*design, id), xpTextShadow, CShadowStyle::AllMembers));
    }
    {
        CDoingScope step(project.Get());
        XPtr<CDesignItem> text;
        list(*design, model)->FindItem(xpTextStyle, &text);
        auto red = XPtr<CTextStyleProp>(new CTextStyleProp());
        red->SetMembers(CTextStyle::mColor | CTextStyle::mAlignment);
        red->m_color = 0x0000ff;
        red->m_alignment = 2;
        text->SetProp(red.Get());
        XPtr<CDesignItem> shadow;
        list(*design, model)->FindItem(xpTextShadow, &shadow);
        auto drop = XPtr<CTextShadowProp>(new CTextShadowProp());
        drop->SetMembers(CShadowStyle::mStyle | CShadowStyle::mColor);
        drop->m_style = ssDrop;
        drop->m_color = 0x00ff00;
        shadow->SetProp(drop.Get());
    }
    {
        CDoingScope step(project.Get());
        design->SetFieldValue(CBoxDesign::tagReferenceChanged, field(changed), 0);
    }
    XPtr<CDesignItem> text;
    ASSERT_TRUE(list(*design, changed)->FindItem(xpTextStyle, &text));
    auto *look = dynamic_cast<const CTextStyle *>(text->HeldProp());
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->m_color, 0x0000ffu);
    EXPECT_EQ(look->m_alignment, 2);
    XPtr<CDesignItem> shadow;
    ASSERT_TRUE(list(*design, changed)->FindItem(xpTextShadow, &shadow));
    auto *shade = dynamic_cast<const CShadowStyle *>(shadow->HeldProp());
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->m_style, ssNone) << "the shadow itself is not taken";
    // No shadow is one shared format whatever colour it was given: the model's colour is gone.
    EXPECT_EQ(shade->m_color, 0u);
    XPtr<CDesignItem> modelShadow;
    ASSERT_TRUE(list(*design, model)->FindItem(xpTextShadow, &modelShadow));
    auto *kept = dynamic_cast<const CShadowStyle *>(modelShadow->HeldProp());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_style, ssDrop) << "the model keeps its own shadow";
    EXPECT_EQ(kept->m_color, 0x00ff00u);
}

TEST_F(BoxDesignTest, EasyDesignsHaveAKeyOfTheirOwn)
{
    XPtr<CDataUnknown> made;
    const int id = project->Creation().NewEasyDesign(&made, xpBoxShadow, -1);
    ASSERT_NE(id, -1);
    auto *easy = dynamic_cast<CEasyDesign *>(made.Get());
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(easy->GetKey64(), (std::int64_t{ciEasyDesign} << 32) | id);
    EXPECT_EQ(easy->GetDesignId(), id);
    EXPECT_EQ(easy->GetClassId(), ciEasyDesign);
    EXPECT_EQ(easy->HeldKind(), xpBoxShadow);
}

} // namespace kvx::test::BoxDesignTest
