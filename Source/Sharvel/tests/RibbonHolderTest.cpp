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
#include "RibbonHolderTestSupport.h"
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

#include <QtCore/QStringList>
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
using namespace RibbonHolderTestSupport;
using nmZTUI::ToolBar::CDataHoldersMap;
using nmZTUI::ToolBar::CGalleryRecentFilesHandleBit;
using nmZTUI::ToolBar::IGalleryRibbonHandleBit;
using EKind = CRibbonNode::EKind;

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

} // namespace kvx::test::RibbonHolderTest
