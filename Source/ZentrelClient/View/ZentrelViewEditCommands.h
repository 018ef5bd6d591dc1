#pragma once
// CZentrelViewEditCommands: the main chart view's editing commands on the view's level of the
// route. What is selected depends on the current tool, so each command asks the controller the
// viewport holds: Cut, Copy, Paste and Delete run the controller's operation and are enabled
// exactly when its query answers true; with the select tool (no controller) Cut, Copy and
// Delete are the select tool's over the view's selection (CSelectEditCommands), Paste is
// disabled. Undo and Redo (the menu's and the quick access bar's) take back a step of the text
// being edited while the text-edit or the comment tool's editor can, else end the editing (the
// select tool) and take back the document's newest step; their text is "&Undo <name of that
// step>" with the accelerator part the action shows kept. Select All asks the controller, or selects every
// element of the chart with the select tool current (no controller). The header and footer
// fields (Auto Text, page number to sub-chart number) go into the text being edited, where its
// editor takes fields and the field has a value for the sub-chart shown; with any other tool
// they are disabled.
//
// The direct insertions (AddSubordinateAtHotBox and its family) add a position in one relation
// to the view's hot box at once, the position tool's key or Ctrl held with its command.

#include "Sharvel/Commands/CmdUIState.h"

namespace kvx {

class CZentrelView;
class CZTController;
class CZTGroupBox;

class CZentrelViewEditCommands
{
public:
    /// Registers the commands in the view's table.
    explicit CZentrelViewEditCommands(CZentrelView &view);

    /// The state of Undo (`undo`) or Redo: enabled state and text.
    void UpdateUndo(nmZTUI::Commands::CCmdUIState &state, bool undo) const;
    /// Undo (`undo`) or Redo as the paragraph above says.
    void RunUndo(bool undo);

    /// Adds a position of the relation of the position tool `type` to the hot box: 0 without a
    /// hot box; the current tool's type, adding nothing, when another tool than select is
    /// current; else what the tool added (0 when nothing was).
    int AddAtHotBox(int type);

private:
    /// The hot box: the active box of the selection shown, else its only box; none.
    CZTGroupBox *HotBox() const;
    /// The current controller; none (the select tool is the view's own).
    CZTController *Controller() const;
    /// Whether the current tool edits text in place (the text-edit and comment tools).
    bool EditsInPlace() const;
    /// Whether the select tool is current on a shown chart.
    bool SelectsObjects() const;
    /// Whether header and footer field `field` (0 to 16) can go into the text being edited.
    bool CanInsertField(int field) const;
    /// Whether Copy Format and Copy Contents take the hot box: the select tool, or the tool of
    /// a multiple-record box's rows, current.
    bool CopiesBoxes() const;
    /// The accelerator part ("\tCtrl+Z") of the window's action of `id`; empty for none.
    QString AcceleratorPart(unsigned id) const;
    void Register();

    CZentrelView &m_view;
};

} // namespace kvx
