// The link statics and panel labels: a disabled link static paints black with the forbidden
// cursor and still posts its click notice; each of them takes the size of its text and stands
// in the middle of a target, overhanging a smaller one evenly.

#include "RecordingLinkLauncher.h"

#include "Panovex/Links/LinkNotifyEvent.h"
#include "Panovex/Links/LinkStatic.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Links/PanelStatic.h"

#include <gtest/gtest.h>

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <vector>

namespace kvx::test::LinksStaticTest {

struct CNotice
{
    QObject *from;
    int idFrom;
    std::uint32_t code;
    std::uint32_t value;
};

class CNoticeReceiver final : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != ZtNotifyEvent::eventType())
            return QObject::event(event);
        const auto *notice = static_cast<ZtNotifyEvent *>(event);
        notices.push_back({notice->from(), notice->idFrom(), notice->code(), notice->value()});
        return true;
    }
    std::vector<CNotice> notices;
};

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

struct CShownStatic
{
    QWidget window;
    CLinkStatic *link = new CLinkStatic(&window);
    CNoticeReceiver receiver;

    CShownStatic()
    {
        link->setText(QStringLiteral("Add a position"));
        link->SetNotifyReceiver(&receiver);
        link->SetDlgCtrlID(1207);
        link->setGeometry(10, 10, 200, 30);
        window.resize(240, 60);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST(LinksStaticTest, EnabledOrDisabledTheLinkStaticPaintsItsColourAndStillNotifies)
{
    struct Case
    {
        bool enabled;
        QColor ink;
        QColor notInk;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {true, QColor(0, 0, 255), QColor(0, 0, 0), Qt::PointingHandCursor},
        {false, QColor(0, 0, 0), QColor(0, 0, 255), Qt::ForbiddenCursor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.enabled ? "enabled" : "disabled");
        CShownStatic shown;
        shown.link->SetEnable(c.enabled);
        EXPECT_GT(countPixels(*shown.link, c.ink), 0);
        EXPECT_EQ(countPixels(*shown.link, c.notInk), 0);
        EXPECT_EQ(shown.link->cursor().shape(), c.cursor);

        QTest::mouseClick(shown.link, Qt::LeftButton, {}, QPoint(100, 15));
        EXPECT_TRUE(zt::test::pumpEventsUntil([&] { return !shown.receiver.notices.empty(); }));
        ASSERT_EQ(shown.receiver.notices.size(), 1u);
        const CNotice &notice = shown.receiver.notices.front();
        EXPECT_EQ(notice.from, shown.link);
        EXPECT_EQ(notice.idFrom, 1207);
        EXPECT_EQ(notice.code, 78u);
        EXPECT_EQ(notice.value, 513u);
    }
}

TEST(LinksStaticTest, TheNoticeIsPostedAndDroppedWithAReceiverThatIsGone)
{
    CShownStatic shown;
    auto *passing = new CNoticeReceiver;
    shown.link->SetNotifyReceiver(passing);
    QTest::mouseClick(shown.link, Qt::LeftButton, {}, QPoint(100, 15));
    delete passing;
    EXPECT_EQ(shown.link->GetNotifyReciver(), nullptr);
    QTest::mouseClick(shown.link, Qt::LeftButton, {}, QPoint(100, 15));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.receiver.notices.empty());
}

TEST(LinksStaticTest, TheLinkStaticsShareOneUnderlinedFont)
{
    CLinkStatic first;
    CLinkStatic second(150);
    EXPECT_TRUE(CLinkStatic::SharedFont().underline());
    EXPECT_EQ(first.font(), CLinkStatic::SharedFont());
    EXPECT_EQ(second.font(), CLinkStatic::SharedFont()) << "the first static's font is kept";
}

/// Checks that `placed` is centred in `target`: offsets on both sides differ by at most one.
void expectCentred(const QRect &placed, const QRect &target)
{
    const int leftGap = placed.left() - target.left();
    const int rightGap = (target.left() + target.width()) - (placed.left() + placed.width());
    const int topGap = placed.top() - target.top();
    const int bottomGap = (target.top() + target.height()) - (placed.top() + placed.height());
    EXPECT_LE(std::abs(leftGap - rightGap), 1) << leftGap << " " << rightGap;
    EXPECT_LE(std::abs(topGap - bottomGap), 1) << topGap << " " << bottomGap;
}

TEST(LinksStaticTest, MovingToTheCentreOfASmallerTargetOverhangsItEvenly)
{
    CShownStatic shown;
    const QRect text = shown.link->GetTextRect();
    const QFontMetrics metrics(CLinkStatic::SharedFont());
    EXPECT_EQ(text.size(), metrics.size(Qt::TextSingleLine, shown.link->text()));

    struct Case
    {
        QRect target;
        bool overhangs;
    };
    const Case cases[] = {
        {QRect(20, 20, 10, 4), true},
        {QRect(5, 5, text.width() - 7, text.height() - 3), true},
        {QRect(0, 0, 300, 100), false},
    };
    for (const Case &c : cases) {
        shown.link->MoveToCenter(c.target);
        const QRect placed = shown.link->geometry();
        EXPECT_EQ(placed.size(), text.size());
        EXPECT_EQ(placed.left(), c.target.left() + (c.target.width() - text.width()) / 2);
        EXPECT_EQ(placed.top(), c.target.top() + (c.target.height() - text.height()) / 2);
        EXPECT_EQ(placed.left() < c.target.left(), c.overhangs);
        expectCentred(placed, c.target);
    }
}

TEST(LinksStaticTest, ThePanelLinkAndLabelStandInTheMiddle)
{
    QWidget window;
    auto *link = new CPanelLink(&window);
    link->setText(QStringLiteral("Create a new chart"));
    auto *label = new CPanelStatic(&window);
    label->setText(QStringLiteral("There is nothing to show here yet, because the chart has "
                                  "no positions"));
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QRect linkText = link->GetTextRect();
    EXPECT_EQ(linkText.size(), QFontMetrics(link->font()).size(Qt::TextSingleLine, link->text()));
    link->MoveToCenter(QRect(0, 0, 400, 100));
    EXPECT_EQ(link->size(), linkText.size());
    expectCentred(link->geometry(), QRect(0, 0, 400, 100));
    link->MoveToCenter(QRect(30, 30, 20, 6));
    EXPECT_LT(link->x(), 30);
    expectCentred(link->geometry(), QRect(30, 30, 20, 6));

    const QRect target(20, 120, 150, 160);
    label->MoveToCenter(target);
    const int line = QFontMetrics(label->font()).height();
    EXPECT_LE(label->width(), target.width());
    EXPECT_GT(label->height(), line) << "the text wraps to the target's width";
    expectCentred(label->geometry(), target);
}

TEST(LinksStaticTest, ThePanelLinkPaintsBlueAndOpensThroughTheOpener)
{
    const CLinkTargets targets;
    CRecordingLinkLauncher launcher;
    QWidget window;
    auto *link = new CPanelLink(&window);
    link->setText(QStringLiteral("https://example.org/help"));
    link->SetLinkLauncher(&launcher);
    link->MoveToCenter(QRect(0, 0, 300, 40));
    window.resize(300, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_GT(countPixels(*link, QColor(0, 0, 255)), 0);

    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(launcher.opened(), QStringList{QStringLiteral("https://example.org/help")});
    link->SetHyperLink(targets.path("run.sh"));
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(launcher.opened().size(), 1);
}

} // namespace kvx::test::LinksStaticTest
