// Select Boxes with Similar Formatting: the boxes drawn like the active box, read as the
// painting reads them, after format edits of the user's kind.

#include "ChartViewTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kvx::test::ChartViewSimilarFormatTest {

using T = CZTSelection;

std::vector<CZTBox *> allBoxes(CZTView &view)
{
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 1);
    std::vector<CZTBox *> out;
    for (CZTBox *box : boxes)
        if (!box->IsIntermediate() && box->GetRecord())
            out.push_back(box);
    return out;
}

std::set<XChPosition *> selectedPositions(CZTView &view)
{
    std::set<XChPosition *> out;
    for (CZTElement *element : view.GetSelection()->GetSelectionList())
        if (auto *box = dynamic_cast<CZTBox *>(element))
            out.insert(box->GetRecord());
    return out;
}

CZTBox *boxOf(CZTView &view, XChPosition *position)
{
    CZTGroupBox *node = view.GetTessarin()->Finder().FindBox(position, 7);
    return node ? node->AsBox() : nullptr;
}

/// A user's format edit: a white box with a single border of `colour` for `position`.
void setBorderColour(CGeneratedChart &org, XChPosition *position, std::uint32_t colour)
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
    look.m_shape = bsRectangle;
    look.m_background.SetType(bkSimple);
    look.m_background.m_color = 0xffffff;
    look.m_borderStyle = brSingle;
    look.m_borderColor = colour;
    CDoingScope step(org.project.Get());
    position->AsDataUnknown()->SetProp(&look);
}

void selectSimilarTo(CZTView &view, XChPosition *position)
{
    view.SetActiveElement(boxOf(view, position), true, false, true, false);
    view.OnSelect(T::selSimilarFormatting);
}

TEST(ChartViewSimilarFormat, NothingWithoutAnActiveBoxAndTheActiveBoxAlways)
{
    CShownChartView shown(30);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.ClearSelection(false, false, false);
    view.OnSelect(T::selSimilarFormatting);
    EXPECT_TRUE(view.GetSelection()->GetSelectionList().IsEmpty());

    for (CZTBox *box : allBoxes(view)) {
        selectSimilarTo(view, box->GetRecord());
        EXPECT_TRUE(selectedPositions(view).count(box->GetRecord()))
            << "a box is formatted like itself";
    }
}

TEST(ChartViewSimilarFormat, ABorderColourEditSetsABoxApartAndAlike)
{
    CShownChartView shown(30);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    // Two boxes drawn alike on the generated chart.
    XChPosition *a = nullptr, *b = nullptr;
    for (CZTBox *box : allBoxes(view)) {
        if (a)
            break;
        selectSimilarTo(view, box->GetRecord());
        const std::set<XChPosition *> alike = selectedPositions(view);
        if (alike.size() >= 3) {
            a = box->GetRecord();
            for (XChPosition *other : alike)
                if (other != a && !b)
                    b = other;
        }
    }
    ASSERT_TRUE(a && b) << "the generated chart has boxes of one look";
    selectSimilarTo(view, a);
    const std::set<XChPosition *> before = selectedPositions(view);
    ASSERT_TRUE(before.count(b));

    // b framed in another colour is no longer like a; the others stay.
    setBorderColour(shown.org, b, 0x123456);
    const std::uint32_t drawn = boxOf(view, b)->PaintStyle().GetBorderColor();
    ASSERT_EQ(drawn, 0x123456u) << "the edit shows in what the box is drawn with";
    selectSimilarTo(view, a);
    std::set<XChPosition *> expected = before;
    expected.erase(b);
    EXPECT_EQ(selectedPositions(view), expected);

    // a framed the same way: a and b alone are alike.
    setBorderColour(shown.org, a, 0x123456);
    selectSimilarTo(view, a);
    EXPECT_EQ(selectedPositions(view), (std::set<XChPosition *>{a, b}));
    selectSimilarTo(view, b);
    EXPECT_EQ(selectedPositions(view), (std::set<XChPosition *>{a, b}));
}

} // namespace kvx::test::ChartViewSimilarFormatTest
