#pragma once

// CReportOnceMemo: the few change reports a factory filed once in the running step on behalf
// of reporters that repeat them (a tree change reports the hierarchy, the parent box and its
// partner at every box attached, and a step of many boxes attaches them under the same few
// parents). A report held here is kept by the step's update, which holds its object until it
// lets its reports go; the project then starts a new round, and what the memo holds is
// forgotten, also when the update's words lose bits in another way.

#include <cstddef>
#include <cstdint>

namespace kvx {

class CDataUnknown;

class CReportOnceMemo
{
public:
    /// Whether `mask` was filed on `object` in this round.
    bool Holds(const CDataUnknown *object, int mask);
    /// Notes that `mask` was filed on `object` in this round (the oldest note makes room).
    void Note(CDataUnknown *object, int mask);
    /// The reports filed so far are let go or changed: nothing noted holds any more.
    void NextRound() { ++m_round; }

private:
    struct Filed
    {
        const CDataUnknown *object = nullptr;
        int mask = 0;
    };
    static constexpr std::size_t filedSlots = 8;

    Filed m_filed[filedSlots];
    std::size_t m_next = 0;
    std::uint64_t m_round = 1;
    std::uint64_t m_filedRound = 0; ///< the round the notes were made in
};

} // namespace kvx
