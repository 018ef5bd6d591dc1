// The ribbon and file-menu documents read into command trees: elements of other names skipped
// with their contents, menus, separators, screen tips, mnemonics and key tips, the display
// flags of buttons, combo boxes, galleries, custom buttons, the file menu's nested items, the
// document's bytes refused when they are not a document or declare a document type, and the
// translated copy of a document found before the built-in one.

#include "RibbonTestSupport.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Ribbon/RibbonNode.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kvx::test::RibbonFillerTest {

using namespace nmZTUI::Ribbons;
using RibbonTestSupport::CTestFileMenuFiller;
using RibbonTestSupport::CTestRibbonFiller;
using RibbonTestSupport::utf16Document;
using EKind = CRibbonNode::EKind;

std::unique_ptr<CRibbonNode> readRibbon(CTestRibbonFiller &filler, const QString &body)
{
    QString error;
    std::unique_ptr<CRibbonNode> tree =
        filler.GenerateNodeFrom(nullptr, utf16Document(body), &error);
    EXPECT_TRUE(tree) << error.toStdString();
    return tree;
}

// The first group of the first page of a ribbon whose one group holds `groupBody`.
QString oneGroup(const QString &groupBody)
{
    return QStringLiteral("<ribbons><ribbon><caption>Home</caption><group id=\"g\">"
                          "<caption>Edit</caption>%1</group></ribbon></ribbons>")
        .arg(groupBody);
}

CRibbonNode *firstGroup(const std::unique_ptr<CRibbonNode> &tree)
{
    if (!tree || !tree->ElementAt(0))
        return nullptr;
    return tree->ElementAt(0)->ElementAt(0);
}

TEST(RibbonFiller, AnElementOfAnotherNameIsSkippedWithEverythingInside)
{
    CTestRibbonFiller filler;
    filler.buttons[QStringLiteral("b")] = {501, -1, 1};
    const auto tree = readRibbon(
        filler, QStringLiteral("<ribbons><ribbon><caption>Home</caption>"
                               "<gruop id=\"g\"><button id=\"b\"><caption>Lost</caption></button>"
                               "</gruop><!-- a comment -->text"
                               "<group id=\"g\"><caption>Kept</caption>"
                               "<Button id=\"b\"/><button id=\"b\"><caption>Cut</caption></button>"
                               "</group></ribbon></ribbons>"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Kind(), EKind::TabPageCollection);
    ASSERT_EQ(tree->GetNodeCount(), 1);
    const CRibbonNode *page = tree->ElementAt(0);
    EXPECT_EQ(page->Kind(), EKind::TabPage);
    EXPECT_EQ(page->GetTextInToolbar(), QStringLiteral("Home"));
    ASSERT_EQ(page->GetNodeCount(), 1);
    const CRibbonNode *group = page->ElementAt(0);
    EXPECT_EQ(group->GetTextInToolbar(), QStringLiteral("Kept"));
    ASSERT_EQ(group->GetNodeCount(), 1);
    EXPECT_EQ(group->ElementAt(0)->GetTextInToolbar(), QStringLiteral("Cut"));
    EXPECT_EQ(group->ElementAt(0)->GetCmdID(false), 501u);
}

TEST(RibbonFiller, ADocumentWithoutAPageSelectsNone)
{
    CTestRibbonFiller filler;
    const auto empty = readRibbon(filler, QStringLiteral("<ribbons><other/></ribbons>"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetNodeCount(), 0);
    EXPECT_EQ(empty->PageSelection(), -1);
    const auto onePage = readRibbon(
        filler, QStringLiteral("<ribbons><ribbon><caption>H</caption></ribbon></ribbons>"));
    ASSERT_TRUE(onePage);
    EXPECT_EQ(onePage->PageSelection(), 0);
}

TEST(RibbonFiller, AMenuFlagsItsParentByTheParentsKind)
{
    struct Case
    {
        const char *parent;
        unsigned displayFlags;
        unsigned expected;
    };
    const Case cases[] = {
        {"button", 1, 0x40},
        {"button", 1 | 0x8, 0x8},
        {"custom", 1 | 0x8, 0x40},
        {"custom", 1, 0x40},
    };
    for (const Case &c : cases) {
        CTestRibbonFiller filler;
        filler.buttons[QStringLiteral("b")] = {600, -1, c.displayFlags};
        filler.menuItems[QStringLiteral("m")] = {601, -1};
        const auto tree = readRibbon(
            filler, oneGroup(QStringLiteral("<%1 id=\"b\"><caption>Paste</caption><menu>"
                                            "<menuitem id=\"m\"><caption>&amp;Paste</caption>"
                                            "</menuitem></menu></%1>")
                                 .arg(QLatin1String(c.parent))));
        const CRibbonNode *group = firstGroup(tree);
        ASSERT_TRUE(group);
        const CRibbonNode *button = group->ElementAt(0);
        ASSERT_TRUE(button) << c.parent;
        EXPECT_EQ(button->GetFlags() & 0x48u, c.expected) << c.parent << " " << c.displayFlags;
        ASSERT_EQ(button->GetNodeCount(), 1);
        EXPECT_EQ(button->ElementAt(0)->Kind(), EKind::MenuNode);
        EXPECT_EQ(button->ElementAt(0)->GetCmdID(true), 601u);
    }
}

TEST(RibbonFiller, ASeparatorInAMenuIsAMenuSeparatorElsewhereARibbonOne)
{
    CTestRibbonFiller filler;
    filler.buttons[QStringLiteral("b")] = {700, -1, 1};
    const auto tree = readRibbon(
        filler, oneGroup(QStringLiteral("<separator/><button id=\"b\"><caption>B</caption>"
                                        "<menu><separator/></menu></button>")));
    const CRibbonNode *group = firstGroup(tree);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->GetNodeCount(), 2);
    EXPECT_EQ(group->ElementAt(0)->Kind(), EKind::Button);
    EXPECT_EQ(group->ElementAt(0)->GetCmdID(false), 0u);
    const CRibbonNode *button = group->ElementAt(1);
    ASSERT_EQ(button->GetNodeCount(), 1);
    EXPECT_EQ(button->ElementAt(0)->Kind(), EKind::MenuNode);
    EXPECT_EQ(button->ElementAt(0)->GetCmdID(false), 0u);
}

TEST(RibbonFiller, AScreenTipHasASecondaryCaptionOnlyWhenWritten)
{
    struct Case
    {
        const char *tip;
        bool hasSecondary;
        const char *secondary;
        bool hasPicture;
    };
    const Case cases[] = {
        {"<tooltip><caption>Cut</caption><maintext>Moves it</maintext></tooltip>", false, "",
         false},
        {"<tooltip><caption>Cut</caption><maintext>Moves it</maintext><sectext/></tooltip>", true,
         "", false},
        {"<tooltip id=\"t\"><caption>Cut</caption><maintext>Moves it</maintext>"
         "<sectext>Press F1</sectext></tooltip>",
         true, "Press F1", true},
    };
    for (const Case &c : cases) {
        CTestRibbonFiller filler;
        filler.buttons[QStringLiteral("b")] = {800, -1, 1};
        filler.toolTips[QStringLiteral("t")] = {8};
        const auto tree = readRibbon(
            filler, oneGroup(QStringLiteral("<button id=\"b\"><caption>Cut</caption>%1</button>")
                                 .arg(QLatin1String(c.tip))));
        const CRibbonNode *group = firstGroup(tree);
        ASSERT_TRUE(group && group->ElementAt(0)) << c.tip;
        const auto &tip = group->ElementAt(0)->CmdScreenTip();
        ASSERT_TRUE(tip.has_value()) << c.tip;
        EXPECT_EQ(tip->caption, QStringLiteral("Cut"));
        EXPECT_EQ(tip->mainText, QStringLiteral("Moves it"));
        EXPECT_EQ(tip->secondaryCaption.has_value(), c.hasSecondary) << c.tip;
        EXPECT_EQ(tip->secondaryCaption.value_or(QStringLiteral("none")),
                  c.hasSecondary ? QString::fromLatin1(c.secondary) : QStringLiteral("none"));
        EXPECT_EQ(!tip->picture.isNull(), c.hasPicture) << c.tip;
    }
}

TEST(RibbonFiller, AMenuItemTakesItsMnemonicAsItsKeyTip)
{
    struct Case
    {
        const char *caption;
        const char *hotkey;
        const char *toolbarText;
        const char *keyTip;
    };
    const Case cases[] = {
        {"&amp;Paste", nullptr, "Paste", "P"},
        {"Copy Con&amp;tents", nullptr, "Copy Contents", "T"},
        {"Plain", nullptr, "", ""},
        {"Last&amp;", nullptr, "", ""},
        {"Before&amp; blank", nullptr, "", ""},
        {"&amp;Paste", "V", "Paste", "V"},
        {"Plain", "XY", "", "XY"},
    };
    for (const Case &c : cases) {
        CTestRibbonFiller filler;
        filler.buttons[QStringLiteral("b")] = {900, -1, 1};
        filler.menuItems[QStringLiteral("m")] = {901, -1};
        const QString hotkey =
            c.hotkey ? QStringLiteral("<hotkey>%1</hotkey>").arg(QLatin1String(c.hotkey))
                     : QString();
        const auto tree =
            readRibbon(filler, oneGroup(QStringLiteral("<button id=\"b\"><caption>B</caption><menu>"
                                                       "<menuitem id=\"m\"><caption>%1</caption>%2"
                                                       "</menuitem></menu></button>")
                                            .arg(QLatin1String(c.caption), hotkey)));
        const CRibbonNode *group = firstGroup(tree);
        ASSERT_TRUE(group && group->ElementAt(0) && group->ElementAt(0)->ElementAt(0));
        const CRibbonNode *item = group->ElementAt(0)->ElementAt(0);
        EXPECT_EQ(item->GetTextInToolbar(), QString::fromLatin1(c.toolbarText)) << c.caption;
        EXPECT_EQ(item->CmdKeyTip(), QString::fromLatin1(c.keyTip)) << c.caption;
        EXPECT_EQ(item->GetTextInMenu(), QString::fromLatin1(c.caption).replace(
                                             QStringLiteral("&amp;"), QStringLiteral("&")));
        EXPECT_EQ(item->GetCmdID(false), 901u);
        EXPECT_EQ(item->GetCmdID(true), 901u);
    }
}

TEST(RibbonFiller, ADoubledAmpersandShowsOne)
{
    CTestRibbonFiller filler;
    const auto tree = readRibbon(
        filler, QStringLiteral("<ribbons><ribbon><caption>Home</caption><hotkey>H</hotkey>"
                               "<group id=\"g\"><caption>Find &amp;&amp; Replace</caption>"
                               "</group></ribbon></ribbons>"));
    const CRibbonNode *group = firstGroup(tree);
    ASSERT_TRUE(group);
    EXPECT_EQ(tree->ElementAt(0)->CmdKeyTip(), QStringLiteral("H"));
    EXPECT_EQ(group->GetTextInToolbar(), QStringLiteral("Find && Replace"));
    EXPECT_EQ(CRibbonNode::ShownText(group->GetTextInToolbar()), QStringLiteral("Find & Replace"));
    EXPECT_EQ(CRibbonNode::ShownText(QStringLiteral("&Paste")), QStringLiteral("Paste"));
}

TEST(RibbonFiller, AButtonsDisplayFlagsGiveItsImageAndSize)
{
    struct Case
    {
        unsigned displayFlags;
        bool large;
        bool small;
        int level;
        unsigned displayStyle;
        unsigned flag20;
    };
    const Case cases[] = {
        {1, true, false, 2, 0, 0},  {2, false, true, 0, 0, 0},  {2 | 0x4, false, true, 1, 3, 0},
        {0, false, false, 1, 0, 0}, {3, false, false, 1, 0, 0}, {1 | 0x10, true, false, 2, 0, 0x20},
    };
    for (const Case &c : cases) {
        CTestRibbonFiller filler;
        filler.buttons[QStringLiteral("b")] = {1000, 7, c.displayFlags};
        const auto tree =
            readRibbon(filler, oneGroup(QStringLiteral("<button id=\"b\"><caption>B</caption>"
                                                       "</button>")));
        const CRibbonNode *group = firstGroup(tree);
        ASSERT_TRUE(group && group->ElementAt(0));
        const CRibbonNode *button = group->ElementAt(0);
        EXPECT_EQ(!button->LargeIcon().isNull(), c.large) << c.displayFlags;
        EXPECT_EQ(!button->SmallIcon().isNull(), c.small) << c.displayFlags;
        EXPECT_EQ(button->RibbonILV_Get(), c.level) << c.displayFlags;
        EXPECT_EQ(button->GetDisplayStyle(), c.displayStyle) << c.displayFlags;
        EXPECT_EQ(button->GetFlags() & 0x20u, c.flag20) << c.displayFlags;
        EXPECT_EQ(button->RibbonILE_RuleArrayGet(),
                  std::vector<unsigned>{unsigned(c.level) * 32u + 10u});
        EXPECT_EQ(button->GetCmdID(false), 1000u);
        EXPECT_EQ(button->GetCmdID(true), 0u);
        EXPECT_EQ(button->GetPopupHorizontalAlignment(), 0);
    }
}

TEST(RibbonFiller, AButtonsImageHasMagentaTransparent)
{
    CTestRibbonFiller filler;
    filler.buttons[QStringLiteral("b")] = {1100, 7, 1};
    const auto tree = readRibbon(
        filler, oneGroup(QStringLiteral("<button id=\"b\"><caption>B</caption></button>")));
    const CRibbonNode *group = firstGroup(tree);
    ASSERT_TRUE(group && group->ElementAt(0));
    const QImage &image = group->ElementAt(0)->LargeIcon();
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixel(1, 0), qRgba(255, 0, 0, 255));
}

TEST(RibbonFiller, AComboIsOffTheQuickAccessToolbarAndReadOnlyWhenNotEditable)
{
    struct Case
    {
        int editable;
        unsigned expectedFlags;
    };
    const Case cases[] = {{0, 0x10000 | 0x2000 | 0x800}, {1, 0x10000 | 0x2000}};
    for (const Case &c : cases) {
        CTestRibbonFiller filler;
        filler.combos[QStringLiteral("c")] = {1200, c.editable, 120, 180, 0x10000};
        const auto tree =
            readRibbon(filler, oneGroup(QStringLiteral("<combo id=\"c\"><caption>Font</caption>"
                                                       "<hotkey>FF</hotkey></combo>")));
        const CRibbonNode *group = firstGroup(tree);
        ASSERT_TRUE(group && group->ElementAt(0));
        const CRibbonNode *combo = group->ElementAt(0);
        EXPECT_EQ(combo->GetFlags(), c.expectedFlags) << c.editable;
        EXPECT_TRUE(combo->IsExcludedFromQuickAccess());
        EXPECT_EQ(combo->GetCmdID(false), 1200u);
        EXPECT_EQ(combo->GetTextFieldWidth(), 120);
        EXPECT_EQ(combo->GetDropDownWidth(), 180);
        EXPECT_EQ(combo->GetDropDownHeightMax(), 250);
        EXPECT_TRUE(combo->GetTextInToolbar().isEmpty());
        EXPECT_EQ(combo->CmdKeyTip(), QStringLiteral("FF"));
    }
}

TEST(RibbonFiller, AGalleryPutsOneRuleForEachCountAtTheFront)
{
    CTestRibbonFiller filler;
    filler.galleries[QStringLiteral("gal")] = {1300, -1, 40, 2, 5};
    const auto tree =
        readRibbon(filler, oneGroup(QStringLiteral("<gallery id=\"gal\"><caption>Styles</caption>"
                                                   "</gallery>")));
    const CRibbonNode *group = firstGroup(tree);
    ASSERT_TRUE(group && group->ElementAt(0));
    const CRibbonNode *gallery = group->ElementAt(0);
    EXPECT_EQ(gallery->Kind(), EKind::Gallery);
    EXPECT_EQ(gallery->RibbonILE_RuleArrayGet(),
              (std::vector<unsigned>{224 * 32 + 5, 172 * 32 + 4, 120 * 32 + 3}));
    EXPECT_TRUE(gallery->GetFlags() & 0x4000000u);
    EXPECT_EQ(gallery->SizePairs()[0].height(), 290);
    EXPECT_EQ(gallery->GetTextInToolbar(), QStringLiteral("Styles"));
}

TEST(RibbonFiller, CustomButtonsLabelsLaunchersAndCheckBoxes)
{
    CTestRibbonFiller filler;
    filler.buttons[QStringLiteral("Style.Shape")] = {1400, -1, 1 | 0x10};
    filler.launchers[QStringLiteral("l")] = {1401};
    filler.checkBoxes[QStringLiteral("cb")] = {1402};
    filler.menuItems[QStringLiteral("w")] = {nmCommand::kWindowList, 8};
    filler.buttons[QStringLiteral("win")] = {1403, -1, 1};
    const auto tree = readRibbon(
        filler, oneGroup(QStringLiteral(
                    "<custom id=\"Style.Shape\"><caption>Shape</caption><custompopup/></custom>"
                    "<subgroup><label><caption>Size</caption></label></subgroup>"
                    "<checkbox id=\"cb\"><caption>Grid</caption></checkbox>"
                    "<button id=\"win\"><caption>Windows</caption><menu><menuitem id=\"w\">"
                    "<caption>&amp;Windows</caption></menuitem></menu></button>"
                    "<launcher id=\"l\"><tooltip><caption>More</caption></tooltip></launcher>")));
    const CRibbonNode *group = firstGroup(tree);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->GetNodeCount(), 5);
    const CRibbonNode *custom = group->ElementAt(0);
    EXPECT_EQ(custom->StyleIdentifier(), QStringLiteral("Style.Shape"));
    EXPECT_EQ(custom->GetCmdID(false), 1400u);
    EXPECT_EQ(custom->GetFlags() & 0x20u, 0u);
    EXPECT_EQ(custom->GetFlags() & 0x4u, 0x4u);
    ASSERT_EQ(custom->GetNodeCount(), 1);
    EXPECT_EQ(custom->ElementAt(0)->GetCmdID(false), 0u);

    const CRibbonNode *subgroup = group->ElementAt(1);
    EXPECT_EQ(subgroup->Kind(), EKind::ToolGroup);
    EXPECT_EQ(subgroup->GetCmdID(false), 40000u);
    ASSERT_EQ(subgroup->GetNodeCount(), 1);
    const CRibbonNode *label = subgroup->ElementAt(0);
    EXPECT_EQ(label->Kind(), EKind::Label);
    EXPECT_EQ(label->GetCmdID(false), 40001u);
    EXPECT_EQ(label->GetTextInToolbar(), QStringLiteral("Size"));
    EXPECT_TRUE(label->IsExcludedFromQuickAccess());
    EXPECT_FALSE(custom->IsExcludedFromQuickAccess());

    const CRibbonNode *box = group->ElementAt(2);
    EXPECT_EQ(box->GetCmdID(false), 1402u);
    EXPECT_EQ(box->GetFlags(), 0x2000000u);

    const CRibbonNode *windows = group->ElementAt(3);
    EXPECT_EQ(windows->GetDisplayStyle(), 3u);
    ASSERT_EQ(windows->GetNodeCount(), 1);
    EXPECT_EQ(windows->ElementAt(0)->GetFlags() & 0x400u, 0x400u);
    EXPECT_FALSE(windows->ElementAt(0)->CustomIcon().isNull());

    const CRibbonNode *launcher = group->ElementAt(4);
    EXPECT_EQ(launcher->Kind(), EKind::DialogLauncher);
    EXPECT_EQ(launcher->GetCmdID(false), 1401u);
    ASSERT_TRUE(launcher->CmdScreenTip().has_value());
    EXPECT_EQ(launcher->CmdScreenTip()->caption, QStringLiteral("More"));
}

TEST(RibbonFiller, BytesThatAreNotADocumentGiveNoTree)
{
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("<ribbons/>"),
        QByteArray("\xFF\xFE", 2),
        utf16Document(QStringLiteral("<ribbons><ribbon></ribbons>")),
        utf16Document(
            QStringLiteral("<!DOCTYPE ribbons [<!ENTITY a \"aaaa\">]><ribbons>&a;</ribbons>"))
            .left(7),
    };
    for (const QByteArray &bytes : cases) {
        CTestRibbonFiller filler;
        QString error;
        EXPECT_FALSE(filler.GenerateNodeFrom(nullptr, bytes, &error)) << bytes.size();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(RibbonFiller, ADocumentTypeIsRefusedAndNothingItDeclaresIsExpanded)
{
    // Entities nested ten deep, each ten of the one below: a caption of 10^10 characters.
    QString nested = QStringLiteral("<!ENTITY e0 \"aaaaaaaaaa\">");
    for (int level = 1; level <= 10; ++level)
        nested += QStringLiteral("<!ENTITY e%1 \"%2\">")
                      .arg(level)
                      .arg(QStringLiteral("&e%1;").arg(level - 1).repeated(10));
    const QString ribbon = QStringLiteral("<ribbons><ribbon><caption>&e;</caption></ribbon></ribbons>");
    const QString fileMenu = QStringLiteral("<filemenu><tooltip><caption>&e;</caption></tooltip></filemenu>");
    struct Case
    {
        const char *name;
        QString body;
        bool ribbon;
    } cases[] = {
        {"one entity", QStringLiteral("<!DOCTYPE ribbons [<!ENTITY e \"Home\">]>") + ribbon, true},
        {"entities nested deep",
         QStringLiteral("<!DOCTYPE ribbons [%1<!ENTITY e \"&e10;\">]>").arg(nested) + ribbon, true},
        {"a document type named only", QStringLiteral("<!DOCTYPE ribbons SYSTEM \"r.dtd\">") +
                                           QString(ribbon).replace(QStringLiteral("&e;"), QStringLiteral("Home")),
         true},
        {"a file menu's", QStringLiteral("<!DOCTYPE filemenu [<!ENTITY e \"File\">]>") + fileMenu,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        std::unique_ptr<CRibbonNode> tree;
        if (c.ribbon) {
            CTestRibbonFiller filler;
            tree = filler.GenerateNodeFrom(nullptr, utf16Document(c.body), &error);
        } else {
            CTestFileMenuFiller filler;
            tree = filler.GenerateNodeFrom(nullptr, utf16Document(c.body), &error);
        }
        EXPECT_FALSE(tree);
        EXPECT_EQ(error, QStringLiteral("a document type declaration is not allowed here"));
    }
}

TEST(FileMenuFiller, NestedItemsMakeASubMenuWithItsCaption)
{
    CTestFileMenuFiller filler;
    filler.items[QStringLiteral("saveas")] = {57604, 7, 0x8};
    filler.items[QStringLiteral("ztx")] = {2001, -1, 0};
    filler.items[QStringLiteral("pdf")] = {2002, -1, 0};
    const QString body = QStringLiteral(
        "<filemenu><hotkey>M</hotkey><tooltip><caption>File</caption><maintext>Open, save"
        "</maintext><sectext>ignored</sectext></tooltip>"
        "<item id=\"saveas\"><caption>Save &amp;As</caption><hotkey>A</hotkey>"
        "<menucaption>Save a copy of the document</menucaption>"
        "<item id=\"ztx\"><caption>&amp;Chart</caption><text>The program's own format</text>"
        "</item><item id=\"pdf\"><caption>&amp;PDF</caption></item></item></filemenu>");
    QString error;
    const auto file = filler.GenerateNodeFrom(nullptr, utf16Document(body), &error);
    ASSERT_TRUE(file) << error.toStdString();
    EXPECT_EQ(file->Kind(), EKind::File);
    EXPECT_EQ(file->CmdKeyTip(), QStringLiteral("M"));
    EXPECT_EQ(file->SizePairs()[0].width(), 250);
    EXPECT_EQ(file->SizePairs()[1].width(), 250);
    ASSERT_TRUE(file->CmdScreenTip().has_value());
    EXPECT_EQ(file->CmdScreenTip()->mainText, QStringLiteral("Open, save"));
    EXPECT_FALSE(file->CmdScreenTip()->secondaryCaption.has_value());
    ASSERT_EQ(file->GetNodeCount(), 1);
    const CRibbonNode *saveAs = file->ElementAt(0);
    EXPECT_EQ(saveAs->GetTextInMenu(), QStringLiteral("Save &As"));
    EXPECT_TRUE(saveAs->GetTextInToolbar().isEmpty());
    EXPECT_EQ(saveAs->GetTextMenuCaption(), QStringLiteral("Save a copy of the document"));
    EXPECT_EQ(saveAs->CmdKeyTip(), QStringLiteral("A"));
    EXPECT_EQ(saveAs->GetCmdID(false), 57604u);
    EXPECT_EQ(saveAs->GetCmdID(true), 57604u);
    EXPECT_EQ(saveAs->GetFlags(), 0x8u);
    EXPECT_FALSE(saveAs->LargeIcon().isNull());
    ASSERT_EQ(saveAs->GetNodeCount(), 2);
    EXPECT_EQ(saveAs->ElementAt(0)->GetTextMenuExtended(),
              QStringLiteral("The program's own format"));
    EXPECT_TRUE(saveAs->ElementAt(0)->LargeIcon().isNull());
    EXPECT_EQ(saveAs->ElementAt(1)->GetCmdID(false), 2002u);
}

TEST(RibbonDocuments, TheTranslatedCopyComesBeforeTheBuiltInOne)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString folder = data.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("en")));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("de")));
    const auto write = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) &&
               file.write(utf16Document(QStringLiteral("<ribbons/>"))) > 0;
    };
    ASSERT_TRUE(write(folder + QStringLiteral("en/953.xml")));
    ASSERT_TRUE(write(folder + QStringLiteral("de/953.xml")));
    EXPECT_EQ(XMLFiller::DocumentPath(953, QStringLiteral("de"), folder),
              folder + QStringLiteral("de/953.xml"));
    EXPECT_EQ(XMLFiller::DocumentPath(953, QStringLiteral("fr"), folder),
              folder + QStringLiteral("en/953.xml"));
    EXPECT_EQ(XMLFiller::DocumentPath(953, QStringLiteral("../de"), folder),
              folder + QStringLiteral("en/953.xml"));
    EXPECT_EQ(XMLFiller::DocumentPath(957, QStringLiteral("de"), folder), QString());
}

} // namespace kvx::test::RibbonFillerTest
