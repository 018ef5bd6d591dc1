#pragma once

// The engine's private heap and its object lock. Every persistent chart object is allocated
// from one private heap that exists from the loading of the engine library to its unloading,
// so that a project's objects never mix with other allocations and go away with the heap as a
// whole. The object lock is made with the heap; it guards the engine's process-wide tables of
// persistent objects.

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace zt::platform {
class PrivateHeap;
}

namespace kvx {

/// Where the engine heap places an object: with the others of its group (see
/// EngineHeapAllocate).
struct EngineHeapGroup
{
    std::uint32_t id = 0;
};

/// The named groups, all of them here so that no two kinds share one by chance. They sit at the
/// top of the range, apart from the groups the field values use (their field id plus one).
inline constexpr std::uint32_t engineHeapPersonTables = 0x7ffffff0u; ///< persons' value tables
inline constexpr std::uint32_t engineHeapPersons = 0x7ffffff1u;      ///< persons
inline constexpr std::uint32_t engineHeapBoxes = 0x7ffffff2u;        ///< boxes

/// A block from the engine's heap; null for 0 bytes, when memory is exhausted, or after the
/// engine unloaded.
void *EngineHeapAllocate(std::size_t size) noexcept;
/// The same, the small blocks of one nonzero `group` placed together (see
/// zt::platform::PrivateHeap::allocate); group 0 is the plain form.
void *EngineHeapAllocate(std::size_t size, std::uint32_t group) noexcept;
/// A block for one object, or a head and an array needing 8 bytes' alignment at most, aligned
/// as its size allows (see zt::platform::PrivateHeap::allocateObject); group 0 places it as
/// the plain form does.
void *EngineHeapAllocateObject(std::size_t size, std::uint32_t group) noexcept;
/// Gives a block back to the engine's heap. Null does nothing; after the engine unloaded the
/// heap has already freed every block, so nothing is done either.
void EngineHeapFree(void *block) noexcept;
/// The heap itself (null once the engine unloaded), for diagnostics and tests.
zt::platform::PrivateHeap *EngineHeap() noexcept;
/// The engine's object lock.
std::mutex &EngineObjectLock() noexcept;

} // namespace kvx
