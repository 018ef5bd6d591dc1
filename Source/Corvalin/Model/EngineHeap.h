#pragma once

// The engine's private heap and its object lock. Every persistent chart object is allocated
// from one private heap that exists from the loading of the engine library to its unloading,
// so that a project's objects never mix with other allocations and go away with the heap as a
// whole. The object lock is made with the heap; it guards the engine's process-wide tables of
// persistent objects (the ancestor lists of deleted objects).

#include <cstddef>
#include <mutex>

namespace zt::platform {
class PrivateHeap;
}

namespace kvx {

/// A block from the engine's heap; null for 0 bytes, when memory is exhausted, or after the
/// engine unloaded.
void *EngineHeapAllocate(std::size_t size) noexcept;
/// Gives a block back to the engine's heap. Null does nothing; after the engine unloaded the
/// heap has already freed every block, so nothing is done either.
void EngineHeapFree(void *block) noexcept;
/// The heap itself (null once the engine unloaded), for diagnostics and tests.
zt::platform::PrivateHeap *EngineHeap() noexcept;
/// The engine's object lock.
std::mutex &EngineObjectLock() noexcept;

} // namespace kvx
