// The palette manager over a main window's docks: the layout's holders and their ids, tabs
// with their own visibility, a floating group's place, the active-tab rule, hiding a tab
// group once, command routing, show and hide notices, the saved state and the teardown.

#include "Panovex/Panels/PaletteHolderBar.h"
#include "Panovex/Panels/PaletteManager.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Resources/PanovexMenus.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>

#include <map>
#include <memory>
#include <vector>

namespace kvx::test::PaletteManagerTest {

using nmZTUI::CPaletteHolderBar;
using nmZTUI::CPaletteManager;
using nmZTUI::DockBarInfo;

/// A panel: a window that is its own palette, recording what it is told.
class CTestPanel : public QWidget, public CZTPalette
{
public:
    CTestPanel(unsigned id, IPaletteManager *manager, QWidget *parent, bool autoDeleted)
        : QWidget(parent)
        , CZTPalette(manager)
        , m_id(id)
        , m_autoDeleted(autoDeleted)
    {
        if (autoDeleted)
            setAttribute(Qt::WA_DeleteOnClose);
        edit = new QLineEdit(this);
    }
    ~CTestPanel() override { DetachFromManager(); }

    unsigned GetID() const override { return m_id; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override { return QStringLiteral("Panel %1").arg(m_id); }
    QString GetTabCaption() const override { return QStringLiteral("Tab %1").arg(m_id); }
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return m_autoDeleted; }
    void OnAfterHideShow(bool shown) override { notices.push_back(shown); }

    std::vector<bool> notices;
    std::vector<std::uint32_t> commands;
    QLineEdit *edit;

    /// The commands handed to it, through its own actions.
    CWindowCommands *recorder = CWindowCommands::Attach(this, [this](std::uint32_t command) {
        commands.push_back(command);
        return true;
    });

private:
    unsigned m_id;
    bool m_autoDeleted;
};

/// The main window: makes the panels and records the commands it gets.
class CTestFrame : public QMainWindow, public nmZTUI::IPaletteDockSite
{
public:
    CTestFrame()
    {
        setCentralWidget(new QWidget(this));
        resize(1000, 800);
    }
    QMainWindow *GetSiteFrame() override { return this; }
    CZTPalette *CreatePalette(unsigned id, IPaletteManager *manager, QWidget *holder) override
    {
        if (id == 999)
            return nullptr;
        auto *panel = new CTestPanel(id, manager, holder, autoDeleted.count(id) > 0);
        panels[id] = panel;
        return panel;
    }

    std::map<unsigned, QPointer<CTestPanel>> panels;
    std::map<unsigned, bool> autoDeleted;
    std::vector<std::uint32_t> commands;

    /// The commands handed to it, through its own actions.
    CWindowCommands *recorder = CWindowCommands::Attach(this, [this](std::uint32_t command) {
        commands.push_back(command);
        return true;
    });
};

struct CManagedFrame
{
    CTestFrame frame;
    CPaletteManager manager;
    CManagedFrame() { manager.SetDockSite(&frame); }
    ~CManagedFrame() { manager.DestroyPaletteManager(); }
    CPaletteHolderBar *holder(unsigned id)
    {
        CZTPalette *palette = manager.GetPalette(id);
        return palette ? dynamic_cast<CPaletteHolderBar *>(palette->GetPaletteWnd()->parentWidget())
                       : nullptr;
    }
    void showAndSettle()
    {
        frame.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

DockBarInfo group(std::vector<std::pair<std::uint32_t, bool>> palettes, bool visible = true,
                  bool docked = true)
{
    DockBarInfo info;
    info.palettes = std::move(palettes);
    info.bVisible = visible;
    info.bDocked = docked;
    info.nDockBarID = 0xE81C;
    info.nSize = 220;
    return info;
}

TEST(PaletteManager, ThreePairsGiveConsecutiveIdsAsTabsWithTheirOwnVisibility)
{
    CManagedFrame site;
    const DockBarInfo records[] = {group({{7, true}, {8, false}, {9, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 1), 0);
    site.showAndSettle();
    EXPECT_EQ(site.holder(7)->objectName(), QStringLiteral("53249"));
    EXPECT_EQ(site.holder(8)->objectName(), QStringLiteral("53250"));
    EXPECT_EQ(site.holder(9)->objectName(), QStringLiteral("53251"));
    EXPECT_TRUE(site.manager.IsPaletteVisible(7, false));
    EXPECT_FALSE(site.manager.IsPaletteVisible(8, false)) << "its own visibility";
    EXPECT_TRUE(site.manager.IsPaletteVisible(9, false));
    EXPECT_EQ(site.holder(8)->TabGroup().size(), 3u) << "a hidden tab stays in its group";
    EXPECT_EQ(site.holder(7)->TabGroup().size(), 3u);
    EXPECT_EQ(site.frame.panels[8]->HiddenState(), 1);
    EXPECT_EQ(site.frame.panels[9]->HiddenState(), 0);
    EXPECT_EQ(site.holder(7)->windowTitle(), QStringLiteral("Tab 7")) << "shown as a tab";
}

TEST(PaletteManager, TwoRecordsAndTheReportIdOnlyFromTheReportBar)
{
    CManagedFrame site;
    const DockBarInfo records[] = {group({{5, true}}), group({{102, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 2), 0);
    EXPECT_EQ(site.holder(5)->ControlId(), 0xD001u);
    EXPECT_EQ(site.holder(102)->ControlId(), 0xD002u);
    EXPECT_EQ(site.manager.ReportBarId(), 0xD002u);
    EXPECT_EQ(site.manager.SummaryBarId(), 0u);
    EXPECT_TRUE(site.manager.IsReportOrSummaryCommand(0xD002));
    EXPECT_FALSE(site.manager.IsReportOrSummaryCommand(0xD001));
    EXPECT_FALSE(site.manager.IsReportOrSummaryCommand(0));

    CManagedFrame failing;
    const DockBarInfo unknown[] = {group({{5, true}}), group({{999, true}})};
    EXPECT_EQ(failing.manager.MakeInitialLayout(unknown, 2), -1);
    EXPECT_NE(failing.manager.GetPalette(5), nullptr) << "what was built stays";
}

TEST(PaletteManager, AFloatingGroupSitsAtTheCentreRule)
{
    CManagedFrame site;
    site.frame.move(0, 0);
    DockBarInfo record = group({{5, true}}, true, false);
    const DockBarInfo records[] = {record};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 1), 0);
    site.showAndSettle();
    CPaletteHolderBar *holder = site.holder(5);
    ASSERT_TRUE(holder->isFloating());
    EXPECT_EQ(holder->frameGeometry().topLeft(), QPoint(400, 330));
    EXPECT_GE(holder->width(), 375);
    EXPECT_GE(holder->height(), 200);
    EXPECT_EQ(holder->GetDockSide(), 4);
    EXPECT_EQ(holder->GetDockState(), 3);
}

TEST(PaletteManager, ActiveTabRuleAndHidingATabGroupOnce)
{
    CManagedFrame site;
    const DockBarInfo records[] = {group({{7, true}, {8, true}, {9, true}}), group({{20, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 2), 0);
    site.showAndSettle();
    site.manager.ShowPalette(8, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(site.manager.IsPaletteVisible(8, true)) << "the selected tab";
    EXPECT_FALSE(site.manager.IsPaletteVisible(7, true)) << "a tab not selected";
    EXPECT_TRUE(site.manager.IsPaletteVisible(7, false));
    EXPECT_TRUE(site.manager.IsPaletteVisible(20, true)) << "not in a tab group";
    EXPECT_FALSE(site.manager.IsPaletteVisible(12345, false));
    EXPECT_EQ(site.holder(7)->GetDockState(), 0);
    EXPECT_EQ(site.holder(20)->GetDockState(), 1);
    EXPECT_EQ(site.holder(20)->GetDockSide(), 0);

    for (unsigned id : {7u, 8u, 9u})
        site.frame.panels[id]->notices.clear();
    site.manager.SetPanelsVisible({7, 8, 12345}, false);
    QCoreApplication::processEvents();
    for (unsigned id : {7u, 8u, 9u}) {
        EXPECT_FALSE(site.manager.IsPaletteVisible(id, false)) << id << ": the whole group";
        EXPECT_EQ(site.frame.panels[id]->notices, std::vector<bool>{false}) << id;
    }
    EXPECT_TRUE(site.manager.IsPaletteVisible(20, false));

    site.manager.SetPanelsVisible({9}, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(site.manager.IsPaletteVisible(9, true));
    EXPECT_FALSE(site.manager.IsPaletteVisible(7, false));
}

TEST(PaletteManager, TwoHidesTellThePaletteOnceAndToggleWaits)
{
    CManagedFrame site;
    const DockBarInfo records[] = {group({{5, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 1), 0);
    site.showAndSettle();
    CTestPanel *panel = site.frame.panels[5];
    site.manager.ClosePalette(5);
    site.manager.ClosePalette(5);
    EXPECT_EQ(panel->notices, std::vector<bool>{false});
    site.manager.TogglePalette(5);
    EXPECT_FALSE(site.manager.IsPaletteVisible(5, false)) << "delayed";
    QCoreApplication::processEvents();
    EXPECT_TRUE(site.manager.IsPaletteVisible(5, false));
    EXPECT_EQ(panel->notices, (std::vector<bool>{false, true}));
    site.frame.hide();
    site.frame.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->notices, (std::vector<bool>{false, true})) << "the frame's own show";
}

TEST(PaletteManager, CommandsGoToTheFocusedPaletteAndReportIdsToTheFrame)
{
    struct CCase
    {
        std::vector<std::pair<std::uint32_t, bool>> first, second;
        std::uint32_t command;
        std::vector<std::uint32_t> frameGets;
        bool taken;
    };
    const CCase cases[] = {
        {{{102, true}}, {{112, true}}, 0xD001, {33055}, true},
        {{{102, true}}, {{112, true}}, 0xD002, {833}, true},
        {{{5, true}}, {{6, true}}, 0xD001, {}, false}, // neither id known
        {{{5, true}}, {{6, true}}, 0, {}, false},
    };
    for (const CCase &c : cases) {
        CManagedFrame site;
        const DockBarInfo records[] = {group(c.first), group(c.second)};
        ASSERT_EQ(site.manager.MakeInitialLayout(records, 2), 0);
        site.showAndSettle();
        QApplication::setActiveWindow(&site.frame);
        site.frame.centralWidget()->setFocus();
        EXPECT_EQ(site.manager.PretranslateOnCommand(c.command), c.taken) << c.command;
        QCoreApplication::processEvents();
        EXPECT_EQ(site.frame.commands, c.frameGets) << c.command;
    }

    CManagedFrame site;
    const DockBarInfo records[] = {group({{5, true}}), group({{6, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 2), 0);
    site.showAndSettle();
    QApplication::setActiveWindow(&site.frame);
    site.frame.panels[6]->edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), site.frame.panels[6]->edit);
    EXPECT_TRUE(site.manager.PretranslateOnCommand(4711));
    EXPECT_EQ(site.frame.panels[6]->commands, std::vector<std::uint32_t>{4711});
    EXPECT_TRUE(site.frame.panels[5]->commands.empty());
}

TEST(PaletteManager, ARearrangedLayoutComesBackFromTheSavedState)
{
    QByteArray saved;
    {
        CManagedFrame site;
        const DockBarInfo records[] = {group({{5, true}}), group({{6, true}})};
        ASSERT_EQ(site.manager.MakeInitialLayout(records, 2), 0);
        site.showAndSettle();
        site.frame.addDockWidget(Qt::RightDockWidgetArea, site.holder(6));
        site.manager.ClosePalette(5);
        QCoreApplication::processEvents();
        saved = site.frame.saveState();
    }
    CManagedFrame site;
    const DockBarInfo records[] = {group({{5, true}}), group({{6, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 2), 0);
    site.showAndSettle();
    EXPECT_EQ(site.frame.dockWidgetArea(site.holder(6)), Qt::LeftDockWidgetArea);
    ASSERT_TRUE(site.frame.restoreState(saved));
    QCoreApplication::processEvents();
    EXPECT_EQ(site.frame.dockWidgetArea(site.holder(6)), Qt::RightDockWidgetArea);
    EXPECT_FALSE(site.manager.IsPaletteVisible(5, false));
    EXPECT_EQ(site.frame.panels[5]->HiddenState(), 1);
}

TEST(PaletteManager, DestroyLeavesAutoDeletedPalettesToThemselves)
{
    CManagedFrame site;
    site.frame.autoDeleted[6] = true;
    const DockBarInfo records[] = {group({{5, true}}), group({{6, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 2), 0);
    site.showAndSettle();
    site.manager.DestroyPaletteManager();
    EXPECT_TRUE(site.frame.panels[5].isNull()) << "deleted by the manager";
    EXPECT_FALSE(site.frame.panels[6].isNull()) << "left to delete itself";
    EXPECT_EQ(site.manager.GetPalette(6), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(site.frame.panels[6].isNull());

    // A palette going on its own is forgotten by its holder.
    CManagedFrame other;
    const DockBarInfo one[] = {group({{5, true}})};
    ASSERT_EQ(other.manager.MakeInitialLayout(one, 1), 0);
    delete other.frame.panels[5].data();
    EXPECT_EQ(other.manager.GetPalette(5), nullptr);
}

TEST(PaletteManager, SearchAndSubchartSideBySideOrAsTabs)
{
    CManagedFrame site;
    const DockBarInfo records[] = {group({{108, true}, {7, true}}), group({{101, true}}),
                                   group({{30, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 3), 0);
    site.showAndSettle();
    site.frame.addDockWidget(Qt::RightDockWidgetArea, site.holder(30));
    site.manager.ShowPalette(108, false);
    QCoreApplication::processEvents();

    site.manager.MakeSubchartAndSearchPanelsVisible(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(site.holder(101)->TabGroup().size(), 3u) << "a tab of the search palette's group";
    EXPECT_TRUE(site.manager.IsPaletteVisible(108, true)) << "the search tab stays selected";
    EXPECT_FALSE(site.manager.IsPaletteVisible(101, true));

    site.manager.MakeSubchartAndSearchPanelsVisible(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(site.frame.dockWidgetArea(site.holder(108)), Qt::RightDockWidgetArea);
    EXPECT_EQ(site.frame.dockWidgetArea(site.holder(101)), Qt::RightDockWidgetArea);
    EXPECT_TRUE(site.holder(101)->TabGroup().empty()) << "out of the tab group";
    EXPECT_TRUE(site.manager.IsPaletteVisible(101, true));
    EXPECT_GT(site.holder(101)->geometry().top(), site.holder(108)->geometry().top())
        << "below the search palette";
    EXPECT_FALSE(site.manager.IsPaletteVisible(30, false)) << "another right panel is hidden";
    EXPECT_TRUE(site.manager.IsPaletteVisible(7, false)) << "the search palette's tab stays";
}

TEST(PaletteManager, DockBarIdsGiveTheAreaAndTheSideAPaletteReads)
{
    struct CCase
    {
        unsigned dockBarId;
        Qt::DockWidgetArea area;
        int side;
    };
    const CCase cases[] = {{0xE81B, Qt::TopDockWidgetArea, 1},
                           {0xE81C, Qt::LeftDockWidgetArea, 0},
                           {0xE81D, Qt::RightDockWidgetArea, 2},
                           {0xE81E, Qt::BottomDockWidgetArea, 3}};
    for (const CCase &c : cases) {
        CManagedFrame site;
        DockBarInfo record = group({{5, true}});
        record.nDockBarID = c.dockBarId;
        const DockBarInfo records[] = {record};
        ASSERT_EQ(site.manager.MakeInitialLayout(records, 1), 0);
        site.showAndSettle();
        EXPECT_EQ(site.frame.dockWidgetArea(site.holder(5)), c.area) << c.dockBarId;
        const auto *info = dynamic_cast<const IADPaletteInfo *>(
            site.frame.panels[5]->parentWidget());
        ASSERT_NE(info, nullptr) << "the palette finds its holder as its parent";
        EXPECT_EQ(info->GetDockSide(), c.side) << c.dockBarId;
        EXPECT_EQ(info->GetDockState(), 1);
    }
}

TEST(PaletteManager, ACopySharesTheHoldersAndTheyAreDeletedOnce)
{
    CManagedFrame site;
    const DockBarInfo records[] = {group({{5, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 1), 0);
    auto copy = std::make_unique<CPaletteManager>(site.manager);
    EXPECT_EQ(copy->GetPalette(5), site.manager.GetPalette(5));
    copy.reset();
    EXPECT_EQ(site.manager.GetPalette(5), nullptr) << "the holder went with the copy";
    site.manager.ShowPalette(5, false); // a holder already gone is not touched

    // A frame that goes before its manager takes the holders and their palettes with it.
    auto manager = std::make_unique<CPaletteManager>();
    {
        CTestFrame frame;
        manager->SetDockSite(&frame);
        ASSERT_EQ(manager->MakeInitialLayout(records, 1), 0);
        EXPECT_NE(manager->GetPalette(5), nullptr);
    }
    EXPECT_EQ(manager->GetPalette(5), nullptr);
}

TEST(PaletteManager, SearchAndSubchartAloneSplitTheRightSide)
{
    CManagedFrame site;
    const DockBarInfo records[] = {group({{108, true}}), group({{101, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 2), 0);
    site.showAndSettle();
    site.manager.MakeSubchartAndSearchPanelsVisible(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(site.frame.dockWidgetArea(site.holder(108)), Qt::RightDockWidgetArea);
    EXPECT_EQ(site.frame.dockWidgetArea(site.holder(101)), Qt::RightDockWidgetArea);
    const QRect search = site.holder(108)->geometry();
    const QRect subchart = site.holder(101)->geometry();
    EXPECT_GE(subchart.top(), search.bottom()) << "below the search palette";
    EXPECT_NEAR(subchart.height(), search.height(), 12) << "half each";

    site.manager.MakeSubchartAndSearchPanelsVisible(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(site.holder(101)->TabGroup().size(), 2u);
    EXPECT_EQ(site.holder(108)->TabGroup().size(), 2u);

    CManagedFrame without;
    const DockBarInfo one[] = {group({{108, true}})};
    ASSERT_EQ(without.manager.MakeInitialLayout(one, 1), 0);
    without.showAndSettle();
    without.manager.MakeSubchartAndSearchPanelsVisible(true);
    EXPECT_EQ(without.frame.dockWidgetArea(without.holder(108)), Qt::LeftDockWidgetArea)
        << "nothing without the sub-chart palette";
}

QTabBar *frameTabBar(QMainWindow &frame)
{
    for (QTabBar *bar : frame.findChildren<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->isVisible() && bar->count() > 1)
            return bar;
    return nullptr;
}

TEST(PaletteManager, TabCaptionsAndTheTabContextMenu)
{
    constexpr std::uint32_t kMenu = 0x7A01;
    registerPanovexMenu(kMenu, {{4711, 0, {}}, {}, {4712, 0, {}}});
    CManagedFrame site;
    const DockBarInfo records[] = {group({{7, true}, {8, true}, {9, true}}), group({{20, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 2), 0);
    site.showAndSettle();
    EXPECT_EQ(site.holder(20)->windowTitle(), QStringLiteral("Panel 20"));
    site.manager.ShowPalette(8, false);
    QCoreApplication::processEvents();
    QTabBar *tabs = frameTabBar(site.frame);
    ASSERT_NE(tabs, nullptr);
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    EXPECT_EQ(texts, (QStringList{"Tab 7", "Tab 8", "Tab 9"}));

    QMenu menu;
    site.manager.CreateTabContextMenu(tabs, kMenu, menu);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(menu.actions()[1]->isSeparator());
    menu.actions()[2]->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(site.frame.commands, std::vector<std::uint32_t>{4712});

    site.manager.CloseActivePalette();
    QCoreApplication::processEvents();
    EXPECT_FALSE(site.manager.IsPaletteVisible(8, false)) << "the selected tab closes";
    EXPECT_TRUE(site.manager.IsPaletteVisible(7, false));
    EXPECT_TRUE(site.manager.IsPaletteVisible(9, false));

    // A tab row that is not the main window's names no tab group.
    QTabBar stranger;
    stranger.addTab(QStringLiteral("x"));
    stranger.show();
    QMenu other;
    site.manager.CreateTabContextMenu(&stranger, kMenu, other);
    site.manager.CloseActivePalette();
    QCoreApplication::processEvents();
    EXPECT_TRUE(site.manager.IsPaletteVisible(7, false));
    EXPECT_TRUE(site.manager.IsPaletteVisible(9, false));
}

TEST(PaletteManager, NamedToolBarsAndNoDockMenuEntryForFindByPhoto)
{
    CManagedFrame site;
    const DockBarInfo records[] = {group({{106, true}}), group({{5, true}})};
    ASSERT_EQ(site.manager.MakeInitialLayout(records, 2), 0);
    QToolBar *named = site.frame.addToolBar(QStringLiteral("Standard"));
    site.frame.addToolBar(new QToolBar(&site.frame));
    std::vector<QToolBar *> bars{nullptr};
    site.manager.GetToolControlBars(bars);
    ASSERT_EQ(bars.size(), 2u) << "appended, the unnamed bar left out";
    EXPECT_EQ(bars[1], named);

    std::unique_ptr<QMenu> dockMenu(site.frame.createPopupMenu());
    ASSERT_NE(dockMenu, nullptr);
    QStringList entries;
    for (QAction *action : dockMenu->actions())
        if (action->isVisible() && !action->isSeparator())
            entries << action->text();
    EXPECT_TRUE(entries.contains(QStringLiteral("Panel 5")));
    EXPECT_FALSE(entries.contains(QStringLiteral("Panel 106")));
}

} // namespace kvx::test::PaletteManagerTest
