// The ribbon's command tree stored and loaded again: a tree of the shipped size with its
// custom-style nodes and the nodes kept off the quick access toolbar reads back node for
// node; a style identifier stored in the single-byte form reads; bytes cut short anywhere,
// an unknown class or version, a field out of range and a tree nested too deep give no tree
// and the reason.

#include "Platform/Archive/Archive.h"
#include "RibbonShippedDocument.h"
#include "Sharvel/Ribbon/RibbonCustomStyleNode.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "Sharvel/Ribbon/RibbonTreeArchive.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

namespace kvx::test::RibbonTreeArchiveTest {

using namespace nmZTUI::Ribbons;
using namespace RibbonShippedDocument;
using zt::platform::Archive;

QByteArray storedTree(CRibbonNode &root)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    Archive archive(out, Archive::Mode::Store);
    SaveRibbonTree(archive, root);
    return bytes;
}

std::unique_ptr<CRibbonNode> loadedTree(const QByteArray &bytes, QString *error = nullptr)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    Archive archive(in, Archive::Mode::Load);
    return LoadRibbonTree(archive, error);
}

void expectSameNode(const CRibbonNode &a, const CRibbonNode &b, int &count)
{
    ++count;
    ASSERT_EQ(a.Kind(), b.Kind());
    EXPECT_STREQ(a.RuntimeClassName(), b.RuntimeClassName());
    EXPECT_EQ(a.GetCmdID(false), b.GetCmdID(false));
    EXPECT_EQ(a.GetCmdID(true), b.GetCmdID(true));
    EXPECT_EQ(a.GetTextInToolbar(), b.GetTextInToolbar());
    EXPECT_EQ(a.GetTextInMenu(), b.GetTextInMenu());
    EXPECT_EQ(a.GetTextMenuCaption(), b.GetTextMenuCaption());
    EXPECT_EQ(a.GetTextMenuExtended(), b.GetTextMenuExtended());
    EXPECT_EQ(a.GetTextUser(), b.GetTextUser());
    EXPECT_EQ(a.GetLParam(), b.GetLParam());
    EXPECT_EQ(a.RibbonILV_Get(), b.RibbonILV_Get());
    EXPECT_EQ(a.RibbonILE_RuleArrayGet(), b.RibbonILE_RuleArrayGet());
    EXPECT_EQ(a.GetFlags(), b.GetFlags());
    EXPECT_EQ(a.GetTextFieldWidth(), b.GetTextFieldWidth());
    EXPECT_EQ(a.GetDropDownWidth(), b.GetDropDownWidth());
    EXPECT_EQ(a.GetDropDownHeightMax(), b.GetDropDownHeightMax());
    EXPECT_EQ(a.GetPopupHorizontalAlignment(), b.GetPopupHorizontalAlignment());
    EXPECT_EQ(a.CmdKeyTip(), b.CmdKeyTip());
    ASSERT_EQ(a.CmdScreenTip().has_value(), b.CmdScreenTip().has_value());
    if (a.CmdScreenTip()) {
        EXPECT_EQ(a.CmdScreenTip()->caption, b.CmdScreenTip()->caption);
        EXPECT_EQ(a.CmdScreenTip()->mainText, b.CmdScreenTip()->mainText);
        EXPECT_EQ(a.CmdScreenTip()->secondaryCaption, b.CmdScreenTip()->secondaryCaption);
    }
    EXPECT_EQ(a.SizePairs(), b.SizePairs());
    EXPECT_EQ(a.PageSelection(), b.PageSelection());
    EXPECT_EQ(a.StyleIdentifier(), b.StyleIdentifier());
    EXPECT_EQ(a.IsExcludedFromQuickAccess(), b.IsExcludedFromQuickAccess());
    ASSERT_EQ(a.GetNodeCount(), b.GetNodeCount());
    for (int i = 0; i < a.GetNodeCount(); ++i) {
        EXPECT_EQ(b.ElementAt(i)->GetParentNode(), &b);
        expectSameNode(*a.ElementAt(i), *b.ElementAt(i), count);
    }
}

int countOf(const CRibbonNode &node, const char *className)
{
    int n = std::strcmp(node.RuntimeClassName(), className) == 0 ? 1 : 0;
    for (int i = 0; i < node.GetNodeCount(); ++i)
        n += countOf(*node.ElementAt(i), className);
    return n;
}

TEST(RibbonTreeArchive, AShippedSizeTreeReadsBackNodeForNode)
{
    SShippedDocument doc;
    makeShippedDocument(doc);
    std::unique_ptr<CRibbonNode> tree = doc.filler.GenerateNodeFrom(
        nullptr, RibbonTestSupport::utf16Document(doc.body));
    ASSERT_TRUE(tree);
    EXPECT_EQ(countOf(*tree, "CCustomStyleRibbonNode"), 15);
    EXPECT_GT(countOf(*tree, "CExcludeQATB"), 0);
    const QByteArray bytes = storedTree(*tree);
    QString error;
    std::unique_ptr<CRibbonNode> back = loadedTree(bytes, &error);
    ASSERT_TRUE(back) << error.toStdString();
    int count = 0;
    expectSameNode(*tree, *back, count);
    // At least the root, the 6 pages, 33 groups, 100 buttons and 86 menu items.
    EXPECT_GE(count, 1 + 6 + 33 + 100 + 86);

    // Stored again, the same bytes.
    EXPECT_EQ(storedTree(*back), bytes);
}

std::unique_ptr<CRibbonNode> clonedTree(const CRibbonNode &node)
{
    std::unique_ptr<CRibbonNode> copy = node.CloneNode();
    EXPECT_EQ(copy->GetNodeCount(), 0);
    EXPECT_EQ(copy->GetParentNode(), nullptr);
    for (int i = 0; i < node.GetNodeCount(); ++i)
        copy->InsertNode(clonedTree(*node.ElementAt(i)));
    return copy;
}

TEST(RibbonTreeArchive, EveryNodeClonesAsItsOwnClassWithItsFieldsAndPictures)
{
    SShippedDocument doc;
    makeShippedDocument(doc);
    std::unique_ptr<CRibbonNode> tree = doc.filler.GenerateNodeFrom(
        nullptr, RibbonTestSupport::utf16Document(doc.body));
    ASSERT_TRUE(tree);
    tree->ElementAt(0)->LargeIcon() = QImage(4, 4, QImage::Format_ARGB32);
    tree->ElementAt(0)->LargeIcon().fill(Qt::green);
    const std::unique_ptr<CRibbonNode> copy = clonedTree(*tree);
    int count = 0;
    expectSameNode(*tree, *copy, count);
    EXPECT_GE(count, 1 + 6 + 33 + 100 + 86);
    EXPECT_EQ(copy->ElementAt(0)->LargeIcon(), tree->ElementAt(0)->LargeIcon());
    EXPECT_EQ(countOf(*copy, "CCustomStyleRibbonNode"), 15);
}

TEST(RibbonTreeArchive, AStyleIdentifierInTheSingleByteFormReads)
{
    Nodes::CCustomStyleRibbonNode node(QStringLiteral("Style.Shape"), 700, 700);
    QByteArray bytes = storedTree(node);
    // The identifier is the last text before the child count: its UTF-16 form (0xFF 0xFFFE,
    // the length, the units) becomes the single-byte form (the length, the bytes).
    const QByteArray wide = QByteArray("\xFF\xFE\xFF\x0B", 4) +
                            QByteArray(reinterpret_cast<const char *>(
                                           QStringLiteral("Style.Shape").utf16()),
                                       22);
    const qsizetype at = bytes.lastIndexOf(wide);
    ASSERT_GT(at, 0);
    bytes.replace(at, wide.size(), QByteArray("\x0B") + QByteArray("Style.Shape"));
    QString error;
    std::unique_ptr<CRibbonNode> back = loadedTree(bytes, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->StyleIdentifier(), QStringLiteral("Style.Shape"));
    EXPECT_EQ(back->GetCmdID(false), 700u);
}

TEST(RibbonTreeArchive, BadBytesGiveNoTreeAndTheReason)
{
    CRibbonNode root(CRibbonNode::EKind::TabPageCollection);
    CRibbonNode *page = root.InsertNode(std::make_unique<CRibbonNode>(CRibbonNode::EKind::TabPage));
    page->InsertNode(std::make_unique<Nodes::CCustomStyleRibbonNode>(QStringLiteral("S"), 5, 5));
    const QByteArray good = storedTree(root);
    ASSERT_TRUE(loadedTree(good));
    // Cut short anywhere.
    for (qsizetype size = 0; size < good.size(); ++size) {
        QString error;
        EXPECT_FALSE(loadedTree(good.left(size), &error)) << size;
        EXPECT_EQ(error, QStringLiteral("the stored ribbon tree is cut short")) << size;
    }
    // A class, a version, a kind that is not known; a tree deeper than a ribbon.
    auto nested = std::make_unique<CRibbonNode>(CRibbonNode::EKind::Group);
    CRibbonNode *deepest = nested.get();
    for (int i = 0; i < kRibbonTreeMaxDepth + 1; ++i)
        deepest = deepest->InsertNode(std::make_unique<CRibbonNode>(CRibbonNode::EKind::Group));
    QByteArray unknownClass = good;
    unknownClass.replace(QByteArray(reinterpret_cast<const char *>(u"CRibbonNode"), 22),
                         QByteArray(reinterpret_cast<const char *>(u"CRibbonNodf"), 22));
    QByteArray unknownVersion = good;
    unknownVersion[0] = char(kRibbonTreeVersion + 1);
    QByteArray badKind = good;
    // The root's kind follows its class name (0xFF 0xFFFE 11 units) and schema.
    badKind[4 + 4 + 22 + 4] = 10;
    const struct
    {
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {unknownClass, "unknown node class \"CRibbonNodf\" of schema 0x1"},
        {unknownVersion, "unknown version 3 of a stored ribbon tree"},
        {badKind, "a field of a \"CRibbonNode\" node is out of its range"},
        {storedTree(*nested), "the tree is nested deeper than 32 levels"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(loadedTree(c.bytes, &error)) << c.reason;
        EXPECT_EQ(error, QString::fromLatin1(c.reason));
    }
}

TEST(RibbonTreeArchive, ACustomNodeMadeWithItsParentFlagsAndTextsKeepsThemStoredAndCopied)
{
    CRibbonNode group(CRibbonNode::EKind::Group, 40, 40);
    group.InsertNode(std::make_unique<CRibbonNode>(CRibbonNode::EKind::Button, 41, 41));
    Nodes::CCustomStyleRibbonNode *node = Nodes::CCustomStyleRibbonNode::CreateIn(
        &group, QStringLiteral("Style.LineColor"), 700, 701, 0x40u | 0x2u,
        QStringLiteral("Line &Colour"), QStringLiteral("Line Colour..."),
        QStringLiteral("My colour"));
    ASSERT_TRUE(node);
    EXPECT_FALSE(Nodes::CCustomStyleRibbonNode::CreateIn(nullptr, QStringLiteral("S"), 1, 1, 0,
                                                          {}, {}, {}));
    ASSERT_EQ(group.GetNodeCount(), 2);
    EXPECT_EQ(group.ElementAt(1), node);
    EXPECT_EQ(node->GetParentNode(), &group);

    const Nodes::CCustomStyleRibbonNode plain(QStringLiteral("Style.Shape"));
    Nodes::CCustomStyleRibbonNode assigned(QStringLiteral("Other"), 9, 9);
    assigned = *node;
    const Nodes::CCustomStyleRibbonNode copied(*node);
    QByteArray bytes = storedTree(group);
    std::unique_ptr<CRibbonNode> back = loadedTree(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetNodeCount(), 2);
    const CRibbonNode *stored = back->ElementAt(1);
    const struct
    {
        const char *name;
        const CRibbonNode *node;
        const CRibbonNode *parent;
    } made[] = {
        {"made", node, &group},
        {"copied", &copied, nullptr},
        {"assigned", &assigned, nullptr},
        {"stored", stored, back.get()},
    };
    for (const auto &m : made) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.node->GetParentNode(), m.parent);
        EXPECT_EQ(m.node->StyleIdentifier(), QStringLiteral("Style.LineColor"));
        EXPECT_EQ(m.node->GetCmdID(false), 700u);
        EXPECT_EQ(m.node->GetCmdID(true), 701u);
        EXPECT_EQ(m.node->GetFlags(), 0x42u);
        EXPECT_EQ(m.node->GetDisplayStyle(), 2u);
        EXPECT_EQ(m.node->GetTextInToolbar(), QStringLiteral("Line &Colour"));
        EXPECT_EQ(m.node->GetTextInMenu(), QStringLiteral("Line Colour..."));
        EXPECT_EQ(m.node->GetTextUser(), QStringLiteral("My colour"));
        EXPECT_EQ(m.node->GetTextFieldWidth(), 100);
        EXPECT_EQ(m.node->GetDropDownWidth(), -2);
        EXPECT_EQ(m.node->GetDropDownHeightMax(), 250);
        EXPECT_EQ(m.node->Kind(), CRibbonNode::EKind::Button);
    }
    EXPECT_EQ(plain.GetCmdID(false), 0u);
    EXPECT_EQ(plain.GetFlags(), 0u);
    EXPECT_TRUE(plain.GetTextUser().isEmpty());
    EXPECT_TRUE(Nodes::CCustomStyleRibbonNode().StyleIdentifier().isEmpty());
}

TEST(RibbonTreeArchive, ATreeOfTheFirstVersionLoadsWithoutTheUsersTexts)
{
    CRibbonNode root(CRibbonNode::EKind::Button, 3, 3);
    root.SetTextUser(QStringLiteral("Mine"));
    root.SetTextInToolbar(QStringLiteral("Paste"));
    const QByteArray current = storedTree(root);
    // The first version: the number 1, then the node without the user's text before its
    // child count.
    QByteArray userText;
    {
        QBuffer out(&userText);
        out.open(QIODevice::WriteOnly);
        Archive archive(out, Archive::Mode::Store);
        archive << QStringLiteral("Mine");
    }
    ASSERT_TRUE(current.endsWith(userText + QByteArray(4, '\0')));
    QByteArray first = current.left(current.size() - userText.size() - 4) + QByteArray(4, '\0');
    first[0] = 1;
    QString error;
    std::unique_ptr<CRibbonNode> back = loadedTree(first, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->GetTextInToolbar(), QStringLiteral("Paste"));
    EXPECT_TRUE(back->GetTextUser().isEmpty());
    EXPECT_EQ(loadedTree(current)->GetTextUser(), QStringLiteral("Mine"));
}

} // namespace kvx::test::RibbonTreeArchiveTest
