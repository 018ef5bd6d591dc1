// The project over a chart grown by the hierarchy's edits: its work at the end of a step (a
// box's placement makes it rebuild the chart's sub-chart lists), and its commands that restyle
// and attach boxes.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XCommand.h"
#include "TreeEditBoard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kvx::test::ProjectChartBoxesTest {

using tree_edit_board::TreeBoard;

// Below the first box: `continued`, whose branch goes on in a sub-chart of its own made by the
// user's command, and `other` with four subordinates.
class ProjectChartBoxes : public ChartContentFixture
{
protected:
    void SetUp() override
    {
        ChartContentFixture::SetUp();
        continued = Add(Top());
        ASSERT_NE(Add(continued), -1);
        other = Add(Top());
        for (int at = 0; at < 4; ++at)
            boxes[at] = Add(other);
        ASSERT_NE(CreateSubChart(continued), nullptr);
    }

    /// The text of the tree below `other`, with the boxes' ids named by their places.
    std::string Text() const
    {
        const std::string text = TreeBoard::Text(Box(other));
        std::map<std::string, std::string> names = {{std::to_string(other), "o"}};
        for (const auto &[at, id] : boxes)
            names[std::to_string(id)] = "b" + std::to_string(at);
        std::string named;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find_first_not_of("0123456789", at);
            const std::size_t length = (end == std::string::npos ? text.size() : end) - at;
            if (length == 0) {
                named += text[at++];
                continue;
            }
            const std::string number = text.substr(at, length);
            const auto found = names.find(number);
            named += found == names.end() ? number : found->second;
            at += length;
        }
        return named;
    }

    int continued = -1;
    int other = -1;
    std::map<int, int> boxes;
};

TEST_F(ProjectChartBoxes, ABoxPlacedInAStepRebuildsTheSubChartLists)
{
    CChart &chart = Chart();
    const std::size_t view = chart.ViewSubChartCount();
    const std::size_t main = chart.MainSubChartCount();
    ASSERT_GE(view, 2u) << "the main sub-chart and the one the branch continues on";
    Step([&] {
        // Left out of the view, unrecorded: only a rebuild of the lists notices it.
        chart.SetBoxGrouping(Box(continued), 0x10);
        CHierarchyEdit(Hierarchy()).PlaceBox(Box(other), -20, Box(continued));
    });
    EXPECT_EQ(chart.ViewSubChartCount(), view - 1);
    EXPECT_EQ(chart.MainSubChartCount(), main);
}

TEST_F(ProjectChartBoxes, CommandsRestyleAndAttachRealBoxes)
{
    const auto command = [this](std::vector<int> chosen, std::int32_t style) {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (int id : chosen)
            list->append(static_cast<XChPosition *>(Box(id)));
        list->xiRestart();
        return XCommand(static_cast<XIterator *>(list.Get()), style);
    };
    ASSERT_EQ(Text(), "o(b0,b1,b2,b3)");

    // These commands stop the step's recording: they are checked forwards only.
    EXPECT_EQ(Project().ExecuteCommand(command({boxes.at(1), boxes.at(2)}, 7)), 0);
    EXPECT_EQ(Text(), "o(b0,G(b1,b2),b3)") << "peers gathered in a new group";
    EXPECT_EQ(Box(boxes.at(1))->ParentBox()->BranchStyle(), 7);

    const XCommand attach(static_cast<XChPosition *>(Box(boxes.at(3))),
                          static_cast<XChPosition *>(Box(boxes.at(0))), 2);
    EXPECT_EQ(Project().ExecuteCommand(attach), 0);
    EXPECT_EQ(Text(), "o(b0(b3),G(b1,b2))");

    CPosition *group = Box(boxes.at(1))->ParentBox();
    EXPECT_EQ(Project().ExecuteCommand(command({boxes.at(0), boxes.at(1), boxes.at(2)}, 5)), 0);
    EXPECT_EQ(Box(other)->BranchStyle(), 5) << "every child chosen: the parent takes the style";
    EXPECT_EQ(group->BranchStyle(), 0) << "a full group is reset";
}

} // namespace kvx::test::ProjectChartBoxesTest
