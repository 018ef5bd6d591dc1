#pragma once

// CLevelMaxima: the widest box of each level while the boxes of a chart are measured, kept so
// that no level is narrower than a deeper one. A box raises its own level; every level above
// it is then at least as wide. Raising every level above at once costs the depth of the box,
// which over a deep chain makes measuring quadratic in its depth; here a raise only notes the
// deepest level raised since the values were last read, and the first read after raises
// carries them up in one sweep. Every read answers what raising all levels above at once
// would have given at that moment; the total work is linear in the number of raises and
// levels as long as the reads follow the raises (as the layout's do: it measures every box,
// then reads).

#include <vector>

namespace kvx {

class CLevelMaxima
{
public:
    /// `count` levels (index 0 the top level), each with `initial`.
    void Reset(int count, double initial);
    int GetCount() const { return static_cast<int>(m_values.size()); }
    /// Level `index` is at least `value` wide, and so every level above it. An index outside
    /// the levels is ignored.
    void Raise(int index, double value);
    /// The widest box of level `index` with every deeper level's taken into account; the
    /// initial value for an index outside the levels.
    double Get(int index);

private:
    void carryUp();

    std::vector<double> m_values;
    double m_initial = 0.0;
    /// The deepest level raised since the last carry, -1 for none.
    int m_pendingFrom = -1;
};

} // namespace kvx
