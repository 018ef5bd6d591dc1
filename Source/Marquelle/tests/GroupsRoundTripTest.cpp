// A generated organisation in which some managers gathered their subordinates into department
// groups and some pairs and threes of boxes were made co-managers, as the user's edits make
// them, comes back from its document with the same groups, co-managers and shared boxes,
// compared object by object.
#include "OrganisationComparing.h"
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace GroupsRoundTripTest {

using namespace ZTML::test;
using kvx::test::CProjectComparer;

std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += line + "\n";
    return out;
}

int arrange(kvx::CProject &project, kvx::CPosition &box, std::int32_t style)
{
    kvx::XPropAuto<kvx::CBranchLayoutProp> property(kvx::CBranchLayout::mBranchStyle);
    property.m_branchStyle = style;
    return project.ExecuteCommand(kvx::XCommand(static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(&box)),
                                                static_cast<kvx::XProperty *>(&property)));
}

/// The number of boxes of `kind` in the chart of `project`.
int countKind(kvx::CPosition *root, int kind)
{
    int out = 0;
    std::vector<kvx::CPosition *> waiting{root};
    while (!waiting.empty()) {
        kvx::CPosition *box = waiting.back();
        waiting.pop_back();
        out += box->GetKind() == kind ? 1 : 0;
        for (const kvx::XPtr<kvx::CPosition> &child : box->Children())
            waiting.push_back(child.Get());
    }
    return out;
}

/// The record boxes (co-boxes, co-managers, assistants, subordinates) below `root`.
int recordBoxes(kvx::CPosition *root)
{
    return countKind(root, kvx::CPosition::pkCoManager) + countKind(root, kvx::CPosition::pkCoManaged) +
           countKind(root, kvx::CPosition::pkAssistantBox) + countKind(root, kvx::CPosition::pkSubordinate);
}

void groupedAndCoManaged(bool coManagersWithTheirOwnBoxes)
{
    Organisation org(3000, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    const std::vector<kvx::CPosition *> managers = ManagersOf(org, 3);
    ASSERT_GT(managers.size(), 40u);
    int grouped = 0;
    int coManaged = 0;
    for (std::size_t at = 0; at < managers.size(); ++at) {
        kvx::CPosition &manager = *managers[at];
        if (at % 4 == 0) {
            // The manager's subordinates gathered into a department group, and a second one.
            kvx::CHierarchy *hierarchy = manager.OwnHierarchy();
            ASSERT_NE(hierarchy, nullptr);
            kvx::CHierarchyEdit edit(*hierarchy);
            kvx::CDoingScope step(org.project.Get());
            kvx::XPtr<kvx::CPosition> group;
            edit.AddDemoteGroup(&group, &manager, -1);
            ASSERT_TRUE(group);
            kvx::XPtr<kvx::CPosition> member;
            edit.AddSubordinate(&member, group.Get(), -1);
            ASSERT_TRUE(member);
            ++grouped;
        } else if (at % 4 == 2 && manager.GetKind() == kvx::CPosition::pkSubordinate &&
                   (coManagersWithTheirOwnBoxes || std::all_of(manager.Children().begin(), manager.Children().end(),
                                              [](const kvx::XPtr<kvx::CPosition> &child) {
                                                  return child->GetKind() == kvx::CPosition::pkSubordinate &&
                                                         child->Children().empty();
                                              }))) {
            // The manager's subordinates made co-managers of the boxes below them.
            ASSERT_EQ(arrange(*org.project, manager, kvx::bsCoManagers), 0) << at;
            ++coManaged;
        }
    }
    org.project->ClearHistory(true, true);
    kvx::CPosition *root = COrgGenerator::RootOf(org.generator->Charts().front());
    ASSERT_NE(root, nullptr);
    ASSERT_GT(countKind(root, kvx::CPosition::pkCoManager), 5);
    ASSERT_GT(countKind(root, kvx::CPosition::pkGroupBox), 10);
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_GE(bytes.count("type=\"department\""), grouped);
    EXPECT_GE(bytes.count("type=\"comanagers\""), coManaged);
    // Every record box is written: a co-manager, as each box, with a position of its own.
    EXPECT_EQ(bytes.count("<ztml:position "), recordBoxes(root));
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    const std::vector<std::string> differences = CProjectComparer::Differences(
        *org.project, *back.project, OrganisationDrops(), OrganisationPairing(org.generator->Fields().Fields()), 20);
    EXPECT_TRUE(differences.empty()) << joined(differences);
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
}

TEST(GroupsRoundTrip, DepartmentGroupsAndCoManagersComeBackEqual)
{
    for (const bool withTheirOwnBoxes : {false, true}) {
        SCOPED_TRACE(withTheirOwnBoxes ? "co-managers with boxes of their own" : "co-managers alone");
        groupedAndCoManaged(withTheirOwnBoxes);
    }
}

/// The group boxes below `root`, in the order of a walk of the chart from its top.
std::vector<kvx::CPosition *> groupBoxes(kvx::CPosition *root)
{
    std::vector<kvx::CPosition *> out;
    std::vector<kvx::CPosition *> waiting{root};
    while (!waiting.empty()) {
        kvx::CPosition *box = waiting.back();
        waiting.pop_back();
        if (box->GetKind() == kvx::CPosition::pkGroupBox)
            out.push_back(box);
        for (auto child = box->Children().rbegin(); child != box->Children().rend(); ++child)
            waiting.push_back(child->Get());
    }
    return out;
}

TEST(GroupsRoundTrip, DepartmentGroupsComeBackArrangedAsTheyWere)
{
    // The arrangements a department's boxes can stand in, one department each.
    const std::int32_t styles[] = {kvx::bsTwoColumns,  kvx::bsTwoColumnsTree, kvx::bsFourColumns,
                                   kvx::bsOneColumn,   kvx::bsList,           kvx::bsStaggerLeft,
                                   kvx::bsTreeRight,   kvx::bsBoxCenter,      kvx::bsOneColumnCenter};
    Organisation org(600, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    const std::vector<kvx::CPosition *> managers = ManagersOf(org, 1);
    ASSERT_GE(managers.size(), std::size(styles));
    for (std::size_t at = 0; at < std::size(styles); ++at) {
        kvx::CPosition &manager = *managers[at];
        kvx::CHierarchy *hierarchy = manager.OwnHierarchy();
        ASSERT_NE(hierarchy, nullptr);
        kvx::XPtr<kvx::CPosition> group;
        {
            kvx::CHierarchyEdit edit(*hierarchy);
            kvx::CDoingScope step(org.project.Get());
            edit.AddDemoteGroup(&group, &manager, -1);
            ASSERT_TRUE(group);
            for (int member = 0; member < 3; ++member) {
                kvx::XPtr<kvx::CPosition> box;
                edit.AddSubordinate(&box, group.Get(), -1);
                ASSERT_TRUE(box);
            }
        }
        ASSERT_EQ(arrange(*org.project, *group, styles[at]), 0) << styles[at];
        ASSERT_EQ(group->GetBranchStyle(), styles[at]);
    }
    org.project->ClearHistory(true, true);
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    const std::vector<kvx::CPosition *> was =
        groupBoxes(COrgGenerator::RootOf(org.generator->Charts().front()));
    kvx::CSubChart *subChart = ZTX::DownLevelSubChartOf(back.project.Get());
    ASSERT_NE(subChart, nullptr);
    const std::vector<kvx::CPosition *> is = groupBoxes(subChart->GetLayoutRoot());
    // The assistants' groups are group boxes too: every one comes back arranged as it was.
    ASSERT_EQ(was.size(), is.size());
    ASSERT_GT(was.size(), std::size(styles));
    for (std::size_t at = 0; at < was.size(); ++at)
        EXPECT_EQ(is[at]->GetBranchStyle(), was[at]->GetBranchStyle()) << "department " << at;
    const std::vector<std::string> differences = CProjectComparer::Differences(
        *org.project, *back.project, OrganisationDrops(), OrganisationPairing(org.generator->Fields().Fields()), 20);
    EXPECT_TRUE(differences.empty()) << joined(differences);
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
}

TEST(GroupsRoundTrip, ACoBoxHeadingAnArrangementOfItsOwnComesBackEqual)
{
    Organisation org(600, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    // Managers whose subordinates have boxes of their own: made co-managers, those boxes stand
    // under the box they share, which is then arranged as co-managers in its turn.
    std::vector<kvx::CPosition *> managers;
    for (kvx::CPosition *box : org.generator->Boxes()) {
        if (box == org.generator->Boxes().front() || box->GetKind() != kvx::CPosition::pkSubordinate ||
            box->AssistantGroup() || box->Children().size() < 2)
            continue;
        std::size_t below = 0;
        bool plain = true;
        for (const kvx::XPtr<kvx::CPosition> &child : box->Children()) {
            plain = plain && child->GetKind() == kvx::CPosition::pkSubordinate && !child->AssistantGroup();
            below += child->Children().size();
        }
        if (plain && below >= 2)
            managers.push_back(box);
    }
    ASSERT_GE(managers.size(), 3u);
    int nested = 0;
    for (std::size_t at = 0; at < managers.size() && nested < 3; ++at) {
        kvx::CPosition &manager = *managers[at];
        if (manager.GetKind() != kvx::CPosition::pkSubordinate ||
            arrange(*org.project, manager, kvx::bsCoManagers) != 0)
            continue;
        kvx::CPosition *shared = manager.CoManagerBox();
        ASSERT_NE(shared, nullptr);
        if (shared->Children().size() < 2)
            continue;
        ASSERT_EQ(arrange(*org.project, *shared, kvx::bsCoManagers), 0);
        ASSERT_NE(shared->CoManagerBox(), nullptr);
        // Co-managers of both arrangements with a box of their own below them.
        for (kvx::CPosition *holder : {&manager, shared}) {
            std::vector<kvx::CPosition *> coManagers;
            for (const kvx::XPtr<kvx::CPosition> &child : holder->Children())
                if (child->GetKind() == kvx::CPosition::pkCoManager)
                    coManagers.push_back(child.Get());
            ASSERT_FALSE(coManagers.empty());
            kvx::CHierarchyEdit edit(*holder->OwnHierarchy());
            kvx::CDoingScope step(org.project.Get());
            kvx::XPtr<kvx::CPosition> own;
            edit.AddSubordinate(&own, coManagers.front(), -1);
            ASSERT_TRUE(own);
        }
        ++nested;
    }
    ASSERT_GT(nested, 0);
    org.project->ClearHistory(true, true);
    kvx::CPosition *root = COrgGenerator::RootOf(org.generator->Charts().front());
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(bytes.count("<ztml:position "), recordBoxes(root));
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    kvx::CSubChart *subChart = ZTX::DownLevelSubChartOf(back.project.Get());
    ASSERT_NE(subChart, nullptr);
    EXPECT_EQ(recordBoxes(subChart->GetLayoutRoot()), recordBoxes(root));
    const std::vector<std::string> differences = CProjectComparer::Differences(
        *org.project, *back.project, OrganisationDrops(), OrganisationPairing(org.generator->Fields().Fields()), 20);
    EXPECT_TRUE(differences.empty()) << joined(differences);
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
}

} // namespace GroupsRoundTripTest
