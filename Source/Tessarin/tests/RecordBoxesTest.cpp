// Three subordinates of a box shown as the records of one box (a user's edit): the chart makes
// one head box for the first, holding a record box for each of the others, outside the tree,
// and finds a record's box only when record boxes are asked for.

#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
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

// Boxes made multi-record through their layout property, as Box Layout makes them, on a designed
// chart: the records' layout takes a sub-box, the chart lays each record out inside its head
// box, one below the other, and the records stay there when the branch moves.
TEST(RecordBoxes, RecordsMadeThroughTheLayoutLieInsideTheirHeadBox)
{
    CGeneratedChart org(24, COrgGenerator::EShape::Organisation, true, 5,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    std::vector<CPosition *> members = recordboxes::ThreeLeavesOfOneBox(*org.generator);
    ASSERT_EQ(members.size(), 3u);
    {
        CDoingScope step(org.project.Get());
        for (CPosition *member : members) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mMultiRecord);
            layout.m_options = poMultiRecord;
            layout.m_multiRecord = 3;
            member->SetProp(&layout);
        }
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBox *head = chart.Finder().FindBox(members.front(), wfHidden | wfCollapsed)->AsBox();
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(head->IsMultiRecord());
    ASSERT_EQ(head->GetMRBChildList().GetCount(), 2);
    const auto inside = [](const CDRect &inner, const CDRect &outer) {
        return !inner.IsEmpty() && inner.left >= outer.left - 1e-6 &&
               inner.right <= outer.right + 1e-6 && inner.top >= outer.top - 1e-6 &&
               inner.bottom <= outer.bottom + 1e-6;
    };
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        const CDRect outer = head->GetRect(false);
        const CDRect own = head->Rects().GetFirstSubBoxRect();
        EXPECT_TRUE(inside(own, outer)) << "the head box's own row";
        double below = own.bottom;
        for (CZTBox *record : head->GetMRBChildList()) {
            const CDRect rect = record->GetRect(false);
            EXPECT_TRUE(inside(rect, outer)) << "a record inside its head box";
            EXPECT_GE(rect.top, below - 1e-6) << "below the row before it";
            below = rect.bottom;
        }
    };
    check("laid out");
    head->GetParent()->Offset(CDPoint(3.0, 1.5));
    check("its branch moved");
}

} // namespace kvx::test::RecordBoxesTest
