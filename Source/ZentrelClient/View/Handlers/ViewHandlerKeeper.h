#pragma once
// CViewHandlerKeeper: the handler keeper of the main chart view, the step of the command route
// right after the view. Its constructor registers, in this order, the label commands (Insert,
// Delete and Edit Label), the comment commands (Insert, Edit, Delete, Show and Hide Comment),
// the anchor commands (Anchor, Unanchor and the Anchor split button), the four stacking-order
// commands, the six alignments, Add, Edit and Remove Hyperlink, Save As with its five variants,
// the three track-changes commands, then the zoom and overview commands. No id is registered twice. The keeper and its handlers live as long as
// the view; each view has its own.

#include "Sharvel/View/HandlerKeeper.h"

namespace kvx::nmHandler {

class CViewHandlerKeeper : public CHandlerKeeper
{
public:
    /// The keeper of `view` (not owned) with its handlers registered.
    explicit CViewHandlerKeeper(CZentrelViewBase *view);
};

} // namespace kvx::nmHandler
