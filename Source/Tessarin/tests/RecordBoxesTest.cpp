// Three subordinates of a box shown as the records of one box (a user's edit): the chart makes
// one head box for the first, holding a record box for each of the others, outside the tree,
// and finds a record's box only when record boxes are asked for.

#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::RecordBoxesTest {

TEST(RecordBoxes, AHeadBoxHoldsItsRecordsOutsideTheTree)
{
    CGeneratedChart org(60, COrgGenerator::EShape::Organisation, false, 2);
    ASSERT_TRUE(org.built);
    XChPosition *manager = nullptr;
    std::vector<CPosition *> members = recordboxes::ThreeLeavesOfOneBox(*org.generator, &manager);
    ASSERT_EQ(members.size(), 3u) << "a box with three leaves below it";
    CTessarin before(org.subChart.Get());
    before.Init();
    const int levelsBefore = before.GetLevelCount();
    recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members);

    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBox *head = chart.Finder().FindBox(members.front(), wfHidden | wfCollapsed)->AsBox();
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->GetMRBChildList().GetCount(), 2) << "the leader is the head box itself";
    EXPECT_EQ(chart.GetLevelCount(), levelsBefore) << "records count no level of their own";
    CZTGroupBox *managerNode = chart.Finder().FindBox(manager, wfHidden | wfCollapsed);
    int recordsAsChildren = 0;
    std::size_t index = 1;
    for (CZTBox *record : head->GetMRBChildList()) {
        EXPECT_TRUE(record->IsMRBInnerBox());
        EXPECT_EQ(static_cast<CZTMRBInnerBox *>(record)->GetMRBHeadBox(), head);
        EXPECT_EQ(record->GetRecord(), members[index++]);
        EXPECT_EQ(record->GetLevel(), head->GetLevel());
        for (CZTGroupBox *node = managerNode; node; node = node->GetParent()) {
            for (CZTGroupBox *child : node->GetChildList())
                recordsAsChildren += child == record ? 1 : 0;
        }
        for (CZTGroupBox *child : head->GetParent()->GetChildList())
            recordsAsChildren += child == record ? 1 : 0;
    }
    EXPECT_EQ(recordsAsChildren, 0) << "no record box is a child in the tree";

    // A member other than the leader has no node of its own but its record box, found only
    // with record boxes included.
    XChPosition *second = members[1];
    EXPECT_EQ(chart.Finder().Find(second, false), nullptr);
    CZTGroupBox *found = chart.Finder().FindBox(second, wfHidden | wfCollapsed | wfRecordBoxes);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->AsBox(), nullptr);
    EXPECT_TRUE(found->AsBox()->IsMRBInnerBox());
    EXPECT_EQ(found, head->GetMRBChildList().GetHead());
    EXPECT_EQ(chart.Finder().Find(members.front(), true), head);
    EXPECT_EQ(chart.Finder().Find(members.front(), false), head);
    for (CZTGroupBox *child : head->GetParent()->GetChildList())
        EXPECT_NE(child->GetRecord(), members[2]) << "the members are no nodes of their own";
}

} // namespace kvx::test::RecordBoxesTest
