// The classic toolbars: the counted initialisers and the items that share them, the bars made
// from the main program's filler, docked in list order (a bar below its listed neighbour, one
// whose neighbour is not listed alone), hidden after docking when they start invisible, the
// combo boxes of the zoom and groups bars, the layout restored from the stored settings and
// the tool's destruction.

#include "BarsTestSupport.h"
#include "Common/TestSupport/TestSupport.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/Bars/BarFieldAction.h"
#include "Sharvel/Bars/FieldToolBarInit.h"
#include "Sharvel/Bars/StandardTool.h"
#include "Sharvel/Bars/ToolItem.h"
#include "Sharvel/Bars/ZTExtMenuBar.h"
#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::StandardToolTest {

using namespace nmZTUI;
using namespace nmZTUI::DataFilling;
using namespace nmZTUI::ToolBar;

const QString kProfile = QStringLiteral("StandardToolTest");

/// The main program's description of its bars by type.
class CButtonInfo final : public IUIToolButtonInfo
{
public:
    struct CType
    {
        std::vector<unsigned> buttons;
        unsigned dockBar = CZTExtToolBar::kDockBarTop;
        bool visible = true;
    };
    int GetButtonCount(EToolBarType type) override { return int(types[type].buttons.size()); }
    const unsigned *GetButtons(EToolBarType type) override { return types[type].buttons.data(); }
    unsigned GetDockBarId(EToolBarType type) override { return types[type].dockBar; }
    bool IsVisible(EToolBarType type) override { return types[type].visible; }
    QString GetProfileName() override { return kProfile; }
    std::map<int, CType> types;
};

class CFiller final : public IToolFiller
{
public:
    unsigned GetDockNeighbour(unsigned barId) override
    {
        const auto it = neighbours.find(barId);
        return it == neighbours.end() ? 0 : it->second;
    }
    void GetItems(ItemList &out) override { out = items; }
    void Prepare() override { ++prepared; }
    QString GetProfileName() override { return kProfile; }
    void OnDockingEnabled(QMainWindow *frame, bool enabled) override
    {
        docking.emplace_back(frame, enabled);
    }
    /// An item for bar `id` titled `title`, set up by `init` (the item takes its reference).
    void add(unsigned id, const char *title, CItemInit *init)
    {
        auto item = std::make_shared<CToolItem>();
        item->SetItemID(id);
        item->SetTextInTool(QString::fromLatin1(title));
        item->SetInitMethod(init);
        if (init)
            init->Release();
        items.push_back(item);
    }

    ItemList items;
    std::map<unsigned, unsigned> neighbours;
    int prepared = 0;
    std::vector<std::pair<QMainWindow *, bool>> docking;
};

/// Counts its deletion.
class CCountedInit final : public CToolBarInit
{
public:
    CCountedInit(IUIToolButtonInfo *info, int type, int &deleted)
        : CToolBarInit(info, type)
        , m_deleted(deleted)
    {}
    ~CCountedInit() override { ++m_deleted; }
    void AfterInit(CZTExtToolBar *bar) override { afterInit.push_back(bar); }
    std::vector<CZTExtToolBar *> afterInit;

private:
    int &m_deleted;
};

class StandardTool : public ::testing::Test
{
protected:
    StandardTool()
        : manager(&route, nullptr, kProfile)
        , tool(&frame, &manager)
    {
        frame.resize(900, 600);
    }

    CZTExtToolBar *bar(unsigned id) const
    {
        for (CZTExtToolBar *made : tool.Bars())
            if (made->GetBarId() == id)
                return made;
        return nullptr;
    }

    Commands::CCommandRoute route;
    Commands::CCommandManager manager;
    CBarsTestFrame frame;
    CButtonInfo info;
    CFiller filler;
    CStandardTool tool;
};

TEST(UnkSimpleImpl, CountsFromOneAndDeletesAtZero)
{
    int deleted = 0;
    auto *init = new CCountedInit(nullptr, 0, deleted);
    void *object = init;
    EXPECT_EQ(init->QueryInterface(nullptr, &object), CUnkSimpleImpl::kNotImplemented);
    EXPECT_EQ(object, nullptr);
    {
        CToolItem item;
        item.SetInitMethod(init);
        CToolItem copy(item);
        EXPECT_EQ(copy.GetInitMethod(), init);
        EXPECT_EQ(init->Release(), 2u); // the maker's reference goes
        CToolItem other;
        other = copy;
        item.SetInitMethod(nullptr);
        copy.SetInitMethod(nullptr);
        EXPECT_EQ(deleted, 0);
    }
    // The last item that held it let it go.
    EXPECT_EQ(deleted, 1);
}

TEST(ToolBarInit, WithoutInformationTheBarStaysAsItWasMade)
{
    CZTExtToolBar bar;
    Commands::CCommandRoute route;
    Commands::CCommandManager manager(&route);
    bar.SetCommandSources(&manager, nullptr);
    CToolBarInit init(nullptr, 3);
    init(&bar);
    EXPECT_TRUE(bar.actions().isEmpty());
    EXPECT_EQ(bar.GetDockBarId(), CZTExtToolBar::kDockBarTop);
    EXPECT_TRUE(bar.IsStartVisible());
    EXPECT_EQ(init.GetAfxState(), 0u);
    EXPECT_FALSE(init.IsVisible());

    // The placeholder menu: one popup holding command 10.
    CToolBarInit other(nullptr, 0);
    std::unique_ptr<QMenu> menu(other.CreateDummyMenu(nullptr));
    ASSERT_EQ(menu->actions().size(), 1);
    QMenu *popup = menu->actions().front()->menu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title(), QStringLiteral("ToolBarInit_Dummy"));
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(Commands::CCommandManager::CommandId(popup->actions().front()), 10u);
}

TEST_F(StandardTool, BarsAreMadeFromTheFillerAndDockedInListOrder)
{
    int deleted = 0;
    info.types[1].buttons = {101, 0, 102};
    info.types[2].buttons = {201};
    info.types[3].buttons = {301};
    info.types[3].dockBar = CZTExtToolBar::kDockBarLeft;
    info.types[4].buttons = {401};
    info.types[4].visible = false;
    auto *first = new CCountedInit(&info, 1, deleted);
    first->AddRef(); // kept by the test to see AfterInit
    filler.add(59500, "Standard", first);
    filler.add(59501, "Second", new CToolBarInit(&info, 2));
    filler.add(59502, "Left", new CToolBarInit(&info, 3));
    filler.add(59503, "Hidden", new CToolBarInit(&info, 4));
    filler.items.push_back(nullptr);  // an empty entry is skipped
    filler.neighbours[59501] = 59500; // below the first
    filler.neighbours[59502] = 12345; // not listed: alone
    tool.Create(&filler);

    EXPECT_EQ(filler.prepared, 1);
    ASSERT_EQ(filler.docking.size(), 1u);
    EXPECT_EQ(filler.docking[0].first, &frame);
    ASSERT_EQ(tool.Bars().size(), 4u);
    EXPECT_EQ(bar(59500)->windowTitle(), QStringLiteral("Standard"));
    EXPECT_EQ(bar(59500)->actions().size(), 3);
    EXPECT_TRUE(bar(59500)->actions()[1]->isSeparator());
    EXPECT_EQ(frame.toolBarArea(bar(59500)), Qt::TopToolBarArea);
    EXPECT_EQ(frame.toolBarArea(bar(59501)), Qt::TopToolBarArea);
    EXPECT_EQ(frame.toolBarArea(bar(59502)), Qt::LeftToolBarArea);
    // The second bar starts a row of its own: a break before it.
    EXPECT_TRUE(frame.toolBarBreak(bar(59501)));
    EXPECT_FALSE(frame.toolBarBreak(bar(59502)));

    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QRect upper = bar(59500)->geometry();
    const QRect lower = bar(59501)->geometry();
    EXPECT_GE(lower.top(), upper.bottom()) << "the second bar in the row below its neighbour";
    EXPECT_EQ(lower.left(), upper.left());
    EXPECT_LT(bar(59502)->geometry().right(), upper.left() + 1 + bar(59502)->width());
    // The invisible one was made, docked, then hidden.
    EXPECT_EQ(frame.toolBarArea(bar(59503)), Qt::TopToolBarArea);
    EXPECT_FALSE(bar(59503)->isVisible());
    EXPECT_TRUE(bar(59500)->isVisible());

    tool.AfterCreate(&filler);
    EXPECT_EQ(first->afterInit, std::vector<CZTExtToolBar *>{bar(59500)});
    first->Release();
}

TEST_F(StandardTool, TheZoomAndGroupsBarsShowTheirCombos)
{
    info.types[1].buttons = {500, 501, 502};
    info.types[2].buttons = {600, 601};
    filler.add(59510, "Zoom", new CInitZoomToolbar(&info, 1, 500, 501));
    filler.add(59511, "Groups", new CInitGroupsToolbar(&info, 2, 600));
    tool.Create(&filler);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    struct Row
    {
        unsigned bar;
        int at;
        bool combo;
        bool editable;
        int width;
    };
    const Row rows[] = {
        {59510, 0, true, true, 70},   {59510, 1, true, false, 80}, {59510, 2, false, false, 0},
        {59511, 0, true, false, 100}, {59511, 1, false, false, 0},
    };
    for (const Row &row : rows) {
        QAction *action = bar(row.bar)->actions().at(row.at);
        auto *field = dynamic_cast<CBarFieldAction *>(action);
        EXPECT_EQ(field != nullptr, row.combo) << row.bar << " " << row.at;
        if (!field)
            continue;
        auto *combo = dynamic_cast<QComboBox *>(bar(row.bar)->widgetForAction(field));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->isEditable(), row.editable);
        EXPECT_EQ(combo->width(), row.width);
        EXPECT_TRUE(field->Field().m_bResizable);
    }
    // A command the profile does not hold is left alone.
    CZTExtToolBar alone;
    CInitGroupsToolbar groups(&info, 7, 999);
    groups(&alone);
    EXPECT_EQ(manager.CmdGetPtr(999), nullptr);
}

TEST_F(StandardTool, TheLayoutComesBackFromTheStoredSettings)
{
    zt::test::ScopedEnv config("XDG_CONFIG_HOME", zt::test::makeTempFolder().toLocal8Bit());
    zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                        QStringLiteral("StandardToolTest"));
    info.types[1].buttons = {101};
    info.types[2].buttons = {201};
    filler.add(59520, "One", new CToolBarInit(&info, 1));
    filler.add(59521, "Two", new CToolBarInit(&info, 2));
    tool.Create(&filler);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_FALSE(tool.LoadBarState(QStringLiteral("Veltrane"), QStringLiteral("StandardToolTest"),
                                   QString::fromLatin1(CMainFrameBase::kWorkspaceSection),
                                   zt::platform::HKEY_CURRENT_USER, 0))
        << "nothing stored yet";

    // The user moved the second bar to the left and hid the first; the frame saves it.
    frame.addToolBar(Qt::LeftToolBarArea, bar(59521));
    bar(59520)->hide();
    ASSERT_TRUE(frame.SaveWorkspace());
    EXPECT_FALSE(tool.SaveBarState(QString(), QString(), QString(), 0, 0));
    frame.addToolBar(Qt::TopToolBarArea, bar(59521));
    bar(59520)->show();

    EXPECT_TRUE(tool.LoadBarState(QStringLiteral("Veltrane"), QStringLiteral("StandardToolTest"),
                                  QString::fromLatin1(CMainFrameBase::kWorkspaceSection),
                                  zt::platform::HKEY_CURRENT_USER, 0));
    EXPECT_EQ(frame.toolBarArea(bar(59521)), Qt::LeftToolBarArea);
    EXPECT_FALSE(bar(59520)->isVisible());
    zt::platform::setProfileRegistryKey(QString(), QString());
}

TEST_F(StandardTool, DestroyNeedsTheMenuBarsWindow)
{
    info.types[1].buttons = {101};
    filler.add(59530, "One", new CToolBarInit(&info, 1));
    tool.Create(&filler);
    ASSERT_EQ(tool.Bars().size(), 1u);
    QPointer<CZTExtToolBar> made(tool.Bars().front());
    EXPECT_FALSE(tool.Destroy());
    EXPECT_TRUE(made);
    EXPECT_EQ(tool.Bars().size(), 1u);
    EXPECT_FALSE(tool.TranslateMainFrameMessage(nullptr));

    tool.MenuBar()->CreateWindowOn(&frame);
    EXPECT_EQ(frame.menuBar(), tool.MenuBar());
    EXPECT_TRUE(tool.Destroy());
    EXPECT_FALSE(made);
    EXPECT_TRUE(tool.Bars().empty());
    EXPECT_EQ(tool.MenuBar(), nullptr);
    EXPECT_FALSE(tool.Destroy()) << "the frame is forgotten";
    CStandardTool frameless(nullptr);
    EXPECT_FALSE(frameless.LoadBarState(QString(), QString(), QString(), 0, 0));
}

TEST(StandardToolFrame, BarsGoneWithTheirFrameAreNotDeletedAgain)
{
    Commands::CCommandRoute route;
    Commands::CCommandManager manager(&route, nullptr, kProfile);
    CButtonInfo info;
    info.types[1].buttons = {101};
    CFiller filler;
    filler.add(59540, "One", new CToolBarInit(&info, 1));
    auto *frame = new CBarsTestFrame;
    CStandardTool tool(frame, &manager);
    tool.Create(&filler);
    ASSERT_EQ(tool.Bars().size(), 1u);
    tool.MenuBar()->CreateWindowOn(frame);
    delete frame;
    EXPECT_TRUE(tool.Bars().empty());
    EXPECT_FALSE(tool.Destroy());
    EXPECT_FALSE(tool.LoadBarState(QString(), QString(), QString(), 0, 0));
}

} // namespace kvx::test::StandardToolTest
