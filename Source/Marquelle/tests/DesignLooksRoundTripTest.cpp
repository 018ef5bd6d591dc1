// Field looks written as a chart document and read back: a field that shows its box design's
// look comes back holding no look of its own (a later change of the design reaches it), a
// field given a look of its own keeps it, and the organisation compares equal.
#include "OrganisationComparing.h"
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/BoxDesigns/BoxDesignDefaults.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/SetDesignSelector.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace DesignLooksRoundTripTest {

using namespace ZTML::test;
using kvx::test::COrgFields;
using kvx::test::CProjectComparer;

/// Gives field `fieldId` of `box` the face `face` as the look's editor does: the box takes a
/// format of the field, which then takes the look.
void giveFace(kvx::CProject &project, kvx::CPosition &box, int fieldId, const QString &face)
{
    {
        kvx::CDoingScope step(&project);
        project.CreateObject(&box, kvx::ciFieldFmt, fieldId, nullptr);
    }
    kvx::XPtr<kvx::XObj> held;
    ASSERT_TRUE(box.FindChild(kvx::ciFieldFmt, fieldId, &held) && held);
    // The editor starts from the look the field shows.
    kvx::XPropAuto<kvx::CTextStyleProp> look(kvx::CTextStyle::AllMembers);
    auto *field = dynamic_cast<kvx::XChField *>(held.Get());
    ASSERT_NE(field, nullptr);
    field->GetTextStyle(look, true);
    look.SetFaceName(face);
    look.SetMembers(kvx::CTextStyle::AllMembers);
    project.ExecuteCommand(kvx::XCommand(held.Get(), &look));
}

/// The face field `fieldId` of `box` shows.
QString shownFace(kvx::CPosition &box, int fieldId)
{
    kvx::XPtr<kvx::XObj> object;
    box.FindField(fieldId, &object);
    auto *field = dynamic_cast<kvx::XChField *>(object.Get());
    kvx::CTextStyle look(kvx::CTextStyle::mFaceName);
    if (!field || !field->GetTextStyle(look, true))
        return QStringLiteral("(none)");
    return look.FaceName();
}

/// Whether `box` holds a look of its own for field `fieldId`.
bool holdsOwn(kvx::CPosition &box, int fieldId)
{
    kvx::XPtr<kvx::XObj> held;
    return box.FindChild(kvx::ciFieldFmt, fieldId, &held) && held;
}

/// Gives the design `box` takes the face `face` for field `fieldId`, by a command on the
/// design's item for the field's text look.
void changeDesignFace(kvx::CProject &project, kvx::CPosition &box, int fieldId, const QString &face)
{
    const kvx::XPtr<kvx::XChBoxDesign> design = kvx::CBoxDesignDefaults::DesignOf(box);
    ASSERT_TRUE(design);
    kvx::XPtr<kvx::XObj> found;
    ASSERT_TRUE(design->FindList(fieldId, &found) && found);
    kvx::CDesignList *list = kvx::CDesignList::Of(found.Get());
    ASSERT_NE(list, nullptr);
    kvx::XPtr<kvx::CDesignItem> item;
    if (!list->FindItem(kvx::xpTextStyle, &item))
        item = list->EnsureItem(kvx::xpTextStyle);
    ASSERT_TRUE(item);
    kvx::XPropAuto<kvx::CTextStyleProp> look(kvx::CTextStyle::mFaceName);
    look.SetFaceName(face);
    project.ExecuteCommand(kvx::XCommand(static_cast<kvx::XObj *>(item.Get()), &look));
}

TEST(DesignLooksRoundTrip, OnlyTheLooksFieldsHeldOfTheirOwnComeBackAsTheirOwn)
{
    Organisation org(60, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    const std::vector<kvx::CPosition *> boxes = DocumentBoxesOf(*org.project);
    ASSERT_GE(boxes.size(), 20u);
    const std::vector<kvx::CFieldDef *> &fields = org.generator->Fields().Fields();
    const int department = int(fields[COrgFields::departmentField]->GetId());
    const int surname = int(fields[COrgFields::surnameField]->GetId());
    // Looks of their own on boxes late in the document, well past the first boxes of each
    // level, and for two fields.
    const std::set<std::pair<std::size_t, int>> own = {
        {boxes.size() - 1, department},
        {boxes.size() - 3, department},
        {boxes.size() - 3, surname},
        {boxes.size() / 2, surname},
    };
    for (const auto &[index, field] : own) {
        giveFace(*org.project, *boxes[index], field, QStringLiteral("Courier New"));
        ASSERT_EQ(shownFace(*boxes[index], field), QStringLiteral("Courier New"));
    }

    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(bytes.contains("Courier New"));
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    const std::vector<std::string> differences = CProjectComparer::Differences(
        *org.project, *back.project, OrganisationDrops(), OrganisationPairing(fields), 20);
    EXPECT_TRUE(differences.empty()) << (differences.empty() ? "" : differences.front());

    const std::vector<kvx::CPosition *> read = DocumentBoxesOf(*back.project);
    ASSERT_EQ(read.size(), boxes.size());
    // The boxes the read chart's designs are made from hold the looks their designs took.
    const std::vector<kvx::CPosition *> designed =
        kvx::CSetDesignSelector::LookBoxes(ZTX::DownLevelSubChartOf(back.project.Get()));
    ASSERT_FALSE(designed.empty());
    int followers = 0;
    for (std::size_t index = 0; index < read.size(); ++index) {
        if (!read[index]->IsRecordBox())
            continue;
        for (const int field : {department, surname}) {
            SCOPED_TRACE("box " + std::to_string(index) + ", field " + std::to_string(field));
            const bool given = own.count({index, field}) != 0;
            EXPECT_EQ(shownFace(*read[index], field) == QStringLiteral("Courier New"), given);
            if (std::find(designed.begin(), designed.end(), read[index]) != designed.end())
                continue;
            EXPECT_EQ(holdsOwn(*read[index], field), given);
            followers += given ? 0 : 1;
        }
    }
    EXPECT_GT(followers, 0);

    // A change of the design reaches the boxes that show its look, and not a field with a look
    // of its own.
    kvx::CPosition &mine = *read[boxes.size() - 1];
    const auto follower = std::find_if(read.begin(), read.end(), [&](kvx::CPosition *box) {
        return box != &mine && box->IsRecordBox() &&
               std::find(designed.begin(), designed.end(), box) == designed.end() &&
               !holdsOwn(*box, department) &&
               kvx::CBoxDesignDefaults::DesignOf(*box) == kvx::CBoxDesignDefaults::DesignOf(mine);
    });
    ASSERT_NE(follower, read.end());
    changeDesignFace(*back.project, **follower, department, QStringLiteral("Georgia"));
    EXPECT_EQ(shownFace(**follower, department), QStringLiteral("Georgia"));
    EXPECT_EQ(shownFace(mine, department), QStringLiteral("Courier New"));
}

} // namespace DesignLooksRoundTripTest
