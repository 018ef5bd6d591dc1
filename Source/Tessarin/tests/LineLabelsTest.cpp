// The chart's line labels over drawings of a real chart: the search by a box's position (the
// first label in list order wins, labels anchored to nothing are passed over), the search by
// drawing, the drawing style readers, and the label widening of a branch's spacing.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <gtest/gtest.h>

namespace kvx::test::LineLabelsTest {

class LineLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        page = dynamic_cast<CChart *>(org.generator->Charts().front());
        ASSERT_NE(page, nullptr);
        chart.Init();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(node->AsBox());
            },
            wfHidden, &boxes);
        ASSERT_GE(boxes.size(), 4u);
    }
    /// A new drawing of the chart bound to `anchor` (none: the page).
    CDrawing *drawingAt(XObj *anchor)
    {
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = anchor;
        EXPECT_GE(page->AddDrawing(request), 0);
        held.push_back(made);
        return made.Get();
    }
    void setText(CZTLineLabel *label, const QString &text)
    {
        CDoingScope step(org.project.Get());
        const std::int16_t type = CDrawing::typeLineLabel; // a drawing carrying text
        label->GetXDrawing()->SetFieldValue(CDrawing::tagType, &type, 0);
        XVariant value;
        value.SetText(text);
        label->GetXDrawing()->SetValue(value);
    }
    CZTLineLabel *labelFor(XObj *anchor)
    {
        auto *label = new CZTLineLabel(drawingAt(anchor), &chart);
        chart.LineLabels().AddLineLabel(label);
        return label;
    }

    CGeneratedChart org{12, COrgGenerator::EShape::Flat, false, 5, COrgGenerator::EDesign::Default};
    CChart *page = nullptr;
    CTessarin chart{org.subChart.Get()};
    std::vector<CZTBox *> boxes;
    std::vector<XPtr<CDrawing>> held;
};

TEST_F(LineLabels, FoundByTheAnchoredPositionFirstInListOrder)
{
    CZTBox *first = boxes[1], *second = boxes[2], *none = boxes[3];
    EXPECT_EQ(chart.LineLabels().FindLineLabel(first), nullptr) << "no labels at all";
    labelFor(nullptr); // anchored to nothing: passed over
    CZTLineLabel *a = labelFor(first->GetRecord());
    CZTLineLabel *b = labelFor(second->GetRecord());
    CZTLineLabel *again = labelFor(first->GetRecord());
    EXPECT_EQ(chart.LineLabels().FindLineLabel(first), a);
    EXPECT_EQ(chart.LineLabels().FindLineLabel(second), b);
    EXPECT_EQ(chart.LineLabels().FindLineLabel(none), nullptr);
    EXPECT_EQ(chart.LineLabels().FindLineLabel(static_cast<const CZTGroupBox *>(nullptr)), nullptr);
    EXPECT_EQ(chart.LineLabels().FindLineLabel(again->GetXDrawing()), again);
    EXPECT_EQ(chart.LineLabels().FindLineLabel(static_cast<const XChDrawing *>(nullptr)), nullptr);
    EXPECT_EQ(a->GetType(), 32);
    // A label added later for a box that had none is found at once.
    CZTLineLabel *late = labelFor(none->GetRecord());
    EXPECT_EQ(chart.LineLabels().FindLineLabel(none), late);
    EXPECT_EQ(chart.Finder().Find(late->GetXDrawing(), false), late);
}

TEST_F(LineLabels, DrawingStyleReaders)
{
    CDrawing *bound = drawingAt(boxes[1]->GetRecord());
    XPtr<XObj> anchor;
    EXPECT_EQ(CDrawingStyleReaders::Anchor(bound, &anchor), drawingAnchoredToPosition);
    EXPECT_EQ(anchor.Get(), static_cast<XObj *>(boxes[1]->GetRecord()));
    CDrawing *free = drawingAt(nullptr);
    EXPECT_NE(CDrawingStyleReaders::Anchor(free, &anchor), drawingAnchoredToPosition);
    EXPECT_EQ(anchor.Get(), nullptr);
    EXPECT_EQ(CDrawingStyleReaders::Anchor(nullptr, nullptr), 0);
    EXPECT_EQ(CDrawingStyleReaders::Rect(nullptr), CDRect());
    EXPECT_EQ(CDrawingStyleReaders::Kind(nullptr), 0);
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::AllMembers);
    ASSERT_TRUE(free->GetProp(&style, true));
    EXPECT_EQ(CDrawingStyleReaders::Rect(free), style.m_rect);
    EXPECT_EQ(CDrawingStyleReaders::Kind(free), style.m_kind);
}

TEST_F(LineLabels, SizesOfNoLabelsChangeNothingAndLabelsWidenTheSpacing)
{
    chart.LineLabels().SetLineLabelSizes();
    CZTGroupBox *top = boxes[0];
    ASSERT_GT(top->CountChildren(), 2);
    nsLayout::IContour &contour = *top;
    ASSERT_EQ(top->SetBranchStyle(bsTreeCenter, 256), 0);
    double plain[9] = {};
    contour.EmployeeSpace(plain);
    // Labels on two connectors of the top box's branch, sized by their texts: the largest
    // height goes below.
    CZTLineLabel *low = labelFor(top->GetChildList().GetHead()->GetRecord());
    setText(low, QStringLiteral("{\\rtf1 A label much wider than the other}"));
    CZTLineLabel *high = labelFor(top->GetChildList().GetTail()->GetRecord());
    setText(high, QStringLiteral("{\\rtf1 One\\par Two\\par Three}"));
    chart.LineLabels().SetConnectorLabelsFlag();
    chart.LineLabels().SetLineLabelSizes();
    const CDRect lowRect = low->GetDrawRect(), highRect = high->GetDrawRect();
    ASSERT_GT(lowRect.Width(), highRect.Width());
    ASSERT_GT(highRect.Height(), lowRect.Height());
    double widened[9] = {};
    contour.EmployeeSpace(widened);
    EXPECT_DOUBLE_EQ(widened[1], plain[1] + highRect.Height());
    EXPECT_DOUBLE_EQ(widened[0], plain[0]);
    EXPECT_DOUBLE_EQ(widened[2], plain[2]);
    EXPECT_TRUE(low->IsEnableOffset()) << "the offset is on again after the sizing";
    // One column: the widest label goes across.
    ASSERT_EQ(top->SetBranchStyle(bsOneColumn, 256), 0);
    contour.EmployeeSpace(widened);
    EXPECT_DOUBLE_EQ(widened[2], plain[2] + lowRect.Width());
    EXPECT_DOUBLE_EQ(widened[1], plain[1]);
}

} // namespace kvx::test::LineLabelsTest
