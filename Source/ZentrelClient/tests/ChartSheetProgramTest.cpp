// The chart sheet in the program's own window on a designed chart, as a user meets it: Chart
// Properties (and the chart window's Color and Lines, Shadow and Orientation commands) opens
// "Chart Properties" at the page asked for, with no Selection scope; "Left to right" on the
// Orientation page turns the chart in one step that one undo takes back; a fill picked on the
// Color and Lines page colours the shown sub-chart, or every sub-chart with "Entire chart";
// Cancel changes nothing and leaves no step; nothing reaches the chart before OK. Sub-chart
// Arrows opens the sheet at its arrow page: a label shown on the sub-chart arrows is one
// step for the whole chart that one undo takes back.

#include "EditingToolsSupport.h"
#include "ProgramFrameTestSupport.h"
#include "SheetFillPick.h"
#include "UndoStepsSupport.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProped.h"
#include "Stepmora/Pages/AdvancedChartProp.h"
#include "Stepmora/Pages/XBoxFmtPg.h"
#include "Stepmora/Pages/XOrientationPg.h"
#include "Stepmora/Pages/XSubchartArrowPg.h"
#include "Stepmora/Sheets/PropBottomPanel.h"
#include "Stepmora/Sheets/XChartPropSheet.h"
#include "ZentrelClient/App/XPropPreview.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <functional>

namespace kvx::test::ChartSheetProgramTest {

class ChartSheet : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        CXChartPropSheet::SetLastActivePage(-1);
    }
    std::int32_t Orientation()
    {
        auto *chart = dynamic_cast<XProped *>(static_cast<XObj *>(view->GetXChart()));
        XPropAuto<CChartStyleProp> style(CChartStyle::mOrientation);
        EXPECT_TRUE(chart && chart->GetProp(true, &style));
        return style.m_orientation;
    }
    /// The fill of every sub-chart of the chart, the shown one first.
    std::vector<std::uint32_t> SubChartFills()
    {
        std::vector<std::uint32_t> fills;
        const auto fillOf = [](XObj *subChart) {
            XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
            auto *proped = dynamic_cast<XProped *>(subChart);
            return proped && proped->GetProp(true, &look) &&
                           (look.m_members & CBoxStyle::mBackground)
                       ? look.m_background.m_color
                       : 0u;
        };
        XObj *shown = static_cast<XObj *>(view->GetXSubChart());
        fills.push_back(fillOf(shown));
        XPtr<XIterator> subCharts;
        view->GetXChart()->GetSubCharts2(&subCharts);
        for (XPtr<XObj> subChart; subCharts && subCharts->Next(subChart);)
            if (subChart.Get() != shown)
                fills.push_back(fillOf(subChart.Get()));
        return fills;
    }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }
    bool RunSheet(std::uint32_t command, std::function<void(CXChartPropSheet &)> drive)
    {
        const int before = prompter.ModalRuns();
        bool seen = false;
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXChartPropSheet *>(&dialog);
            if (!sheet) {
                dialog.reject();
                return;
            }
            seen = true;
            drive(*sheet);
            if (sheet->isVisible())
                sheet->reject();
        });
        runViewCommand(*view, command);
        QCoreApplication::processEvents();
        return seen && prompter.ModalRuns() == before + 1;
    }
    static CXBasePropPage *PageOfType(CXChartPropSheet &sheet, unsigned type)
    {
        for (int i = 0; i < sheet.FormatPageCount(); ++i)
            if (sheet.FormatPage(i)->getPgType() == type)
                return sheet.FormatPage(i);
        return nullptr;
    }
    static void Click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible() && widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
        QCoreApplication::processEvents();
    }
    static void Ok(CXChartPropSheet &sheet)
    {
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    /// The Orientation page shown, "Left to right" clicked.
    static void LeftToRight(CXChartPropSheet &sheet)
    {
        CXBasePropPage *page = PageOfType(sheet, CXOrientationPg::kPgType);
        ASSERT_NE(page, nullptr);
        sheet.SetActivePage(page);
        QCoreApplication::processEvents();
        Click(static_cast<CXOrientationPg *>(page)->Radio(4508));
    }
    CZentrelView *view = nullptr;
};

TEST_F(ChartSheet, EachChartCommandOpensChartPropertiesAtItsPageWithoutASelectionScope)
{
    struct SCase
    {
        std::uint32_t command;
        unsigned page;
    };
    const SCase cases[] = {
        {nmCommand::kChartProperties, CXBasePropPage::pgBox},
        {nmCommand::kChartPropertiesDialog, CXBasePropPage::pgBox},
        {nmCommand::kChartColorAndLines, CXBasePropPage::pgBox},
        {nmCommand::kChartBorder, CXBasePropPage::pgBox},
        {nmCommand::kChartShadow, CXBasePropPage::pgShadow},
        {nmCommand::kChartOrientation, CXOrientationPg::kPgType},
        {nmCommand::kChartAdvanced, CAdvancedChartProp::kPgType},
        {nmCommand::kChartSubChartArrows, CXSubchartArrowPg::kPgType},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_TRUE(viewCommandState(*view, c.command).m_bEnabled);
        ASSERT_TRUE(RunSheet(c.command, [&](CXChartPropSheet &sheet) {
            EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Chart Properties"));
            EXPECT_EQ(sheet.FormatPageCount(), 5)
                << "Color and Lines, Shadow, Orientation, Sub-chart Arrows, Advanced";
            ASSERT_NE(sheet.ActiveFormatPage(), nullptr);
            EXPECT_EQ(sheet.ActiveFormatPage()->getPgType(), c.page);
            CPropBottomPanel *panel = sheet.BottomPanel();
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(panel->ControlAt(CPropBottomPanel::ctlSelection)->isVisible());
            EXPECT_TRUE(panel->ControlAt(CPropBottomPanel::ctlActiveSubChart)->isVisible());
        }));
    }
}

TEST_F(ChartSheet, LeftToRightTurnsTheChartInOneStepThatOneUndoTakesBackAndCancelChangesNothing)
{
    ASSERT_EQ(Orientation(), coDown);
    const long steps = Steps();
    ASSERT_TRUE(RunSheet(nmCommand::kChartProperties, [&](CXChartPropSheet &sheet) {
        auto *preview = dynamic_cast<CXPropPreview *>(sheet.Preview());
        ASSERT_NE(preview, nullptr) << "the chart window's preview";
        EXPECT_EQ(preview->Project(), view->getXProject()) << "it holds the chart's project";
        LeftToRight(sheet);
        EXPECT_EQ(Orientation(), coDown) << "nothing reaches the chart before OK";
        EXPECT_EQ(sheet.AppliedScope(), CXNewPropSheet::amEverySubChart)
            << "the orientation is the entire chart's";
        sheet.reject();
    }));
    EXPECT_EQ(Orientation(), coDown);
    EXPECT_EQ(Steps(), steps) << "Cancel leaves no step";

    ASSERT_TRUE(RunSheet(nmCommand::kChartProperties, [&](CXChartPropSheet &sheet) {
        LeftToRight(sheet);
        Ok(sheet);
    }));
    EXPECT_EQ(Orientation(), coRight);
    ASSERT_EQ(Steps(), steps + 1) << "one step";
    EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(),
              QStringLiteral("Change properties"));
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(Orientation(), coDown);
}

TEST_F(ChartSheet, AFillColoursTheShownSubChartOrWithEntireChartEverySubChart)
{
    const std::vector<std::uint32_t> before = SubChartFills();
    ASSERT_GE(before.size(), 1u);
    for (const bool entire : {false, true}) {
        SCOPED_TRACE(entire ? "entire chart" : "active sub-chart");
        const long steps = Steps();
        std::uint32_t colour = 0;
        ASSERT_TRUE(RunSheet(nmCommand::kChartColorAndLines, [&](CXChartPropSheet &sheet) {
            colour = pickSheetFill(sheet);
            if (entire)
                Click(sheet.BottomPanel()->ControlAt(CPropBottomPanel::ctlEntireChart));
            Ok(sheet);
        }));
        ASSERT_NE(colour, before.front());
        EXPECT_EQ(Steps(), steps + 1) << "one step";
        const std::vector<std::uint32_t> after = SubChartFills();
        EXPECT_EQ(after.front(), colour) << "the shown sub-chart";
        for (std::size_t i = 1; i < after.size(); ++i)
            EXPECT_EQ(after[i] == colour, entire) << "sub-chart " << i;
        ASSERT_TRUE(document->GetModel().Undo());
        QCoreApplication::processEvents();
        EXPECT_EQ(SubChartFills(), before) << "one undo";
    }
}

TEST_F(ChartSheet, AdvancedTurnsExpandAndCollapseOffForTheWholeChartInOneStep)
{
    const auto collapsible = [this] {
        auto *chart = dynamic_cast<XProped *>(static_cast<XObj *>(view->GetXChart()));
        XPropAuto<CChartStyleProp> style(CChartStyle::mCollapseBranches);
        EXPECT_TRUE(chart && chart->GetProp(true, &style));
        return style.m_collapseBranches != 0;
    };
    ASSERT_TRUE(collapsible());
    const long steps = Steps();
    ASSERT_TRUE(RunSheet(nmCommand::kChartAdvanced, [&](CXChartPropSheet &sheet) {
        auto *page = dynamic_cast<CAdvancedChartProp *>(sheet.ActiveFormatPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(sheet.AppliedScope(), CXNewPropSheet::amEverySubChart);
        Click(page->Control(CAdvancedChartProp::idCollapse));
        Ok(sheet);
    }));
    EXPECT_FALSE(collapsible());
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_TRUE(collapsible());
}

TEST_F(ChartSheet, SubChartArrowsShowsTheNumberOnTheRightInOneStepThatOneUndoTakesBack)
{
    const auto label = [this] {
        auto *chart = dynamic_cast<XProped *>(static_cast<XObj *>(view->GetXChart()));
        XPropAuto<CChartStyleProp> style(CChartStyle::mDrillLabelType |
                                         CChartStyle::mDrillLabelPlacement);
        EXPECT_TRUE(chart && chart->GetProp(true, &style));
        return std::pair{style.m_drillLabelType, int(style.m_drillLabelPlacement)};
    };
    const auto before = label();
    ASSERT_EQ(before.first, CChartStyle::dltNone);
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kChartSubChartArrows).m_bEnabled);
    const long steps = Steps();
    const auto showNumberRight = [](CXChartPropSheet &sheet) {
        auto *page = dynamic_cast<CXSubchartArrowPg *>(sheet.ActiveFormatPage());
        ASSERT_NE(page, nullptr) << "the sheet opens at Sub-chart Arrows";
        EXPECT_EQ(sheet.AppliedScope(), CXNewPropSheet::amEverySubChart);
        EXPECT_NE(page->LabelText(), nullptr) << "the sub-chart's text style is the label's font";
        Click(page->Control(CXSubchartArrowPg::idShowLabel));
        EXPECT_EQ(page->Control(CXSubchartArrowPg::idFont)->isEnabled(),
                  page->LabelText() != nullptr);
        auto *labels = dynamic_cast<QComboBox *>(page->Control(CXSubchartArrowPg::idLabelList));
        ASSERT_NE(labels, nullptr);
        labels->setCurrentIndex(1);
        emit labels->activated(1);
        QCoreApplication::processEvents();
        Click(page->Control(CXSubchartArrowPg::idRight));
    };
    ASSERT_TRUE(RunSheet(nmCommand::kChartSubChartArrows, [&](CXChartPropSheet &sheet) {
        showNumberRight(sheet);
        EXPECT_EQ(label(), before) << "nothing reaches the chart before OK";
        sheet.reject();
    }));
    EXPECT_EQ(label(), before);
    EXPECT_EQ(Steps(), steps) << "Cancel leaves no step";

    ASSERT_TRUE(RunSheet(nmCommand::kChartSubChartArrows, [&](CXChartPropSheet &sheet) {
        showNumberRight(sheet);
        Ok(sheet);
    }));
    EXPECT_EQ(label(), std::pair(std::int32_t(CChartStyle::dltNumber), 1));
    ASSERT_EQ(Steps(), steps + 1) << "one step";
    EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(),
              QStringLiteral("Change properties"));
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(label(), before) << "one undo";
}

} // namespace kvx::test::ChartSheetProgramTest
