#pragma once
// CViewHandlerKeeper: the handler keeper of the main chart view, the step of the command route
// right after the view: the zoom and overview commands, each a handler object (ZoomHandlers.h).
// The keeper's other commands (labels, comments, anchors, order and alignment of free objects,
// hyperlinks, the save-as variants, change tracking) join it with their features.

#include "Sharvel/View/HandlerKeeper.h"

namespace kvx {

class CViewHandlerKeeper : public nmHandler::CHandlerKeeper
{
public:
    /// The keeper of `view` (not owned) with its handlers registered.
    explicit CViewHandlerKeeper(CZentrelViewBase *view);
};

} // namespace kvx
