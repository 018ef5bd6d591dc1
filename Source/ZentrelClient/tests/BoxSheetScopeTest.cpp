// The box sheet's scope panel in the program's own window on a designed chart, as a user
// meets it: one box selected, Box Properties opened, a fill colour picked from the Color and
// Lines page and "Entire chart" (or "Active sub-chart") chosen under the pages: on OK every
// box of the chart takes the colour in one step that one undo takes back. "Default for new
// objects" ticked: the selected box takes the colour and the chart keeps it as its default
// look of boxes in the same step, while the other boxes keep theirs. Line Properties offers
// "Default for new lines" on the same panel.

#include "EditingToolsSupport.h"
#include "ProgramFrameTestSupport.h"
#include "SheetFillPick.h"
#include "UndoStepsSupport.h"
#include "Corvalin/BoxDesigns/ChartDefaults.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProped.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Stepmora/Pages/XBoxFmtPg.h"
#include "Stepmora/Pages/XLineFmtPg.h"
#include "Stepmora/Sheets/PropBottomPanel.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

#include <algorithm>
#include <functional>
#include <vector>

namespace kvx::test::BoxSheetScopeTest {

using nmZTUI::Popup::CColorGridPopup;

/// The looks a read hands out.
class CKeptLooks final : public IXPropSink
{
public:
    bool analyze(XProperty *property) override
    {
        if (property)
            looks.emplace_back(property);
        return property != nullptr;
    }
    std::vector<XPtr<XProperty>> looks;
};

class BoxSheetScope : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        positions = Positions();
        ASSERT_GE(positions.size(), 3u);
    }
    void TearDown() override
    {
        positions.clear();
        CProgramFrameFixture::TearDown();
    }
    std::vector<XPtr<XChPosition>> Positions()
    {
        std::vector<XPtr<XChPosition>> found;
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox() && node->GetRecord())
                    static_cast<std::vector<XPtr<XChPosition>> *>(data)->emplace_back(
                        node->GetRecord());
            },
            7, &found);
        return found;
    }
    void SelectOne(XChPosition *position)
    {
        view->ClearSelection(true, true, false);
        view->SetActiveElement(CControllerChart::FindBox(view, position), true, true, true, true);
        QCoreApplication::processEvents();
    }
    std::uint32_t Fill(XChPosition *position)
    {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        CZTGroupBox *node = CControllerChart::FindBox(view, position);
        auto *proped = node ? dynamic_cast<XProped *>(node->GetXObj()) : nullptr;
        EXPECT_TRUE(proped && proped->GetProp(true, &look));
        return CBoxStyle(look).m_background.m_color;
    }
    std::vector<std::uint32_t> Fills()
    {
        std::vector<std::uint32_t> fills;
        for (const XPtr<XChPosition> &position : positions)
            fills.push_back(Fill(position.Get()));
        return fills;
    }
    /// The fill of the chart's default look of boxes (its box designs' box look).
    std::uint32_t DefaultFill()
    {
        CChart *chart = CChart::Of(view->GetXChart());
        EXPECT_NE(chart, nullptr);
        if (!chart)
            return 0;
        CKeptLooks kept;
        CChartDefaults(*chart).EnumBoxDefaultProps(&kept, nullptr);
        for (const XPtr<XProperty> &property : kept.looks)
            if (auto *box = dynamic_cast<CBoxStyle *>(property.Get());
                box && (box->m_members & CBoxStyle::mBackground))
                return box->m_background.m_color;
        return 0;
    }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }
    bool RunSheet(std::function<void(CXNewPropSheet &)> drive)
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
        runViewCommand(*view, nmCommand::kBoxProperties);
        QCoreApplication::processEvents();
        return seen && prompter.ModalRuns() == before + 1;
    }
    static void Click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible() && widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
        QCoreApplication::processEvents();
    }
    /// The fifth named colour of the fill picker's popup, clicked.
    static std::uint32_t PickFill(CXNewPropSheet &sheet) { return pickSheetFill(sheet); }
    static QWidget *PanelControl(CXNewPropSheet &sheet, int index)
    {
        CPropBottomPanel *panel = sheet.BottomPanel();
        return panel ? panel->ControlAt(index) : nullptr;
    }
    static void Ok(CXNewPropSheet &sheet)
    {
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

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
    /// The colour of the selected lines.
    std::vector<std::uint32_t> LineColours()
    {
        std::vector<std::uint32_t> colours;
        for (CZTElement *element : view->GetSelection()->GetSelectionList()) {
            auto *proped = dynamic_cast<XProped *>(element ? element->GetXObj() : nullptr);
            XPropAuto<CLineStyleProp> style(CLineStyle::AllMembers);
            if (proped && proped->GetProp(true, &style))
                colours.push_back(style.m_color);
        }
        return colours;
    }
    QPoint BoxCentre(XChPosition *position)
    {
        CZTGroupBox *element = CControllerChart::FindBox(view, position);
        if (!element)
            return {-1, -1};
        CDRect rect = element->GetDrawRect();
        view->ABStoDP(rect);
        return {int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)};
    }
    /// The `index`th named colour of the line page's colour picker, clicked.
    static std::uint32_t PickLineColour(CXNewPropSheet &sheet, int index)
    {
        CXLineFmtPg *page = nullptr;
        for (int i = 0; i < sheet.FormatPageCount(); ++i)
            if (sheet.FormatPage(i)->getPgType() == CXBasePropPage::pgLine) {
                sheet.SetActivePage(sheet.FormatPage(i));
                QCoreApplication::processEvents();
                page = dynamic_cast<CXLineFmtPg *>(sheet.FormatPage(i));
            }
        EXPECT_NE(page, nullptr);
        auto *picker = page ? dynamic_cast<CColorPicker *>(page->Picker(CXLineFmtPg::idColor))
                            : nullptr;
        Click(picker);
        CColorGridPopup *popup = picker ? picker->OpenPopup() : nullptr;
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return 0;
        const std::uint32_t colour = popup->ItemColor(CColorGridPopup::itColor, index);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                          popup->ItemRect(CColorGridPopup::itColor, index).center());
        QCoreApplication::processEvents();
        return colour;
    }

    CZentrelView *view = nullptr;
    std::vector<XPtr<XChPosition>> positions;
};

TEST_F(BoxSheetScope, AWiderScopeGivesEveryBoxTheFillInOneStepThatOneUndoTakesBack)
{
    struct SCase
    {
        const char *what;
        int radio;
        bool others;
    };
    const SCase cases[] = {
        {"the selection: the other boxes keep theirs", CPropBottomPanel::ctlSelection, false},
        {"the active sub-chart: every box shown", CPropBottomPanel::ctlActiveSubChart, true},
        {"the entire chart: every box", CPropBottomPanel::ctlEntireChart, true},
    };
    const std::vector<std::uint32_t> before = Fills();
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        SelectOne(positions[1].Get());
        const long steps = Steps();
        std::uint32_t colour = 0;
        ASSERT_TRUE(RunSheet([&](CXNewPropSheet &sheet) {
            colour = PickFill(sheet);
            Click(PanelControl(sheet, c.radio));
            Ok(sheet);
        }));
        ASSERT_NE(colour, before[1]);
        EXPECT_EQ(Steps(), steps + 1) << "one step";
        EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(),
                  QStringLiteral("Change properties"));
        const std::vector<std::uint32_t> after = Fills();
        EXPECT_EQ(after[1], colour);
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i != 1) {
                EXPECT_EQ(after[i] == colour, c.others) << "box " << i;
            }
        }
        ASSERT_TRUE(document->GetModel().Undo());
        QCoreApplication::processEvents();
        EXPECT_EQ(Fills(), before) << "one undo takes every box back";
    }
}

TEST_F(BoxSheetScope, DefaultForNewObjectsKeepsTheFillAsTheChartsBoxDefaultAndLeavesTheOtherBoxes)
{
    const std::vector<std::uint32_t> before = Fills();
    const std::uint32_t defaultBefore = DefaultFill();
    SelectOne(positions[1].Get());
    const long steps = Steps();
    std::uint32_t colour = 0;
    ASSERT_TRUE(RunSheet([&](CXNewPropSheet &sheet) {
        colour = PickFill(sheet);
        Click(PanelControl(sheet, CPropBottomPanel::ctlDefaultForNew));
        Ok(sheet);
    }));
    ASSERT_NE(colour, before[1]);
    ASSERT_NE(colour, defaultBefore);
    EXPECT_EQ(Steps(), steps + 1) << "the box's change and the defaults' change are one step";
    EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(),
              QStringLiteral("Change properties, Change default properties"));
    const std::vector<std::uint32_t> after = Fills();
    EXPECT_EQ(after[1], colour) << "the selected box";
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(after[i], before[i]) << "box " << i << " keeps its own fill";
        }
    }
    EXPECT_EQ(DefaultFill(), colour) << "the chart's default look of boxes";
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(DefaultFill(), defaultBefore) << "one undo takes the default back";
    EXPECT_EQ(Fill(positions[1].Get()), before[1]) << "and the box's fill with it";
}

TEST_F(BoxSheetScope, LinePropertiesDefaultForNewLinesGivesTheNextBoxsLineTheColourInTheSameStep)
{
    struct SCase
    {
        const char *what;
        bool ticked;
        const char *step;
    };
    const SCase cases[] = {
        {"ticked: the lines and the default", true, "Change properties, Change default properties"},
        {"not ticked: the lines alone", false, "Change properties"},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        view->OnSelect(CZTSelection::selConnectingLines);
        QCoreApplication::processEvents();
        const std::vector<std::uint32_t> before = LineColours();
        ASSERT_GE(before.size(), 2u);
        ASSERT_TRUE(viewCommandState(*view, nmCommand::kLineProperties).m_bEnabled);
        const long steps = Steps();
        std::uint32_t colour = 0;
        ASSERT_TRUE(RunSheet(nmCommand::kLineProperties, [&](CXNewPropSheet &sheet) {
            ASSERT_NE(sheet.BottomPanel(), nullptr) << "the scope panel under the pages";
            auto *check = dynamic_cast<QAbstractButton *>(
                PanelControl(sheet, CPropBottomPanel::ctlDefaultForNew));
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->text(), QStringLiteral("Default &for new lines"));
            colour = PickLineColour(sheet, c.ticked ? 5 : 7);
            if (c.ticked)
                Click(check);
            Ok(sheet);
        }));
        ASSERT_NE(colour, before.front());
        EXPECT_EQ(Steps(), steps + 1) << "one step";
        EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(),
                  QString::fromLatin1(c.step));
        for (std::uint32_t now : LineColours())
            EXPECT_EQ(now, colour) << "the selected lines";

        // A first subordinate of a box without any (no neighbour whose look it copies): its
        // line is drawn in the chart's default.
        CPosition *leaf = nullptr;
        for (const XPtr<XChPosition> &position : Positions())
            if (CPosition *box = CPosition::Of(position.Get());
                !leaf && box && box->Children().empty() &&
                box->CanAddBox(CPosition::awSubordinate) &&
                view->viewport()->rect().adjusted(10, 10, -10, -10).contains(
                    BoxCentre(position.Get())))
                leaf = box;
        ASSERT_NE(leaf, nullptr);
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kAddSubordinate));
        QCoreApplication::processEvents();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, BoxCentre(leaf));
        QCoreApplication::processEvents();
        ASSERT_EQ(leaf->Children().size(), 1u) << "a subordinate added";
        XPropAuto<CLineStyleProp> line(CLineStyle::mColor);
        ASSERT_TRUE(leaf->Children().front()->GetProp(&line, false));
        EXPECT_EQ(line.m_color == colour, c.ticked)
            << "the new box's line takes the colour only as a default";
        // Both steps taken back.
        ASSERT_TRUE(document->GetModel().Undo());
        ASSERT_TRUE(document->GetModel().Undo());
        QCoreApplication::processEvents();
        view->OnSelect(CZTSelection::selConnectingLines);
        QCoreApplication::processEvents();
        EXPECT_EQ(LineColours(), before);
    }
}

TEST_F(BoxSheetScope, LinePropertiesEntireChartGivesEveryLineTheColourInOneStep)
{
    // One box's line in the selection; the colour picked for the entire chart.
    view->OnSelect(CZTSelection::selConnectingLines);
    QCoreApplication::processEvents();
    const std::vector<std::uint32_t> before = LineColours();
    ASSERT_GE(before.size(), 2u);
    CZTElement *one = nullptr;
    for (CZTElement *element : view->GetSelection()->GetSelectionList())
        one = one ? one : element;
    ASSERT_NE(one, nullptr);
    view->ClearSelection(true, true, false);
    view->SetActiveElement(one, true, true, true, true);
    QCoreApplication::processEvents();
    ASSERT_EQ(LineColours().size(), 1u);
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kLineProperties).m_bEnabled);
    const long steps = Steps();
    std::uint32_t colour = 0;
    ASSERT_TRUE(RunSheet(nmCommand::kLineProperties, [&](CXNewPropSheet &sheet) {
        colour = PickLineColour(sheet, 5);
        Click(PanelControl(sheet, CPropBottomPanel::ctlEntireChart));
        Ok(sheet);
    }));
    ASSERT_NE(colour, before.front());
    EXPECT_EQ(Steps(), steps + 1);
    view->OnSelect(CZTSelection::selConnectingLines);
    QCoreApplication::processEvents();
    for (std::uint32_t now : LineColours())
        EXPECT_EQ(now, colour) << "every line of the chart";
}

} // namespace kvx::test::BoxSheetScopeTest
