// A generated organisation whose boxes were given their own looks by the engine's commands (a
// box style with its shadow) comes back from its document with each box looking as it did,
// and the boxes left alone keep no look of their own.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BoxLooksRoundTripTest {

using namespace ZTML::test;

template <class Prop, class Style> void setLook(kvx::CProject &project, kvx::CPosition &box, const Style &style)
{
    kvx::XPropAuto<Prop> property;
    property.AssignMembers(style);
    const int code = project.ExecuteCommand(kvx::XCommand(static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(&box)),
                                         static_cast<kvx::XProperty *>(&property)));
    EXPECT_EQ(code, 0);
}

template <class Style>
std::string differs(kvx::CPosition &original, kvx::CPosition &back, bool (kvx::CPosition::*get)(Style &, bool))
{
    Style was(Style::AllMembers);
    Style is(Style::AllMembers);
    const bool hadOne = (original.*get)(was, true);
    const bool hasOne = (back.*get)(is, true);
    if (hadOne != hasOne || was.m_members != is.m_members || !was.EqualMembers(is))
        return "box " + std::to_string(original.GetID()) + " members " + std::to_string(was.m_members) + "/" +
               std::to_string(is.m_members) + (hadOne == hasOne ? "" : " answered");
    return std::string();
}

std::string joinedLines(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += line + "\n";
    return out;
}

TEST(BoxLooksRoundTrip, BoxesGivenTheirOwnLooksByCommandsComeBackLookingTheSame)
{
    Organisation org(1500, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    std::vector<kvx::CPosition *> boxes = DocumentBoxesOf(*org.project);
    ASSERT_GT(boxes.size(), 1000u);
    // Every seventh box a rounded double-bordered box with a drop shadow, as a user's format
    // command sets them.
    kvx::CBoxStyle rounded(kvx::CBoxStyle::AllMembers);
    ASSERT_TRUE(boxes[0]->GetBoxStyle(rounded, true));
    rounded.m_members = kvx::CBoxStyle::AllMembers;
    rounded.m_shape = kvx::bsRoundRect;
    rounded.m_borderStyle = kvx::brDouble;
    rounded.m_borderPattern = kvx::lsSolid;
    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    ASSERT_TRUE(boxes[0]->GetShadowStyle(shadow, true));
    shadow.m_members = kvx::CShadowStyle::AllMembers;
    shadow.m_style = kvx::ssDrop;
    int looked = 0;
    for (std::size_t at = 1; at < boxes.size(); ++at) {
        if (at % 7 == 0) {
            setLook<kvx::CBoxStyleProp>(*org.project, *boxes[at], rounded);
            setLook<kvx::CBoxShadowProp>(*org.project, *boxes[at], shadow);
            ++looked;
        }
    }
    org.project->ClearHistory(true, true);
    kvx::CBoxStyle check(kvx::CBoxStyle::AllMembers);
    ASSERT_TRUE(boxes[7]->GetBoxStyle(check, false));
    ASSERT_EQ(check.m_shape, kvx::bsRoundRect);

    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    std::vector<kvx::CPosition *> read = DocumentBoxesOf(*back.project);
    ASSERT_EQ(read.size(), boxes.size());
    std::vector<std::string> wrong;
    for (std::size_t at = 0; at < boxes.size() && wrong.size() < 10; ++at) {
        for (const std::string &difference :
             {differs(*boxes[at], *read[at], &kvx::CPosition::GetBoxStyle),
              differs(*boxes[at], *read[at], &kvx::CPosition::GetShadowStyle)})
            if (!difference.empty())
                wrong.push_back(difference + " at " + std::to_string(at));
        // A box left alone keeps no box look of its own.
        if (!boxes[at]->Format(kvx::CPosition::fsBox) && read[at]->Format(kvx::CPosition::fsBox))
            wrong.push_back("own look at " + std::to_string(at));
    }
    EXPECT_GT(looked, 100);
    EXPECT_TRUE(wrong.empty()) << joinedLines(wrong);
}

} // namespace BoxLooksRoundTripTest
