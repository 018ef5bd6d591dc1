#pragma once
// CViewLevelCommands: how much of the organisation the chart window shows. "Show branch"
// collapses (or, at its first use, expands) the selected boxes in one step and then turns its
// toggle over; it is checked while the toggle is on and offered only while a selected box
// would change. The branch view shows only the branch of the hot box (a co-manager's
// manager's) or, in it, the whole chart again. "Show Levels" asks for the level in its dialog
// and shows the levels down to it; a level the chart does not have does nothing.
// "Select Levels" selects every box of the levels ticked in its dialog (the document's model
// remembers them); ticking none clears the selection. The two centring commands turn the
// sub-chart's centring on the page over, each one undoable step. Actual Size is offered
// unless the chart is at 100 percent already.

#include "Sharvel/Commands/CmdUIState.h"

namespace kvx {

class CZentrelView;

class CViewLevelCommands
{
public:
    /// Registers the commands in the view's table.
    explicit CViewLevelCommands(CZentrelView &view);

    /// "Show branch": the selected boxes collapsed (toggle on) or expanded, then the toggle
    /// turned over; false when nothing was selected.
    bool ToggleCollapse();
    bool GetCollapseToggle() const { return m_collapseToggle; }
    /// The branch view turned on for the hot box, or off.
    void ToggleBranchView();
    /// The show-level dialog and, on OK, the levels down to the one chosen.
    bool ShowLevelsDialog();
    /// The select-levels dialog and, on OK, the boxes of the ticked levels selected.
    bool SelectLevels();
    /// The sub-chart's centring (`horizontal` left to right, else top to bottom) turned over
    /// in one step; false when the sub-chart has none to turn.
    bool ToggleCentring(bool horizontal);

private:
    void UpdateCollapse(nmZTUI::Commands::CCmdUIState &state) const;
    void UpdateShowLevels(nmZTUI::Commands::CCmdUIState &state) const;
    void UpdateCentring(nmZTUI::Commands::CCmdUIState &state, bool horizontal) const;
    void Register();

    CZentrelView &m_view;
    bool m_collapseToggle = false;
};

} // namespace kvx
