// A record box hands what is not its own to its head box: deleting a child of the head box
// through a record box removes it from the head box.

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

namespace kvx::test::MRBInnerBoxTest {

TEST(MRBInnerBox, DeletingAChildOfTheHeadBoxGoesThroughTheHeadBox)
{
    CGeneratedChart org(80, COrgGenerator::EShape::Organisation, false, 3,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    // Three boxes of one manager, the first with subordinates of its own.
    std::vector<CPosition *> members;
    for (CPosition *manager : org.generator->Boxes()) {
        members.clear();
        for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(manager)) {
            if (child->GetKind() != zpkBox)
                continue;
            const bool hasChildren = !XChPosition::ChildrenOf(child.Get()).empty();
            if (members.empty() != hasChildren)
                continue;
            if (members.size() < 3)
                members.push_back(dynamic_cast<CPosition *>(child.Get()));
        }
        if (members.size() == 3)
            break;
    }
    ASSERT_EQ(members.size(), 3u);
    recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTGroupBox *node = chart.Finder().FindBox(members.front(), wfHidden | wfCollapsed);
    CZTBox *head = node ? node->AsBox() : nullptr;
    ASSERT_NE(head, nullptr);
    ASSERT_FALSE(head->GetMRBChildList().IsEmpty());
    ASSERT_TRUE(head->HasChilds());
    auto *record = static_cast<CZTMRBInnerBox *>(head->GetMRBChildList().GetHead());
    ASSERT_TRUE(record->IsMRBInnerBox());
    ASSERT_FALSE(record->HasChilds());

    const int before = head->CountChildren();
    CZTGroupBox *child = head->GetChildList().GetHead();
    EXPECT_TRUE(record->DeleteChild(child));
    EXPECT_EQ(head->CountChildren(), before - 1);
    EXPECT_FALSE(head->GetChildList().Find(child));
    // A node that is no child of either is not found.
    CZTGroupBox *other = head->GetParent();
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(record->DeleteChild(other));
    EXPECT_FALSE(record->DeleteChild(nullptr));
    EXPECT_EQ(head->CountChildren(), before - 1);
}

} // namespace kvx::test::MRBInnerBoxTest
