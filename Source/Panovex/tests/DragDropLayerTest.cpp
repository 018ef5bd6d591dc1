// The drag-and-drop layer: the drop source's picture and cancelling, drop targets handing a
// control's drags to its controller, and the drag scroll on a test clock.

#include "Panovex/Transfer/DragController.h"
#include "Panovex/Transfer/OleDataSourceEx.h"
#include "Panovex/Transfer/XDropSource.h"
#include "Panovex/Transfer/XDropTarget.h"
#include "Panovex/Transfer/XOleDropTargetEx.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::DragDropLayerTest {

/// A control whose controller scrolls in every direction and notes its calls.
class ScrollingControl final : public QWidget, public IDragHolder, public IDragController
{
public:
    IDragController *getDragController() override { return this; }
    void setDragController(IDragController *) override {}
    DROPEFFECT doDragEnter(const QMimeData *, CDragKeys, QPoint) override
    {
        ++enters;
        return nsDropEffect::kCopy;
    }
    DROPEFFECT doDragOver(const QMimeData *, CDragKeys, QPoint) override { return nsDropEffect::kCopy; }
    bool doDrop(const QMimeData *, DROPEFFECT, QPoint) override { return true; }
    DROPEFFECT doDropEx(const QMimeData *, DROPEFFECT, DROPEFFECT, QPoint) override
    {
        ++drops;
        return nsDropEffect::kCopy;
    }
    void doDragLeave() override { ++leaves; }
    DROPEFFECT doDragScroll(CDragKeys, QPoint) override { return nsDropEffect::kScroll; }
    void release() override {}
    bool canDrop(const QMimeData *, DROPEFFECT *) override { return true; }
    void onDragNone() override {}
    bool onScroll(unsigned code, unsigned, bool doScroll) override
    {
        if (doScroll)
            scrolls.push_back(code);
        return true;
    }
    std::vector<unsigned> scrolls;
    int enters = 0;
    int leaves = 0;
    int drops = 0;
};

TEST(DragDropLayer, TheDropSourcesPictureAndItsCancelling)
{
    COleDataSourceEx data;
    EXPECT_FALSE(CXDropSource(QPixmap(), QPoint(), QPoint()).SetDragImage(data))
        << "no image: no picture";
    QPixmap image(20, 10);
    image.fill(Qt::red);
    CXDropSource source(image, QPoint(3, 3), QPoint(1, 1));
    EXPECT_TRUE(source.SetDragImage(data));
    EXPECT_EQ(CXDropSource::CursorOffset(), QPoint(-10, 0));
    EXPECT_TRUE(data.CacheGlobalData(QStringLiteral("application/x-any-format"), "bytes"));
    EXPECT_FALSE(data.CacheGlobalData(QString(), "bytes"));
    EXPECT_EQ(data.GlobalData(QStringLiteral("application/x-any-format")), QByteArray("bytes"));

    const struct
    {
        bool escape;
        Qt::MouseButtons buttons;
        CXDropSource::EContinue next;
    } steps[] = {
        {false, Qt::LeftButton, CXDropSource::EContinue::Continue},
        {false, Qt::NoButton, CXDropSource::EContinue::Drop},
        {true, Qt::LeftButton, CXDropSource::EContinue::Cancel},
        {false, Qt::LeftButton | Qt::RightButton, CXDropSource::EContinue::Cancel},
    };
    for (const auto &step : steps) {
        CXDropSource drag(image, QPoint(), QPoint());
        EXPECT_EQ(drag.QueryContinueDrag(step.escape, step.buttons, Qt::LeftButton), step.next);
        EXPECT_EQ(drag.IsCancelled(), step.next == CXDropSource::EContinue::Cancel);
    }
}

TEST(DragDropLayer, AWindowThatIsNoDragHolderRefusesEveryDrop)
{
    QWidget plain;
    CXDropTarget target;
    ASSERT_TRUE(target.Register(&plain));
    EXPECT_FALSE(target.Register(&plain)) << "registering twice answers false";
    QMimeData data;
    data.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plain, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plain, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(target.OnDragScroll(CDragKeys(), QPoint(1, 1)), nsDropEffect::kNone);

    CDropTarget *made = g_fnCreateOleDropTarget();
    EXPECT_NE(dynamic_cast<CXOleDropTargetEx *>(made), nullptr);
    QWidget other;
    EXPECT_TRUE(g_fnRegisterOleDropTarget(made, &other));
    EXPECT_FALSE(g_fnRegisterOleDropTarget(made, &other));
    g_fnReleaseOleDropTarget(made);
    g_fnReleaseOleDropTarget(nullptr);
}

TEST(DragDropLayer, DragScrollWaitsTheDelayThenStepsPerIntervalBothWaysInACorner)
{
    ScrollingControl control;
    control.resize(200, 100);
    CXDropTarget target;
    qint64 now = 1000;
    target.SetClock([&now] { return now; });
    ASSERT_TRUE(target.Register(&control));
    const QPoint corner(2, 97); // left and bottom band
    const unsigned leftDown = (1u << 8) | 0u;

    EXPECT_EQ(target.OnDragScroll(CDragKeys(), corner), nsDropEffect::kScroll | nsDropEffect::kMove);
    EXPECT_TRUE(target.IsScrolling());
    EXPECT_EQ(control.leaves, 1) << "the drag enters the scroll band";
    EXPECT_TRUE(control.scrolls.empty());
    now += CXDropTarget::nScrollDelay; // not more than the delay yet
    target.OnDragScroll(CDragKeys(), corner);
    EXPECT_TRUE(control.scrolls.empty());
    now += 1;
    target.OnDragScroll(CDragKeys(), corner);
    ASSERT_EQ(control.scrolls.size(), 1u);
    EXPECT_EQ(control.scrolls[0], leftDown);
    now += CXDropTarget::nScrollInterval + 1;
    EXPECT_EQ(target.OnDragScroll(CDragKeys{true, false}, corner),
              nsDropEffect::kScroll | nsDropEffect::kCopy);
    EXPECT_EQ(control.scrolls.size(), 2u) << "then one step per interval";
    EXPECT_EQ(target.OnDragScroll(CDragKeys{true, true}, corner),
              nsDropEffect::kScroll | nsDropEffect::kLink);

    const QPoint top(100, 1);
    now += 1;
    target.OnDragScroll(CDragKeys(), top);
    EXPECT_EQ(control.scrolls.size(), 2u) << "a new direction waits the delay again";
    now += CXDropTarget::nScrollDelay + 1;
    target.OnDragScroll(CDragKeys(), top);
    ASSERT_EQ(control.scrolls.size(), 3u);
    EXPECT_EQ(control.scrolls[2], (0u << 8) | 0xFFu);

    EXPECT_EQ(target.OnDragScroll(CDragKeys(), QPoint(100, 50)), nsDropEffect::kNone);
    EXPECT_FALSE(target.IsScrolling());
    EXPECT_EQ(control.enters, 1) << "the drag leaves the scroll band";
}

} // namespace kvx::test::DragDropLayerTest
