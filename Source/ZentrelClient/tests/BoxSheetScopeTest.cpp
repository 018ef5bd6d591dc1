// The box sheet's scope panel in the program's own window on a designed chart, as a user
// meets it: one box selected, Box Properties opened, a fill colour picked from the Color and
// Lines page and "Entire chart" (or "Active sub-chart") chosen under the pages: on OK every
// box of the chart takes the colour in one step that one undo takes back. "Default for new
// objects" ticked: the selected box takes the colour and the chart keeps it as its default
// look of boxes (a second step), while the other boxes keep theirs.

#include "EditingToolsSupport.h"
#include "ProgramFrameTestSupport.h"
#include "SheetFillPick.h"
#include "UndoStepsSupport.h"
#include "Corvalin/BoxDesigns/ChartDefaults.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProped.h"
#include "Stepmora/Pages/XBoxFmtPg.h"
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
    EXPECT_EQ(Steps(), steps + 2) << "the boxes' change and the defaults' change";
    EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(),
              QStringLiteral("Change default properties"));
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
    EXPECT_EQ(Fill(positions[1].Get()), colour) << "and only the default";
}

TEST_F(BoxSheetScope, LinePropertiesHasNoScopePanelWhileTheToolGivesLinesNoWiderScope)
{
    view->OnSelect(CZTSelection::selConnectingLines);
    QCoreApplication::processEvents();
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kLineProperties).m_bEnabled);
    bool seen = false;
    prompter.OnModal([&](QDialog &dialog) {
        auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
        seen = sheet != nullptr;
        if (sheet) {
            EXPECT_TRUE(sheet->IsLineSheet());
            EXPECT_EQ(sheet->BottomPanel(), nullptr);
        }
        dialog.reject();
    });
    runViewCommand(*view, nmCommand::kLineProperties);
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen);
}

} // namespace kvx::test::BoxSheetScopeTest
