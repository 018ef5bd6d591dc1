#include "Tessarin/Boxes/ZTBoxMarginsTable.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace kvx {

namespace {

/// The entries in chunks made as they are needed, at addresses that never change: a number a
/// box holds is read without a lock.
constexpr std::size_t chunkBits = 8;
constexpr std::size_t chunkSize = std::size_t(1) << chunkBits;
constexpr std::size_t chunkCount =
    (std::size_t(CZTBoxMarginsTable::noIndex) + chunkSize - 1) / chunkSize;

using SBits = std::array<std::uint64_t, 4>;

SBits bitsOf(const CDRect &margins)
{
    SBits bits;
    static_assert(sizeof bits == sizeof margins);
    std::memcpy(bits.data(), &margins, sizeof bits);
    return bits;
}

struct SBitsHash
{
    std::size_t operator()(const SBits &bits) const
    {
        std::uint64_t hash = 0x9E3779B97F4A7C15u;
        for (std::uint64_t word : bits)
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
        return std::size_t(hash ^ (hash >> 32));
    }
};

struct STable
{
    std::mutex lock;
    std::unordered_map<SBits, std::uint16_t, SBitsHash> numbers;
    std::uint32_t count = 1; // the zero margins are number 0, never asked for
};

STable &table()
{
    // Never destroyed: boxes of charts that outlive the statics still read their margins.
    static STable *const made = new STable;
    return *made;
}

/// The chunks' addresses, set once each (constant-initialised: read without a guard).
constinit std::array<std::atomic<CDRect *>, chunkCount> chunks{};

/// The last value a thread found: the boxes of a chart ask for the same margins in turn.
struct SLastFound
{
    SBits bits{};
    std::uint16_t index = CZTBoxMarginsTable::noIndex;
};
thread_local SLastFound lastFound;

} // namespace

std::uint16_t CZTBoxMarginsTable::Find(const CDRect &margins)
{
    const SBits bits = bitsOf(margins);
    if (bits == SBits{})
        return zeroIndex;
    if (lastFound.index != noIndex && lastFound.bits == bits)
        return lastFound.index;
    STable &made = table();
    std::lock_guard<std::mutex> hold(made.lock);
    std::uint16_t index = noIndex;
    if (auto found = made.numbers.find(bits); found != made.numbers.end()) {
        index = found->second;
    } else if (made.count < noIndex) {
        index = std::uint16_t(made.count++);
        std::atomic<CDRect *> &chunk = chunks[index >> chunkBits];
        CDRect *entries = chunk.load(std::memory_order_relaxed);
        if (!entries) {
            entries = new CDRect[chunkSize];
            chunk.store(entries, std::memory_order_release);
        }
        entries[index & (chunkSize - 1)] = margins;
        made.numbers.emplace(bits, index);
    } else {
        return noIndex;
    }
    lastFound = {bits, index};
    return index;
}

const CDRect &CZTBoxMarginsTable::entry(std::uint16_t index)
{
    const CDRect *entries = chunks[index >> chunkBits].load(std::memory_order_acquire);
    return entries[index & (chunkSize - 1)];
}

} // namespace kvx
