// The box sheet in the program's own window on a designed chart, as a user meets it: two boxes
// selected, Box Properties (and Properties) opens the sheet over their looks; a fill colour
// picked from the Color and Lines page's popup, a shadow style picked on the Shadow page or a
// fixed width typed on the Box Sizing page reaches both boxes on OK as one named step that one
// undo takes back, and the third box keeps its looks; Cancel changes nothing, even after a
// pick. Line Properties on the chart's connectors: a colour picked on the line page reaches
// every selected line in one step. The sheets not built yet keep their commands disabled. A list the select tool is
// given for the selection gives its box looks to the selected boxes themselves.

#include "EditingToolsSupport.h"
#include "ProgramFrameTestSupport.h"
#include "SheetFillPick.h"
#include "UndoStepsSupport.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProped.h"
#include "Stepmora/Pages/XBaseShdwPage.h"
#include "Stepmora/Pages/XBoxFmtPg.h"
#include "Stepmora/Pages/XBoxSizing.h"
#include "Stepmora/Pages/XLineFmtPg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Panovex/Dialogs/PropertySheetTabControl.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Pickers/ShadowPickers.h"
#include "Widgora/Pickers/ValueListPopup.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <functional>
#include <vector>

namespace kvx::test::BoxSheetTest {

using nmZTUI::Popup::CColorGridPopup;

class BoxSheet : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox() && node->GetRecord())
                    static_cast<std::vector<XPtr<XChPosition>> *>(data)->emplace_back(
                        node->GetRecord());
            },
            7, &positions);
        ASSERT_GE(positions.size(), 3u);
    }
    void TearDown() override
    {
        positions.clear();
        CProgramFrameFixture::TearDown();
    }
    /// The first two boxes selected, as a click and a Ctrl+click leave them.
    void SelectTwo()
    {
        CZTElementList list;
        for (std::size_t i : {std::size_t(0), std::size_t(1)})
            list.AddTail(CControllerChart::FindBox(view, positions[i].Get()));
        view->SelectElements(list, true);
        QCoreApplication::processEvents();
    }
    /// The look of kind `Prop` the box of position `index` shows.
    template <class Prop, class Style> Style Look(std::size_t index)
    {
        XPropAuto<Prop> look(Style::AllMembers);
        CZTGroupBox *node = CControllerChart::FindBox(view, positions[index].Get());
        auto *proped = node ? dynamic_cast<XProped *>(node->GetXObj()) : nullptr;
        EXPECT_TRUE(proped && proped->GetProp(true, &look));
        return Style(look);
    }
    CBoxStyle Box(std::size_t index) { return Look<CBoxStyleProp, CBoxStyle>(index); }
    CShadowStyle Shadow(std::size_t index) { return Look<CBoxShadowProp, CShadowStyle>(index); }
    CPosLayout Layout(std::size_t index) { return Look<CPosLayoutProp, CPosLayout>(index); }
    std::uint32_t Fill(std::size_t index) { return Box(index).m_background.m_color; }
    std::int32_t FillType(std::size_t index) { return Box(index).m_background.m_type; }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }
    /// Runs `command`; the sheet it opens is worked by `drive`, which ends it. Whether a sheet
    /// opened.
    bool RunSheet(unsigned command, std::function<void(CXNewPropSheet &)> drive)
    {
        const int before = prompter.ModalRuns();
        bool seen = false;
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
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
    /// The page of `type` made active; null when the sheet has none.
    template <class Page> Page *Show(CXNewPropSheet &sheet, unsigned type)
    {
        for (int i = 0; i < sheet.FormatPageCount(); ++i)
            if (sheet.FormatPage(i)->getPgType() == type) {
                sheet.SetActivePage(sheet.FormatPage(i));
                QCoreApplication::processEvents();
                return dynamic_cast<Page *>(sheet.FormatPage(i));
            }
        return nullptr;
    }
    static void Click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(20, widget->height() / 2));
        QCoreApplication::processEvents();
    }
    /// A colour of the fill picker's popup that no box has: the fifth named colour; clicked.
    static std::uint32_t PickFill(CXNewPropSheet &sheet, int cell = 4)
    {
        return pickSheetFill(sheet, cell);
    }
    static void Ok(CXNewPropSheet &sheet)
    {
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    CZentrelView *view = nullptr;
    std::vector<XPtr<XChPosition>> positions;
};

TEST_F(BoxSheet, AFillColourPickedReachesBothSelectedBoxesInOneStepThatUndoTakesBack)
{
    const std::uint32_t third = Fill(2);
    const std::int32_t thirdType = FillType(2);
    const std::uint32_t firstBefore = Fill(0);
    for (unsigned command : {nmCommand::kBoxProperties, nmCommand::kFormatProperties}) {
        SCOPED_TRACE(command);
        SelectTwo();
        ASSERT_TRUE(viewCommandState(*view, command).m_bEnabled);
        const long before = Steps();
        std::uint32_t colour = 0;
        QString caption;
        ASSERT_TRUE(RunSheet(command, [&](CXNewPropSheet &sheet) {
            caption = sheet.windowTitle();
            colour = PickFill(sheet);
            EXPECT_TRUE(sheet.Control(CXNewPropSheet::kApplyId)->isEnabled()) << "a change: Apply";
            Ok(sheet);
        }));
        EXPECT_EQ(caption, QStringLiteral("Box Properties"));
        ASSERT_NE(colour, firstBefore);
        EXPECT_EQ(Steps(), before + 1) << "one step";
        EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(),
                  QStringLiteral("Change properties"));
        EXPECT_EQ(Fill(0), colour);
        EXPECT_EQ(Fill(1), colour);
        EXPECT_EQ(FillType(0), bkSimple);
        EXPECT_EQ(Fill(2), third) << "the third box keeps its fill";
        EXPECT_EQ(FillType(2), thirdType);
        ASSERT_TRUE(document->GetModel().Undo());
        QCoreApplication::processEvents();
        EXPECT_EQ(Fill(0), firstBefore) << "one undo takes it back";
        EXPECT_EQ(Steps(), before);
    }
}

TEST_F(BoxSheet, CancelChangesNothingAndOkWithoutAChangeMakesNoStep)
{
    SelectTwo();
    const std::uint32_t before = Fill(0);
    const long steps = Steps();
    ASSERT_TRUE(RunSheet(nmCommand::kBoxProperties, [&](CXNewPropSheet &sheet) {
        PickFill(sheet);
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kCancelId), Qt::LeftButton);
    }));
    EXPECT_EQ(Fill(0), before);
    ASSERT_TRUE(RunSheet(nmCommand::kBoxProperties, [&](CXNewPropSheet &sheet) {
        EXPECT_FALSE(sheet.Control(CXNewPropSheet::kApplyId)->isEnabled()) << "nothing to apply";
        Ok(sheet);
    }));
    EXPECT_EQ(Fill(0), before);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(BoxSheet, ApplyMakesItsOwnStepAndCancelAfterItKeepsWhatWasApplied)
{
    SelectTwo();
    const long steps = Steps();
    std::uint32_t colour = 0;
    ASSERT_TRUE(RunSheet(nmCommand::kBoxProperties, [&](CXNewPropSheet &sheet) {
        colour = PickFill(sheet, 6);
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kApplyId), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(sheet.Control(CXNewPropSheet::kApplyId)->isEnabled());
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kCancelId), Qt::LeftButton);
    }));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Fill(0), colour);
    EXPECT_EQ(Fill(1), colour);
}

TEST_F(BoxSheet, AShadowStylePickedReachesBothBoxesAndAFixedWidthTypedSizesThem)
{
    SelectTwo();
    const std::int32_t thirdShadow = Shadow(2).m_style;
    std::int32_t picked = -1;
    ASSERT_TRUE(RunSheet(nmCommand::kBoxProperties, [&](CXNewPropSheet &sheet) {
        auto *page = Show<CXBaseShdwPage>(sheet, CXBasePropPage::pgShadow);
        ASSERT_NE(page, nullptr);
        auto *picker = dynamic_cast<CXBoxShadowPicker *>(page->Picker(CXBaseShdwPage::idStyle));
        Click(picker);
        nmZTUI::Popup::CValueListPopup *list = picker ? picker->OpenPopup() : nullptr;
        ASSERT_NE(list, nullptr);
        // The row of a shadow no box has yet.
        const int row = thirdShadow == ssCont ? 1 : 2;
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->RowRect(row).center());
        QCoreApplication::processEvents();
        picked = page->EditCopy().m_style;
        Ok(sheet);
    }));
    ASSERT_GT(picked, 0);
    ASSERT_NE(picked, thirdShadow);
    EXPECT_EQ(Shadow(0).m_style, picked);
    EXPECT_EQ(Shadow(1).m_style, picked);
    EXPECT_EQ(Shadow(2).m_style, thirdShadow);

    const double thirdWidth = Layout(2).m_boxSize.cx;
    ASSERT_TRUE(RunSheet(nmCommand::kBoxProperties, [&](CXNewPropSheet &sheet) {
        auto *page = Show<CXBoxSizing>(sheet, CXBasePropPage::pgBoxSizing);
        ASSERT_NE(page, nullptr);
        auto *fixed = page->findChild<QRadioButton *>(QString::number(CXBoxSizing::idFixedWidth));
        auto *width = page->findChild<QDoubleSpinBox *>(QString::number(CXBoxSizing::idWidth));
        ASSERT_TRUE(fixed && width);
        EXPECT_FALSE(width->isEnabled()) << "automatic width: no width to type";
        QTest::mouseClick(fixed, Qt::LeftButton, Qt::NoModifier, QPoint(5, fixed->height() / 2));
        ASSERT_TRUE(width->isEnabled());
        // 2.5 inches, typed over the edit's text in the page's units.
        auto *text = width->findChild<QLineEdit *>();
        ASSERT_NE(text, nullptr);
        text->setFocus();
        text->selectAll();
        QTest::keyClicks(text, page->InchUnits() ? QStringLiteral("2.5") : QStringLiteral("63.5"));
        Ok(sheet);
    }));
    for (std::size_t i : {std::size_t(0), std::size_t(1)}) {
        const CPosLayout layout = Layout(i);
        EXPECT_TRUE(layout.HasOption(poFixedSize)) << i;
        EXPECT_NEAR(layout.m_boxSize.cx, 2.5, 0.01) << i;
    }
    EXPECT_FALSE(Layout(2).HasOption(poFixedSize));
    EXPECT_DOUBLE_EQ(Layout(2).m_boxSize.cx, thirdWidth);
}

TEST_F(BoxSheet, InAChartThatSizesItsBoxesAlikeTheSizingPageIsGreyed)
{
    // Uniform box sizes given to the chart, as the chart's settings give them.
    XPropAuto<CChartStyleProp> uniform(CChartStyle::mUniformSize);
    uniform.m_uniformBoxSize = 1;
    ASSERT_TRUE(document->GetModel().ApplyObject(static_cast<XObj *>(view->GetXChart()), &uniform,
                                                 6, nullptr));
    QCoreApplication::processEvents();
    SelectTwo();
    bool greyed = false;
    bool others = true;
    ASSERT_TRUE(RunSheet(nmCommand::kBoxProperties, [&](CXNewPropSheet &sheet) {
        for (int i = 0; i < sheet.FormatPageCount(); ++i) {
            const bool enabled = sheet.TabControl()->isTabEnabled(sheet.GetPageIndex(sheet.FormatPage(i)));
            if (sheet.FormatPage(i)->getPgType() == CXBasePropPage::pgBoxSizing)
                greyed = !enabled;
            else
                others = others && enabled;
        }
    }));
    EXPECT_TRUE(greyed) << "the sizing page";
    EXPECT_TRUE(others) << "the other pages stay";
}

TEST_F(BoxSheet, WhileAnotherWindowsToolIsBusyNoSheetOpensOnItsBehalf)
{
    SelectTwo();
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    ASSERT_NE(catalogue, nullptr);
    auto *other = dynamic_cast<CZentrelView *>(ShowPage(1));
    ASSERT_NE(other, nullptr);
    CZTController *otherTool = other->Viewport().GetController();
    ASSERT_NE(otherTool, nullptr);
    ShowPage(0);
    catalogue->releasePropAgent(catalogue->getPropAgent());
    catalogue->setPropAgent(otherTool);
    prompter.OnModal([](QDialog &dialog) { dialog.reject(); });
    const int runs = prompter.ModalRuns();
    {
        // The other window's tool is in the middle of a step: it stays the agent.
        CZTTransaction step(&document->GetModel(), QStringLiteral("open"));
        ASSERT_TRUE(otherTool->IsBusy());
        runViewCommand(*view, nmCommand::kBoxProperties);
        step.Cancel();
    }
    EXPECT_EQ(prompter.ModalRuns(), runs) << "no sheet over the other window's selection";
}

TEST_F(BoxSheet, TheCommandsOfSheetsNotBuiltStayDisabled)
{
    SelectTwo();
    // (Conditional Formatting has its dialog: CondFormatDialog's tests open it.)
    for (unsigned command : {nmCommand::kFormatLayout, nmCommand::kFormatFields}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(viewCommandState(*view, command).m_bEnabled);
        const int runs = prompter.ModalRuns();
        runViewCommand(*view, command);
        EXPECT_EQ(prompter.ModalRuns(), runs) << "no sheet opens";
    }
    EXPECT_TRUE(viewCommandState(*view, nmCommand::kBoxProperties).m_bEnabled);
}

TEST_F(BoxSheet, AListGivenToTheSelectionChangesTheSelectedBoxesOwnLooks)
{
    SelectTwo();
    auto *tool = dynamic_cast<CSelectController *>(view->Viewport().GetController());
    ASSERT_NE(tool, nullptr);
    CStdPropList list;
    XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
    fill.m_background.SetType(bkSimple);
    fill.m_background.m_color = 0x00336699u;
    list.StoreDuplicateOf(&fill);
    list.SetFlags(CSelectController::scopeSelection);
    const long steps = Steps();
    ASSERT_TRUE(tool->SetStdPropList(&list));
    list.Clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Fill(0), 0x00336699u);
    EXPECT_EQ(Fill(1), 0x00336699u);
    EXPECT_NE(Fill(2), 0x00336699u);
}

TEST_F(BoxSheet, ALineColourPickedReachesEverySelectedLineInOneStep)
{
    view->OnSelect(CZTSelection::selConnectingLines);
    QCoreApplication::processEvents();
    const auto lineColours = [this] {
        std::vector<std::uint32_t> colours;
        for (CZTElement *element : view->GetSelection()->GetSelectionList()) {
            auto *proped = dynamic_cast<XProped *>(element ? element->GetXObj() : nullptr);
            XPropAuto<CLineStyleProp> style(CLineStyle::AllMembers);
            if (proped && proped->GetProp(true, &style))
                colours.push_back(style.m_color);
        }
        return colours;
    };
    const std::vector<std::uint32_t> before = lineColours();
    ASSERT_GE(before.size(), 2u);
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kLineProperties).m_bEnabled);
    const long steps = Steps();
    std::uint32_t colour = 0;
    QString caption;
    ASSERT_TRUE(RunSheet(nmCommand::kLineProperties, [&](CXNewPropSheet &sheet) {
        caption = sheet.windowTitle();
        for (int i = 0; i < sheet.FormatPageCount(); ++i)
            EXPECT_NE(sheet.FormatPage(i)->getPgType(), unsigned(CXBasePropPage::pgBox))
                << "no box page in a line sheet";
        auto *page = Show<CXLineFmtPg>(sheet, CXBasePropPage::pgLine);
        ASSERT_NE(page, nullptr);
        auto *picker = dynamic_cast<CColorPicker *>(page->Picker(CXLineFmtPg::idColor));
        Click(picker);
        CColorGridPopup *popup = picker ? picker->OpenPopup() : nullptr;
        ASSERT_NE(popup, nullptr);
        colour = popup->ItemColor(CColorGridPopup::itColor, 5);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                          popup->ItemRect(CColorGridPopup::itColor, 5).center());
        QCoreApplication::processEvents();
        Ok(sheet);
    }));
    EXPECT_EQ(caption, QStringLiteral("Line Properties"));
    ASSERT_NE(colour, before.front());
    EXPECT_EQ(Steps(), steps + 1);
    for (std::uint32_t now : lineColours())
        EXPECT_EQ(now, colour);
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(lineColours(), before) << "one undo takes it back";
}

} // namespace kvx::test::BoxSheetTest
