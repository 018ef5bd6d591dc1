#pragma once
// CViewAlignCommands: the chart window's alignment commands (Align Left, Center, Right, Top,
// Middle, Bottom): the selected floating objects and free-form boxes aligned to each other by
// the current tool (CFloatingObjectMover), one step "Align floating objects". They are offered
// on a chart that can be edited, with at least two such elements selected (line labels and
// comments never count).

#include "Sharvel/Commands/CmdUIState.h"

#include <cstdint>

namespace kvx {

class CZentrelView;

class CViewAlignCommands
{
public:
    /// Registers the commands in the view's table.
    explicit CViewAlignCommands(CZentrelView &view);

    /// The alignment (1 left to 6 bottom) of command `id`; 0 for another command.
    static int ModeOf(std::uint32_t id);
    /// Aligns by `mode`; false when nothing moved.
    bool Align(int mode);

private:
    void Update(nmZTUI::Commands::CCmdUIState &state) const;

    CZentrelView &m_view;
};

} // namespace kvx
