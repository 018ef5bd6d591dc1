#pragma once
// CPersonsController: the move-person tool. The user works with the persons who fill the
// positions: a click selects a box as a whole, a press on a box that names a person and a move
// past the drag distance drag that person; dropped on another box of the same chart view the
// person moves there and the box it came from becomes vacant, as one step "Move person". A
// drop back on its own box, on empty chart space, or where no box takes it changes nothing:
// the person stays where it was. Copy puts the person on the clipboard ("CF_Zentrel5.Person",
// a scratch chart of the person), and Paste puts a copied person onto the active box
// (CPersonPaste); Delete makes the active box vacant (not offered for a
// vacant box). The keys travel from box to box (Tab, Shift+Tab, the arrows; at the chart's
// ends the selection stays); Enter edits the box's text (not with Ctrl); a double click only
// selects. While the tool is current the view's selection works in its persons type, and the
// type before it comes back on leaving.

#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XPtr.h"
#include "ZentrelClient/Controllers/SecondSelController.h"

#include <QtCore/QPoint>
#include <QtCore/Qt>

#include <functional>
#include <memory>

class QMimeData;
class QWidget;

namespace kvx {

class CZTElement;
class XChPerson;
class XChPosition;

class CPersonsController : public CSecondSelController
{
public:
    CPersonsController();
    ~CPersonsController() override;

    CONTROLLER_TYPE_ENUM GetType() const override { return CT_PERSONS; }
    bool Attach(QWidget *window, nmMCV::CViewport *viewport) override;
    void OnDeactivate(CONTROLLER_TYPE_ENUM next) override;
    /// Over a box that names a person the tool's cursor (the move-person picture).
    bool UpdateCursor(QPoint point) override;
    static constexpr unsigned kPersonCursor = 289;
    /// The tool's context menu (ContextMenuTable.h).
    static constexpr unsigned kContextMenu = 243;
    unsigned GetContextMenuId() const override { return kContextMenu; }
    bool CanSelectAll() override { return false; }
    bool CanCopy() override;
    bool CanDelete() override;
    /// Cut: the person copied and its box made vacant, one step "Cut" (off where Copy or
    /// Delete is).
    void Cut() override;
    bool CanPaste() override;
    void Copy(bool forCut) override;
    void Paste() override;
    void Delete(bool interactive) override;
    bool StartDrag(QPoint point) override;

    /// The person of `position`; none for a vacant one.
    static XChPerson *PersonOf(XChPosition *position);
    /// The box (a record box standing for its multi-record box) under `point`; none.
    CZTElement *BoxAt(QPoint point) const;
    /// The data of a drag or copy of `person`: a scratch chart of the person under the persons
    /// format; none when it could not be made.
    std::unique_ptr<QMimeData> PersonData(XChPerson *person) const;

    /// The tool whose person drag runs now; none.
    static CPersonsController *DragInProgress();
    /// The drop of the running drag at `point` of this tool's view: the person moved into the
    /// box there, the source made vacant, one step "Move person". False, with nothing
    /// changed, when no box is there, it is the source box, or the model refuses either half.
    bool DropPerson(QPoint point);

    /// Runs a drag for the tool (its view's drawing area, the data, the press point) and
    /// answers the action the target took; tests stand a runner in for the toolkit's drag.
    using DragRunner =
        std::function<Qt::DropAction(QWidget *, std::unique_ptr<QMimeData>, QPoint)>;
    static DragRunner SetDragRunner(DragRunner runner);

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

private:
    /// The position of the active box; none.
    XChPosition *ActivePosition() const;

    /// The position whose person is dragged, while the drag runs.
    XChPosition *m_dragSource = nullptr;
    /// The position pressed on when the drag was armed (the view may scroll the box into
    /// sight before the move).
    XPtr<XChPosition> m_armedSource;
};

} // namespace kvx
