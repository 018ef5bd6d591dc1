#pragma once

// CExtBorderList: the cell borders of a box that lie on the box's outline, each with the
// rectangle of its cell. The box style draws them along the outline (so a round box's cell
// borders follow its curve), clipped per cell. The styles are not owned; they outlive the
// list's drawing.

#include "Corvalin/Styles/StyleGeometry.h"

#include <vector>

namespace kvx {

class CBoxStyle;

class CExtBorderList
{
public:
    struct Entry
    {
        const CBoxStyle *style = nullptr;
        CDRect clip;
    };

    void Add(const CBoxStyle *style, const CDRect &clip) { m_entries.push_back({style, clip}); }
    const std::vector<Entry> &Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    std::vector<Entry> m_entries;
};

} // namespace kvx
