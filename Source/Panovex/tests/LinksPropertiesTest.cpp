// The settings of the link labels: each accessor reads what its setter stored, the label and
// the link are copied out, a setter never repaints the label, and the link buttons of the
// system and of the panels are made and destroyed with their parent or on their own.

#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Links/HyperLink.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Links/ZTHyperLink.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdint>
#include <functional>
#include <memory>

namespace kvx::test::LinksPropertiesTest {

/// Counts the paint events of the widget it watches.
class CPaintCounter final : public QObject
{
public:
    explicit CPaintCounter(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

/// A shown window with one link label, its own settings folder.
class LinkProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        link = new CHyperLink(QStringLiteral("Org chart"), &window);
        link->SetHyperLink(QStringLiteral("https://example.org/org"));
        link->setGeometry(10, 10, 200, 30);
        window.resize(240, 60);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    zt::test::ScopedEnv config{"XDG_CONFIG_HOME",
                               zt::test::makeTempFolder("config").toLocal8Bit()};
    QWidget window;
    CHyperLink *link = nullptr;
};

TEST_F(LinkProperties, EachAccessorReadsWhatItsSetterStored)
{
    struct Row
    {
        const char *name;
        std::function<void(CHyperLink &)> set;
        std::function<std::uint32_t(const CHyperLink &)> get;
        std::uint32_t before;
        std::uint32_t after;
    };
    const Row rows[] = {
        {"context menu", [](CHyperLink &l) { l.SetEnableContextMenu(false); },
         [](const CHyperLink &l) { return std::uint32_t(l.IsEnableContextMenu()); }, 1, 0},
        {"shell execute", [](CHyperLink &l) { l.SetShellExecute(true); },
         [](const CHyperLink &l) { return std::uint32_t(l.IsShellExecute()); }, 0, 1},
        {"focus rectangle", [](CHyperLink &l) { l.SetDrawFocusRect(false); },
         [](const CHyperLink &l) { return std::uint32_t(l.IsDrawFocusRect()); }, 1, 0},
        {"link colour", [](CHyperLink &l) { l.SetClrLink(0x00123456u); },
         [](const CHyperLink &l) { return l.GetClrLink(); }, CHyperLink::kDefaultLinkColor,
         0x00123456u},
        {"visited colour", [](CHyperLink &l) { l.SetClrVisited(0x00ABCDEFu); },
         [](const CHyperLink &l) { return l.GetClrVisited(); },
         CHyperLink::kDefaultVisitedColor, 0x00ABCDEFu},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.get(*link), row.before) << row.name;
        row.set(*link);
        EXPECT_EQ(row.get(*link), row.after) << row.name;
    }
    // A setter stores only its own setting.
    EXPECT_FALSE(link->IsEnableContextMenu());
    EXPECT_TRUE(link->IsShellExecute());
    EXPECT_FALSE(link->IsDrawFocusRect());
    EXPECT_EQ(link->GetClrLink(), 0x00123456u);
    EXPECT_EQ(link->GetClrVisited(), 0x00ABCDEFu);

    QString label = QStringLiteral("stale");
    QString target = QStringLiteral("stale");
    link->GetLabel(label);
    link->GetHyperLink(target);
    EXPECT_EQ(label, QStringLiteral("Org chart"));
    EXPECT_EQ(target, QStringLiteral("https://example.org/org"));
}

TEST_F(LinkProperties, NoSetterRepaintsTheLabel)
{
    // Let the first painting pass.
    QTest::qWait(50);
    CPaintCounter counter(link);
    link->SetEnableContextMenu(false);
    link->SetShellExecute(true);
    link->SetDrawFocusRect(false);
    link->SetClrLink(0x0000FF00u);
    link->SetClrVisited(0x000000FFu);
    QTest::qWait(100);
    EXPECT_EQ(counter.paints, 0);

    // The counter does see a painting when one is asked for.
    link->update();
    EXPECT_TRUE(zt::test::pumpEventsUntil([&] { return counter.paints > 0; }, 3000));
}

TEST_F(LinkProperties, TheLinkButtonsGoWithTheirParentOrOnTheirOwn)
{
    QPointer<CZTHyperLink> button = new CZTHyperLink(&window);
    QPointer<CPanelLink> panelLink = new CPanelLink(&window);
    EXPECT_TRUE(button->isFlat());
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(panelLink->font().underline());
    EXPECT_EQ(window.findChildren<CZTHyperLink *>().size(), 2) << "a panel link is a link button";

    delete panelLink.data();
    EXPECT_TRUE(panelLink.isNull());
    EXPECT_EQ(window.findChildren<CZTHyperLink *>().size(), 1);

    auto parent = std::make_unique<QWidget>();
    QPointer<CPanelLink> owned = new CPanelLink(parent.get());
    QPointer<CZTHyperLink> ownedButton = new CZTHyperLink(parent.get());
    parent.reset();
    EXPECT_TRUE(owned.isNull());
    EXPECT_TRUE(ownedButton.isNull());
    EXPECT_FALSE(button.isNull());
}

} // namespace kvx::test::LinksPropertiesTest
