#pragma once

// The count of what can leave something in a box's rule cache that a reset would clear: a box
// starting to fill its cache after a reset, a box joining a record, a record joining a person.
// Whoever resets the caches of a person's boxes notes the count (and the model's change
// serial) and may skip the next reset while both stayed the same: the boxes are clear still.
// Process-wide, as projects on other threads fill caches too.

#include <cstdint>

namespace kvx::rule_cache_epoch {

std::uint64_t Current();
void Advance();

} // namespace kvx::rule_cache_epoch
