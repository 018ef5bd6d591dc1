// The ribbon's colour commands in the program's own window, as a user reaches them: boxes
// selected with clicks, Fill Color or Border Color pressed, a colour of the popup clicked;
// the selected boxes (not the others) take it in one undoable step, which Undo takes back.
// "Transparent" leaves the boxes without a fill; a custom colour from the colour dialog is
// applied and remembered among the recent colours, a cancelled one changes nothing; without
// a selected box the commands are disabled.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandManager.h"
#include "SelectedBoxesFixture.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProped.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "UndoStepsSupport.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/BackgroundSheetSample.h"
#include "Widgora/Backgrounds/ImageListBox.h"
#include "Widgora/Backgrounds/TexturePage.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/Pickers/RecentCustomColors.h"
#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Pickers/ValueListPopup.h"
#include "Widgora/PropInfo/XPAColorRows.h"
#include "Widgora/PropInfo/XPALineRows.h"
#include "Widgora/PropInfo/XPAStyleRows.h"
#include "Widgora/PropInfo/XPropAttr.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSinks.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QColorDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kvx::test::BoxColorCommandsTest {

using nmZTUI::Popup::CColorGridPopup;

class BoxColorCommands : public CSelectedBoxesFixture
{
protected:
    /// The command pressed: the popup it opened (null when none).
    CColorGridPopup *Press(unsigned command)
    {
        Send(command);
        for (QWidget *each : main->findChildren<QWidget *>(QStringLiteral("colorPopup%1").arg(command)))
            if (auto *popup = dynamic_cast<CColorGridPopup *>(each); popup && popup->isVisible())
                return popup;
        return nullptr;
    }
    void ClickItem(CColorGridPopup *popup, CColorGridPopup::EItem item, int index = 0)
    {
        const QRect rect = popup->ItemRect(item, index);
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, rect.center());
        QCoreApplication::processEvents();
    }
};

TEST_F(BoxColorCommands, AColourPickedFromTheRibbonIsOneUndoableStepOnTheSelectedBoxes)
{
    struct Row
    {
        unsigned command;
        int cell;
    };
    for (const Row row : {Row{nmCommand::kBoxFillColor, 5}, Row{nmCommand::kBoxBorderColor, 12}}) {
        SelectTwo();
        const bool fill = row.command == nmCommand::kBoxFillColor;
        const auto colourOf = [fill](const CBoxStyle &look) {
            return fill ? look.m_background.m_color : look.m_borderColor;
        };
        const CBoxStyle before[] = {Look(shown[0].Get()), Look(shown[1].Get())};
        const CBoxStyle other = Look(shown[2].Get());
        ASSERT_TRUE(Enabled(row.command)) << row.command;
        CColorGridPopup *popup = Press(row.command);
        ASSERT_NE(popup, nullptr) << row.command;
        EXPECT_EQ(popup->ItemRect(CColorGridPopup::itDefault).isEmpty(), !fill)
            << "only the fill offers Transparent";
        std::uint32_t colour = popup->ItemColor(CColorGridPopup::itColor, row.cell);
        int cell = row.cell;
        if (colour == colourOf(before[0])) // a colour the box has already would change nothing
            colour = popup->ItemColor(CColorGridPopup::itColor, ++cell);
        const long steps = Steps();
        ClickItem(popup, CColorGridPopup::itColor, cell);
        EXPECT_EQ(Steps(), steps + 1) << "one step";
        for (XPtr<XChPosition> &each : std::vector<XPtr<XChPosition>>{shown[0], shown[1]}) {
            const CBoxStyle look = Look(each.Get());
            EXPECT_EQ(colourOf(look), colour) << row.command;
            if (fill) {
                EXPECT_EQ(look.m_background.m_type, bkSimple);
            }
        }
        EXPECT_EQ(colourOf(Look(shown[2].Get())), colourOf(other)) << "an unselected box keeps its own";

        ASSERT_TRUE(document->GetModel().Undo());
        QCoreApplication::processEvents();
        EXPECT_EQ(colourOf(Look(shown[0].Get())), colourOf(before[0]));
        EXPECT_EQ(colourOf(Look(shown[1].Get())), colourOf(before[1]));
    }
}

TEST_F(BoxColorCommands, TransparentLeavesNoFillAndACustomColourIsAppliedAndRemembered)
{
    SelectTwo();
    CColorGridPopup *popup = Press(nmCommand::kBoxFillColor);
    ASSERT_NE(popup, nullptr);
    ClickItem(popup, CColorGridPopup::itDefault);
    EXPECT_EQ(Look(shown[0].Get()).m_background.m_type, bkTransparent);
    EXPECT_EQ(Look(shown[1].Get()).m_background.m_type, bkTransparent);

    std::uint32_t fresh = 0x00345679u;
    const std::vector<std::uint32_t> &recent = CRecentCustomColors::Shared().Colors();
    while (std::find(recent.begin(), recent.end(), fresh) != recent.end())
        fresh += 0x000100u;
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([fresh](QDialog &dialog) {
        auto *colours = dynamic_cast<QColorDialog *>(&dialog);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(nmZTUI::Popup::qColorOf(fresh));
        dialog.accept();
    });
    popup = Press(nmCommand::kBoxFillColor);
    ASSERT_NE(popup, nullptr);
    long steps = Steps();
    ClickItem(popup, CColorGridPopup::itCustom);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Look(shown[0].Get()).m_background.m_color, fresh);
    EXPECT_EQ(Look(shown[1].Get()).m_background.m_type, bkSimple);
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.back(), fresh);

    // The border's popup shows it among the recent colours; picking it there colours the
    // border.
    popup = Press(nmCommand::kBoxBorderColor);
    ASSERT_NE(popup, nullptr);
    const int index = int(recent.size()) - 1;
    ASSERT_EQ(popup->ItemColor(CColorGridPopup::itRecent, index), fresh);
    ClickItem(popup, CColorGridPopup::itRecent, index);
    EXPECT_EQ(Look(shown[0].Get()).m_borderColor, fresh);

    prompter.OnModal([](QDialog &dialog) { dialog.reject(); });
    popup = Press(nmCommand::kBoxFillColor);
    ASSERT_NE(popup, nullptr);
    steps = Steps();
    ClickItem(popup, CColorGridPopup::itCustom);
    EXPECT_EQ(Steps(), steps) << "a cancelled custom colour changes nothing";
    EXPECT_EQ(Look(shown[0].Get()).m_background.m_color, fresh);
}

TEST_F(BoxColorCommands, FillEffectsShowsTheSelectedFillInItsSampleAndAnUnchangedOneIsNoStep)
{
    SelectTwo();
    CColorGridPopup *popup = Press(nmCommand::kBoxFillColor);
    ASSERT_NE(popup, nullptr);
    const std::uint32_t colour = popup->ItemColor(CColorGridPopup::itColor, 2);
    ClickItem(popup, CColorGridPopup::itColor, 2);
    ASSERT_EQ(Look(shown[0].Get()).m_background.m_color, colour);

    zt::test::RecordingPrompter prompter;
    for (const bool accept : {true, false}) {
        QColor sampled;
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CBackgroundSheet *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            QCoreApplication::processEvents();
            ASSERT_NE(sheet->SamplePanel(), nullptr);
            const QImage painted = sheet->SamplePanel()->Sample()->grab().toImage();
            sampled = QColor(painted.pixel(painted.width() / 2, painted.height() / 2));
            if (accept)
                dialog.accept();
            else
                dialog.reject();
        });
        popup = Press(nmCommand::kBoxFillColor);
        ASSERT_NE(popup, nullptr);
        const long steps = Steps();
        ClickItem(popup, CColorGridPopup::itFillEffects);
        EXPECT_EQ(sampled, nmZTUI::Popup::qColorOf(colour)) << "the sample paints the boxes' fill";
        EXPECT_EQ(Steps(), steps) << (accept ? "accepted unchanged" : "cancelled");
        EXPECT_EQ(Look(shown[1].Get()).m_background.m_color, colour);
    }
    // The border's popup has no fill effects.
    popup = Press(nmCommand::kBoxBorderColor);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ItemRect(CColorGridPopup::itFillEffects).isEmpty());
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

TEST_F(BoxColorCommands, AColourPickedForAGradientFillMakesItSolidInOneStepThatUndoTakesBack)
{
    SelectTwo();
    ASSERT_TRUE(Enabled(nmCommand::kBoxFillColor));
    // The boxes given a two-colour gradient through the catalogue's fill row, as Fill Effects
    // stores its sheet's fill.
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    ASSERT_NE(catalogue, nullptr);
    auto *fill = dynamic_cast<IXColorSink *>(catalogue->getBoxBackground());
    ASSERT_NE(fill, nullptr);
    CBackground gradient;
    fill->ExchangeFill(&gradient, false);
    gradient.SetType(bkGradient);
    gradient.m_color = 0x0000FFu;
    gradient.m_secondColor = 0x00FF00u;
    gradient.m_gradientVariant = 2;
    fill->ExchangeFill(&gradient, true);
    QCoreApplication::processEvents();
    ASSERT_EQ(Look(shown[0].Get()).m_background.m_type, bkGradient);
    EXPECT_EQ(Look(shown[0].Get()).m_background.m_secondColor, 0x00FF00u);

    CColorGridPopup *popup = Press(nmCommand::kBoxFillColor);
    ASSERT_NE(popup, nullptr);
    const std::uint32_t colour = popup->ItemColor(CColorGridPopup::itColor, 7);
    const long steps = Steps();
    ClickItem(popup, CColorGridPopup::itColor, 7);
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    for (const XPtr<XChPosition> &each : {shown[0], shown[1]}) {
        const CBackground look = Look(each.Get()).m_background;
        EXPECT_EQ(look.m_type, bkSimple);
        EXPECT_EQ(look.m_color, colour);
    }
    // One undo gives the gradient back whole.
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    for (const XPtr<XChPosition> &each : {shown[0], shown[1]}) {
        const CBackground look = Look(each.Get()).m_background;
        EXPECT_EQ(look.m_type, bkGradient);
        EXPECT_EQ(look.m_secondColor, 0x00FF00u);
        EXPECT_EQ(look.m_gradientVariant, 2);
    }
}

TEST_F(BoxColorCommands, DashedListsTheDashStylesAndTheOneChosenIsOneStepOnTheSelectedBorders)
{
    SelectTwo();
    ASSERT_TRUE(Enabled(nmCommand::kBoxDashed));
    const std::int32_t before = Look(shown[0].Get()).m_borderPattern;
    main->MdiArea()->setActiveSubWindow(frame);
    main->SendCommand(nmCommand::kBoxDashed);
    QCoreApplication::processEvents();
    nmZTUI::Popup::CValueListPopup *list = nullptr;
    for (auto *each : main->findChildren<nmZTUI::Popup::CValueListPopup *>(
             QStringLiteral("styleList%1").arg(nmCommand::kBoxDashed)))
        if (each->isVisible())
            list = each;
    ASSERT_NE(list, nullptr) << "the dash styles' list under the button";
    // The dash styles, without "No Line" (5): a border keeps a line.
    std::vector<nmZTUI::Popup::SStyleRow> styles;
    for (const auto &style : nmZTUI::Popup::CStyleTables::LineStyles())
        if (style.value != 5)
            styles.push_back(style);
    ASSERT_EQ(list->RowCount(), int(styles.size()));
    // A dash style the boxes do not have yet.
    int row = 0;
    while (row < list->RowCount() && styles[std::size_t(row)].value == before)
        ++row;
    ASSERT_LT(row, list->RowCount());
    const long steps = Steps();
    // Chosen with the keys, as a user does.
    for (int step = 0; step <= list->RowCount() && list->HotRow() != row; ++step)
        QTest::keyClick(list, list->HotRow() < row ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(list->HotRow(), row);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    for (const XPtr<XChPosition> &each : {shown[0], shown[1]})
        EXPECT_EQ(Look(each.Get()).m_borderPattern, styles[std::size_t(row)].value);
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(Look(shown[0].Get()).m_borderPattern, before);
}

TEST_F(BoxColorCommands, TheLinesWeightStyleAndArrowListsChangeTheSelectedLinesInOneStepEach)
{
    // Every connecting line selected by its command; the selection's line rows answer.
    main->MdiArea()->setActiveSubWindow(frame);
    ASSERT_TRUE(main->SendCommand(nmCommand::kSelectAllConnectingLines));
    QCoreApplication::processEvents();
    struct Row
    {
        unsigned command;
        std::function<long()> value; ///< what the catalogue's line row holds now
    };
    const auto lineRow = [](auto get) {
        return [get]() -> long {
            CXPropInfo *info = CXPropInfo::getGlobalPropInfo();
            return info ? get(*info) : -1L;
        };
    };
    const Row rows[] = {
        {nmCommand::kLineWeight, lineRow([](CXPropInfo &info) {
             auto *row = dynamic_cast<CXPALnWidth *>(info.getLnWidth());
             return row ? long(row->GetWidth() * 144 + 0.5) : -1L;
         })},
        {nmCommand::kLineStyle, lineRow([](CXPropInfo &info) {
             auto *row = dynamic_cast<CXPALnStyle *>(info.getLnStyle());
             return row ? long(row->GetLineStyle()) : -1L;
         })},
        {nmCommand::kLineArrow, lineRow([](CXPropInfo &info) {
             auto *row = dynamic_cast<CXPALnArrow *>(info.getLnArrow());
             return row ? long(row->GetArrowStyle()) : -1L;
         })},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.command);
        ASSERT_TRUE(Enabled(row.command)) << "lines are selected";
        const long before = row.value();
        main->MdiArea()->setActiveSubWindow(frame);
        main->SendCommand(row.command);
        QCoreApplication::processEvents();
        nmZTUI::Popup::CValueListPopup *list = nullptr;
        for (auto *each : main->findChildren<nmZTUI::Popup::CValueListPopup *>(
                 QStringLiteral("styleList%1").arg(row.command)))
            if (each->isVisible())
                list = each;
        ASSERT_NE(list, nullptr);
        // The last entry, or the one before it when the lines have that one already (the
        // widths' last entry is "Custom...", which asks; the one before it is the last value).
        const int values = list->RowCount() - (row.command == nmCommand::kLineWeight ? 1 : 0);
        int pick = values - 1;
        for (int step = 0; step <= list->RowCount() && list->HotRow() != pick; ++step)
            QTest::keyClick(list, list->HotRow() < pick ? Qt::Key_Down : Qt::Key_Up);
        const long steps = Steps();
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (row.value() == before) {
            // The lines had the last value: no step; the one before it then.
            EXPECT_EQ(Steps(), steps);
            ASSERT_TRUE(main->SendCommand(row.command));
            QCoreApplication::processEvents();
            list = nullptr;
            for (auto *each : main->findChildren<nmZTUI::Popup::CValueListPopup *>(
                     QStringLiteral("styleList%1").arg(row.command)))
                if (each->isVisible())
                    list = each;
            ASSERT_NE(list, nullptr);
            pick = values - 2;
            for (int step = 0; step <= list->RowCount() && list->HotRow() != pick; ++step)
                QTest::keyClick(list, list->HotRow() < pick ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(list, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Steps(), steps + 1) << "one step";
        EXPECT_NE(row.value(), before) << "the lines took the value chosen";
        ASSERT_TRUE(document->GetModel().Undo());
        QCoreApplication::processEvents();
        EXPECT_EQ(row.value(), before) << "one undo takes it back";
    }
}

TEST_F(BoxColorCommands, WithoutASelectedBoxTheCommandsAreDisabledAndEscapeChangesNothing)
{
    view->ClearSelection(true, true, false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Enabled(nmCommand::kBoxFillColor));
    EXPECT_FALSE(Enabled(nmCommand::kBoxBorderColor));
    EXPECT_EQ(Press(nmCommand::kBoxFillColor), nullptr);

    SelectTwo();
    CColorGridPopup *popup = Press(nmCommand::kBoxFillColor);
    ASSERT_NE(popup, nullptr);
    const long steps = Steps();
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(Steps(), steps);
}

TEST_F(BoxColorCommands, FillEffectsGivesTheSelectedBoxesAShippedTextureInOneStep)
{
    SelectTwo();
    zt::test::RecordingPrompter prompter;
    bool offered = false;
    prompter.OnModal([&](QDialog &dialog) {
        auto *sheet = dynamic_cast<CBackgroundSheet *>(&dialog);
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(1);
        QCoreApplication::processEvents();
        auto *page = dynamic_cast<CTexturePage *>(sheet->ActiveBkPage());
        ASSERT_NE(page, nullptr);
        const int wood = page->list()->findExact(
            QDir::toNativeSeparators(CTexturePage::texturesFolder() + QStringLiteral("/Wood.png")));
        offered = wood >= 0 && page->list()->isEnabled();
        EXPECT_TRUE(sheet->getBB().m_picture) << "the fill's picture object";
        EXPECT_GE(wood, 0) << page->list()->count();
        if (offered)
            page->list()->setCurrentRow(wood);
        dialog.accept();
    });
    CColorGridPopup *popup = Press(nmCommand::kBoxFillColor);
    ASSERT_NE(popup, nullptr);
    const long steps = Steps();
    ClickItem(popup, CColorGridPopup::itFillEffects);
    ASSERT_TRUE(offered) << "the boxes' fill offers the shipped textures";
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    for (XChPosition *box : {shown[0].Get(), shown[1].Get()}) {
        const CBoxStyle look = Look(box);
        EXPECT_EQ(look.m_background.m_type, bkTexture);
        ASSERT_TRUE(look.m_background.m_picture);
        EXPECT_EQ(look.m_background.m_picture->GetSourceKind(), 3) << "embedded in the chart";
    }
    EXPECT_NE(Look(shown[2].Get()).m_background.m_type, bkTexture) << "only the selected boxes";
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_NE(Look(shown[0].Get()).m_background.m_type, bkTexture) << "Undo takes it back";
}

} // namespace kvx::test::BoxColorCommandsTest
