// The move-person tool on a chart window of a designed organisation, as a user meets it: a
// press on a box that names a person and a move past the drag distance drag the person (the
// toolkit's drag stood in for by a runner that hands the drag's data to a drawing area as the
// toolkit does); dropped on a vacant box of the same view the person moves there and its old
// box becomes vacant, one step "Move person" that one Undo reverts; dropped back on its own
// box, on empty chart space or into another document's view nothing changes and the person
// stays where it was. Delete makes the active box vacant and is not offered for a vacant one;
// the keys travel between boxes and keep the selection at the chart's ends; Ctrl+Enter and a
// double click start no editing; choosing the tool while a field is active selects its box.

#include "ModelChangeSupport.h"
#include "SelectToolTestSupport.h"
#include "EditingToolsSupport.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "ZentrelClient/Clipboard/BoxClipboard.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Controllers/FieldsController.h"
#include "ZentrelClient/Controllers/PersonsController.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <optional>

namespace kvx::test::PersonsToolTest {

using namespace nmCommand;
using modelchanges::NewestUndoName;

/// `data` entering `area` and dropped at `point`: the drop's action, none when refused.
Qt::DropAction dropOn(QWidget *area, const QMimeData *data, QPoint point)
{
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(area, &enter);
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                    Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(area, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

class PersonsTool : public CSelectToolTest
{
protected:
    void SetUp() override
    {
        CSelectToolTest::SetUp();
        if (HasFatalFailure())
            return;
        previous = CPersonsController::SetDragRunner(
            [this](QWidget *, std::unique_ptr<QMimeData> data, QPoint) {
                ++drags;
                if (data)
                    carried = data->formats();
                return data && target ? dropOn(target, data.get(), at) : Qt::IgnoreAction;
            });
    }
    void TearDown() override
    {
        CPersonsController::SetDragRunner(std::move(previous));
        CSelectToolTest::TearDown();
    }
    CPersonsController *Tool()
    {
        return dynamic_cast<CPersonsController *>(view->Viewport().GetController());
    }
    void EnterTool()
    {
        ASSERT_TRUE(runViewCommand(*view, kMovePerson)) << "the tool's command is enabled";
        QApplication::processEvents();
        ASSERT_EQ(view->GetCurrentTool(), int(CT_PERSONS));
        ASSERT_NE(Tool(), nullptr);
    }
    /// A point on the `index`th box in sight, away from its buttons: its centre when the box
    /// is hit there.
    QPoint On(std::size_t index)
    {
        const QRect rect =
            selectDeviceRect(*view, Shown(index)).intersected(view->viewport()->rect());
        const auto onBox = [&](QPoint p) {
            const SSelectHit hit = selectHitAt(*view, p);
            return CSelectControllerBoxes::BoxOf(hit.element) == Shown(index) &&
                   hit.code != htExpand && hit.code != htCollapse && hit.code != htDownDrill &&
                   hit.code != htUpDrill;
        };
        if (onBox(rect.center()))
            return rect.center();
        for (int y = rect.top() + 2; y < rect.bottom(); y += 3)
            for (int x = rect.left() + 2; x < rect.right(); x += 3)
                if (onBox({x, y}))
                    return {x, y};
        const QRect full = selectDeviceRect(*view, Shown(index));
        ADD_FAILURE() << "box " << index << " is hit nowhere " << full.x() << "," << full.y() << " " << full.width() << "x" << full.height() << " port " << view->viewport()->width() << "x" << view->viewport()->height();
        return rect.center();
    }
    XChPerson *PersonOf(std::size_t index)
    {
        return CPersonsController::PersonOf(static_cast<XChPosition *>(shown.at(index)));
    }
    /// The `index`th box made vacant as the user does it: selected with the tool, Delete.
    void MakeVacant(std::size_t index)
    {
        selectClick(*view, On(index));
        ASSERT_TRUE(runViewCommand(*view, kEditClear));
        QApplication::processEvents();
        ASSERT_EQ(PersonOf(index), nullptr);
    }
    /// The person of box `from` dragged with the mouse and dropped on `area` at `point`.
    void Drag(std::size_t from, QWidget *area, QPoint point)
    {
        target = area;
        at = point;
        const QPoint press = On(from);
        selectMouse(*view, QEvent::MouseButtonPress, press);
        selectMouse(*view, QEvent::MouseMove, press + QPoint(QApplication::startDragDistance() + 2, 0));
        selectMouse(*view, QEvent::MouseButtonRelease, press);
        QApplication::processEvents();
    }

    int drags = 0;
    QStringList carried;
    QWidget *target = nullptr;
    QPoint at;
    CPersonsController::DragRunner previous;
};

TEST_F(PersonsTool, APersonDroppedOnAVacantBoxMovesThereInOneStepThatOneUndoReverts)
{
    EnterTool();
    MakeVacant(2);
    XChPerson *moved = PersonOf(1);
    ASSERT_NE(moved, nullptr);
    const QPoint onVacant = On(2);
    const long steps = org.UndoCount();
    Drag(1, view->viewport(), onVacant);
    EXPECT_EQ(drags, 1) << "the press and the move started one drag";
    EXPECT_TRUE(carried.contains(CZentrelDocBase::m_cfPersons)) << "the person's format";
    EXPECT_EQ(PersonOf(2), moved) << "the vacant box shows the person";
    EXPECT_EQ(PersonOf(1), nullptr) << "the old box is vacant";
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Move person"));
    ASSERT_TRUE(runViewCommand(*view, kEditUndo));
    EXPECT_EQ(PersonOf(1), moved);
    EXPECT_EQ(PersonOf(2), nullptr);
}

TEST_F(PersonsTool, ARefusedDropKeepsThePersonWhereItWas)
{
    const QPoint empty = EmptySpace();
    CModelTestApp otherApp;
    CDesignedOrg other{otherApp, 8};
    ASSERT_TRUE(other.built);
    std::unique_ptr<CZentrelView> otherView =
        openToolView(other.Model(), other.FirstSubChart().Get());
    EnterTool();
    XChPerson *person = PersonOf(1);
    ASSERT_NE(person, nullptr);
    struct Case
    {
        const char *name;
        QWidget *area;
        QPoint point;
    };
    const Case cases[] = {
        {"its own box", view->viewport(), On(1)},
        {"empty chart space", view->viewport(), empty},
        {"another document's view", otherView->viewport(), QPoint(40, 40)},
    };
    for (const Case &c : cases) {
        const long steps = org.UndoCount();
        const int dragsBefore = drags;
        const CProjectRecording before = CProjectRecording::Take(*org.project);
        Drag(1, c.area, c.point);
        EXPECT_EQ(drags, dragsBefore + 1) << c.name << ": the drag ran";
        EXPECT_EQ(PersonOf(1), person) << c.name;
        EXPECT_EQ(org.UndoCount(), steps) << c.name;
        EXPECT_EQ(modelchanges::ChangedBetween(before, CProjectRecording::Take(*org.project)), "")
            << c.name;
    }
}

TEST_F(PersonsTool, DeleteVacatesTheActiveBoxAndIsNotOfferedForAVacantOne)
{
    EnterTool();
    selectClick(*view, On(3));
    ASSERT_NE(PersonOf(3), nullptr);
    EXPECT_TRUE(viewCommandState(*view, kEditClear).m_bEnabled);
    // Copy: the person's format on the clipboard, a scratch chart the clipboard reads back.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(runViewCommand(*view, kEditCopy));
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasFormat(CZentrelDocBase::m_cfPersons));
    EXPECT_NE(CBoxClipboard::ReadBox(copied->data(CZentrelDocBase::m_cfPersons)), nullptr)
        << "the bytes hold a chart";
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, kEditClear));
    EXPECT_EQ(PersonOf(3), nullptr);
    EXPECT_EQ(org.UndoCount(), steps + 1);
    selectClick(*view, On(3));
    EXPECT_FALSE(viewCommandState(*view, kEditClear).m_bEnabled) << "a vacant position";
    EXPECT_FALSE(viewCommandState(*view, kEditCopy).m_bEnabled);
    EXPECT_FALSE(viewCommandState(*view, kSelectAll).m_bEnabled);
}

TEST_F(PersonsTool, KeysTravelBetweenBoxesAndNeitherCtrlEnterNorADoubleClickEdits)
{
    EnterTool();
    const QPoint body = On(1);
    selectMouse(*view, QEvent::MouseButtonDblClick, body);
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_PERSONS)) << "a double click keeps the tool";
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), Shown(1));
    EXPECT_FALSE(view->Viewport().EditorInfo().HasTarget()) << "a double click edits nothing";
    CZTElement *top = CSelectControllerBoxes::BoxOf(Shown(0));
    while (CZTElement *up = CSelectControllerBoxes::Travel(top, CSelectControllerBoxes::EStep::Parent))
        top = up;
    struct Case
    {
        const char *name;
        CZTElement *from;
        int key;
        CZTElement *to;
    };
    CZTElement *child = CSelectControllerBoxes::Travel(top, CSelectControllerBoxes::EStep::FirstChild);
    ASSERT_NE(child, nullptr);
    const Case cases[] = {
        {"Up on the top box", top, Qt::Key_Up, top},
        {"Down", top, Qt::Key_Down, child},
        {"Up", child, Qt::Key_Up, top},
        {"Tab", top, Qt::Key_Tab,
         CSelectControllerBoxes::Travel(top, CSelectControllerBoxes::EStep::Next)},
        {"Ctrl+Enter", top, Qt::Key_Return, top},
    };
    for (const Case &c : cases) {
        view->SetActiveElement(c.from, true, true, true, false);
        selectKey(*view, c.key, {}, c.key == Qt::Key_Return ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(view->GetSelection()->GetActiveElement(), c.to) << c.name;
    }
    EXPECT_FALSE(view->Viewport().EditorInfo().HasTarget()) << "Ctrl+Enter edits nothing";
}

TEST_F(PersonsTool, ChoosingTheToolWithAFieldActiveSelectsItsBox)
{
    SelectByClicks({2});
    ASSERT_TRUE(runViewCommand(*view, kSelectFields));
    QApplication::processEvents();
    CZTElement *active = view->GetSelection()->GetActiveElement();
    ASSERT_TRUE(active && active->GetType() == zteField);
    view->SetActiveElement(active, true, true, true, false);
    EnterTool();
    EXPECT_EQ(selectedBoxes(*view), Boxes({2}));
    EXPECT_EQ(view->GetSelection()->GetSelectionType(), CZTSelection::stPersons);
    ASSERT_TRUE(runViewCommand(*view, kSelectTool));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    EXPECT_EQ(view->GetSelection()->GetSelectionType(), CZTSelection::stElements);
}

TEST_F(PersonsTool, OverABoxWithAPersonThePointerShowsTheToolsOwnCursor)
{
    const QPoint empty = EmptySpace();
    EnterTool();
    MakeVacant(2);
    const QImage own = QPixmap(QStringLiteral(":/res/ZentrelClient/CURSOR/%1")
                                   .arg(CPersonsController::kPersonCursor))
                           .toImage();
    ASSERT_FALSE(own.isNull()) << "the program holds the cursor's picture";
    struct Case
    {
        const char *name;
        std::optional<std::size_t> box;
        bool personCursor;
    };
    const Case cases[] = {
        {"a box that names a person", 1, true},
        {"a vacant box", 2, false},
        {"empty chart space", std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view->viewport()->setCursor(Qt::ArrowCursor);
        selectMouse(*view, QEvent::MouseMove, c.box ? On(*c.box) : empty);
        QApplication::processEvents();
        const QCursor shown = view->viewport()->cursor();
        const bool person = shown.shape() == Qt::BitmapCursor &&
                            shown.pixmap().toImage().convertToFormat(own.format()) == own;
        EXPECT_EQ(person, c.personCursor);
    }
}

TEST_F(PersonsTool, CutPutsThePersonOnTheClipboardAndVacatesTheBoxInOneStepThatUndoReverts)
{
    EnterTool();
    selectClick(*view, On(3));
    XChPerson *person = PersonOf(3);
    ASSERT_NE(person, nullptr);
    ASSERT_TRUE(viewCommandState(*view, kEditCut).m_bEnabled);
    QGuiApplication::clipboard()->clear();
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, kEditCut));
    QApplication::processEvents();
    const QMimeData *cut = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(cut && cut->hasFormat(CZentrelDocBase::m_cfPersons)) << "the person copied";
    EXPECT_EQ(PersonOf(3), nullptr) << "the box vacant";
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(modelchanges::NewestUndoName(*org.project), QStringLiteral("Cut"));
    selectClick(*view, On(3));
    EXPECT_FALSE(viewCommandState(*view, kEditCut).m_bEnabled) << "nothing to cut from a vacant box";
    ASSERT_TRUE(runViewCommand(*view, kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(PersonOf(3), person) << "one Undo gives the box its person back";
}

} // namespace kvx::test::PersonsToolTest
