#pragma once
// CFreeFormController: the free-form tool (type 4, the view's "Move Free Form"): a box dragged
// with it leaves its branch's layout and stays where it is dropped, one step "Free Form
// Layout" (the position's layout takes the free-form switch and the box's new top-left
// corner). The collapse and expand symbols and the sub-chart arrows stay the view's own
// clicks. A right click on a free-form box selects it and holds it as the target of the menu
// commands (Snap To Chart puts it back in its branch); on any other box nothing happens.

#include "Smorvale/Model/XPtr.h"
#include "ZentrelClient/Controllers/ZTController.h"

namespace kvx {

class CZTContentBox;

class CFreeFormController : public CZTController
{
public:
    /// The tool's context menu (the menus' table holds it).
    static constexpr unsigned kMenuId = 768;

    CONTROLLER_TYPE_ENUM GetType() const override { return CT_FREE_FORM; }
    bool UpdateCursor(QPoint point) override;
    QString GetSheetTitle() const override;
    unsigned GetContextMenuId() const override;
    /// Only over a free-form box, which the right click made the menu's box.
    bool ShowsContextMenuAt(QPoint point) override;

    /// The free-form box of the last right click (its position); with `clear` forgotten.
    XObj *TakeMenuBox(bool clear);
    /// The box of `position` placed freely at `topLeft` (chart units), one step; false when
    /// the model refused it.
    bool PlaceFreely(CZTContentBox *box, const CDPoint &topLeft);

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnRButtonUp(Qt::KeyboardModifiers, QPoint) override { return true; }

private:
    /// The box under `point` that is not hidden, with the hit's part code; none.
    CZTContentBox *BoxAt(QPoint point, int &code) const;

    XPtr<XObj> m_pMenuBox;
};

} // namespace kvx
