// The link labels: what opens their link (Enter, Space, a press and a release inside the
// text, the menu), what never does (a drag out of the text, a link the opener refuses), the
// colours (the user's settings, visited only after an opening) and the menu's clipboard copy.

#include "RecordingLinkLauncher.h"

#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Links/HyperLink.h"
#include "Panovex/Links/XmlResponseLink.h"
#include "Panovex/Links/ZTHyperLink.h"
#include "Platform/Registry/Registry.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QHelpEvent>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolTip>

#include <memory>
#include <vector>

namespace kvx::test::LinksHyperLinkTest {

const QColor kLinkBlue(0, 0, 255);
const QColor kVisitedPurple(128, 0, 128);
const QString kWebLink = QStringLiteral("https://example.org/plan");

int countPixels(QWidget &widget, const QColor &color)
{
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                ++count;
    return count;
}

/// A shown window holding one link label, with its own settings folder and a recording
/// launcher.
class HyperLinks : public ::testing::Test
{
protected:
    zt::test::ScopedEnv config{"XDG_CONFIG_HOME",
                               zt::test::makeTempFolder("config").toLocal8Bit()};
    CRecordingLinkLauncher launcher;
    CLinkTargets targets;
    QWidget window;

    template <class Link = CHyperLink>
    Link *addLink(const QString &label, const QString &link)
    {
        auto *made = new Link(&window);
        made->SetLabel(label);
        made->SetHyperLink(link);
        made->SetLinkLauncher(&launcher);
        made->setGeometry(10, 10, 320, 40);
        if (!window.isVisible()) {
            window.resize(360, 80);
            window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        made->show();
        return made;
    }

    static QMenu *openMenu(CHyperLink &link)
    {
        const QPoint inside = link.GetLabelRect().center();
        QTest::mousePress(&link, Qt::RightButton, {}, inside);
        QTest::mouseRelease(&link, Qt::RightButton, {}, inside);
        return link.findChild<QMenu *>();
    }

    static QStringList menuTexts(QMenu &menu)
    {
        QStringList texts;
        for (QAction *action : menu.actions())
            texts.push_back(action->text());
        return texts;
    }

    static void choose(QMenu &menu, const QString &text)
    {
        for (QAction *action : menu.actions())
            if (action->text() == text)
                action->trigger();
        menu.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(HyperLinks, EnterAndSpaceOpenTheLink)
{
    struct Case
    {
        Qt::Key key;
        bool opens;
    };
    const Case cases[] = {
        {Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Space, true}, {Qt::Key_A, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.key));
        CRecordingLinkLauncher keyLauncher;
        CHyperLink *link = addLink(QStringLiteral("The plan"), kWebLink);
        link->SetLinkLauncher(&keyLauncher);
        link->setFocus();
        QTest::keyClick(link, c.key);
        EXPECT_EQ(keyLauncher.opened(), c.opens ? QStringList{kWebLink} : QStringList{});
        EXPECT_EQ(link->IsVisited(), c.opens);
        delete link;
    }
}

TEST_F(HyperLinks, APressAndAReleaseInsideTheTextOpenTheLinkAndADragOutDoesNot)
{
    CHyperLink *link = addLink(QStringLiteral("The plan"), kWebLink);
    const QRect text = link->GetLabelRect();
    ASSERT_FALSE(text.isEmpty());
    ASSERT_LT(text.right() + 40, link->width()) << "the text covers only part of the label";
    const QPoint outside(text.right() + 30, text.center().y());

    QTest::mousePress(link, Qt::LeftButton, {}, text.center());
    QTest::mouseMove(link, outside);
    QTest::mouseRelease(link, Qt::LeftButton, {}, outside);
    EXPECT_TRUE(launcher.opened().isEmpty());
    EXPECT_FALSE(link->IsVisited());

    QTest::mousePress(link, Qt::LeftButton, {}, outside);
    QTest::mouseRelease(link, Qt::LeftButton, {}, text.center());
    EXPECT_TRUE(launcher.opened().isEmpty()) << "a press outside the text";

    QTest::mousePress(link, Qt::LeftButton, {}, text.center());
    QTest::mouseRelease(link, Qt::LeftButton, {}, text.topLeft() + QPoint(1, 1));
    EXPECT_EQ(launcher.opened(), QStringList{kWebLink});
    EXPECT_TRUE(link->IsVisited());
    EXPECT_TRUE(link->hasFocus());
}

// Only an opening turns the label visited: a link the opener refuses leaves it blue.
TEST_F(HyperLinks, ARefusedLinkLeavesTheLabelUnvisitedAndItsColourUnchanged)
{
    struct Case
    {
        QString link;
        bool opens;
        const char *why;
    };
    const std::vector<Case> cases = {
        {targets.path("run.sh"), false, "a script"},
        {targets.fileUrl("run.sh"), false, "a script's address"},
        {targets.path("program"), false, "a program"},
        {targets.path("app.desktop"), false, "a desktop entry"},
        {QStringLiteral("javascript:alert(1)"), false, "a script address"},
        {targets.dir, false, "a folder"},
        {targets.path("notes.txt"), true, "a document"},
        {kWebLink, true, "a web page"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CRecordingLinkLauncher caseLauncher;
        CHyperLink *link = addLink(QStringLiteral("Open the target"), c.link);
        link->SetLinkLauncher(&caseLauncher);
        ASSERT_GT(countPixels(*link, kLinkBlue), 0);
        ASSERT_EQ(countPixels(*link, kVisitedPurple), 0);

        QTest::mouseClick(link, Qt::LeftButton, {}, link->GetLabelRect().center());

        EXPECT_EQ(caseLauncher.opened().size(), c.opens ? 1 : 0);
        EXPECT_EQ(link->IsVisited(), c.opens);
        EXPECT_EQ(countPixels(*link, kLinkBlue) > 0, !c.opens);
        EXPECT_EQ(countPixels(*link, kVisitedPurple) > 0, c.opens);
        delete link;
    }
}

TEST(HyperLinkColours, TextsOfColours)
{
    struct Case
    {
        const char *text;
        std::uint32_t color;
    };
    const Case cases[] = {
        {"0,128,255", 0x00FF8000u},
        {"128,0,128", 0x00800080u},
        {" 12, 34 ,56", 0x0038220Cu},
        {"300,0,1", 0x0001002Cu}, // each part cut to its low eight bits
        {"0,128", CHyperLink::kNoColor},
        {",,", CHyperLink::kNoColor}, // red and green read 0, nothing after the second comma
        {"1,2,", CHyperLink::kNoColor},
        {"-1,0,0", CHyperLink::kNoColor},
        {"0,-1,0", CHyperLink::kNoColor},
        {"", CHyperLink::kNoColor},
        {"blue", CHyperLink::kNoColor},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CHyperLink::ParseColorString(QString::fromLatin1(c.text)), c.color) << c.text;
}

TEST_F(HyperLinks, TheUsersLinkColoursReplaceTheDefaultsWhenTheyParse)
{
    struct Case
    {
        const char *link;
        const char *visited;
        std::uint32_t expectedLink;
        std::uint32_t expectedVisited;
        const char *why;
    };
    const Case cases[] = {
        {"0,128,255", "255,0,0", 0x00FF8000u, 0x000000FFu, "both parse"},
        {"0,128", ",,", CHyperLink::kDefaultLinkColor, CHyperLink::kDefaultVisitedColor,
         "neither parses"},
        {"0000000010,1,1", "1,2,3", CHyperLink::kDefaultLinkColor, 0x00030201u,
         "a value too long for its buffer"},
        {nullptr, nullptr, CHyperLink::kDefaultLinkColor, CHyperLink::kDefaultVisitedColor,
         "no values"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        zt::platform::RegKey key;
        ASSERT_EQ(key.create(zt::platform::HKEY_CURRENT_USER,
                             QStringLiteral("Software\\Microsoft\\Internet Explorer\\Settings")),
                  zt::platform::ERROR_SUCCESS);
        key.deleteValue(QStringLiteral("Anchor Color"));
        key.deleteValue(QStringLiteral("Anchor Color Visited"));
        const auto text = [](const char *value) {
            QString s = QString::fromLatin1(value);
            s.append(QChar(0));
            return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
        };
        if (c.link)
            key.setValue(QStringLiteral("Anchor Color"), zt::platform::REG_SZ, text(c.link));
        if (c.visited)
            key.setValue(QStringLiteral("Anchor Color Visited"), zt::platform::REG_SZ,
                         text(c.visited));
        CHyperLink link(QStringLiteral("Plan"));
        EXPECT_EQ(link.GetClrLink(), c.expectedLink);
        EXPECT_EQ(link.GetClrVisited(), c.expectedVisited);
    }
}

TEST_F(HyperLinks, AnEmptyLabelShowsTheLink)
{
    CHyperLink *labelled = addLink(kWebLink, QStringLiteral("https://example.org/other"));
    CHyperLink *bare = addLink(QString(), kWebLink);
    EXPECT_EQ(bare->GetLabelRect(), labelled->GetLabelRect());
    EXPECT_EQ(bare->grab().toImage(), labelled->grab().toImage());

    CHyperLink *emptied = addLink(QStringLiteral("Something else"), kWebLink);
    emptied->SetLabel(QString());
    EXPECT_TRUE(emptied->GetLabel().isEmpty());
    EXPECT_EQ(emptied->grab().toImage(), labelled->grab().toImage());

    CHyperLink fromText(kWebLink);
    EXPECT_EQ(fromText.GetHyperLink(), kWebLink) << "a label without a link links its text";
}

TEST_F(HyperLinks, TheMenuCopiesTheShortcutAndOpensTheLink)
{
    CHyperLink *link = addLink(QStringLiteral("The plan"), kWebLink);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QMenu *menu = openMenu(*link);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuTexts(*menu),
              (QStringList{QStringLiteral("Copy Shortcut"), QStringLiteral("Open In Browser")}));
    choose(*menu, QStringLiteral("Copy Shortcut"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kWebLink);
    EXPECT_TRUE(launcher.opened().isEmpty());
    EXPECT_FALSE(link->IsVisited());

    menu = openMenu(*link);
    ASSERT_NE(menu, nullptr);
    choose(*menu, QStringLiteral("Open In Browser"));
    EXPECT_EQ(launcher.opened(), QStringList{kWebLink});
    EXPECT_TRUE(link->IsVisited());

    link->SetEnableContextMenu(false);
    EXPECT_EQ(openMenu(*link), nullptr);
}

TEST_F(HyperLinks, TheHandCursorAndTheTooltipShowOverTheTextOnly)
{
    CHyperLink *link = addLink(QStringLiteral("The plan"), kWebLink);
    const QRect text = link->GetLabelRect();
    const QPoint outside(text.right() + 30, text.center().y());

    QTest::mouseMove(link, text.center());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(link, outside);
    EXPECT_NE(link->cursor().shape(), Qt::PointingHandCursor);

    QHelpEvent overText(QEvent::ToolTip, text.center(), link->mapToGlobal(text.center()));
    QApplication::sendEvent(link, &overText);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), kWebLink);

    QHelpEvent beside(QEvent::ToolTip, outside, link->mapToGlobal(outside));
    QApplication::sendEvent(link, &beside);
    EXPECT_FALSE(beside.isAccepted());
    EXPECT_TRUE(zt::test::pumpEventsUntil([] { return !QToolTip::isVisible(); }, 3000));
}

TEST_F(HyperLinks, APictureKeepsItsPaintingAndOpensOverItsWholeArea)
{
    QPixmap picture(40, 20);
    picture.fill(QColor(200, 30, 30));
    CHyperLink *link = addLink(QString(), kWebLink);
    link->SetPicture(picture);
    link->setGeometry(10, 10, 40, 20);
    EXPECT_EQ(link->GetLabelRect(), link->rect());
    const QImage shown = link->grab().toImage();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(200, 30, 30));
    EXPECT_EQ(shown.pixelColor(38, 18), QColor(200, 30, 30));

    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(37, 17));
    EXPECT_EQ(launcher.opened(), QStringList{kWebLink});
    EXPECT_EQ(link->grab().toImage(), shown) << "a picture is not recoloured when visited";
}

TEST_F(HyperLinks, AnXmlLogsMenuOpensItInTheBrowserOrAsATextDocument)
{
    auto *link = addLink<CXmlResponseLink>(QStringLiteral("Refresh log"), targets.path("log.xml"));
    EXPECT_FALSE(link->IsEnableContextMenu());
    EXPECT_TRUE(link->IsShellExecute());

    QMenu *menu = openMenu(*link);
    ASSERT_NE(menu, nullptr) << "the log's menu is always offered";
    EXPECT_EQ(menuTexts(*menu), (QStringList{QStringLiteral("Open In Browser"),
                                             QStringLiteral("Open In Text Editor")}));
    choose(*menu, QStringLiteral("Open In Text Editor"));
    EXPECT_EQ(launcher.opened(), QStringList{targets.fileUrl("log.xml")});
    EXPECT_FALSE(link->IsVisited());

    menu = openMenu(*link);
    ASSERT_NE(menu, nullptr);
    choose(*menu, QStringLiteral("Open In Browser"));
    EXPECT_EQ(launcher.opened().size(), 2);
    EXPECT_TRUE(link->IsVisited());

    link->SetHyperLink(targets.path("run.sh"));
    menu = openMenu(*link);
    ASSERT_NE(menu, nullptr);
    choose(*menu, QStringLiteral("Open In Text Editor"));
    EXPECT_EQ(launcher.opened().size(), 2) << "a script is never opened";
}

TEST_F(HyperLinks, TheLinkButtonOpensThroughTheOpener)
{
    auto *button = new CZTHyperLink(&window);
    button->setText(kWebLink);
    button->SetLinkLauncher(&launcher);
    button->setGeometry(10, 50, 300, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(button->isFlat());
    EXPECT_TRUE(button->font().underline());
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(launcher.opened(), QStringList{kWebLink});

    button->SetHyperLink(targets.path("run.sh"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(launcher.opened(), QStringList{kWebLink}) << "a script is never started";
}

} // namespace kvx::test::LinksHyperLinkTest
