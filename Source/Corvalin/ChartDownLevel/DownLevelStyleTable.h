#pragma once

// ZTX::CDownLevelStyleTable: the styles of one down-level save that the body refers to by
// number (fonts, backgrounds). An entry is a copy of the first style added for it; a style is
// found when it agrees with an entry on the members of the table's selector (the entry's own
// equality on those members), and numbers run 0, 1, 2 ... in the order of adding.

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {
class CStyle;
}

namespace ZTX {

class CDownLevelStyleTable
{
public:
    /// Whether `a` and `b` agree on the members of `selector`.
    using SameUnder = bool (*)(const kvx::CStyle &a, const kvx::CStyle &b, std::int32_t selector);
    /// A copy of `style` for an entry.
    using CopyOf = std::unique_ptr<kvx::CStyle> (*)(const kvx::CStyle &style);

    CDownLevelStyleTable(std::int32_t selector, SameUnder same, CopyOf copy);
    ~CDownLevelStyleTable();
    CDownLevelStyleTable(const CDownLevelStyleTable &) = delete;
    CDownLevelStyleTable &operator=(const CDownLevelStyleTable &) = delete;

    /// The number of the entry `style` agrees with; when none does, a new entry's number when
    /// `add`, else -1.
    int FindOrAdd(const kvx::CStyle &style, bool add);
    int Count() const { return int(m_entries.size()); }
    /// The entry numbered `number` (0 to Count() - 1).
    const kvx::CStyle &At(int number) const { return *m_entries[std::size_t(number)]; }

private:
    std::int32_t m_selector;
    SameUnder m_same;
    CopyOf m_copy;
    std::vector<std::unique_ptr<kvx::CStyle>> m_entries;
};

} // namespace ZTX
