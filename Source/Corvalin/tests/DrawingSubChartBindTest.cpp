// Drawings bound to the real sub-charts of a chart and to its page (the chart's sub-chart
// design): the bound object lists them, a rebinding moves them from one list to the other and
// undoes back, and a sub-chart that goes takes its drawings with it until undo brings both
// back. New drawings and drawings of a new type take the project's drawing defaults.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/DrawingBind.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "SubChartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace kvx::test::DrawingSubChartBindTest {

using sub_chart_test::SubChartProject;

class SubChartDrawings : public ::testing::Test
{
protected:
    CDrawing *NewDrawing(int id)
    {
        model.project->OpenStep(0, 0, true);
        XPtr<CDataUnknown> made =
            model.project->CreateObject(model.chart.Get(), ciDrawing, id, nullptr);
        model.project->CloseStep(0, false);
        return dynamic_cast<CDrawing *>(made.Get()); // the chart holds it
    }
    void Bind(CDrawing &drawing, int tag, std::int32_t id)
    {
        model.project->OpenStep(0, 0, true);
        drawing.SetFieldValue(tag, &id, 0);
        model.project->CloseStep(0, false);
    }
    CSubChart *NewSubChart()
    {
        model.project->OpenStep(0, 0, true);
        const int id = model.chart->AddSubChart(nullptr);
        model.project->CloseStep(0, false);
        XPtr<XChSubChart> found;
        if (!model.chart->FindSubChart(id, &found))
            return nullptr;
        return dynamic_cast<CSubChart *>(found.Get());
    }
    CDesignMap *PageBinding()
    {
        XPtr<XObj> found;
        if (!model.chart->FindChild(ciDesignMap, ciSubChart, &found) || !found)
            return nullptr;
        return dynamic_cast<CDesignMap *>(found->AsDataUnknown());
    }
    static bool Lists(const CDrawingBind &list, CDrawing *drawing)
    {
        const auto &bound = list.BoundDrawings();
        return std::find(bound.begin(), bound.end(), drawing) != bound.end();
    }
    static bool Holds(const std::vector<CDataUnknown *> &list, CDrawing *drawing)
    {
        return std::find(list.begin(), list.end(), drawing) != list.end();
    }

    SubChartProject model;
};

TEST_F(SubChartDrawings, TheSubChartAndThePageListTheDrawingsBoundToThem)
{
    CSubChart *main = model.MainSubChart();
    CDesignMap *page = PageBinding();
    CDrawing *drawing = NewDrawing(5);
    ASSERT_TRUE(main && page && drawing);

    Bind(*drawing, CDrawing::tagBoundBox, -1);
    ASSERT_EQ(drawing->Anchor(), page) << "the page binding is the chart's sub-chart design";
    EXPECT_TRUE(Lists(*page, drawing));
    EXPECT_TRUE(Holds(model.chart->FreeDrawings(), drawing));

    Bind(*drawing, CDrawing::tagBoundSubChart, -1);
    ASSERT_EQ(drawing->Anchor(), main) << "-1 names the sub-chart with the chart's id";
    EXPECT_TRUE(Lists(*main, drawing));
    EXPECT_FALSE(Lists(*page, drawing));
    EXPECT_TRUE(Holds(model.chart->BoundDrawings(), drawing));
    EXPECT_FALSE(Holds(model.chart->FreeDrawings(), drawing));

    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_EQ(drawing->Anchor(), page);
    EXPECT_TRUE(Lists(*page, drawing));
    EXPECT_FALSE(Lists(*main, drawing));
    EXPECT_TRUE(Holds(model.chart->FreeDrawings(), drawing));

    ASSERT_EQ(model.project->UndoRedo(1), 0);
    EXPECT_TRUE(Lists(*main, drawing));
    EXPECT_FALSE(Lists(*page, drawing));
}

TEST_F(SubChartDrawings, ASubChartThatGoesTakesItsDrawingsAndUndoBringsBothBack)
{
    CSubChart *other = NewSubChart();
    CDrawing *onOther = NewDrawing(5);
    CDrawing *onPage = NewDrawing(6);
    ASSERT_TRUE(other && onOther && onPage);
    Bind(*onOther, CDrawing::tagBoundSubChart, other->GetId());
    Bind(*onPage, CDrawing::tagBoundBox, -1);
    ASSERT_TRUE(Lists(*other, onOther));
    XPtr<CDrawing> keptDrawing(onOther);
    XPtr<CSubChart> keptSubChart(other);

    model.project->OpenStep(0, 0, true);
    model.project->DeleteObject(other);
    model.project->CloseStep(0, false);
    EXPECT_TRUE(other->IsDeleted());
    EXPECT_TRUE(onOther->IsDeleted()) << "a drawing bound to a sub-chart goes with it";
    EXPECT_FALSE(other->HasBoundDrawings());
    EXPECT_FALSE(onPage->IsDeleted()) << "drawings bound elsewhere stay";
    EXPECT_FALSE(Holds(model.chart->BoundDrawings(), onOther));

    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_FALSE(other->IsDeleted());
    EXPECT_FALSE(onOther->IsDeleted());
    EXPECT_EQ(onOther->Anchor(), other);
    EXPECT_TRUE(Lists(*other, onOther));
    EXPECT_TRUE(Holds(model.chart->BoundDrawings(), onOther));

    ASSERT_EQ(model.project->UndoRedo(1), 0);
    EXPECT_TRUE(other->IsDeleted());
    EXPECT_TRUE(onOther->IsDeleted());
    EXPECT_FALSE(other->HasBoundDrawings());
    EXPECT_FALSE(Holds(model.chart->BoundDrawings(), onOther));
}

// ---- drawing defaults ----------------------------------------------------------------------

TEST_F(SubChartDrawings, ANewDrawingTakesTheBoxLookAndRectangleOfTheDrawingDefaults)
{
    XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground);
    box.m_background.m_type = bkSimple;
    box.m_background.m_color = 0x123456;
    CDesignItem *boxItem = model.StoreDrawingDefault(CDrawing::typeBox, box);
    XPropAuto<CDrawingStyleProp> place(CDrawingStyle::mLeft | CDrawingStyle::mTop |
                                       CDrawingStyle::mRight | CDrawingStyle::mBottom);
    place.m_rect = CDRect{1.0, 2.0, 3.0, 4.5};
    ASSERT_TRUE(model.StoreDrawingDefault(CDrawing::typeBox, place));
    ASSERT_TRUE(boxItem && boxItem->HeldRef(0));

    CDrawing *drawing = NewDrawing(5);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->Type(), CDrawing::typeBox);
    EXPECT_EQ(drawing->Rect().left, 1.0);
    EXPECT_EQ(drawing->Rect().bottom, 4.5);
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
    ASSERT_TRUE(drawing->GetProp(&look, false));
    EXPECT_EQ(look.m_background.m_type, bkSimple);
    EXPECT_EQ(look.m_background.m_color, 0x123456u);
}

TEST_F(SubChartDrawings, ANewTypeTakesItsFormatsFromTheDefaultsAndUndoRestoresTheOldOnes)
{
    XPropAuto<CLineStyleProp> line(CLineStyle::mColor | CLineStyle::mWidth);
    line.m_color = 0x00FF00;
    line.m_width = 0.25;
    ASSERT_TRUE(model.StoreDrawingDefault(CDrawing::typeLine, line));
    XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground);
    box.m_background.m_type = bkSimple;
    box.m_background.m_color = 0x654321;
    ASSERT_TRUE(model.StoreDrawingDefault(CDrawing::typeBox, box));

    CDrawing *drawing = NewDrawing(5);
    ASSERT_TRUE(drawing);
    const std::int16_t lineType = CDrawing::typeLine;
    model.project->OpenStep(0, 0, true);
    drawing->SetFieldValue(CDrawing::tagType, &lineType, 0);
    model.project->CloseStep(0, false);
    ASSERT_EQ(drawing->Type(), CDrawing::typeLine);
    XPropAuto<CLineStyleProp> drawn(CLineStyle::mColor | CLineStyle::mWidth);
    ASSERT_TRUE(drawing->GetProp(&drawn, false));
    EXPECT_EQ(drawn.m_color, 0x00FF00u);
    EXPECT_EQ(drawn.m_width, 0.25);

    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    ASSERT_EQ(drawing->Type(), CDrawing::typeBox);
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
    ASSERT_TRUE(drawing->GetProp(&look, false));
    EXPECT_EQ(look.m_background.m_color, 0x654321u) << "the box's own formats come back";
}

} // namespace kvx::test::DrawingSubChartBindTest
