// Profile items in a real project: the looks of the caption and value sides, the value side
// following its field's type, icon sources with undo, the owning profile told of each change,
// and the records written by file version.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldTestSupport.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "StoredTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kvx::test::ProfileItemTest {

namespace {

constexpr std::int32_t textSchema = 0x101;
constexpr std::int32_t pictureSchema = 0x105;

struct ItemBoard
{
    XPtr<CProject> project = AttachedProject();
    CFieldDef *field = field_test_support::NewFieldDef(*project, textSchema);
    CProfile *profile = nullptr;
    CProfileItem *item = nullptr;

    ItemBoard()
    {
        XPtr<XChProfile> made;
        project->NewProfile(&made);
        profile = dynamic_cast<CProfile *>(made.Get());
        XPtr<XChProfileItem> added;
        if (profile && field)
            profile->AddItem(&added, field->GetId(), nullptr);
        item = dynamic_cast<CProfileItem *>(added.Get());
    }

    /// Runs `change` as one step and answers the change flags it left on the profile.
    unsigned ProfileFlagsAfter(const std::function<void()> &change)
    {
        project->OpenStep(0, 0, true);
        change();
        XUpdator *update = project->FinishStep();
        unsigned flags = 0;
        if (update) {
            flags = update->GetObjectFlags(static_cast<XObject *>(profile));
            update->Reset();
        }
        return flags;
    }

    void SetSchema(std::int32_t schema)
    {
        CDoingScope step(project.Get());
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
};

std::vector<int> WrittenTags(CProfileItem &item, int version)
{
    std::vector<int> tags = StoredTags(WriteStoredTree(item, version));
    std::erase(tags, int(CDataTNamed::nameTag));
    std::erase(tags, int(CDataTNamed::keyNumberTag));
    return tags;
}

bool Writes(CProfileItem &item, int tag, int version = currentFileVersion)
{
    const std::vector<int> tags = WrittenTags(item, version);
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

} // namespace

TEST(ProfileItem, ATextItemAnswersTextLooksAndNoPictureLooks)
{
    ItemBoard board;
    ASSERT_TRUE(board.item);
    EXPECT_EQ(board.item->GetId(), board.field->GetId());
    EXPECT_FALSE(board.item->IsPicture());
    for (int slot = 0; slot < CProfileItem::slCount; ++slot) {
        if (slot != CProfileItem::slPictureFormat) {
            EXPECT_NE(board.item->Slot(CProfileItem::ESlot(slot)), nullptr) << slot;
        }
    }
    XPropAuto<CTextStyleProp> text;
    EXPECT_TRUE(board.item->GetProp(&text, false));
    EXPECT_EQ(text.GetMembers(), CTextStyle::AllMembers);
    XPropAuto<CImageStyleProp> image;
    EXPECT_FALSE(board.item->GetProp(&image, false));
    EXPECT_EQ(image.GetMembers(), 0);

    CZtImageStyle picture(0);
    board.item->GetImageStyle(false, picture, nullptr);
    EXPECT_EQ(picture.m_members, 0);
    int ids[4] = {};
    const int *given = nullptr;
    ASSERT_EQ(board.item->GetPropIds(&given), 4);
    std::copy(given, given + 4, ids);
    EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{29, 28, 4, 5}));
}

TEST(ProfileItem, ChangingALookReportsTheOwningProfile)
{
    ItemBoard board;
    ASSERT_TRUE(board.item);
    const unsigned flags = board.ProfileFlagsAfter([&] {
        XPropAuto<CProfileItemStyleProp> style(CProfileItemStyle::mItemValue |
                                               CProfileItemStyle::mFirstText);
        style.m_itemValue = 7;
        style.m_firstText.SetText(QStringLiteral("Phone"));
        board.item->SetProp(&style);
    });
    EXPECT_TRUE(flags & 4u);
    EXPECT_EQ(board.item->Number(), 7);
    EXPECT_EQ(board.item->CaptionText(), QStringLiteral("Phone"));

    CProfileItemStyle read(CProfileItemStyle::mItemValue | CProfileItemStyle::mFirstText |
                           CProfileItemStyle::mLastFlag);
    board.item->GetItemStyle(read, nullptr);
    EXPECT_EQ(read.m_itemValue, 7);
    EXPECT_EQ(read.m_firstText.GetText(), QStringLiteral("Phone"));
    EXPECT_EQ(read.m_lastFlag, 0);
}

TEST(ProfileItem, APictureFieldGivesAPictureValueSideWrittenInsteadOfTheTextOne)
{
    ItemBoard board;
    ASSERT_TRUE(board.item);
    EXPECT_TRUE(Writes(*board.item, CProfileItem::tagValueFont));
    board.SetSchema(pictureSchema);
    ASSERT_TRUE(board.item->IsPicture()) << "the item follows its field's new type";
    XPropAuto<CTextStyleProp> text;
    EXPECT_FALSE(board.item->GetProp(&text, false));
    XPropAuto<CImageStyleProp> image;
    EXPECT_TRUE(board.item->GetProp(&image, false));
    EXPECT_TRUE(Writes(*board.item, CProfileItem::tagPictureFormat));
    EXPECT_FALSE(Writes(*board.item, CProfileItem::tagValueFont));
    EXPECT_FALSE(Writes(*board.item, CProfileItem::tagValueTextFormat));

    board.project->UndoRedo(-1);
    EXPECT_FALSE(board.item->IsPicture());
    EXPECT_TRUE(Writes(*board.item, CProfileItem::tagValueFont));
}

TEST(ProfileItem, TextsAreWrittenOnlyWhenSetAndTheSecondOnlyFromItsVersion)
{
    ItemBoard board;
    ASSERT_TRUE(board.item);
    EXPECT_FALSE(Writes(*board.item, CProfileItem::tagCaptionText));
    EXPECT_FALSE(Writes(*board.item, CProfileItem::tagSecondText));
    {
        CDoingScope step(board.project.Get());
        const QString text = QStringLiteral("more");
        board.item->SetFieldValue(CProfileItem::tagSecondText, text.utf16(), int(text.size()));
        board.item->SetFieldValue(CProfileItem::tagCaptionText, text.utf16(), int(text.size()));
    }
    struct Row
    {
        int version;
        bool secondText;
        bool looks;
    };
    for (const Row &row : {Row{0x600F2, false, false}, Row{0x700F2, false, true},
                           Row{0x710F1, false, true}, Row{0x710F2, true, true}}) {
        SCOPED_TRACE(row.version);
        EXPECT_TRUE(Writes(*board.item, CProfileItem::tagCaptionText, row.version));
        EXPECT_EQ(Writes(*board.item, CProfileItem::tagSecondText, row.version), row.secondText);
        EXPECT_EQ(Writes(*board.item, CProfileItem::tagCaptionShadow, row.version), row.looks);
        EXPECT_EQ(Writes(*board.item, CProfileItem::tagSecondIconShadow, row.version), row.looks);
    }
}

TEST(ProfileItem, AnIconSourceOfTheOtherKindIsUndoneToTheFieldDefinition)
{
    ItemBoard board;
    ASSERT_TRUE(board.item);
    CFieldDef *iconField = field_test_support::NewFieldDef(*board.project, pictureSchema);
    ASSERT_TRUE(iconField);
    {
        CDoingScope step(board.project.Get());
        const std::int32_t id = iconField->GetId();
        board.item->SetFieldValue(CProfileItem::tagFirstIconField, &id, 0);
    }
    ASSERT_EQ(board.item->IconSource(false), iconField);

    CDataUnknown *url = board.project->GetCache()->DefaultOf(fciPictureUrl);
    ASSERT_TRUE(url);
    XPropAuto<CProfileItemStyleProp> style(CProfileItemStyle::mFirstSource);
    style.m_firstSource = XPtr<XObj>(static_cast<XDataUnknown *>(url));
    {
        CDoingScope step(board.project.Get());
        board.item->SetProp(&style);
    }
    CDataUnknown *source = board.item->IconSource(false);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetClassId(), fciPictureUrl);
    EXPECT_TRUE(Writes(*board.item, CProfileItem::tagFirstIconPicture));

    board.project->UndoRedo(-1);
    EXPECT_EQ(board.item->IconSource(false), iconField);
    EXPECT_TRUE(Writes(*board.item, CProfileItem::tagFirstIconField));
    board.project->UndoRedo(1);
    EXPECT_EQ(board.item->IconSource(false), source);
}

TEST(ProfileItem, DeletingTheItemClearsAPictureIconThatUndoBringsBack)
{
    ItemBoard board;
    ASSERT_TRUE(board.item);
    CDataUnknown *url = board.project->GetCache()->DefaultOf(fciPictureUrl);
    {
        CDoingScope step(board.project.Get());
        const std::int32_t id = url->GetId();
        board.item->SetFieldValue(CProfileItem::tagFirstIconPicture, &id, 0);
    }
    ASSERT_EQ(board.item->IconSource(false), url);
    board.project->ExecuteCommand(XCommand::ForObject(static_cast<XDataUnknown *>(board.item)));
    EXPECT_TRUE(board.item->IsDeleted());
    EXPECT_EQ(board.item->IconSource(false), nullptr);
    board.project->UndoRedo(-1);
    EXPECT_FALSE(board.item->IsDeleted());
    EXPECT_EQ(board.item->IconSource(false), url) << "the picture, not a field of its id";
}

TEST(ProfileItem, AnIconLosesTheFieldDefinitionThatIsDeleted)
{
    ItemBoard board;
    ASSERT_TRUE(board.item);
    CFieldDef *iconField = field_test_support::NewFieldDef(*board.project, pictureSchema);
    {
        CDoingScope step(board.project.Get());
        const std::int32_t id = iconField->GetId();
        board.item->SetFieldValue(CProfileItem::tagSecondIconField, &id, 0);
    }
    board.project->ExecuteCommand(XCommand::ForObject(iconField));
    EXPECT_EQ(board.item->IconSource(true), nullptr);
    board.project->UndoRedo(-1);
    EXPECT_EQ(board.item->IconSource(true), iconField);
}

} // namespace kvx::test::ProfileItemTest
