// Apply Template's look for the sub-charts selected in the Sub-charts palette, in the
// program's own main window over a chart whose top box has three branches broken off onto
// "Unit 1" to "Unit 3": with two of them ticked the apply dialog offers "Selected sub-chart",
// and the look chosen for it gives the boxes of those two sub-charts the template's look in
// one step "Apply Template", while the third sub-chart, the top box and the chart's designs
// keep theirs; one Undo takes it all back. The Templates panel's menu offers "Apply To
// Selected Sub-chart(s)" only while a sub-chart is ticked.

#include "ChartTemplateTestSupport.h"
#include "SubChartsProgramSupport.h"
#include "TemplateFolder.h"
#include "UndoStepsSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/SubCharts/ChartsViewCtrl.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "ZentrelClient/Document/ViewTemplateApply.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Templates/TemplPalette.h"
#include "ZentrelClient/Frame/Templates/TmplShortcutBar.h"
#include "ZentrelClient/View/ApplyTemplateDlg.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::SubChartTemplateScopeTest {

constexpr std::uint32_t kColour = 0x3366CC;

/// The box look `box` shows (its background colour); 0 for none.
std::uint32_t colourOf(CPosition &box)
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
    return box.GetProp(&look, false) ? look.m_background.m_color : 0;
}

/// The colours of the boxes of `subChart`'s branch: its top first.
std::vector<std::uint32_t> branchColours(XChSubChart *subChart)
{
    std::vector<std::uint32_t> colours;
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    CPosition *top = own ? own->Top() : nullptr;
    if (!top)
        return colours;
    colours.push_back(colourOf(*top));
    for (const XPtr<CPosition> &child : top->Children())
        if (child->IsRecordBox())
            colours.push_back(colourOf(*child));
    return colours;
}

class SubChartTemplateScope : public subcharts_program::CSubChartsProgramFixture
{
protected:
    /// Applies the template with the look for `scope`; whether "Selected sub-chart" was
    /// offered.
    bool ApplyLook(CZentrelView &view, int scope)
    {
        bool offered = false;
        prompter.OnModal([&](QDialog &shown) {
            auto *dialog = dynamic_cast<CApplyTemplateDlg *>(&shown);
            if (!dialog) {
                shown.reject();
                return;
            }
            offered = dialog->findChild<QRadioButton *>(
                                QString::number(CApplyTemplateDlg::kSelectedSubChart))
                          ->isEnabled();
            dialog->findChild<QRadioButton *>(QString::number(scope))->click();
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        CViewTemplateApply(view).ApplyTemplateFile(templatePath);
        QCoreApplication::processEvents();
        return offered;
    }

    QTemporaryDir templates{templateFolderPattern(QStringLiteral("sub-chart-template-scope"))};
    QString templatePath;
};

TEST_F(SubChartTemplateScope, TheLookForTheTickedSubChartsColoursTheirBoxesAloneInOneStep)
{
    ASSERT_TRUE(templates.isValid());
    templatePath = templates.filePath(QStringLiteral("Blue.ztxt"));
    ASSERT_TRUE(ChartTemplates::writeColouredTemplate(app.get(), templatePath, kColour));
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    const std::vector<XChSubChart *> units = BreakThreeSubCharts(view);
    ASSERT_EQ(units.size(), 3u);
    CChartsViewCtrl *panel = Palette();
    ASSERT_NE(panel, nullptr);
    SECTreeCtrlEnter &tree = *panel->Tree();
    auto *chart = dynamic_cast<CChart *>(static_cast<XObj *>(view->GetXChart()));
    ASSERT_NE(chart, nullptr);
    CPosition *top = nullptr;
    for (const XPtr<CPosition> &child : chart->MainRootBox()->Children())
        if (!top && child->IsRecordBox())
            top = child.Get();
    ASSERT_NE(top, nullptr);
    const std::uint32_t topBefore = colourOf(*top);
    const std::uint32_t designBefore = ChartTemplates::boxBackgroundOf(view->GetXChart());
    const std::vector<std::uint32_t> secondBefore = branchColours(units[1]);
    ASSERT_NE(topBefore, kColour);
    ASSERT_GE(secondBefore.size(), 1u);

    // "Unit 1" and "Unit 3" ticked in the palette.
    for (const char *unit : {"Unit 1", "Unit 3"}) {
        QTreeWidgetItem *item = NodeNamed(tree, QString::fromLatin1(unit));
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.CheckBoxRect(item).center());
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    }
    ASSERT_EQ(tree.CheckedCount(), 2);
    const std::size_t steps = undoNames(document->GetProject()).size();

    EXPECT_TRUE(ApplyLook(*view, CApplyTemplateDlg::kSelectedSubChart))
        << "the ticked sub-charts are offered";
    const std::vector<QString> names = undoNames(document->GetProject());
    ASSERT_EQ(names.size(), steps + 1) << "one step";
    EXPECT_EQ(names.front(), QStringLiteral("Apply Template"));
    for (XChSubChart *unit : {units[0], units[2]})
        for (std::uint32_t colour : branchColours(unit))
            EXPECT_EQ(colour, kColour) << "every box of a ticked sub-chart";
    EXPECT_EQ(branchColours(units[1]), secondBefore) << "the unticked sub-chart keeps its look";
    EXPECT_EQ(colourOf(*top), topBefore) << "the top box keeps its look";
    EXPECT_EQ(ChartTemplates::boxBackgroundOf(view->GetXChart()), designBefore)
        << "the chart's designs stay";

    ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(undoNames(document->GetProject()).size(), steps);
    for (std::uint32_t colour : branchColours(units[0]))
        EXPECT_NE(colour, kColour) << "one Undo takes the look back";
}

TEST_F(SubChartTemplateScope, TheTemplatesPanelsMenuOffersTheTickedSubChartsOnlyWhileSomeAreTicked)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    const std::vector<XChSubChart *> units = BreakThreeSubCharts(view);
    ASSERT_EQ(units.size(), 3u);
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelTemplates));
    QCoreApplication::processEvents();
    auto *templatesPanel =
        dynamic_cast<CTemplPalette *>(Main()->GetPanel(CTemplPalette::kPaletteId));
    ASSERT_NE(templatesPanel, nullptr);
    QAction *ticked =
        CWindowCommands::Of(templatesPanel)->Action(nmCommand::kTemplateApplyToSelectedSubCharts);
    const auto offered = [&] {
        std::unique_ptr<QMenu> menu(templatesPanel->Bar()->ShowContextMenu(QPoint(), false));
        return menu && menu->actions().contains(ticked);
    };
    EXPECT_FALSE(offered()) << "no sub-chart ticked";
    CChartsViewCtrl *panel = Palette();
    ASSERT_NE(panel, nullptr);
    SECTreeCtrlEnter &tree = *panel->Tree();
    QTreeWidgetItem *item = NodeNamed(tree, QStringLiteral("Unit 2"));
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.CheckBoxRect(item).center());
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    ASSERT_EQ(tree.CheckedCount(), 1);
    EXPECT_TRUE(offered()) << "a sub-chart ticked";
}

} // namespace kvx::test::SubChartTemplateScopeTest
