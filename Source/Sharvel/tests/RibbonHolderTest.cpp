// The ribbon on the main frame: the holder that the frame makes while it is created, with the
// trees of the main program's fillers in their order, the application button's image, and
// nothing made without a provider or a frame; the recent documents' gallery of the file menu;
// the combo boxes that show the frame's data holders; the button class of a custom style; the
// quick access and right-hand buttons; the key tips of the tab row and of more than one
// character, reached through the frame's window.

#include "Panovex/Controls/BarColorButton.h"
#include "Panovex/Controls/ToolBtnCreator.h"
#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "Panovex/ValueEntry/LevelHolder.h"
#include "RibbonTestSupport.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Frame/RecentDocServer.h"
#include "Sharvel/Module/SharvelModule.h"
#include "Sharvel/Ribbon/Filler.h"
#include "Sharvel/Ribbon/GalleryRecentFilesHandleBit.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonButtonGallery.h"
#include "Sharvel/Ribbon/RibbonCustomStyleNode.h"
#include "Sharvel/Ribbon/RibbonDataProvider.h"
#include "Sharvel/Ribbon/RibbonGalleryPopupMenuWnd.h"
#include "Sharvel/Ribbon/RibbonHolder.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "Sharvel/Ribbon/RibbonNodeMaker.h"
#include "Sharvel/Ribbon/RibbonTreeArchive.h"
#include "Sharvel/Ribbon/RibbonTreeStore.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Platform/Archive/Archive.h"
#include "Platform/Registry/Registry.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QColor>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::RibbonHolderTest {

using namespace nmZTUI::Ribbons;
using nmZTUI::ToolBar::CDataHoldersMap;
using nmZTUI::ToolBar::CGalleryRecentFilesHandleBit;
using nmZTUI::ToolBar::IGalleryRibbonHandleBit;
using EKind = CRibbonNode::EKind;

constexpr unsigned kFileCommand = 57600;
constexpr unsigned kNewCommand = 57601;
constexpr unsigned kCutCommand = 57635;
constexpr unsigned kLevelCommand = 32950;
constexpr unsigned kSaveCommand = 57603;
constexpr unsigned kHelpCommand = 57670;
const QString kLibrary = QStringLiteral("RibbonHolderTest");

class CRecentServer final : public IRecentDocServer
{
public:
    int GetRecentDocCount() const override { return int(paths.size()); }
    QString GetRecentDocPath(int index) const override
    {
        return index >= 0 && index < int(paths.size()) ? paths[index] : QString();
    }
    void OpenRecentDoc(int index) override { opened.push_back(index); }
    QStringList paths;
    std::vector<int> opened;
};

/// The main program's holders: the recent documents' handler under the file node's command.
class CRibbonHolders final : public CDataHoldersMap
{
public:
    void AddGalleryHandler(int, unsigned commandId) override
    {
        Register(commandId, std::make_shared<CGalleryRecentFilesHandleBit>(frame));
    }
    IGalleryRibbonHandleBit *GetDefaultGalleryHandler() override { return nullptr; }
    CMainFrameBase *frame = nullptr;

protected:
    unsigned GalleryCommandId(CRibbonButtonGallery *button) override
    {
        return button ? button->GetCmdID() : 0;
    }
};

/// A filler of the main program: records the site it was given and makes its tree.
class CRecordingFiller final : public IFiller
{
public:
    CRecordingFiller(std::vector<QString> &asked, QString name,
                     std::function<std::unique_ptr<CRibbonNode>()> make)
        : m_asked(asked)
        , m_name(std::move(name))
        , m_make(std::move(make))
    {}
    std::unique_ptr<CRibbonNode> GenerateNode(nmZTUI::CZTCustomizeSite *site) override
    {
        m_asked.push_back(m_name);
        sites.push_back(site);
        return m_make ? m_make() : nullptr;
    }
    std::vector<nmZTUI::CZTCustomizeSite *> sites;

private:
    std::vector<QString> &m_asked;
    QString m_name;
    std::function<std::unique_ptr<CRibbonNode>()> m_make;
};

const QString kRibbonBody = QStringLiteral(
    "<ribbons><ribbon><caption>Home</caption><hotkey>H</hotkey>"
    "<group id=\"g\"><caption>Edit</caption>"
    "<button id=\"cut\"><caption>Cut</caption><hotkey>FS</hotkey></button>"
    "<combo id=\"level\"><caption>Level</caption><hotkey>L</hotkey></combo>"
    "<custom id=\"Test.Shape\"><caption>Shape</caption></custom>"
    "<custom id=\"No.Such.Style\"><caption>Other</caption></custom>"
    "</group></ribbon>"
    "<ribbon><caption>Review</caption><hotkey>R</hotkey></ribbon></ribbons>");
const QString kFileBody = QStringLiteral(
    "<filemenu><hotkey>F</hotkey><item id=\"new\"><caption>&amp;New</caption></item>"
    "</filemenu>");

/// The main frame of the main program: it is its own ribbon's provider.
class CRibbonTestFrame final : public CMainFrameBase, public IRibbonDataProvider
{
public:
    explicit CRibbonTestFrame(std::shared_ptr<CRibbonHolders> holders, bool giveFrame = true)
        : CMainFrameBase(nullptr, holders)
        , m_holders(std::move(holders))
        , m_giveFrame(giveFrame)
    {
        m_holders->frame = this;
        zt::platform::registerStrings(kLibrary, {{1, "Save"}, {2, "Help"}});
        ribbonFiller.filler.buttons[QStringLiteral("cut")] = {kCutCommand, -1, 2 | 0x4};
        ribbonFiller.filler.combos[QStringLiteral("level")] = {kLevelCommand, 0, 90, -2, 0};
        ribbonFiller.filler.buttons[QStringLiteral("Test.Shape")] = {kCutCommand + 1, -1, 1};
        ribbonFiller.filler.buttons[QStringLiteral("No.Such.Style")] = {kCutCommand + 2, -1, 1};
        fileFiller.filler.items[QStringLiteral("new")] = {kNewCommand, -1, 0};
        ribbon = std::make_shared<CRecordingFiller>(asked, QStringLiteral("ribbon"), [this] {
            return ribbonFiller.filler.GenerateNodeFrom(
                nullptr, RibbonTestSupport::utf16Document(kRibbonBody));
        });
        fileMenu = std::make_shared<CRecordingFiller>(asked, QStringLiteral("file"), [this] {
            auto file = fileFiller.filler.GenerateNodeFrom(
                nullptr, RibbonTestSupport::utf16Document(kFileBody));
            if (file)
                file->SetCmdID(kFileCommand, kFileCommand);
            return file;
        });
        quickAccess = std::make_shared<CRecordingFiller>(asked, QStringLiteral("quick"), [] {
            auto buttons = std::make_unique<CRibbonNode>(EKind::Button);
            buttons->InsertNode(CreateSimpleNode(kLibrary, 1, -1, kSaveCommand, QChar('1'), 0,
                                                 -1, -1, -1));
            return buttons;
        });
        rightButtons = std::make_shared<CRecordingFiller>(asked, QStringLiteral("right"), [] {
            auto buttons = std::make_unique<CRibbonNode>(EKind::Button);
            buttons->InsertNode(CreateSimpleNode(kLibrary, 2, 2, kHelpCommand, QChar('?'), 0,
                                                 -1, -1, -1));
            return buttons;
        });
    }

    IRecentDocServer *GetRecentDocServer() override { return &recent; }
    void OnToolbarValue(unsigned value, unsigned commandId) override
    {
        values.emplace_back(value, commandId);
    }
    std::unique_ptr<IMainFrameRibbon> CreateRibbonHolder() override
    {
        return std::make_unique<CRibbonHolder>(this);
    }

    std::shared_ptr<IFiller> GetRibbonFiller() override { return ribbon; }
    std::shared_ptr<IFiller> GetFileMenuFiller() override { return fileMenu; }
    std::shared_ptr<IFiller> GetQuickAccessFiller() override { return quickAccess; }
    std::shared_ptr<IFiller> GetRightButtonsFiller() override { return rightButtons; }
    bool LoadFileButtonImage(QImage &image) override
    {
        ++imageLoads;
        image = QImage(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return true;
    }
    CMainFrameBase *GetFrame() override { return m_giveFrame ? this : nullptr; }
    void GetBarName(QString &name) override { name.clear(); }

    CRibbonHolder *Holder() const { return dynamic_cast<CRibbonHolder *>(RibbonHolder()); }
    CRibbonBar *Bar() const { return Holder() ? Holder()->Bar() : nullptr; }

    struct SRibbon
    {
        RibbonTestSupport::CTestRibbonFiller filler;
    } ribbonFiller;
    struct SFile
    {
        RibbonTestSupport::CTestFileMenuFiller filler;
    } fileFiller;
    std::vector<QString> asked;
    std::shared_ptr<CRecordingFiller> ribbon, fileMenu, quickAccess, rightButtons;
    int imageLoads = 0;
    CRecentServer recent;
    std::vector<std::pair<unsigned, unsigned>> values;

private:
    std::shared_ptr<CRibbonHolders> m_holders;
    bool m_giveFrame;
};

struct CRibbonFrameFixture
{
    explicit CRibbonFrameFixture(bool giveFrame = true)
        : holders(std::make_shared<CRibbonHolders>())
        , frame(holders, giveFrame)
    {
        holders->AddGalleryHandler(0, kFileCommand);
        frame.FrameCommands().RegisterRange(30000, 59999, [this](unsigned id) { ran.push_back(id); });
        frame.OnCreate();
    }
    std::shared_ptr<CRibbonHolders> holders;
    CRibbonTestFrame frame;
    std::vector<unsigned> ran;
};

TEST(RibbonHolder, TheFrameCarriesTheTreesOfItsFillersInTheirOrder)
{
    CRibbonFrameFixture fixture;
    CRibbonBar *bar = fixture.frame.Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(fixture.frame.menuWidget(), bar);
    EXPECT_EQ(fixture.frame.asked,
              (std::vector<QString>{"file", "quick", "right", "ribbon"}));
    for (const auto &filler : {fixture.frame.ribbon, fixture.frame.fileMenu,
                               fixture.frame.quickAccess, fixture.frame.rightButtons})
        EXPECT_EQ(filler->sites, (std::vector<nmZTUI::CZTCustomizeSite *>{bar}));
    const CRibbonNode &root = fixture.frame.Holder()->Root();
    EXPECT_EQ(root.GetCmdID(), 0u);
    ASSERT_EQ(root.GetNodeCount(), 4);
    EXPECT_EQ(root.ElementAt(0)->Kind(), EKind::File);
    EXPECT_EQ(root.ElementAt(3)->Kind(), EKind::TabPageCollection);
    EXPECT_EQ(bar->Tabs()->count(), 2);
    EXPECT_TRUE(bar->FileMenu() != nullptr);
    // The application button's image comes from the provider, and again with a new theme.
    EXPECT_EQ(fixture.frame.imageLoads, 1);
    EXPECT_EQ(bar->FileButtonImage().pixelColor(0, 0), QColor(Qt::red));
    fixture.frame.SetNewTheme(nmZTUI::eOffice2007Blue, true);
    EXPECT_EQ(fixture.frame.imageLoads, 2);
    // The quick access and the right-hand buttons run their commands.
    ASSERT_EQ(bar->QuickAccessBar()->actions().size(), 1);
    EXPECT_EQ(nmZTUI::Commands::CCommandManager::CommandId(bar->QuickAccessBar()->actions().front()),
              kSaveCommand);
    ASSERT_EQ(bar->RightButtonsBar()->actions().size(), 1);
    QAction *help = bar->RightButtonsBar()->actions().front();
    EXPECT_EQ(nmZTUI::Commands::CCommandManager::CommandId(help), kHelpCommand);
    fixture.frame.Commands().UpdateAll();
    help->trigger();
    EXPECT_EQ(fixture.ran, (std::vector<unsigned>{kHelpCommand}));
}

TEST(RibbonHolder, WithoutAFrameOrAProviderNothingIsMade)
{
    CRibbonFrameFixture fixture(false);
    EXPECT_EQ(fixture.frame.Holder()->RibbonWindow(), nullptr);
    EXPECT_NE(fixture.frame.menuWidget(), fixture.frame.Holder()->Bar());
    EXPECT_TRUE(fixture.frame.asked.empty());
    EXPECT_EQ(fixture.frame.imageLoads, 0);
    EXPECT_EQ(fixture.frame.Holder()->Root().GetNodeCount(), 0);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_FALSE(fixture.frame.Holder()->TranslateMainFrameMessage(&alt));

    CRibbonHolder none(nullptr);
    ASSERT_NE(none.Bar(), nullptr);
    EXPECT_EQ(none.RibbonWindow(), nullptr);
    EXPECT_EQ(none.Root().GetNodeCount(), 0);
    EXPECT_FALSE(none.TranslateMainFrameMessage(&alt));
    none.UpdateFileButtonImage(&fixture.frame);
    EXPECT_EQ(fixture.frame.imageLoads, 0);
}

TEST(RibbonHolder, AFillerWithoutATreeAddsNothing)
{
    CRibbonFrameFixture fixture;
    fixture.frame.asked.clear();
    fixture.frame.quickAccess = std::make_shared<CRecordingFiller>(fixture.frame.asked,
                                                                   QStringLiteral("quick"),
                                                                   nullptr);
    fixture.frame.rightButtons.reset();
    CRibbonHolder holder(&fixture.frame);
    EXPECT_EQ(fixture.frame.asked, (std::vector<QString>{"file", "quick", "ribbon"}));
    ASSERT_EQ(holder.Root().GetNodeCount(), 2);
    EXPECT_FALSE(holder.Bar()->QuickAccessBar()->isVisibleTo(holder.Bar()));
    EXPECT_TRUE(holder.Bar()->RightButtonsBar()->actions().isEmpty());
}

// The file menu's gallery of recent documents, as the frame's holders fill it when it opens.
TEST(RibbonHolder, TheFileMenuListsTheRecentDocumentsAndOpensTheOneChosen)
{
    struct Case
    {
        QStringList paths;
        QStringList items;
    };
    const Case cases[] = {
        {{"/charts/a.ztx", "/home/b.ztx", "c.ztx"}, {"&1 a.ztx", "&2 b.ztx", "&3 c.ztx"}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        CRibbonFrameFixture fixture;
        fixture.frame.recent.paths = c.paths;
        CRibbonGalleryPopupMenuWnd *menu = fixture.frame.Bar()->FileMenu();
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        CRibbonGalleryWnd &gallery = menu->Gallery();
        ASSERT_EQ(gallery.ItemGetCount(), 1);
        CToolBoxItemData *group = gallery.ItemGetAt(0);
        EXPECT_EQ(group->text, sharvelString(CGalleryRecentFilesHandleBit::kRecentDocumentsString));
        EXPECT_EQ(group->text, QStringLiteral("Recent Documents"));
        EXPECT_TRUE(menu->actions().contains(menu->GalleryAction()));
        QStringList items;
        for (int i = 0; i < group->ItemGetCount(); ++i) {
            items << group->ItemGetAt(i)->text;
            EXPECT_EQ(group->ItemGetAt(i)->path, c.paths[i]);
            EXPECT_EQ(group->ItemGetAt(i)->parameter, i);
        }
        EXPECT_EQ(items, c.items);
        // Shown as a tree under the group.
        ASSERT_EQ(gallery.topLevelItemCount(), 1);
        EXPECT_EQ(gallery.topLevelItem(0)->childCount(), int(c.items.size()));
        if (group->ItemGetCount() < 2)
            continue;
        gallery.ChooseItem(*group->ItemGetAt(1));
        EXPECT_EQ(fixture.frame.recent.opened, (std::vector<int>{1}));
        // Opened again, the gallery is made anew.
        emit menu->aboutToShow();
        EXPECT_EQ(gallery.ItemGetCount(), 1);
    }
}

TEST(RibbonHolder, APopupOtherThanTheFileMenuGetsNoRecentDocuments)
{
    CRibbonFrameFixture fixture;
    fixture.frame.recent.paths = QStringList{QStringLiteral("/a.ztx")};
    CGalleryRecentFilesHandleBit handler(&fixture.frame);
    CRibbonButtonGallery button(kFileCommand);
    for (unsigned flags : {0u, 0x100000u, 0x400000u}) {
        CRibbonGalleryPopupMenuWnd popup(flags);
        handler.OnRibbonGalleryInitContent(popup.Gallery(), &popup, &button);
        EXPECT_EQ(popup.Gallery().ItemGetCount(), 0) << flags;
    }
    CRibbonGalleryWnd gallery;
    handler.OnRibbonGalleryInitContent(gallery, nullptr, &button);
    EXPECT_EQ(gallery.ItemGetCount(), 0);
    // No item chosen: nothing opens.
    handler.OnRibbonGalleryItemSelEndOK(gallery, nullptr, &button, nullptr);
    EXPECT_TRUE(fixture.frame.recent.opened.empty());
}

TEST(RibbonHolder, ACustomNodeGetsTheButtonClassOfItsStyleOnly)
{
    nmZTUI::CToolBtnCreator *creator = nmZTUI::CToolBtnCreator::GetToolButtonCreator();
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator, nmZTUI::CToolBtnCreator::GetToolButtonCreator());
    EXPECT_FALSE(creator->RegisterButtonClass(QStringLiteral("Test.Empty"), {}));
    ASSERT_TRUE(creator->RegisterButtonClass(
        QStringLiteral("Test.Shape"), {QStringLiteral("CShapeButton"), [](QWidget *parent) {
                                           auto *button = new QToolButton(parent);
                                           button->setObjectName(QStringLiteral("shapeButton"));
                                           return button;
                                       }}));
    CRibbonFrameFixture fixture;
    const CRibbonNode &root = fixture.frame.Holder()->Root();
    const CRibbonNode *group = root.ElementAt(3)->ElementAt(0)->ElementAt(0);
    const auto *known = dynamic_cast<const Nodes::CCustomStyleRibbonNode *>(group->ElementAt(2));
    const auto *unknown = dynamic_cast<const Nodes::CCustomStyleRibbonNode *>(group->ElementAt(3));
    ASSERT_TRUE(known && unknown);
    ASSERT_NE(known->ButtonClass(), nullptr);
    EXPECT_EQ(known->ButtonClass()->className, QStringLiteral("CShapeButton"));
    EXPECT_EQ(unknown->ButtonClass(), nullptr);
    EXPECT_EQ(creator->GetButtonRTCByStrID(QStringLiteral("test.shape")), nullptr);
    const std::vector<QToolButton *> buttons = fixture.frame.Bar()->PageButtons(0);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[1]->objectName(), QStringLiteral("shapeButton"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Shape"));
    EXPECT_NE(buttons[2]->objectName(), QStringLiteral("shapeButton"));
    EXPECT_EQ(buttons[2]->text(), QStringLiteral("Other"));
    creator->UnregisterButtonClass(QStringLiteral("Test.Shape"));
}

TEST(RibbonHolder, AColourButtonOfACustomStyleShowsItsColourUnderItsCommandsPicture)
{
    nmZTUI::CToolBtnCreator *creator = nmZTUI::CToolBtnCreator::GetToolButtonCreator();
    ASSERT_TRUE(creator->RegisterButtonClass(
        QStringLiteral("Test.Shape"), {QStringLiteral("CColourButton"), [](QWidget *parent) {
                                           auto *button = new nmZTUI::CBarColorButton(parent);
                                           button->SetColor(QColor(Qt::blue));
                                           return button;
                                       }}));
    CRibbonFrameFixture fixture;
    creator->UnregisterButtonClass(QStringLiteral("Test.Shape"));
    const std::vector<QToolButton *> buttons = fixture.frame.Bar()->PageButtons(0);
    ASSERT_EQ(buttons.size(), 3u);
    auto *colour = qobject_cast<nmZTUI::CBarColorButton *>(buttons[1]);
    ASSERT_NE(colour, nullptr);
    ASSERT_FALSE(qobject_cast<nmZTUI::CBarColorButton *>(buttons[2]));
    const auto shown = [colour](int x, int y) {
        return colour->icon().pixmap(colour->iconSize()).toImage().pixelColor(x, y);
    };
    // The face made at the button's size: the stripe along the bottom, the picture above it.
    ASSERT_EQ(colour->FaceImage().size(), colour->iconSize());
    const int bottom = colour->iconSize().height() - 1;
    EXPECT_EQ(shown(8, bottom), QColor(Qt::blue));
    EXPECT_EQ(shown(8, 0).alpha(), 0);
    // A change of the command leaves the face; a new colour redraws it; no colour, no stripe.
    fixture.frame.Commands().UpdateAll();
    ASSERT_NE(colour->defaultAction(), nullptr);
    colour->defaultAction()->setText(QStringLiteral("Shape colour"));
    EXPECT_EQ(shown(8, bottom), QColor(Qt::blue));
    QColor reported;
    QObject::connect(colour, &nmZTUI::CBarColorButton::ColorChanged,
                     [&reported](const QColor &c) { reported = c; });
    colour->SetColor(QColor(Qt::red));
    EXPECT_EQ(reported, QColor(Qt::red));
    EXPECT_EQ(shown(8, bottom), QColor(Qt::red));
    colour->SetColor(QColor());
    EXPECT_EQ(shown(8, bottom).alpha(), 0);
}

TEST(RibbonHolder, AComboShowsItsHoldersValueAndReportsTheChoice)
{
    CRibbonFrameFixture fixture;
    CRibbonBar *bar = fixture.frame.Bar();
    fixture.holders->AddDataHolder(bar, nmZTUI::ToolBar::HolderLevel, kLevelCommand);
    auto *level = dynamic_cast<nmZTUI::ToolBar::CLevelHolder *>(
        fixture.holders->GetDataHolder(kLevelCommand));
    ASSERT_NE(level, nullptr);
    level->SetLevel(3, 5);
    const std::vector<QWidget *> fields = bar->PageFields(0);
    ASSERT_EQ(fields.size(), 1u);
    auto *combo = dynamic_cast<QComboBox *>(fields.front());
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->width(), 90);
    EXPECT_EQ(combo->placeholderText(), QStringLiteral("3"));
    level->SetLevel(4, 5);
    EXPECT_EQ(combo->placeholderText(), QStringLiteral("4"));
    // Opened, the list is the holder's; the entry chosen goes to the frame.
    fixture.frame.Commands().UpdateAll();
    combo->showPopup();
    EXPECT_EQ(combo->count(), 5);
    combo->hidePopup();
    auto *list = dynamic_cast<QListWidget *>(combo->view());
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(1);
    list->item(1)->setSelected(true);
    emit combo->activated(1);
    EXPECT_EQ(fixture.frame.values,
              (std::vector<std::pair<unsigned, unsigned>>{{2, kLevelCommand}}));
}

TEST(RibbonHolder, AltThroughTheFrameShowsTheTabsKeyTipsAndAKeyTipOfTwoKeysRuns)
{
    CRibbonFrameFixture fixture;
    CRibbonBar *bar = fixture.frame.Bar();
    fixture.frame.resize(900, 600);
    fixture.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.frame));
    fixture.frame.Commands().UpdateAll();
    bar->Tabs()->setCurrentIndex(1);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(&fixture.frame, &alt);
    ASSERT_TRUE(bar->KeyTipsShown());
    // The tab row's tips, the application button's, the quick access and right-hand buttons'.
    QStringList shown;
    for (QLabel *label : bar->findChildren<QLabel *>(QStringLiteral("ribbonKeyTip")))
        shown << label->text();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"1", "?", "F", "H", "R"}));
    QTest::keyClick(bar, Qt::Key_H);
    EXPECT_EQ(bar->Tabs()->currentIndex(), 0);
    ASSERT_TRUE(bar->KeyTipsShown());
    // "FS": the first key runs nothing, the second the button.
    QTest::keyClick(bar, Qt::Key_F);
    EXPECT_TRUE(fixture.ran.empty());
    EXPECT_TRUE(bar->KeyTipsShown());
    QTest::keyClick(bar, Qt::Key_S);
    EXPECT_EQ(fixture.ran, (std::vector<unsigned>{kCutCommand}));
    EXPECT_FALSE(bar->KeyTipsShown());
    // A key that begins no tip leaves the tips for a new try.
    QCoreApplication::sendEvent(&fixture.frame, &alt);
    QTest::keyClick(bar, Qt::Key_H);
    QTest::keyClick(bar, Qt::Key_Q);
    QTest::keyClick(bar, Qt::Key_F);
    QTest::keyClick(bar, Qt::Key_S);
    EXPECT_EQ(fixture.ran, (std::vector<unsigned>{kCutCommand, kCutCommand}));
    // Without the tips shown, the frame's keys are not the ribbon's.
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, QStringLiteral("h"));
    EXPECT_FALSE(fixture.frame.Holder()->TranslateMainFrameMessage(&plain));
}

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

TEST(RibbonHolder, TheCustomisedRibbonIsKeptAndShownAtTheNextStart)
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

TEST(RibbonHolder, TheFrameStartsWithTheUsersRibbonAndKeepsItWithItsWorkspace)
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

TEST(RibbonHolder, AStoredRibbonThatDoesNotReadGivesTheShippedOneAndSaysSo)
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

TEST(RibbonHolder, AStoredTreeTakesItsPicturesFromTheShippedOneByCommand)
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

} // namespace kvx::test::RibbonHolderTest
