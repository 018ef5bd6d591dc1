#pragma once
// The writer's graphic-object table: an object made once is found again by its definition
// and selected instead of made anew; a full table gives up the index used longest ago that no
// saved or current state has selected. Index 0 is never given (the format reserves it).

#include <QtCore/QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

namespace zt::emf {

/// Whether `index` is selected as pen, brush or font in the state in force or in a saved one.
template <class State>
bool anyStateSelects(const State &current, const std::vector<State> &saved, uint32_t index)
{
    auto holds = [index](const State &s) {
        return s.pen == index || s.brush == index || s.font == index;
    };
    if (holds(current))
        return true;
    for (const State &s : saved)
        if (holds(s))
            return true;
    return false;
}

class EmfObjectTable
{
public:
    explicit EmfObjectTable(int capacity = 512);

    /// The live index made from `definition`, or 0.
    uint32_t find(const QByteArray &definition);
    /// An index for a new object of `definition`. When the table is full the index used
    /// longest ago for which `selected` answers false is reused: `evicted` is then that
    /// index (to be deleted first), otherwise 0. Answers 0 when every index is selected.
    uint32_t allocate(const QByteArray &definition, const std::function<bool(uint32_t)> &selected,
                      uint32_t &evicted);
    /// What selecting the object of `definition` takes while `current` is selected: `index` 0
    /// when nothing is to be written (it is selected already, or every index is selected
    /// somewhere and what is selected stays); `created` when the object is new at `index`,
    /// after deleting `evicted` (0: nothing to delete). The table gives the lowest free index,
    /// as a reader's table fills: a new object lands where the evicted one was, or at the first
    /// free place.
    struct Selection
    {
        uint32_t index = 0;
        uint32_t evicted = 0;
        bool created = false;
    };
    Selection select(const QByteArray &definition, uint32_t current,
                     const std::function<bool(uint32_t)> &selected);
    /// An index some other code made (a record copied as it is): live, never found by
    /// definition, never reused until released.
    void pin(uint32_t index);
    void release(uint32_t index);
    /// The table size the header gives: the highest index used plus one.
    uint16_t handles() const { return m_handles; }

private:
    struct Slot
    {
        QByteArray definition;
        uint64_t lastUse = 0;
        bool live = false;
        bool pinned = false;
    };
    int m_capacity;
    std::vector<Slot> m_slots; ///< index i at m_slots[i]; m_slots[0] unused
    uint64_t m_clock = 0;
    uint16_t m_handles = 1;
};

} // namespace zt::emf
