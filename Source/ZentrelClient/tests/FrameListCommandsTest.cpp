// The main window's filled lists in its own frame, over a document of two designed charts: a
// menu holding the places of the chart and group lists (as a ribbon the user keeps holds them)
// lists, as it opens, the document's charts with the one shown checked and the groups made
// through Create Group; a chart entry shows its chart's page (the shown one only re-selects its
// tab), a group entry makes the chart show the group in one step "Change groups" that one Undo
// takes back; each opening lists what is there then; with no chart open a sub-menu holding a
// list's place is greyed.

#include "ProgramFrameTestSupport.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"
#include "UndoStepsSupport.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Groups/GroupExprPg.h"
#include "ZentrelClient/Frame/FrameListCommands.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/MainFrameBars.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <memory>

namespace kvx::test::FrameListCommandsTest {
namespace {

using nmZTUI::Commands::CCommandManager;

struct SEntry
{
    unsigned command = 0;
    QString text;
    bool checked = false;
    bool enabled = false;
    QAction *action = nullptr;
};

class FrameListCommands : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        own = dynamic_cast<CMainFrame *>(main);
        ASSERT_NE(own, nullptr);
        // A menu holding the two lists' places, made of the window's command actions as the
        // ribbon makes its menus, and a menu with it as its sub-menu.
        lists = std::make_unique<QMenu>();
        lists->setTitle(QStringLiteral("Charts"));
        lists->addAction(
            main->Commands().Action(CFrameListCommands::kChartList, QStringLiteral("Charts")));
        groups = std::make_unique<QMenu>();
        groups->setTitle(QStringLiteral("Groups"));
        groups->addAction(
            main->Commands().Action(CFrameListCommands::kGroupList, QStringLiteral("Groups")));
        outer = std::make_unique<QMenu>();
        outer->addMenu(lists.get());
        outer->addMenu(groups.get());
        own->Bars().FrameLists().Watch(outer.get());
        ASSERT_NE(ShowPage(0), nullptr);
    }
    void TearDown() override
    {
        lists->hide();
        groups->hide();
        outer->hide();
        CProgramFrameFixture::TearDown();
    }
    /// Opens a list's menu (the charts' unless told) as the user does; its entries.
    std::vector<SEntry> Open(QMenu *menu = nullptr)
    {
        menu = menu ? menu : lists.get();
        menu->hide();
        menu->popup(main->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::processEvents();
        std::vector<SEntry> entries;
        for (QAction *action : menu->actions()) {
            const unsigned id = CCommandManager::CommandId(action);
            if (id >= CFrameListCommands::kFirstChartEntry &&
                id <= CFrameListCommands::kLastGroupEntry)
                entries.push_back(
                    {id, action->text(), action->isChecked(), action->isEnabled(), action});
        }
        return entries;
    }
    CZentrelView *View() const
    {
        int page = -1;
        tabs->GetActiveTab(page);
        return dynamic_cast<CZentrelView *>(tabs->PageView(page));
    }
    int ShownPage() const
    {
        int page = -1;
        tabs->GetActiveTab(page);
        return page;
    }
    /// Makes a group named `name` through Create Group.
    void CreateGroup(const QString &name)
    {
        prompter.OnModal([name](QDialog &dialog) {
            auto *sheet = dynamic_cast<CGroupDialog *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            sheet->ExpressionPage()->NameEdit()->setText(name);
            sheet->ExpressionPage()->ViewGroupCheck()->setChecked(false);
            sheet->accept();
        });
        ASSERT_TRUE(main->SendCommand(nmCommand::kCreateGroup));
        QCoreApplication::processEvents();
        prompter.OnModal({});
    }
    /// The name of the group the shown chart shows; empty for none.
    QString ShownGroup() const
    {
        XPtr<XObj> shown;
        View()->GetXChart()->GetOwnGroupExpr(&shown);
        XVariant name;
        auto *data = dynamic_cast<XDataUnknown *>(shown.Get());
        return data && data->GetValue(name) ? name.GetText() : QString();
    }

    CMainFrame *own = nullptr;
    std::unique_ptr<QMenu> lists;
    std::unique_ptr<QMenu> groups;
    std::unique_ptr<QMenu> outer;
};

TEST_F(FrameListCommands, TheChartListShowsTheChosenChartsPageWithTheShownOneChecked)
{
    std::vector<SEntry> entries = Open();
    ASSERT_EQ(entries.size(), 2u) << "the document's two charts";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(entries[std::size_t(i)].command, CFrameListCommands::kFirstChartEntry + i);
        EXPECT_EQ(entries[std::size_t(i)].text, tabs->PageText(i));
        EXPECT_TRUE(entries[std::size_t(i)].enabled);
    }
    EXPECT_TRUE(entries[0].checked);
    EXPECT_FALSE(entries[1].checked);

    entries[1].action->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownPage(), 1);
    entries = Open();
    ASSERT_EQ(entries.size(), 2u) << "the last opening's entries went";
    EXPECT_FALSE(entries[0].checked);
    EXPECT_TRUE(entries[1].checked);

    // The chart shown: its tab only selected again.
    CZTView *shown = tabs->PageView(1);
    entries[1].action->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_EQ(tabs->PageView(1), shown);
    entries[0].action->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_FALSE(document->IsModified()) << "showing a chart changes nothing";
}

TEST_F(FrameListCommands, AGroupEntryShowsItsGroupInOneStepThatUndoTakesBack)
{
    CreateGroup(QStringLiteral("Finance"));
    CreateGroup(QStringLiteral("Sales"));
    ASSERT_TRUE(ShownGroup().isEmpty());
    std::vector<SEntry> listed = Open(groups.get());
    std::vector<SEntry> made;
    for (const SEntry &entry : listed)
        if (entry.text == QLatin1String("Finance") || entry.text == QLatin1String("Sales"))
            made.push_back(entry);
    ASSERT_EQ(made.size(), 2u) << "the two groups made";
    EXPECT_EQ(made[0].text, QStringLiteral("Finance"));
    EXPECT_EQ(made[1].text, QStringLiteral("Sales"));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].command, CFrameListCommands::kFirstGroupEntry + i);
        EXPECT_FALSE(listed[i].checked) << "the chart shows every box";
    }
    for (const SEntry &group : made)
        EXPECT_TRUE(group.enabled) << "a group of a plain condition can be shown";

    const std::size_t steps = undoNames(document->GetXProject()).size();
    made[1].action->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownGroup(), QStringLiteral("Sales"));
    const std::vector<QString> names = undoNames(document->GetXProject());
    ASSERT_EQ(names.size(), steps + 1) << "one step";
    EXPECT_EQ(names.front(), QStringLiteral("Change groups"));
    // The next opening checks the group shown.
    bool salesChecked = false;
    for (const SEntry &entry : Open(groups.get()))
        if (entry.text == QLatin1String("Sales"))
            salesChecked = entry.checked;
    EXPECT_TRUE(salesChecked);

    ASSERT_TRUE(main->SendCommand(nmCommand::kEditUndo));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShownGroup().isEmpty()) << "one Undo shows every box again";
}

TEST_F(FrameListCommands, WithNoChartOpenTheListsSubMenuIsGreyedAndEmpty)
{
    outer->popup(main->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(lists->menuAction()->isEnabled()) << "a chart is shown";
    outer->hide();
    app->CloseAllDocuments();
    QCoreApplication::processEvents();
    outer->popup(main->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(lists->menuAction()->isEnabled());
    EXPECT_FALSE(groups->menuAction()->isEnabled());
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(Open(groups.get()).empty());
}

} // namespace
} // namespace kvx::test::FrameListCommandsTest
