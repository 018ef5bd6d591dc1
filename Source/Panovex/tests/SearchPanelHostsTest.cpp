// The Search panel in the full application and in a host that reads charts only (host kind 2
// without the editing of definitions): in the full application the results are a drop target
// of their own that takes nothing dragged over them; in the reading host the results list
// all the same, but a dragged row lets no drop make a copy, Modify is not offered, the links
// for drag and drop and the Sub-charts panel stay hidden and the results are no drop target.

#include "SearchPanelSupport.h"

#include "Corvalin/Model/ClassIds.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Search/SearchCfInfo.h"
#include "Panovex/Search/SearchDefinition.h"
#include "Panovex/Transfer/DropTarget.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XProject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace kvx::test::SearchPanelHostsTest {

using namespace search_support;

/// A row's drag data dragged over the grid's results and dropped there; whether any of the
/// events was taken.
bool dragOver(CSearchGrid &grid, const QMimeData &data)
{
    QWidget *target = grid.viewport();
    const QPoint at(target->width() / 2, 10);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    enter.setAccepted(false);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    move.setAccepted(false);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    drop.setAccepted(false);
    QCoreApplication::sendEvent(target, &drop);
    return enter.isAccepted() || move.isAccepted() || drop.isAccepted();
}

bool menuOffers(CSearchPanel &panel, std::uint32_t command)
{
    QMenu *menu = panel.OnRButtonDown(QPoint(10, 10));
    bool offered = false;
    for (QAction *action : menu ? menu->actions() : QList<QAction *>())
        offered = offered || action->data().toUInt() == command;
    if (menu)
        menu->close();
    return offered;
}

TEST(SearchPanelHosts, TheFullApplicationsResultsAreADropTargetThatTakesNothing)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
    CSearchGrid &grid = board.Grid();
    ASSERT_NE(grid.DropTarget(), nullptr);
    EXPECT_EQ(grid.DropTarget()->Registered(), grid.viewport());
    EXPECT_TRUE(grid.viewport()->acceptDrops());
    std::unique_ptr<QMimeData> row(grid.MakeDragData(0));
    ASSERT_NE(row, nullptr);
    const std::size_t found = board.panel->Results().size();
    EXPECT_FALSE(dragOver(grid, *row)) << "a row dropped back onto the results is refused";
    EXPECT_EQ(board.panel->Results().size(), found);
    TSearchPersonCfInfo record;
    ASSERT_TRUE(TSearchPersonCfInfo::FromMimeData(row.get(), record));
    EXPECT_EQ(record.getHowCreate(), TSearchPersonCfInfo::hcCopyAllowed);
    EXPECT_TRUE(menuOffers(*board.panel, CSearchGrid::kModify));
    EXPECT_TRUE(board.panel->DragDropLink()->isVisible());
    EXPECT_TRUE(board.panel->SubchartsLink()->isVisible());
}

TEST(SearchPanelHosts, AHostThatReadsChartsListsResultsButOffersNoCopyNoModifyAndNoDropTarget)
{
    CSearchBoard reader(false);
    ASSERT_TRUE(reader.Ready());
    ASSERT_TRUE(reader.panel->isReadOnlyApp());
    // The chart brings its definition with it (made by the engine, heard as the hub tells it).
    XPtr<XChIndex> index;
    ASSERT_TRUE(nmSearchDefinition::GetSearchIndex(reader.chart.project.Get(), &index, true));
    for (int field : reader.edit.fields) {
        XPtr<XChIndexItem> item;
        ASSERT_TRUE(index->AddField(&item, field, nullptr));
    }
    CStepRecord step(reader.chart.project.Get(), {{ciIndex, 0x4}});
    reader.panel->OnItemsChanged(&step);
    QCoreApplication::processEvents();
    ASSERT_TRUE(reader.panel->isPanelCreated());
    ASSERT_NE(reader.panel->getSearchGrid(), nullptr);
    ASSERT_TRUE(reader.Search(CSearchPanel::scEntireChart));
    CSearchGrid &grid = reader.Grid();
    EXPECT_GE(grid.GetRowCount(), 3);

    EXPECT_EQ(grid.DropTarget(), nullptr);
    EXPECT_FALSE(reader.panel->DragCreatesCopy());
    std::unique_ptr<QMimeData> row(grid.MakeDragData(0));
    ASSERT_NE(row, nullptr);
    TSearchPersonCfInfo record;
    ASSERT_TRUE(TSearchPersonCfInfo::FromMimeData(row.get(), record));
    EXPECT_EQ(record.getHowCreate(), TSearchPersonCfInfo::hcNoCopy);
    EXPECT_EQ(reader.panel->FindPersonBySearchInfo(record), grid.PersonOfRow(0))
        << "the reading host still names the person";
    EXPECT_FALSE(reader.panel->CanRunCommand(CSearchGrid::kModify));
    EXPECT_FALSE(reader.panel->RunCommand(CSearchGrid::kModify));
    EXPECT_FALSE(menuOffers(*reader.panel, CSearchGrid::kModify));
    EXPECT_TRUE(menuOffers(*reader.panel, CSearchGrid::kCopy));
    EXPECT_FALSE(reader.panel->DragDropLink()->isVisible());
    EXPECT_FALSE(reader.panel->SubchartsLink()->isVisible());
    EXPECT_TRUE(reader.edit.asks.empty()) << "nothing asked of an editing it does not have";
}

} // namespace kvx::test::SearchPanelHostsTest
