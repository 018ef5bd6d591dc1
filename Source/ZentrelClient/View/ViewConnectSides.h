#pragma once
// CViewConnectSides: the free-form tool's Connect commands of the chart window (its menu's
// Connect > Left, Right, Top, Bottom and Flip Connecting Lines). They act on the box the tool's
// menu was opened for: a side replaces the side the reporting line enters by (the flip kept),
// Flip Connecting Lines turns the flip over, each one step "Change properties"; the menu's box
// is then let go. Each is offered, and checked while the box's routing holds its bit, only
// while the free-form tool is current and holds a box placed freely; a command its state
// refuses is never carried out.

#include "Sharvel/Commands/CmdUIState.h"

#include <cstdint>

namespace kvx {

class CFreeFormController;
class CZentrelView;
class XChPosition;

class CViewConnectSides
{
public:
    /// Registers the commands in the view's table.
    explicit CViewConnectSides(CZentrelView &view);

    /// The routing bit command `id` sets or turns over (and is checked by); 0 for another id.
    static std::uint32_t BitOf(unsigned id);
    /// Runs command `id` on the menu's box; false when nothing was changed.
    bool Connect(unsigned id);

private:
    CFreeFormController *Tool() const;
    /// The menu's box and its routing; false when there is none to act on.
    bool Target(XChPosition *&position, std::uint32_t &value) const;

    CZentrelView &m_view;
};

} // namespace kvx
