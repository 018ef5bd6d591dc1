// The sort command over real boxes in a real project: a box's children are sorted behind the
// assistant group and the co-manager box, and undo puts them back in their order.

#include "CommandTestFixture.h"
#include "Corvalin/Position/Position.h"
#include "PositionBoard.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XCompare.h"

#include <gtest/gtest.h>

namespace kvx::test::ProjectCommandSortBoxesTest {

// Orders boxes by their id, the highest first.
class DescendingIds final : public CObj, public XCompare
{
public:
    int GetSortedClassId() override { return ciPosition; }
    int Compare(XObj *first, XObj *second) override
    {
        return static_cast<int>(idOf(second) - idOf(first));
    }

private:
    static long idOf(XObj *object)
    {
        auto *box = dynamic_cast<XChPosition *>(object);
        return box ? box->GetID() : 0;
    }
};

std::vector<long> childIdsOf(CPosition &box)
{
    std::vector<long> ids;
    XPtr<XIterator> children;
    box.GetChildren(&children);
    XPtr<XObj> element;
    while (children && children->Next(element))
        ids.push_back(dynamic_cast<XChPosition *>(element.Get())->GetID());
    return ids;
}

TEST(ProjectCommandSortBoxes, ChildrenAreSortedBehindTheAssistantGroupAndTheCoManager)
{
    HeapBalance balance;
    struct Row
    {
        const char *what;
        bool assistants;
        bool coManager;
        std::vector<long> expected; ///< the group is 900, the co-manager 901
    };
    const Row rows[] = {
        {"both lead", true, true, {900, 901, 105, 104, 103, 102, 101}},
        {"the assistant group leads", true, false, {900, 105, 104, 103, 102, 101}},
        {"the co-manager leads", false, true, {901, 105, 104, 103, 102, 101}},
        {"nothing leads", false, false, {105, 104, 103, 102, 101}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Fixture f;
        position_board::Board board(*f.project, f.scenario.Get());
        CPosition *manager = board.Add(board.top); // 100
        for (int i = 0; i < 5; ++i)
            board.Add(manager); // 101..105
        if (row.assistants) {
            XPtr<CDataUnknown> group;
            CDataHolder::CreateByClass(manager, ciPosition, 900, &group);
            f.project->InsertObject(group.Get());
            const std::int32_t style = 21;
            group->ExchAttr(100, &style, 0);
        }
        if (row.coManager) {
            board.NewRecord(901, true);
            board.NewBox(manager, 901);
        }
        const std::vector<long> before = childIdsOf(*manager);
        XPtr<DescendingIds> comparer;
        comparer.Assign(new DescendingIds);
        f.project->ExecuteCommand(XCommand(static_cast<XChPosition *>(manager), comparer.Get()));
        EXPECT_EQ(f.project->GetResult(), 0);
        EXPECT_EQ(childIdsOf(*manager), row.expected);
        f.project->UndoRedo(-1);
        EXPECT_EQ(childIdsOf(*manager), before);
        // The step's reports are handled while the boxes are all there.
        f.project->ExecuteCommand(XCommand());
    }
}

} // namespace kvx::test::ProjectCommandSortBoxesTest
