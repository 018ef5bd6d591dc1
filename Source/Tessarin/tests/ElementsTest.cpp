// The chart elements' own answers: titles and headers, selection, rich-text tags, aux-line
// accessors, connector segments, free-object binding, the chart's name and the queue of
// sub-charts whose layout is to be optimised.

#include "ChartTestSupport.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/FreeObjectBinding.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/RichText/RichHelper.h"

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ElementsTest {

TEST(Elements, TitleAndHeaderMasterPageRectangles)
{
    CZTTitle title;
    title.SetRect(CDRect(1, 1, 4, 2));
    EXPECT_EQ(title.GetMPRect(), CDRect(1, 1, 4, 2)) << "an all-zero master-page rectangle";
    title.SetMPRect(CDRect(0, 0, 2, 2));
    EXPECT_EQ(title.GetMPRect(), CDRect(0, 0, 2, 2));
    CZTHeader header;
    header.SetRect(CDRect(1, 1, 4, 2));
    EXPECT_EQ(header.GetMPRect(), CDRect()) << "a header answers its own, even all zero";
    header.SetSize(3, 0.5);
    title.SetSize(3, 0.5);
    EXPECT_DOUBLE_EQ(header.GetWidth(), 3);
    EXPECT_DOUBLE_EQ(title.GetHeight(), 0.5);
    EXPECT_EQ(title.GetType(), zteTitle);
    EXPECT_EQ(header.GetType(), zteHeader);
    CDRect edit;
    EXPECT_TRUE(title.GetEditRect(edit));
    EXPECT_EQ(edit, CDRect(1, 1, 4, 2));
}

TEST(Elements, SelectionDecidesOverTheOwnFlag)
{
    struct NothingSelected : CZTSelection
    {
        using CZTSelection::IsSelect;
        bool IsSelect(const CZTElement *) const override { return false; }
    } selection;
    CZTMargins margins;
    EXPECT_FALSE(margins.IsSelect());
    margins.SetSelect(true);
    EXPECT_TRUE(margins.IsSelect());
    EXPECT_FALSE(margins.IsSelect(&selection));
}

TEST(Elements, RichTextTags)
{
    EXPECT_EQ(CRichHelper::GetKerningByTag(attPageNumber), 1000);
    EXPECT_EQ(CRichHelper::GetTagByKerning(2999), attPages);
    EXPECT_EQ(CRichHelper::GetFormatBySpacing(CRichHelper::GetSpacingByFormat(-5)), -5);
    QString text = QStringLiteral("a\\'01b\\'01");
    CRichHelper::ConvertTagFromRTF(text);
    EXPECT_EQ(text, QStringLiteral("a\u0001b\u0001"));
}

TEST(Elements, AuxLineEndsAnswerByDirection)
{
    CZTBox start(nullptr, nullptr, nullptr, 1);
    CZTBox end(nullptr, nullptr, nullptr, 1);
    CZTAuxLine line(nullptr, nullptr, &start, &end, 1, 8);
    EXPECT_EQ(line.GetEndZTBox(0), &end);
    EXPECT_EQ(line.GetEndZTBox(1), &start);
    EXPECT_EQ(line.GetStartZTBox(1), &start);
    EXPECT_EQ(line.GetEndBoxEdge(0), 8);
    EXPECT_EQ(line.GetStartBoxEdge(1), 1);
    line.SetPoints({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}});
    EXPECT_TRUE(line.IsStartSide(1));
    EXPECT_FALSE(line.IsStartSide(2)) << "half of five is two";
    EXPECT_EQ(line.GetType(), zteAuxLine);
    EXPECT_DOUBLE_EQ(CZTAuxLine::GetDefStartOffset(), 0.1);
}

TEST(Elements, SegmentsCompareTheirEndsExactly)
{
    struct Row
    {
        CDPoint start;
        CDPoint end;
        bool horizontal;
        bool vertical;
    };
    for (const Row &row :
         {Row{{0, 1}, {5, 1.0000001}, false, false}, Row{{0, 1}, {5, 1}, true, false},
          Row{{2, 1}, {2, 7}, false, true}, Row{{3, 3}, {3, 3}, true, true}}) {
        CZTConnectorSegment segment(row.start, row.end);
        EXPECT_EQ(segment.IsHorizontal(), row.horizontal);
        EXPECT_EQ(segment.IsVertical(), row.vertical);
        EXPECT_FALSE(segment.IsHidden()) << "a segment of two points has no connector";
        EXPECT_EQ(segment.GetXObj(), nullptr);
        EXPECT_EQ(segment.GetType(), zteConnectorSegment);
    }
}

TEST(Elements, SegmentGeometryFromTheEngine)
{
    CZTConnectorSegment fresh(static_cast<XChConnector *>(nullptr));
    EXPECT_EQ(fresh.GetStartCap(), 256);
    EXPECT_EQ(fresh.GetEndCap(), 256);
    fresh.Offset(CDPoint(1, 2));
    EXPECT_EQ(fresh.GetStart(), CDPoint(1, 2));
    EXPECT_EQ(fresh.GetEnd(), CDPoint(1, 2));
    EXPECT_EQ(fresh.GetDrawRect(), CDRect(1, 2, 1, 2)) << "the empty draw rect moves too";

    CZTConnectorSegment segment(static_cast<XChConnector *>(nullptr));
    segment.Segment(4, 3, 1, 3);
    double x = 0;
    double y = 0;
    segment.End(x, y);
    EXPECT_EQ(CDPoint(x, y), CDPoint(1, 3));
    const double width = 1.0 / 72.0;
    EXPECT_EQ(segment.GetDrawRect(), CDRect(1 - width, 3 - width, 4 + width, 3 + width));
    segment.AutoHide(true);
    EXPECT_TRUE(segment.AutoHide());
    segment.SetFlags(CZTConnectorSegment::sfFreeForm, true);
    EXPECT_TRUE(segment.FreeForm());
    segment.SetFlags(CZTConnectorSegment::sfAutoHide, false);
    EXPECT_FALSE(segment.AutoHide());
    segment.PrevSegment(&fresh);
    EXPECT_EQ(segment.PrevSegment(), &fresh);

    CZTGroupBox node(nullptr, nullptr, nullptr);
    node.NewSegment(nullptr)->Segment(0, 0, 0, 1);
    node.NewSegment(nullptr)->Segment(0, 1, 2, 1);
    ASSERT_EQ(node.SegmentCount(), 2);
    EXPECT_EQ(node.SegmentAt(2), nullptr);
    node.Offset(CDPoint(1, 1));
    EXPECT_EQ(node.SegmentAt(1)->GetEnd(), CDPoint(3, 2));
    EXPECT_EQ(node.GetConnector().GetSegmentsRect(true),
              CDRect(1 - width, 1 - width, 3 + width, 2 + width));
    node.LayoutReset();
    EXPECT_EQ(node.SegmentCount(), 0);
    EXPECT_EQ(node.GetLayoutSize(), (zt::platform::Size{1, 1}));
}

TEST(Elements, BindingToTheChartAndToABox)
{
    CTessarin chart(nullptr);
    chart.Geometry().SetSize(CDSize(9, 9));
    struct Row
    {
        const char *why;
        CDRect rect;
        int binding;
    };
    for (const Row &row :
         {Row{"centre on the first third line is left", CDRect(2, 0, 4, 1), dbLeft | dbTop},
          Row{"the middle", CDRect(4, 4, 5, 5), dbCenter | dbMiddle},
          Row{"bottom right", CDRect(7, 7, 9, 9), dbRight | dbBottom}}) {
        EXPECT_EQ(FreeObjectBinding(row.rect, &chart), row.binding) << row.why;
    }
    CZTTitle *title = chart.Items().GetTitle(sttTitle);
    title->SetSize(9, 1);
    EXPECT_EQ(FreeObjectBinding(CDRect(0, 1.5, 1, 2), &chart), dbLeft | dbBelowTitles);

    CZTBox box(nullptr, nullptr, nullptr, 1);
    box.SetPosition(2, 2);
    box.SetAdjustedSize(CDSize(2, 1));
    EXPECT_EQ(FreeObjectBinding(CDRect(2.5, 2.25, 3.5, 2.75), &box), 0) << "centred";
    EXPECT_EQ(FreeObjectBinding(CDRect(2.5, 3.2, 3.5, 3.6), &box), dbBottom)
        << "nearest bottom centres: the centre column counts as left";
    EXPECT_EQ(FreeObjectBinding(CDRect(4, 3, 5, 4), &box), dbRight)
        << "three points tie; the lowest index, top right, wins";
    CZTMargins other;
    EXPECT_EQ(FreeObjectBinding(CDRect(4, 3, 5, 4), &other), 0);
}

TEST(Elements, ChartTitlesAndHeadersByType)
{
    CTessarin chart(nullptr);
    std::set<CZTTitle *> distinct;
    for (int type = sttTitle; type <= sttRightFooter; ++type)
        distinct.insert(chart.Items().GetTitle(type));
    EXPECT_EQ(distinct.size(), 7u);
    EXPECT_EQ(chart.Items().GetTitle(7), nullptr);
    EXPECT_EQ(chart.Items().GetTitle(1), chart.Items().GetHeader(0));
    EXPECT_EQ(chart.Items().GetTitle(6), chart.Items().GetHeader(5));
    EXPECT_EQ(chart.Items().GetHeader(6), nullptr);
    EXPECT_EQ(chart.GetType(), zteChart);
}

class OptimizeQueue : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(org.built); }
    XProject *project() { return org.project.Get(); }
    QByteArray stored()
    {
        XVariant value;
        ProjectOf(static_cast<XObj *>(project()))->Parameters().GetParamValue(1179, -1, value);
        if (value.GetKind() != xvBytes)
            return QByteArray("none");
        return QByteArray(reinterpret_cast<const char *>(value.GetBytes()),
                          static_cast<int>(value.GetBytesLength()));
    }
    void store(const std::vector<std::int64_t> &ids)
    {
        XVariant value;
        value.SetBytes(static_cast<std::uint32_t>(ids.size() * 8), ids.data());
        ProjectOf(static_cast<XObj *>(project()))->Parameters().SetParamValue(1179, -1, value);
    }

    CGeneratedChart org{3, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
};

TEST_F(OptimizeQueue, AddsOnceAndRemovesEveryEqualEntry)
{
    EXPECT_FALSE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(project(), 7));
    EXPECT_FALSE(CChartOptimizeQueue::RemoveSubchartFromOptimizeLayout(project(), 7)) << "nothing queued";
    CChartOptimizeQueue::AddSubchartToOptimizeLayout(project(), 7);
    CChartOptimizeQueue::AddSubchartToOptimizeLayout(project(), 7);
    CChartOptimizeQueue::AddSubchartToOptimizeLayout(project(), 0x100000002LL);
    EXPECT_EQ(stored().size(), 16) << "an id already queued is not queued again";
    EXPECT_TRUE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(project(), 0x100000002LL));
    EXPECT_FALSE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(project(), 2)) << "both halves compared";

    // A queue holding an id twice loses both, and the block is as long as what is left.
    store({7, 9, 7});
    EXPECT_TRUE(CChartOptimizeQueue::RemoveSubchartFromOptimizeLayout(project(), 7));
    EXPECT_EQ(stored().size(), 8);
    EXPECT_TRUE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(project(), 9));
    EXPECT_TRUE(CChartOptimizeQueue::RemoveSubchartFromOptimizeLayout(project(), 9));
    EXPECT_EQ(stored(), QByteArray()) << "an empty block, not a missing parameter";
    EXPECT_FALSE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(nullptr, 9));

    // Each change is a step: undone the last id is back, redone the block is empty again.
    auto undoRedo = [&](int steps) {
        return org.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr));
    };
    ASSERT_EQ(undoRedo(-1), 0);
    EXPECT_TRUE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(project(), 9));
    EXPECT_EQ(stored().size(), 8);
    ASSERT_EQ(undoRedo(1), 0);
    EXPECT_FALSE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(project(), 9));
    EXPECT_EQ(stored(), QByteArray());
}

TEST_F(OptimizeQueue, TheChartsOwnSubChart)
{
    CTessarin chart(org.subChart.Get());
    EXPECT_FALSE(chart.IsSubchartToOptimizeLayout());
    std::int64_t id = -5;
    chart.GetSubchartId(&id);
    EXPECT_NE(id, -5);
    CChartOptimizeQueue::AddSubchartToOptimizeLayout(project(), id);
    EXPECT_TRUE(chart.IsSubchartToOptimizeLayout());
    EXPECT_TRUE(chart.RemoveSubchartFromOptimizeLayout());
    EXPECT_FALSE(chart.IsSubchartToOptimizeLayout());
    EXPECT_TRUE(chart.IsValid());
    EXPECT_NE(chart.GetXChart(), nullptr);
    EXPECT_EQ(chart.GetXProject(), project());
}

TEST_F(OptimizeQueue, NameWithLineBreaksReadsAsOneLine)
{
    org.project->ExecuteCommand(
        XCommand::ForText(org.subChart.Get(), QStringLiteral("North\r\nSouth\rEast\nWest")));
    CTessarin chart(org.subChart.Get());
    EXPECT_EQ(chart.GetName(), QStringLiteral("North South East West"));
}

} // namespace kvx::test::ElementsTest
