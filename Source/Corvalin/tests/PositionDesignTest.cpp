// A chart's level designs: made when first asked for, each starting from the level before it
// in its chain (level -1 from the sub-chart design), with one list per field definition that
// takes the field's category looks and shows a link field's text as a link.

#include "Corvalin/BoxDesigns/PositionDesign.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "FieldTestSupport.h"
#include "HolderDoubles.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "OrgGenerator.h"
#include "ProjectTestSupport.h"
#include "StoredRecordsSupport.h"
#include "SubChartTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::PositionDesignTest {

namespace {

using CFieldDefStyleProp = CPropT<CFieldDefStyle, xpFieldDefStyle>;

constexpr std::int32_t textSchema = 0x101;

class PositionDesigns : public ::testing::Test
{
protected:
    CBoxDesign *Design(int level)
    {
        CDoingScope step(model.project.Get());
        XPtr<XChBoxDesign> design;
        model.chart->GetBoxDesign(level, &design);
        return dynamic_cast<CBoxDesign *>(design.Get()); // the chart holds it
    }
    bool Held(int level) { return model.chart->FindChild(ciBoxDesign, level, nullptr); }
    template <class Style> const Style *StyleIn(CDesignMap *map, int listId, EXProperty kind)
    {
        XPtr<CDesignList> list;
        XPtr<CDesignItem> item;
        if (!map || !map->FindList(listId, &list) || !list->FindItem(kind, &item))
            return nullptr;
        return dynamic_cast<const Style *>(item->HeldProp());
    }
    CFieldDef *NewField(bool link)
    {
        CFieldDef *field = field_test_support::NewFieldDef(*model.project, textSchema);
        if (field) {
            XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
            flag.m_flags = link ? CFieldDefStyle::flagOf(CFieldDefStyle::mLink) : 0;
            CDoingScope step(model.project.Get());
            field->SetProp(&flag);
        }
        return field;
    }

    sub_chart_test::SubChartProject model;
};

} // namespace

TEST_F(PositionDesigns, ALevelIsMadeWithTheLevelsOfItsChain)
{
    struct Case
    {
        int asked;
        std::vector<int> made;
    };
    const Case cases[] = {
        {3, {-1, 1, 2, 3}},
        {0, {-1, 0, 1, 2, 3}},
        {40, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        ASSERT_NE(Design(c.asked), nullptr);
        std::vector<int> held;
        for (int level = -1; level <= 16; ++level) {
            if (Held(level))
                held.push_back(level);
        }
        EXPECT_EQ(held, c.made);
    }
    EXPECT_EQ(Design(40), Design(CPositionDesign::lastLevel)) << "higher levels share 15";
    EXPECT_NE(dynamic_cast<CPositionDesign *>(Design(3)), nullptr);
    EXPECT_EQ(Design(3)->GetClassId(), ciBoxDesign) << "stored as a plain box design";
}

TEST_F(PositionDesigns, EachLevelStartsFromTheLevelBeforeIt)
{
    CBoxDesign *first = Design(-1);
    ASSERT_NE(first, nullptr);
    auto *box = StyleIn<CBoxStyle>(first, -1, xpBoxStyle);
    auto *shadow = StyleIn<CShadowStyle>(first, -1, xpBoxShadow);
    ASSERT_TRUE(box && shadow);
    EXPECT_EQ(box->m_borderColor, 0x666666u);
    EXPECT_EQ(box->m_shape, 2);
    EXPECT_EQ(box->m_background.m_type, bkSimple);
    EXPECT_EQ(box->m_background.m_color, 0xFFFFFFu);
    EXPECT_EQ(shadow->m_color, 0xC0C0C0u);
    EXPECT_DOUBLE_EQ(shadow->m_offsetX, 2.0 / 72.0);

    // A look changed on level -1 before level 1 is made reaches 1, and from 1 level 2.
    XPtr<CDesignList> own;
    XPtr<CDesignItem> item;
    ASSERT_TRUE(first->FindList(-1, &own) && own->FindItem(xpBoxStyle, &item));
    XPropAuto<CBoxStyleProp> green(CBoxStyle::mBorderColor);
    green.m_borderColor = 0x00FF00;
    {
        CDoingScope step(model.project.Get());
        item->SetProp(&green);
    }
    auto *second = StyleIn<CBoxStyle>(Design(2), -1, xpBoxStyle);
    auto *firstLevel = StyleIn<CBoxStyle>(Design(1), -1, xpBoxStyle);
    ASSERT_TRUE(second && firstLevel);
    EXPECT_EQ(firstLevel->m_borderColor, 0x00FF00u);
    EXPECT_EQ(second->m_borderColor, 0x00FF00u);
    EXPECT_EQ(second->m_shape, 2);
}

TEST_F(PositionDesigns, FieldListsShowALinkFieldsTextAsALink)
{
    CFieldDef *link = NewField(true);
    CFieldDef *plain = NewField(false);
    ASSERT_TRUE(link && plain);
    for (int level : {-1, 0, 4}) {
        SCOPED_TRACE(level);
        CBoxDesign *design = Design(level);
        ASSERT_NE(design, nullptr);
        for (CFieldDef *field : {link, plain}) {
            const bool isLink = field == link;
            const int id = field->CDataTNamed::GetId();
            XPtr<CDesignList> list;
            ASSERT_TRUE(design->FindList(id, &list));
            for (int kind : {xpFieldValStyle, xpTextStyle, xpTextShadow})
                EXPECT_TRUE(list->FindItem(kind, nullptr)) << kind;
            auto *text = StyleIn<CTextStyle>(design, id, xpTextStyle);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->m_font.lfItalic != 0, isLink);
            EXPECT_EQ(text->m_font.lfUnderline != 0, isLink);
            EXPECT_EQ(text->m_color, isLink ? CPositionDesign::linkColor : CPositionDesign::plainColor);
        }
    }
}

TEST(PositionDesignNotices, AFieldAddedLaterGetsItsLooksInEveryMadeLevel)
{
    XPtr<CProject> project = AttachedProject();
    COrgGenerator generator(*project, 4);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    auto *chart = dynamic_cast<CChart *>(generator.Charts().front());
    ASSERT_NE(chart, nullptr);
    {
        CDoingScope step(project.Get());
        ASSERT_TRUE(chart->GetBoxDesign(1, nullptr));
    }
    CFieldDef *later = field_test_support::NewFieldDef(*project, textSchema);
    ASSERT_NE(later, nullptr);
    for (int level : {-1, 1}) {
        SCOPED_TRACE(level);
        XPtr<XObj> found;
        ASSERT_TRUE(chart->FindChild(ciBoxDesign, level, &found));
        auto *design = dynamic_cast<CDesignMap *>(found->AsDataUnknown());
        XPtr<CDesignList> list;
        ASSERT_TRUE(design && design->FindList(later->CDataTNamed::GetId(), &list));
        XPtr<CDesignItem> item;
        ASSERT_TRUE(list->FindItem(xpTextStyle, &item));
        auto *text = dynamic_cast<const CTextStyle *>(item->HeldProp());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->m_color, CPositionDesign::plainColor);
        EXPECT_EQ(text->m_font.lfUnderline, 0);
        EXPECT_TRUE(list->FindItem(xpTextShadow, nullptr));
    }
    project->Detach();
}

TEST(PositionDesignNotices, TurningTheLinkFlagRestylesTheFieldsTextInEveryLevel)
{
    XPtr<CProject> project = AttachedProject();
    COrgGenerator generator(*project, 4);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    auto *chart = dynamic_cast<CChart *>(generator.Charts().front());
    ASSERT_NE(chart, nullptr);
    CFieldDef *field = field_test_support::NewFieldDef(*project, textSchema);
    ASSERT_NE(field, nullptr);
    {
        CDoingScope step(project.Get());
        ASSERT_TRUE(chart->GetBoxDesign(2, nullptr));
    }
    auto textIn = [&](int level) -> const CTextStyle * {
        XPtr<XObj> found;
        XPtr<CDesignList> list;
        XPtr<CDesignItem> item;
        auto *design = chart->FindChild(ciBoxDesign, level, &found) && found
                           ? dynamic_cast<CDesignMap *>(found->AsDataUnknown())
                           : nullptr;
        if (!design || !design->FindList(field->CDataTNamed::GetId(), &list) ||
            !list->FindItem(xpTextStyle, &item))
            return nullptr;
        return dynamic_cast<const CTextStyle *>(item->HeldProp());
    };
    auto turn = [&](bool on) {
        XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
        flag.m_flags = on ? CFieldDefStyle::flagOf(CFieldDefStyle::mLink) : 0;
        CDoingScope step(project.Get());
        field->SetProp(&flag);
    };
    struct Case
    {
        bool on;
        std::uint32_t color;
    };
    for (const Case &c : {Case{true, CPositionDesign::linkColor},
                          Case{false, CPositionDesign::plainColor}}) {
        SCOPED_TRACE(c.on);
        turn(c.on);
        for (int level : {-1, 1, 2}) {
            const CTextStyle *text = textIn(level);
            ASSERT_NE(text, nullptr) << level;
            EXPECT_EQ(text->m_font.lfItalic != 0, c.on) << level;
            EXPECT_EQ(text->m_font.lfUnderline != 0, c.on) << level;
            EXPECT_EQ(text->m_color, c.color) << level;
        }
    }
    EXPECT_EQ(project->UndoRedo(-1), 0);
    ASSERT_NE(textIn(1), nullptr);
    EXPECT_EQ(textIn(1)->m_color, CPositionDesign::linkColor) << "undone with the flag";
    project->Detach();
}

TEST(PositionDesignNotices, ARetypedFieldGetsTheLooksOfItsNewType)
{
    XPtr<CProject> project = AttachedProject();
    COrgGenerator generator(*project, 4);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    auto *chart = dynamic_cast<CChart *>(generator.Charts().front());
    ASSERT_NE(chart, nullptr);
    CFieldDef *field = field_test_support::NewFieldDef(*project, textSchema);
    ASSERT_NE(field, nullptr);
    {
        CDoingScope step(project.Get());
        ASSERT_TRUE(chart->GetBoxDesign(1, nullptr));
    }
    XPropAuto<CFieldDefStyleProp> picture(CFieldDefStyle::mSchema);
    picture.m_schema = 0xC05;
    {
        CDoingScope step(project.Get());
        field->SetProp(&picture);
    }
    ASSERT_EQ(field->FieldType(), 5);
    for (int level : {-1, 1}) {
        SCOPED_TRACE(level);
        XPtr<XObj> found;
        ASSERT_TRUE(chart->FindChild(ciBoxDesign, level, &found));
        auto *design = dynamic_cast<CDesignMap *>(found->AsDataUnknown());
        XPtr<CDesignList> list;
        ASSERT_TRUE(design && design->FindList(field->CDataTNamed::GetId(), &list));
        EXPECT_TRUE(list->FindItem(xpImageStyle, nullptr));
        EXPECT_TRUE(list->FindItem(xpPictureShadow, nullptr));
        EXPECT_TRUE(list->FindItem(xpFieldValStyle, nullptr));
        EXPECT_FALSE(list->FindItem(xpTextStyle, nullptr)) << "the text look goes";
    }
    project->Detach();
}

TEST_F(PositionDesigns, ADesignMadeWhileRecordsAreReadIsAPlainBoxDesign)
{
    XPtr<CDataUnknown> made;
    {
        CDataHolder::ReadingScope reading(*model.project);
        ASSERT_TRUE(CDataHolder::CreateByClass(model.chart.Get(), ciBoxDesign, 7, &made));
    }
    ASSERT_TRUE(made);
    EXPECT_EQ(dynamic_cast<CPositionDesign *>(made.Get()), nullptr);
    EXPECT_NE(dynamic_cast<CBoxDesign *>(made.Get()), nullptr);
}

namespace {

/// The design of `level` the chart holds; null when it holds none.
CDesignMap *HeldDesign(CDataUnknown &chart, int level)
{
    XPtr<XObj> found;
    if (!chart.FindChild(ciBoxDesign, level, &found) || !found)
        return nullptr;
    return dynamic_cast<CDesignMap *>(found->AsDataUnknown()); // the chart holds it
}

const XProperty *StyleOf(CDesignMap *design, int listId, EXProperty kind)
{
    XPtr<CDesignList> list;
    XPtr<CDesignItem> item;
    if (!design || !design->FindList(listId, &list) || !list->FindItem(kind, &item))
        return nullptr;
    return item->HeldProp();
}

/// What a design holds, list by list and item by item: each item's stored records, the shared
/// formats they name and the members the item lets change.
std::string LooksOf(CDesignMap *design)
{
    if (!design)
        return "none";
    std::string looks;
    XPtr<XIterator> lists;
    design->GetChildren(ciDesignList, &lists);
    XPtr<XObj> list;
    while (lists && lists->Next(list) && list) {
        looks += "list " + std::to_string(list->AsDataUnknown()->GetId()) + "\n";
        XPtr<XIterator> items;
        list->AsDataUnknown()->GetChildren(ciDesignItem, &items);
        XPtr<XObj> each;
        while (items && items->Next(each) && each) {
            auto *item = dynamic_cast<CDesignItem *>(each->AsDataUnknown());
            if (!item || !item->HeldProp()) {
                looks += " an item without a look\n";
                continue;
            }
            looks += " item " + std::to_string(item->GetId()) + " changeable " +
                     std::to_string(item->HeldProp()->GetApplicableMembers()) + " names";
            for (XObj *named : stored_records::namedBy(*item)) {
                CDataUnknown *object = named ? named->AsDataUnknown() : nullptr;
                looks += object ? " " + std::to_string(object->GetClassId()) + "/" +
                                      std::to_string(object->GetId())
                                : " null";
            }
            for (const auto &record : fuzz_support::WrittenRecords(*item))
                looks += " " + std::to_string(record.tag) + ":" +
                         record.data.toHex().toStdString();
            looks += "\n";
        }
    }
    return looks;
}

class LevelChain : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        CDoingScope step(project.Get());
        made = project->CreateObject(generator.Hierarchy(), ciChart, 5000, nullptr);
        ASSERT_TRUE(made);
    }
    void TearDown() override
    {
        made.Release();
        project->Detach();
    }
    bool Ask(int level)
    {
        CDoingScope step(project.Get());
        return dynamic_cast<CChart *>(made.Get())->GetBoxDesign(level, nullptr);
    }
    std::vector<std::string> Chain()
    {
        std::vector<std::string> chain;
        for (int level = -1; level <= CPositionDesign::lastLevel; ++level)
            chain.push_back(LooksOf(HeldDesign(*made, level)));
        return chain;
    }

    XPtr<CProject> project = AttachedProject();
    COrgGenerator generator{*project, 20};
    XPtr<CDataUnknown> made;
};

} // namespace

TEST_F(LevelChain, EachLevelHoldsWhatTheLevelItStartsFromHeldWhenItWasMade)
{
    ASSERT_TRUE(Ask(3));
    // Level 3's looks change before the levels after it are made: they start from the change.
    CDesignMap *third = HeldDesign(*made, 3);
    ASSERT_NE(third, nullptr);
    const int fieldId = generator.Fields().Fields().front()->CDataTNamed::GetId();
    XPtr<CDesignList> own;
    XPtr<CDesignList> field;
    XPtr<CDesignItem> box;
    XPtr<CDesignItem> text;
    ASSERT_TRUE(third->FindList(CDesignList::defaultListId, &own) &&
                own->FindItem(xpBoxStyle, &box));
    ASSERT_TRUE(third->FindList(fieldId, &field) && field->FindItem(xpTextStyle, &text));
    {
        CDoingScope step(project.Get());
        XPropAuto<CBoxStyleProp> green(CBoxStyle::mBorderColor);
        green.m_borderColor = 0x00FF00;
        box->SetProp(&green);
        XPropAuto<CTextStyleProp> blue(CTextStyle::mColor);
        blue.m_color = 0xFF0000;
        text->SetProp(&blue);
    }
    ASSERT_TRUE(Ask(40));
    ASSERT_TRUE(Ask(0)); // from level 1
    const std::vector<std::string> chain = Chain(); // levels -1 to 15
    const std::string first = chain[0];
    EXPECT_NE(first.find("item"), std::string::npos);
    for (int level : {0, 1, 2})
        EXPECT_EQ(chain[static_cast<std::size_t>(level + 1)], first) << level;
    EXPECT_NE(chain[4], first) << "level 3 changed";
    for (int level = 4; level <= CPositionDesign::lastLevel; ++level)
        EXPECT_EQ(chain[static_cast<std::size_t>(level + 1)], chain[4]) << level;
    auto *copied = dynamic_cast<const CBoxStyle *>(
        StyleOf(HeldDesign(*made, 9), CDesignList::defaultListId, xpBoxStyle));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_borderColor, 0x00FF00u);
}

TEST_F(LevelChain, UndoAndRedoOfTheStepThatMadeTheLevelsGiveTheSameLevelsBack)
{
    ASSERT_TRUE(Ask(15));
    const std::vector<std::string> made15 = Chain();
    EXPECT_EQ(project->UndoRedo(-1), 0);
    for (const std::string &level : Chain())
        EXPECT_EQ(level, "none");
    EXPECT_EQ(project->UndoRedo(1), 0);
    const std::vector<std::string> redone = Chain();
    for (std::size_t i = 0; i < made15.size(); ++i)
        EXPECT_EQ(redone[i], made15[i]) << "level " << static_cast<int>(i) - 1;
}

TEST_F(LevelChain, AnEditOfOneLevelsItemLeavesTheLevelsThatShareItsLooksAsTheyWere)
{
    ASSERT_TRUE(Ask(15));
    const std::vector<std::string> before = Chain();
    auto itemOf = [this](int level) {
        XPtr<CDesignList> list;
        XPtr<CDesignItem> item;
        CDesignMap *design = HeldDesign(*made, level);
        if (design && design->FindList(CDesignList::defaultListId, &list))
            list->FindItem(xpBoxStyle, &item);
        return item;
    };
    XPtr<CDesignItem> ninth = itemOf(9);
    XPtr<CDesignItem> tenth = itemOf(10);
    ASSERT_TRUE(ninth && tenth);
    // Made as a copy of level 9, level 10's box holds the same property until one of them
    // changes.
    EXPECT_EQ(ninth->HeldProp(), tenth->HeldProp());
    XPropAuto<CBoxStyleProp> green(CBoxStyle::mBorderColor);
    green.m_borderColor = 0x00FF00;
    ASSERT_EQ(project->ExecuteCommand(XCommand(
                  static_cast<XObj *>(static_cast<XObject *>(ninth.Get())), &green)),
              0);
    auto borderOf = [](CDesignItem &item) {
        auto *box = dynamic_cast<const CBoxStyle *>(item.HeldProp());
        return box ? box->m_borderColor : 0xFFFFFFFFu;
    };
    EXPECT_EQ(borderOf(*ninth), 0x00FF00u);
    EXPECT_NE(borderOf(*tenth), 0x00FF00u);
    const std::vector<std::string> edited = Chain();
    for (std::size_t i = 0; i < before.size(); ++i) {
        const int level = static_cast<int>(i) - 1;
        if (level == 9)
            EXPECT_NE(edited[i], before[i]) << "the edited level's stored records change";
        else
            EXPECT_EQ(edited[i], before[i]) << "level " << level;
    }
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(Chain(), before);
    EXPECT_NE(borderOf(*ninth), 0x00FF00u);
    EXPECT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(Chain(), edited);
    EXPECT_EQ(borderOf(*ninth), 0x00FF00u);
    EXPECT_NE(borderOf(*tenth), 0x00FF00u);
}

// With a host that converts layouts, the boxes of every level show the project's default
// layout converted to version 6: one version 6 root that the levels share.
TEST(LevelChainLayouts, EveryLevelsBoxesShowTheDefaultLayoutConverted)
{
    BackingDouble backing;
    HolderDouble holder;
    holder.backing = &backing;
    XPtr<CProject> project = AttachedProject(&holder);
    {
        COrgGenerator generator{*project, 20};
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        XPtr<CDataUnknown> made;
        {
            CDoingScope step(project.Get());
            made = project->CreateObject(generator.Hierarchy(), ciChart, 5000, nullptr);
        }
        ASSERT_TRUE(made);
        {
            CDoingScope step(project.Get());
            auto *chart = dynamic_cast<CChart *>(made.Get());
            ASSERT_TRUE(chart->GetBoxDesign(15, nullptr) && chart->GetBoxDesign(0, nullptr));
        }
        kvxl6::ILSBoxLayout *first = nullptr;
        for (int level = -1; level <= CPositionDesign::lastLevel; ++level) {
            auto *position = dynamic_cast<const CL6PosStyle *>(
                StyleOf(HeldDesign(*made, level), CDesignList::defaultListId, xpL6PosStyle));
            ASSERT_NE(position, nullptr) << level;
            ASSERT_TRUE(position->m_boxLayout) << level;
            CDataUnknown *layout = position->m_boxLayout->AsDataUnknown();
            ASSERT_NE(layout, nullptr) << level;
            EXPECT_EQ(layout->GetClassId(), ciBoxLayout6) << level;
            if (!first)
                first = position->m_boxLayout.Get();
            EXPECT_EQ(position->m_boxLayout.Get(), first) << level;
        }
        ASSERT_FALSE(backing.conversions.empty());
        EXPECT_TRUE(backing.conversions.front().toVersion6);
        made.Release();
    }
    project->ClearHistory(true, true);
    project->Detach();
}

} // namespace kvx::test::PositionDesignTest
