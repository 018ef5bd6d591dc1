#pragma once
// CSecondSelController: the base of the tools that work on a second level of selection inside
// the boxes (the fields of a box, the person of a position). A press on such an item arms a
// drag (ArmDrag); the first move of the mouse past the toolkit's drag distance with the button
// held starts it (StartDrag), and the release of the button disarms it. It also keeps the
// selection type the view's selection had before the tool, for the tool to restore on leaving.

#include "ZentrelClient/Controllers/SelController.h"

#include <QtCore/QPoint>

namespace kvx {

class CSecondSelController : public CSelController
{
public:
    CSecondSelController();
    ~CSecondSelController() override;

    /// Starts the drag of the item at `point` (client pixels); true when a drag ran. Nothing
    /// is dragged here.
    virtual bool StartDrag(QPoint point);
    bool IsDragArmed() const { return m_bDragArmed; }

protected:
    /// The next move past the drag distance from `point` starts a drag.
    void ArmDrag(QPoint point);
    bool OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point) override;

    int m_nSavedSelectionType = 0;

private:
    bool m_bDragArmed = false;
    QPoint m_pressPoint;
};

} // namespace kvx
