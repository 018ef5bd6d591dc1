#pragma once

// CZTSelectView: the level of the chart view's chain above the navigating one that keeps the
// view's selection and its commands (ZTViewSelect.cpp): the scopes that make one notification
// of a group of changes, making an element active, unselecting, clearing, repainting the
// marks, and selecting the boxes of positions; and what a rebuild of the chart keeps of them
// (ZTViewUpdate.cpp): the selection as model objects, the selected element's place on the
// screen. Only a CZTView stands on it; what it needs of the chart view it asks the view for
// (View()). It is the selector a panel's select action selects a box through (ISelectAction)
// and the select targets' (ZTViewTargets.cpp).

#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/SelectAction.h"
#include "TessarinEdit/View/ZTNavigateView.h"

#include <memory>
#include <vector>

namespace kvx {

class CZTElement;
class CZTField;
class XChPosition;
class XObj;
struct CViewUpdateInfo;

class CZTSelectView : public CZTNavigateView, public ISelectAction
{
public:
    // Select targets (ZTViewTargets.cpp)
    /// Replaces the selection by the elements of `target`.
    virtual void OnSelect(CZTSelection::SelectTargetEnum target);
    /// Appends the elements of `target` to `out`.
    void GetObjList(CZTElementList &out, CZTSelection::SelectTargetEnum target,
                    CZTElement *activeElement, CZTBoxList *selectedBoxes);
    // The element lists the targets are made of: CZTObjLists (ZTObjLists.h).

    // ISelectAction
    /// What a panel's select action does with the position it sends: selects its box.
    void doSelectAction(XChPosition *position) override;
    /// No panel gets the view as its selector (a view made for printing or a preview).
    void ForbidSelector() { m_selectorAllowed = false; }
    bool IsSelectorAllowed() const { return m_selectorAllowed; }

    // Rebuilds (ZTViewUpdate.cpp). The owner of a chart runs, for a change that needs it,
    // PreReconstruct on each of its views, the chart's Reconstruct, then PostReconstruct.
    /// Notes the position to keep and, when the rebuild replaces selected elements, the
    /// selection as model objects.
    virtual void PreReconstruct(CViewUpdateInfo &info);
    /// Finds the selection again, follows the chart's size keeping the noted element where it
    /// was on the screen (or repaints what a repaint-only change names), and ends in-place
    /// editing; within one update scope.
    virtual void PostReconstruct(CViewUpdateInfo &info);
    /// Sizes the scroll geometry to the chart, the logical centre kept (fitted again in the fit
    /// mode); repaints when the size is the same.
    virtual void UpdateScrollSize(bool reOverview);
    virtual void SaveCurrentPosition(CViewUpdateInfo &info);
    virtual void RestoreCurrentPosition(CViewUpdateInfo &info);
    virtual bool IfNeedRestoreCurrentPosition() const { return m_restorePosition; }
    virtual void SetNeedRestoreCurrentPosition(bool on) { m_restorePosition = on; }

    // Selection commands (ZTViewSelect.cpp). Each change runs in a selection-change scope
    // (CZTSelChanger): the host hears of it once, when the outermost scope closes.
    void IncreaseSelChange();
    void DecreaseSelChange();
    int GetSelChangeDepth() const { return m_selChangeDepth; }
    /// Empties the selection, repainting where the marks were (`redraw`).
    virtual void ClearSelection(bool notify, bool redraw, bool setFocus);
    /// Repaints the marks of the selection (always with `force`, else while it is shown).
    virtual void RedrawSelection(bool force);
    virtual void RedrawElements(const CZTElementList &elements);
    virtual void RedrawElement(CZTElement *element);
    /// Repaints `rect` (device pixels) grown by twice the chart's selection-square size.
    virtual void RedrawElemDrawRect(zt::platform::Rect rect);
    /// Makes `element` the active one (after emptying the selection with `clearOthers`); only
    /// boxes that are not intermediate, free objects, connector segments, auxiliary lines,
    /// line labels, comments and fields become active. A box not wholly in view is brought
    /// into it.
    virtual void SetActiveElement(CZTElement *element, bool clearOthers, bool notify,
                                  bool selectionFlag, bool setFocus);
    virtual void UnselectElement(CZTElement *element, bool notify);
    /// The selection's active (hot) box while the selection is shown.
    virtual CZTBox *GetActiveBox();
    virtual CZTBox *GetHotBox();
    bool HasSelectedPositions();
    /// Selects the box of `position` alone (building the chart of its sub-chart when the view
    /// does not show it), an inner box by its multi-record box; with `selectInner` the inner
    /// box (or a multi-record box's own) becomes active too.
    virtual void DoSelectPosition(XChPosition *position, bool navigate, bool selectInner);
    /// Selects the boxes of `positions`, expanding what hides them.
    virtual void DoSelectPosition(CXPositionArray &positions);
    /// A find's hit inside the text of the drawn `field`: the view marks the range for
    /// editing. The base view marks nothing (the box is selected).
    virtual void SelectInEditMode(CZTField *field, int start, int length);
    /// Makes `innerBox` the only active element and asks for the inner-box tool (6).
    virtual void SelectMRBInnerBox(CZTBox *innerBox);

protected:
    explicit CZTSelectView(QWidget *parent);
    ~CZTSelectView() override;

    /// Tells the host that the selection changed, when no scope is open, no prohibitor
    /// lives and the host names this view its active one.
    virtual void notifySelChanged();

    /// Keeps the selection as its model objects and empties it.
    void SaveZTSelection();
    /// Selects the elements of the kept model objects in the chart; false when one has none
    /// any more. The kept objects are let go.
    bool RestoreZTSelection();

    /// The selected element a rebuild keeps in place on the screen, and where its centre was.
    struct SSavedPosition
    {
        XPtr<XObj> object;
        CDPoint center;
    };

    /// The selection the view keeps (made at the first update).
    std::unique_ptr<CZTSelection> m_selection;
    /// What a rebuild keeps: the noted position, the selection as model objects.
    std::unique_ptr<SSavedPosition> m_savedPosition;
    std::vector<XPtr<XObj>> m_savedSelection;

private:
    /// The centre of `element`'s drawing rectangle in device pixels.
    CDPoint DrawRectCenterOnWindow(CZTElement *element);

    int m_selChangeDepth = 0;
    bool m_selectorAllowed = true;
    bool m_restorePosition = true;
};

} // namespace kvx
