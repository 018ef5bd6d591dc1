// The Format page of the report settings sheet in the program's own window: the user edits
// the current report from the Reports panel, sets its grid lines and the fill of its odd rows
// on the Format page and presses OK; the Reports panel then draws the report with those grid
// lines and row fills, and "No background" takes the fill away again.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "ReportsPanelFixture.h"
#include "TessarinEdit/View/ZTView.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/ReportWizard/RepFontTreePg.h"
#include "Widgora/ReportWizard/ReportWizard.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMdiArea>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::ReportFormatProgramTest {

using namespace reports_chart;

class ReportFormatProgram : public CReportsPanelFixture
{
protected:
    void SetUp() override
    {
        OpenWithReportsPanel(12, 1);
    }
    /// Edit Current Report with `onFormat` done on the Format page, then OK.
    void EditFormat(const std::function<void(CRepFontTreePg &)> &onFormat)
    {
        bool shown = false;
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CReportWizard *>(&dialog);
            ASSERT_NE(sheet, nullptr) << "the report settings sheet";
            shown = true;
            ASSERT_TRUE(sheet->SetActivePage(sheet->FormatPage()));
            onFormat(*sheet->FormatPage());
            auto *ok =
                sheet->findChild<QAbstractButton *>(QString::number(CExtPropertySheet::kOkId));
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        });
        ASSERT_TRUE(panel->RunCommand(CReportPanel::cmdEditReport));
        Settle();
        ASSERT_TRUE(shown);
        ASSERT_EQ(prompter.ModalResults().back(), int(QDialog::Accepted));
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Grid()->isVisible(); }, 3000));
        Settle();
    }
    /// The user's click on "Show Grid": on its mark, at its left.
    static void ToggleGrid(CRepFontTreePg &page)
    {
        auto *box = page.findChild<QCheckBox *>(QString::number(CRepFontTreePg::kShowGridId));
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    /// The user's choice of entry `item` (`index`) in `picker`'s popup; the colour chosen.
    static std::uint32_t Choose(CColorPicker &picker, nmZTUI::Popup::CColorGridPopup::EItem item,
                                int index = 0)
    {
        QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, picker.height() / 2));
        QCoreApplication::processEvents();
        nmZTUI::Popup::CColorGridPopup *popup = picker.OpenPopup();
        if (!popup) {
            ADD_FAILURE() << "the picker's popup did not open";
            return 0;
        }
        const std::uint32_t colour = popup->ItemColor(item, index);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                          popup->ItemRect(item, index).center());
        QCoreApplication::processEvents();
        return colour;
    }
    /// The colour drawn in the middle of the first data cell of grid row `row`.
    QColor DrawnRow(int row) const
    {
        Report::CReportCtrl *grid = panel->Grid();
        const QRect cell =
            grid->visualRect(grid->Model().index(row, Report::CReportCtrl::kFirstColumn));
        const QImage shot = grid->viewport()->grab().toImage();
        // Left of the text, inside the cell.
        return shot.pixelColor(QPoint(cell.left() + 2, cell.center().y()));
    }

    /// The colour drawn on the lowest pixel line of grid row `row`'s first data cell, where a
    /// grid line runs when the grid shows them.
    QColor DrawnRowEdge(int row) const
    {
        Report::CReportCtrl *grid = panel->Grid();
        const int y = grid->rowViewportPosition(row) + grid->rowHeight(row) - 1;
        const int x = grid->columnViewportPosition(Report::CReportCtrl::kFirstColumn) + 2;
        return grid->viewport()->grab().toImage().pixelColor(QPoint(x, y));
    }
};

TEST_F(ReportFormatProgram, GridLinesAndRowFillsSetOnTheFormatPageReachTheReportsPanel)
{
    ASSERT_TRUE(panel->IsCommandEnabled(CReportPanel::cmdEditReport));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Grid()->isVisible(); }, 3000));
    const bool gridBefore = panel->Grid()->showGrid();
    const QColor evenBefore = DrawnRow(Report::CReportCtrl::kFirstRow + 1);
    std::uint32_t chosen = 0;
    EditFormat([&chosen](CRepFontTreePg &page) {
        ToggleGrid(page);
        chosen = Choose(*page.OddPicker(), nmZTUI::Popup::CColorGridPopup::itColor, 9);
    });
    const QColor light = nmZTUI::Popup::qColorOf(chosen);
    ASSERT_NE(light, evenBefore);
    ASSERT_NE(light, QColor(Qt::white));
    EXPECT_EQ(panel->Grid()->showGrid(), !gridBefore);
    const int odd = Report::CReportCtrl::kFirstRow; // the report's first row
    EXPECT_EQ(DrawnRowEdge(odd) == light, gridBefore) << "a grid line drawn only with the grid";
    EXPECT_EQ(DrawnRow(odd), light);
    EXPECT_EQ(DrawnRow(odd + 2), light);
    EXPECT_EQ(DrawnRow(odd + 1), evenBefore) << "the even rows as they were";

    EditFormat([](CRepFontTreePg &page) {
        ToggleGrid(page);
        Choose(*page.OddPicker(), nmZTUI::Popup::CColorGridPopup::itDefault); // "No background"
    });
    EXPECT_EQ(panel->Grid()->showGrid(), gridBefore);
    EXPECT_EQ(DrawnRowEdge(odd) == QColor(Qt::white), !gridBefore)
        << "a grid line drawn only with the grid";
    EXPECT_EQ(DrawnRow(odd), QColor(Qt::white)) << "no fill: the panel's own white again";
}

} // namespace kvx::test::ReportFormatProgramTest
