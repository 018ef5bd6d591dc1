// The keys of a legend as a user meets them in the chart window: a legend of keys on the chart
// (inserted through the model as the legend tool inserts it), selected by a click; a second
// click into a key hands over to the legend-key tool with that key active; a click on another
// key makes it active; Clear (its menu and the Delete key) asks and deletes the key in one
// step "Delete legend item", the next key (after the last, the previous one) becoming active;
// No leaves the legend and makes no step; a legend's only key cannot be cleared; Format Key
// opens the legend-key sheet of the active key (and a double click on it does); a click
// outside the legend leaves the tool and selects what it hit.

#include "SelectToolTestSupport.h"
#include "SheetFillPick.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/FreeObjects/LegendHitTestInfo.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "ZentrelClient/App/ChartFormatSheets.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"
#include "ZentrelClient/Controllers/LegendItmController.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/IChartFormatSheets.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace kvx::test::LegendKeyToolTest {

/// The format-sheet service of the program, recording what it was asked to show.
class CRecordingSheets final : public IChartFormatSheets
{
public:
    bool Open(CZentrelView &, const SFormatSheetRequest &request) override
    {
        requests.push_back(request);
        return true;
    }
    std::vector<SFormatSheetRequest> requests;
};

class LegendKeyTool : public CSelectToolTest
{
protected:
    void SetUp() override
    {
        CSelectToolTest::SetUp();
        if (HasFatalFailure())
            return;
        services = &view->getXChartApp()->Services();
        services->Register<IChartFormatSheets>(&sheets);
        // The program's in-place editors, as its start installs them.
        factoryBefore = CZTEditorFactory::IsInstalled();
        CZTEditorFactory::Install();
        MakeLegend({"Staff", "Contractors", "Interim"});
    }
    void TearDown() override
    {
        if (services)
            services->Unregister<IChartFormatSheets>(&sheets);
        view.reset();
        if (!factoryBefore)
            CZTEditorFactory::Uninstall();
    }
    /// A legend with keys named `names` in empty chart space in sight, made through the model
    /// as the legend tool makes it, its keys added as the legend sheet adds them.
    void MakeLegend(const std::vector<const char *> &names)
    {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = CDrawing::typeBox;
        style.m_rect = FreeSpot(2.0, 1.0);
        CXPropList defaults;
        defaults.AddTail(&style);
        ASSERT_TRUE(org.Model().InsertFloatingObject(&defaults, subChart.Get(), nullptr, 1));
        drawing = static_cast<XObj *>(org.Model().GetLastFloatingObject());
        CDrawing *own = CDrawing::Of(drawing.Get());
        ASSERT_NE(own, nullptr);
        auto *legend = dynamic_cast<CDrawingLegend *>(own->Child());
        ASSERT_NE(legend, nullptr) << "the drawing holds a legend";
        {
            CZTTransaction step(&org.Model(), QStringLiteral("Legend Properties"));
            for (const char *name : names) {
                XPtr<XChDrawingLegendItem> added;
                ASSERT_TRUE(legend->AddItem(&added) && added);
                XVariant value;
                value.SetText(QString::fromLatin1(name));
                added->AsDataUnknown()->SetValue(value);
            }
            ASSERT_EQ(step.End(), 0);
        }
        QApplication::processEvents();
        ASSERT_NE(Legend(), nullptr) << "the chart shows the legend";
        ASSERT_EQ(Legend()->GetLegendItemList().size(), names.size());
    }
    CZTLegend *Legend()
    {
        return dynamic_cast<CZTLegend *>(
            view->GetTessarin()->Finder().FindFreeObj(CDrawing::Of(drawing.Get())));
    }
    /// The texts of the legend's keys in order.
    std::vector<QString> Keys()
    {
        std::vector<QString> keys;
        if (CZTLegend *legend = Legend())
            for (CZTLegendItem *key : legend->GetLegendItemList())
                keys.push_back(key->GetEntryText());
        return keys;
    }
    CZTLegendItem *Key(std::size_t index) { return Legend()->GetLegendItemList().at(index); }
    /// A point on key `index` (its text, or its sample).
    QPoint KeyPoint(std::size_t index, bool text = false)
    {
        CZTLegendItem *key = Key(index);
        CDRect rect = key->GetDrawRect();
        view->ABStoDP(rect);
        for (int y = int(rect.top) + 1; y < int(rect.bottom); ++y)
            for (int x = int(rect.left) + 1; x < int(rect.right); ++x) {
                CHitTestInfo hit;
                CDPoint at(x, y);
                view->DPtoABS(at);
                if (!CControllerChart::HitTest(view.get(), at, hit))
                    continue;
                auto *legendHit = dynamic_cast<CLegendHitTestInfo *>(hit.GetElHitTestInfo());
                if (legendHit && legendHit->GetItem() == key &&
                    (legendHit->GetPart() == CLegendHitTestInfo::partText) == text)
                    return {x, y};
            }
        ADD_FAILURE() << "key " << index << " in sight";
        return {-1, -1};
    }
    /// The legend selected by a click, then a second click into key `index`.
    void EnterKey(std::size_t index)
    {
        selectClick(*view, KeyPoint(0));
        ASSERT_EQ(view->GetSelection()->GetActiveElement(), Legend()) << "the legend selected";
        selectClick(*view, KeyPoint(index));
        QApplication::processEvents();
        ASSERT_EQ(view->GetCurrentTool(), int(CT_LEGEND_ITEM)) << "the legend-key tool took over";
    }
    /// The command's state and run along the window's route (view, then the tool).
    nmZTUI::Commands::CCmdUIState State(unsigned id) { return Route().State(id); }
    bool Run(unsigned id)
    {
        nmZTUI::Commands::CCommandRoute route = Route();
        return route.State(id).m_bEnabled && route.Execute(id);
    }
    nmZTUI::Commands::CCommandRoute Route()
    {
        nmZTUI::Commands::CCommandRoute route;
        route.SetLevel(nmZTUI::Commands::CCommandRoute::eView, view.get());
        CZentrelView *shown = view.get();
        route.SetLevel(nmZTUI::Commands::CCommandRoute::eController,
                       [shown] { return shown->GetCommandController(); });
        return route;
    }
    CZTElement *Active() { return view->GetSelection()->GetActiveElement(); }
    QString ActiveText()
    {
        auto *key = dynamic_cast<CZTLegendItem *>(Active());
        return key ? key->GetEntryText() : QString();
    }

    CRecordingSheets sheets;
    CServiceContext *services = nullptr;
    XPtr<XObj> drawing;
    bool factoryBefore = true;
};

TEST_F(LegendKeyTool, ASecondClickEntersTheKeysAndAClickOnAnotherKeyMakesItActive)
{
    EnterKey(1);
    EXPECT_EQ(ActiveText(), QStringLiteral("Contractors"));
    auto *tool = dynamic_cast<CLegendItmController *>(view->Viewport().GetController());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetContextMenuId(), CLegendItmController::kContextMenu);
    EXPECT_EQ(tool->GetSheetTitle(), QStringLiteral("Legend controller"));
    selectClick(*view, KeyPoint(2));
    EXPECT_EQ(view->GetCurrentTool(), int(CT_LEGEND_ITEM));
    EXPECT_EQ(ActiveText(), QStringLiteral("Interim"));
    // A click on the active key's text types into it in place.
    selectClick(*view, KeyPoint(2, true));
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_TEXT_EDIT)) << "the key's text edited in place";
    view->OnToolSwitch(CT_LEGEND_ITEM, 1);
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_LEGEND_ITEM));
    // Escape leaves the keys: the legend is selected again.
    selectKey(*view, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    EXPECT_EQ(Active(), Legend());
}

TEST_F(LegendKeyTool, ClearDeletesTheKeyInOneStepAndTheNextOrThePreviousBecomesActive)
{
    struct Row
    {
        const char *name;
        std::size_t entered;
        bool byKey; ///< the Delete key instead of the menu's Clear
        std::vector<QString> after;
        QString active;
    };
    const Row rows[] = {
        {"the middle key: the next active", 1, false, {"Staff", "Interim"}, "Interim"},
        {"the last key: the previous active", 2, true, {"Staff", "Contractors"}, "Contractors"},
        {"the first key: the next active", 0, false, {"Contractors", "Interim"}, "Contractors"},
    };
    const QPoint away = EmptySpace();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EnterKey(row.entered);
        const long steps = org.UndoCount();
        zt::test::RecordingPrompter prompter;
        prompter.Script({zt::platform::IDYES});
        ASSERT_TRUE(State(nmCommand::kClearLegendKey).m_bEnabled);
        if (row.byKey)
            selectKey(*view, Qt::Key_Delete);
        else
            ASSERT_TRUE(Run(nmCommand::kClearLegendKey));
        QApplication::processEvents();
        ASSERT_EQ(prompter.Prompts().size(), 1u);
        EXPECT_EQ(prompter.Prompts().front().text,
                  QStringLiteral("Do you want to permanently delete this key?"));
        EXPECT_EQ(Keys(), row.after);
        EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Delete legend item"));
        EXPECT_EQ(view->GetCurrentTool(), int(CT_LEGEND_ITEM));
        EXPECT_EQ(ActiveText(), row.active);
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
        QApplication::processEvents();
        EXPECT_EQ(Keys(), (std::vector<QString>{QStringLiteral("Staff"), QStringLiteral("Contractors"),
                                                QStringLiteral("Interim")}))
            << "Undo brings the key back to its place";
        selectClick(*view, away);
        QApplication::processEvents();
    }
}

TEST_F(LegendKeyTool, NoKeepsTheKeyAndASingleKeyCannotBeCleared)
{
    const QPoint away = EmptySpace();
    EnterKey(1);
    const long steps = org.UndoCount();
    {
        zt::test::RecordingPrompter prompter;
        prompter.Script({zt::platform::IDNO});
        ASSERT_TRUE(Run(nmCommand::kClearLegendKey));
        EXPECT_EQ(prompter.Prompts().size(), 1u);
    }
    EXPECT_EQ(Keys().size(), 3u);
    EXPECT_EQ(org.UndoCount(), steps) << "No makes no step";
    EXPECT_EQ(ActiveText(), QStringLiteral("Contractors"));

    // A legend of one key: Clear is off, and sent anyway it asks nothing and does nothing.
    selectClick(*view, away);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    MakeLegend({"Board"});
    EnterKey(0);
    EXPECT_FALSE(State(nmCommand::kClearLegendKey).m_bEnabled);
    EXPECT_FALSE(State(nmCommand::kEditClear).m_bEnabled);
    zt::test::RecordingPrompter prompter;
    Route().Execute(nmCommand::kClearLegendKey); // sent anyway
    selectKey(*view, Qt::Key_Delete);
    EXPECT_TRUE(prompter.Prompts().empty());
    EXPECT_EQ(Keys(), std::vector<QString>{QStringLiteral("Board")});
    EXPECT_EQ(org.UndoCount(), steps + 2) << "only the new legend's steps";
}

TEST_F(LegendKeyTool, FormatKeyOpensTheSheetOfTheActiveKeyAlsoOnADoubleClick)
{
    EXPECT_FALSE(State(nmCommand::kFormatLegendKey).m_bEnabled)
        << "no key edited";
    EnterKey(2);
    ASSERT_TRUE(State(nmCommand::kFormatLegendKey).m_bEnabled);
    ASSERT_TRUE(Run(nmCommand::kFormatLegendKey));
    ASSERT_EQ(sheets.requests.size(), 1u);
    EXPECT_EQ(sheets.requests.front().sheet, EFormatSheet::LegendKey);
    EXPECT_EQ(sheets.requests.front().element, Legend());
    EXPECT_EQ(sheets.requests.front().item, 2);
    sheets.requests.clear();
    const QPoint on = KeyPoint(2);
    selectMouse(*view, QEvent::MouseButtonPress, on);
    selectMouse(*view, QEvent::MouseButtonRelease, on);
    selectMouse(*view, QEvent::MouseButtonDblClick, on);
    selectMouse(*view, QEvent::MouseButtonRelease, on);
    ASSERT_EQ(sheets.requests.size(), 1u) << "the double click on the active key";
    EXPECT_EQ(sheets.requests.front().item, 2);
    // The menu of the tool holds Format Key and Clear.
    const SContextMenuTable *menu = findContextMenuTable(nmContextMenu::kLegendKeys);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 3u);
    EXPECT_EQ(menu->items[0].command, nmCommand::kFormatLegendKey);
    EXPECT_TRUE(menu->items[1].IsSeparator());
    EXPECT_EQ(menu->items[2].command, nmCommand::kClearLegendKey);
}

TEST_F(LegendKeyTool, AClickOutsideTheLegendLeavesTheKeysAndSelectsWhatItHit)
{
    EnterKey(0);
    selectClick(*view, Body(2));
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    EXPECT_EQ(selectedBoxes(*view), std::set<CZTElement *>{Shown(2)});
}

TEST_F(LegendKeyTool, FormatKeyWithTheProgramsSheetColoursTheActiveKeyInOneStepThatUndoTakesBack)
{
    // The program's own sheets in place of the recording ones.
    CChartFormatSheets program;
    services->Unregister<IChartFormatSheets>(&sheets);
    services->Register<IChartFormatSheets>(&program);
    const auto fill = [this](std::size_t index) {
        CBoxStyle box(CBoxStyle::AllMembers);
        return Key(index)->GetEntry()->GetBoxStyle(box) ? box.m_background.m_color : 0u;
    };
    EnterKey(1);
    const std::uint32_t before = fill(1);
    const int steps = org.UndoCount();
    zt::test::RecordingPrompter prompter;
    std::uint32_t colour = 0;
    prompter.OnModal([&](QDialog &dialog) {
        auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Format Legend Key Properties"));
        colour = pickSheetFill(*sheet);
        QTest::mouseClick(sheet->Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QApplication::processEvents();
    });
    ASSERT_TRUE(Run(nmCommand::kFormatLegendKey));
    QApplication::processEvents();
    ASSERT_EQ(prompter.ModalRuns(), 1);
    ASSERT_NE(colour, before);
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(fill(1), colour) << "the active key";
    EXPECT_NE(fill(0), colour) << "another key keeps its own";
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(fill(1), before) << "one undo";
    services->Unregister<IChartFormatSheets>(&program);
    services->Register<IChartFormatSheets>(&sheets);
}

} // namespace kvx::test::LegendKeyToolTest
