// The ribbon bar offscreen over a ribbon of the shipped size and a file menu: a page shows its
// groups' buttons at their sizes, a button runs its command through the command layer, Alt
// and a tab's key select its page, the application button opens the file menu, screen tips
// are rich tool tips.

#include "RibbonShippedDocument.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Sharvel/Ribbon/RibbonBar.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace kvx::test::RibbonBarTest {

using namespace nmZTUI::Ribbons;
using namespace nmZTUI::Commands;
using namespace RibbonShippedDocument;

// The tool buttons of a page in their order; its combo boxes (0x2000) go to `combos`.
void collectButtons(const CRibbonNode &node, std::vector<const CRibbonNode *> &out,
                    std::vector<const CRibbonNode *> *combos = nullptr)
{
    for (int i = 0; i < node.GetNodeCount(); ++i) {
        const CRibbonNode &child = *node.ElementAt(i);
        const bool combo = child.Kind() == EKind::Button && (child.GetFlags() & 0x2000u);
        if (combo && combos)
            combos->push_back(&child);
        if ((child.Kind() == EKind::Button || child.Kind() == EKind::DialogLauncher) &&
            child.GetCmdID(false) != 0 && !combo)
            out.push_back(&child);
        if (child.Kind() == EKind::Group || child.Kind() == EKind::ToolGroup)
            collectButtons(child, out, combos);
    }
}

struct CRibbonBarFixture
{
    CRibbonBarFixture()
    {
        makeShippedDocument(doc);
        table.RegisterRange(10000, 13999, [this](unsigned id) { ran.push_back(id); });
        route.SetLevel(CCommandRoute::eFrame, &table);
        RibbonTestSupport::CTestFileMenuFiller files;
        files.items[QStringLiteral("new")] = {10500, -1, 0};
        files.items[QStringLiteral("open")] = {10501, -1, 0};
        root.InsertNode(files.GenerateNodeFrom(
            nullptr, RibbonTestSupport::utf16Document(QStringLiteral(
                         "<filemenu><hotkey>M</hotkey><item id=\"new\"><caption>&amp;New"
                         "</caption></item><item id=\"open\"><caption>&amp;Open</caption>"
                         "</item></filemenu>"))));
        pages = root.InsertNode(
            doc.filler.GenerateNodeFrom(nullptr, RibbonTestSupport::utf16Document(doc.body)));
    }

    SShippedDocument doc;
    CCommandTable table;
    CCommandRoute route;
    CCommandManager manager{&route};
    std::vector<unsigned> ran;
    CRibbonNode root{EKind::Button};
    CRibbonNode *pages = nullptr;
};

TEST(RibbonBar, APageShowsItsGroupsButtonsAtTheirSizes)
{
    CRibbonBarFixture fixture;
    ASSERT_TRUE(fixture.pages);
    CRibbonBar bar(fixture.manager);
    bar.SetButtons(&fixture.root);
    ASSERT_EQ(bar.Tabs()->count(), 6);
    EXPECT_EQ(bar.Tabs()->tabText(0), QStringLiteral("Home"));
    for (int page = 0; page < 6; ++page) {
        std::vector<const CRibbonNode *> nodes;
        std::vector<const CRibbonNode *> combos;
        collectButtons(*fixture.pages->ElementAt(page), nodes, &combos);
        const std::vector<QToolButton *> buttons = bar.PageButtons(page);
        ASSERT_EQ(buttons.size(), nodes.size()) << page;
        // A combo box is a field of the command, not a tool button.
        const std::vector<QWidget *> fields = bar.PageFields(page);
        ASSERT_EQ(fields.size(), combos.size()) << page;
        for (std::size_t i = 0; i < combos.size(); ++i) {
            auto *box = qobject_cast<QComboBox *>(fields[i]);
            ASSERT_NE(box, nullptr) << page;
            EXPECT_EQ(box->isEditable(), !(combos[i]->GetFlags() & 0x800u));
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i]->Kind() == EKind::DialogLauncher)
                continue;
            const int level = nodes[i]->RibbonILV_Get();
            EXPECT_EQ(buttons[i]->property("ztRibbonSizeLevel").toInt(), level);
            const Qt::ToolButtonStyle expected = level == 2   ? Qt::ToolButtonTextUnderIcon
                                                 : level == 1 ? Qt::ToolButtonTextBesideIcon
                                                              : Qt::ToolButtonIconOnly;
            EXPECT_EQ(buttons[i]->toolButtonStyle(), expected);
            EXPECT_EQ(buttons[i]->text(), nodes[i]->GetTextInToolbar());
            EXPECT_EQ(buttons[i]->toolTip().isEmpty(), !nodes[i]->CmdScreenTip().has_value());
            EXPECT_EQ(buttons[i]->menu() != nullptr, (nodes[i]->GetFlags() & 0x48u) != 0);
        }
    }
}

TEST(RibbonBar, AButtonRunsItsCommandThroughTheCommandLayer)
{
    CRibbonBarFixture fixture;
    CRibbonBar bar(fixture.manager);
    bar.SetButtons(&fixture.root);
    fixture.manager.UpdateAll();
    QToolButton *plain = nullptr;
    for (QToolButton *button : bar.PageButtons(0)) {
        if (!button->menu() && button->defaultAction()) {
            plain = button;
            break;
        }
    }
    ASSERT_TRUE(plain);
    const unsigned id = CCommandManager::CommandId(plain->defaultAction());
    ASSERT_NE(id, 0u);
    plain->click();
    EXPECT_EQ(fixture.ran, std::vector<unsigned>{id});
}

TEST(RibbonBar, AltThenATabsKeySelectsItsPage)
{
    CRibbonBarFixture fixture;
    CRibbonBar bar(fixture.manager);
    bar.SetButtons(&fixture.root);
    bar.show();
    bar.Tabs()->setCurrentIndex(3);
    EXPECT_FALSE(bar.KeyTipsShown());
    QTest::keyClick(&bar, Qt::Key_Alt);
    EXPECT_TRUE(bar.KeyTipsShown());
    QTest::keyClick(&bar, Qt::Key_H);
    EXPECT_EQ(bar.Tabs()->currentIndex(), 0);
    QTest::keyClick(&bar, Qt::Key_Escape);
    EXPECT_FALSE(bar.KeyTipsShown());
    QTest::keyClick(&bar, Qt::Key_Alt);
    QTest::keyClick(&bar, Qt::Key_R);
    EXPECT_EQ(bar.Tabs()->currentIndex(), 5);
}

TEST(RibbonBar, TheApplicationButtonOpensTheFileMenu)
{
    CRibbonBarFixture fixture;
    CRibbonBar bar(fixture.manager);
    bar.SetButtons(&fixture.root);
    ASSERT_TRUE(bar.FileButton()->menu());
    const QList<QAction *> actions = bar.FileButton()->menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&New"));
    EXPECT_EQ(CCommandManager::CommandId(actions[1]), 10501u);
}

TEST(RibbonBar, AScreenTipIsARichToolTip)
{
    CRibbonNode node(EKind::Button);
    EXPECT_TRUE(CRibbonBar::ScreenTipText(node).isEmpty());
    node.CmdScreenTipAttach(
        {QStringLiteral("Cut <x>"), QStringLiteral("Moves it"), QStringLiteral("Press F1"), {}});
    EXPECT_EQ(CRibbonBar::ScreenTipText(node),
              QStringLiteral("<b>Cut &lt;x&gt;</b><p>Moves it</p><hr/><i>Press F1</i>"));
}

} // namespace kvx::test::RibbonBarTest
