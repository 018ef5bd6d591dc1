// The program's main window with its ribbon, started as the program starts (offscreen): the
// six tabs, the application menu with the recent charts (one chosen opens), the quick access
// bar whose Save saves, the Insert toolbar docked at the left with its entries and shown and
// hidden by its ribbon button, the pictures of the command strips, and a ribbon button whose
// command nobody carries out shown disabled.

#include "Common/TestSupport/RecordingPrompter.h"
#include "ProgramFrameTestSupport.h"
#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "Panovex/ValueEntry/LevelHolder.h"
#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Ribbon/Filler.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonGalleryPopupMenuWnd.h"
#include "Sharvel/Ribbon/RibbonHolder.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ChartOpsTestSupport.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Frame/Ribbon/CommandPictures.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/Frame/Ribbon/MainFrameBars.h"
#include "ZentrelClient/Frame/Ribbon/RibbonDataProvider.h"
#include "ZentrelClient/Frame/Ribbon/RibbonFiller.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace kvx::test::RibbonFrameTest {
namespace {

using nmZTUI::Commands::CCommandManager;
using nmZTUI::Ribbons::CRibbonBar;
using nmZTUI::Ribbons::CRibbonHolder;

class RibbonFrame : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        mainFrame = dynamic_cast<CMainFrame *>(main);
        ASSERT_NE(mainFrame, nullptr);
        auto *holder = dynamic_cast<CRibbonHolder *>(main->RibbonHolder());
        ASSERT_NE(holder, nullptr) << "the frame has its ribbon";
        bar = holder->Bar();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(main->menuWidget(), bar) << "the ribbon stands above the charts";
    }

    /// The ribbon's button of `commandId` on tab `page`.
    QToolButton *ribbonButton(int page, unsigned commandId) const
    {
        for (QToolButton *button : bar->PageButtons(page))
            if (button->defaultAction() &&
                CCommandManager::CommandId(button->defaultAction()) == commandId)
                return button;
        return nullptr;
    }

    CMainFrame *mainFrame = nullptr;
    CRibbonBar *bar = nullptr;
};

TEST_F(RibbonFrame, TheRibbonShowsItsSixTabsAndTheQuickAccessBar)
{
    QTabBar *tabs = bar->Tabs();
    ASSERT_EQ(tabs->count(), 6);
    const char *captions[] = {"Home", "Insert", "Format", "View", "Data", "Review"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tabs->tabText(i), QLatin1String(captions[i]));
    const unsigned quick[] = {57603, 33092, 33093, 57607};
    const QList<QAction *> actions = bar->QuickAccessBar()->actions();
    ASSERT_EQ(actions.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CCommandManager::CommandId(actions[i]), quick[i]);
        EXPECT_EQ(actions[i], main->Commands().FindAction(quick[i])) << "the window's action";
    }
    EXPECT_FALSE(bar->FileButtonImage().isNull()) << "the application button's picture";
    ASSERT_NE(bar->RightButtonsBar(), nullptr);
    const QList<QAction *> right = bar->RightButtonsBar()->actions();
    ASSERT_EQ(right.size(), 2);
    EXPECT_EQ(CCommandManager::CommandId(right[0]), 57664u);
    EXPECT_EQ(CCommandManager::CommandId(right[1]), 33095u);
}

TEST_F(RibbonFrame, TheActionsButtonOpensItsMenuWhateverGroupLeftsStateAndItsFirstItemReadsGroupLeft)
{
    ASSERT_NE(ShowPage(0), nullptr);
    QToolButton *actions = ribbonButton(0, nmCommand::kGroupLeft);
    ASSERT_NE(actions, nullptr) << "Home's Actions";
    QAction *groupLeft = main->Commands().FindAction(nmCommand::kGroupLeft);
    ASSERT_NE(groupLeft, nullptr);
    EXPECT_NE(actions->defaultAction(), groupLeft) << "the button is not Group Left";
    main->Commands().UpdateAction(nmCommand::kGroupLeft);
    EXPECT_FALSE(groupLeft->isEnabled()) << "the top box alone has no peers";
    EXPECT_TRUE(actions->isEnabled()) << "the menu still opens";
    ASSERT_NE(actions->menu(), nullptr);
    ASSERT_FALSE(actions->menu()->actions().isEmpty());
    EXPECT_EQ(actions->menu()->actions().front(), groupLeft);
    EXPECT_EQ(groupLeft->text(), QStringLiteral("Group Left"));
    EXPECT_EQ(actions->text(), QStringLiteral("Actions"));
}

TEST_F(RibbonFrame, TheQuickAccessSaveSavesTheChart)
{
    ASSERT_TRUE(main->SendCommand(nmCommand::kShowRuler)) << "a change of the chart";
    ASSERT_TRUE(document->IsModified());
    const QDateTime before = QFileInfo(path).lastModified();
    QAction *save = bar->QuickAccessBar()->actions().front();
    main->Commands().UpdateAll();
    ASSERT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_FALSE(document->IsModified());
    EXPECT_GE(QFileInfo(path).lastModified(), before);
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST_F(RibbonFrame, TheQuickAccessUndoNamesTheStepItWouldTakeBack)
{
    ShowPage(0);
    QAction *undo = bar->QuickAccessBar()->actions().at(1);
    QWidget *button = bar->QuickAccessBar()->widgetForAction(undo);
    ASSERT_NE(button, nullptr);
    const auto clickAndSettle = [this] {
        // A click of the user in the window; its command states and tips follow.
        QTest::mouseClick(main->statusBar(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    clickAndSettle();
    EXPECT_EQ(button->toolTip(), QStringLiteral("Undo")) << "a chart just opened";
    ASSERT_TRUE(main->SendCommand(nmCommand::kShowRuler));
    clickAndSettle();
    EXPECT_EQ(button->toolTip(),
              QStringLiteral("Undo ") + clientString(nmClientText::kShowRulerStep));
}

TEST_F(RibbonFrame, TheApplicationMenuListsTheRecentChartsAndOpensTheOneChosen)
{
    QStringList charts;
    for (const char *name : {"first.ztx", "second.ztx", "third.ztx"}) {
        const QString copy = folder.filePath(QLatin1String(name));
        ASSERT_TRUE(QFile::copy(path, copy));
        charts.push_back(copy);
        app->AddToRecentFileList(copy);
    }
    nmZTUI::Ribbons::CRibbonGalleryPopupMenuWnd *menu = bar->FileMenu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator() && action != menu->GalleryAction())
            entries.push_back(action->text());
    EXPECT_EQ(entries.size(), 11) << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(entries.front(), QStringLiteral("&New"));
    EXPECT_EQ(entries.back(), QStringLiteral("&Close"));
    nmZTUI::Ribbons::CRibbonGalleryWnd &gallery = menu->Gallery();
    ASSERT_EQ(gallery.ItemGetCount(), 1) << "the recent documents' group";
    nmZTUI::Ribbons::CToolBoxItemData *group = gallery.ItemGetAt(0);
    ASSERT_GE(group->ItemGetCount(), 3);
    // The most recent first.
    EXPECT_EQ(group->ItemGetAt(0)->path, QFileInfo(charts[2]).absoluteFilePath());
    EXPECT_EQ(group->ItemGetAt(0)->text, QStringLiteral("&1 third.ztx"));
    EXPECT_EQ(group->ItemGetAt(2)->text, QStringLiteral("&3 first.ztx"));

    gallery.ChooseItem(*group->ItemGetAt(1));
    QCoreApplication::processEvents();
    bool opened = false;
    for (IShellDocument *open : app->GetDocuments()) {
        auto *chart = dynamic_cast<CZentrelDoc *>(open);
        opened = opened || (chart && QFileInfo(chart->GetPathName()) == QFileInfo(charts[1]));
    }
    EXPECT_TRUE(opened) << "second.ztx is open";
}

TEST_F(RibbonFrame, TheInsertToolbarIsDockedLeftWithItsEntries)
{
    nmZTUI::ToolBar::CZTExtToolBar *insert = mainFrame->Bars().InsertToolbar();
    ASSERT_NE(insert, nullptr);
    const std::vector<unsigned> expected = {251, 341, 346, 33181, 32801, 32800, 0,   186,
                                            246, 247, 188, 185,   0,     249,   248, 250,
                                            0,   252, 253, 254,   195,   199};
    EXPECT_EQ(insert->ButtonIds(), expected);
    EXPECT_EQ(insert->windowTitle(), QStringLiteral("Insert"));
    EXPECT_EQ(main->toolBarArea(insert), Qt::LeftToolBarArea);
    EXPECT_FALSE(insert->isHidden());

    // The Format tab's Show button hides and shows it.
    QToolButton *toggle = ribbonButton(2, 1201);
    ASSERT_NE(toggle, nullptr);
    main->Commands().UpdateAll();
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_EQ(main->Commands().FindAction(1201)->property(CCommandManager::kCheckProperty), 1);
    toggle->click();
    EXPECT_TRUE(insert->isHidden());
    main->Commands().UpdateAll();
    EXPECT_EQ(main->Commands().FindAction(1201)->property(CCommandManager::kCheckProperty), 0);
    toggle->click();
    EXPECT_FALSE(insert->isHidden());
}

TEST_F(RibbonFrame, EveryCommandOfTheStripsHasItsPicture)
{
    const std::vector<unsigned> commands = nmZTUI::DataFilling::CCommandPictures::Commands();
    // Each strip holds one square per command.
    std::size_t squares = 0;
    for (const nmZTUI::DataFilling::SCommandStrip &strip :
         nmZTUI::DataFilling::CCommandPictures::Strips()) {
        const QImage picture(QStringLiteral(":/zentrel/bitmaps/%1.png").arg(strip.resourceId));
        const auto listed = std::count_if(strip.commands.begin(), strip.commands.end(),
                                          [](unsigned id) { return id != 0; });
        EXPECT_EQ(picture.width(), 16 * int(listed)) << strip.resourceId;
        EXPECT_EQ(picture.height(), 16) << strip.resourceId;
        squares += std::size_t(listed);
    }
    EXPECT_LT(commands.size(), squares) << "a command in two strips counts once";
    for (unsigned id : commands) {
        QAction *action = main->Commands().FindAction(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_FALSE(action->icon().isNull()) << id;
        EXPECT_FALSE(nmZTUI::DataFilling::CCommandPictures::PictureOf(id).isNull()) << id;
    }
    // The mask colour is see-through.
    const QImage picture = nmZTUI::DataFilling::CCommandPictures::PictureOf(57603);
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(8, 8)), 255);
}

TEST_F(RibbonFrame, AButtonThatOnlyDropsItsMenuIsUsableWhileAnItemIs)
{
    ShowPage(0);
    main->Commands().UpdateAll();
    QToolButton *show = ribbonButton(3, 353);
    ASSERT_NE(show, nullptr);
    ASSERT_NE(show->menu(), nullptr);
    EXPECT_TRUE(show->isEnabled()) << "its Ruler item shows the chart's ruler";
    QToolButton *coworker = ribbonButton(1, 1593);
    ASSERT_NE(coworker, nullptr);
    EXPECT_TRUE(coworker->isEnabled()) << "its co-worker tools add co-workers to the chart";
    // Without a chart nothing of the Show menu can be done.
    app->CloseAllDocuments();
    QCoreApplication::processEvents();
    main->Commands().UpdateAll();
    EXPECT_FALSE(show->isEnabled());
}

TEST_F(RibbonFrame, ARibbonButtonOfACommandNobodyCarriesOutIsDisabled)
{
    struct SCase
    {
        int page;
        unsigned command;
        bool enabled;
        const char *what;
    };
    const SCase cases[] = {
        {5, 319, true, "Manage (groups) is the view's"},
        {0, 33029, false, "Publish has no handler"},
        {2, 1201, true, "the Insert toolbar's button is the frame's"},
        {3, 32775, true, "Zoom In is the view's"},
    };
    ShowPage(0);
    main->Commands().UpdateAll();
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        QToolButton *button = ribbonButton(c.page, c.command);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), c.enabled);
        EXPECT_EQ(main->CommandRoute().State(c.command).m_bEnabled, c.enabled);
    }
}

TEST_F(RibbonFrame, TheLevelFieldListsTheChartsLevelsAndShowsTheChartDownToTheOneChosen)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    // A click of the user in the window: the fields follow the active chart.
    QTest::mouseClick(main->statusBar(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    auto *holders = dynamic_cast<nmZTUI::ToolBar::CDataHoldersMap *>(main->GetGalleryHoldersEnum());
    ASSERT_NE(holders, nullptr);
    auto *levels = dynamic_cast<nmZTUI::ToolBar::CLevelHolder *>(
        holders->GetDataHolder(CFrameToolbarHooks::kShowLevelCommand));
    ASSERT_NE(levels, nullptr);
    CZTBoxList boxes;
    IElementHost *chart = CControllerChart::Elements(view);
    ASSERT_NE(chart, nullptr);
    chart->GetBoxList(&boxes, 0);
    int deepest = 0;
    for (auto at = boxes.GetHeadPosition(); at;)
        deepest = std::max(deepest, boxes.GetNext(at)->GetLevel());
    ASSERT_GE(deepest, 1) << "a chart of several levels";
    ASSERT_EQ(levels->GetLevelCount(), chart->GetLevelCount());
    QListWidget list;
    levels->FillToolbarListBox(&list);
    ASSERT_EQ(list.count(), levels->GetLevelCount());
    // The user chooses the second level in the field's list.
    list.setCurrentRow(1);
    list.item(1)->setSelected(true);
    ASSERT_TRUE(levels->OnListBoxSelEndOK(main, list));
    QCoreApplication::processEvents();
    // The chart was laid out again: its boxes are new.
    boxes.RemoveAll();
    chart = CControllerChart::Elements(view);
    ASSERT_NE(chart, nullptr);
    chart->GetBoxList(&boxes, 0);
    int collapsed = 0;
    for (auto at = boxes.GetHeadPosition(); at;) {
        CZTGroupBox *box = boxes.GetNext(at);
        EXPECT_EQ(box->IsCollapsed(), box->GetLevel() >= 2) << box->GetLevel();
        collapsed += box->IsCollapsed() ? 1 : 0;
    }
    EXPECT_GT(collapsed, 0);
    EXPECT_EQ(CFrameToolbarHooks::ShowLevelCommand(0), 0u);
    EXPECT_EQ(CFrameToolbarHooks::ShowLevelCommand(17), 0u) << "no command past the sixteenth";
}

/// The provider of the program over a ribbon document that does not read (not UTF-16 text).
class CUnreadableRibbonProvider final : public nmZTUI::Ribbons::CRibbonDataProvider
{
public:
    using CRibbonDataProvider::CRibbonDataProvider;

    class CUnreadableFiller final : public nmZTUI::Ribbons::IFiller
    {
    public:
        std::unique_ptr<nmZTUI::Ribbons::CRibbonNode>
        GenerateNode(nmZTUI::CZTCustomizeSite *site) override
        {
            return nmZTUI::Ribbons::CRibbonFiller().GenerateNodeFrom(
                site, QByteArrayLiteral("<ribbons><ribbon><caption>Home</caption></ribbon>"));
        }
    };
    std::shared_ptr<nmZTUI::Ribbons::IFiller> GetRibbonFiller() override
    {
        return std::make_shared<CUnreadableFiller>();
    }
};

TEST(RibbonProvider, ARibbonDocumentThatDoesNotReadGivesNoRibbonAndOneMessage)
{
    zt::test::RecordingPrompter prompter;
    CMainFrameBase frame(nullptr);
    {
        nmZTUI::Ribbons::CRibbonDataProvider shipped(&frame);
        std::unique_ptr<CRibbonHolder> holder = shipped.MakeRibbon();
        ASSERT_NE(holder, nullptr);
        EXPECT_NE(holder->RibbonWindow(), nullptr);
        EXPECT_TRUE(prompter.Prompts().empty()) << "the shipped document reads";
        EXPECT_TRUE(nmZTUI::Ribbons::CRibbonDataProvider::RibbonDocumentProblem().isEmpty());
    }
    CUnreadableRibbonProvider unreadable(&frame);
    EXPECT_EQ(unreadable.MakeRibbon(), nullptr) << "no ribbon without its tab pages";
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_TRUE(
        prompter.Prompts().front().text.startsWith(QStringLiteral("The ribbon could not be read")))
        << prompter.Prompts().front().text.toStdString();
}

} // namespace
} // namespace kvx::test::RibbonFrameTest
