// A ribbon document of the size the program ships, read back node for node: every page, group,
// tool group, button, custom button, combo box, label, launcher, separator, menu and menu item
// with its command id, text, key tip and screen tip.

#include "RibbonShippedDocument.h"

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::RibbonShippedSizeTest {

using namespace RibbonShippedDocument;

void expectSameNode(const SPlanNode &plan, const CRibbonNode &node, const QString &where)
{
    const std::string at = (where + QLatin1Char('/') + plan.element + plan.id).toStdString();
    EXPECT_EQ(node.Kind(), plan.kind) << at;
    if (plan.element == QLatin1String("subgroup") || plan.element == QLatin1String("label"))
        EXPECT_GE(node.GetCmdID(false), 40000u) << at;
    else
        EXPECT_EQ(node.GetCmdID(false), plan.commandId) << at;
    QString text = plan.caption;
    if (plan.kind == EKind::MenuNode)
        text.remove(QLatin1Char('&'));
    EXPECT_EQ(node.GetTextInToolbar(), text) << at;
    QString keyTip = plan.hotkey;
    if (plan.element == QLatin1String("menuitem") && keyTip.isEmpty())
        keyTip = QStringLiteral("I");
    EXPECT_EQ(node.CmdKeyTip(), keyTip) << at;
    EXPECT_EQ(node.CmdScreenTip().has_value(), plan.tip) << at;
    if (plan.tip && node.CmdScreenTip()) {
        EXPECT_EQ(node.CmdScreenTip()->caption, QStringLiteral("Tip %1").arg(plan.id)) << at;
        EXPECT_EQ(node.CmdScreenTip()->secondaryCaption, plan.secondary) << at;
        EXPECT_EQ(!node.CmdScreenTip()->picture.isNull(), plan.tipPicture) << at;
    }
    EXPECT_EQ(node.StyleIdentifier(), plan.element == QLatin1String("custom") ? plan.id : QString())
        << at;
    ASSERT_EQ(node.GetNodeCount(), int(plan.children.size())) << at;
    for (std::size_t i = 0; i < plan.children.size(); ++i)
        expectSameNode(plan.children[i], *node.ElementAt(int(i)), QString::fromStdString(at));
}

void tally(const CRibbonNode &node, std::map<std::string, int> &counts)
{
    if (node.Kind() == EKind::TabPage)
        ++counts["pages"];
    if (node.Kind() == EKind::Group)
        ++counts["groups"];
    if (node.Kind() == EKind::ToolGroup)
        ++counts["tool groups"];
    if (node.Kind() == EKind::Label)
        ++counts["labels"];
    if (node.Kind() == EKind::DialogLauncher)
        ++counts["launchers"];
    if (node.Kind() == EKind::MenuNode && node.GetCmdID(false) != 0)
        ++counts["menu items"];
    if (node.Kind() == EKind::Button && node.GetFlags() & 0x48u)
        ++counts["menus"];
    if (node.Kind() == EKind::Button && node.GetFlags() & 0x4u)
        ++counts["custom popups"];
    if (!node.StyleIdentifier().isEmpty())
        ++counts["custom buttons"];
    if (node.Kind() == EKind::Button && node.IsExcludedFromQuickAccess())
        ++counts["combo boxes"];
    if ((node.Kind() == EKind::Button || node.Kind() == EKind::MenuNode) &&
        node.GetCmdID(false) == 0 && node.GetParentNode() &&
        !(node.GetParentNode()->GetFlags() & 0x4u))
        ++counts["separators"];
    if (node.CmdScreenTip())
        ++counts["screen tips"];
    for (int i = 0; i < node.GetNodeCount(); ++i)
        tally(*node.ElementAt(i), counts);
}

TEST(RibbonShippedSize, TheWholeDocumentReadsBackNodeForNode)
{
    SShippedDocument doc;
    makeShippedDocument(doc);
    EXPECT_EQ(doc.hotkeys, 136);
    EXPECT_EQ(doc.tips, 208);
    QString error;
    const auto tree =
        doc.filler.GenerateNodeFrom(nullptr, RibbonTestSupport::utf16Document(doc.body), &error);
    ASSERT_TRUE(tree) << error.toStdString();
    EXPECT_EQ(tree->PageSelection(), 0);
    expectSameNode(doc.root, *tree, QString());

    std::map<std::string, int> counts;
    tally(*tree, counts);
    const std::map<std::string, int> expected = {
        {"pages", 6},           {"groups", 33},     {"tool groups", 9}, {"labels", 11},
        {"launchers", 4},       {"menu items", 86}, {"menus", 20},      {"custom popups", 12},
        {"custom buttons", 15}, {"combo boxes", 5}, {"separators", 4},  {"screen tips", 208},
    };
    EXPECT_EQ(counts, expected);
}

} // namespace kvx::test::RibbonShippedSizeTest
