// The menus the frame fills when they open, on a real project: the tool bars checked when
// shown, the charts scenario by scenario with the current one checked ("--invalid name--" for
// one without a name), the listed expression groups, at most 16 levels, the popups greyed
// while no chart is open, nothing done in customise mode, and a chosen generated command
// reaching the frame with what it stands for.

#include "BarsTestSupport.h"
#include "Corvalin/Annotations/ExpGroup.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Panovex/Resources/PanovexMenus.h"
#include "Sharvel/Bars/FrameMenus.h"
#include "Sharvel/Bars/ProjectMenuContent.h"
#include "Sharvel/Bars/ZTCustomizeSite.h"
#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

namespace kvx::test::FrameMenusTest {

using namespace nmZTUI;
using Commands::CCommandManager;

constexpr unsigned kLevelsPlaceholder = 34000;
constexpr unsigned kGroupsPlaceholder = 34001;
constexpr unsigned kChartsPlaceholder = 34002;
constexpr unsigned kToolBarsPlaceholder = 34003;
constexpr unsigned kFirstLevel = 34100;
constexpr unsigned kFirstChart = 34200;
constexpr unsigned kFirstGroup = 34300;

/// The content of a project the test built: the view, its chart and its levels are the test's.
class CTestContent final : public CProjectMenuContent
{
public:
    bool HasActiveView() override { return view; }
    bool GetLevels(int &count, int &visible) override
    {
        count = levels;
        visible = visibleLevels;
        return view;
    }
    bool PassToView(QMenu *) override
    {
        ++passed;
        return false;
    }

    XProject *project = nullptr;
    XChart *chart = nullptr;
    bool view = true;
    int levels = 0;
    int visibleLevels = 0;
    int passed = 0;

protected:
    XProject *Project() override { return project; }
    XChart *CurrentChart() override { return chart; }
};

class FrameMenus : public ::testing::Test
{
protected:
    FrameMenus()
        : org(12)
        , site(&frame)
        , menus(&frame, &content, &site, &manager)
    {
        frame.OnCreate();
        content.project = org.project.Get();
        content.chart = chart(0);
        menus.RegisterPopupType(CFrameMenus::kLevelsPopup, kLevelsPlaceholder);
        menus.RegisterPopupType(CFrameMenus::kGroupsPopup, kGroupsPlaceholder);
        menus.RegisterPopupType(CFrameMenus::kChartsPopup, kChartsPlaceholder);
        menus.RegisterPopupType(CFrameMenus::kToolBarsPopup, kToolBarsPlaceholder);
        menus.RegisterPopupType(CFrameMenus::kFirstLevelCommandKey, kFirstLevel);
        menus.RegisterPopupType(CFrameMenus::kFirstChartCommandKey, kFirstChart);
        menus.RegisterPopupType(CFrameMenus::kFirstGroupCommandKey, kFirstGroup);
        route.SetLevel(Commands::CCommandRoute::eFrame, &frameTable);
    }

    XChart *chart(std::size_t at) const
    {
        return dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().at(at)));
    }
    template <typename Edit> void step(Edit edit)
    {
        org.project->OpenStep(1, 2, true);
        edit();
        XUpdator *update = org.project->FinishStep();
        ASSERT_NE(update, nullptr);
        update->Reset();
    }
    void rename(XObj *object, const QString &name)
    {
        step([&] {
            XVariant text;
            text.SetText(name);
            dynamic_cast<XDataUnknown *>(object)->SetValue(text);
        });
    }
    /// A new expression group named `name`, listed in the groups control or not; its id.
    int newGroup(const char *name, bool listed)
    {
        int id = -1;
        step([&] {
            XPtr<XChCriteria> criteria;
            org.project->NewCriteria(&criteria, -1);
            ASSERT_TRUE(criteria);
            id = dynamic_cast<XDataUnknown *>(criteria.Get())->GetId();
            XPtr<XChExpGroup> found;
            ASSERT_TRUE(org.project->GetExpGroup(id, &found));
            auto *group = dynamic_cast<CExpGroup *>(found.Get());
            ASSERT_NE(group, nullptr);
            XVariant text;
            text.SetText(QString::fromLatin1(name));
            group->SetValue(text);
            XPropAuto<CExpGroupStyleProp> style(CExpGroupStyle::mGroupFlag);
            style.m_groupFlag = listed ? 1 : 0;
            group->SetProp(&style);
        });
        return id;
    }
    /// A popup: `before`, the placeholder of `placeholder` (none: no placeholder), `after`.
    QMenu *popup(unsigned placeholder, const QStringList &before = {},
                 const QStringList &after = {})
    {
        auto *menu = new QMenu(&frame);
        for (const QString &text : before)
            menu->addAction(text);
        if (placeholder != 0)
            menu->addAction(manager.Action(placeholder, QStringLiteral("placeholder")));
        for (const QString &text : after)
            menu->addAction(text);
        return menu;
    }
    static QStringList texts(const QMenu *menu)
    {
        QStringList all;
        for (const QAction *action : menu->actions())
            all << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
        return all;
    }
    long prepare(QMenu *menu, unsigned *flags = nullptr)
    {
        CMenuPreparation preparation;
        preparation.m_pPopup = menu;
        const long answer = menus.OnExtMenuPrepareOneMenuLevel(preparation);
        if (flags)
            *flags = preparation.m_nFlags;
        return answer;
    }

    CGeneratedChart org;
    CBarsTestFrame frame;
    CZTCustomizeSite site;
    Commands::CCommandRoute route;
    Commands::CCommandTable frameTable;
    CCommandManager manager{&route};
    CTestContent content;
    CFrameMenus menus;
};

TEST_F(FrameMenus, LevelsAreAtMostSixteenAndKeepThePopupsOtherItemsThen)
{
    struct Row
    {
        int levels;
        int visible;
        QStringList expected;
    };
    QStringList sixteen;
    for (int level = 1; level <= 16; ++level)
        sixteen << QString::number(level) + (level == 4 ? QStringLiteral("*") : QString());
    const std::vector<Row> rows = {
        {20, 4, sixteen + QStringList{QStringLiteral("Above"), QStringLiteral("Below")}},
        {3, 2, {QStringLiteral("1"), QStringLiteral("2*"), QStringLiteral("3")}},
        {0, 0, {}},
    };
    for (const Row &row : rows) {
        content.levels = row.levels;
        content.visibleLevels = row.visible;
        std::unique_ptr<QMenu> menu(
            popup(kLevelsPlaceholder, {QStringLiteral("Above")}, {QStringLiteral("Below")}));
        unsigned flags = 0;
        prepare(menu.get(), &flags);
        EXPECT_EQ(texts(menu.get()), row.expected) << row.levels;
        EXPECT_EQ(flags, CFrameMenus::kChangedFlag);
        if (row.levels > 0) {
            EXPECT_EQ(CCommandManager::CommandId(menu->actions().front()), kFirstLevel);
        }
    }
    // The levels are filled only with a view; the view is then asked.
    EXPECT_EQ(content.passed, 3);
    content.view = false;
    std::unique_ptr<QMenu> menu(popup(kLevelsPlaceholder));
    prepare(menu.get());
    EXPECT_EQ(texts(menu.get()), QStringList{QStringLiteral("placeholder")});
}

TEST_F(FrameMenus, ChartsAreListedScenarioByScenarioWithTheCurrentOneChecked)
{
    ASSERT_TRUE(org.built);
    // A second scenario with a chart of its own, one chart without a name.
    COrgGenerator second(*org.project, 5, 7);
    ASSERT_EQ(second.Build(), COrgGenerator::EBuild::Built);
    XChart *other = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(second.Charts().front()));
    rename(chart(0), QStringLiteral("Head office"));
    rename(other, QString());
    content.chart = other;

    std::unique_ptr<QMenu> menu(
        popup(kChartsPlaceholder, {QStringLiteral("Above")}, {QStringLiteral("Below")}));
    unsigned flags = 0;
    EXPECT_EQ(prepare(menu.get(), &flags), 0);
    EXPECT_EQ(flags, CFrameMenus::kChangedFlag);
    const QStringList shown = texts(menu.get());
    ASSERT_EQ(shown.size(), 2 + int(org.generator->Charts().size()) + int(second.Charts().size()));
    EXPECT_EQ(shown.front(), QStringLiteral("Above"));
    EXPECT_EQ(shown[1], QStringLiteral("Head office"));
    // The second scenario's charts come after the first's; its first chart is current.
    const qsizetype otherAt = 1 + qsizetype(org.generator->Charts().size());
    EXPECT_EQ(shown[otherAt], QStringLiteral("--invalid name--*"));
    EXPECT_EQ(shown.filter(QStringLiteral("*")).size(), 1);
    EXPECT_EQ(shown.back(), QStringLiteral("Below"));
    // Types 3 to 1 end the handling: the view is not asked.
    EXPECT_EQ(content.passed, 0);

    // The chosen one reaches the frame with its chart.
    XChart *chosen = nullptr;
    frameTable.RegisterRange(kFirstChart, kFirstChart + 99, [&](unsigned id) {
        ASSERT_TRUE(menus.GetGeneratedChart(id, chosen));
    });
    QAction *last = menu->actions()[otherAt];
    EXPECT_EQ(CCommandManager::CommandId(menu->actions()[1]), kFirstChart);
    last->trigger();
    EXPECT_EQ(chosen, other);
    XChart *none = nullptr;
    EXPECT_FALSE(menus.GetGeneratedChart(kFirstChart + 50, none));
}

TEST_F(FrameMenus, ListedGroupsWithTheCurrentOneReachTheFrame)
{
    ASSERT_TRUE(org.built);
    const int north = newGroup("North", true);
    newGroup("Hidden", false);
    const int south = newGroup("South", true);
    std::unique_ptr<QMenu> menu(popup(kGroupsPlaceholder, {}, {QStringLiteral("Below")}));
    prepare(menu.get());
    // The project's own listed groups come first (a new project has one), then the new ones.
    QStringList shown = texts(menu.get());
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(
        shown.mid(shown.size() - 3),
        (QStringList{QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("Below")}));
    EXPECT_FALSE(shown.contains(QStringLiteral("Hidden")));
    const qsizetype southAt = shown.size() - 2;
    int key = -1;
    frameTable.RegisterRange(kFirstGroup, kFirstGroup + 99,
                             [&](unsigned id) { menus.GetGeneratedGroup(id, key); });
    menu->actions()[southAt]->trigger();
    EXPECT_EQ(key, south);
    EXPECT_NE(north, south);
    // The chart's own group is the current one.
    auto *own = dynamic_cast<CChart *>(content.chart);
    ASSERT_NE(own, nullptr);
    std::int32_t shownGroup = north;
    step([&] { own->SetFieldValue(CChart::tagGroupExpr, &shownGroup, 0); });
    std::unique_ptr<QMenu> again(popup(kGroupsPlaceholder));
    prepare(again.get());
    shown = texts(again.get());
    EXPECT_EQ(shown.filter(QStringLiteral("*")), QStringList{QStringLiteral("North*")});
    // Filled again, the map holds the new items only.
    EXPECT_TRUE(menus.GetGeneratedGroup(kFirstGroup + unsigned(shown.size() - 2), key));
    EXPECT_EQ(key, north);
    EXPECT_FALSE(menus.GetGeneratedGroup(kFirstGroup + unsigned(shown.size()), key));
}

TEST_F(FrameMenus, ToolBarsAreListedCheckedWhenShown)
{
    auto *shown = new nmZTUI::ToolBar::CZTExtToolBar(&frame);
    shown->setWindowTitle(QStringLiteral("Standard"));
    shown->SetBarId(59500);
    auto *hidden = new nmZTUI::ToolBar::CZTExtToolBar(&frame);
    hidden->setWindowTitle(QStringLiteral("Zoom"));
    hidden->SetBarId(59501);
    auto *untitled = new nmZTUI::ToolBar::CZTExtToolBar(&frame);
    untitled->SetBarId(59502);
    frame.addToolBar(shown);
    frame.addToolBar(hidden);
    frame.addToolBar(untitled);
    hidden->hide();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    std::unique_ptr<QMenu> menu(popup(kToolBarsPlaceholder));
    prepare(menu.get());
    EXPECT_EQ(texts(menu.get()),
              (QStringList{QStringLiteral("Standard*"), QStringLiteral("Zoom")}));
    EXPECT_EQ(CCommandManager::CommandId(menu->actions()[1]), 59501u);
    menu->actions()[1]->trigger();
    EXPECT_TRUE(hidden->isVisible());
}

TEST_F(FrameMenus, PopupsListedAsDisabledAreGreyedWithoutAChart)
{
    menus.AddDisabledPopupMenu(35000);
    std::unique_ptr<QMenu> menu(popup(0));
    QMenu *needsChart = menu->addMenu(QStringLiteral("Layout"));
    needsChart->addAction(manager.Action(35000));
    QMenu *free = menu->addMenu(QStringLiteral("Window"));
    free->addAction(manager.Action(35001));
    struct Row
    {
        bool view;
        bool needsChartEnabled;
    };
    for (const Row row : {Row{false, false}, Row{true, true}, Row{false, false}}) {
        content.view = row.view;
        unsigned flags = 0;
        prepare(menu.get(), &flags);
        EXPECT_EQ(needsChart->menuAction()->isEnabled(), row.needsChartEnabled) << row.view;
        EXPECT_TRUE(free->menuAction()->isEnabled());
        EXPECT_EQ(flags, row.view ? 0u : CFrameMenus::kChangedFlag);
    }
}

TEST_F(FrameMenus, CustomiseModeFillsAndGreysNothing)
{
    site.SetCustomizeMode(true);
    menus.AddDisabledPopupMenu(35000);
    content.view = false;
    std::unique_ptr<QMenu> menu(popup(kChartsPlaceholder));
    QMenu *needsChart = menu->addMenu(QStringLiteral("Layout"));
    needsChart->addAction(manager.Action(35000));
    unsigned flags = 0;
    EXPECT_EQ(prepare(menu.get(), &flags), 0);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(texts(menu.get()),
              (QStringList{QStringLiteral("placeholder"), QStringLiteral("Layout")}));
    EXPECT_TRUE(needsChart->menuAction()->isEnabled());
}

TEST_F(FrameMenus, TheTabDocksMenuIsThePaletteManagersWhenTheFrameNamesOne)
{
    constexpr unsigned kTabMenu = 0x7A41;
    registerPanovexMenu(kTabMenu, {{4711, 0, {}}, {}, {4712, 0, {}}});
    auto *tabs = new QTabBar(&frame);
    QMenu menu;
    EXPECT_EQ(menus.OnConstructPopupMenu(nullptr, true, menu), 0) << "not over a tab row";
    EXPECT_EQ(menus.OnConstructPopupMenu(tabs, true, menu), 1) << "the frame names no menu";
    EXPECT_TRUE(menu.actions().isEmpty());
    frame.tabMenu = kTabMenu;
    EXPECT_EQ(menus.OnConstructPopupMenu(tabs, false, menu), 1);
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_EQ(menus.OnConstructPopupMenu(tabs, true, menu), 1);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(menu.actions()[1]->isSeparator());
}

TEST_F(FrameMenus, AWatchedMenuIsFilledWhenItOpens)
{
    content.levels = 2;
    content.visibleLevels = 1;
    std::unique_ptr<QMenu> menu(popup(kLevelsPlaceholder));
    menus.WatchMenu(menu.get());
    menu->popup(QPoint(0, 0));
    EXPECT_EQ(texts(menu.get()), (QStringList{QStringLiteral("1*"), QStringLiteral("2")}));
    menu->hide();
}

} // namespace kvx::test::FrameMenusTest
