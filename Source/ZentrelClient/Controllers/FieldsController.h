#pragma once
// CFieldsController: the select-fields tool. The user selects single fields inside boxes: a
// click makes the field under the pointer the only selected one, Shift or Ctrl adds it (or
// takes a selected one away), a rubber band selects the fields inside it (adding with Shift
// or Ctrl), the keys travel from field to field and from box to box (NavigateField), Select
// All selects every field of the chart's boxes, and a double click edits the field's text.
// The commands of CBaseFieldController act on the selected fields. On entering the tool the
// selected boxes become the selection of their fields; on leaving it the boxes owning the
// selected fields become the selection (a record box of a multi-record box standing for its
// head box), each once, except that the picture-field tool takes the selected pictures over
// ("Select" with only picture fields selected chooses it). The pointer's field names itself in the status bar's first pane.

#include "ZentrelClient/Controllers/BaseFieldController.h"

namespace kvx {

class CZTElement;

class CFieldsController : public CBaseFieldController
{
public:
    CFieldsController();
    ~CFieldsController() override;

    CONTROLLER_TYPE_ENUM GetType() const override { return CT_FIELDS; }
    bool Attach(QWidget *window, nmMCV::CViewport *viewport) override;
    void OnDeactivate(CONTROLLER_TYPE_ENUM next) override;
    bool UpdateCursor(QPoint point) override;
    /// The tool's context menu (ContextMenuTable.h).
    static constexpr unsigned kContextMenu = 248;
    unsigned GetContextMenuId() const override { return kContextMenu; }
    bool CanSelectAll() override;
    void SelectAll() override;

    // ---- the property agent (FieldsControllerProps.cpp) ----
    /// "Fields Properties"; empty while nothing is selected.
    QString GetSheetTitle() const override;
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    bool SetXProp(XProperty *property) override;
    /// An edited list applied by the scope in the low four bits of its flags: the selected
    /// fields, every field of the shown chart's boxes, or the fields of every box of the whole
    /// chart (one step "Change field properties"); the tool keeps no defaults for new fields:
    /// a list that also asks to be kept as defaults still goes to its scope.
    bool SetStdPropList(CStdPropList *list) override;
    enum EApplyScope : int {
        kScopeSelection = 0,
        kScopeShownChart = 1,
        kScopeWholeChart = 3,
        kScopeMask = 0x0f,
        kAsDefaultsFlag = 0x80,
    };

    /// Where `key` travels from the field `current` (see the table in the source): `target`
    /// receives the field to make active, none when there is none. True when the key is one
    /// of the tool's travel keys (also without a target); false for any other key.
    bool NavigateField(int key, Qt::KeyboardModifiers modifiers, CZTElement *current,
                       CZTElement *&target);
    /// The travel table alone (the picture-field tool's too): Enter counts as handled
    /// without a target, and what it does is the caller's.
    static bool TravelFromField(int key, Qt::KeyboardModifiers modifiers, CZTElement *current,
                                CZTElement *&target);
    /// Select Fields...: the field choice shown; on OK the fields of the ticked definitions
    /// in every box are selected (FieldsControllerCommands.cpp). False on Cancel.
    bool SelectFieldsOfChoice();

    // ---- the tool's commands: Select Fields..., Edit Hyperlink, Add Hyperlink ----
    bool HasCommand(unsigned id) const override;
    bool HandleUpdate(nmZTUI::Commands::CCmdUIState &state) override;
    bool HandleCommand(unsigned id) override;

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    /// A box's collapse or expand button folds or unfolds its branch in one step; the
    /// selection is then empty (the fields folded away are no longer shown).
    bool OnExpandCollapseButton(QPoint point) override;

private:
    /// The rubber band from the press to `now`: the fields inside it selected.
    void TrackBand(QPoint now);

    /// A press on no field waits for a move past the drag distance to become a band.
    bool m_bandPending = false;
    QPoint m_bandFrom;
    Qt::KeyboardModifiers m_bandModifiers;
};

} // namespace kvx
