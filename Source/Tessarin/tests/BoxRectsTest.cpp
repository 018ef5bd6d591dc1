// The painted and small rectangles of boxes of a generated organisation: the draw rectangle
// with the box's shadow and its drill arrows, the zoom threshold of the symbols, the drill
// labels and their texts, the comment mark, the dotted-report rows; and the rectangles of the
// record boxes of a multi-record box made through the hierarchy's edit.

#include "BoxContentFakes.h"
#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/AutoText/HFModel.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxDotReport.h"
#include "Tessarin/Boxes/ZTBoxFieldsLayout.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::BoxRectsTest {

using Shape = COrgGenerator::EShape;
using boxfakes::CFakeForm;

class BoxRects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto *found = static_cast<CZTBox **>(data);
                if (!*found && node->AsBox() && node->HasChilds() && node->GetParent() &&
                    node->GetParent()->AsBox())
                    *found = node->AsBox();
            },
            wfHidden, &box);
        ASSERT_NE(box, nullptr);
        box->SetPosition(1, 2);
        box->SetAdjustedSize(CDSize(2, 1));
    }
    void setChartStyle(const CChartStyle &values)
    {
        XPropAuto<CChartStyleProp> style(values.m_members);
        static_cast<CChartStyle &>(style) = values;
        {
            CDoingScope step(org.project.Get());
            org.generator->Charts().front()->SetProp(&style);
        }
        chart.Outline().OpenLayoutRun();
        chart.Outline().CloseLayoutRun();
    }
    void setOrientationAndArrow(std::int32_t orientation, std::int32_t arrow)
    {
        CChartStyle style(CChartStyle::mOrientation | CChartStyle::mArrowStyle);
        style.m_orientation = orientation;
        style.m_arrowStyle = arrow;
        setChartStyle(style);
    }
    void giveShadow(double offset)
    {
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        shadow.m_style = ssDrop;
        shadow.m_color = 0x202020;
        shadow.m_offsetX = offset;
        shadow.m_offsetY = offset;
        CDoingScope step(org.project.Get());
        box->GetRecord()->AsDataUnknown()->SetProp(&shadow);
    }

    CGeneratedChart org{30, Shape::Organisation, false, 5, COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    CZTBox *box = nullptr;
};

TEST_F(BoxRects, TheDrawRectangleHoldsTheShadowAndTheDrillArrows)
{
    setOrientationAndArrow(coDown, casOutside1);
    CDRect shadowed = box->GetRect(false);
    CZTBoxStyle(box, false).GetSizeWithShadow(shadowed);
    EXPECT_EQ(box->GetDrawRect(), shadowed) << "without drills: only the shadow";

    giveShadow(0.1);
    shadowed = box->GetRect(false);
    CZTBoxStyle(box, false).GetSizeWithShadow(shadowed);
    ASSERT_GT(shadowed.right, 3.0) << "the box has a shadow now";
    ASSERT_GT(shadowed.bottom, 3.0);
    EXPECT_EQ(box->GetDrawRect(), shadowed);

    // A label of 0.3 beats the arrow's 0.25 both along and across.
    box->SetDrillLabelHeight(0.3);
    box->SetDownDrill(true);
    const struct
    {
        std::int32_t orientation;
        CDRect growth; ///< added to each side of the shadowed rectangle
    } rows[] = {
        {coDown, {0, 0, 0, 0.3}},
        {coRight, {0, 0, 0.3, 0}},
        {coLeft, {-0.3, 0, 0, 0}},
        {3, {0, -0.3, 0, 0}},
    };
    for (const auto &row : rows) {
        setOrientationAndArrow(row.orientation, casOutside1);
        const CDRect expected(shadowed.left + row.growth.left, shadowed.top + row.growth.top,
                              shadowed.right + row.growth.right,
                              shadowed.bottom + row.growth.bottom);
        EXPECT_EQ(box->GetDrawRect(), expected) << row.orientation;
    }
}

TEST_F(BoxRects, SymbolsShowAboveAZoomOrABoxSizeInPixels)
{
    ASSERT_TRUE(chart.Settings().IsShowSymbols() && chart.GetAttributes().m_enableShowSymbols);
    const double dpi = CChartUnits::GetDCResolution().cx;
    const CViewInfo quarter(0.25), half(0.5);
    EXPECT_TRUE(box->SymbolGeometry().IsSymbolRectVisible(&half, CZTBox::stCollapse));
    EXPECT_TRUE(box->SymbolGeometry().IsSymbolRectVisible(nullptr, CZTBox::stCollapse));
    const struct
    {
        double widthPixels;
        bool shown;
    } rows[] = {{100, true}, {20, true}, {15, false}};
    for (const auto &row : rows) {
        box->SetAdjustedSize(CDSize(row.widthPixels / 0.25 / dpi, 60 / 0.25 / dpi));
        EXPECT_EQ(box->SymbolGeometry().IsSymbolRectVisible(&quarter, CZTBox::stCollapse),
                  row.shown)
            << row.widthPixels;
    }
    EXPECT_FALSE(box->SymbolGeometry().IsSymbolRectVisible(&half, CZTBox::stDotReport))
        << "no dotted report";
    EXPECT_FALSE(box->SymbolGeometry().IsSymbolRectVisible(&half, CZTBox::stDrill)) << "no drill";
    chart.Attributes().m_enableShowSymbols = false;
    EXPECT_FALSE(box->SymbolGeometry().IsSymbolRectVisible(&half, CZTBox::stCollapse));
}

TEST_F(BoxRects, DrillLabelsLieBesideTheArrowOnTheLabelSide)
{
    setOrientationAndArrow(coDown, casOutside1); // 0.25 across, 0.25 along
    box->SetDrillLabelHeight(0.3);
    box->SetDownDrill(true);
    box->SetUpDrill(true);
    const CDRect down = box->SymbolGeometry().GetDrillRect(false, nullptr);
    const CDRect up = box->SymbolGeometry().GetDrillRect(true, nullptr);
    CChartStyle style(CChartStyle::AllMembers);
    style.m_orientation = coDown;
    style.m_arrowStyle = casOutside1;
    const struct
    {
        std::int32_t mode;
        std::uint8_t after;
        bool up, second;
        CDRect expected;
    } rows[] = {
        {CChartStyle::dltNone, 0, false, false, {}},
        {CChartStyle::dltName, 0, false, false, {1, 3 + 1.0 / 18, down.left, 3.3}},
        {CChartStyle::dltName, 1, false, false, {down.right, 3 + 1.0 / 18, 3, 3.3}},
        {CChartStyle::dltName, 0, false, true, {}},
        {CChartStyle::dltNumber, 0, false, true, {}},
        {CChartStyle::dltNameThenNumber, 1, false, false, {1, 3 + 1.0 / 18, down.left, 3.3}},
        {CChartStyle::dltNameThenNumber, 0, false, true, {down.right, 3 + 1.0 / 18, 3, 3.3}},
        // The up drill's label is mirrored to above the box.
        {CChartStyle::dltName, 0, true, false, {1, 1.7, up.left, 2}},
        {CChartStyle::dltNumberThenName, 0, true, true, {up.right, 1.7, 3, 2}},
    };
    for (const auto &row : rows) {
        style.m_drillLabelType = row.mode;
        style.m_drillLabelPlacement = row.after;
        EXPECT_EQ(box->SymbolGeometry().GetDrillLabelRect(row.up, nullptr, style, row.second),
                  row.expected)
            << row.mode << int(row.after) << row.up << row.second;
    }
    // Left to right: the label lies right of the box, before or after the arrow vertically.
    setOrientationAndArrow(coRight, casOutside1);
    style.m_orientation = coRight;
    style.m_drillLabelType = CChartStyle::dltName;
    style.m_drillLabelPlacement = 0;
    const CDRect right = box->SymbolGeometry().GetDrillRect(false, nullptr);
    EXPECT_EQ(box->SymbolGeometry().GetDrillLabelRect(false, nullptr, style, false),
              CDRect(3 + 1.0 / 18, 2, 3.3, right.top));
    style.m_drillLabelPlacement = 1;
    EXPECT_EQ(box->SymbolGeometry().GetDrillLabelRect(false, nullptr, style, false),
              CDRect(3 + 1.0 / 18, right.bottom, 3.3, 3));
    CZTBox loose(nullptr, nullptr, box->GetRecord(), 1);
    EXPECT_EQ(loose.SymbolGeometry().GetDrillLabelRect(false, nullptr, style, false), CDRect());
}

TEST_F(BoxRects, DrillLabelTextsNameTheSubChartTheArrowLeadsTo)
{
    XPtr<XChSubChart> linked;
    {
        CDoingScope step(org.project.Get());
        ASSERT_TRUE(ExactCast<CPosition>(box->GetRecord())->CreateSubChart(&linked, true));
    }
    ASSERT_EQ(box->GetChildSubChart(), linked.Get());
    const QString name = hf_model::SubChartName(hf_model::SubChartOf(linked.Get()));
    ASSERT_FALSE(name.isEmpty());
    CChartStyle style(CChartStyle::AllMembers);
    QString first, second;
    style.m_drillLabelType = CChartStyle::dltName;
    box->GetDrillLabel(false, style, first, second);
    EXPECT_EQ(first, name);
    EXPECT_TRUE(second.isEmpty());
    style.m_drillLabelType = CChartStyle::dltNumberThenName;
    box->GetDrillLabel(false, style, first, second);
    EXPECT_FALSE(first.isEmpty()) << "the outline number";
    EXPECT_EQ(second, name);
    style.m_drillLabelType = CChartStyle::dltNone;
    box->GetDrillLabel(false, style, first, second);
    EXPECT_TRUE(first.isEmpty() && second.isEmpty());

    // The up drill of the linked sub-chart's top box leads back to the main sub-chart.
    CTessarin below(linked.Get());
    below.Init();
    CZTGroupBox *head = below.Finder().FindBox(box->GetRecord()->GetID(), wfHidden);
    ASSERT_NE(head, nullptr);
    style.m_drillLabelType = CChartStyle::dltName;
    head->AsBox()->GetDrillLabel(true, style, first, second);
    EXPECT_EQ(first, hf_model::SubChartName(hf_model::SubChartOf(org.subChart.Get())));
    box->GetDrillLabel(true, style, first, second);
    EXPECT_TRUE(first.isEmpty()) << "the main sub-chart is reached from none";
}

TEST_F(BoxRects, TheCommentMarkAndTheDottedReportRows)
{
    const CDRect text =
        CZTShape::GetInnerRect(box->Rects().GetGeometryStyle(), box->GetBorderRect(false));
    EXPECT_EQ(box->Rects().GetCommentRect(nullptr),
              CDRect(text.right - 0.1, text.top, text.right, text.top + 0.1));
    EXPECT_EQ(box->Rects().GetHighlightRect(), box->GetRect(false));

    // A box without a list: the rows narrowed to the list's width (none) in the middle of
    // the inner rectangle, from the symbol row up.
    double left = 0, right = 0;
    const CDRect inner = box->GetInnerRect(nullptr);
    const CDRect rows = box->DotReport().GetDotReportRect(&left, &right);
    EXPECT_EQ(left, inner.left);
    EXPECT_EQ(right, inner.right);
    EXPECT_DOUBLE_EQ(rows.left, (inner.left + inner.right) / 2);
    EXPECT_DOUBLE_EQ(rows.right, (inner.left + inner.right) / 2);
    const double top = box->SymbolGeometry().GetSymbolPoint(false, CZTBox::stCollapse, nullptr).y -
                       box->GetControlStringSize(false);
    EXPECT_DOUBLE_EQ(rows.top, top + chart.Flags().GetDotReportHeaderHeight());
    EXPECT_DOUBLE_EQ(rows.bottom, top - 1.0 / 72);
}

TEST(RecordBoxRects, RecordBoxesTakeTheirPlaceFromTheHeadBox)
{
    CGeneratedChart org(60, COrgGenerator::EShape::Organisation, false, 2,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    std::vector<CPosition *> members = recordboxes::ThreeLeavesOfOneBox(*org.generator);
    ASSERT_EQ(members.size(), 3u);
    recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBox *head = chart.Finder().FindBox(members.front(), wfHidden | wfCollapsed)->AsBox();
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->GetMRBChildList().GetCount(), 2);
    head->SetPosition(1, 1);
    head->SetAdjustedSize(CDSize(2, 1));

    // The head box shows no content layout yet: no sub-box holds the records.
    for (CZTBox *record : head->GetMRBChildList()) {
        record->SetPosition(0.5, 0.25);
        EXPECT_EQ(record->GetRect(false), CDRect());
        EXPECT_EQ(record->GetRect(true), chart.ABStoLP(record->GetRect(false)));
        EXPECT_EQ(record->GetPosition(), CDPoint());
        EXPECT_EQ(record->GetDrawRect(), CDRect());
        CDPoint boxPos(9, 9), textPos(9, 9);
        CDSize boxSize(9, 9), textSize(9, 9);
        record->GetBoxAndTextPosition(boxPos, boxSize, textPos, textSize);
        EXPECT_EQ(boxPos, CDPoint());
        EXPECT_EQ(textSize, CDSize());
        EXPECT_EQ(record->GetInnerRect(nullptr), CDRect()) << "the base, unchanged";
        EXPECT_EQ(head->Rects().GetMRBChildRect(static_cast<CZTMRBInnerBox *>(record)), CDRect());
    }
    EXPECT_EQ(head->Rects().GetFirstSubBoxRect(), CDRect());
    EXPECT_EQ(head->Rects().GetHighlightRect(), head->GetRect(false));
    head->SetSubboxMode(true);
    EXPECT_EQ(head->Rects().GetHighlightRect(), CDRect())
        << "the first sub-box, of which there is none";
    head->SetSubboxMode(false);

    // With a content layout whose first sub-box holds the records: each record box lies at
    // its offset from that sub-box's cell, the head's highlight in sub-box mode on the sub-box.
    std::vector<XPtr<XObj>> items;
    auto *form = new CFakeForm(1, 1);
    items.emplace_back(form);
    auto *inner = new CFakeForm(1, 1);
    items.emplace_back(inner);
    {
        CZTBoxLayoutInfo info(head);
        info.SizeFromLayout(form, CDSize(2, 1));
        auto *subBox = new CZTSubBox(head, inner, &info);
        info.AddElement(subBox);
        subBox->SetItemRect(CDRect(0.1, 0.2, 1.6, 0.8));
        head->SetBoxLayoutInfo(&info);
        // The head part's rectangle is the sub-box's owner rectangle, in the chart's
        // coordinates: the sub-box's cell moved by its origin, as large as its own record.
        subBox->GetSubBoxLayoutInfo()->SetBoxWidth(1.25);
        subBox->GetSubBoxLayoutInfo()->SetBoxInsideHeight(0.5);
        CDPoint boxPos, textPos;
        CDSize boxSize, textSize;
        head->GetBoxAndTextPosition(boxPos, boxSize, textPos, textSize);
        const CDPoint cell = info.GetCellOrigin(subBox, boxPos, textPos, boxSize);
        const CDRect headPart(cell.x + 0.1, cell.y + 0.2, cell.x + 0.1 + 1.25, cell.y + 0.2 + 0.5);
        CDRect owner;
        ASSERT_TRUE(subBox->GetOwnerRect(owner));
        EXPECT_EQ(head->Rects().GetFirstSubBoxRect(), owner);
        EXPECT_DOUBLE_EQ(head->Rects().GetFirstSubBoxRect().left, headPart.left);
        EXPECT_DOUBLE_EQ(head->Rects().GetFirstSubBoxRect().top, headPart.top);
        EXPECT_DOUBLE_EQ(head->Rects().GetFirstSubBoxRect().right, headPart.right);
        EXPECT_DOUBLE_EQ(head->Rects().GetFirstSubBoxRect().bottom, headPart.bottom);
        EXPECT_TRUE(head->GetRect(false).PtInRect(head->Rects().GetFirstSubBoxRect().TopLeft()))
            << "inside the head box";
        head->SetSubboxMode(true);
        EXPECT_EQ(head->Rects().GetHighlightRect(), owner);
        head->SetSubboxMode(false);
        for (CZTBox *record : head->GetMRBChildList()) {
            const CDRect rect = record->GetRect(false);
            EXPECT_DOUBLE_EQ(rect.left, cell.x + 0.5);
            EXPECT_DOUBLE_EQ(rect.top, cell.y + 0.25);
            EXPECT_EQ(rect.Size(), record->GetInnerSize());
            EXPECT_EQ(record->GetPosition(), rect.TopLeft());
            EXPECT_EQ(record->GetRect(true), chart.ABStoLP(rect));
            EXPECT_EQ(record->GetDrawRect(), rect);
            CDPoint recordPos, recordText;
            CDSize recordSize, recordTextSize;
            record->GetBoxAndTextPosition(recordPos, recordSize, recordText, recordTextSize);
            EXPECT_EQ(recordPos, rect.TopLeft());
            EXPECT_EQ(recordText, rect.TopLeft());
            EXPECT_EQ(recordTextSize, rect.Size());
        }

        // Releasing the box's own content layouts leaves a layout it only shows as it is.
        ASSERT_EQ(info.GetXBoxLayout(), form);
        head->FieldsLayouts().ReleaseBoxLayoutInfo();
        EXPECT_EQ(info.GetXBoxLayout(), form) << "not the box's own: kept";
        head->SetBoxLayoutInfo(nullptr);
    }

    // A record box without head box has no rectangle and keeps the outputs it is given.
    CZTMRBInnerBox alone(&chart, nullptr, members[1], 1, nullptr);
    CDPoint boxPos(9, 9), textPos(9, 9);
    CDSize boxSize(9, 9), textSize(9, 9);
    alone.GetBoxAndTextPosition(boxPos, boxSize, textPos, textSize);
    EXPECT_EQ(boxPos, CDPoint(9, 9));
    EXPECT_EQ(textSize, CDSize(9, 9));
    EXPECT_EQ(alone.GetRect(false), CDRect());
}

} // namespace kvx::test::BoxRectsTest
