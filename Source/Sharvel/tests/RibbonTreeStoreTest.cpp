// The customised ribbon kept in the user's settings folder: shown at the next start with the
// shipped pictures, saved with the frame's workspace and only when it differs from the shipped
// ribbon, written whole; a stored ribbon that does not read or does not fit gives the shipped
// one and a message saying why.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Platform/Archive/Archive.h"
#include "Platform/Registry/Registry.h"
#include "RibbonHolderTestSupport.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Ribbon/RibbonTreeArchive.h"
#include "Sharvel/Ribbon/RibbonTreeStore.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace kvx::test::RibbonTreeStoreTest {

using namespace nmZTUI::Ribbons;
using namespace RibbonHolderTestSupport;
using EKind = CRibbonNode::EKind;

namespace customised {

std::unique_ptr<CRibbonNode> clonedTree(const CRibbonNode &node)
{
    std::unique_ptr<CRibbonNode> copy = node.CloneNode();
    for (int i = 0; i < node.GetNodeCount(); ++i)
        copy->InsertNode(clonedTree(*node.ElementAt(i)));
    return copy;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace customised

TEST(RibbonTreeStore, TheCustomisedRibbonIsKeptAndShownAtTheNextStart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("settings/RibbonTree.bin"));
    zt::test::RecordingPrompter prompter;
    CRibbonFrameFixture fixture;
    std::unique_ptr<CRibbonNode> tree;
    {
        CRibbonHolder shipped(&fixture.frame, path);
        EXPECT_TRUE(shipped.StoredTreeError().isEmpty());
        // Nothing customised: nothing stored.
        EXPECT_TRUE(shipped.SaveCustomizedTree());
        EXPECT_FALSE(QFile::exists(path));
        tree = customised::clonedTree(shipped.Root());
    }
    // The user puts Cut on the quick access toolbar and names it.
    ASSERT_EQ(tree->GetNodeCount(), 4);
    CRibbonNode *cut = tree->ElementAt(1)->InsertNode(
        std::make_unique<CRibbonNode>(EKind::Button, kCutCommand, kCutCommand));
    cut->SetTextUser(QStringLiteral("My cut"));
    QString error;
    ASSERT_TRUE(CRibbonTreeStore::Save(*tree, path, &error)) << error.toStdString();
    const QByteArray stored = customised::fileBytes(path);

    CRibbonHolder next(&fixture.frame, path);
    EXPECT_TRUE(next.StoredTreeError().isEmpty()) << next.StoredTreeError().toStdString();
    EXPECT_TRUE(prompter.Prompts().empty());
    ASSERT_EQ(next.Root().GetNodeCount(), 4);
    ASSERT_EQ(next.Root().ElementAt(1)->GetNodeCount(), 2);
    EXPECT_EQ(next.Root().ElementAt(1)->ElementAt(1)->GetTextUser(), QStringLiteral("My cut"));
    const QList<QAction *> quick = next.Bar()->QuickAccessBar()->actions();
    ASSERT_EQ(quick.size(), 2);
    EXPECT_EQ(nmZTUI::Commands::CCommandManager::CommandId(quick.back()), kCutCommand);
    EXPECT_EQ(next.Bar()->RightButtonsBar()->actions().size(), 1);
    // Saved again, the same file, written whole: nothing else is left in its folder.
    EXPECT_TRUE(next.SaveCustomizedTree());
    EXPECT_EQ(customised::fileBytes(path), stored);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("RibbonTree.bin")});
    // Through the frame's workspace too.
    EXPECT_EQ(CRibbonTreeStore::DefaultPath(),
              zt::platform::registryFolder(zt::platform::HKEY_CURRENT_USER) +
                  QStringLiteral("RibbonTree.bin"));
}

TEST(RibbonTreeStore, TheFrameStartsWithTheUsersRibbonAndKeepsItWithItsWorkspace)
{
    const QString path = CRibbonTreeStore::DefaultPath();
    ASSERT_FALSE(QFile::exists(path));
    std::unique_ptr<CRibbonNode> tree;
    {
        CRibbonFrameFixture shipped;
        shipped.frame.SaveWorkspace(); // the frame has no profile here: only the ribbon is kept
        EXPECT_FALSE(QFile::exists(path)) << "nothing customised, nothing stored";
        tree = customised::clonedTree(shipped.frame.Holder()->Root());
    }
    tree->ElementAt(2)->InsertNode(
        std::make_unique<CRibbonNode>(EKind::Button, kCutCommand, kCutCommand));
    ASSERT_TRUE(CRibbonTreeStore::Save(*tree, path));
    const QByteArray stored = customised::fileBytes(path);
    {
        CRibbonFrameFixture fixture;
        EXPECT_EQ(fixture.frame.Bar()->RightButtonsBar()->actions().size(), 2);
        ASSERT_TRUE(QFile::remove(path));
        fixture.frame.SaveWorkspace();
        EXPECT_EQ(customised::fileBytes(path), stored);
    }
    QFile::remove(path);
}

TEST(RibbonTreeStore, AStoredRibbonThatDoesNotReadGivesTheShippedOneAndSaysSo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CRibbonFrameFixture fixture;
    QByteArray good;
    {
        const QString path = folder.filePath(QStringLiteral("good.bin"));
        CRibbonHolder shipped(&fixture.frame, QString());
        std::unique_ptr<CRibbonNode> tree = customised::clonedTree(shipped.Root());
        tree->ElementAt(1)->InsertNode(
            std::make_unique<CRibbonNode>(EKind::Button, kCutCommand, kCutCommand));
        ASSERT_TRUE(CRibbonTreeStore::Save(*tree, path));
        good = customised::fileBytes(path);
    }
    QByteArray otherParts;
    {
        const QString path = folder.filePath(QStringLiteral("other.bin"));
        CRibbonNode lone(EKind::Button);
        lone.InsertNode(std::make_unique<CRibbonNode>(EKind::File, kFileCommand, kFileCommand));
        ASSERT_TRUE(CRibbonTreeStore::Save(lone, path));
        otherParts = customised::fileBytes(path);
    }
    const struct
    {
        const char *name;
        QByteArray bytes; // empty: a folder in the file's place
        const char *reason;
    } cases[] = {
        {"not a tree", QByteArray("no ribbon here"), "unknown version"},
        {"cut short", good.left(good.size() / 2), "cut short"},
        {"bytes after the tree", good + QByteArray("x"), "bytes follow"},
        {"other parts", otherParts, "not those of this ribbon"},
        {"a folder", QByteArray(), "not a file"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QStringLiteral("case%1.bin").arg(++n));
        if (c.bytes.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        zt::test::RecordingPrompter prompter;
        CRibbonHolder holder(&fixture.frame, path);
        EXPECT_TRUE(holder.StoredTreeError().contains(QString::fromLatin1(c.reason)))
            << holder.StoredTreeError().toStdString();
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_TRUE(prompts.front().text.startsWith(
            QStringLiteral("The customised ribbon could not be read")));
        EXPECT_TRUE(prompts.front().text.contains(path));
        // The ribbon as shipped.
        ASSERT_EQ(holder.Root().GetNodeCount(), 4);
        EXPECT_EQ(holder.Root().ElementAt(1)->GetNodeCount(), 1);
        EXPECT_EQ(holder.Bar()->QuickAccessBar()->actions().size(), 1);
        EXPECT_EQ(holder.Bar()->Tabs()->count(), 2);
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(customised::fileBytes(path), c.bytes) << "the file stays as it was";
        }
    }
    // A file that cannot be written says why and leaves nothing.
    QFile blocker(folder.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CRibbonNode root(EKind::Button);
    QString error;
    const QString unwritable = folder.filePath(QStringLiteral("blocker/RibbonTree.bin"));
    EXPECT_FALSE(CRibbonTreeStore::Save(root, unwritable, &error));
    EXPECT_TRUE(error.startsWith(unwritable)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST(RibbonTreeStore, AStoredTreeTakesItsPicturesFromTheShippedOneByCommand)
{
    CRibbonNode shipped(EKind::Button);
    CRibbonNode *page = shipped.InsertNode(std::make_unique<CRibbonNode>(EKind::TabPage, 1, 1));
    CRibbonNode *cut = page->InsertNode(
        CreateSimpleNode(kLibrary, 1, 2, kCutCommand, QChar('X'), 0, -1, -1, 2));
    cut->LargeIcon() = QImage(32, 32, QImage::Format_ARGB32);
    cut->LargeIcon().fill(Qt::green);
    cut->SmallIcon() = QImage(16, 16, QImage::Format_ARGB32);
    cut->SmallIcon().fill(Qt::blue);
    ASSERT_TRUE(cut->CmdScreenTip());
    CRibbonScreenTip tip = *cut->CmdScreenTip();
    tip.picture = QImage(8, 8, QImage::Format_ARGB32);
    tip.picture.fill(Qt::yellow);
    cut->CmdScreenTipAttach(tip);

    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        zt::platform::Archive archive(out, zt::platform::Archive::Mode::Store);
        SaveRibbonTree(archive, shipped);
    }
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    zt::platform::Archive archive(in, zt::platform::Archive::Mode::Load);
    std::unique_ptr<CRibbonNode> stored = LoadRibbonTree(archive);
    ASSERT_TRUE(stored);
    // Moved to another page by the user; a command the shipped tree does not have.
    CRibbonNode *other = stored->InsertNode(std::make_unique<CRibbonNode>(EKind::TabPage, 9, 9));
    other->InsertNode(customised::clonedTree(*stored->ElementAt(0)->ElementAt(0)));
    other->InsertNode(std::make_unique<CRibbonNode>(EKind::Button, 77, 77));
    const CRibbonNode *moved = other->ElementAt(0);
    ASSERT_TRUE(moved->LargeIcon().isNull()) << "pictures are not stored";
    CRibbonTreeStore::TakePictures(*stored, shipped);
    const std::vector<const CRibbonNode *> given = {stored->ElementAt(0)->ElementAt(0), moved};
    for (const CRibbonNode *node : given) {
        EXPECT_EQ(node->LargeIcon(), cut->LargeIcon());
        EXPECT_EQ(node->SmallIcon(), cut->SmallIcon());
        ASSERT_TRUE(node->CmdScreenTip());
        EXPECT_EQ(node->CmdScreenTip()->picture, tip.picture);
    }
    EXPECT_TRUE(other->ElementAt(1)->LargeIcon().isNull());
    EXPECT_FALSE(CRibbonTreeStore::Applies(*stored, shipped));
}

} // namespace kvx::test::RibbonTreeStoreTest
