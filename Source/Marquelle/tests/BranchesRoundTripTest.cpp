// A generated organisation whose branches were arranged and whose boxes were spaced by the
// engine's commands (a branch style of every kind the format words, shifted branches, boxes
// with spacings of their own) comes back from its document arranged and spaced the same; the
// boxes left alone gain no spacing of their own, and the read chart is written again as the
// same bytes.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace BranchesRoundTripTest {

using namespace ZTML::test;

template <class Prop, class Style>
int setStyle(kvx::CProject &project, kvx::CPosition &box, const Style &style)
{
    kvx::XPropAuto<Prop> property;
    property.AssignMembers(style);
    return project.ExecuteCommand(
        kvx::XCommand(static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(&box)),
                      static_cast<kvx::XProperty *>(&property)));
}

/// The flags of a box's showing: collapsed, hidden, picture hidden, automatic width and height.
constexpr std::uint32_t showingFlags = kvx::poCollapsed | kvx::poHidden | kvx::poPictureHidden |
                                       kvx::poAutoWidth | kvx::poAutoHeight;

std::string differences(kvx::CPosition &original, kvx::CPosition &back)
{
    std::string out;
    kvx::CBranchLayout was(kvx::CBranchLayout::AllMembers);
    kvx::CBranchLayout is(kvx::CBranchLayout::AllMembers);
    original.GetBranchLayout(was);
    back.GetBranchLayout(is);
    if (was.m_members != is.m_members || !was.EqualMembers(is))
        out += " branch " + std::to_string(was.m_branchStyle) + "/" + std::to_string(is.m_branchStyle) +
               " shift " + std::to_string(was.m_displacement.x) + "/" + std::to_string(is.m_displacement.x);
    kvx::CSpacingStyle hadSpacing(kvx::CSpacingStyle::AllMembers);
    kvx::CSpacingStyle hasSpacing(kvx::CSpacingStyle::AllMembers);
    original.GetSpacingStyle(hadSpacing, true);
    back.GetSpacingStyle(hasSpacing, true);
    if (hadSpacing.m_members != hasSpacing.m_members || !hadSpacing.EqualMembers(hasSpacing))
        out += " spacing " + std::to_string(hadSpacing.m_members) + "/" + std::to_string(hasSpacing.m_members) +
               " top " + std::to_string(hadSpacing.m_top) + "/" + std::to_string(hasSpacing.m_top);
    if ((original.GetFlags(false) ^ back.GetFlags(false)) & showingFlags)
        out += " showing " + std::to_string(original.GetFlags(false) & showingFlags) + "/" +
               std::to_string(back.GetFlags(false) & showingFlags);
    if (original.AssistantGroup() && back.AssistantGroup() &&
        original.AssistantGroup()->BranchStyle() != back.AssistantGroup()->BranchStyle())
        out += " assistants " + std::to_string(original.AssistantGroup()->BranchStyle()) + "/" +
               std::to_string(back.AssistantGroup()->BranchStyle());
    // A box left without a spacing of its own gains none.
    if (!original.Format(kvx::CPosition::fsSpacing) && back.Format(kvx::CPosition::fsSpacing))
        out += " own spacing gained";
    return out;
}

/// The lines around the first place two documents differ; empty when they are the same.
std::string firstDifference(const QByteArray &one, const QByteArray &other)
{
    if (one == other)
        return std::string();
    qsizetype at = 0;
    while (at < one.size() && at < other.size() && one[at] == other[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 200);
    return "at " + std::to_string(at) + ":\n" + one.mid(from, 400).toStdString() + "\n---\n" +
           other.mid(from, 400).toStdString();
}

/// The element `name` of a document, from its start tag to its end tag; empty when there is none.
QByteArray sectionOf(const QByteArray &document, const char *name)
{
    const QByteArray start = QByteArray("<ztml:") + name;
    const QByteArray end = QByteArray("</ztml:") + name + ">";
    const qsizetype from = document.indexOf(start);
    const qsizetype to = from < 0 ? -1 : document.indexOf(end, from);
    return to < 0 ? QByteArray() : document.mid(from, to + end.size() - from);
}

TEST(BranchesRoundTrip, BranchesArrangedAndBoxesSpacedByCommandsComeBackTheSame)
{
    Organisation org(1500, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    std::vector<kvx::CPosition *> boxes = DocumentBoxesOf(*org.project);
    ASSERT_GT(boxes.size(), 1000u);
    // The styles a user picks for a manager's subordinates, with the alignments of the trees.
    const std::int32_t styles[] = {kvx::bsTreeLeft,     kvx::bsTreeRight,     kvx::bsStaggerCenter,
                                   kvx::bsStaggerLeft,  kvx::bsStaggerRight,  kvx::bsTwoColumns,
                                   kvx::bsTwoColumnsTree, kvx::bsFourColumns, kvx::bsFourColumnsTree,
                                   kvx::bsOneColumn,    kvx::bsOneColumnLeft, kvx::bsOneColumnCenter,
                                   kvx::bsOneColumnCenterLeft, kvx::bsList, kvx::bsListLeft,
                                   kvx::bsBoxCenter,    kvx::bsBoxRight,      kvx::bsBoxLeft,
                                   kvx::bsSuperiorBox};
    const std::int32_t assistantStyles[] = {kvx::bsAssistTwoColumns, kvx::bsAssistOneColumnLeft,
                                            kvx::bsAssistHorzLeft, kvx::bsAssistHorzCenter};
    std::size_t nextAssistantStyle = 0;
    int groupsArranged = 0;
    int shown = 0;
    std::size_t nextStyle = 0;
    int arranged = 0;
    int shifted = 0;
    int spaced = 0;
    for (std::size_t at = 1; at < boxes.size(); ++at) {
        kvx::CPosition &box = *boxes[at];
        const bool manager = !box.Children().empty() && !(box.Flags() & kvx::CPosition::pfHasGroups);
        if (manager && at % 3 == 0) {
            kvx::CBranchLayout branch(kvx::CBranchLayout::mBranchStyle);
            branch.m_branchStyle = styles[nextStyle++ % std::size(styles)];
            if (at % 2 == 0) {
                branch.m_members |= kvx::CBranchLayout::mDisplacement;
                branch.m_displacement.x = 0.25 * double(at % 5 + 1);
                branch.m_displacement.y = -0.125;
                ++shifted;
            }
            ASSERT_EQ(setStyle<kvx::CBranchLayoutProp>(*org.project, box, branch), 0) << at;
            ++arranged;
        }
        if (kvx::CPosition *group = box.AssistantGroup(); group && at % 2 == 1) {
            kvx::CBranchLayout arrangement(kvx::CBranchLayout::mBranchStyle);
            arrangement.m_branchStyle = assistantStyles[nextAssistantStyle++ % std::size(assistantStyles)];
            ASSERT_EQ(setStyle<kvx::CBranchLayoutProp>(*org.project, *group, arrangement), 0) << at;
            ++groupsArranged;
        }
        if (at % 17 == 4) {
            // Collapsed, its picture hidden, its width fixed, by turns.
            kvx::CPosLayout showing(0);
            const int turn = int(at / 17 % 3);
            showing.m_members = turn == 0 ? kvx::CPosLayout::mCollapsed
                                : turn == 1 ? kvx::CPosLayout::mPictureHidden
                                            : kvx::CPosLayout::mAutoWidth;
            showing.m_options = turn == 0 ? kvx::poCollapsed : turn == 1 ? kvx::poPictureHidden : 0u;
            if (turn != 0 || !box.Children().empty()) {
                ASSERT_EQ(setStyle<kvx::CPosLayoutProp>(*org.project, box, showing), 0) << at;
                ++shown;
            }
        }
        if (at % 13 == 5) {
            kvx::CSpacingStyle spacing(kvx::CSpacingStyle::mTop | kvx::CSpacingStyle::mBottom |
                                       kvx::CSpacingStyle::mHorizontal | kvx::CSpacingStyle::mVertical);
            spacing.m_top = 0.25;
            spacing.m_bottom = 0.375;
            spacing.m_horizontal = 0.5 + 0.125 * double(at % 4);
            spacing.m_vertical = 0.0625;
            ASSERT_EQ(setStyle<kvx::CSpacingStyleProp>(*org.project, box, spacing), 0) << at;
            ++spaced;
        }
    }
    org.project->ClearHistory(true, true);
    ASSERT_GE(arranged, int(std::size(styles)));
    ASSERT_GT(shifted, 0);
    ASSERT_GT(spaced, 50);
    ASSERT_GT(groupsArranged, 10);
    ASSERT_GT(shown, 30);

    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    std::vector<kvx::CPosition *> read = DocumentBoxesOf(*back.project);
    ASSERT_EQ(read.size(), boxes.size());
    std::string wrong;
    int wrongCount = 0;
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        const std::string difference = differences(*boxes[at], *read[at]);
        if (!difference.empty() && ++wrongCount <= 10)
            wrong += "box " + std::to_string(at) + difference + "\n";
    }
    EXPECT_EQ(wrongCount, 0) << wrong;
    int again = -1;
    const QByteArray twice = WrittenDocument(*back.project, &again);
    ASSERT_EQ(again, 0);
    // The arrangements, spacings and lines and the hierarchy naming them are written again as
    // they were (the field definitions' words are the field definitions' own round trip).
    for (const char *section : {"branches", "spaces", "lines", "hierarchy"}) {
        SCOPED_TRACE(section);
        EXPECT_FALSE(sectionOf(bytes, section).isEmpty());
        EXPECT_EQ(firstDifference(sectionOf(twice, section), sectionOf(bytes, section)), std::string());
    }
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
}

} // namespace BranchesRoundTripTest
