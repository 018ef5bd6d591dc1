#pragma once
// CRecentCustomColors: the custom colours the user chose last, at most eight, oldest first.
// The process keeps one list (Shared, made on first use), which the colour pickers, the
// colour popup and the ribbon's colour commands read and extend; nothing of it is stored
// between runs. User-interface thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

class CRecentCustomColors
{
public:
    static constexpr std::size_t kMaxColors = 8;

    /// The process's list.
    static CRecentCustomColors &Shared();

    /// Adds `color` (0x00BBGGRR): nothing when it is listed already; else, with the list
    /// full, the oldest goes first, then `color` is appended.
    void Add(std::uint32_t color);
    const std::vector<std::uint32_t> &Colors() const { return m_colors; }

private:
    std::vector<std::uint32_t> m_colors;
};

} // namespace kvx
