// The main frame's ribbon as its shipped documents give it, read without widgets: the six tab
// pages with their groups and controls, the fresh ids of the nodes without a command, the
// shared commands of the clipboard buttons and their first items, the picture-less Show
// button, the window list's placeholder, the exact (letter-case) lookups of the id tables and
// the application menu's entries.

#include "Platform/Paths/AppPaths.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "ZentrelClient/Frame/Ribbon/FileMenuBtnItem.h"
#include "ZentrelClient/Frame/Ribbon/RibbonFiller.h"
#include "ZentrelClient/Frame/Ribbon/RibbonTables.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace kvx::test::RibbonLayoutTest {
namespace {

using nmZTUI::Ribbons::CFileMenuBtnItem;
using nmZTUI::Ribbons::CRibbonFiller;
using nmZTUI::Ribbons::CRibbonNode;
using EKind = CRibbonNode::EKind;

constexpr unsigned kComboFlag = 0x2000u;

bool isCombo(const CRibbonNode &node)
{
    return node.Kind() == EKind::Button && (node.GetFlags() & kComboFlag) != 0 &&
           node.IsExcludedFromQuickAccess();
}

/// Every node below `node`, depth first in document order.
void walk(const CRibbonNode &node, const std::function<void(const CRibbonNode &)> &visit)
{
    for (int i = 0; i < node.GetNodeCount(); ++i) {
        visit(*node.ElementAt(i));
        walk(*node.ElementAt(i), visit);
    }
}

struct SCounts
{
    int groups = 0;
    int buttons = 0;
    int menuItems = 0;
    int combos = 0;
    int launchers = 0;
    int labels = 0;
    int toolGroups = 0;
};

SCounts countsOf(const CRibbonNode &node)
{
    SCounts counts;
    walk(node, [&](const CRibbonNode &n) {
        switch (n.Kind()) {
        case EKind::Group:
            ++counts.groups;
            break;
        case EKind::ToolGroup:
            ++counts.toolGroups;
            break;
        case EKind::Label:
            ++counts.labels;
            break;
        case EKind::DialogLauncher:
            ++counts.launchers;
            break;
        case EKind::MenuNode:
            counts.menuItems += n.GetCmdID(false) != 0 ? 1 : 0;
            break;
        case EKind::Button:
            if (isCombo(n))
                ++counts.combos;
            else if (n.GetCmdID(false) != 0)
                ++counts.buttons;
            break;
        default:
            break;
        }
    });
    return counts;
}

/// The first button below `node` with `command` and `caption`.
const CRibbonNode *findButton(const CRibbonNode &node, unsigned command, const QString &caption)
{
    const CRibbonNode *found = nullptr;
    walk(node, [&](const CRibbonNode &n) {
        if (!found && n.Kind() == EKind::Button && n.GetCmdID(false) == command &&
            n.GetTextInToolbar() == caption)
            found = &n;
    });
    return found;
}

class RibbonLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tree = filler.GenerateNode(nullptr);
        ASSERT_NE(tree, nullptr) << "the shipped ribbon document reads";
        ASSERT_EQ(tree->Kind(), EKind::TabPageCollection);
    }

    CRibbonFiller filler;
    std::unique_ptr<CRibbonNode> tree;
};

TEST_F(RibbonLayout, TheSixTabsHoldTheirGroupsAndControls)
{
    struct STab
    {
        const char *caption;
        const char *keyTip;
        SCounts counts;
    };
    // groups, buttons (custom items among them), menu items, combos, launchers, labels, rows.
    const STab tabs[] = {
        {"Home", "H", {7, 30, 44, 2, 2, 0, 6}},  {"Insert", "I", {5, 21, 37, 0, 0, 4, 0}},
        {"Format", "F", {6, 17, 0, 0, 2, 2, 0}}, {"View", "V", {5, 28, 10, 2, 0, 2, 2}},
        {"Data", "D", {6, 11, 0, 0, 0, 1, 0}},   {"Review", "R", {4, 10, 0, 1, 0, 4, 1}},
    };
    ASSERT_EQ(tree->GetNodeCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const STab &tab = tabs[i];
        const CRibbonNode &page = *tree->ElementAt(i);
        SCOPED_TRACE(tab.caption);
        EXPECT_EQ(page.Kind(), EKind::TabPage);
        EXPECT_EQ(page.GetTextInToolbar(), QLatin1String(tab.caption));
        EXPECT_EQ(page.CmdKeyTip(), QLatin1String(tab.keyTip));
        const SCounts counts = countsOf(page);
        EXPECT_EQ(counts.groups, tab.counts.groups);
        EXPECT_EQ(counts.buttons, tab.counts.buttons);
        EXPECT_EQ(counts.menuItems, tab.counts.menuItems);
        EXPECT_EQ(counts.combos, tab.counts.combos);
        EXPECT_EQ(counts.launchers, tab.counts.launchers);
        EXPECT_EQ(counts.labels, tab.counts.labels);
        EXPECT_EQ(counts.toolGroups, tab.counts.toolGroups);
    }
    const SCounts all = countsOf(*tree);
    EXPECT_EQ(all.groups, 33);
    EXPECT_EQ(all.buttons, 117);
    EXPECT_EQ(all.menuItems, 91);
    EXPECT_EQ(all.combos, 5);
    EXPECT_EQ(all.launchers, 4);
    // The tables hold exactly the rows the document names.
    EXPECT_EQ(nmZTUI::Ribbons::Tables::Groups().size(), 33u);
    EXPECT_EQ(nmZTUI::Ribbons::Tables::Buttons().size(), 117u);
    EXPECT_EQ(nmZTUI::Ribbons::Tables::MenuItems().size(), 91u);
    EXPECT_EQ(nmZTUI::Ribbons::Tables::Combos().size(), 5u);
    EXPECT_EQ(nmZTUI::Ribbons::Tables::CheckBoxes().size(), 1u);
    EXPECT_EQ(nmZTUI::Ribbons::Tables::Launchers().size(), 4u);
    EXPECT_EQ(nmZTUI::Ribbons::Tables::ToolTipImages().size(), 4u);
    EXPECT_EQ(nmZTUI::Ribbons::Tables::Galleries().size(), 1u);
}

TEST_F(RibbonLayout, NodesWithoutACommandGetFreshIdsRisingInDocumentOrder)
{
    std::vector<unsigned> fresh;
    walk(*tree, [&](const CRibbonNode &n) {
        if (n.Kind() == EKind::Group || n.Kind() == EKind::Label || n.Kind() == EKind::ToolGroup)
            fresh.push_back(n.GetCmdID(false));
    });
    ASSERT_EQ(fresh.size(), 33u + 13u + 9u) << "groups, labels and rows";
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_GE(fresh[i], 62001u);
        if (i > 0) {
            EXPECT_GT(fresh[i], fresh[i - 1]) << "node " << i;
        }
    }
    // A second ribbon in the process gets ids above those of the first.
    std::unique_ptr<CRibbonNode> second = CRibbonFiller().GenerateNode(nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->ElementAt(0)->ElementAt(0)->GetCmdID(false), fresh.back());
    // No command of the tables falls among them.
    std::set<unsigned> commands;
    walk(*tree, [&](const CRibbonNode &n) {
        if (n.Kind() == EKind::Button || n.Kind() == EKind::MenuNode)
            commands.insert(n.GetCmdID(false));
    });
    for (unsigned id : fresh)
        EXPECT_EQ(commands.count(id), 0u) << id;
}

TEST_F(RibbonLayout, TheButtonsSayWhatTheyAre)
{
    struct SCase
    {
        const char *what;
        unsigned command;
        const char *caption;
        unsigned firstItem; // 0: no menu
        int level;
        bool picture;
    };
    const SCase cases[] = {
        {"Paste and its first item share the command", 57637, "Paste", 57637, 2, true},
        {"Copy and its first item share the command", 57634, "Copy", 57634, 1, true},
        {"Show has its caption and no picture", 353, "Show", 181, 1, false},
        {"Switch holds the window list", 32995, "Switch", 32996, 2, true},
        {"Bold is its small picture alone", 32804, "Bold", 0, 0, true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        const CRibbonNode *button = findButton(*tree, c.command, QLatin1String(c.caption));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->RibbonILV_Get(), c.level);
        EXPECT_EQ(!button->LargeIcon().isNull() || !button->SmallIcon().isNull(), c.picture);
        if (c.firstItem == 0) {
            EXPECT_EQ(button->GetNodeCount(), 0);
            continue;
        }
        ASSERT_GT(button->GetNodeCount(), 0);
        EXPECT_EQ(button->ElementAt(0)->Kind(), EKind::MenuNode);
        EXPECT_EQ(button->ElementAt(0)->GetCmdID(false), c.firstItem);
    }
    const CRibbonNode *windows = findButton(*tree, 32995, QStringLiteral("Switch"));
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->GetNodeCount(), 1) << "the placeholder alone";
    EXPECT_TRUE(windows->ElementAt(0)->GetFlags() & 0x400u) << "the window list's place";
    EXPECT_TRUE(windows->GetFlags() & 0x20u) << "code 21 gives the node style 32";
    // The tips the document gives.
    const CRibbonNode *paste = findButton(*tree, 57637, QStringLiteral("Paste"));
    ASSERT_TRUE(paste->CmdScreenTip().has_value());
    EXPECT_EQ(paste->CmdScreenTip()->mainText,
              QStringLiteral("Paste the contents of the Clipboard."));
    const CRibbonNode *toolbar =
        findButton(*tree, 1201, QStringLiteral("\u00a0\u00a0Show\u00a0\u00a0"));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->CmdScreenTip()->mainText, QStringLiteral("Show/Hide Insert Toolbar"));
}

TEST(RibbonTables, LookupsAreExactAndLeaveTheRecordOfAnUnknownId)
{
    CRibbonFiller filler;
    struct SCase
    {
        const char *id;
        bool known;
        unsigned command;
    };
    const SCase buttons[] = {
        {"paste1", true, 57637}, {"Paste1", false, 0},       {"PASTE1", false, 0},
        {"toolbar", true, 1201}, {"nosuchbutton", false, 0}, {"", false, 0},
    };
    for (const SCase &c : buttons) {
        SCOPED_TRACE(c.id);
        nmZTUI::Ribbons::XMLRibbonFiller::SButtonInfo info{777, 888, 999};
        EXPECT_EQ(filler.FindButton(QString::fromLatin1(c.id), info), c.known);
        EXPECT_EQ(info.commandId, c.known ? c.command : 777u);
        if (!c.known) {
            EXPECT_EQ(info.imageId, 888);
            EXPECT_EQ(info.displayFlags, 999u);
        }
    }
    nmZTUI::Ribbons::XMLRibbonFiller::SGroupInfo group{5, 6};
    EXPECT_FALSE(filler.FindGroup(QStringLiteral("Group1"), group));
    EXPECT_EQ(group.imageId, 5);
    EXPECT_EQ(group.commandId, 6u);
    ASSERT_TRUE(filler.FindGroup(QStringLiteral("group1"), group));
    EXPECT_EQ(group.imageId, 60024);
    EXPECT_GT(group.commandId, 62000u) << "a fresh id on every lookup";
    const unsigned first = group.commandId;
    ASSERT_TRUE(filler.FindGroup(QStringLiteral("group1"), group));
    EXPECT_GT(group.commandId, first);

    nmZTUI::Ribbons::XMLRibbonFiller::SComboInfo combo;
    ASSERT_TRUE(filler.FindCombo(QStringLiteral("zoomlvl"), combo));
    EXPECT_EQ(combo.commandId, 32779u);
    EXPECT_EQ(combo.textFieldWidth, 88);
    EXPECT_EQ(combo.editable, 0);
    nmZTUI::Ribbons::XMLRibbonFiller::SGalleryInfo gallery;
    ASSERT_TRUE(filler.FindGallery(QStringLiteral("boxtempl"), gallery));
    EXPECT_EQ(gallery.commandId, 935u);
    nmZTUI::Ribbons::XMLRibbonFiller::SToolTipInfo tip;
    ASSERT_TRUE(filler.FindToolTipImage(QStringLiteral("chart"), tip));
    EXPECT_EQ(tip.bitmapId, 60120);
}

TEST(RibbonApplicationMenu, TheMenuHoldsItsEntriesAndTheirSubMenus)
{
    CFileMenuBtnItem filler;
    std::unique_ptr<CRibbonNode> file = filler.GenerateNode(nullptr);
    ASSERT_NE(file, nullptr) << "the shipped application-menu document reads";
    EXPECT_EQ(file->CmdKeyTip(), QStringLiteral("M"));
    ASSERT_TRUE(file->CmdScreenTip().has_value());
    EXPECT_EQ(file->CmdScreenTip()->caption, QStringLiteral("Zentrel button"));
    struct SEntry
    {
        unsigned command;
        int subEntries;
    };
    const SEntry entries[] = {{57600, 0}, {57601, 0}, {310, 0}, {57603, 0}, {57604, 6}, {57607, 3},
                              {33155, 2}, {57612, 0}, {938, 6}, {242, 0},   {57602, 0}};
    ASSERT_EQ(file->GetNodeCount(), int(std::size(entries)));
    for (int i = 0; i < file->GetNodeCount(); ++i) {
        const CRibbonNode &entry = *file->ElementAt(i);
        SCOPED_TRACE(entry.GetTextInMenu().toStdString());
        EXPECT_EQ(entry.GetCmdID(false), entries[i].command);
        EXPECT_EQ(entry.GetNodeCount(), entries[i].subEntries);
        EXPECT_EQ(entry.GetFlags() & 0x18000000u, 0x10000000u);
        EXPECT_FALSE(entry.LargeIcon().isNull()) << "its picture";
        for (int k = 0; k < entry.GetNodeCount(); ++k)
            EXPECT_EQ(entry.ElementAt(k)->GetFlags() & 0x18000000u, 0x18000000u);
    }
    // Save As: the chart, template, version-9, XML and JPEG files, then the other formats.
    const CRibbonNode &saveAs = *file->ElementAt(4);
    const unsigned saveAsCommands[] = {932, 929, 934, 928, 996, 57604};
    for (int k = 0; k < saveAs.GetNodeCount(); ++k)
        EXPECT_EQ(saveAs.ElementAt(k)->GetCmdID(false), saveAsCommands[k]) << k;
    EXPECT_EQ(saveAs.ElementAt(2)->GetTextInMenu(), QStringLiteral("Zentrel &9 Project"));

    nmZTUI::Ribbons::XMLFileMenuFiller::SItemInfo info{1, 2, 3};
    EXPECT_FALSE(filler.FindFileMenuItem(QStringLiteral("Save"), info));
    EXPECT_FALSE(filler.FindFileMenuItem(QStringLiteral("prepare.protect"), info));
    EXPECT_EQ(info.commandId, 1u);
    EXPECT_EQ(info.imageId, 2);
    EXPECT_EQ(info.flags, 3u);
    ASSERT_TRUE(filler.FindFileMenuItem(QStringLiteral("prepare.proptect"), info));
    EXPECT_EQ(info.commandId, 32929u);
    EXPECT_EQ(info.flags, 0x18000000u);
}

} // namespace
} // namespace kvx::test::RibbonLayoutTest
