// The items that show fields follow the field definitions' new types when the user confirms
// "Define Fields" (edit copies written back by the chart model, as the dialog writes them): a
// field made a hyperlink turns blue, underlined and italic in every profile and directory that
// shows it, and dark grey and plain again when it stops being one; a field that stays a
// hyperlink, a new field and a deleted one change no look; the tree keeps a label when its
// label field became a picture (the project's first person's-name field, else its last title
// field, else its last general field); one Undo takes all of it back.
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProped.h"
#include "Panovex/ChartView/XObjList.h"
#include "Widgora/FieldDefs/ChangeTypeObjects.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::FieldTypeLooksTest {

using nmChangeFldType::kLinkColor;
using nmChangeFldType::kPlainColor;

constexpr std::int32_t kPictureSchema = 0x105;

struct SLook
{
    std::uint32_t color = 0;
    int italic = -1;
    int underline = -1;
};

class FieldTypeLooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        const auto &fields = org.generator->Fields().Fields();
        department = fields[COrgFields::designedDepartmentField];
        location = fields[COrgFields::designedDepartmentField + 1];
        ASSERT_TRUE(department && location);
        // The chart shows the department in a profile and in a directory.
        ASSERT_GE(org.project->NewProfile(&profile), 0);
        ASSERT_TRUE(profile);
        XPtr<XChProfileItem> item;
        ASSERT_TRUE(profile->AddItem(&item, int(department->GetId()), nullptr));
        ASSERT_TRUE(profile->AddItem(&item, int(location->GetId()), nullptr));
        ASSERT_GE(org.project->NewIndex(&directory), 0);
        ASSERT_TRUE(directory);
        XPtr<XChIndexItem> column;
        ASSERT_TRUE(directory->AddField(&column, int(department->GetId()), nullptr));
        org.project->ClearHistory(true, true);
    }

    /// The user edits the field definitions: `edit` changes the copies, OK writes them back.
    void Define(const std::function<void(CCmnFieldDefList &)> &edit)
    {
        CCmnFieldDefList list(org.Model().GetProject());
        edit(list);
        ASSERT_EQ(org.Model().ApplyFieldDefinitions(list, false), EFieldDefsResult::Applied);
    }
    static void MakeLink(CCmnFieldDefList &list, CFieldDef *field, bool link)
    {
        CCmnFieldDef *copy = list.Find(field->GetId());
        ASSERT_TRUE(copy && copy->canbeLink());
        XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
        flag.m_flags = link ? CFieldDefStyle::flagOf(CFieldDefStyle::mLink) : 0;
        copy->setPropItem(CFieldDefStyle::mLink, &flag);
        ASSERT_EQ(copy->isLink(), link);
    }

    static SLook LookOf(XObj *item)
    {
        SLook look;
        auto *proped = dynamic_cast<XProped *>(item);
        XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
        if (!proped || !proped->GetProp(false, &style))
            return look;
        if (style.m_members & CTextStyle::mColor)
            look.color = style.m_color;
        if (style.m_members & CTextStyle::mItalic)
            look.italic = style.m_font.lfItalic;
        if (style.m_members & CTextStyle::mUnderline)
            look.underline = style.m_font.lfUnderline;
        return look;
    }
    template <class Holder> static XPtr<XObj> ItemOf(Holder *holder, long fieldId)
    {
        XPtr<XIterator> items;
        holder->GetItems(&items);
        XPtr<XObj> item;
        while (items && items->Next(item)) {
            auto *profileItem = dynamic_cast<XChProfileItem *>(item.Get());
            auto *indexItem = dynamic_cast<XChIndexItem *>(item.Get());
            if ((profileItem && profileItem->GetId() == fieldId) ||
                (indexItem && indexItem->GetId() == fieldId))
                return item;
        }
        return {};
    }
    SLook ProfileLook(CFieldDef *field) { return LookOf(ItemOf(profile.Get(), field->GetId()).Get()); }
    SLook DirectoryLook(CFieldDef *field)
    {
        return LookOf(ItemOf(directory.Get(), field->GetId()).Get());
    }
    std::vector<long> TreeIds()
    {
        std::vector<long> ids;
        XPtr<XChIndex> tree;
        if (!org.project->GetIndex(-2, &tree) || !tree)
            return ids;
        XPtr<XIterator> items;
        tree->GetItems(&items);
        XPtr<XObj> item;
        while (items && items->Next(item))
            if (auto *each = dynamic_cast<XChIndexItem *>(item.Get()))
                ids.push_back(each->GetId());
        return ids;
    }

    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    COrgModel org{app, 12, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default};
    CFieldDef *department = nullptr;
    CFieldDef *location = nullptr;
    XPtr<XChProfile> profile;
    XPtr<XChIndex> directory;
};

TEST_F(FieldTypeLooks, AHyperlinkTurnsBlueInProfilesAndDirectoriesAndPlainAgainGrey)
{
    const SLook otherBefore = ProfileLook(location);
    Define([this](CCmnFieldDefList &list) { MakeLink(list, department, true); });
    for (const SLook &look : {ProfileLook(department), DirectoryLook(department)}) {
        EXPECT_EQ(look.color, kLinkColor);
        EXPECT_EQ(look.italic, 1);
        EXPECT_EQ(look.underline, 1);
    }
    const SLook other = ProfileLook(location);
    EXPECT_EQ(other.color, otherBefore.color) << "an item of another field keeps its look";

    Define([this](CCmnFieldDefList &list) { MakeLink(list, department, false); });
    for (const SLook &look : {ProfileLook(department), DirectoryLook(department)}) {
        EXPECT_EQ(look.color, kPlainColor);
        EXPECT_EQ(look.italic, 0);
        EXPECT_EQ(look.underline, 0);
    }
}

TEST_F(FieldTypeLooks, OneUndoTakesTheFieldAndItsLooksBack)
{
    const SLook before = ProfileLook(department);
    const SLook directoryBefore = DirectoryLook(department);
    const long steps = org.UndoCount();
    Define([this](CCmnFieldDefList &list) { MakeLink(list, department, true); });
    EXPECT_EQ(org.UndoCount(), steps + 1) << "the field and its looks are one step";
    ASSERT_TRUE(org.Model().Undo());
    CCmnFieldDefList again(org.Model().GetProject());
    EXPECT_FALSE(again.Find(department->GetId())->isLink());
    for (const auto &[now, was] : {std::pair{ProfileLook(department), before},
                                   std::pair{DirectoryLook(department), directoryBefore}}) {
        EXPECT_EQ(now.color, was.color);
        EXPECT_EQ(now.italic, was.italic);
        EXPECT_EQ(now.underline, was.underline);
    }
}

TEST_F(FieldTypeLooks, AFieldThatStaysAHyperlinkANewAndADeletedFieldChangeNoLook)
{
    Define([this](CCmnFieldDefList &list) { MakeLink(list, department, true); });
    // The user gives the item a look of their own; a later edit that keeps the hyperlink
    // leaves it alone.
    ASSERT_TRUE(nmChangeFldType::ApplyLinkLook(org.project,
                                               ItemOf(profile.Get(), department->GetId()).Get(),
                                               false));
    ASSERT_EQ(ProfileLook(department).color, kPlainColor);
    const struct
    {
        const char *what;
        std::function<void(CCmnFieldDefList &)> edit;
    } rows[] = {
        {"renamed, still a hyperlink",
         [this](CCmnFieldDefList &list) { list.Find(department->GetId())->SetName("Unit"); }},
        {"a new hyperlink field",
         [](CCmnFieldDefList &list) { list.addNewField(0x101, "Home page", false, true); }},
        {"the location deleted",
         [this](CCmnFieldDefList &list) {
             list.Find(location->GetId())->SetState(CCmnFieldDef::EState::Deleted);
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Define(row.edit);
        EXPECT_EQ(ProfileLook(department).color, kPlainColor);
        EXPECT_EQ(DirectoryLook(department).color, kLinkColor);
    }
}

TEST_F(FieldTypeLooks, ATreeWhoseLabelBecomesAPictureKeepsALabel)
{
    const auto &fields = org.generator->Fields().Fields();
    CFieldDef *name = fields[COrgFields::designedNameField];
    CFieldDef *title = fields[COrgFields::designedTitleField];
    // The tree shows the department first, then the location.
    XPtr<XChIndex> tree;
    ASSERT_TRUE(org.project->GetIndex(-2, &tree) && tree);
    for (long id : TreeIds())
        ASSERT_NE(id, department->GetId());
    XPtr<XIterator> shown;
    tree->GetItems(&shown);
    std::vector<XPtr<XObj>> columns;
    XPtr<XObj> column;
    while (shown && shown->Next(column))
        columns.push_back(column);
    for (const XPtr<XObj> &each : columns) {
        nmZTUI::View::CXObjList targets;
        targets.AddTail(each.Get());
        CZTCommand remove(static_cast<XIterator *>(&targets), nullptr, 0);
        remove.m_kind = ckDelete;
        ASSERT_FALSE(IsFailureCode(org.Model().ExecuteCommand(remove)));
    }
    XPtr<XChIndexItem> added;
    ASSERT_TRUE(tree->AddField(&added, int(department->GetId()), nullptr));
    ASSERT_TRUE(tree->AddField(&added, int(location->GetId()), nullptr));
    ASSERT_EQ(TreeIds(), (std::vector<long>{department->GetId(), location->GetId()}));

    // The last general field among the others: the last text field of the generated ones.
    long lastGeneral = -1;
    for (CFieldDef *field : fields)
        if ((field->TypeWord() & 0xffff) == 0x101 && field != department)
            lastGeneral = field->GetId();
    const struct
    {
        const char *what;
        std::vector<CFieldDef *> turned; ///< fields the edit gives other schemas
        CFieldDef *picture;
        long added; ///< the label the tree gets after its own fields, -1 for none
    } rows[] = {
        {"the first label: the person's name", {}, department, name->GetId()},
        {"no name field: the last title field", {name}, department, title->GetId()},
        {"no name nor title: the last general field", {name, title}, department, lastGeneral},
        {"the second label: the first stays", {}, location, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const long steps = org.UndoCount();
        Define([&row](CCmnFieldDefList &list) {
            for (CFieldDef *field : row.turned)
                list.Find(field->GetId())->SetSchema(0x301);
            list.Find(row.picture->GetId())->SetSchema(kPictureSchema);
        });
        // The engine takes the picture's column out of the tree itself.
        std::vector<long> expected;
        for (CFieldDef *field : {department, location})
            if (field != row.picture)
                expected.push_back(field->GetId());
        if (row.added >= 0)
            expected.push_back(row.added);
        EXPECT_EQ(TreeIds(), expected);
        ASSERT_TRUE(org.Model().Undo());
        EXPECT_EQ(org.UndoCount(), steps);
        EXPECT_EQ(TreeIds(), (std::vector<long>{department->GetId(), location->GetId()}));
    }
}

} // namespace kvx::test::FieldTypeLooksTest
