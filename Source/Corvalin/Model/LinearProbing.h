#pragma once

// The rule both open-addressing tables of the engine (the project's key index, the id pair
// tables) follow when an entry goes: later entries of its run move back into the hole unless
// their home lies between the hole and where they stand, so that no search stops early.

#include <cstddef>

namespace kvx::linear_probing {

/// Whether the entry standing at `next`, whose home slot is `home`, stays where it is when the
/// slot `hole` before it in its run (in probing order, wrapping at the table's end) empties.
constexpr bool StaysBehindHole(std::size_t hole, std::size_t home, std::size_t next)
{
    return hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
}

} // namespace kvx::linear_probing
