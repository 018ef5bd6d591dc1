// Insert Legend as a user meets it in the chart window, with the program's legend sheet
// standing in as a recording sheet that answers OK or Cancel: the tool is offered only while a
// legend sheet is there; picked with only the chart's top in sight, it places a legend of 2 by
// 1 units at the chart's bottom (its bottom edge half a unit above the chart's) and opens the
// sheet on it; OK leaves one step "Insert legend object" and the legend selected, Cancel leaves
// no legend and no step; the select tool returns either way.

#include "SelectToolTestSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ChartGeometry.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "ZentrelClient/Controllers/ControllerFactory.h"
#include "ZentrelClient/Controllers/ILegendSheet.h"
#include "ZentrelClient/Controllers/NewLegendController.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace kvx::test::LegendKeyToolInsertTest {

/// The legend sheet: records the legends it was shown on and answers as told.
class CRecordingLegendSheet final : public ILegendSheet
{
public:
    bool Run(QWidget *, XObj *legend) override
    {
        shown.emplace_back(legend);
        return answer;
    }
    bool answer = true;
    std::vector<XPtr<XObj>> shown;
};

class LegendInsertTool : public CSelectToolTest
{
protected:
    void SetUp() override
    {
        CSelectToolTest::SetUp();
        if (HasFatalFailure())
            return;
        services = &view->getXChartApp()->Services();
    }
    void TearDown() override
    {
        if (services && registered)
            services->Unregister<ILegendSheet>(&sheet);
    }
    void Offer()
    {
        services->Register<ILegendSheet>(&sheet);
        registered = true;
    }
    /// Only the chart's top in sight: a low window scrolled to the top.
    void ShowTheTop()
    {
        view->resize(600, 120);
        view->UpdateScrollSize(false);
        if (QScrollBar *bar = view->GetScrollBarCtrl(Qt::Vertical))
            bar->setValue(bar->minimum());
        QApplication::processEvents();
    }
    /// The tool switches the command and the tool queue carried out.
    void Settle()
    {
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
    }
    /// The legends the chart holds.
    std::vector<CDrawing *> Legends()
    {
        std::vector<CDrawing *> legends;
        XPtr<XIterator> drawings;
        CDrawing *shown = nullptr;
        for (CZTFreeObj *object : view->GetTessarin()->Items().GetFreeObjList())
            if (auto *legend = dynamic_cast<CZTLegend *>(object))
                if ((shown = CDrawing::Of(static_cast<XObj *>(legend->GetXDrawing()))))
                    legends.push_back(shown);
        return legends;
    }

    CRecordingLegendSheet sheet;
    CServiceContext *services = nullptr;
    bool registered = false;
};

TEST_F(LegendInsertTool, WithoutALegendSheetTheToolIsNotOffered)
{
    EXPECT_FALSE(CControllerFactory::IsBuilt(CT_NEW_LEGEND));
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kInsertLegend).m_bEnabled);
    Offer();
    EXPECT_TRUE(CControllerFactory::IsBuilt(CT_NEW_LEGEND));
    EXPECT_TRUE(viewCommandState(*view, nmCommand::kInsertLegend).m_bEnabled);
}

TEST_F(LegendInsertTool, OKKeepsTheLegendAtTheChartsBottomAsOneStepAndSelectsIt)
{
    Offer();
    ShowTheTop();
    const double height = view->GetTessarin()->Geometry().GetSize().cy;
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kInsertLegend));
    Settle();
    ASSERT_EQ(sheet.shown.size(), 1u) << "the sheet opened on the new legend";
    const std::vector<CDrawing *> legends = Legends();
    ASSERT_EQ(legends.size(), 1u);
    EXPECT_EQ(static_cast<XObj *>(sheet.shown.front().Get()),
              static_cast<XObj *>(static_cast<XDataUnknown *>(legends.front())));
    auto *shownLegend = dynamic_cast<CZTLegend *>(view->GetTessarin()->Finder().FindFreeObj(
        legends.front()));
    ASSERT_NE(shownLegend, nullptr);
    const CDRect place = PlaceOf(*view->GetTessarin(), *shownLegend);
    // The place goes through whole pixels of the window.
    CDRect pixel(0, 0, 1, 1);
    view->DPtoABS(pixel);
    const double tolerance = 2 * std::abs(pixel.right - pixel.left);
    EXPECT_NEAR(place.bottom, height - 0.5, tolerance) << "at the chart's bottom";
    EXPECT_NEAR(place.right - place.left, 2.0, tolerance);
    EXPECT_NEAR(place.bottom - place.top, 1.0, tolerance);
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Insert legend object"));
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    auto *selected = dynamic_cast<CZTLegend *>(view->GetSelection()->GetActiveElement());
    ASSERT_NE(selected, nullptr) << "the legend selected";
    EXPECT_EQ(CDrawing::Of(static_cast<XObj *>(selected->GetXDrawing())), legends.front());
}

TEST_F(LegendInsertTool, CancelLeavesNoLegendAndNoStep)
{
    Offer();
    sheet.answer = false;
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kInsertLegend));
    Settle();
    EXPECT_EQ(sheet.shown.size(), 1u);
    EXPECT_TRUE(Legends().empty());
    EXPECT_EQ(org.UndoCount(), steps);
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
}

TEST(LegendInsertPlace, TheLegendGoesIntoTheLowerLeftOfWhatShowsElseToTheChartsBottom)
{
    struct Row
    {
        const char *name;
        CDRect visible;
        CDRect place;
    };
    const double height = 12.0;
    const Row rows[] = {
        {"the middle in sight", {3, 4, 9, 8}, {3.5, 6.5, 5.5, 7.5}},
        {"the left edge in sight", {-1, 4, 5, 8}, {0.5, 6.5, 2.5, 7.5}},
        {"past the chart's bottom", {0, 8, 6, 20}, {0.5, 10.5, 2.5, 11.5}},
        {"only the top in sight", {0, 0, 6, 2}, {0.5, 10.5, 2.5, 11.5}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CNewLegendController::PlaceFor(row.visible, height), row.place);
    }
}

} // namespace kvx::test::LegendKeyToolInsertTest
