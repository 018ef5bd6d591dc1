// The Format page of the report settings sheet in the program's own window: the user edits
// the current report from the Reports panel, sets its grid lines and the fill of its odd rows
// on the Format page and presses OK; the Reports panel then draws the report with those grid
// lines and row fills, and "No background" takes the fill away again. Its "Format..." opens
// the program's format sheet, whose Font page sets the selected part's size.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "ReportsPanelFixture.h"
#include "Stepmora/Pages/XTxtStgPg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "TessarinEdit/View/ZTView.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/ReportWizard/GroupFntTree.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/ReportWizard/RepFontTreePg.h"
#include "Widgora/ReportWizard/ReportWizard.h"
#include "ZentrelClient/App/ZentrelApp.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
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

namespace kvx::test::ReportFormatProgramTest {

/// Report Settings' "Format..." opens the program's format sheet on the selected part's
/// text: a size chosen on its Font page lands in that part of the report's edit copy.
TEST_F(ReportFormatProgram, FormatOpensTheFormatSheetWhoseSizeReachesTheSelectedPart)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Grid()->isVisible(); }, 3000));
    int sheets = 0;
    EditFormat([&](CRepFontTreePg &page) {
        QTreeWidget *tree = page.Tree();
        ASSERT_NE(tree, nullptr);
        QTreeWidgetItem *part = tree->topLevelItem(0);
        ASSERT_NE(part, nullptr);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(part).center());
        QCoreApplication::processEvents();
        auto *format = page.findChild<QPushButton *>(QString::number(CRepFontTreePg::kFormatId));
        ASSERT_NE(format, nullptr);
        ASSERT_TRUE(format->isEnabled()) << "the program's format sheet is installed";
        prompter.OnModal([&](QDialog &shown) {
            auto *sheet = dynamic_cast<CXNewPropSheet *>(&shown);
            ASSERT_NE(sheet, nullptr) << "the format sheet";
            ++sheets;
            CXTxtStgPg *text = nullptr;
            for (int i = 0; i < sheet->FormatPageCount() && !text; ++i)
                text = dynamic_cast<CXTxtStgPg *>(sheet->FormatPage(i));
            ASSERT_NE(text, nullptr) << "the part's Font page";
            sheet->SetActivePage(text);
            QCoreApplication::processEvents();
            QComboBox *sizes = text->Combo(CXTxtStgPg::idSize);
            sizes->lineEdit()->selectAll();
            QTest::keyClicks(sizes->lineEdit(), QStringLiteral("26"));
            QTest::mouseClick(sheet->Control(CXNewPropSheet::kOkId), Qt::LeftButton);
            QCoreApplication::processEvents();
        });
        QTest::mouseClick(format, Qt::LeftButton);
        QCoreApplication::processEvents();
        const CTextStyle *style = CGroupFntTree::StyleOf(tree->currentItem());
        ASSERT_NE(style, nullptr);
        EXPECT_TRUE(style->m_members & CTextStyle::mHeight);
        EXPECT_EQ(std::abs(style->m_font.lfHeight), 26) << "the part's size";
    });
    EXPECT_EQ(sheets, 1);
}

} // namespace kvx::test::ReportFormatProgramTest
