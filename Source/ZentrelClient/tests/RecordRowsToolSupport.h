#pragma once
// The rows of a multi-record box as the tests meet them: three leaf boxes of one manager in
// sight made the records of one box through the model (as Box Layout makes them), the box in
// sight; the rows' places, points inside them, the rows tool entered by a click on the box
// and a second click into a row, and a drag of rows as a hand makes it, the toolkit's drag
// stood in for by a runner that hands the rows' data to a chart view's drawing area.

#include "HandleEditSupport.h"
#include "SelectToolTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/PropList/StdPropList.h"
#include "Panovex/Resources/CommandIds.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProped.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "ZentrelClient/Controllers/MRBChildBoxController.h"
#include "ZentrelClient/Controllers/RowsDrag.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace kvx::test {

class CRecordRowsTest : public CSelectToolTest
{
protected:
    void SetUp() override
    {
        CSelectToolTest::SetUp();
        if (HasFatalFailure())
            return;
        // Three leaf boxes of one manager in sight, made the records of one box.
        members = Leaves(3, nullptr);
        ASSERT_EQ(members.size(), 3u);
        ASSERT_TRUE(MakeRecords(members));
        QApplication::processEvents();
        ASSERT_NE(Head(), nullptr) << "the records show as one box";
        ASSERT_TRUE(Head()->IsMultiRecord());
        ASSERT_EQ(Head()->GetMRBChildList().GetCount(), 2);
        // The box in sight.
        view->SetActiveElement(Head(), true, true, true, true);
        view->ClearSelection(true, true, false);
        QApplication::processEvents();
    }
    /// The manager of `position` (past a group); none for a root.
    static XChPosition *ManagerOf(CPosition *position)
    {
        XPtr<XChPosition> parent;
        return position && static_cast<XChPosition *>(position)->GetParentPastGroup(&parent)
                   ? parent.Get()
                   : nullptr;
    }
    /// `count` leaf boxes of one manager (not `other`'s), their manager's first ones (with
    /// `inSight` of those in sight).
    std::vector<CPosition *> Leaves(std::size_t count, CPosition *other, bool inSight = false)
    {
        std::vector<CPosition *> leaves;
        for (CPosition *manager : org.generator->Boxes()) {
            leaves.clear();
            if (other && ManagerOf(other) == static_cast<XChPosition *>(manager))
                continue;
            for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(manager))
                if (child->GetKind() == zpkBox && XChPosition::ChildrenOf(child.Get()).empty() &&
                    leaves.size() < count &&
                    (!inSight || std::find(shown.begin(), shown.end(),
                                           dynamic_cast<CPosition *>(child.Get())) != shown.end()))
                    leaves.push_back(dynamic_cast<CPosition *>(child.Get()));
            if (leaves.size() == count)
                return leaves;
        }
        return {};
    }
    /// `records` made the records of one box in one step, as Box Layout makes them.
    bool MakeRecords(const std::vector<CPosition *> &records)
    {
        CZTTransaction step(&org.Model(), QStringLiteral("Change properties"));
        for (CPosition *member : records) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mMultiRecord);
            layout.m_options = poMultiRecord;
            layout.m_multiRecord = 3;
            if (!org.Model().ApplyObject(static_cast<XObj *>(static_cast<XChPosition *>(member)),
                                         &layout, 6, nullptr))
                return false;
        }
        const bool done = step.End() == 0;
        QApplication::processEvents();
        return done;
    }
    /// The multi-record box the records of `position` show as in `in` (the test's view).
    CZTBox *HeadOf(CPosition *position, CZentrelView *in = nullptr)
    {
        CZTGroupBox *node = CControllerChart::FindBox(in ? in : view.get(), position);
        CZTBox *box = node ? node->AsBox() : nullptr;
        if (box && box->IsMRBInnerBox())
            box = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox();
        return box;
    }
    /// The multi-record box the records show as.
    CZTBox *Head()
    {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), members.front());
        CZTBox *box = node ? node->AsBox() : nullptr;
        if (box && box->IsMRBInnerBox())
            box = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox();
        return box;
    }
    /// The row (record box) the chart shows for `position`; the head box for its own.
    CZTElement *Row(CPosition *position)
    {
        return CSelectControllerBoxes::Find(CControllerChart::Elements(view.get()),
                                            static_cast<XObj *>(static_cast<XChPosition *>(position)));
    }
    /// The positions of the records in the order the box shows them, top to bottom.
    std::vector<CPosition *> Order()
    {
        std::vector<std::pair<double, CPosition *>> rows;
        for (CPosition *member : members)
            if (CZTElement *row = Row(member))
                rows.push_back({CSelectControllerBoxes::RectOf(row).top, member});
        std::sort(rows.begin(), rows.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<CPosition *> order;
        for (const auto &row : rows)
            order.push_back(row.second);
        return order;
    }
    /// A point of the row of `position` whose hit names that row, in the upper (`upper`) or
    /// lower half of it, away from its text when it can.
    QPoint RowPoint(CPosition *position, bool upper = true)
    {
        CZTElement *row = Row(position);
        EXPECT_NE(row, nullptr);
        if (!row)
            return {-1, -1};
        CDRect rect = CSelectControllerBoxes::RectOf(row);
        view->ABStoDP(rect);
        const int top = int(rect.top), bottom = int(rect.bottom);
        const int middle = (top + bottom) / 2;
        std::optional<QPoint> text;
        for (int y = upper ? top + 2 : middle + 2; y < (upper ? middle - 1 : bottom - 1); ++y)
            for (int x = int(rect.left) + 2; x < int(rect.right) - 1; x += 2) {
                CHitTestInfo hit;
                CDPoint at(x, y);
                view->DPtoABS(at);
                if (!CControllerChart::HitTest(view.get(), at, hit) || !hit.GetHitElement())
                    continue;
                CZTElement *named = nullptr;
                CSelectControllerBoxes::BoxOf(hit.GetHitElement(), &named);
                if (!named)
                    named = CSelectControllerBoxes::RecordOfHit(hit.GetElHitTestInfo());
                if (named != row)
                    continue;
                auto *record = dynamic_cast<CMRBChildHitTestInfo *>(hit.GetElHitTestInfo());
                if (!record || record->m_innerType == htBody)
                    return {x, y};
                if (!text)
                    text = QPoint(x, y);
            }
        EXPECT_TRUE(text.has_value()) << "the row shows in sight";
        return text.value_or(QPoint(-1, -1));
    }
    /// The box clicked, then a second click into the row of `position`.
    void EnterRow(CPosition *position)
    {
        selectClick(*view, RowPoint(members.front()));
        ASSERT_EQ(CSelectControllerBoxes::BoxOf(view->GetSelection()->GetActiveElement()), Head())
            << "the box selected";
        selectClick(*view, RowPoint(position));
        QApplication::processEvents();
    }
    CMRBChildBoxController *Tool()
    {
        return dynamic_cast<CMRBChildBoxController *>(view->Viewport().GetController());
    }
    std::set<CZTElement *> Rows(const std::vector<CPosition *> &positions)
    {
        std::set<CZTElement *> rows;
        for (CPosition *position : positions)
            rows.insert(Row(position));
        return rows;
    }
    /// The rows' data entering `target`'s drawing area and moved to `point` with `held`:
    /// the effect offered there (Qt::IgnoreAction when refused) and the drop cursor shown.
    static Qt::DropAction Over(CZentrelView &target, const QMimeData *data, QPoint point,
                               Qt::KeyboardModifiers held, unsigned *cursor = nullptr)
    {
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
        QCoreApplication::sendEvent(target.viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
        move.setAccepted(false);
        QCoreApplication::sendEvent(target.viewport(), &move);
        if (cursor)
            *cursor = CRowsDrag::Current() ? CRowsDrag::Current()->ShownCursor() : 0u;
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }
    /// The same, then dropped there: the action the drop took, Qt::IgnoreAction when refused.
    static Qt::DropAction DropAt(CZentrelView &target, const QMimeData *data, QPoint point,
                                 Qt::KeyboardModifiers held, unsigned *cursor = nullptr)
    {
        Over(target, data, point, held, cursor);
        QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        held);
        drop.setAccepted(false);
        QCoreApplication::sendEvent(target.viewport(), &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    /// A drag from `from` to `to` with `held`, as a hand drags it, dropped into `into` (the
    /// test's view when none) at `to`; whether the drag ran. `dropped` and `cursor` say what
    /// the drop took and which drop cursor the pointer showed just before it.
    bool Drag(QPoint from, QPoint to, Qt::KeyboardModifiers held = Qt::NoModifier,
              CZentrelView *into = nullptr)
    {
        CZentrelView &target = into ? *into : *view;
        dropped = Qt::IgnoreAction;
        cursor = 0;
        int runs = 0;
        CRowsDrag::Runner old =
            CRowsDrag::SetRunner([&](QWidget *, std::unique_ptr<QMimeData> data, QPoint) {
                ++runs;
                dropped = data ? DropAt(target, data.get(), to, held, &cursor) : Qt::IgnoreAction;
                return dropped;
            });
        const bool done = handles::elementDrag(*view, from, to, held);
        CRowsDrag::SetRunner(std::move(old));
        return done && runs == 1;
    }

    std::vector<CPosition *> members;
    Qt::DropAction dropped = Qt::IgnoreAction;
    unsigned cursor = 0;
};

} // namespace kvx::test
