#pragma once
// CMRBChildBoxController (tool 6): the rows of one multi-record box edited while the box shows
// its rows apart (sub-box mode). The select tool hands over to it on a second click into a row
// of the selected box. A click selects a row alone, Ctrl or Shift adds or takes it out; a
// click into a field of a selected row edits the field in place; the selected rows dragged
// (CRowsDrag) onto another row of the box go before or after it (by the half of the row they
// land on), with Ctrl or Shift onto the head box among its records, as one model step, the
// rows kept selected; dragged onto another box or into another view they leave the box (the
// tool then ends); Delete removes the rows' positions as one step "Delete object(s)" and
// returns to the select tool; Copy puts the rows on the clipboard, Cut copies and deletes
// them. The box's collapse button folds its branch and ends the tool with nothing selected.
// A click outside the box's rows leaves the tool and selects what it hit; any other way out
// selects the box again. The sheets over the rows show, beside their looks, the text shadow
// of their fields, which a text shadow given changes.

#include "Smorvale/Model/XPtr.h"
#include "ZentrelClient/Controllers/SelectController.h"

#include <QtCore/QPoint>

namespace kvx {

class CZentrelViewBase;
class CZTBox;
class XChPosition;

class CMRBChildBoxController final : public CSelectController
{
public:
    /// The tool's context menu: the clipboard, Copy Contents, Copy Format, the font and the
    /// box properties.
    static constexpr unsigned kContextMenu = 773; // nmContextMenu::kMRBChild

    CMRBChildBoxController();
    ~CMRBChildBoxController() override;

    CONTROLLER_TYPE_ENUM GetType() const override { return CT_MRB_CHILD_BOX; }
    void OnActivate() override;
    void OnDeactivate(CONTROLLER_TYPE_ENUM next) override;
    bool UpdateCursor(QPoint point) override;
    bool CanCopy() override;
    bool CanDelete() override;
    void Copy(bool) override;
    void Delete(bool interactive) override;
    /// Copy, then Delete of the rows (one step), back to the select tool.
    void Cut() override;
    QString GetSheetTitle() const override { return {}; }
    // ---- the rows' looks (MRBChildBoxControllerProps.cpp): beside the select tool's, the
    // text shadow of the fields the selected rows show is read for the sheets and the
    // catalogue, and a text shadow given goes to those fields, in the same step ----
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    bool SetXProp(XProperty *property) override;
    bool SetStdPropList(CStdPropList *list) override;
    unsigned GetContextMenuId() const override { return kContextMenu; }
    bool ShowsContextMenuAt(QPoint) override { return true; }

    /// The multi-record box whose rows are edited, as the chart shows it now; none.
    CZTBox *GetHeadBox() const;
    /// The selected rows dropped at `point` (client pixels) with `held`: onto another row,
    /// before or after it; with Shift or Ctrl onto the head box. True when the rows moved.
    bool DropRows(QPoint point, Qt::KeyboardModifiers held);
    /// What a drop of the selected rows at `point` with `held` means inside the head box.
    struct SRowsDrop
    {
        XObj *target = nullptr; ///< the position the rows go next to (none: no drop there)
        int action = 0;         ///< the drop action (CZTBoxDropRules)
        bool ontoHead = false;  ///< among the head box's records (Shift or Ctrl)
        CZTBox *shown = nullptr; ///< the row or head box the drop goes to
    };
    /// False when `point` is not over the head box's rows (another box's drop); else `plan`
    /// says where the rows go (no target: nowhere).
    bool PlanRowsDrop(QPoint point, Qt::KeyboardModifiers held, SRowsDrop &plan);
    /// The drop cursor (a resource number) of a plan; 0 for none.
    static unsigned RowsDropCursor(const SRowsDrop &plan);

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonDblClk(Qt::KeyboardModifiers, QPoint) override { return true; }
    bool OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    bool OnExpandCollapseButton(QPoint point) override;

private:
    /// The row of the head box under `point` (its head part: the head box itself); none.
    CZTBox *RowAt(QPoint point, int *innerCode = nullptr, CZTElement **field = nullptr) const;
    /// The head box found again after the chart was built anew, put into sub-box mode.
    void FindHeadAgain();
    /// The selected rows dragged from the press (CRowsDrag); true when they moved.
    bool DragRows();
    void ForgetRowPress();

    bool m_bSelectHeadOnLeave = true;
    const CZentrelViewBase *m_atWork = nullptr; ///< the view the tool works in (CRowsDrag)
    XPtr<XObj> m_headPosition; ///< the position of the head box
    // The press on a selected row that waits for its release or a drag.
    bool m_rowPressed = false;
    QPoint m_rowPress;
    Qt::KeyboardModifiers m_rowModifiers;
    XPtr<XObj> m_rowObject;     ///< the pressed row's position
    XPtr<XObj> m_rowField;      ///< the field under the press (in-place editing)
    int m_rowInnerCode = 0;
};

} // namespace kvx
