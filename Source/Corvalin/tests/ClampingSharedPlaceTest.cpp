// A box that shares its record place with its peers (flag 0x400000) tests the rules of its
// chart against the second layout of the first such box among its container's children.

#include "ClampingFixture.h"
#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"

namespace kvx::test::ClampingSharedPlaceTest {

class ClampingSharedPlace : public ClampingFixture
{
protected:
    /// A stored layout of the project showing `field` (null: showing nothing).
    XPtr<kvxl6::ILSBoxLayout> LayoutShowing(CFieldDef *field)
    {
        XPtr<CDataUnknown> made;
        EXPECT_TRUE(CDataHolder::CreateByClass(&Project(), ciBoxLayout6,
                                               std::max(Project().NextId(ciBoxLayout6), 1),
                                               &made));
        auto *root = dynamic_cast<CL6Root *>(made.Get());
        if (!root)
            return {};
        XPropAuto<CL6BoxLayoutStyleProp> shape(CL6BoxLayoutStyle::mRowCount |
                                               CL6BoxLayoutStyle::mColumnCount);
        shape.m_rowCount = 1;
        shape.m_columnCount = 1;
        root->SetProp(&shape);
        if (field) {
            XPtr<kvxl6::ILSItem> entry;
            XPtr<kvxl6::ILSItem> placed;
            root->GetItemByKey(static_cast<int>(field->CDataTNamed::GetId()), &entry);
            EXPECT_TRUE(entry && root->CellAt(0, 0)->InsertItem(0, entry.Get(), &placed));
        }
        CDoingScope step(&Project());
        return box_layout_copy::NewCopy(Project(), root, nullptr);
    }
    void GiveLayouts(CPosition *box, kvxl6::ILSBoxLayout *own, kvxl6::ILSBoxLayout *second)
    {
        CDoingScope step(&Project());
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout | CL6PosStyle::mSecondBoxLayout);
        style.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(own);
        style.m_secondBoxLayout = XPtr<kvxl6::ILSBoxLayout>(second);
        box->SetProp(&style);
    }
    void SharePlace(CPosition *box, bool on)
    {
        CDoingScope step(&Project());
        box->SetPeerGroup(on, 1);
    }
    static std::uint32_t Background(CPosition *box, CClamping *rules)
    {
        XPtr<CBoxStyleProp> look(new CBoxStyleProp());
        if (kvxconds::GetConditions(look.Get(), box, rules, -1) != CBoxStyle::mBackground)
            return 0;
        return look->m_background.m_color;
    }
};

TEST_F(ClampingSharedPlace, APeerSharingItsPlaceReadsTheFirstSharingPeersSecondLayout)
{
    CFieldDef *field = generator->Fields().Fields().front();
    CPosition *top = generator->Boxes().front();
    std::vector<CPosition *> peers;
    for (const XPtr<CPosition> &child : top->Children()) {
        if (child->GetKind() == CPosition::pkSubordinate)
            peers.push_back(child.Get());
    }
    ASSERT_GE(peers.size(), 3u);
    CCriteria *shown = NewCriteria(1);
    expression::IExprNodePtr isShown(new expression::CExprIsHiddenNode(
        static_cast<XObj *>(static_cast<XChFieldDef *>(field)),
        expression::CExprIsHiddenNode::opNotHidden));
    SetCondition(shown, XPtr<CExpression>(new CExpression(isShown.Get(), nullptr))->ToBytes());
    CClamping *rules = ChartRules();
    ASSERT_TRUE(rules);
    XPtr<CClampingItem> rule;
    ASSERT_TRUE(rules->GetItem(1, &rule));
    GiveBackground(rule.Get(), 0x00AA00);
    SwitchOn(rule.Get(), true);

    XPtr<kvxl6::ILSBoxLayout> withField = LayoutShowing(field);
    XPtr<kvxl6::ILSBoxLayout> without = LayoutShowing(nullptr);
    // The second peer shares the place first; the third shares it too but shows nothing.
    GiveLayouts(peers[0], without.Get(), without.Get());
    GiveLayouts(peers[1], without.Get(), withField.Get());
    GiveLayouts(peers[2], without.Get(), without.Get());
    EXPECT_EQ(Background(peers[2], rules), 0u) << "its own layout shows no field";
    SharePlace(peers[1], true);
    SharePlace(peers[2], true);
    EXPECT_EQ(Background(peers[2], rules), 0x00AA00u) << "the first sharing peer's layout";
    EXPECT_EQ(Background(peers[0], rules), 0u) << "a peer that does not share reads its own";
    // Once an earlier peer shares the place, its second layout is the one read.
    SharePlace(peers[0], true);
    EXPECT_EQ(Background(peers[2], rules), 0u);
    withField.Release();
    without.Release();
}

} // namespace kvx::test::ClampingSharedPlaceTest
