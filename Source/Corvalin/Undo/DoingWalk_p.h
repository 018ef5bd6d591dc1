#pragma once

// The walk over a doing's held records from the newest to the oldest, shared by the files of the
// doing: a template every file that walks must see defined.

#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/DoingRecord_p.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

template <typename Fn> bool CDoing::walkBackwards(Fn &&handle) const
{
    for (auto chunk = m_chunks.rbegin(); chunk != m_chunks.rend(); ++chunk) {
        unsigned char *bytes = chunk->bytes.get();
        std::size_t end = chunk->size;
        while (end > 0) {
            const std::size_t length = doingrecord::heldLengthBefore(bytes, end);
            if (length == 0)
                return false;
            end -= length;
            if (!handle(bytes + end, static_cast<std::size_t>(length)))
                return true;
        }
    }
    return true;
}

} // namespace kvx
