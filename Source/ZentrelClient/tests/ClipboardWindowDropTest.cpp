// A drop into a chart window that is not the active one, in the program's own main window
// (View › New Window gives the chart a second window, which is then the active one): a box
// copied in the second window and dropped onto a box of the first is pasted there, and the
// first window becomes the active one; a drop refused (onto empty chart space) leaves the
// active window as it was.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ChartViewLink.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::ClipboardWindowDropTest {

/// The boxes of `view`'s chart that show a position, in the chart's order.
std::vector<CPosition *> positionsOf(CZentrelView &view)
{
    std::vector<CPosition *> boxes;
    CChart::Of(view.GetXChart())
        ->ForEachOwnBox(
            [](CPosition &box, void *data) {
                static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
            },
            &boxes, false, true);
    return boxes;
}

/// The centre of the box of `position` in `view`'s drawing area.
QPoint centreOf(CZentrelView &view, CPosition *position)
{
    CZTGroupBox *box = CControllerChart::FindBox(&view, position);
    if (!box)
        return {-1, -1};
    IZTEditView &edit = view;
    const zt::platform::Rect at = edit.ABStoDP(box->GetDrawRect());
    return {(at.left + at.right) / 2, (at.top + at.bottom) / 2};
}

/// `data` entering `view`'s drawing area and dropped at `point`; whether the drop was taken.
bool dropInto(CZentrelView &view, const QMimeData *data, QPoint point)
{
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                    Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

class ClipboardWindowDrop : public CProgramFrameFixture
{};

TEST_F(ClipboardWindowDrop, TheWindowDroppedIntoBecomesTheActiveOne)
{
    auto *first = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(main->CommandRoute().State(nmCommand::kWindowNew).m_bEnabled);
    ASSERT_TRUE(main->SendCommand(nmCommand::kWindowNew));
    QCoreApplication::processEvents();
    QMdiArea *area = dynamic_cast<CMainFrame *>(main)->MdiArea();
    auto *second = dynamic_cast<CChildFrame *>(area->activeSubWindow());
    ASSERT_TRUE(second && second != frame) << "the new window is the active one";
    auto *other = dynamic_cast<CZentrelView *>(second->GetActiveView());
    ASSERT_NE(other, nullptr);

    // A box copied in the second window, as Ctrl+C copies it.
    const std::vector<CPosition *> boxes = positionsOf(*other);
    ASSERT_GE(boxes.size(), 3u);
    CPosition *copied = boxes.back();
    // A box the first window shows in sight.
    CPosition *target = nullptr;
    for (CPosition *box : boxes)
        if (!target && box != copied &&
            first->viewport()->rect().adjusted(4, 4, -4, -4).contains(centreOf(*first, box)))
            target = box;
    ASSERT_NE(target, nullptr);
    CZTElementList selected;
    selected.AddTail(CControllerChart::FindBox(other, copied));
    other->SelectElements(selected, true);
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(CSelectEditCommands(other, &document->GetModel()).Copy(false),
              CSelectEditCommands::ECopyResult::Chart);
    QMimeData data;
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    for (const QString &format : clipboard->formats())
        data.setData(format, clipboard->data(format));

    // Refused (empty chart space at the drawing area's corner): the active window stays.
    const long steps = long(undoNames(document->GetModel().GetProject()).size());
    EXPECT_FALSE(dropInto(*first, &data, QPoint(2, 2)));
    EXPECT_EQ(area->activeSubWindow(), second);
    EXPECT_EQ(long(undoNames(document->GetModel().GetProject()).size()), steps);

    // Taken: the box is pasted below the target and the first window is the active one.
    const std::size_t below = XChPosition::ChildrenOf(target).size();
    const QPoint onTarget = centreOf(*first, target);
    ASSERT_TRUE(first->viewport()->rect().contains(onTarget))
        << onTarget.x() << ',' << onTarget.y() << " in " << first->viewport()->width() << 'x'
        << first->viewport()->height();
    ASSERT_TRUE(dropInto(*first, &data, onTarget));
    EXPECT_EQ(XChPosition::ChildrenOf(target).size(), below + 1);
    EXPECT_EQ(area->activeSubWindow(), frame) << "the window dropped into";
}

} // namespace kvx::test::ClipboardWindowDropTest
